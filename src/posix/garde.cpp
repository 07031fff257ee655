// The terminal's guard: see garde.hpp. The signals are the program's own
// business: the line editor is not told to handle them, since it would hand
// each one on to the whole process group, a parent that started the program
// included. Only a signal at its default action is taken: one that was
// ignored when the program started stays ignored, and one that a sanitizer
// or a profiler handles stays theirs.

#include "garde.hpp"
#include "sortie.hpp"

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>

namespace {

termios reglagesSauves;

// What the handlers read. The settings are reached through atomic pointers,
// stored once the structure they point to is complete: the settings to give
// back, set once for the run; while the pause waits, the settings to take
// again after a stop.
std::atomic<const termios*> aRendre{nullptr};
std::atomic<const termios*> aReprendre{nullptr};
// Noted by the handlers for the editor, which acts on it between two keys:
// the window changed size.
std::atomic<bool> redimensionne{false};
// A stop taken, then the continue that ended it: for the editor and the
// pause.
std::atomic<bool> arrete{false};
std::atomic<bool> reprisApresArret{false};
static_assert(std::atomic<const termios*>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

void traiter(int signal, void (*traitant)(int), int drapeaux)
{
    struct sigaction action {};
    action.sa_handler = traitant;
    action.sa_flags = drapeaux;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

// A parent that ignores a signal (a script's trap, nohup) means the program
// to keep it ignored, and a handler set before main (a sanitizer's, a
// profiler's) is left alone: a handler is set only where none is.
void traiterSiParDefaut(int signal, void (*traitant)(int), int drapeaux)
{
    struct sigaction actuelle {};
    if (sigaction(signal, nullptr, &actuelle) != 0 || (actuelle.sa_flags & SA_SIGINFO) != 0 ||
        actuelle.sa_handler != SIG_DFL)
        return;
    traiter(signal, traitant, drapeaux);
}

extern "C" void restaurerEtTerminer(int signal)
{
    // Installed with SA_RESETHAND: raised again, the signal ends the program
    // as it would have ended without a handler, and reaches nobody else. A
    // fault (a bad address, a division by zero) is raised again too, as the
    // instruction that made it would be.
    rendreLeTerminal();
    raise(signal);
}

// Every signal whose default action ends the program, but SIGPIPE and
// SIGXFSZ, which a write that fails reports, and the stops. The faults
// among them are raised by the program's own instructions.
constexpr int signauxFinaux[] = {
    SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGIO, SIGPWR,
    SIGSYS, SIGSTKFLT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP,
};

// The stack where the handlers run: a fault from a stack overflow leaves
// none for them on the program's own. Set only where none is set yet.
void pileDeSecours()
{
    static char pile[1 << 16];
    stack_t actuelle{};
    if (sigaltstack(nullptr, &actuelle) != 0 || (actuelle.ss_flags & SS_DISABLE) == 0)
        return;
    stack_t nouvelle{};
    nouvelle.ss_sp = pile;
    nouvelle.ss_size = sizeof pile;
    sigaltstack(&nouvelle, nullptr);
}

extern "C" void restaurerEtSArreter(int)
{
    const int erreur = errno;
    rendreLeTerminal();
    traiter(SIGTSTP, SIG_DFL, 0);
    sigset_t tstp;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
    arrete = true;
    raise(SIGTSTP);
    // Here again after SIGCONT, whose handler has set the pause's settings
    // again, or noted for the editor that it must set its own.
    sigprocmask(SIG_BLOCK, &tstp, nullptr);
    traiter(SIGTSTP, restaurerEtSArreter, SA_RESTART);
    errno = erreur;
}

extern "C" void reprendre(int)
{
    const int erreur = errno;
    if (const termios* mode = aReprendre.load(std::memory_order_acquire))
        tcsetattr(STDIN_FILENO, TCSANOW, mode);
    if (arrete.exchange(false))
        reprisApresArret = true;
    errno = erreur;
}

extern "C" void noterLaTaille(int)
{
    redimensionne = true;
}

// For the whole run: whatever ends or stops the program gives the terminal
// back first, on a stack of its own. SA_RESTART, so that no read or write of
// the dialogue fails for a stop or a new window size.
void garderLeTerminal()
{
    pileDeSecours();
    const auto drapeaux = static_cast<int>(SA_RESETHAND | SA_RESTART | SA_ONSTACK);
    for (const int signal : signauxFinaux)
        traiterSiParDefaut(signal, restaurerEtTerminer, drapeaux);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
        traiterSiParDefaut(signal, restaurerEtTerminer, drapeaux);
    traiterSiParDefaut(SIGTSTP, restaurerEtSArreter, SA_RESTART);
    traiter(SIGCONT, reprendre, SA_RESTART);
    traiter(SIGWINCH, noterLaTaille, SA_RESTART);
}

}  // namespace

bool mettreLeTerminalSousGarde()
{
    // fileno rather than the descriptor numbers: a stream that has none (a
    // memory stream put in place of stdin) is no terminal.
    static const bool terminal = [] {
        if (isatty(fileno(stdin)) == 0 || isatty(fileno(stdout)) == 0 ||
            tcgetattr(STDIN_FILENO, &reglagesSauves) != 0)
            return false;
        aRendre.store(&reglagesSauves, std::memory_order_release);
        garderLeTerminal();
        // A failed write gives it back too, before it reports.
        siUneEcritureEchoue(rendreLeTerminal);
        return true;
    }();
    return terminal;
}

const termios& reglagesTrouves()
{
    return reglagesSauves;
}

// Safe in a handler: one system call, on settings complete before any
// handler was set; none before a terminal was found.
void rendreLeTerminal()
{
    if (const termios* reglages = aRendre.load(std::memory_order_acquire))
        tcsetattr(STDIN_FILENO, TCSANOW, reglages);
}

void reprendreAvec(const termios* reglages)
{
    aReprendre.store(reglages, std::memory_order_release);
}

bool estReprisApresUnArret()
{
    return reprisApresArret.exchange(false);
}

bool estRedimensionne()
{
    return redimensionne.exchange(false);
}

SignauxRetenus::SignauxRetenus(std::initializer_list<int> signaux)
{
    sigset_t retenus;
    sigemptyset(&retenus);
    for (const int signal : signaux)
        sigaddset(&retenus, signal);
    sigprocmask(SIG_BLOCK, &retenus, &trouve_);
}

bool SignauxRetenus::attendre() const
{
    if (tcgetpgrp(STDIN_FILENO) != getpgrp())
        return false;
    pollfd entree{STDIN_FILENO, POLLIN, 0};
    return ppoll(&entree, 1, nullptr, &trouve_) < 0 && errno == EINTR;
}

void SignauxRetenus::relacher()
{
    if (retenus_)
        sigprocmask(SIG_SETMASK, &trouve_, nullptr);
    retenus_ = false;
}
