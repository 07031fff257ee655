#include "dialogue.hpp"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "chiffres.hpp"
#include "conversions.hpp"
#include "lecture.hpp"
#include "sortie.hpp"

namespace {

// Reads one number into `cible`. A number that is not accepted leaves `cible`
// alone and takes the rest of its line with it, so that the next question
// starts on fresh input.
bool lireReponse(std::FILE* entree, Quantite& cible)
{
    if (lireNombre(entree, cible))
        return true;
    passerLigne(entree);
    return false;
}

// Writes the question, then reads its answer; 0 when none is accepted.
Quantite demander(std::FILE* entree, Sortie& sortie, std::string_view question)
{
    sortie.ecrireLigne(question);
    Quantite reponse = 0;
    lireReponse(entree, reponse);
    return reponse;
}

}  // namespace

void dialogue(std::FILE* entree, Sortie& sortie)
{
    Quantite continuer = 1;

    sortie.ecrireLigne("Bienvenue dans le convertisseur de durées. Bonne journée !\n");
    sortie.ecrireLigne("Version " DUREES_VERSION "\n\n");

    while (continuer != 0) {
        for (Quantite choix = 1; const Conversion& conversion : conversions) {
            sortie.ecrire(conversion.menu);
            sortie.ecrire("tapez ");
            sortie.finLigne(ecrireChiffres(sortie.reserver(chiffresAuPlus + 1), choix++));
        }
        Quantite choix = 0;
        lireReponse(entree, choix);

        if (choix >= 1 && choix <= static_cast<Quantite>(conversions.size())) {
            const Conversion& conversion = conversions[static_cast<std::size_t>(choix - 1)];
            std::array<Quantite, nombresAuPlus> nombres{};
            for (std::size_t i = 0; i < conversion.demandes.size(); ++i)
                nombres[i] = demander(entree, sortie, conversion.demandes[i].question);
            ecrireResultat(sortie, conversion, std::span(nombres).first(conversion.demandes.size()),
                           Debordement::modulo);
        } else {
            sortie.ecrireLigne("Vous avez fait un choix non valable\n");
        }

        sortie.ecrireLigne("Voulez continuer ?(tapez 1 si oui, tapez 0 si non)");
        // An answer that cannot be read keeps the previous one, unless the
        // input has ended: then nothing more can be asked.
        if (!lireReponse(entree, continuer) && entreeFinie(entree))
            break;
    }
}
