// The editor's waits on standard input: see attente.hpp.

#include "attente.hpp"

#include "garde.hpp"
#include "redessin.hpp"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

bool entreeLisibleDans(std::chrono::milliseconds delai)
{
    using horloge = std::chrono::steady_clock;
    const auto limite = horloge::now() + delai;
    for (;;) {
        pollfd entree{STDIN_FILENO, POLLIN, 0};
        const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(limite - horloge::now());
        const int n = poll(&entree, 1, static_cast<int>(std::max(reste, std::chrono::milliseconds::zero()).count()));
        if (n >= 0 || errno != EINTR)
            return n > 0;
    }
}

// SIGCONT and SIGWINCH are let in only during ppoll, which a signal always
// ends, whatever SA_RESTART says: so none is noted without being acted on
// before the next key. Keys that a redraw kept, typed while it waited for
// the terminal's answer, are the next ones: the wait ends. In the
// background the wait is left to read, which stops the program or fails.
void attendreUneTouche(EditLine* e, Touches& touches, std::FILE* nulPart)
{
    SignauxRetenus suivis{SIGCONT, SIGWINCH};
    for (;;) {
        redessinerApresUnSignal(e, touches, nulPart);
        if (aDesTouches(touches) || tcgetpgrp(STDIN_FILENO) != getpgrp())
            break;
        pollfd entree{STDIN_FILENO, POLLIN, 0};
        if (ppoll(&entree, 1, nullptr, &suivis.masque()) >= 0 || errno != EINTR)
            break;
    }
    // A signal that came with the key is taken before the key.
    suivis.relacher();
    redessinerApresUnSignal(e, touches, nulPart);
}
