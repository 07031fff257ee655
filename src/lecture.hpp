// Reading the numbers that a person types.
#pragma once

#include <cstdio>
#include <string_view>

#include "quantite.hpp"

// lireNombre reads one whole number from `entree`.
//
// It skips white space (blank, \t, \n, \v, \f, \r), takes at most one sign,
// + or -, then every decimal digit that follows, leading zeros included. The
// first character that is not a digit stays in `entree` for the next read;
// a sign is used up even when no digit follows it.
//
// The number is accepted when at least one digit was taken and its value lies
// in [-2147483648, 2147483647]: it is stored in `cible` and the call returns
// true. Otherwise `cible` is left as it was and the call returns false: no
// digit, a value out of range (its digits are used up all the same), or an
// `entree` already at its end or in error, in which case nothing is read and
// the call returns at once. Memory use does not depend on the input.
bool lireNombre(std::FILE* entree, Quantite& cible);

// lireMot tells whether the whole of `mot` is one number by the same rule,
// with nothing before it, white space included, and nothing after it: "01",
// "+60" and "-2147483648" are numbers; " 60", "12.5", "+" and "" are not.
// The number is stored in `cible` and the call returns true; otherwise
// `cible` is left as it was and the call returns false.
bool lireMot(std::string_view mot, Quantite& cible);

// passerLigne discards the rest of the current line of `entree`, up to and
// including its line feed, or up to the end of the input.
void passerLigne(std::FILE* entree);

// entreeFinie tells whether `entree` has reached its end or failed: from then
// on every read gives up at once instead of waiting.
bool entreeFinie(std::FILE* entree);
