// The console on a POSIX host. When standard input and standard output are
// both terminals, answers are typed on edited lines (editeur.cpp) and the
// run ends with a pause; the terminal is given back exactly as it was found
// after every line, at the end, and whenever a signal ends or stops the
// program (garde.cpp). Anywhere else (a pipe, a file, one side redirected)
// input is standard input as it comes and there is no pause. Text goes out
// as it is: UTF-8.

#include "console.hpp"
#include "garde.hpp"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace {

// The pause's settings, taken again after a stop.
termios reglagesDeLaPause;

}  // namespace

void pauseFinale()
{
    if (!aUnTerminal())
        return;

    // One key, unechoed, without Enter; Ctrl-C, Ctrl-Z, Ctrl-S and Ctrl-Q
    // count as keys too, flow control being off. The terminal is set before
    // the invitation shows, so that a key pressed on seeing it is always
    // taken as the key.
    reglagesDeLaPause = reglagesTrouves();
    reglagesDeLaPause.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
    reglagesDeLaPause.c_iflag &= ~static_cast<tcflag_t>(IXON);
    reglagesDeLaPause.c_cc[VMIN] = 1;
    reglagesDeLaPause.c_cc[VTIME] = 0;
    reprendreAvec(&reglagesDeLaPause);
    const bool attendre = tcsetattr(STDIN_FILENO, TCSANOW, &reglagesDeLaPause) == 0;

    ecrire("Appuyez sur une touche pour continuer...");
    const bool ecrit = vider();
    const int erreur = errno;
    if (ecrit && attendre) {
        // A key such as an arrow sends several bytes at once: take them all,
        // so that none is left for the shell. A terminal that fails (EIO in
        // a background process group) ends the wait.
        char touche[32];
        while (read(STDIN_FILENO, touche, sizeof touche) < 0 && errno == EINTR) {
        }
    }

    reprendreAvec(nullptr);
    rendreLeTerminal();
    if (!ecrit)
        echecEcriture(erreur);
    finLigne();
}

// The program's text is UTF-8, as a POSIX terminal shows it: bytes go out
// unchanged.
bool envoyer(std::FILE* flux, std::string_view texte)
{
    return std::fwrite(texte.data(), 1, texte.size(), flux) == texte.size() && std::fflush(flux) == 0;
}

std::vector<std::string> argumentsRecus(int argc, char* argv[])
{
    return {argv + std::min(argc, 1), argv + argc};
}
