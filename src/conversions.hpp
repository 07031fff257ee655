// The four conversions of the menu, in one table that the dialogue, the
// command line and `durees CHOIX -` all read: a conversion is one row.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "quantite.hpp"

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
    // One total: the dialogue writes it modulo 2^32, with no message, as
    // 32-bit arithmetic that wraps at each step would; the command line
    // refuses it outside the Quantite range.
    total,
};

// A result line: its text, each # standing for one of its numbers in turn
// (a breakdown's amount, then the result's), and where each # stands,
// found by the compiler, so that writing a line looks for nothing. The
// text is kept again, padded: each piece between two numbers, at most
// morceauMax bytes, is then copied in one move of that size.
struct Phrase {
    static constexpr std::size_t longueurMax = 80;
    static constexpr std::size_t morceauMax = 16;

    std::string_view texte;
    std::array<std::uint8_t, nombresAuPlus + 1> marques{};
    std::array<char, longueurMax + morceauMax> octets{};

    // A sentence too long, a piece too long or too many #: no build.
    consteval Phrase(const char* modele) : texte(modele)
    {
        if (texte.size() > longueurMax)
            throw "a sentence longer than longueurMax";
        std::size_t compte = 0;
        std::size_t debut = 0;  // of the current piece
        for (std::size_t i = 0; i < texte.size(); ++i) {
            octets[i] = texte[i];
            if (texte[i] == '#') {
                marques.at(compte++) = static_cast<std::uint8_t>(i);
                verifierMorceau(i - debut);
                debut = i + 1;
            }
        }
        verifierMorceau(texte.size() - debut);
    }

private:
    static consteval void verifierMorceau(std::size_t longueur)
    {
        if (longueur > morceauMax)
            throw "a piece of a sentence longer than morceauMax";
    }
};

struct Conversion {
    std::string_view menu;  // its line in the dialogue's menu
    Sorte sorte;
    std::span<const Demande> demandes;  // in the order in which they are asked
    std::string_view unite;             // of a total, named when it is refused
    Resultat (*calculer)(std::span<const Quantite> nombres);
    Phrase phrase;
};

// Choice N of the menu is conversions[N - 1].
extern const std::array<Conversion, 4> conversions;

// The result line of `conversion`, from the numbers asked and the result's,
// each in range: the sentence, or the result's numbers alone, one space
// between them (the command line's -n).
void ecrirePhrase(const Conversion& conversion, std::span<const Quantite> nombres,
                  std::span<const Quantite> resultat);
void ecrireNombres(std::span<const Quantite> resultat);

// The dialogue's result line: the sentence, a total modulo 2^32.
void ecrireLaConversion(const Conversion& conversion, std::span<const Quantite> nombres);

// The four conversions as the dialogue writes them, one line each.
void secondeAutres(Quantite secondes);
void hmjEnSeconde(Quantite secondes, Quantite minutes, Quantite heures, Quantite jours);
void minutesAutres(Quantite minutes);
void hmjEnMinutes(Quantite minutes, Quantite heures, Quantite jours);
