// The keys typed at a terminal, as the line editor takes them, the room its
// text takes on the screen, and the rows back to its start at a new width.
// Pure logic over a source of bytes given by the caller: the terminal in the
// program, a table in the tests. Decoding follows the C library's LC_CTYPE
// locale, as set when it runs.
#pragma once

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
    // Whether a byte can be read within `delai` (0: at once).
    std::function<bool(std::chrono::milliseconds delai)> pret;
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
    std::size_t prises = 0;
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

// Where a terminal says its cursor is, counted from 0.
struct Place {
    int rang = 0;
    int colonne = 0;
    bool operator==(const Place&) const = default;
};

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

// The columns that `caractere` takes as the editor draws it: a control
// character as ^X, one that cannot be printed as \U+XXXX, and any other as
// wide as the locale says.
int largeur(wchar_t caractere);

// Where the cursor stands, on the character of index `curseur` (or after
// the last), when `ligne` is written from the first column of rows
// `colonnes` wide, as the editor lays it out: a character that does not fit
// at the end of a row goes to the next one, leaving blanks, and a row
// filled to its end puts the cursor at the start of the next.
Place placeDuCurseur(std::wstring_view ligne, std::size_t curseur, int colonnes);

// The same, once a terminal that rewraps its text has taken `ligne`, laid
// out as above at `avant` columns, to rows `apres` wide: the blanks left at
// the end of a row are text for it.
Place placeRepliee(std::wstring_view ligne, std::size_t curseur, int avant, int apres);

// The rows between the cursor and the start of the line, at `colonnes`
// columns, as the terminal shows it. Terminals differ: some leave their text
// where it was (xterm, the Linux console, libvterm), the cursor then at
// `gardee`, its column cut to the new width, or just past the last one;
// others rewrap their text (tmux, VTE, Konsole, kitty, Windows Terminal),
// the cursor then at `repliee`, or, when the text before it fills its rows
// exactly, still at the end of the row above. `position` is where the
// terminal says its cursor is, and its column tells which. Where the column
// fits both, the terminal is taken to rewrap, as most do, and so where it
// fits neither; a terminal that did not answer (nothing) is taken to leave
// its text, as the simplest do.
int rangsJusquAuDebut(Place gardee, Place repliee, int colonnes, std::optional<Place> position);

// Whether keys kept for later are still to be taken.
inline bool aDesTouches(const Touches& touches)
{
    return touches.prises < touches.enAttente.size();
}
