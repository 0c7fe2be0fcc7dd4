#pragma once
// Whole-surface pixel operations on colours: the palette read from the
// pixels of the palette bitmap above 8 bits, the step of a screen fade that
// mixes the saved screen with a colour, and the device's colouring of a
// whole surface.
#include "graphics/dd_surface.h"
#include "graphics/dd_types.h"

// Reads the 16 x 16 palette block at (0, 8) of the surface into out; 0 when
// the surface cannot be locked or is too small to hold the block.
int DDSetPalette_UnPal(PALETTEENTRY* out, DDSURFACEDATA* lpSD);
// Blitter above 8 bits: every pixel of lpDst becomes lpSrc's pixel mixed
// with the colour, nAlpha / 256 of it kept (256 = the saved screen, 0 = the
// plain colour); 0 when a lock fails.
int DDFade_UnPal(DDSURFACEDATA* lpDst, int nAlpha, BYTE bRed, BYTE bGreen, BYTE bBlue, DDSURFACEDATA* lpSrc);
// Device: draws the colour over the whole surface with the strength
// (255 - nAlpha) / 255; a surface with a texture of its own is multiplied by
// the colour, the back buffer (no texture) takes the colour itself.
int DDChangeColor(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nAlpha, BYTE bRed, BYTE bGreen,
                  BYTE bBlue);
int DDChangeColorEx(DDSURFACEDATA* lpDst, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc, int nAlpha,
                    BYTE bRed, BYTE bGreen, BYTE bBlue);
