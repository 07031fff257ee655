/*
 * Turns a conversion row and its input numbers into one line of text in the given output. The
 * result is computed and range-checked in full before any room is reserved, so a refused total
 * leaves no partial line. Four small wrappers feed fixed rows to the same writer.
 */
#include "conversions.hpp"

#include <array>
#include <cstring>
#include <limits>

#include "chiffres.hpp"
#include "sortie.hpp"

std::optional<std::int64_t> ecrireResultat(Sortie& sortie, const Conversion& conversion,
                                           std::span<const Quantite> nombres, Debordement debordement, Forme forme)
{
    const Resultat exact = conversion.calculer(nombres);
    std::array<Quantite, nombresAuPlus> resultat{};
    for (std::size_t i = 0; i < exact.compte; ++i) {
        const std::int64_t n = exact.nombres[i];
        // A total of 2147483648 is returned under refus, but written as -2147483648 under modulo.
        if (debordement == Debordement::refus &&
            (n < std::numeric_limits<Quantite>::min() || n > std::numeric_limits<Quantite>::max()))
            return n;
        // The conversion to a narrower signed type is modular since C++20.
        resultat[i] = static_cast<Quantite>(n);
    }

    // The whole line composed in place: its pieces, its numbers, its end,
    // and the padding that the last piece's move writes past it.
    const Phrase& phrase = conversion.phrase;
    char* ou = sortie.reserver(phrase.texte.size() + (nombresAuPlus + 1) * chiffresAuPlus + 1 + Phrase::morceauMax);
    std::size_t morceau = 0;
    // Moves on by the piece's real length only, so the next write covers the padding.
    const auto copierMorceau = [&] {
        const Phrase::Morceau& m = phrase.morceaux[morceau++];
        std::memcpy(ou, m.octets.data(), Phrase::morceauMax);
        ou += m.taille;
    };
    // In a sentence a piece precedes each number, and one more closes the line; otherwise morceau
    // merely counts numbers, so that no space comes before the first.
    const auto ecrireNombre = [&](Quantite nombre) {
        if (forme == Forme::phrase)
            copierMorceau();
        else if (morceau++ > 0)
            *ou++ = ' ';
        ou = ecrireChiffres(ou, nombre);
    };
    if (forme == Forme::phrase && conversion.sorte == Sorte::decomposition) {
        for (const Quantite nombre : nombres)
            ecrireNombre(nombre);
    }
    for (std::size_t i = 0; i < exact.compte; ++i)
        ecrireNombre(resultat[i]);
    if (forme == Forme::phrase)
        copierMorceau();
    sortie.finLigne(ou);
    return std::nullopt;
}

namespace {

// The dialogue's line, on standard output, for the four functions below.
void ecrireSurLaSortieStandard(const Conversion& conversion, std::span<const Quantite> nombres)
{
    // One Sortie, built on the first call, serves all four functions.
    static Sortie sortie(versLaSortieStandard);
    ecrireResultat(sortie, conversion, nombres, Debordement::modulo);
}

}  // namespace

void secondeAutres(Quantite secondes)
{
    ecrireSurLaSortieStandard(conversions[0], std::array{secondes});
}

void hmjEnSeconde(Quantite secondes, Quantite minutes, Quantite heures, Quantite jours)
{
    // The order must match the row's demandes, since calculer reads by index: 1, 2, 0, 0 gives
    // 121.
    ecrireSurLaSortieStandard(conversions[1], std::array{secondes, minutes, heures, jours});
}

void minutesAutres(Quantite minutes)
{
    ecrireSurLaSortieStandard(conversions[2], std::array{minutes});
}

void hmjEnMinutes(Quantite minutes, Quantite heures, Quantite jours)
{
    ecrireSurLaSortieStandard(conversions[3], std::array{minutes, heures, jours});
}
