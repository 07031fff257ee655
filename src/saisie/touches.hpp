// The keys typed at a terminal, as the line editor takes them, and the
// terminal's answer about where its cursor is, found among them. Pure logic
// over a source of bytes given by the caller: the terminal in the program, a
// table in the tests. Decoding follows the C library's LC_CTYPE locale, as
// set when it runs. Calls nothing of the program's own; takes Place from
// place.hpp.
#pragma once

#include "place.hpp"

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Where the bytes come from.
struct SourceDeTouches {
    // Waits until a byte can be read; may act meanwhile on what the
    // terminal tells (a stop, a new size).
    std::function<void()> attendre;
    // Whether a byte can be read before `limite` (a time already past: at
    // once).
    std::function<bool(std::chrono::steady_clock::time_point limite)> octetLisibleAvant;
    // As read(2): the number of bytes put in `tampon`, at most `taille`,
    // 0 at the end of input, -1 with errno.
    std::function<ssize_t(char* tampon, std::size_t taille)> lire;
};

// The reader: its source, and the keys kept for later, which are taken
// before the source's. The keys already taken are counted, not erased, so
// that a long paste costs one pass. The terminal's answers that came too
// late for their question are counted too: they are dropped when they come.
struct Touches {
    SourceDeTouches source;
    std::string enAttente;
    std::size_t dejaPrises = 0;
    int reponsesEnRetard = 0;
};

// The key that ends the input on an empty line (Ctrl-D).
constexpr char toucheDeFin = '\x04';

// One character: 1, with `caractere` set; 0 at the end of input; -1 with
// errno when the source fails. Bytes that make no character in the locale
// are dropped, except the last one of a sequence cut short or found
// invalid: it may begin the next character, so it is decoded again on its
// own. An end of input or a failure in the middle of a character drops the
// bytes read so far.
int lireCaractere(Touches& touches, wchar_t& caractere);

// Keeps for later all that the source holds now, without waiting: keys
// typed ahead. A read of 0 bytes there is an end of input typed in line
// mode; it is kept as the key that makes it, and ends the taking.
void garderCeQuiAttend(Touches& touches);

// The question that asks a terminal where its cursor is; its answer is
// ESC [ row ; column R, counted from 1.
constexpr std::string_view questionDePosition = "\x1b[6n";

// Waits at most `delai` for the answer to questionDePosition. Keys that come
// before it or with it are kept for later, in their order; the answer itself
// is kept nowhere. Nothing when no answer comes in time: then the answer, if
// it comes later, is dropped by lireCaractere, whole and alone, even when
// its bytes come in two reads: once begun, its rest is waited for a short
// while.
std::optional<Place> attendreLaPosition(Touches& touches, std::chrono::milliseconds delai);

// Whether keys kept for later are still to be taken.
inline bool aDesTouches(const Touches& touches)
{
    return touches.dejaPrises < touches.enAttente.size();
}
