#pragma once
// Blits that compute their pixels from both pictures: the box blur and the
// mosaic, the tint toward a palette colour and the half-transparent blit
// (with the blend table at 8 bits on the blitter).
#include "graphics/dd_surface.h"
#include "graphics/dd_types.h"

// The source rectangle (sx, sy, w, h) blurred by a box of 2 x nRadiusX by
// 2 x nRadiusY samples into (x, y); nothing at 8 bits or with a radius of 0
// or less. Always 1.
int DDBltBlur(DDSURFACEDATA* lpDst, int x, int y, int w, int h, int nRadiusX, int nRadiusY, DDSURFACEDATA* lpSrc,
              int sx, int sy, int bColorKey);
// The source rectangle in square blocks of nCell of one colour; nothing
// with nCell 0 or less. Always 1.
int DDBltMosaic(DDSURFACEDATA* lpDst, int x, int y, int w, int h, int nCell, DDSURFACEDATA* lpSrc, int sx, int sy,
                int bColorKey);

// The source rectangle pulled toward palette entry nPalNum (its low byte)
// at the strength nLevel (1 to 4); nothing with nLevel 0. 0 when a blitter
// lock fails, else 1.
int DDBltTint(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int bColorKey,
              const PALETTEENTRY* lpPalette, const BYTE* lpBlendTable, int nPalNum, int nLevel);
// The source rectangle drawn over the destination with nAlpha / 255 of
// transparency by the device; the CPU ways mix half and half. 0 when a
// blitter lock fails, else 1.
int DDBltAlpha(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int bColorKey,
               const BYTE* lpBlendTable, int nAlpha);
int DDBltHalf(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int bColorKey,
              const BYTE* lpBlendTable);
