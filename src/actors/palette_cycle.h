#pragma once
// Whether the display animates its palette itself: an 8-bit blitter display
// with the palette rotation of the system on. Marks that step through the
// colours of a group then keep one palette number and let the palette move.
#include "data/system_record.h"
#include "graphics/dd_display.h"

inline int PaletteCycles() { return g_nBpp == 8 && !g_bDirect3D && g_System.m_bPaletteCycle; }
