// The editor's waits on standard input, a terminal: for a key, with what the
// signals' handlers noted acted on meanwhile, and for a byte within a delay.
// Calls redessin.hpp to act on the handlers' notes, and the guard
// (garde.hpp) for the signals held back while it waits.
#pragma once

#include "touches.hpp"

#include <histedit.h>

#include <chrono>
#include <cstdio>

// Whether a byte of standard input can be read within `delai` (0: at once).
bool entreeLisibleDans(std::chrono::milliseconds delai);

// Waits until a key can be read, for the editor `e` whose keys are
// `touches`; `nulPart` as for redessinerApresUnSignal.
void attendreUneTouche(EditLine* e, Touches& touches, std::FILE* nulPart);
