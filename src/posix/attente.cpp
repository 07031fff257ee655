// The editor's waits on standard input: see attente.hpp.

#include "attente.hpp"

#include "garde.hpp"
#include "redessin.hpp"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

// The one wait with a deadline: a signal that ends poll early leaves the
// rest of the delay to wait.
bool entreeLisibleAvant(std::chrono::steady_clock::time_point limite)
{
    using horloge = std::chrono::steady_clock;
    for (;;) {
        pollfd entree{STDIN_FILENO, POLLIN, 0};
        const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(limite - horloge::now());
        const int n = poll(&entree, 1, static_cast<int>(std::max(reste, std::chrono::milliseconds::zero()).count()));
        if (n >= 0 || errno != EINTR)
            return n > 0;
    }
}

// SIGCONT and SIGWINCH are acted on before each wait and after each signal
// that ends one: so none is noted without being acted on before the next
// key. Keys that a redraw kept, typed while it waited for the terminal's
// answer, are the next ones: the wait ends.
void attendreUneTouche(EditLine* e, Touches& touches, std::FILE* nulPart)
{
    SignauxRetenus suivis{SIGCONT, SIGWINCH};
    redessinerApresUnSignal(e, touches, nulPart);
    while (!aDesTouches(touches) && suivis.attendre())
        redessinerApresUnSignal(e, touches, nulPart);
    // A signal that came with the key is taken before the key.
    suivis.relacher();
    redessinerApresUnSignal(e, touches, nulPart);
}
