#pragma once
// The drawing core: blits (equal size, stretched, with a temporary colour
// state), their clipping and the mirroring of alias cells, the scene and
// render-target bracket of the device, palette-number colours, single
// pixels and circles, debug text and boxes over a full-screen display.
#include "graphics/dd_display.h"
#include "graphics/dd_surface.h"
#include "graphics/dd_types.h"

// A colour state handed to the blend blits.
struct DDBLENDSTATE {
    DWORD dwDrawColor;
    int nColorOp;
};

int DDBlt(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int bColorKey);
int DDBltStretch(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int sw,
                 int sh, int bColorKey);
void DDBltBlend(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy,
                int bColorKey, const DDBLENDSTATE* lpState);
void DDBltStretchBlend(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy,
                       int sw, int sh, int bColorKey, const DDBLENDSTATE* lpState);
int DDClipBlt(DDSURFACEDATA* lpDst, int* x, int* y, int* w, int* h, DDSURFACEDATA* lpSrc, int* sx, int* sy, int* sw,
              int* sh);
void DDMirrorCell(DDSURFACEDATA* lpSrc, int* sx, int* sy, int* sw, int* sh);

int DDBeginScene();
void DDEndScene();
int DDSetRenderTarget(int nIndex, DDSURFACEDATA* lpSD);

// Locks a blitter surface: the pixel pointer goes to *lplpBits; 1 = done.
int DDLock(DDSURFACEDATA* lpSD, platform::gfx::LockedRect* lpDesc, BYTE** lplpBits, int nBpp);

DWORD PalNumToRGB(DWORD dwPalNum);
WORD DDPalToRGB16(const PALETTEENTRY* lpEntry);
int DDGetPixelMasks(DDPIXELMASKS* lpMasks);

// Whether the record is the 16-bit back buffer of a full-screen device,
// whose pixels are R5G6B5 while textures are A1R5G5B5.
int DDIsFullScreenBack(DDSURFACEDATA* lpSD);

void DDSetPixel(DDSURFACEDATA* lpSD, int x, int y, DWORD dwPalNum);
void DDCircle(DDSURFACEDATA* lpSD, int cx, int cy, int r, DWORD dwPalNum);
int DDDrawDebugText(DDSURFACEDATA* lpDst, int x, int y, int nCellW, int nCellH, DDSURFACEDATA* lpSheet,
                    const char* szText);
int DDDrawDebugTextF(DDSURFACEDATA* lpDst, int x, int y, int nCellW, int nCellH, DDSURFACEDATA* lpSheet,
                     const char* fmt, ...) __attribute__((format(printf, 7, 8)));

int DDMesBox(const char* szText, const char* szCaption, unsigned uType);
int DDSetDialogMode(int bOn);

// The quad of a blit: corners at pixel positions less 0.5, texture
// coordinates of the source rectangle over the source's texture size.
void DDWriteBlitQuad(platform::gfx::Vertex* v, int x, int y, int w, int h, const DDSURFACEDATA* lpSrc, int sx, int sy,
                     int sw, int sh, DWORD dwColor);
// start + size as a rectangle's far edge, kept inside the int range.
int DDRectEnd(int nStart, int nSize);
// The colour a destination is cleared to under a blit that copies a keyed
// picture whole: its transparent colour.
DWORD DDTransparentClearColor(DDSURFACEDATA* lpDst);
// Texture stage 0 of a blit: the colour and alpha operations over the
// texture and the diffuse colour.
void DDSetBlitStage(int nColorOp, int nAlphaOp);
