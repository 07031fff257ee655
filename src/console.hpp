// The host: where answers come from, where lines go, and the pause at the end
// of a run. Text is UTF-8 everywhere in the program and is encoded only where
// it leaves, by the host's own file.
//
//   console.cpp   every host: the line buffer, the one failure report
//   terminal.cpp  POSIX: the pause, bytes as they are (editeur.cpp: libedit
//                 at a terminal)
//   windows.cpp   Windows: the console writer, code page 850, PAUSE
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "quantite.hpp"

// Call once, before anything is written.
void preparerConsole();

// Output is kept in a line buffer; a line end sends the whole line to the
// host in one write. A write that fails ends the program at once: one line
// on standard error, exit status 1, since a run whose output was lost has
// not succeeded.
void ecrire(std::string_view texte);
void ecrire(Quantite nombre);  // plain decimal, '-' before negative values
void finLigne();
void ecrireLigne(std::string_view texte);

// From now on, whole lines are kept until they fill a block, or until vider:
// for many result lines in a row, a few large writes instead of one a line.
// The caller sends what is kept before any read that may wait, and at its
// end. Call before anything is written.
void ecrireParBlocs();

// Sends what is buffered now, without a line end: for an invitation that
// waits on its own line. False, with errno set, when the write fails; the
// caller reports it with echecEcriture once it has tidied up.
bool vider();

// Where lines go: standard output, unless a test or the fuzzer gives a
// stream of its own, which is then written as a file would be.
void ecrireDans(std::FILE* flux);

// The one place where a failed write is reported: one line on standard error
// naming the cause (an errno value), then exit status 1.
[[noreturn]] void echecEcriture(int erreur);

// The report of a failed read of standard input (not its end): one line on
// standard error naming the cause (an errno value). The caller ends the run
// as at the end of input, then with status 1.
void echecLecture(int erreur);

// One read of standard input's own descriptor, past the C library's buffer:
// at most `taille` bytes, what is there once something is, so that a pipe's
// lines come as they are written. 0 at the end of input, -1 with errno set
// when the read fails. A Windows build reads in text mode, as stdin: CR LF
// comes as LF, and the input ends at Ctrl-Z.
long lireEntree(char* tampon, std::size_t taille);

// One line on standard error: "durees : ", then the text.
void ecrireErreur(std::string_view texte);

// Defined by the host's own files: terminal.cpp and editeur.cpp, or windows.cpp.

// The command line's arguments in UTF-8, the program's name left out: as they
// come on POSIX; on Windows as typed, whatever the code page.
std::vector<std::string> argumentsRecus(int argc, char* argv[]);

// Where the answers are read. Standard input, except at a POSIX terminal
// (standard input and output both terminals): there each answer is typed on
// an edited line, and the lines reach the reader as standard input's would,
// each with its line feed; Ctrl-D on an empty line is the end of input. On
// Windows the console itself edits the line.
std::FILE* entreeConsole();

// Keeps the console open until a key is pressed. Windows: the command
// interpreter's PAUSE, on every run. Elsewhere, when standard input and
// output are both terminals: the same invitation, one key, no echo, the
// terminal's settings restored on every path. Otherwise nothing at all:
// pipes, files and scripts get the bare dialogue, and nobody is left waiting
// before a screen that shows nothing.
void pauseFinale();

// Writes `texte` (UTF-8, "\n" for each line end) to `flux`, encoded as the
// host shows it, and flushes: bytes unchanged on POSIX; on Windows UTF-16 to
// a console, code page 850 bytes with CR LF to a file or a pipe. False, with
// errno set, when it fails. Called by the line buffer and for standard error.
bool envoyer(std::FILE* flux, std::string_view texte);
