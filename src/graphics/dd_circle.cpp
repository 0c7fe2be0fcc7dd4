#include "graphics/dd_draw.h"
#include "graphics/dd_shape_blits.h"
#include "graphics/dd_sprite_queue.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

long long FloorDiv(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
long long CeilDiv(long long a, long long b) { return -FloorDiv(-a, b); }

// Half the circle's width at row offset m: floor(sqrt(r x r - m x m)), kept
// below r so that no span is wider than 2r - 2.
long long HalfWidth(long long r, long long m)
{
    const long long q = r * r - m * m;
    if (q <= 0) return 0;
    const auto a = static_cast<long long>(std::floor(std::sqrt(static_cast<double>(q))));
    return a >= r ? r - 1 : a;
}

bool FitsInt(long long v) { return v >= INT_MIN && v <= INT_MAX; }

struct Circle {
    DDSURFACEDATA* lpDst;
    DDSURFACEDATA* lpSrc;
    long long dx, dy, sx, sy;
    long long lo, hi;  // the source columns the spans may take
    long long r;
    int nBand;
    int bColorKey;

    // The span of half width a at the rows t .. t + nBand - 1, cut to the
    // columns lo .. hi - 1 of the source.
    void DrawSpan(long long t, long long a) const
    {
        long long start = sx - a, x = dx - a, width = 2 * a;
        if (start < lo) {
            width -= lo - start;
            x += lo - start;
            start = lo;
        }
        if (start + width >= hi) width = hi - start;
        if (width <= 0 || !FitsInt(x) || !FitsInt(dy + t) || !FitsInt(sy + t)) return;
        const int w = static_cast<int>(width);
        if (g_lpDTCon)
            DDBltStretch(lpDst, static_cast<int>(x), static_cast<int>(dy + t), w, nBand, lpSrc, static_cast<int>(start),
                         static_cast<int>(sy + t), w, nBand, bColorKey);
        else
            DDBlt(lpDst, static_cast<int>(x), static_cast<int>(dy + t), w, nBand, lpSrc, static_cast<int>(start),
                  static_cast<int>(sy + t), bColorKey);
    }

    // Band k starts at t = r - nBand - k x nBand; a band reaching past the
    // rows -halfH .. halfH - 1 is moved inside them. Its width is the
    // circle's at its middle row.
    void DrawBand(long long k, long long halfH) const
    {
        long long t = r - nBand - k * nBand;
        if (t + nBand > halfH) t = halfH - nBand;
        else if (t < -halfH) t = -halfH;
        DrawSpan(t, HalfWidth(r, t + (nBand >> 1)));
    }
};

}  // namespace

int DDBltCircle(DDSURFACEDATA* lpDst, int dx, int dy, int halfW, int halfH, int r, int nBand, DDSURFACEDATA* lpSrc,
                int sx, int sy, int bColorKey)
{
    if (r <= 0 || nBand <= 0 || !lpDst || !lpSrc) return 1;
    DDGetAlias(&lpDst);
    DDGetAlias(&lpSrc);
    const Circle c{lpDst,
                   lpSrc,
                   dx,
                   dy,
                   sx,
                   sy,
                   std::max<long long>(static_cast<long long>(sx) - halfW, 0),
                   std::min<long long>(static_cast<long long>(sx) + halfW, lpSrc->nWidth),
                   r,
                   nBand,
                   bColorKey};
    DDBeginSpriteQueue(0);
    // The bands from the bottom of the circle up: those starting at halfH or
    // below are skipped, the walk ends above -r or at the first band ending
    // at -halfH or above. With halfH 0 or less at most one band is left,
    // moved up to end at halfH.
    const long long n = nBand, R = r, H = halfH;
    const long long kFirst = std::max(0LL, FloorDiv(R - n - H, n) + 1);
    const long long kLast = std::min(FloorDiv(2 * R - n, n), CeilDiv(R + H, n) - 1);
    if (kFirst <= kLast) {
        c.DrawBand(kFirst, H);
        // Between the first and the last band none is moved; only those
        // that reach the destination's rows are drawn.
        const long long kVisible0 = FloorDiv(R - n - (static_cast<long long>(lpDst->nHeight) - dy), n) + 1;
        const long long kVisible1 = CeilDiv(R + dy, n) - 1;
        for (long long k = std::max(kFirst + 1, kVisible0); k <= std::min(kLast - 1, kVisible1); ++k)
            c.DrawBand(k, H);
        if (kLast > kFirst) c.DrawBand(kLast, H);
    }
    return DDFlushSpriteQueue();
}
