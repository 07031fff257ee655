#include "conversions.hpp"

#include <algorithm>
#include <cstring>

#include "chiffres.hpp"
#include "sortie.hpp"

namespace {

constexpr Quantite secondesParMinute = 60;
constexpr Quantite secondesParHeure = 3600;
constexpr Quantite secondesParJour = 86400;
constexpr Quantite minutesParHeure = 60;
constexpr Quantite minutesParJour = 1440;

// Breakdowns: / truncates toward zero and % takes the sign of the dividend,
// so no step can overflow, and a negative amount gives components that are
// all 0 or negative.

Resultat joursHeuresMinutesSecondes(std::span<const Quantite> n)
{
    const Quantite secondes = n[0];
    const Quantite resteJour = secondes % secondesParJour;
    const Quantite resteHeure = resteJour % secondesParHeure;
    return {{secondes / secondesParJour, resteJour / secondesParHeure, resteHeure / secondesParMinute,
             resteHeure % secondesParMinute},
            4};
}

Resultat joursHeuresMinutes(std::span<const Quantite> n)
{
    const Quantite minutes = n[0];
    const Quantite resteJour = minutes % minutesParJour;
    return {{minutes / minutesParJour, resteJour / minutesParHeure, resteJour % minutesParHeure}, 3};
}

// Exact totals, which never wrap.

Resultat totalEnSecondes(std::span<const Quantite> n)
{
    return {{std::int64_t{n[0]} + std::int64_t{n[1]} * secondesParMinute + std::int64_t{n[2]} * secondesParHeure +
             std::int64_t{n[3]} * secondesParJour},
            1};
}

Resultat totalEnMinutes(std::span<const Quantite> n)
{
    return {{std::int64_t{n[0]} + std::int64_t{n[1]} * minutesParHeure + std::int64_t{n[2]} * minutesParJour}, 1};
}

constexpr Demande secondesSeules[] = {{"SECONDES", "Tapez le nombre de secondes que vous voulez transformer"}};
constexpr Demande secondesEtPlus[] = {{"SECONDES", "Tapez le nombre de secondes"},
                                      {"MINUTES", "Tapez le nombre de minutes"},
                                      {"HEURES", "Tapez le nombre de heures"},
                                      {"JOURS", "Tapez le nombre de jours"}};
constexpr Demande minutesSeules[] = {{"MINUTES", "Tapez le nombre de minutes que vous voulez transformer"}};

}  // namespace

constexpr std::array<Conversion, 4> conversions = {{
    {"Si vous voulez transformer des secondes, tapez 1", Sorte::decomposition, secondesSeules, {},
     joursHeuresMinutesSecondes, "# secondes font # jours, # heures, # minutes et # secondes."},
    {"Si vous voulez tranformer des heure, minutes,... en secondes, tapez 2", Sorte::total, secondesEtPlus,
     "secondes", totalEnSecondes, "Cela fait # secondes."},
    {"Si vous voulez tranformer des minutes,tapez 3", Sorte::decomposition, minutesSeules, {}, joursHeuresMinutes,
     "# minutes font # jours, # heures et # minutes."},
    // The questions of choice 2, from the minutes on.
    {"Si vous voulez tranformer des jours, heure, minutes, en minutes, tapez 4", Sorte::total,
     std::span(secondesEtPlus).subspan(1), "minutes", totalEnMinutes, "Cela fait # minutes."},
}};

static_assert(std::ranges::all_of(conversions,
                                  [](const Conversion& c) { return c.demandes.size() <= nombresAuPlus; }),
              "a conversion takes more numbers than nombresAuPlus");

namespace {

// Copies texte[debut, fin) of `phrase` to `ou` in one move of morceauMax
// bytes, where a copy of any length is a call: the bytes past the piece
// come from the padding, and land where the next number or piece goes.
// Returns the piece's end.
char* copierMorceau(char* ou, const Phrase& phrase, std::size_t debut, std::size_t fin)
{
    std::memcpy(ou, phrase.octets.data() + debut, Phrase::morceauMax);
    return ou + (fin - debut);
}

}  // namespace

void ecrirePhrase(const Conversion& conversion, std::span<const Quantite> nombres, std::span<const Quantite> resultat)
{
    // The whole line composed in place: its text, its numbers, its end, and
    // the bytes that copierMorceau writes past the last piece.
    const Phrase& phrase = conversion.phrase;
    char* ou = reserver(phrase.texte.size() + (nombresAuPlus + 1) * chiffresAuPlus + 1 + Phrase::morceauMax);
    std::size_t debut = 0;
    std::size_t compte = 0;
    const auto suivant = [&](Quantite nombre) {
        const std::size_t marque = phrase.marques[compte++];
        ou = ecrireChiffres(copierMorceau(ou, phrase, debut, marque), nombre);
        debut = marque + 1;
    };
    if (conversion.sorte == Sorte::decomposition)
        std::ranges::for_each(nombres, suivant);
    std::ranges::for_each(resultat, suivant);
    finLigne(copierMorceau(ou, phrase, debut, phrase.texte.size()));
}

void ecrireNombres(std::span<const Quantite> resultat)
{
    char* ou = reserver(nombresAuPlus * (chiffresAuPlus + 1));
    for (std::size_t i = 0; i < resultat.size(); ++i) {
        if (i > 0)
            *ou++ = ' ';
        ou = ecrireChiffres(ou, resultat[i]);
    }
    finLigne(ou);
}

void ecrireLaConversion(const Conversion& conversion, std::span<const Quantite> nombres)
{
    const Resultat exact = conversion.calculer(nombres);
    // The conversion to a narrower signed type is modular since C++20: a
    // total modulo 2^32; a breakdown's numbers fit as they are.
    std::array<Quantite, nombresAuPlus> resultat{};
    std::ranges::transform(exact.nombres, resultat.begin(), [](std::int64_t n) { return static_cast<Quantite>(n); });
    ecrirePhrase(conversion, nombres, std::span(resultat).first(exact.compte));
}

void secondeAutres(Quantite secondes)
{
    ecrireLaConversion(conversions[0], std::array{secondes});
}

void hmjEnSeconde(Quantite secondes, Quantite minutes, Quantite heures, Quantite jours)
{
    ecrireLaConversion(conversions[1], std::array{secondes, minutes, heures, jours});
}

void minutesAutres(Quantite minutes)
{
    ecrireLaConversion(conversions[2], std::array{minutes});
}

void hmjEnMinutes(Quantite minutes, Quantite heures, Quantite jours)
{
    ecrireLaConversion(conversions[3], std::array{minutes, heures, jours});
}
