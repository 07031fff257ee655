// The four conversions of the menu. Each writes exactly one result line.
#pragma once

#include "quantite.hpp"

// Breakdowns: a negative amount gives components that are all 0 or negative.
void secondeAutres(Quantite secondes);
void minutesAutres(Quantite minutes);

// Totals: they wrap around modulo 2^32, with no message, when they leave the
// 32-bit range.
void hmjEnSeconde(Quantite secondes, Quantite minutes, Quantite heures, Quantite jours);
void hmjEnMinutes(Quantite minutes, Quantite heures, Quantite jours);
