// durees: converts durations between days, hours, minutes and seconds, in a
// dialogue in French on the console, or once from the command line.

#include "console.hpp"
#include "dialogue.hpp"
#include "options.hpp"

int main(int argc, char* argv[])
{
    preparerConsole();
    if (const auto statut = traiterArguments(argumentsRecus(argc, argv)))
        return *statut;
    dialogue(entreeConsole());
    pauseFinale();
    return 0;
}
