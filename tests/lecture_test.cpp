// What a typed text gives, read after read, and what each read leaves behind.

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lecture.hpp"

namespace {

// An input made of exactly these bytes.
struct Entree {
    explicit Entree(const std::string& octets) : texte(octets)
    {
        fichier = texte.empty() ? std::fopen("/dev/null", "r") : fmemopen(texte.data(), texte.size(), "r");
    }
    ~Entree() { std::fclose(fichier); }
    Entree(const Entree&) = delete;
    Entree& operator=(const Entree&) = delete;

    std::string reste()
    {
        std::string r;
        for (int c = std::getc(fichier); c != EOF; c = std::getc(fichier))
            r += static_cast<char>(c);
        return r;
    }

    std::string texte;
    std::FILE* fichier;
};

constexpr Quantite intact = 4242;  // what the target held before the read

struct Cas {
    std::string tape;
    std::optional<Quantite> lu;  // nothing: not accepted
    std::string reste;
};

TEST(LireNombre, UneLecture)
{
    const std::vector<Cas> cas = {
        {"7", 7, ""},
        {"42\n", 42, "\n"},
        {" \t\n\v\f\r42 ", 42, " "},
        {"+1", 1, ""},
        {"-1\n", -1, "\n"},
        {"0001", 1, ""},
        {"-0", 0, ""},
        {"007x", 7, "x"},
        {"12abc", 12, "abc"},
        {"0x10", 0, "x10"},
        {"12.5", 12, ".5"},
        {"1,000", 1, ",000"},
        {"12-3", 12, "-3"},
        {"2147483647", 2147483647, ""},
        {"-2147483648\n", -2147483647 - 1, "\n"},
        {"000000000000000000002147483647", 2147483647, ""},
        // Out of range: every digit is used up all the same.
        {"2147483648\n", std::nullopt, "\n"},
        {"-2147483649 1", std::nullopt, " 1"},
        {"4294967296", std::nullopt, ""},
        {"21474836470", std::nullopt, ""},
        {"99999999999999999999999999999999x", std::nullopt, "x"},
        // No digit: a sign is used up, anything else stays.
        {"abc", std::nullopt, "abc"},
        {"+", std::nullopt, ""},
        {"- 5", std::nullopt, " 5"},
        {"+-5", std::nullopt, "-5"},
        {"--5", std::nullopt, "-5"},
        {"\xc3\xa9", std::nullopt, "\xc3\xa9"},
        {std::string("\0" "5", 2), std::nullopt, std::string("\0" "5", 2)},
        {"", std::nullopt, ""},
        {"  \n\n", std::nullopt, ""},
    };
    for (const Cas& c : cas) {
        Entree entree(c.tape);
        Quantite cible = intact;
        const bool accepte = lireNombre(entree.fichier, cible);
        EXPECT_EQ(accepte, c.lu.has_value()) << '"' << c.tape << '"';
        EXPECT_EQ(cible, c.lu.value_or(intact)) << '"' << c.tape << '"';
        EXPECT_EQ(entree.reste(), c.reste) << '"' << c.tape << '"';
    }
}

TEST(LireNombre, LecturesSuccessives)
{
    Entree entree("2 0 0\t0\n1\r\n12-3 0\n");
    std::vector<Quantite> lus;
    for (Quantite q = 0; lireNombre(entree.fichier, q);)
        lus.push_back(q);
    EXPECT_EQ(lus, (std::vector<Quantite>{2, 0, 0, 0, 1, 12, -3, 0}));
    EXPECT_TRUE(entreeFinie(entree.fichier));
}

TEST(LireNombre, RienNEstLuApresLaFin)
{
    Entree entree("5");
    Quantite q = 0;
    ASSERT_TRUE(lireNombre(entree.fichier, q));
    EXPECT_EQ(q, 5);
    EXPECT_TRUE(entreeFinie(entree.fichier));
    q = intact;
    EXPECT_FALSE(lireNombre(entree.fichier, q));
    EXPECT_EQ(q, intact);
}

// A word of the command line is a number only when the reading rule takes
// it whole, and takes nothing else.
TEST(LireMot, UnMotEntierOuRien)
{
    const std::vector<std::pair<std::string, std::optional<Quantite>>> cas = {
        {"0", 0},
        {"01", 1},
        {"+60", 60},
        {"-0", 0},
        {"-2147483648", -2147483647 - 1},
        {"2147483647", 2147483647},
        {"000000000000000000002147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {" 60", std::nullopt},
        {"\t60", std::nullopt},
        {"\n60", std::nullopt},
        {"60 ", std::nullopt},
        {"60\n", std::nullopt},
        {"12.5", std::nullopt},
        {"12abc", std::nullopt},
        {"0x10", std::nullopt},
        {"1,000", std::nullopt},
        {"12-3", std::nullopt},
        {"+-5", std::nullopt},
        {"--5", std::nullopt},
        {"\xd9\xa1\xd9\xa2", std::nullopt},  // Arabic-Indic digits
        {"\xef\xbc\x91", std::nullopt},      // a fullwidth digit
        {std::string("5\0" "5", 3), std::nullopt},
    };
    for (const auto& [mot, attendu] : cas) {
        Quantite cible = intact;
        EXPECT_EQ(lireMot(mot, cible), attendu.has_value()) << '"' << mot << '"';
        EXPECT_EQ(cible, attendu.value_or(intact)) << '"' << mot << '"';
    }
}

TEST(PasserLigne, JusquAuSautDeLigneCompris)
{
    const Cas cas[] = {
        {"abc\n5\n", {}, "5\n"},
        {"\n5", {}, "5"},
        {"x\r\n5", {}, "5"},
        {"sans fin de ligne", {}, ""},
        {"", {}, ""},
    };
    for (const Cas& c : cas) {
        Entree entree(c.tape);
        passerLigne(entree.fichier);
        EXPECT_EQ(entree.reste(), c.reste) << '"' << c.tape << '"';
    }
}

TEST(PasserLigne, LeNombreRefuseNEmporteQueSaLigne)
{
    // "+" then a line end: the sign goes, the line end stays for passerLigne,
    // and the next line is untouched.
    Entree entree("+\n5\n");
    Quantite q = intact;
    EXPECT_FALSE(lireNombre(entree.fichier, q));
    passerLigne(entree.fichier);
    EXPECT_TRUE(lireNombre(entree.fichier, q));
    EXPECT_EQ(q, 5);
}

}  // namespace
