// A Quantite in plain decimal, '-' before a negative value, written in
// place: by every result line, and by the compiler for the texts that name
// the program's own numbers.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "quantite.hpp"

// The most bytes that a Quantite takes: "-2147483648".
constexpr std::size_t chiffresAuPlus = 11;

namespace chiffres_ {

// "00", "01"... "99": the digits of a number are written two at a time.
// `durees 1 -` takes 1.27 times the instructions of the plain C loop so,
// 1.37 times with std::to_chars and 1.56 times one digit at a time
// (bench/lot.sh, 100,000 values; 1.3 at most is asked).
inline constexpr auto paires = [] {
    std::array<char, 200> texte{};
    for (std::size_t i = 0; i < 100; ++i) {
        texte[2 * i] = static_cast<char>('0' + i / 10);
        texte[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return texte;
}();

inline constexpr std::uint32_t puissances[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000,
                                               1000000000};

}  // namespace chiffres_

// Writes `nombre` at `ou`, at most chiffresAuPlus bytes, and returns the end
// of what it wrote. constexpr: the compiler writes the refusals' range and
// choices with it.
constexpr char* ecrireChiffres(char* ou, Quantite nombre)
{
    using chiffres_::paires;
    if (nombre < 0)
        *ou++ = '-';
    // The magnitude, unsigned, so that -2^31's is whole too.
    auto reste = nombre < 0 ? 0u - static_cast<std::uint32_t>(nombre) : static_cast<std::uint32_t>(nombre);
    // Most numbers of a breakdown have one or two digits.
    if (reste < 10) {
        *ou = static_cast<char>('0' + reste);
        return ou + 1;
    }
    if (reste < 100) {
        ou[0] = paires[2 * reste];
        ou[1] = paires[2 * reste + 1];
        return ou + 2;
    }
    // Longer ones are counted first, then written from the last digit back.
    // Each bit of the magnitude is about log10(2) ≈ 1233 / 4096 digits: t
    // is the count, or one less; comparing with 10^t tells which.
    const auto t = static_cast<std::size_t>(std::bit_width(reste)) * 1233 >> 12;
    char* const fin = ou + t + (reste >= chiffres_::puissances[t] ? 1 : 0);
    char* chiffre = fin;
    while (reste >= 100) {
        const std::size_t paire = 2 * (reste % 100);
        reste /= 100;
        *--chiffre = paires[paire + 1];
        *--chiffre = paires[paire];
    }
    if (reste >= 10) {
        *--chiffre = paires[2 * reste + 1];
        *--chiffre = paires[2 * reste];
    } else {
        *--chiffre = static_cast<char>('0' + reste);
    }
    return fin;
}
