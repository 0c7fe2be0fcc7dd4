#pragma once
// The blend table of 8-bit drawing: entry (a << 8) | b is the palette index
// nearest to the mix of colours a and b.
#include "graphics/dd_types.h"

extern BYTE g_BlendTable[65536];

// Reads the first 65536 bytes of the table file into lpTable (65536 bytes);
// a shorter file fills what it holds. 0, with the table unchanged, when the
// file cannot be opened. The device draws its blends itself and needs no
// table: there the result is 1 at once.
int DDLoadBlendTable(BYTE* lpTable, const char* szFile);
