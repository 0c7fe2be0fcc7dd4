#pragma once
// Frame effects built on the blits: frames of four bars, framed pictures,
// numbers from digit strips, wave and interlace rasters, card turns,
// quarters pushed apart, palette blends and rotations, and the fades of
// the whole screen that scenes run when they are entered and left.
#include "graphics/dd_surface.h"
#include "graphics/dd_types.h"

void DDDrawFrame(DDSURFACEDATA* lpDst, int x, int y, int w, int h, int t, DWORD dwPalNum);
void DDBltFramed(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int t, DWORD dwPalNum);
void DDDrawNumber(DDSURFACEDATA* lpDst, int x, int y, int nCellW, int nCellH, DDSURFACEDATA* lpDigits, int sx, int sy,
                  int bColorKey, int nValue, int nMinDigits, int bCenter);
void DDBltWave(DDSURFACEDATA* lpDst, int x, int y, int w, int h, int nWaves, double dAmplitude, int nPhase, int nBand,
               DDSURFACEDATA* lpSrc, int sx, int sy, int bColorKey, int bVertical);
void DDBltInterlace(DDSURFACEDATA* lpDst, int x, int y, int w, int h, int nBand, int nShift, DDSURFACEDATA* lpSrc,
                    int sx, int sy, int bColorKey, int bVertical);
void DDBltTurnOver(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrcA, int sxA, int syA,
                   DDSURFACEDATA* lpSrcB, int sxB, int syB, int sw, int sh, int bColorKey, int nStep, int nAxis);
void DDBltQuarters(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy,
                   int nOffset, int bColorKey);

void DDBlendPalette(PALETTEENTRY* out, int nFirst, int nLast, int nLevel, BYTE r, BYTE g, BYTE b,
                    const PALETTEENTRY* src);
void DDRotatePalette(PALETTEENTRY* out, int nFirst, int nLast, int n, int nDirection, const PALETTEENTRY* src);

// One step of a fade of the whole screen; true once the fade is complete.
// The device fades to black; the blitter blends the palette range (8 bits)
// or the screen saved at the fade's start toward the colour.
bool DDFadeOut(PALETTEENTRY* out, int nFirst, int nLast, BYTE r, BYTE g, BYTE b, double dStep,
               const PALETTEENTRY* src, int bFinish);
bool DDFadeIn(PALETTEENTRY* out, int nFirst, int nLast, BYTE r, BYTE g, BYTE b, double dStep,
              const PALETTEENTRY* src, int bFinish);
// Puts every fade back to its starting angle (a new display).
void DDResetFades();
