#include "dialogue.hpp"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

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
Quantite demander(std::FILE* entree, std::string_view question)
{
    ecrireLigne(question);
    Quantite reponse = 0;
    lireReponse(entree, reponse);
    return reponse;
}

}  // namespace

void dialogue(std::FILE* entree)
{
    Quantite continuer = 1;

    ecrireLigne("Bienvenue dans le convertisseur de durées. Bonne journée !\n");
    ecrireLigne("Version " DUREES_VERSION "\n\n");

    while (continuer != 0) {
        for (const Conversion& conversion : conversions)
            ecrireLigne(conversion.menu);
        Quantite choix = 0;
        lireReponse(entree, choix);

        if (choix >= 1 && choix <= static_cast<Quantite>(conversions.size())) {
            const Conversion& conversion = conversions[static_cast<std::size_t>(choix - 1)];
            std::array<Quantite, nombresAuPlus> nombres{};
            for (std::size_t i = 0; i < conversion.demandes.size(); ++i)
                nombres[i] = demander(entree, conversion.demandes[i].question);
            ecrireLaConversion(conversion, std::span(nombres).first(conversion.demandes.size()));
        } else {
            ecrireLigne("Vous avez fait un choix non valable\n");
        }

        ecrireLigne("Voulez continuer ?(tapez 1 si oui, tapez 0 si non)");
        // An answer that cannot be read keeps the previous one, unless the
        // input has ended: then nothing more can be asked.
        if (!lireReponse(entree, continuer) && entreeFinie(entree))
            break;
    }
}
