#include "conversions.hpp"

#include "console.hpp"

namespace {

constexpr Quantite secondesParMinute = 60;
constexpr Quantite secondesParHeure = 3600;
constexpr Quantite secondesParJour = 86400;
constexpr Quantite minutesParHeure = 60;
constexpr Quantite minutesParJour = 1440;

// A total modulo 2^32, as the dialogue writes it: the conversion to a
// narrower signed type is modular since C++20.
Quantite enveloppe(std::int64_t total)
{
    return static_cast<Quantite>(total);
}

}  // namespace

// Breakdowns: / truncates toward zero and % takes the sign of the dividend,
// so no step can overflow, and a negative amount gives components that are
// all 0 or negative.

std::array<Quantite, 4> joursHeuresMinutesSecondes(Quantite secondes)
{
    const Quantite resteJour = secondes % secondesParJour;
    const Quantite resteHeure = resteJour % secondesParHeure;
    return {secondes / secondesParJour, resteJour / secondesParHeure, resteHeure / secondesParMinute,
            resteHeure % secondesParMinute};
}

std::array<Quantite, 3> joursHeuresMinutes(Quantite minutes)
{
    const Quantite resteJour = minutes % minutesParJour;
    return {minutes / minutesParJour, resteJour / minutesParHeure, resteJour % minutesParHeure};
}

std::int64_t totalEnSecondes(Quantite secondes, Quantite minutes, Quantite heures, Quantite jours)
{
    return std::int64_t{secondes} + std::int64_t{minutes} * secondesParMinute +
           std::int64_t{heures} * secondesParHeure + std::int64_t{jours} * secondesParJour;
}

std::int64_t totalEnMinutes(Quantite minutes, Quantite heures, Quantite jours)
{
    return std::int64_t{minutes} + std::int64_t{heures} * minutesParHeure + std::int64_t{jours} * minutesParJour;
}

void secondeAutres(Quantite secondes)
{
    const auto [jours, heures, minutes, reste] = joursHeuresMinutesSecondes(secondes);
    ecrire(secondes);
    ecrire(" secondes font ");
    ecrire(jours);
    ecrire(" jours, ");
    ecrire(heures);
    ecrire(" heures, ");
    ecrire(minutes);
    ecrire(" minutes et ");
    ecrire(reste);
    ecrire(" secondes.");
    finLigne();
}

void minutesAutres(Quantite minutes)
{
    const auto [jours, heures, reste] = joursHeuresMinutes(minutes);
    ecrire(minutes);
    ecrire(" minutes font ");
    ecrire(jours);
    ecrire(" jours, ");
    ecrire(heures);
    ecrire(" heures et ");
    ecrire(reste);
    ecrire(" minutes.");
    finLigne();
}

void ecrireLeTotal(Quantite total, Unite unite)
{
    ecrire("Cela fait ");
    ecrire(total);
    ecrire(unite == Unite::secondes ? " secondes." : " minutes.");
    finLigne();
}

// Totals wrap around modulo 2^32: the exact total, taken modulo 2^32, is
// what 32-bit arithmetic that wraps at each step would give.

void hmjEnSeconde(Quantite secondes, Quantite minutes, Quantite heures, Quantite jours)
{
    ecrireLeTotal(enveloppe(totalEnSecondes(secondes, minutes, heures, jours)), Unite::secondes);
}

void hmjEnMinutes(Quantite minutes, Quantite heures, Quantite jours)
{
    ecrireLeTotal(enveloppe(totalEnMinutes(minutes, heures, jours)), Unite::minutes);
}
