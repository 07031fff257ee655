// The editor's waits on standard input, a terminal: for a key, with what the
// signals' handlers noted acted on meanwhile, and for a byte before a
// deadline. Calls redessin.hpp to act on the handlers' notes, and the guard
// (garde.hpp), whose wait lets the signals in.
#pragma once

#include "touches.hpp"

#include <histedit.h>

#include <chrono>
#include <cstdio>

// Whether a byte of standard input can be read before `limite` (a time
// already past: at once).
bool entreeLisibleAvant(std::chrono::steady_clock::time_point limite);

// Waits until a key can be read, for the editor `e` whose keys are
// `touches`; `nulPart` as for redessinerApresUnSignal.
void attendreUneTouche(EditLine* e, Touches& touches, std::FILE* nulPart);
