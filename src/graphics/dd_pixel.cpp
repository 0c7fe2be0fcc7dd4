/*
 * Small drawing helpers: a single pixel, a circle outline built from pixels, and debug text
 * blitted cell by cell from a 16-column character sheet. On the device a pixel goes through
 * DDFillRect and text is batched in the sprite queue; on the blitter a pixel is a one-pixel
 * colour-fill blit.
 */
#include "graphics/dd_draw.h"
#include "graphics/dd_palette.h"
#include "graphics/dd_sprite_queue.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace gfx = platform::gfx;

void DDSetPixel(DDSURFACEDATA* lpSD, int x, int y, DWORD dwPalNum)
{
    // Pixels outside the record's size are dropped before any route is chosen.
    if (!lpSD || x < 0 || y < 0 || x >= lpSD->nWidth || y >= lpSD->nHeight) return;
    if (g_lpDTCon) {
        DDFillRect(lpSD, x, y, 1, 1, dwPalNum);
        return;
    }
    if (!lpSD->lpDDS || !lpSD->lpDDS->lpSurface) return;
    // The palette number becomes a colour only at the four listed depths; any other depth fills
    // with 0.
    const DWORD dwColor = (g_nBpp == 8 || g_nBpp == 16 || g_nBpp == 24 || g_nBpp == 32) ? PalNumToRGB(dwPalNum) : 0;
    const gfx::Rect rc{x, y, x + 1, y + 1};
    lpSD->lpDDS->lpSurface->Blt(&rc, nullptr, nullptr, gfx::BLIT_COLOR_FILL | gfx::BLIT_WAIT, dwColor);
}

void DDCircle(DDSURFACEDATA* lpSD, int cx, int cy, int r, DWORD dwPalNum)
{
    if (!lpSD || r < 1) return;
    // A circle that cannot touch the surface draws nothing and is not walked.
    const double nearX = std::clamp<double>(cx, 0, lpSD->nWidth), nearY = std::clamp<double>(cy, 0, lpSD->nHeight);
    const double farX = std::max<double>(std::abs(static_cast<double>(cx)), std::abs(static_cast<double>(cx) - lpSD->nWidth));
    const double farY = std::max<double>(std::abs(static_cast<double>(cy)), std::abs(static_cast<double>(cy) - lpSD->nHeight));
    // Skips a circle whose nearest surface point is farther than r + 1 from the centre, or whose
    // farthest corner is closer than r - 1. E.g. on 640 x 480 with centre (320, 240) and r = 1000,
    // the far corner is at 400, and 401 < 1000.
    if (std::hypot(cx - nearX, cy - nearY) > r + 1.0 || std::hypot(farX, farY) + 1.0 < r) return;
    // Midpoint circle: each step plots the eight symmetric points of one octant position. The long
    // long type keeps cx + y from overflowing.
    long long x = 0, y = r, d = 3 - 2LL * r;
    while (x <= y) {
        const long long px[8] = {cx + x, cx - x, cx + x, cx - x, cx + y, cx - y, cx + y, cx - y};
        const long long py[8] = {cy + y, cy + y, cy - y, cy - y, cy + x, cy + x, cy - x, cy - x};
        for (int i = 0; i < 8; ++i) {
            if (px[i] >= 0 && py[i] >= 0 && px[i] < lpSD->nWidth && py[i] < lpSD->nHeight)
                DDSetPixel(lpSD, static_cast<int>(px[i]), static_cast<int>(py[i]), dwPalNum);
        }
        // E.g. r = 1 starts at d = 1, plots (cx, cy ± 1) and (cx ± 1, cy), then y drops to 0 and x
        // rises to 1, which ends the loop.
        if (d < 0) {
            d += 4 * x + 6;
        } else {
            d += 4 * (x - y) + 10;
            --y;
        }
        ++x;
    }
}

int DDDrawDebugText(DDSURFACEDATA* lpDst, int x, int y, int nCellW, int nCellH, DDSURFACEDATA* lpSheet,
                    const char* szText)
{
    if (!lpDst || !lpSheet || !szText || nCellW <= 0 || nCellH <= 0) return 0;
    // On the device the glyph blits are queued and drawn together by the flush at the end.
    if (g_lpDTCon) DDBeginSpriteQueue(0);
    int nOffset = 0, nLine = 0;
    for (const char* p = szText; *p; ++p) {
        const unsigned c = static_cast<unsigned char>(*p);
        if (c == '\n') {
            nOffset = 0;
            // A newline returns to column 0 and moves down one line through DDRectEnd.
            nLine = DDRectEnd(nLine, nCellH);
            continue;
        }
        // The high nibble picks the sheet row and the low nibble the column; 0xA6..0xBF move up 10
        // rows and 0xC0..0xDD up 4, e.g. 0xB1 gives row 1, column 1 and 0xC5 gives row 8, column
        // 5.
        int nRow = static_cast<int>(c >> 4);
        if (c >= 0xA6 && c <= 0xBF) nRow -= 10;
        else if (c >= 0xC0 && c <= 0xDD) nRow -= 4;
        DDBlt(lpDst, DDRectEnd(x, nOffset), DDRectEnd(y, nLine), nCellW, nCellH, lpSheet,
              static_cast<int>(c & 15) * nCellW, nRow * nCellH, 1);
        nOffset = DDRectEnd(nOffset, nCellW);
        // Wrapping follows the screen width, not the destination's width.
        if (nOffset >= g_nScreenWidth) {
            nOffset = 0;
            nLine = DDRectEnd(nLine, nCellH);
        }
    }
    if (g_lpDTCon) DDFlushSpriteQueue();
    return 1;
}

int DDDrawDebugTextF(DDSURFACEDATA* lpDst, int x, int y, int nCellW, int nCellH, DDSURFACEDATA* lpSheet,
                     const char* fmt, ...)
{
    char szText[256];
    va_list args;
    va_start(args, fmt);
    // The formatted text is cut to 255 characters.
    std::vsnprintf(szText, sizeof(szText), fmt, args);
    va_end(args);
    return DDDrawDebugText(lpDst, x, y, nCellW, nCellH, lpSheet, szText);
}
