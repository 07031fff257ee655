// The room that the edited line takes on the screen: the columns of each
// character, where the cursor stands as the editor lays the line out, where
// it stands once a terminal that rewraps its text has taken the line to a
// new width, and the rows back to the line's start at that width. Pure
// logic, over the line's characters and the widths given by the caller;
// character widths follow the C library's LC_CTYPE locale, as set when it
// runs. Calls nothing of the program's own.
#pragma once

#include "place.hpp"

#include <cstddef>
#include <optional>
#include <string_view>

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

// Whether the two kinds of terminal below may put the cursor on different
// rows: the rows differ, or a terminal that rewraps may leave its cursor at
// the end of the row above `repliee`, where the text before it fills its
// rows exactly.
bool rangsAmbigus(Place gardee, Place repliee);

// Whether the two kinds of terminal below, on the same row, would put the
// cursor on different columns at `colonnes` columns: an answer then tells
// which kind the terminal is, for a later size where only the rows differ.
bool genresDistincts(Place gardee, Place repliee, int colonnes);

// The rows between the cursor and the start of the line, at `colonnes`
// columns, as the terminal shows it. Terminals differ: some leave their text
// where it was (xterm, the Linux console, libvterm), the cursor then at
// `gardee`, its column cut to the new width, or just past the last one;
// others rewrap their text (tmux, VTE, Konsole, kitty, Windows Terminal),
// the cursor then at `repliee`, or, when the text before it fills its rows
// exactly, still at the end of the row above. `position` is where the
// terminal says its cursor is, and its column tells which, and is noted in
// `genre`, whether the rows differ or not. Where the column fits both, the
// terminal is taken to be of the kind that `genre` holds from its earlier
// answers; where none has told it yet, nothing if the rows differ. It is
// taken to rewrap where the column fits neither. A terminal that did not
// answer (`position` nothing) is taken to leave its text, as the simplest
// do.
enum class Genre { inconnu, replie, garde };  // what a terminal's answers showed
std::optional<int> rangsJusquAuDebut(Place gardee, Place repliee, int colonnes, std::optional<Place> position,
                                     Genre& genre);
