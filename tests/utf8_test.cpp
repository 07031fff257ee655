// The quote of a refused word: what stands between its quotes reads back to
// the bytes given, and a character is written as escapes exactly when it is
// a control, format or separator character of the Unicode data (categories
// Cc, Cf, Zl and Zp), or \ or ".

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "utf8.hpp"

namespace {

// What a quote stands for, read as the shell's $'...' reads it; nothing
// when it is not between quotes, holds an escape that the quote never
// writes, or holds a byte that is not printable ASCII.
std::optional<std::string> relire(std::string_view citation)
{
    if (citation.size() < 2 || citation.front() != '"' || citation.back() != '"')
        return std::nullopt;
    citation = citation.substr(1, citation.size() - 2);
    const std::string_view hexa = "0123456789abcdef";
    std::string octets;
    for (std::size_t i = 0; i < citation.size(); ++i) {
        const char c = citation[i];
        if (c == '"' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return std::nullopt;
        if (c != '\\') {
            octets += c;
            continue;
        }
        if (++i == citation.size())
            return std::nullopt;
        switch (citation[i]) {
        case 'n': octets += '\n'; break;
        case 't': octets += '\t'; break;
        case 'r': octets += '\r'; break;
        case '\\': octets += '\\'; break;
        case '"': octets += '"'; break;
        case 'x': {
            if (i + 2 >= citation.size() || hexa.find(citation[i + 1]) == hexa.npos ||
                hexa.find(citation[i + 2]) == hexa.npos)
                return std::nullopt;
            octets += static_cast<char>(hexa.find(citation[i + 1]) * 16 + hexa.find(citation[i + 2]));
            i += 2;
            break;
        }
        default: return std::nullopt;
        }
    }
    return octets;
}

// The characters of well-formed UTF-8, decoded, then held to the shortest
// form and the range of scalar values; nothing for any other bytes.
std::optional<std::vector<char32_t>> caracteres(std::string_view texte)
{
    std::vector<char32_t> valeurs;
    for (std::size_t i = 0; i < texte.size();) {
        const auto tete = static_cast<unsigned char>(texte[i]);
        const std::size_t n = tete < 0x80 ? 1 : tete >> 5 == 6 ? 2 : tete >> 4 == 14 ? 3 : tete >> 3 == 30 ? 4 : 0;
        if (n == 0 || i + n > texte.size())
            return std::nullopt;
        char32_t v = n == 1 ? tete : tete & (0xffu >> (n + 1));
        for (std::size_t k = 1; k < n; ++k) {
            const auto suite = static_cast<unsigned char>(texte[i + k]);
            if (suite >> 6 != 2)
                return std::nullopt;
            v = v << 6 | (suite & 0x3fu);
        }
        constexpr char32_t plusPetit[] = {0, 0, 0x80, 0x800, 0x10000};
        if (v < plusPetit[n] || (v >= 0xd800 && v <= 0xdfff) || v > 0x10ffff)
            return std::nullopt;
        valeurs.push_back(v);
        i += n;
    }
    return valeurs;
}

std::string enUtf8(char32_t c)
{
    const auto o = [](std::uint32_t v) { return static_cast<char>(v); };
    if (c < 0x80)
        return {o(c)};
    if (c < 0x800)
        return {o(0xc0 | c >> 6), o(0x80 | (c & 0x3f))};
    if (c < 0x10000)
        return {o(0xe0 | c >> 12), o(0x80 | (c >> 6 & 0x3f)), o(0x80 | (c & 0x3f))};
    return {o(0xf0 | c >> 18), o(0x80 | (c >> 12 & 0x3f)), o(0x80 | (c >> 6 & 0x3f)), o(0x80 | (c & 0x3f))};
}

// Every character, against its category in the Unicode data. A character
// that the data does not list (unassigned, or inside a range that it gives
// by its ends) comes through as it is.
TEST(Cite, ChaqueCaractereSelonSaCategorie)
{
    const char* const chemin = "/usr/share/unicode/UnicodeData.txt";
    std::ifstream donnees(chemin);
    if (!donnees) {
        // Skipped where the data is missing, unless the run must run
        // everything (DUREES_EXIGER=1: CI and our test presets).
        const char* const exiger = std::getenv("DUREES_EXIGER");
        if (exiger != nullptr && std::string_view(exiger) == "1")
            FAIL() << "no " << chemin << ", and DUREES_EXIGER=1: install unicode-data";
        GTEST_SKIP() << "no " << chemin << ": install unicode-data";
    }
    std::vector<bool> aEchapper(0x110000);
    std::size_t listes = 0;
    for (std::string ligne; std::getline(donnees, ligne);) {
        std::istringstream champs(ligne);
        std::string code, nom, categorie;
        std::getline(champs, code, ';');
        std::getline(champs, nom, ';');
        std::getline(champs, categorie, ';');
        if (categorie == "Cc" || categorie == "Cf" || categorie == "Zl" || categorie == "Zp") {
            aEchapper.at(std::stoul(code, nullptr, 16)) = true;
            ++listes;
        }
    }
    // Unicode 15.0 lists 65 controls and 172 others: a file that gives fewer
    // was not read as it should be.
    ASSERT_GE(listes, 65u + 172u) << chemin << " lists too few characters of these categories";
    for (char32_t c = 0; c < 0x110000; ++c) {
        if (c >= 0xd800 && c <= 0xdfff)
            continue;  // surrogates are no characters in UTF-8
        const std::string octets = enUtf8(c);
        const std::string citation = cite(octets);
        const bool echappe = citation != '"' + octets + '"';
        if (relire(citation) != octets || echappe != (aEchapper[c] || c == '\\' || c == '"'))
            ADD_FAILURE() << "U+" << std::hex << std::uppercase << static_cast<std::uint32_t>(c) << " quoted "
                          << citation << (aEchapper[c] ? ", which is to be escaped" : "");
    }
}

// Bytes that make no character, and characters cut short or mixed with
// them, read back whatever they are; a quote is well-formed UTF-8 without
// control characters.
TEST(Cite, RelitLesOctetsDonnes)
{
    const auto verifier = [](const std::string& mot) {
        const std::string citation = cite(mot);
        EXPECT_EQ(relire(citation), mot) << citation;
        const auto valeurs = caracteres(citation);
        ASSERT_TRUE(valeurs) << citation;
        for (const char32_t v : *valeurs)
            EXPECT_FALSE(v >= 0x80 && v <= 0x9f) << citation;  // C1; relire refuses C0 and DEL
    };
    for (const char* mot : {
             "",
             "\\x1b",
             "\\\"",
             "\xc0\xaf",          // an overlong form
             "\xed\xa0\x80",      // a surrogate
             "\xf4\x90\x80\x80",  // past U+10FFFF
             "\xe2\x82",          // cut short
             "\xe2\x82" "A\xe2\x80\xae",
             "\xc2\x9b" "1;1H",
             "\xff\xfe" "a\"b\\c",
         })
        verifier(mot);
    // And any bytes at all, from a seed of its own.
    std::mt19937 hasard(39);
    std::uniform_int_distribution<int> octet(0, 255), longueur(0, 12);
    for (int n = 0; n < 20000 && !testing::Test::HasFailure(); ++n) {
        std::string mot;
        for (int i = longueur(hasard); i > 0; --i)
            mot += static_cast<char>(octet(hasard));
        verifier(mot);
    }
}

}  // namespace
