#pragma once
// The built-in pictures every game has (71 rows: file, colour key, memory
// kinds, alias, mirroring), loaded by scene; the palette bitmap that gives
// palette numbers their colours; the transparent colour of all surfaces.
#include "graphics/dd_surface.h"
#include "graphics/dd_types.h"

constexpr int PICTURE_COUNT = 71;
// Rows of the stage's background layers.
constexpr int PICTURE_BG_FIRST = 55, PICTURE_BG_COUNT = 8;

extern DDSURFACEDATA g_Picture[PICTURE_COUNT];
extern DDSURFACEINFO g_BmpFileTable[PICTURE_COUNT];
// Creation records of the three digit strips of the fonts.
extern DDSURFACEINFO g_EmptyPicInfo[3];

// Fills a table with the built-in rows (g_BmpFileTable is filled so before
// the program starts).
void SetBmpFileTable(DDSURFACEINFO* lpTable);

// (Re)creates the listed pictures from the creation records handed to
// DDInit; false (after the box) when a picture that is not optional fails.
bool DDLoadPictures(DDSURFACEDATA* lpPictures, const int* lpIndexes, int nCount);
// Device: the alias rows share the texture of their base row.
void LinkPictureAliases();
// Blitter: *lpOut = 1 when the bitmap is larger than maxW x maxH, else 0;
// 0 (and *lpOut = 0) when it cannot be read. Device: 1, *lpOut untouched.
int DDCheckBitmapSize(int* lpOut, const char* szFile, int nMaxW, int nMaxH);

// Reads the palette bitmap into out (bWindowed is not used).
bool DDLoadPaletteFromFile(PALETTEENTRY* out, const char* szFile, int bWindowed);
// Takes the transparent colour from the bitmap's top-left pixel.
int DDSetTransmitFromFile(const char* szFile);
void DDSetTransmit(BYTE cbRed, BYTE cbGreen, BYTE cbBlue);
