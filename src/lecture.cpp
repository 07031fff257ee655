#include "lecture.hpp"

#include <cstdint>

namespace {

bool estBlanc(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool estChiffre(int c)
{
    return c >= '0' && c <= '9';
}

// Where the characters come from: a stream, or a word already in memory.
// Each gives one character at a time, EOF at its end, and can take back the
// last one given.
struct Flux {
    std::FILE* entree;
    int prendre() { return std::getc(entree); }
    void rendre(int c) { std::ungetc(c, entree); }
};

struct Mot {
    std::string_view texte;
    std::size_t position = 0;
    int prendre() { return position < texte.size() ? static_cast<unsigned char>(texte[position++]) : EOF; }
    void rendre(int) { --position; }
};

// The one reading rule, as lireNombre states it, on either source.
template <class Source>
bool lire(Source& source, Quantite& cible)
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
    Flux flux{entree};
    return lire(flux, cible);
}

bool lireMot(std::string_view mot, Quantite& cible)
{
    // The rule skips white space before a number; a word with any is not one.
    if (mot.empty() || estBlanc(static_cast<unsigned char>(mot.front())))
        return false;
    Mot source{mot};
    Quantite valeur = 0;
    if (!lire(source, valeur) || source.position != mot.size())
        return false;
    cible = valeur;
    return true;
}

void passerLigne(std::FILE* entree)
{
    if (entreeFinie(entree))
        return;
    int c = std::getc(entree);
    while (c != '\n' && c != EOF)
        c = std::getc(entree);
}
