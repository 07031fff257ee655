// The output: the line being written, where it goes, whether it goes by
// lines or by blocks, and the one way a failed write ends the run. Errors
// are written here too, on standard error, by ecrireErreur alone.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>

// Output is kept in a line buffer; a line end sends the whole line to the
// host in one write. A write that fails ends the program at once: one line
// on standard error, exit status 1, since a run whose output was lost has
// not succeeded.
void ecrire(std::string_view texte);
void finLigne();
void ecrireLigne(std::string_view texte);

// A line composed in place, with no piece copied twice: reserver gives room
// for `taille` bytes (at most 4 KiB) at the end of what is kept, sending what
// is kept first when the buffer lacks them; the caller writes there, then
// ends the line at `fin`, one past its last byte, as finLigne() does. The
// room must hold the line end too. Both inline, below: a result line of
// `durees CHOIX -` takes no call to reach the buffer.
char* reserver(std::size_t taille);
void finLigne(char* fin);

// From now on, whole lines are kept until they fill a block, or until they
// are sent: for many result lines in a row, a few large writes instead of
// one a line. The caller sends what is kept before any read that may wait,
// and at its end. Call before anything is written.
void ecrireParBlocs();

// Sends what is kept now, without a line end (for an invitation that waits
// on its own line); a write that fails ends the program, as above.
void viderOuQuitter();

// The same, for a caller that must tidy up before it ends the program: false,
// with errno set, when the write fails; the caller then calls echecEcriture.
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

// One line on standard error: "durees : ", then the text.
void ecrireErreur(std::string_view texte);

// The line buffer, which the inline paths read; sortie.cpp alone keeps it
// otherwise. A block, then a margin: no line of the program needs more (its
// help, the longest, is under 2 KiB).
struct TamponDeSortie {
    static constexpr std::size_t bloc = std::size_t{1} << 17;
    char octets[bloc + (std::size_t{1} << 12)];
    std::size_t rempli;  // bytes kept
    std::size_t seuil;   // a line end sends what is kept from this many: 0, every line, until ecrireParBlocs
};
extern TamponDeSortie tamponDeSortie;

inline char* reserver(std::size_t taille)
{
    TamponDeSortie& t = tamponDeSortie;
    if (sizeof t.octets - t.rempli < taille)
        viderOuQuitter();
    return t.octets + t.rempli;
}

inline void finLigne(char* fin)
{
    TamponDeSortie& t = tamponDeSortie;
    *fin++ = '\n';
    t.rempli = static_cast<std::size_t>(fin - t.octets);
    if (t.rempli >= t.seuil)
        viderOuQuitter();
}
