/*
 * Frames drawn as four filled bars inside one rectangle batch, pictures framed on their outside,
 * and numbers drawn digit by digit from a strip of ten cells.
 */
#include "graphics/dd_draw.h"
#include "graphics/dd_effects.h"
#include "graphics/dd_sprite_queue.h"

void DDDrawFrame(DDSURFACEDATA* lpDst, int x, int y, int w, int h, int t, DWORD dwPalNum)
{
    // The four bars are queued together and drawn at the flush. Corners lie in two bars and are
    // filled twice.
    DDBeginRectBatch();
    DDFillRect(lpDst, x, y, w, t, dwPalNum);
    DDFillRect(lpDst, x, y + h - t, w, t, dwPalNum);
    DDFillRect(lpDst, x, y, t, h, dwPalNum);
    DDFillRect(lpDst, x + w - t, y, t, h, dwPalNum);
    DDFlushRectBatch();
}

void DDBltFramed(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int t, DWORD dwPalNum)
{
    // The picture is copied from the source's origin with colour keying on, and the frame is drawn
    // t pixels outside it, so the bars do not cover the picture.
    DDBlt(lpDst, x, y, w, h, lpSrc, 0, 0, 1);
    DDDrawFrame(lpDst, x - t, y - t, w + 2 * t, h + 2 * t, t, dwPalNum);
}

void DDDrawNumber(DDSURFACEDATA* lpDst, int x, int y, int nCellW, int nCellH, DDSURFACEDATA* lpDigits, int sx, int sy,
                  int bColorKey, int nValue, int nMinDigits, int bCenter)
{
    // Numbers are drawn without sign; a negative value shows its digits.
    unsigned v = nValue < 0 ? 0u - static_cast<unsigned>(nValue) : static_cast<unsigned>(nValue);
    // Ten digits hold any 32-bit unsigned value, whose largest is 4294967295. Digits are collected
    // least significant first, and zero yields the single digit 0.
    int digits[10];
    int n = 0;
    do {
        digits[n++] = static_cast<int>(v % 10);
        v /= 10;
    } while (v && n < 10);
    // No leading zeros are drawn. Missing digits move the number instead: with nMinDigits 5, 3
    // digits and cells of 8, it shifts 16 to the right, or 8 when centred.
    if (n < nMinDigits) {
        const int nMove = nCellW * (nMinDigits - n);
        x += bCenter ? nMove / 2 : nMove;
    }
    for (int i = n - 1; i >= 0; --i) {
        // Digit d is taken from sx + nCellW x d, so the strip holds 0 to 9 from left to right.
        DDBlt(lpDst, x, y, nCellW, nCellH, lpDigits, sx + nCellW * digits[i], sy, bColorKey);
        x += nCellW;
    }
}
