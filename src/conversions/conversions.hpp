// The conversions of the menu, in one table that the dialogue, the command
// line, `durees CHOIX -` and the help all read: a conversion is one row, and
// the menu's choice N is row N.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "quantite.hpp"

class Sortie;

// One number that a conversion takes: its name on the command line and in
// its messages, and the dialogue's question.
struct Demande {
    std::string_view nom;
    std::string_view question;
};

// The most numbers that a conversion takes, or that its result holds.
constexpr std::size_t nombresAuPlus = 4;

// A result computed exactly. A breakdown's numbers always fit a Quantite; a
// total is one number whose magnitude stays below 2^31 × 90061, far inside
// 64 bits, but may leave the Quantite range.
struct Resultat {
    std::array<std::int64_t, nombresAuPlus> nombres;
    std::size_t compte;
};

enum class Sorte {
    // One amount broken down into days, hours...: negative amounts give
    // components that are all 0 or negative. Its sentence begins with the
    // amount.
    decomposition,
    // One total, in `unite`.
    total,
};

// A result line: its text, each # standing for one of its numbers in turn
// (a breakdown's amount, then the result's), cut by the compiler into the
// pieces around them, so that writing a line looks for nothing. Each piece
// is kept padded to morceauMax bytes and copied in one move of that size,
// where a copy of its own length is a call to memcpy: the bytes past the
// piece land where the next number or piece goes. `durees 1 -` takes 1.27
// times the instructions of the plain C loop so, 1.47 times with copies of
// each piece's own length (bench/lot.sh, 100,000 values; 1.3 at most is
// asked).
struct Phrase {
    static constexpr std::size_t morceauMax = 16;
    struct Morceau {
        std::array<char, morceauMax> octets{};
        std::size_t taille = 0;
    };

    std::string_view texte;
    std::size_t nombres = 0;  // its #
    std::array<Morceau, nombresAuPlus + 2> morceaux{};

    // A piece longer than morceauMax, or too many #: no build (the row's
    // own check says more of the #).
    consteval Phrase(const char* modele) : texte(modele)
    {
        for (const char c : texte) {
            Morceau& morceau = morceaux.at(nombres);
            if (c == '#')
                ++nombres;
            else
                morceau.octets.at(morceau.taille++) = c;
        }
    }
};

struct Conversion {
    std::string_view menu;  // its line in the menu, up to the "tapez N" that the dialogue adds
    Sorte sorte;
    std::span<const Demande> demandes;  // in the order in which they are asked
    std::string_view unite;             // of a total, named when it is refused
    Resultat (*calculer)(std::span<const Quantite> nombres);
    Phrase phrase;

    // A row whose sentence has not one # for each number that the row writes
    // does not build: the compiler names the row, by its menu line.
    consteval Conversion(std::string_view menu_, Sorte sorte_, std::span<const Demande> demandes_,
                         std::string_view unite_, Resultat (*calculer_)(std::span<const Quantite>), Phrase phrase_)
        : menu(menu_), sorte(sorte_), demandes(demandes_), unite(unite_), calculer(calculer_), phrase(phrase_)
    {
        if (demandes.size() > nombresAuPlus)
            throw "a conversion that takes more numbers than nombresAuPlus";
        const std::array<Quantite, nombresAuPlus> zeros{};
        const std::size_t ecrits = (sorte == Sorte::decomposition ? demandes.size() : 0) +
                                   calculer(std::span(zeros).first(demandes.size())).compte;
        if (phrase.nombres != ecrits)
            throw "a sentence whose # are not one for each number that its row writes";
    }
};

namespace conversions_ {

constexpr Quantite secondesParMinute = 60;
constexpr Quantite secondesParHeure = 3600;
constexpr Quantite secondesParJour = 86400;
constexpr Quantite minutesParHeure = 60;
constexpr Quantite minutesParJour = 1440;

// Breakdowns: / truncates toward zero and % takes the sign of the dividend,
// so no step can overflow, and a negative amount gives components that are
// all 0 or negative.

constexpr Resultat joursHeuresMinutesSecondes(std::span<const Quantite> n)
{
    const Quantite secondes = n[0];
    const Quantite resteJour = secondes % secondesParJour;
    const Quantite resteHeure = resteJour % secondesParHeure;
    return {{secondes / secondesParJour, resteJour / secondesParHeure, resteHeure / secondesParMinute,
             resteHeure % secondesParMinute},
            4};
}

constexpr Resultat joursHeuresMinutes(std::span<const Quantite> n)
{
    const Quantite minutes = n[0];
    const Quantite resteJour = minutes % minutesParJour;
    return {{minutes / minutesParJour, resteJour / minutesParHeure, resteJour % minutesParHeure}, 3};
}

// Exact totals, which never wrap.

constexpr Resultat totalEnSecondes(std::span<const Quantite> n)
{
    return {{std::int64_t{n[0]} + std::int64_t{n[1]} * secondesParMinute + std::int64_t{n[2]} * secondesParHeure +
             std::int64_t{n[3]} * secondesParJour},
            1};
}

constexpr Resultat totalEnMinutes(std::span<const Quantite> n)
{
    return {{std::int64_t{n[0]} + std::int64_t{n[1]} * minutesParHeure + std::int64_t{n[2]} * minutesParJour}, 1};
}

inline constexpr Demande secondesSeules[] = {{"SECONDES", "Tapez le nombre de secondes que vous voulez transformer"}};
inline constexpr Demande secondesEtPlus[] = {{"SECONDES", "Tapez le nombre de secondes"},
                                             {"MINUTES", "Tapez le nombre de minutes"},
                                             {"HEURES", "Tapez le nombre de heures"},
                                             {"JOURS", "Tapez le nombre de jours"}};
inline constexpr Demande minutesSeules[] = {{"MINUTES", "Tapez le nombre de minutes que vous voulez transformer"}};

}  // namespace conversions_

inline constexpr auto conversions = std::to_array<Conversion>({
    {"Si vous voulez transformer des secondes, ", Sorte::decomposition, conversions_::secondesSeules, {},
     conversions_::joursHeuresMinutesSecondes, "# secondes font # jours, # heures, # minutes et # secondes."},
    {"Si vous voulez tranformer des heure, minutes,... en secondes, ", Sorte::total, conversions_::secondesEtPlus,
     "secondes", conversions_::totalEnSecondes, "Cela fait # secondes."},
    {"Si vous voulez tranformer des minutes,", Sorte::decomposition, conversions_::minutesSeules, {},
     conversions_::joursHeuresMinutes, "# minutes font # jours, # heures et # minutes."},
    // The questions of choice 2, from the minutes on.
    {"Si vous voulez tranformer des jours, heure, minutes, en minutes, ", Sorte::total,
     std::span(conversions_::secondesEtPlus).subspan(1), "minutes", conversions_::totalEnMinutes,
     "Cela fait # minutes."},
});

// How a total outside the Quantite range comes out: the dialogue writes it
// modulo 2^32, without a word, as 32-bit arithmetic that wraps at each step
// would; the command line refuses it.
enum class Debordement { modulo, refus };

// The sentence, or the result's numbers alone, one space between them (the
// command line's -n).
enum class Forme { phrase, nombres };

// The one writer of a result: `conversion` computed on `nombres`, its line
// written to `sortie` in `forme`. A total outside the Quantite range follows
// `debordement`; refused, it is written nowhere and returned, to be named.
// Nothing is returned when the line is written.
std::optional<std::int64_t> ecrireResultat(Sortie& sortie, const Conversion& conversion,
                                           std::span<const Quantite> nombres, Debordement debordement,
                                           Forme forme = Forme::phrase);

// The first four conversions as the dialogue writes them, one line each on
// standard output.
void secondeAutres(Quantite secondes);
void hmjEnSeconde(Quantite secondes, Quantite minutes, Quantite heures, Quantite jours);
void minutesAutres(Quantite minutes);
void hmjEnMinutes(Quantite minutes, Quantite heures, Quantite jours);
