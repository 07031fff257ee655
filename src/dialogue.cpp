#include "dialogue.hpp"

#include <string_view>

#include "console.hpp"
#include "conversions.hpp"
#include "lecture.hpp"

namespace {

// Reads one number into `cible`. A number that is not accepted leaves `cible`
// alone and takes the rest of its line with it, so that the next question
// starts on fresh input.
bool lire(std::FILE* entree, Quantite& cible)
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
    lire(entree, reponse);
    return reponse;
}

}  // namespace

void dialogue(std::FILE* entree)
{
    Quantite continuer = 1;

    ecrireLigne("Bienvenue dans le convertisseur de durées. Bonne journée !\n");
    ecrireLigne("Version " DUREES_VERSION "\n\n");

    while (continuer != 0) {
        ecrireLigne("Si vous voulez transformer des secondes, tapez 1");
        ecrireLigne("Si vous voulez tranformer des heure, minutes,... en secondes, tapez 2");
        ecrireLigne("Si vous voulez tranformer des minutes,tapez 3");
        ecrireLigne("Si vous voulez tranformer des jours, heure, minutes, en minutes, tapez 4");
        Quantite choix = 0;
        lire(entree, choix);

        switch (choix) {
        case 1:
            secondeAutres(demander(entree, "Tapez le nombre de secondes que vous voulez transformer"));
            break;
        case 2: {
            const Quantite secondes = demander(entree, "Tapez le nombre de secondes");
            const Quantite minutes = demander(entree, "Tapez le nombre de minutes");
            const Quantite heures = demander(entree, "Tapez le nombre de heures");
            const Quantite jours = demander(entree, "Tapez le nombre de jours");
            hmjEnSeconde(secondes, minutes, heures, jours);
            break;
        }
        case 3:
            minutesAutres(demander(entree, "Tapez le nombre de minutes que vous voulez transformer"));
            break;
        case 4: {
            const Quantite minutes = demander(entree, "Tapez le nombre de minutes");
            const Quantite heures = demander(entree, "Tapez le nombre de heures");
            const Quantite jours = demander(entree, "Tapez le nombre de jours");
            hmjEnMinutes(minutes, heures, jours);
            break;
        }
        default:
            ecrireLigne("Vous avez fait un choix non valable\n");
            break;
        }

        ecrireLigne("Voulez continuer ?(tapez 1 si oui, tapez 0 si non)");
        // An answer that cannot be read keeps the previous one, unless the
        // input has ended: then nothing more can be asked.
        if (!lire(entree, continuer) && entreeFinie(entree))
            break;
    }
}
