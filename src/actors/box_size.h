#pragma once

#include <cstdint>

// The largest box side the run-time objects take from the stage's box
// presets. Boxes are sized to a 32-pixel cell; this bound only keeps a
// damaged preset from wrapping the arithmetic that offsets and scales it.
constexpr int BOX_SIZE_MAX = 1024;

// A box-size preset of the current stage (a width or a height), brought into
// 0 .. BOX_SIZE_MAX where it is used; the stored value stays as it was.
int BoxSize(int nBox);

// A side or an offset of a box stored elsewhere (a sword part's size and
// offsets), brought into range where it is used in the same way.
int BoxSide(int32_t nSide);
int BoxOffset(int32_t nOffset);
