#pragma once
// Blits that move pixels geometrically: a circle cut out of a picture in
// horizontal spans, a magnifying lens, and a rectangle turned by an angle.
#include "graphics/dd_surface.h"
#include "graphics/dd_types.h"

// The circle of radius r around (sx, sy) of the source, limited to the rows
// -halfH .. halfH - 1 and the source columns sx - halfW .. sx + halfW - 1,
// drawn around (dx, dy) in spans of nBand rows. The result of the sprite
// queue's flush; nothing is drawn when r or nBand is 0 or less.
int DDBltCircle(DDSURFACEDATA* lpDst, int dx, int dy, int halfW, int halfH, int r, int nBand, DDSURFACEDATA* lpSrc,
                int sx, int sy, int bColorKey);
// The disc of radius r around (cx, cy) shows the source around (scx, scy),
// its middle enlarged by sqrt(r x r + nDepth x nDepth) / nDepth. Always 1.
int DDBltLens(DDSURFACEDATA* lpDst, int cx, int cy, int r, int nDepth, DDSURFACEDATA* lpSrc, int scx, int scy,
              int bColorKey, int bClear);
// The source rectangle (sx, sy, w, h) turned clockwise by nAngle degrees
// about its point (cx, cy), which lands on (x, y). Always 1.
int DDBltRotate(DDSURFACEDATA* lpDst, int x, int y, int w, int h, int cx, int cy, int nAngle, DDSURFACEDATA* lpSrc,
                int sx, int sy, int bColorKey);
