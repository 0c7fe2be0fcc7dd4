#pragma once
// Bringing back the blitter's surfaces after the primary surface was lost.

// The digit strips are redrawn with their fonts.
bool RestoreDigitStrips();
