#pragma once
// The palette services of the scenes: the colour rows of 8-bit drawing
// chosen in the options, the palette rotation of 8-bit drawing and the
// colour animation of the device way.
#include "graphics/dd_types.h"

// Palette set n (0..23): the blend table and the rotated colour rows, in
// 8-bit blitter mode only; 1 elsewhere.
int LoadHbtPalette(int n);
// Once per drawn frame.
int CyclePaletteColors();
// One step of a value bouncing between the bounds; 1 when it turned at the
// low bound.
int PingPongStep(int& nValue, int& nDir, int nStep, int nLow, int nHigh);

// The nine animated colours (index 1..9) and their texture operations, read
// by the character drawing.
struct ANIMCOLOR {
    DWORD dwColor;
    int nColorOp;
};
constexpr int ANIM_COLORS = 10;
extern ANIMCOLOR g_AnimColors[ANIM_COLORS];
