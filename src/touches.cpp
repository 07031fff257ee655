// The keys typed at a terminal, decoded as the editor takes them, and the
// room its text takes: see touches.hpp.

#include "touches.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <vector>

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
           touches.source.pret(attenteDeLaSuite) && touches.source.lire(&octet, 1) == 1)
        suite += octet;
    if (chercherLaReponse(suite).longueur > 0) {
        --touches.reponsesEnRetard;
        return true;
    }
    garder(touches, std::string_view(suite).substr(1));
    return false;
}

// One byte: 1, 0 at the end of input, -1 with errno.
int lireOctet(Touches& touches, char& octet)
{
    if (touches.prises < touches.enAttente.size()) {
        octet = touches.enAttente[touches.prises++];
        if (touches.prises == touches.enAttente.size()) {
            touches.enAttente.clear();
            touches.prises = 0;
        }
        return 1;
    }
    touches.source.attendre();
    const ssize_t lu = touches.source.lire(&octet, 1);
    if (lu == 1 && octet == '\x1b' && touches.reponsesEnRetard > 0 && passerUneReponse(touches))
        return lireOctet(touches, octet);
    return lu < 0 ? -1 : static_cast<int>(lu);
}

// Text laid out on rows as the editor lays it: each cell, one or more
// columns, goes to the next row when it does not fit, the rest of the row
// left blank. The cells laid, blanks included, are traced when asked.
struct Mise {
    int colonnes;
    Place place{};
    std::vector<int>* trace = nullptr;
    // Set before the cursor's character is laid: the index in the trace of
    // its first cell, blanks before it left out.
    bool marquer = false;
    std::size_t marque = 0;

    void avancer(int largeurCellule)
    {
        if (trace != nullptr)
            trace->push_back(largeurCellule);
        place.colonne += largeurCellule;
        if (place.colonne >= colonnes)
            place = {place.rang + 1, 0};
    }

    void poser(int largeurCellule)
    {
        largeurCellule = std::min(largeurCellule, colonnes);
        while (place.colonne + largeurCellule > colonnes)
            avancer(1);
        if (marquer && trace != nullptr)
            marque = trace->size();
        marquer = false;
        avancer(largeurCellule);
    }
};

constexpr int tabulation = 8;

// One character, drawn as the editor draws it: a tab as blanks up to the
// next tab stop, a line feed as the end of the row, a control as two cells
// (^X), a character that cannot be printed as \U+XXXX, one cell a column
// each; any other as one cell as wide as the locale says.
void dessiner(Mise& mise, wchar_t caractere)
{
    if (caractere == L'\t') {
        do
            mise.poser(1);
        while (mise.place.colonne % tabulation != 0);
    } else if (caractere == L'\n') {
        mise.place = {mise.place.rang + 1, 0};
    } else if (const int l = largeur(caractere); std::iswprint(static_cast<wint_t>(caractere)) != 0) {
        mise.poser(l);
    } else {
        for (int i = 0; i < l; ++i)
            mise.poser(1);
    }
}

// The cursor on the character at `curseur`, laid from `place`: a wide
// character that does not fit at the end of the row shows, with the cursor
// on it, on the next.
Place placeDevant(Place place, int colonnes, std::wstring_view ligne, std::size_t curseur)
{
    if (curseur < ligne.size() && std::iswprint(static_cast<wint_t>(ligne[curseur])) != 0) {
        if (const int l = largeur(ligne[curseur]); l > 1 && place.colonne + l > colonnes)
            return {place.rang + 1, 0};
    }
    return place;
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
    while (touches.source.pret(std::chrono::milliseconds{0})) {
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
    using horloge = std::chrono::steady_clock;
    const auto limite = horloge::now() + delai;
    std::string recu;
    for (;;) {
        const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(limite - horloge::now());
        char bloc[256];
        const bool aLire = reste.count() >= 0 && touches.source.pret(reste);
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

int largeur(wchar_t caractere)
{
    const auto c = static_cast<wint_t>(caractere);
    if (caractere == L'\t')
        return 1;
    if (caractere == L'\n')
        return 0;
    if (c < 0x100 && std::iswcntrl(c) != 0)
        return 2;
    if (std::iswprint(c) != 0)
        return std::max(wcwidth(caractere), 0);
    return static_cast<std::uint32_t>(c) > 0xffff ? 8 : 7;
}

Place placeDuCurseur(std::wstring_view ligne, std::size_t curseur, int colonnes)
{
    Mise mise{colonnes};
    for (std::size_t i = 0; i < curseur && i < ligne.size(); ++i)
        dessiner(mise, ligne[i]);
    return placeDevant(mise.place, colonnes, ligne, curseur);
}

Place placeRepliee(std::wstring_view ligne, std::size_t curseur, int avantRepli, int apres)
{
    std::vector<int> cellules;
    Mise mise{avantRepli, {}, &cellules};
    for (std::size_t i = 0; i < ligne.size(); ++i) {
        if (i == curseur) {
            mise.marque = cellules.size();
            mise.marquer = true;
        }
        dessiner(mise, ligne[i]);
    }
    const std::size_t fin = curseur < ligne.size() ? mise.marque : cellules.size();
    Mise repliee{apres};
    for (std::size_t i = 0; i < fin; ++i)
        repliee.poser(cellules[i]);
    if (fin < cellules.size() && cellules[fin] > 1 && repliee.place.colonne + cellules[fin] > apres)
        return {repliee.place.rang + 1, 0};
    return repliee.place;
}

int rangsJusquAuDebut(Place gardee, Place repliee, int colonnes, std::optional<Place> position)
{
    if (gardee.rang == repliee.rang || !position)
        return gardee.rang;
    const int c = position->colonne;
    const bool garde = c == std::min(gardee.colonne, colonnes - 1) || c == std::min(gardee.colonne, colonnes);
    const bool finDeRangee = repliee.colonne == 0 && repliee.rang > 0 && (c == colonnes - 1 || c == colonnes);
    if (garde && !finDeRangee && c != repliee.colonne)
        return gardee.rang;
    return finDeRangee ? repliee.rang - 1 : repliee.rang;
}
