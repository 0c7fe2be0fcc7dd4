#pragma once
// The start, end and step of a prepared character effect, by its kind.
#include "data/effect_state.h"

// Fills the values of a record whose entry is set; with bReverse the start
// and end of the entry (a working copy) are exchanged first.
void PrepareCharaEffectValues(cCharaEffect& e, int bReverse);
