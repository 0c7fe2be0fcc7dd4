#pragma once
// Bitmap files into blitter surfaces, mirrored picture cells and the
// palette-index map of a surface.
#include "graphics/dd_surface.h"
#include "graphics/dd_types.h"

bool CopyBitmap(DDSURFACEDATA* lpSD, const char* szFileName, int nBpp, int bPalIndex, int nMirrorW, int nMirrorH);
bool CreateMirror(DDSURFACEDATA* lpSD, DDSURFACEDATA* lpSrc, int nMirrorW, int nMirrorH);
int DDMakePalIndexMap(BYTE** lplpMap, DDSURFACEDATA* lpSD);

// Position p inside its cell of size c, reversed (c > 0).
inline int MirrorIndex(int p, int c) { return c * (p / c + 1) - p % c - 1; }
