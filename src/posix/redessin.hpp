// The edited line drawn again when the signals' handlers say so: at a new
// window size, from where the line starts, the terminal asked where its
// cursor is when the two kinds of terminal would differ by rows (the rows
// counted by disposition.hpp); after a stop, once the editor has taken its
// mode again. Calls libedit through its table (libedit.hpp), the layout
// (disposition.hpp), the key reader's wait for the answer (touches.hpp),
// the output for its own bytes (sortie.hpp), and the guard's notes
// (garde.hpp).
#pragma once

#include "touches.hpp"

#include <histedit.h>

#include <cstdio>

// Acts on what the handlers noted since the last call, for the editor `e`:
// keys typed while the terminal answers are kept in `touches`, the editor's
// own. `nulPart` is where libedit may draw unseen (/dev/null; nullptr when
// there is none: the line is then drawn whole).
void redessinerApresUnSignal(EditLine* e, Touches& touches, std::FILE* nulPart);

// A line begins: none of its rows is above the screen.
void nouvelleLigne();

// Before each key: the line's length noted, for apresLEntree.
void noterLaLongueur(EditLine* e);

// The line handed over, the cursor on the row under it: a line that held
// more characters while edited, or that ends with a blank, is written again
// whole, so that a terminal that rewraps holds its rows as they show
// (redessin.cpp).
void apresLEntree(EditLine* e);

// Before each key: where the editor has taken its cursor into rows of the
// line above the screen's top row, which the terminal cannot reach (it
// stops the cursor at the top row), and the line fits on the screen, the
// line is drawn whole from the top row, the cursor on its character. Rows
// are counted from the redraws at a new width, and from the line's length
// at the screen's height. `nulPart` as below.
void garderLeCurseurVisible(EditLine* e, std::FILE* nulPart);

// Ctrl-L: the screen cleared, and the line drawn from its top row, as
// libedit's own ed-clear-screen draws it, but with every character written
// where each takes one column, so that a terminal that rewraps holds the
// line as one (redessin.cpp). `nulPart` as above.
void effacerLEcran(EditLine* e, std::FILE* nulPart);

// After the editor has drawn, before it reads: a line that fills its rows
// exactly, the cursor at its end on the row below, is joined to that row
// again, as a terminal that rewraps counts rows (redessin.cpp).
void rejoindreLaFin(EditLine* e);

// After the editor has drawn, before it reads: the cursor's row written
// again up to the cursor, where the editor may have drawn part of it a
// column early, over a wide letter (redessin.cpp).
void refaireLeRangDuCurseur(EditLine* e);
