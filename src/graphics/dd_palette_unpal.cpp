/*
 * Reads the 256-entry palette from a 16 x 16 pixel block at (0, 8) of a locked surface, one entry
 * per pixel in row-major order. ReadEntry converts each pixel by depth and route. Only 16 and 32
 * bits are read, and the surface's depth must match the display's.
 */
#include "core/report_log.h"
#include "graphics/dd_display.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_lock.h"
#include "graphics/dd_palette_ops.h"

#include <algorithm>

namespace {

// The palette block: 16 rows of 16 pixels from (0, 8).
constexpr int BLOCK_X = 0, BLOCK_Y = 8, BLOCK_SIZE = 16;

DWORD Channel(DWORD p, int nShift, int nMask) { return (p >> nShift) & static_cast<DWORD>(nMask); }

// Scales a field to 0..255; e.g. mask 31: 31 gives 255 and 16 gives 131. A mask of 0 gives 0.
BYTE Scaled(DWORD v, int nMask) { return static_cast<BYTE>(nMask > 0 ? v * 255 / static_cast<DWORD>(nMask) : 0); }

void ReadEntry(PALETTEENTRY* e, DWORD p)
{
    const DDPIXELMASKS& m = g_PixelFormat;
    const bool bDevice = g_lpDTCon != nullptr;
    if (g_nBpp == 16) {
        if (bDevice) {
            // A pixel with a zero alpha field leaves the entry as it was.
            if (Channel(p, m.nShiftAlpha, m.nMaskAlpha) == 0) return;
            e->peRed = Scaled(Channel(p, m.nShiftRed, m.nMaskRed), m.nMaskRed);
            e->peGreen = Scaled(Channel(p, m.nShiftGreen, m.nMaskGreen), m.nMaskGreen);
            e->peBlue = Scaled(Channel(p, m.nShiftBlue, m.nMaskBlue), m.nMaskBlue);
        } else {
            // The blitter keeps the raw field values, the form g_PalBase holds at 16 bits.
            e->peRed = static_cast<BYTE>(Channel(p, m.nShiftRed, m.nMaskRed));
            e->peGreen = static_cast<BYTE>(Channel(p, m.nShiftGreen, m.nMaskGreen));
            e->peBlue = static_cast<BYTE>(Channel(p, m.nShiftBlue, m.nMaskBlue));
        }
    } else if (g_nBpp == 32) {
        const BYTE a = static_cast<BYTE>(p >> 24);
        if (bDevice && a == 0) return;
        e->peRed = static_cast<BYTE>(p >> 16);
        e->peGreen = static_cast<BYTE>(p >> 8);
        e->peBlue = static_cast<BYTE>(p);
        // At 32 bits the alpha byte goes to peFlags; at 16 bits peFlags is left alone.
        e->peFlags = a;
    }
}

}  // namespace

int DDSetPalette_UnPal(PALETTEENTRY* out, DDSURFACEDATA* lpSD)
{
    if (!out || !lpSD) return 0;
    cSurfaceLock lock;
    if (!lock.Lock(lpSD)) {
        if (g_lpDTCon) WriteDebugLog("DDSetPalette_UnPal Lock Err");
        return 0;
    }
    // Other depths succeed without reading anything.
    if (g_nBpp != 16 && g_nBpp != 32) return 1;
    if (lock.m_nBitCount != g_nBpp) {
        WriteReportLog("パレット画像の色数が画面と違います (%d bit)", lock.m_nBitCount);
        return 0;
    }
    // A picture smaller than the block gives the colours it holds; the
    // entries it has no pixel for are black.
    const int nWidth = std::min(lpSD->nWidth, lock.m_nWidth), nHeight = std::min(lpSD->nHeight, lock.m_nHeight);
    for (int i = 0; i < BLOCK_SIZE; ++i) {
        const int y = BLOCK_Y + i;
        const BYTE* row = y < nHeight ? lock.m_lpBits + static_cast<std::ptrdiff_t>(y) * lock.m_nPitch : nullptr;
        for (int j = 0; j < BLOCK_SIZE; ++j) {
            // Entry i * 16 + j comes from pixel (j, 8 + i); e.g. i = 2, j = 5 gives entry 37 from
            // pixel (5, 10).
            PALETTEENTRY& e = out[i * BLOCK_SIZE + j];
            const int x = BLOCK_X + j;
            if (!row || x >= nWidth) {
                // Only the colour is cleared; peFlags keeps its value.
                e.peRed = e.peGreen = e.peBlue = 0;
                continue;
            }
            const DWORD p = g_nBpp == 16 ? reinterpret_cast<const WORD*>(row)[x] : reinterpret_cast<const DWORD*>(row)[x];
            ReadEntry(&e, p);
        }
    }
    return 1;
}
