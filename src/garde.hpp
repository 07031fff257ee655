// The terminal's guard on a POSIX host: the settings that the program found,
// given back whenever a signal ends or stops the program, and what the
// signals tell the program's own code. Shared by the line editor and the
// pause.
#pragma once

#include <termios.h>

// Decided once, on the first call: whether standard input and standard
// output are both terminals. If so, standard input's settings are kept, and
// guarded from then on.
bool aUnTerminal();

// The settings that the program found. Only once aUnTerminal() is true.
const termios& reglagesTrouves();

// Sets the settings that the program found again. Safe in a handler.
void rendreLeTerminal();

// The settings to take again when the program is continued after a stop,
// until called with nullptr. `reglages` must stay valid meanwhile.
void reprendreAvec(const termios* reglages);

// Whether the program was continued after a stop, or the window changed
// size, since the last call: each is told once. estRepris tells any
// SIGCONT; estReprisApresUnArret only one that ends a stop that the program
// took (SIGTSTP), not a bare SIGCONT to a program that ran.
bool estRepris();
bool estReprisApresUnArret();
bool estRedimensionne();
