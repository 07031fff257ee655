// The console on a POSIX host. When standard input and standard output are
// both terminals, answers are typed on edited lines (editeur.cpp) and the
// run ends with a pause; the terminal is given back exactly as it was found
// after every line, at the end, and whenever a signal ends or stops the
// program (garde.cpp). Anywhere else (a pipe, a file, one side redirected)
// input is standard input as it comes and there is no pause. Text goes out
// through the host's text (hote.cpp).

#include "console.hpp"
#include "sortie.hpp"
#include "garde.hpp"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

namespace {

constexpr const char* invitation = "Appuyez sur une touche pour continuer...";

// The pause's settings, taken again after a stop.
termios reglagesDeLaPause;

// Waits until the key can be read, the signals that `arrets` holds back let
// in meanwhile: continued after a stop, the invitation is shown again, as
// the editor draws its line again, since the shell has written over it. A
// bare SIGCONT changes nothing.
void attendreLaTouche(Sortie& sortie, const SignauxRetenus& arrets)
{
    while (arrets.attendre()) {
        if (estReprisApresUnArret()) {
            sortie.ecrire(invitation);
            sortie.envoyer();
        }
    }
}

}  // namespace

void pauseFinale(Sortie& sortie)
{
    if (!mettreLeTerminalSousGarde())
        return;

    // One key, unechoed, without Enter; Ctrl-C, Ctrl-Z, Ctrl-S and Ctrl-Q
    // count as keys too, flow control being off. The terminal is set before
    // the invitation shows, so that a key pressed on seeing it is always
    // taken as the key; a write that fails gives it back (the guard told the output how).
    reglagesDeLaPause = reglagesTrouves();
    reglagesDeLaPause.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
    reglagesDeLaPause.c_iflag &= ~static_cast<tcflag_t>(IXON);
    reglagesDeLaPause.c_cc[VMIN] = 1;
    reglagesDeLaPause.c_cc[VTIME] = 0;
    reprendreAvec(&reglagesDeLaPause);
    // From here on a stop, sent from outside, waits for the wait itself: it
    // then always comes after the invitation has shown, which is written
    // again once, and only then. A stop before this point needs no second
    // invitation.
    SignauxRetenus arrets{SIGTSTP, SIGCONT};
    static_cast<void>(estReprisApresUnArret());
    const bool attendre = tcsetattr(STDIN_FILENO, TCSANOW, &reglagesDeLaPause) == 0;

    sortie.ecrire(invitation);
    sortie.envoyer();
    if (attendre)
        attendreLaTouche(sortie, arrets);
    arrets.relacher();
    if (attendre) {
        // A key such as an arrow sends several bytes at once: take them all,
        // so that none is left for the shell. A terminal that fails (EIO in
        // a background process group) ends the wait.
        char touche[32];
        while (read(STDIN_FILENO, touche, sizeof touche) < 0 && errno == EINTR) {
        }
    }

    reprendreAvec(nullptr);
    rendreLeTerminal();
    sortie.finLigne();
}
