// The terminal's guard on a POSIX host: the settings that the program found,
// given back whenever a signal ends or stops the program, and what the
// signals tell the program's own code, and the signals held back around a
// wait. Shared by the line editor and the pause.
#pragma once

#include <termios.h>

#include <csignal>
#include <initializer_list>

// Decided once, on the first call: whether standard input and standard
// output are both terminals. If so, standard input's settings are kept, and
// the handlers of every signal that ends or stops the program are set, to
// give them back: the terminal is guarded from then on.
bool mettreLeTerminalSousGarde();

// The settings that the program found. Only once the terminal is guarded.
const termios& reglagesTrouves();

// Sets the settings that the program found again, if it found a terminal.
// Safe in a handler.
void rendreLeTerminal();

// The settings to take again when the program is continued after a stop,
// until called with nullptr. `reglages` must stay valid meanwhile.
void reprendreAvec(const termios* reglages);

// Whether the program was continued after a stop that it took (SIGTSTP),
// or the window changed size, since the last call: each is told once. A
// bare SIGCONT to a program that ran is no stop.
bool estReprisApresUnArret();
bool estRedimensionne();

// Signals held back, from construction until relacher() or the end of the
// scope, whichever comes first: attendre() lets them in only while it
// waits. The pause and the editor's wait for a key both wait so.
class SignauxRetenus {
public:
    explicit SignauxRetenus(std::initializer_list<int> signaux);
    SignauxRetenus(const SignauxRetenus&) = delete;
    SignauxRetenus& operator=(const SignauxRetenus&) = delete;
    ~SignauxRetenus() { relacher(); }

    // Waits until standard input can be read, the signals held back let in
    // meanwhile, through ppoll, which a signal always ends, whatever
    // SA_RESTART says: so none is noted without the caller hearing of it.
    // True when a signal ended the wait: the caller acts on what the
    // handlers noted, then waits again. False when a byte can be read, the
    // wait failed, or the program is not in the foreground: the wait is then
    // left to the read, which stops the program or fails.
    bool attendre() const;
    // Sets the mask found again; a second call does nothing.
    void relacher();

private:
    sigset_t trouve_;
    bool retenus_ = true;
};
