/*
 * Composite effects that cut a source picture into bands or quarters and draw each piece at a
 * shifted position with DDBlt, or stretch one whole picture with DDBltStretch. The wave, interlace
 * and quarter effects put their several blits between DDBeginSpriteQueue(0) and
 * DDFlushSpriteQueue. The turn-over effect draws a single stretched blit per call, and the step
 * number decides its width and which of two sources it uses.
 */
#include "graphics/dd_draw.h"
#include "graphics/dd_effects.h"
#include "graphics/dd_sprite_queue.h"
#include "graphics/dd_trunc.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double RADIANS = 0.017453292519943295;

}  // namespace

void DDBltWave(DDSURFACEDATA* lpDst, int x, int y, int w, int h, int nWaves, double dAmplitude, int nPhase, int nBand,
               DDSURFACEDATA* lpSrc, int sx, int sy, int bColorKey, int bVertical)
{
    // A band of zero or fewer lines would never advance r, so nothing is drawn.
    if (nBand <= 0) return;
    const int nLines = bVertical ? w : h;
    if (nLines <= 0) return;
    DDBeginSpriteQueue(0);
    const double k = nWaves * RADIANS;
    double dAngle = 0.0;
    for (int r = 0; r < nLines; r += nBand) {
        // The angle moves nBand x 360 / nLines per band, so the bands together span 360 degrees,
        // times nWaves in the sine. It grows before its first use: with h 100 and nBand 10, the
        // bands use 36, 72, ... 360.
        dAngle += static_cast<double>(nBand) * 360.0 / static_cast<double>(nLines);
        const int nOffset = DDTruncToInt(dAmplitude * std::sin(k * (nPhase + dAngle)));
        // The last band may be short. With 105 lines and a band of 10, the band at r = 100 has 5
        // lines.
        const int n = std::min(nBand, nLines - r);
        if (bVertical) DDBlt(lpDst, x + r, y + nOffset, n, h, lpSrc, sx + r, sy, bColorKey);
        else DDBlt(lpDst, x + nOffset, y + r, w, n, lpSrc, sx, sy + r, bColorKey);
    }
    DDFlushSpriteQueue();
}

void DDBltInterlace(DDSURFACEDATA* lpDst, int x, int y, int w, int h, int nBand, int nShift, DDSURFACEDATA* lpSrc,
                    int sx, int sy, int bColorKey, int bVertical)
{
    // A band of zero means no interlacing, so the picture is copied in one plain blit.
    if (nBand == 0) {
        DDBlt(lpDst, x, y, w, h, lpSrc, sx, sy, bColorKey);
        return;
    }
    if (nBand < 0) return;
    DDBeginSpriteQueue(0);
    // Only whole bands are counted. With h 25 and nBand 10 there are 2 bands.
    const int nBands = (bVertical ? w : h) / nBand;
    // Odd bands are drawn first, shifted by -nShift, then even bands, shifted by +nShift, so
    // neighbouring bands move in opposite directions.
    for (int nParity = 1; nParity >= 0; --nParity) {
        const int d = nParity ? -nShift : nShift;
        for (int i = nParity; i < nBands; i += 2) {
            const int o = i * nBand;
            if (bVertical) DDBlt(lpDst, x + o, y + d, nBand, h, lpSrc, sx + o, sy, bColorKey);
            else DDBlt(lpDst, x + d, y + o, w, nBand, lpSrc, sx, sy + o, bColorKey);
        }
    }
    DDFlushSpriteQueue();
}

void DDBltTurnOver(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrcA, int sxA, int syA,
                   DDSURFACEDATA* lpSrcB, int sxB, int syB, int sw, int sh, int bColorKey, int nStep, int nAxis)
{
    if ((nAxis != 0 && nAxis != 1) || nStep < 0) return;
    const int s = nAxis == 0 ? w : h;
    const int u = s / 2;
    if (u <= 0) return;
    // v is the inset of each edge and rises and falls like a triangle. With u 50, step 10 gives v
    // 10, and step 60 gives 50 - 10 - 1 = 39.
    const int v = (nStep / u) % 2 == 0 ? nStep % u : u - nStep % u - 1;
    // The side flips when the picture is narrowest. With s 100 and u 50, steps 0-49 use side A and
    // 50-149 use side B. Both step 49 and step 50 have v 49.
    const int nSide = ((nStep + u) / s) % 2;
    DDSURFACEDATA* lpSrc = nSide ? lpSrcB : lpSrcA;
    const int sx = nSide ? sxB : sxA, sy = nSide ? syB : syA;
    // The destination shrinks by v on both sides while the full source rectangle is stretched into
    // it.
    if (nAxis == 0) DDBltStretch(lpDst, x + v, y, w - 2 * v, h, lpSrc, sx, sy, sw, sh, bColorKey);
    else DDBltStretch(lpDst, x, y + v, w, h - 2 * v, lpSrc, sx, sy, sw, sh, bColorKey);
}

void DDBltQuarters(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy,
                   int nOffset, int bColorKey)
{
    // Half sizes are truncated, so each quarter is w/2 by h/2. Each quarter then moves nOffset
    // outward along both axes from the picture's centre.
    const int hw = w / 2, hh = h / 2;
    DDBeginSpriteQueue(0);
    DDBlt(lpDst, x - nOffset, y - nOffset, hw, hh, lpSrc, sx, sy, bColorKey);
    DDBlt(lpDst, x + hw + nOffset, y - nOffset, hw, hh, lpSrc, sx + hw, sy, bColorKey);
    DDBlt(lpDst, x - nOffset, y + hh + nOffset, hw, hh, lpSrc, sx, sy + hh, bColorKey);
    DDBlt(lpDst, x + hw + nOffset, y + hh + nOffset, hw, hh, lpSrc, sx + hw, sy + hh, bColorKey);
    DDFlushSpriteQueue();
}
