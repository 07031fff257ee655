// The host: where answers come from, standard output, the pause at the end
// of a run, and the one letter whose bytes depend on the console's encoding.
// Everything that is not the same on Windows and elsewhere stays in
// console.cpp and, for a POSIX terminal, terminal.cpp.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "quantite.hpp"

// Call once, before anything is written.
void preparerConsole();

// Where the answers are read. Standard input, except at a POSIX terminal
// (standard input and output both terminals): there each answer is typed on
// an edited line, and the lines reach the reader as standard input's would,
// each with its line feed; Ctrl-D on an empty line is the end of input. On
// Windows the console itself edits the line.
std::FILE* entreeConsole();

// Output goes to a buffer; a line end sends the whole line to the host in one
// write. A write that fails ends the program at once: one line on standard
// error, exit status 1, since a run whose output was lost has not succeeded.
void ecrire(std::string_view texte);
void ecrire(Quantite nombre);  // plain decimal, '-' before negative values
void finLigne();
void ecrireLigne(std::string_view texte);

// The one place where a failed write is reported: one line on standard error
// naming the cause (an errno value), then exit status 1.
[[noreturn]] void echecEcriture(int erreur);

// One line on standard error: "durees : ", then the text, its "é" in the
// console's encoding.
void ecrireErreur(std::string_view texte);

// The text with each "é" (UTF-8 in the sources) in the console's encoding:
// byte 0x82 of code page 850 on Windows, unchanged UTF-8 elsewhere. No other
// letter outside ASCII is translated; the program writes no other. A Windows
// console is written in UTF-16 from these bytes, so that it shows "é" whatever
// its code page; files and pipes get the bytes themselves.
std::string enConsole(std::string_view texte);

// Keeps the console open until a key is pressed. Windows: the command
// interpreter's PAUSE. Elsewhere, when standard input and output are both
// terminals: the same invitation, one key, no echo, the terminal's settings
// restored on every path. Otherwise nothing at all: pipes, files and scripts
// get the bare dialogue, and nobody is left waiting before a screen that
// shows nothing.
void pauseFinale();
