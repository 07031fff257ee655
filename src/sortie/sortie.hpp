// The output: the line being written, where it goes, whether it goes by
// lines or by blocks, and the one way a failed write ends the run. Errors
// are written here too, on standard error, by ecrireErreur alone.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

// Where an output's text goes: sends `texte` whole, or returns false with
// errno set. The program's is versLaSortieStandard; a test, the fuzzer or
// the benchmark gives its own.
using Puits = bool (*)(std::string_view texte);

// Standard output, through the host's envoyer.
bool versLaSortieStandard(std::string_view texte);

// Text is kept in a line buffer; a line end sends the whole line to the
// sink in one write. A write that fails ends the program at once: the
// console given back as it was found, one line on standard error, exit
// status 1, since a run whose output was lost has not succeeded.
class Sortie {
public:
    explicit Sortie(Puits puits);
    Sortie(const Sortie&) = delete;
    Sortie& operator=(const Sortie&) = delete;
    ~Sortie();

    void ecrire(std::string_view texte);
    void finLigne();
    void ecrireLigne(std::string_view texte);

    // A line composed in place: reserver gives room for `taille` bytes (at
    // most 4 KiB) at the end of what is kept, sending what is kept first
    // when the buffer lacks them; the caller writes there, then ends the
    // line at `fin`, one past its last byte, as finLigne() does. The room
    // must hold the line end too.
    char* reserver(std::size_t taille);
    void finLigne(char* fin);

    // From now on, whole lines are kept until they fill a block, or until
    // they are sent: for many result lines in a row, a few large writes
    // instead of one a line. The caller sends what is kept before any read
    // that may wait, and at its end.
    void parBlocs();

    // Sends what is kept now, if anything, without a line end (for an
    // invitation that waits on its own line); a write that fails ends the
    // program, as above.
    void envoyer();

private:
    struct Tampon;
    Puits puits_;
    std::unique_ptr<Tampon> tampon_;
};

// The one place where a failed write is reported: the console given back,
// one line on standard error naming the cause (an errno value), then exit
// status 1.
[[noreturn]] void echecEcriture(int erreur);

// How echecEcriture gives the console back: told by whoever changes its
// settings (the POSIX terminal's guard, once it has found a terminal), so
// that the output calls it without depending on it. Nothing is called until
// then.
void siUneEcritureEchoue(void (*rendreLaConsole)());

// The report of a failed read of standard input (not its end): one line on
// standard error naming the cause (an errno value). The caller ends the run
// as at the end of input, then with status 1.
void signalerEchecDeLecture(int erreur);

// One line on standard error: "durees : ", then the text.
void ecrireErreur(std::string_view texte);
