#include "conversions.hpp"

#include <array>
#include <cstring>
#include <limits>

#include "chiffres.hpp"
#include "sortie.hpp"

std::optional<std::int64_t> ecrireResultat(Sortie& sortie, const Conversion& conversion,
                                           std::span<const Quantite> nombres, Debordement debordement, Forme forme)
{
    // The line's numbers in turn: a breakdown's amount in its sentence, then
    // the result's.
    std::array<Quantite, nombresAuPlus + 1> ecrits{};
    std::size_t compte = 0;
    if (forme == Forme::phrase && conversion.sorte == Sorte::decomposition) {
        for (const Quantite nombre : nombres)
            ecrits[compte++] = nombre;
    }
    const Resultat exact = conversion.calculer(nombres);
    for (std::size_t i = 0; i < exact.compte; ++i) {
        const std::int64_t n = exact.nombres[i];
        if (debordement == Debordement::refus &&
            (n < std::numeric_limits<Quantite>::min() || n > std::numeric_limits<Quantite>::max()))
            return n;
        // The conversion to a narrower signed type is modular since C++20.
        ecrits[compte++] = static_cast<Quantite>(n);
    }

    // The whole line composed in place: its pieces, its numbers, its end,
    // and the padding that the last piece's move writes past it.
    const Phrase& phrase = conversion.phrase;
    char* ou = sortie.reserver(phrase.texte.size() + (nombresAuPlus + 1) * chiffresAuPlus + 1 + Phrase::morceauMax);
    const auto copierMorceau = [&](std::size_t i) {
        const Phrase::Morceau& morceau = phrase.morceaux[i];
        std::memcpy(ou, morceau.octets.data(), Phrase::morceauMax);
        ou += morceau.taille;
    };
    for (std::size_t i = 0; i < compte; ++i) {
        if (forme == Forme::phrase)
            copierMorceau(i);
        else if (i > 0)
            *ou++ = ' ';
        ou = ecrireChiffres(ou, ecrits[i]);
    }
    if (forme == Forme::phrase)
        copierMorceau(compte);
    sortie.finLigne(ou);
    return std::nullopt;
}

namespace {

// The dialogue's line, on standard output, for the four functions below.
void ecrireSurLaSortieStandard(const Conversion& conversion, std::span<const Quantite> nombres)
{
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
