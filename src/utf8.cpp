#include "utf8.hpp"

namespace {

unsigned char octet(std::string_view texte, std::size_t i)
{
    return static_cast<unsigned char>(texte[i]);
}

bool suite(unsigned char c)
{
    return (c & 0xc0) == 0x80;
}

}  // namespace

std::size_t longueurAnnoncee(unsigned char tete)
{
    if (tete < 0x80)
        return 1;
    if (tete >= 0xc2 && tete <= 0xdf)
        return 2;
    if (tete >= 0xe0 && tete <= 0xef)
        return 3;
    if (tete >= 0xf0 && tete <= 0xf4)
        return 4;
    return 0;
}

std::size_t caractereBienForme(std::string_view texte)
{
    const unsigned char tete = octet(texte, 0);
    const std::size_t longueur = longueurAnnoncee(tete);
    if (longueur == 0 || texte.size() < longueur)
        return 0;
    if (longueur == 1)
        return 1;
    // The byte after the first has a narrower range after four heads: that
    // keeps out overlong forms (0xe0, 0xf0), surrogates (0xed) and values
    // past U+10FFFF (0xf4).
    const unsigned char bas = tete == 0xe0 ? 0xa0 : tete == 0xf0 ? 0x90 : 0x80;
    const unsigned char haut = tete == 0xed ? 0x9f : tete == 0xf4 ? 0x8f : 0xbf;
    if (octet(texte, 1) < bas || octet(texte, 1) > haut)
        return 0;
    for (std::size_t i = 2; i < longueur; ++i) {
        if (!suite(octet(texte, i)))
            return 0;
    }
    return longueur;
}

std::string_view sansCaractereCoupe(std::string_view texte)
{
    // A character has at most three continuation bytes after its head.
    std::size_t suites = 0;
    while (suites < 3 && suites < texte.size() && suite(octet(texte, texte.size() - 1 - suites)))
        ++suites;
    if (suites < texte.size() && longueurAnnoncee(octet(texte, texte.size() - 1 - suites)) > suites + 1)
        texte.remove_suffix(suites + 1);
    return texte;
}
