// The four conversions of the menu. Each writes exactly one result line.
#pragma once

#include <array>
#include <cstdint>

#include "quantite.hpp"

// Breakdowns: a negative amount gives components that are all 0 or negative.
void secondeAutres(Quantite secondes);
void minutesAutres(Quantite minutes);

// Totals: they wrap around modulo 2^32, with no message, when they leave the
// 32-bit range.
void hmjEnSeconde(Quantite secondes, Quantite minutes, Quantite heures, Quantite jours);
void hmjEnMinutes(Quantite minutes, Quantite heures, Quantite jours);

// The numbers of those lines, computed alone, for the command line: it may
// write them without the words, and refuses a total that does not fit.

// Days, hours, minutes and seconds; days, hours and minutes.
std::array<Quantite, 4> joursHeuresMinutesSecondes(Quantite secondes);
std::array<Quantite, 3> joursHeuresMinutes(Quantite minutes);

// Exact totals, which never wrap: their magnitude is below 2^31 × 90061,
// far inside 64 bits. The dialogue's total is this one modulo 2^32.
std::int64_t totalEnSecondes(Quantite secondes, Quantite minutes, Quantite heures, Quantite jours);
std::int64_t totalEnMinutes(Quantite minutes, Quantite heures, Quantite jours);

// The result line of a total already computed: "Cela fait TOTAL secondes."
// or "Cela fait TOTAL minutes."
enum class Unite { secondes, minutes };
void ecrireLeTotal(Quantite total, Unite unite);
