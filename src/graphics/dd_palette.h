#pragma once
// The palette that palette numbers index and the transparent pixel value.
#include "graphics/dd_types.h"

// The palette as loaded; at 16 bits on the blitter its entries hold the raw
// channel values of the pixel format, elsewhere 8-bit channels.
extern PALETTEENTRY g_PalBase[256];
// The palette currently applied (fades and palette effects change it).
extern PALETTEENTRY g_PalCur[256];
// The transparent pixel value in the surfaces' format.
extern DWORD g_dwTransmit;
