#pragma once
// The blend table of 8-bit drawing: entry (a << 8) | b is the palette index
// nearest to the mix of colours a and b.
#include "graphics/dd_types.h"

extern BYTE g_BlendTable[65536];

// Reads a 65536-byte table file; 0 when it cannot be read whole.
int DDLoadBlendTable(const char* szFile);
