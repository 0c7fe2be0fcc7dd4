#pragma once
// The blend table of 8-bit drawing: entry (a << 8) | b is the palette index
// nearest to the mix of colours a and b.
#include "graphics/dd_types.h"

extern BYTE g_BlendTable[65536];

// Reads a 65536-byte table file into lpTable (65536 bytes); 0, with the
// table unchanged, when the file cannot be read whole. The device draws its
// blends itself and needs no table: there the result is 1 at once.
int DDLoadBlendTable(BYTE* lpTable, const char* szFile);
