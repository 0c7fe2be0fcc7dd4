#pragma once
// The sprite queue and the rectangle batch of the device: blits and fills
// between a begin and a flush are collected and drawn in runs.
#include "graphics/dd_surface.h"
#include "graphics/dd_types.h"

#include <vector>

struct DTSPRITE {
    DWORD dwKey;
    DDSURFACEDATA* lpDst;
    DDSURFACEDATA* lpSrc;
    int x, y, w, h;
    int sx, sy, sw, sh;
    int bColorKey;
    DWORD dwDrawColor;
    int nColorOp;
    int nAlphaOp;
    int reserved;
};

struct DTSPRITEKEY {
    DDSURFACEDATA* lpSD;
    DWORD dwKey;
};

struct DTRECT {
    DDSURFACEDATA* lpDst;
    int x, y, w, h;
    DWORD dwColor;
};

// Keys of registered textures are multiples of this.
constexpr DWORD DTSPRITEKEY_STEP = 100000;

struct cSpriteQueue {
    int bOpen = 0;
    std::vector<DTSPRITE> vecSprites;
    DWORD dwSequence = 0;
    int bSort = 0;
    std::vector<DTSPRITEKEY> vecKeys;
};

struct cRectBatch {
    int bOpen = 0;
    std::vector<DTRECT> vecRects;
};

extern cSpriteQueue g_SpriteQueue;
extern cRectBatch g_RectBatch;

void DDBeginSpriteQueue(int bSort);
void DDGetSpriteKey(DDSURFACEDATA* lpSD);
// Draws and closes the queue; 0 when a run could not be drawn.
int DDFlushSpriteQueue();
void DDBeginRectBatch();
void DDFlushRectBatch();

// Used by the blit and the fill while a collector is open.
void DDQueueSprite(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int sw,
                   int sh, int bColorKey);
void DDQueueRect(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DWORD dwColor);
