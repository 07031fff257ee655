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

    int c = std::getc(entree);
    while (estBlanc(c))
        c = std::getc(entree);

    const bool negatif = c == '-';
    if (c == '+' || c == '-')
        c = std::getc(entree);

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
        c = std::getc(entree);
    }
    if (c != EOF)
        std::ungetc(c, entree);

    if (!chiffre || tropGrand || (!negatif && valeur == plafond))
        return false;
    // Unsigned negation, then the modular conversion: -2^31 included.
    cible = static_cast<Quantite>(negatif ? 0u - valeur : valeur);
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
