// durees: converts durations between days, hours, minutes and seconds, in a
// dialogue in French on the console, or from the command line.

#include "console.hpp"
#include "dialogue.hpp"
#include "lecture.hpp"
#include "options.hpp"
#include "sortie.hpp"

int main(int argc, char* argv[])
{
    preparerConsole();
    Sortie sortie(versLaSortieStandard);
    if (const auto statut = traiterArguments(argumentsRecus(argc, argv), sortie))
        return *statut;
    std::FILE* const entree = entreeConsole();
    dialogue(entree, sortie);
    // A failed read ended the dialogue as the end of input does; it is told
    // before the pause, so that a console window shows it while it waits.
    const int erreur = erreurDeLecture(entree);
    if (erreur != 0)
        signalerEchecDeLecture(erreur);
    pauseFinale(sortie);
    return erreur != 0 ? 1 : 0;
}
