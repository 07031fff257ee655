// The host: where answers come from, where lines go, and the pause at the end
// of a run. Text is UTF-8 everywhere in the program and is encoded only where
// it leaves, by the host's own file.
//
//   console.cpp   every host: the buffers set up, standard input read by
//                 blocks (sortie/: the output, the failure reports)
//   posix/        bytes as they are, the arguments, the help's lines
//                 (hote.cpp, all that the output and the command line
//                 need), the pause (terminal.cpp). Beside it:
//                 garde.cpp, the terminal given back and the signals;
//                 editeur.cpp, the answers edited with libedit at a
//                 terminal (libedit.cpp loads it, attente.cpp waits for
//                 keys, redessin.cpp draws the line again; saisie/ reads
//                 the keys and lays the line out)
//   windows/      the console writer, code page 850, PAUSE
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

class Sortie;

// Call once, before anything is written.
void preparerConsole();

// One read of standard input's own descriptor, past the C library's buffer:
// at most `taille` bytes, what is there once something is, so that a pipe's
// lines come as they are written. 0 at the end of input, -1 with errno set
// when the read fails. A Windows build reads in text mode, as stdin: CR LF
// comes as LF, and the input ends at Ctrl-Z.
long lireEntree(char* tampon, std::size_t taille);

// Defined by the host's own files: hote.cpp, terminal.cpp and editeur.cpp, or
// windows.cpp.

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
// before a screen that shows nothing. The invitation goes through `sortie`.
void pauseFinale(Sortie& sortie);

// What the help says that differs by host (options.cpp): the usage line
// and the help option's line, each with its line end; where the manual is;
// the pointer to the help that ends a refusal; and the host's own way to
// ask for the help besides --help and -h (/? on Windows), or nothing.
extern const std::string_view utilisation;
extern const std::string_view optionAide;
extern const std::string_view guide;
extern const std::string_view voirAide;
extern const std::string_view aideALaFaconDeLHote;

// Writes `texte` (UTF-8, "\n" for each line end) to `flux`, encoded as the
// host shows it, and flushes: bytes unchanged on POSIX; on Windows UTF-16 to
// a console, code page 850 bytes with CR LF to a file or a pipe. False, with
// errno set, when it fails. Called by the line buffer and for standard error.
bool envoyer(std::FILE* flux, std::string_view texte);
