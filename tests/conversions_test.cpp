// Each conversion writes one line; these are the lines, for the amounts
// where rounding, signs and 32-bit limits matter, as the dialogue writes
// them (a total modulo 2^32) and as the command line does (a total out of
// range refused).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <sys/mman.h>  // memfd_create
#include <unistd.h>

#include "conversions.hpp"
#include "options.hpp"
#include "sortie.hpp"

namespace {

// What the output sent, in the order sent.
std::string envoye;

bool recevoir(std::string_view texte)
{
    envoye += texte;
    return true;
}

// The line that choice `choix` writes for `nombres`, or nothing when it
// refuses the total, which is then in `refuse`.
std::string ligneDe(std::size_t choix, std::span<const Quantite> nombres, Debordement debordement,
                    Forme forme = Forme::phrase, std::optional<std::int64_t>* refuse = nullptr)
{
    envoye.clear();
    Sortie sortie(recevoir);
    const auto total = ecrireResultat(sortie, conversions.at(choix - 1), nombres, debordement, forme);
    if (refuse != nullptr)
        *refuse = total;
    return envoye;
}

struct Cas {
    const char* appel;  // the dialogue's call that writes this line
    std::size_t choix;
    std::vector<Quantite> nombres;
    const char* ligne;
};

TEST(Conversions, UneLigneParAppel)
{
    const Cas cas[] = {
        {"secondeAutres(0)", 1, {0},
         "0 secondes font 0 jours, 0 heures, 0 minutes et 0 secondes.\n"},
        {"secondeAutres(3661)", 1, {3661},
         "3661 secondes font 0 jours, 1 heures, 1 minutes et 1 secondes.\n"},
        {"secondeAutres(90061)", 1, {90061},
         "90061 secondes font 1 jours, 1 heures, 1 minutes et 1 secondes.\n"},
        {"secondeAutres(86399)", 1, {86399},
         "86399 secondes font 0 jours, 23 heures, 59 minutes et 59 secondes.\n"},
        {"secondeAutres(86400)", 1, {86400},
         "86400 secondes font 1 jours, 0 heures, 0 minutes et 0 secondes.\n"},
        {"secondeAutres(-3661)", 1, {-3661},
         "-3661 secondes font 0 jours, -1 heures, -1 minutes et -1 secondes.\n"},
        {"secondeAutres(-90061)", 1, {-90061},
         "-90061 secondes font -1 jours, -1 heures, -1 minutes et -1 secondes.\n"},
        {"secondeAutres(1000000)", 1, {1000000},
         "1000000 secondes font 11 jours, 13 heures, 46 minutes et 40 secondes.\n"},
        {"secondeAutres(2147483647)", 1, {2147483647},
         "2147483647 secondes font 24855 jours, 3 heures, 14 minutes et 7 secondes.\n"},
        {"secondeAutres(-2147483648)", 1, {-2147483647 - 1},
         "-2147483648 secondes font -24855 jours, -3 heures, -14 minutes et -8 secondes.\n"},

        {"minutesAutres(1441)", 3, {1441},
         "1441 minutes font 1 jours, 0 heures et 1 minutes.\n"},
        {"minutesAutres(100000)", 3, {100000},
         "100000 minutes font 69 jours, 10 heures et 40 minutes.\n"},
        {"minutesAutres(-61)", 3, {-61},
         "-61 minutes font 0 jours, -1 heures et -1 minutes.\n"},
        {"minutesAutres(-1441)", 3, {-1441},
         "-1441 minutes font -1 jours, 0 heures et -1 minutes.\n"},
        {"minutesAutres(2147483647)", 3, {2147483647},
         "2147483647 minutes font 1491308 jours, 2 heures et 7 minutes.\n"},
        {"minutesAutres(-2147483648)", 3, {-2147483647 - 1},
         "-2147483648 minutes font -1491308 jours, -2 heures et -8 minutes.\n"},

        // Arguments in the order seconds, minutes, hours, days.
        {"hmjEnSeconde(1, 1, 1, 1)", 2, {1, 1, 1, 1}, "Cela fait 90061 secondes.\n"},
        {"hmjEnSeconde(1, 2, 3, 4)", 2, {1, 2, 3, 4}, "Cela fait 356521 secondes.\n"},
        {"hmjEnSeconde(30, -1, 0, 0)", 2, {30, -1, 0, 0}, "Cela fait -30 secondes.\n"},
        {"hmjEnSeconde(0, 0, 0, 24855)", 2, {0, 0, 0, 24855},
         "Cela fait 2147472000 secondes.\n"},
        // Past the 32-bit range the total wraps around, without a word.
        {"hmjEnSeconde(0, 0, 0, 24856)", 2, {0, 0, 0, 24856},
         "Cela fait -2147408896 secondes.\n"},
        {"hmjEnSeconde(2147483647, 1, 0, 0)", 2, {2147483647, 1, 0, 0},
         "Cela fait -2147483589 secondes.\n"},
        {"hmjEnSeconde(-2147483648, 0, -1, 0)", 2, {-2147483647 - 1, 0, -1, 0},
         "Cela fait 2147480048 secondes.\n"},
        {"hmjEnSeconde(max, max, max, max)", 2, {2147483647, 2147483647, 2147483647, 2147483647},
         "Cela fait 2147393587 secondes.\n"},

        // Arguments in the order minutes, hours, days.
        {"hmjEnMinutes(1, 1, 1)", 4, {1, 1, 1}, "Cela fait 1501 minutes.\n"},
        {"hmjEnMinutes(1, 2, 3)", 4, {1, 2, 3}, "Cela fait 4441 minutes.\n"},
        {"hmjEnMinutes(0, 0, 1491308)", 4, {0, 0, 1491308},
         "Cela fait 2147483520 minutes.\n"},
        {"hmjEnMinutes(0, 0, 1491309)", 4, {0, 0, 1491309},
         "Cela fait -2147482336 minutes.\n"},
        {"hmjEnMinutes(-2147483648, -1, 0)", 4, {-2147483647 - 1, -1, 0},
         "Cela fait 2147483588 minutes.\n"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(ligneDe(c.choix, c.nombres, Debordement::modulo), c.ligne) << c.appel;
}

// The four functions of the dialogue's conversions write their line on
// standard output, each the one of its row, its numbers in its order.
TEST(Conversions, LesQuatreFonctionsEcriventSurLaSortieStandard)
{
    const int ecrit = memfd_create("sortie", 0);
    ASSERT_GE(ecrit, 0);
    std::fflush(stdout);
    const int sortieStandard = dup(1);
    ASSERT_GE(sortieStandard, 0);
    ASSERT_EQ(dup2(ecrit, 1), 1);
    secondeAutres(3661);
    hmjEnSeconde(1, 2, 3, 4);
    minutesAutres(1441);
    hmjEnMinutes(1, 2, 3);
    std::fflush(stdout);
    dup2(sortieStandard, 1);
    close(sortieStandard);

    std::string lignes(4096, '\0');
    const ssize_t lu = pread(ecrit, lignes.data(), lignes.size(), 0);
    close(ecrit);
    ASSERT_GE(lu, 0);
    lignes.resize(static_cast<std::size_t>(lu));
    EXPECT_EQ(lignes, "3661 secondes font 0 jours, 1 heures, 1 minutes et 1 secondes.\n"
                      "Cela fait 356521 secondes.\n"
                      "1441 minutes font 1 jours, 0 heures et 1 minutes.\n"
                      "Cela fait 4441 minutes.\n");
}

// The command line's results: the sentence or its numbers alone (-n); a
// total out of range is written nowhere, and given back whole.
TEST(Conversions, LaLigneDeCommande)
{
    struct CasCommande {
        const char* appel;
        std::size_t choix;
        std::vector<Quantite> nombres;
        Forme forme;
        const char* ligne;
        std::optional<std::int64_t> refuse;
    };
    const CasCommande cas[] = {
        {"durees 3 1441", 3, {1441}, Forme::phrase, "1441 minutes font 1 jours, 0 heures et 1 minutes.\n", {}},
        {"durees -n 1 90061", 1, {90061}, Forme::nombres, "1 1 1 1\n", {}},
        {"durees -n 1 -90061", 1, {-90061}, Forme::nombres, "-1 -1 -1 -1\n", {}},
        {"durees -n 3 1441", 3, {1441}, Forme::nombres, "1 0 1\n", {}},
        {"durees -n 2 1 1 1 1", 2, {1, 1, 1, 1}, Forme::nombres, "90061\n", {}},
        {"durees 2 0 0 0 24855", 2, {0, 0, 0, 24855}, Forme::phrase, "Cela fait 2147472000 secondes.\n", {}},
        {"durees 2 0 0 0 24856", 2, {0, 0, 0, 24856}, Forme::phrase, "", 2147558400},
        {"durees 2 -2147483648 0 -1 0", 2, {-2147483647 - 1, 0, -1, 0}, Forme::phrase, "", -2147487248},
        {"durees -n 4 0 0 1491309", 4, {0, 0, 1491309}, Forme::nombres, "", 2147484960},
    };
    for (const CasCommande& c : cas) {
        std::optional<std::int64_t> refuse;
        EXPECT_EQ(ligneDe(c.choix, c.nombres, Debordement::refus, c.forme, &refuse), c.ligne) << c.appel;
        EXPECT_EQ(refuse, c.refuse) << c.appel;
    }
}

// A number's digits are counted before they are written: at each length's
// edges, at each power of two, and with either sign, the line holds what
// the C++ library writes.
TEST(Conversions, UnNombreDeChaqueLongueur)
{
    std::vector<std::int64_t> bords = {std::numeric_limits<Quantite>::max(), std::numeric_limits<Quantite>::min()};
    for (std::int64_t puissance = 1; puissance <= 1'000'000'000; puissance *= 10)
        bords.insert(bords.end(), {puissance - 1, puissance, puissance + 1});
    for (int bit = 0; bit < 31; ++bit)
        bords.insert(bords.end(), {(std::int64_t{1} << bit) - 1, std::int64_t{1} << bit});
    for (const std::int64_t bord : bords) {
        for (const std::int64_t n : {bord, -bord}) {
            if (n < std::numeric_limits<Quantite>::min() || n > std::numeric_limits<Quantite>::max())
                continue;
            const auto nombre = static_cast<Quantite>(n);
            const Quantite secondes[] = {nombre, 0, 0, 0};
            EXPECT_EQ(ligneDe(2, secondes, Debordement::refus, Forme::nombres), std::to_string(n) + "\n");
        }
    }
}

// What `durees 2 -` and `durees 4 -` send for more than a million values on
// standard input: every line, kept until a block of 128 KiB is full or until
// the next read of 64 KiB, so that a million values take a few hundred
// writes (README), never one a line.
std::vector<std::size_t> envois;

bool compter(std::string_view texte)
{
    envois.push_back(texte.size());
    envoye += texte;
    return true;
}

TEST(Sortie, LesValeursDeLEntreeVontParBlocs)
{
    constexpr std::size_t bloc = std::size_t{1} << 17;
    constexpr std::size_t lecture = std::size_t{1} << 16;
    constexpr long valeurs = 1'200'000;
    std::string texte;
    for (long i = 0; i < valeurs; ++i)
        texte += std::to_string(i % 10) + (i % 4 == 3 ? "\n" : " ");
    for (const auto& [choix, parLigne] : {std::pair{"2", 4L}, std::pair{"4", 3L}}) {
        // Standard input, for the time of the call: the values, in memory.
        const int valeursEnMemoire = memfd_create("valeurs", 0);
        ASSERT_GE(valeursEnMemoire, 0);
        ASSERT_EQ(write(valeursEnMemoire, texte.data(), texte.size()), static_cast<ssize_t>(texte.size()));
        ASSERT_EQ(lseek(valeursEnMemoire, 0, SEEK_SET), 0);
        const int entree = dup(0);
        ASSERT_GE(entree, 0);
        ASSERT_EQ(dup2(valeursEnMemoire, 0), 0);
        close(valeursEnMemoire);
        envois.clear();
        envoye.clear();
        std::optional<int> statut;
        {
            Sortie sortie(compter);
            statut = traiterArguments(std::vector<std::string>{choix, "-"}, sortie);
        }
        dup2(entree, 0);
        close(entree);

        EXPECT_EQ(statut, 0) << choix;
        EXPECT_EQ(std::count(envoye.begin(), envoye.end(), '\n'), valeurs / parLigne) << choix;
        EXPECT_EQ(envoye.substr(0, 17), choix == std::string_view("2") ? "Cela fait 266460 " : "Cela fait 2940 mi")
            << choix;
        // A write for each full block, one before each read, one at the end.
        const std::size_t lectures = texte.size() / lecture + 2;
        EXPECT_LE(envois.size(), envoye.size() / bloc + lectures + 1) << choix;
        EXPECT_EQ(std::count(envois.begin(), envois.end(), 0u), 0) << choix << ": nothing sent";
    }
}

}  // namespace
