#include "utf8.hpp"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace {

unsigned char octet(std::string_view texte, std::size_t i)
{
    return static_cast<unsigned char>(texte[i]);
}

bool suite(unsigned char c)
{
    return (c & 0xc0) == 0x80;
}

// How many bytes the character that `tete` begins takes, 1 to 4; 0 when no
// character begins with it (a continuation byte, or a byte that UTF-8 never
// uses: 0xc0, 0xc1, 0xf5 and above).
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

// How many bytes at the start of `texte` make one well-formed character; 0
// when they make none (a stray byte, a sequence cut short, an overlong form,
// a surrogate, a value past U+10FFFF).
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

// The value of a well-formed character.
char32_t valeur(std::string_view caractere)
{
    if (caractere.size() == 1)
        return octet(caractere, 0);
    // The head keeps 5, 4 or 3 bits of the value, each continuation byte 6.
    char32_t v = octet(caractere, 0) & (0x7fu >> caractere.size());
    for (std::size_t i = 1; i < caractere.size(); ++i)
        v = v << 6 | (octet(caractere, i) & 0x3fu);
    return v;
}

struct Plage {
    char32_t premier, dernier;
};

// The categories Cf, Zl and Zp of UnicodeData.txt (Unicode 15.0, Debian's
// unicode-data, against which utf8_test.cpp checks it): characters that do
// not show, or that change how the rest of the line reads (U+202E turns it
// round, U+2028 breaks it).
constexpr Plage sansTrace[] = {
    {0x00ad, 0x00ad},   {0x0600, 0x0605},   {0x061c, 0x061c},   {0x06dd, 0x06dd},   {0x070f, 0x070f},
    {0x0890, 0x0891},   {0x08e2, 0x08e2},   {0x180e, 0x180e},   {0x200b, 0x200f},   {0x2028, 0x202e},
    {0x2060, 0x2064},   {0x2066, 0x206f},   {0xfeff, 0xfeff},   {0xfff9, 0xfffb},   {0x110bd, 0x110bd},
    {0x110cd, 0x110cd}, {0x13430, 0x1343f}, {0x1bca0, 0x1bca3}, {0x1d173, 0x1d17a}, {0xe0001, 0xe0001},
    {0xe0020, 0xe007f},
};

// What a quote writes as escapes, besides bytes that make no character.
bool aEchapper(char32_t c)
{
    if (c < 0x20 || (c >= 0x7f && c <= 0x9f))
        return true;  // C0, DEL and C1: a terminal may take them as commands
    return std::any_of(std::begin(sansTrace), std::end(sansTrace),
                       [c](Plage p) { return c >= p.premier && c <= p.dernier; });
}

}  // namespace

std::string cite(std::string_view mot)
{
    constexpr std::string_view hexa = "0123456789abcdef";
    std::string texte = "\"";
    for (std::size_t i = 0; i < mot.size();) {
        const std::size_t longueur = caractereBienForme(mot.substr(i));
        const std::string_view caractere = mot.substr(i, std::max<std::size_t>(longueur, 1));
        i += caractere.size();
        const char c = caractere[0];
        if (c == '\n')
            texte += "\\n";
        else if (c == '\t')
            texte += "\\t";
        else if (c == '\r')
            texte += "\\r";
        else if (c == '\\' || c == '"')
            texte += {'\\', c};
        else if (longueur == 0 || aEchapper(valeur(caractere))) {
            for (const char o : caractere) {
                const auto b = static_cast<unsigned char>(o);
                texte += {'\\', 'x', hexa[b >> 4], hexa[b & 0xf]};
            }
        } else
            texte += caractere;
    }
    return texte + '"';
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
