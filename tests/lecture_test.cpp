// What a typed text gives, read after read, and what each read leaves behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lecture.hpp"
#include "nomsDesCas.h"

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

// An input that gives these bytes, then fails as a terminal whose other end
// has gone does: EIO, or the errno value given (0: none).
struct EntreeQuiEchoue {
    explicit EntreeQuiEchoue(std::string octets, int erreurDonnee = EIO) : texte(std::move(octets)), erreur(erreurDonnee)
    {
        cookie_io_functions_t fonctions{};
        fonctions.read = [](void* moi, char* tampon, std::size_t taille) -> ssize_t {
            auto& entree = *static_cast<EntreeQuiEchoue*>(moi);
            if (entree.donnes == entree.texte.size()) {
                errno = entree.erreur;
                return -1;
            }
            const std::size_t n = std::min(taille, entree.texte.size() - entree.donnes);
            std::memcpy(tampon, entree.texte.data() + entree.donnes, n);
            entree.donnes += n;
            return static_cast<ssize_t>(n);
        };
        fichier = fopencookie(this, "r", fonctions);
    }
    ~EntreeQuiEchoue() { std::fclose(fichier); }
    EntreeQuiEchoue(const EntreeQuiEchoue&) = delete;
    EntreeQuiEchoue& operator=(const EntreeQuiEchoue&) = delete;

    std::string texte;
    int erreur;
    std::size_t donnes = 0;
    std::FILE* fichier;
};

// At the end of input a number ends where the input ends; after a failed
// read nothing says that it was whole: digits cut short are not a number.
TEST(LireNombre, UnNombreCoupeParUneLectureQuiEchoueNEstPasAccepte)
{
    const std::vector<std::pair<std::string, std::vector<Quantite>>> cas = {
        {"36", {}},
        {"1\n36", {1}},
        {"-2147483648", {}},
        {"12 34", {12}},
        {"12 34 ", {12, 34}},
        {"12\n", {12}},
        {"+", {}},
        {"", {}},
    };
    for (const auto& [octets, attendus] : cas) {
        EntreeQuiEchoue entree(octets);
        std::vector<Quantite> lus;
        Quantite q = intact;
        while (lireNombre(entree.fichier, q))
            lus.push_back(q);
        EXPECT_EQ(lus, attendus) << '"' << octets << '"';
        EXPECT_EQ(q, attendus.empty() ? intact : attendus.back()) << '"' << octets << '"';
        EXPECT_TRUE(entreeFinie(entree.fichier)) << '"' << octets << '"';
        EXPECT_EQ(erreurDeLecture(entree.fichier), EIO) << '"' << octets << '"';
    }
}

// Why a read failed: the errno value of the read, or EIO when it left none.
TEST(LireNombre, LaCauseDUneLectureQuiEchoue)
{
    const std::pair<int, int> cas[] = {{EIO, EIO}, {EBADF, EBADF}, {EISDIR, EISDIR}, {0, EIO}};
    for (const auto& [erreur, dite] : cas) {
        EntreeQuiEchoue entree("7", erreur);
        Quantite q = intact;
        EXPECT_FALSE(lireNombre(entree.fichier, q)) << erreur;
        errno = 0;
        EXPECT_EQ(erreurDeLecture(entree.fichier), dite) << erreur;
    }
    Entree lue("7");
    Quantite q = intact;
    EXPECT_TRUE(lireNombre(lue.fichier, q));
    EXPECT_EQ(erreurDeLecture(lue.fichier), 0) << "a stream that has not failed";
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
    // A word cut out of a longer text is its own bytes, no more.
    const std::string_view texte = "123 456";
    const std::pair<std::string_view, Quantite> parties[] = {
        {texte.substr(0, 2), 12}, {texte.substr(0, 1), 1}, {texte.substr(4, 2), 45}};
    for (const auto& [mot, attendu] : parties) {
        Quantite cible = intact;
        EXPECT_TRUE(lireMot(mot, cible)) << '"' << mot << '"';
        EXPECT_EQ(cible, attendu) << '"' << mot << '"';
    }
    Quantite cible = intact;
    EXPECT_FALSE(lireMot(texte.substr(0, 4), cible)) << "the blank after it";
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

// Mots, fed by a source that hands out these bytes, `parLecture` at a time,
// then fails with EIO if asked to, else ends.
struct Source {
    std::string octets;
    std::size_t parLecture = 0;
    bool echoue = false;
    std::size_t donnes = 0;
    int appelsApresLaFin = 0;
};
Source source;

long remplir(char* tampon, std::size_t taille)
{
    if (source.donnes == source.octets.size()) {
        if (source.appelsApresLaFin++ > 0)
            return 0;
        if (source.echoue) {
            errno = EIO;
            return -1;
        }
        return 0;
    }
    const std::size_t n = std::min({taille, source.parLecture, source.octets.size() - source.donnes});
    std::memcpy(tampon, source.octets.data() + source.donnes, n);
    source.donnes += n;
    return static_cast<long>(n);
}

// Every word of an input, as "NOMBRE@LIGNE" or "refus QUOTE@LIGNE", a quote
// cut short followed by "…"; then "fin", or "erreur" after a failed read.
std::vector<std::string> mots(const std::string& octets, std::size_t parLecture, bool echoue = false)
{
    source = {octets, parLecture, echoue};
    Mots lecteur(remplir);
    std::vector<std::string> vus;
    for (;;) {
        Quantite q = intact;
        const Mots::Lu lu = lecteur.suivant(q);
        const std::string ligne = "@" + std::to_string(lecteur.ligne());
        if (lu == Mots::Lu::nombre) {
            vus.push_back(std::to_string(q) + ligne);
        } else if (lu == Mots::Lu::refuse) {
            EXPECT_EQ(q, intact);
            vus.push_back("refus " + std::string(lecteur.debut()) + (lecteur.coupe() ? "…" : "") + ligne);
            return vus;  // nothing more is read after a refusal
        } else {
            vus.push_back(lecteur.erreur() != 0 ? "erreur " + std::to_string(lecteur.erreur()) : "fin");
            EXPECT_EQ(source.appelsApresLaFin, 1) << "asked again after the end";
            return vus;
        }
    }
}

TEST(Mots, UnMotParNombre)
{
    using V = std::vector<std::string>;
    const std::string quarante(40, 'a');
    const std::vector<std::pair<std::string, V>> cas = {
        {"", {"fin"}},
        {" \t\n\v\f\r\n", {"fin"}},
        {"1 2\n3", {"1@1", "2@1", "3@2", "fin"}},
        {"1\r\n\r\n-2\r\n", {"1@1", "-2@3", "fin"}},
        {"\t+0002147483647\v-2147483648\f0", {"2147483647@1", "-2147483648@1", "0@1", "fin"}},
        {"\n\n\n7", {"7@4", "fin"}},
        {"1 12abc 3", {"1@1", "refus 12abc@1"}},
        {"1\n\nx\n", {"1@1", "refus x@3"}},
        {"2147483648", {"refus 2147483648@1"}},
        {"-2147483649 1", {"refus -2147483649@1"}},
        {"+ 1", {"refus +@1"}},
        {"- 1", {"refus -@1"}},
        {"12.5", {"refus 12.5@1"}},
        {"0x10", {"refus 0x10@1"}},
        {std::string("1\0 2", 4), {std::string("refus 1\0@1", 10)}},
        {quarante, {"refus " + quarante + "@1"}},
        {quarante + "b", {"refus " + quarante + "…@1"}},
        {std::string(1000, '9'), {"refus " + std::string(40, '9') + "…@1"}},
        {std::string(1000, '0') + "1", {"1@1", "fin"}},
        // Cut inside a letter: the letter goes, not only some of its bytes.
        {std::string(39, 'a') + "\xe2\x82\xac", {"refus " + std::string(39, 'a') + "…@1"}},
        {std::string(37, 'a') + "\xe2\x82\xac" + "a", {"refus " + std::string(37, 'a') + "\xe2\x82\xac…@1"}},
        {std::string(39, 'a') + "\xff\xff", {"refus " + std::string(39, 'a') + "\xff…@1"}},
        // Cut after one or two of its continuation bytes, and after the
        // lead byte of each length: é, ° (led by C2), € and U+100000 (F4).
        {std::string(38, 'a') + "\xe2\x82\xac", {"refus " + std::string(38, 'a') + "…@1"}},
        {std::string(37, 'a') + "\xf0\x9d\x84\x9e", {"refus " + std::string(37, 'a') + "…@1"}},
        {std::string(39, 'a') + "\xc3\xa9", {"refus " + std::string(39, 'a') + "…@1"}},
        {std::string(39, 'a') + "\xc2\xb0", {"refus " + std::string(39, 'a') + "…@1"}},
        {std::string(39, 'a') + "\xf4\x80\x80\x80", {"refus " + std::string(39, 'a') + "…@1"}},
        {std::string(38, 'a') + "\xc3\xa9\xc3\xa9", {"refus " + std::string(38, 'a') + "\xc3\xa9…@1"}},
    };
    // Whole, a byte at a time, and in threes: where a block ends changes
    // nothing.
    for (const std::size_t parLecture : {std::size_t{1} << 20, std::size_t{1}, std::size_t{3}}) {
        for (const auto& [octets, attendus] : cas)
            EXPECT_EQ(mots(octets, parLecture), attendus) << '"' << octets << "\" by " << parLecture;
    }
}

// A failed read ends the words; one that it cuts short is dropped, since
// nothing says that it was whole, whatever it held.
TEST(Mots, UneLectureQuiEchoueEstDite)
{
    using V = std::vector<std::string>;
    const std::string erreur = "erreur " + std::to_string(EIO);
    const std::vector<std::pair<std::string, V>> cas = {
        {"", {erreur}},
        {"1 2", {"1@1", erreur}},
        {"1 2 ", {"1@1", "2@1", erreur}},
        {"3661 12\n", {"3661@1", "12@1", erreur}},
        {"1\n-", {"1@1", erreur}},
        {"1 12ab", {"1@1", erreur}},
        // Refused before the failure: the quote is read, and no more.
        {"1 x ", {"1@1", "refus x@1"}},
        {"1 " + std::string(50, 'x'), {"1@1", "refus " + std::string(40, 'x') + "…@1"}},
    };
    for (const std::size_t parLecture : {std::size_t{1} << 20, std::size_t{1}, std::size_t{3}}) {
        for (const auto& [octets, attendus] : cas)
            EXPECT_EQ(mots(octets, parLecture, true), attendus) << '"' << octets << "\" by " << parLecture;
    }
}

// Inputs larger than a read: each read fills the whole block, and the words
// that stand across two blocks are read whole.
TEST(Mots, DesLecturesPleines)
{
    for (const std::size_t taille : {std::size_t{1} << 16, (std::size_t{1} << 18) + 3}) {
        std::string octets;
        std::vector<std::string> attendus;
        for (long i = 0; octets.size() < taille; ++i) {
            const std::string nombre = std::to_string(i * 7919 % 2000000 - 1000000);
            octets += nombre + (i % 10 == 9 ? "\n" : " ");
            attendus.push_back(nombre + "@" + std::to_string(i / 10 + 1));
        }
        attendus.push_back("fin");
        EXPECT_EQ(mots(octets, std::size_t{1} << 20), attendus) << octets.size() << " bytes";
        EXPECT_EQ(source.donnes, octets.size());
    }
}

TEST(Mots, RienNEstLuAuDelaDuMotRefuse)
{
    // The word, then the blank that ends it: no more.
    mots("1 x 2 3 4 5 6", 1);
    EXPECT_EQ(source.donnes, 4u);
    mots("1 " + std::string(100, 'x') + " 2", 1);
    EXPECT_EQ(source.donnes, 2u + 41u);
}

// A table's row shows as its description in GoogleTest's messages, never as
// its bytes (nomsDesCas.h), though it is declared here, out of GoogleTest's
// sight.
struct CasNomme {
    std::string nom;
    int valeur;
};

TEST(NomsDesCas, UneLigneSeMontreParSaDescription)
{
    EXPECT_EQ(testing::PrintToString(CasNomme{"deux mots", 2}), "deux mots");
    EXPECT_EQ(nomDuCas(testing::TestParamInfo<CasNomme>(CasNomme{"Ctrl-U erases, twice", 1}, 0)),
              "CtrlUErasesTwice");
}

}  // namespace
