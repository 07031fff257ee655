// The dialogue in French: the banner, then cycles of a menu, a choice, the
// questions of that choice and one result line, each closed by the question
// whether to go on.
#pragma once

#include <cstdio>

class Sortie;

// Reads every answer from `entree` and writes every line to `sortie`. It ends on the answer 0 to "Voulez continuer ?", or once `entree`
// has ended: the cycle in progress then completes with 0s and its question.
// An answer that is not accepted counts as 0 and takes the rest of its line
// with it; an unreadable answer to "Voulez continuer ?" keeps the previous
// one. The pause that may follow is the caller's.
void dialogue(std::FILE* entree, Sortie& sortie);
