// The keys typed at a terminal, decoded as the editor takes them, and the
// terminal's answer about its cursor: see touches.hpp.

#include "touches.hpp"

#include <climits>
#include <cwchar>

namespace {

// Keeps `octets` for later, after the keys kept already.
void garder(Touches& touches, std::string_view octets)
{
    touches.enAttente.append(octets);
}

// An answer ESC [ row ; column R in `texte`: where it starts, how long it
// is (0 when none is there), and the place it gives.
struct Trouvee {
    std::size_t debut = 0;
    std::size_t longueur = 0;
    Place place{};
};

// A number of 1 to 4 digits at `i`, moved past; 0 when none is there.
int nombreA(std::string_view texte, std::size_t& i)
{
    int nombre = 0;
    for (const std::size_t debut = i; i < texte.size() && i - debut < 4 && texte[i] >= '0' && texte[i] <= '9'; ++i)
        nombre = nombre * 10 + (texte[i] - '0');
    return nombre;
}

Trouvee chercherLaReponse(std::string_view texte)
{
    for (std::size_t debut = texte.find("\x1b["); debut != std::string_view::npos;
         debut = texte.find("\x1b[", debut + 1)) {
        std::size_t i = debut + 2;
        const int rang = nombreA(texte, i);
        if (rang == 0 || i == texte.size() || texte[i++] != ';')
            continue;
        const int colonne = nombreA(texte, i);
        if (colonne == 0 || i == texte.size() || texte[i++] != 'R')
            continue;
        return {debut, i - debut, {rang - 1, colonne - 1}};
    }
    return {};
}

// Whether `texte` can begin an answer ESC [ row ; column R whose numbers
// have at most 4 digits: ESC, then [, then digits, then ; and digits.
bool commenceUneReponse(std::string_view texte)
{
    if (texte.empty() || texte[0] != '\x1b')
        return false;
    if (texte.size() == 1)
        return true;
    if (texte[1] != '[')
        return false;
    std::size_t i = 2;
    for (int partie = 0; partie < 2; ++partie) {
        const std::size_t debut = i;
        while (i < texte.size() && texte[i] >= '0' && texte[i] <= '9')
            ++i;
        if (i - debut > 4)
            return false;
        if (i == texte.size())
            return true;
        if (partie == 1 || i == debut || texte[i++] != ';')
            return false;
    }
    return i == texte.size();
}

// How long the rest of a late answer begun may take to come: a terminal
// sends its answer at once, but the bytes may reach the program in two
// reads, and a key typed meanwhile (Escape) waits no longer than this.
constexpr std::chrono::milliseconds attenteDeLaSuite{100};

// After an ESC from the source, when an answer is late: the bytes that
// follow it, as long as they may still make an answer, each waited for a
// short while, up to the end of what an answer can be. The answer is
// dropped; anything else is kept for later. Whether an answer was dropped.
bool passerUneReponse(Touches& touches)
{
    constexpr std::size_t longueurMaximale = 12;  // ESC [ 9999 ; 9999 R
    std::string suite = "\x1b";
    char octet = 0;
    while (suite.size() < longueurMaximale && commenceUneReponse(suite) &&
           touches.source.octetLisibleAvant(std::chrono::steady_clock::now() + attenteDeLaSuite) &&
           touches.source.lire(&octet, 1) == 1)
        suite += octet;
    if (chercherLaReponse(suite).longueur > 0) {
        --touches.reponsesEnRetard;
        return true;
    }
    garder(touches, std::string_view(suite).substr(1));
    return false;
}

// One byte: 1, 0 at the end of input, -1 with errno. The keys kept for
// later come first, also those that the wait kept (a redraw waiting for the
// terminal's answer): they were typed before any that the source holds.
int lireOctet(Touches& touches, char& octet)
{
    for (;;) {
        if (aDesTouches(touches)) {
            octet = touches.enAttente[touches.dejaPrises++];
            if (touches.dejaPrises == touches.enAttente.size()) {
                touches.enAttente.clear();
                touches.dejaPrises = 0;
            }
            return 1;
        }
        touches.source.attendre();
        if (aDesTouches(touches))
            continue;
        const ssize_t lu = touches.source.lire(&octet, 1);
        if (lu == 1 && octet == '\x1b' && touches.reponsesEnRetard > 0 && passerUneReponse(touches))
            continue;
        return lu < 0 ? -1 : static_cast<int>(lu);
    }
}

}  // namespace

int lireCaractere(Touches& touches, wchar_t& caractere)
{
    char octets[MB_LEN_MAX];
    std::size_t n = 0;
    for (;;) {
        if (const int lu = lireOctet(touches, octets[n]); lu != 1)
            return lu;
        ++n;
        for (;;) {
            std::mbstate_t etat{};
            const std::size_t taille = std::mbrtowc(&caractere, octets, n, &etat);
            if (taille <= n)
                return 1;
            if (taille == static_cast<std::size_t>(-2) && n < sizeof octets)
                break;
            if (n == 1) {
                n = 0;
                break;
            }
            octets[0] = octets[n - 1];
            n = 1;
        }
    }
}

void garderCeQuiAttend(Touches& touches)
{
    char bloc[256];
    while (touches.source.octetLisibleAvant(std::chrono::steady_clock::now())) {
        const ssize_t lu = touches.source.lire(bloc, sizeof bloc);
        if (lu < 0)
            return;
        if (lu == 0) {
            garder(touches, {&toucheDeFin, 1});
            return;
        }
        garder(touches, {bloc, static_cast<std::size_t>(lu)});
    }
}

std::optional<Place> attendreLaPosition(Touches& touches, std::chrono::milliseconds delai)
{
    const auto limite = std::chrono::steady_clock::now() + delai;
    std::string recu;
    for (;;) {
        char bloc[256];
        const bool aLire = touches.source.octetLisibleAvant(limite);
        const ssize_t lu = aLire ? touches.source.lire(bloc, sizeof bloc) : -1;
        if (lu <= 0) {
            // Out of time, or the input ended or failed: what came is keys,
            // and a read of 0 bytes the key that ends the input. Out of
            // time, the answer may still come.
            garder(touches, recu);
            if (lu == 0)
                garder(touches, {&toucheDeFin, 1});
            if (!aLire)
                ++touches.reponsesEnRetard;
            return std::nullopt;
        }
        recu.append(bloc, static_cast<std::size_t>(lu));
        if (const Trouvee t = chercherLaReponse(recu); t.longueur > 0) {
            garder(touches, std::string_view(recu).substr(0, t.debut));
            garder(touches, std::string_view(recu).substr(t.debut + t.longueur));
            return t.place;
        }
    }
}
