#include "conversions.hpp"

#include <cstdint>

#include "console.hpp"

namespace {

constexpr Quantite secondesParMinute = 60;
constexpr Quantite secondesParHeure = 3600;
constexpr Quantite secondesParJour = 86400;
constexpr Quantite minutesParHeure = 60;
constexpr Quantite minutesParJour = 1440;

// Totals wrap around modulo 2^32. The arithmetic is done on unsigned 32-bit
// values, where wrapping is defined, and converted back (modular since C++20).
Quantite somme(Quantite a, Quantite b)
{
    return static_cast<Quantite>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

Quantite produit(Quantite a, Quantite b)
{
    return static_cast<Quantite>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

}  // namespace

// Breakdowns: / truncates toward zero and % takes the sign of the dividend,
// so no step can overflow, and a negative amount gives components that are
// all 0 or negative.

void secondeAutres(Quantite secondes)
{
    const Quantite jours = secondes / secondesParJour;
    const Quantite resteJour = secondes % secondesParJour;
    const Quantite heures = resteJour / secondesParHeure;
    const Quantite resteHeure = resteJour % secondesParHeure;
    const Quantite minutes = resteHeure / secondesParMinute;
    const Quantite reste = resteHeure % secondesParMinute;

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

void hmjEnSeconde(Quantite secondes, Quantite minutes, Quantite heures, Quantite jours)
{
    Quantite total = secondes;
    total = somme(total, produit(minutes, secondesParMinute));
    total = somme(total, produit(heures, secondesParHeure));
    total = somme(total, produit(jours, secondesParJour));

    ecrire("Cela fait ");
    ecrire(total);
    ecrire(" secondes.");
    finLigne();
}

void minutesAutres(Quantite minutes)
{
    const Quantite jours = minutes / minutesParJour;
    const Quantite resteJour = minutes % minutesParJour;
    const Quantite heures = resteJour / minutesParHeure;
    const Quantite reste = resteJour % minutesParHeure;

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

void hmjEnMinutes(Quantite minutes, Quantite heures, Quantite jours)
{
    Quantite total = minutes;
    total = somme(total, produit(heures, minutesParHeure));
    total = somme(total, produit(jours, minutesParJour));

    ecrire("Cela fait ");
    ecrire(total);
    ecrire(" minutes.");
    finLigne();
}
