// The host: standard output, the pause at the end of a run, and the one
// letter whose bytes depend on the console's encoding. Everything that is not
// the same on Windows and elsewhere stays in console.cpp.
#pragma once

#include <string>
#include <string_view>

#include "quantite.hpp"

// Call once, before anything is written.
void preparerConsole();

// Output goes to a buffer; a line end sends the whole line to the host in one
// write. A write that fails ends the program at once: one line on standard
// error, exit status 1, since a run whose output was lost has not succeeded.
void ecrire(std::string_view texte);
void ecrire(Quantite nombre);  // plain decimal, '-' before negative values
void finLigne();
void ecrireLigne(std::string_view texte);

// The text with each "é" (UTF-8 in the sources) in the console's encoding:
// byte 0x82 of code page 850 on Windows, unchanged UTF-8 elsewhere. No other
// letter outside ASCII is translated; the program writes no other. A Windows
// console is written in UTF-16 from these bytes, so that it shows "é" whatever
// its code page; files and pipes get the bytes themselves.
std::string enConsole(std::string_view texte);

// Keeps the console open until a key is pressed. Windows: the command
// interpreter's PAUSE. Elsewhere, at a terminal: the same invitation, one key,
// no echo, the terminal's settings restored on every path. Not at a terminal:
// nothing at all, so that pipes and scripts get the bare dialogue.
void pauseFinale();
