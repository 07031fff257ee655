#include "lecture.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <utility>

#include "utf8.hpp"

namespace {

// The last stream whose read failed, and the errno value of that read: a
// stream that has failed is never read again, so nothing can change it
// until another fails.
std::FILE* fluxEnEchec = nullptr;
int erreurDuFlux = 0;

// getc, noting the cause when the read fails.
int prendreDe(std::FILE* entree)
{
    const int c = std::getc(entree);
    if (c == EOF && std::ferror(entree) != 0) {
        fluxEnEchec = entree;
        erreurDuFlux = errno;
    }
    return c;
}

bool estChiffre(int c)
{
    return c >= '0' && c <= '9';
}

// Where the characters come from: a stream, or a word already in memory.
// Each gives one character at a time, EOF at its end or when a read fails,
// can take back the last one given, and tells whether its EOF was a failure.
struct SourceFlux {
    std::FILE* entree;
    int prendre() { return prendreDe(entree); }
    void rendre(int c) { std::ungetc(c, entree); }
    bool echoue() const { return std::ferror(entree) != 0; }
};

struct SourceMot {
    std::string_view texte;
    std::size_t position = 0;
    int prendre() { return position < texte.size() ? static_cast<unsigned char>(texte[position++]) : EOF; }
    void rendre(int) { --position; }
    bool echoue() const { return false; }
};

// The one reading rule, as lireNombre states it, on either source.
template <class Source>
bool lireSelonLaRegle(Source& source, Quantite& cible)
{
    int c = source.prendre();
    while (estBlanc(c))
        c = source.prendre();

    const bool negatif = c == '-';
    if (c == '+' || c == '-')
        c = source.prendre();

    // The magnitude is kept up to 2^31, the largest that can be accepted (as
    // -2^31); past it only the fact that it is too large is kept, so a number
    // of any length is read in constant memory.
    constexpr std::uint32_t plafond = 2147483648u;
    std::uint32_t valeur = 0;
    bool chiffre = false;
    bool tropGrand = false;
    while (estChiffre(c)) {
        const auto d = static_cast<std::uint32_t>(c - '0');
        chiffre = true;
        if (tropGrand || valeur > (plafond - d) / 10)
            tropGrand = true;
        else
            valeur = valeur * 10 + d;
        c = source.prendre();
    }
    if (c != EOF)
        source.rendre(c);
    // Digits that a failed read cut short: nothing says that the number
    // ended there, so it is not one.
    else if (source.echoue())
        return false;

    if (!chiffre || tropGrand || (!negatif && valeur == plafond))
        return false;
    // Unsigned negation, then the modular conversion: -2^31 included.
    cible = static_cast<Quantite>(negatif ? 0u - valeur : valeur);
    return true;
}

}  // namespace

bool entreeFinie(std::FILE* entree)
{
    return std::feof(entree) != 0 || std::ferror(entree) != 0;
}

bool lireNombre(std::FILE* entree, Quantite& cible)
{
    // Some hosts wait on a console again after its end: never ask twice.
    if (entreeFinie(entree))
        return false;
    SourceFlux flux{entree};
    return lireSelonLaRegle(flux, cible);
}

bool lireMot(std::string_view mot, Quantite& cible)
{
    // The rule skips white space before a number; a word with any is not one.
    if (mot.empty() || estBlanc(static_cast<unsigned char>(mot.front())))
        return false;
    SourceMot source{mot};
    Quantite valeur = 0;
    if (!lireSelonLaRegle(source, valeur) || source.position != mot.size())
        return false;
    cible = valeur;
    return true;
}

void passerLigne(std::FILE* entree)
{
    if (entreeFinie(entree))
        return;
    int c = prendreDe(entree);
    while (c != '\n' && c != EOF)
        c = prendreDe(entree);
}

int erreurDeLecture(std::FILE* entree)
{
    if (std::ferror(entree) == 0)
        return 0;
    return entree == fluxEnEchec && erreurDuFlux != 0 ? erreurDuFlux : EIO;
}

// A block of 64 KiB: a file of a million numbers takes about a hundred
// reads. One byte more, past what was read, holds '\0', neither a blank nor
// a digit: the scans of the buffer stop there with no count of their own.
constexpr std::size_t octetsDuTampon = (std::size_t{1} << 16) + 1;

Mots::Mots(Remplir remplir) : remplir_(std::move(remplir)), tampon_(new char[octetsDuTampon])
{
    tampon_[0] = '\0';
}

// Fills the buffer once every byte of it has been used: false at the end of
// the input or when a read fails, and at every call after that.
bool Mots::recharger()
{
    if (termine_)
        return false;
    const long lu = remplir_(tampon_.get(), octetsDuTampon - 1);
    if (lu <= 0) {
        termine_ = true;
        erreur_ = lu < 0 ? (errno != 0 ? errno : EIO) : 0;
        return false;
    }
    position_ = 0;
    fin_ = static_cast<std::size_t>(lu);
    tampon_[fin_] = '\0';
    return true;
}

int Mots::prendre()
{
    if (position_ == fin_ && !recharger())
        return EOF;
    const char c = tampon_[position_++];
    if (pris_ <= citationMax)
        debut_[pris_] = c;
    ++pris_;
    return static_cast<unsigned char>(c);
}

// Gives back the byte just taken, which is still in the buffer.
void Mots::rendre()
{
    --position_;
    --pris_;
}

namespace {

// The word that most inputs are made of: a sign or none, one to nine digits,
// then a blank, all inside the buffer. Nine digits stay below 10^9, inside
// the range whatever they are, so the reading rule would accept the word
// with this value: it is read here, straight from the buffer at `c`, and
// the word's end is returned. Null for any other word (more digits,
// another byte, the buffer's end), which the rule itself then reads. The one fast path beside
// the rule, checked against it by fuzz/lecture_fuzz.cpp: `durees 1 -` takes
// 1.27 times the instructions of the plain C loop with it, 1.86 times with
// the rule alone (bench/lot.sh, 100,000 values; 1.3 at most is asked).
const char* nombreCourt(const char* c, Quantite& cible)
{
    const bool negatif = *c == '-';
    if (*c == '+' || *c == '-')
        ++c;
    // The digits stop at the buffer's end, whose '\0' is no blank either.
    Quantite valeur = 0;
    std::size_t compte = 0;
    for (; compte < 9 && estChiffre(c[compte]); ++compte)
        valeur = valeur * 10 + (c[compte] - '0');
    if (compte == 0 || !estBlanc(static_cast<unsigned char>(c[compte])))
        return nullptr;
    cible = negatif ? -valeur : valeur;
    return c + compte;
}

}  // namespace

// A word that ends inside the buffer, the blank after it there too, as most
// do: read at once by lireMot, with no byte taken one at a time, its
// verdict returned (the number stored in `cible`). Nothing, with nothing
// taken, when the word may go on past the buffer.
std::optional<Mots::Lu> Mots::motDuTampon(Quantite& cible)
{
    const char* const debut = tampon_.get() + position_;
    const char* const fin = tampon_.get() + fin_;
    const char* const apres = std::find_if(debut, fin, [](char c) { return estBlanc(static_cast<unsigned char>(c)); });
    if (apres == fin)
        return std::nullopt;
    const std::string_view mot(debut, static_cast<std::size_t>(apres - debut));
    pris_ = std::min(mot.size(), citationMax + 1);
    std::copy_n(debut, pris_, debut_);
    position_ += mot.size();
    return lireMot(mot, cible) ? Lu::nombre : Lu::refuse;
}

// The one reading rule's view of the words.
struct SourceMots {
    Mots& mots;
    int prendre() { return mots.prendre(); }
    void rendre(int) { mots.rendre(); }
    bool echoue() const { return mots.erreur_ != 0; }
};

Mots::Lu Mots::suivant(Quantite& cible)
{
    // The blanks before the word, straight from the buffer.
    for (;;) {
        while (estBlanc(static_cast<unsigned char>(tampon_[position_]))) {
            if (tampon_[position_] == '\n')
                ++courante_;
            ++position_;
        }
        if (position_ != fin_)
            break;
        if (!recharger())
            return Lu::fin;
    }
    // The word starts here.
    ligne_ = courante_;
    pris_ = 0;
    if (const char* fin = nombreCourt(tampon_.get() + position_, cible)) {
        position_ = static_cast<std::size_t>(fin - tampon_.get());
        return Lu::nombre;
    }
    return selonLaRegle(cible);
}

// Any word but the common one, read by the rule itself: out of the way of
// the common word's path.
Mots::Lu Mots::selonLaRegle(Quantite& cible)
{
    if (const auto lu = motDuTampon(cible))
        return *lu;

    SourceMots source{*this};
    Quantite valeur = 0;
    bool nombre = lireSelonLaRegle(source, valeur);
    int c = prendre();
    if (c != EOF && !estBlanc(c)) {
        // Something follows the number in the same word: refused, and read
        // only as far as the quote needs.
        nombre = false;
        while (c != EOF && !estBlanc(c) && pris_ <= citationMax)
            c = prendre();
    }
    // A word that a failed read cut short is no word at all: its end was
    // never seen.
    if (c == EOF && erreur_ != 0)
        return Lu::fin;
    if (estBlanc(c))
        rendre();  // a line feed is counted with the blanks
    if (!nombre)
        return Lu::refuse;
    cible = valeur;
    return Lu::nombre;
}

std::string_view Mots::debut() const
{
    const std::string_view texte(debut_, std::min(pris_, citationMax));
    if (!coupe())
        return texte;
    // Cut inside a character that is otherwise well formed: its first bytes
    // are left out, rather than quoted as bytes that make nothing.
    return sansCaractereCoupe(texte);
}
