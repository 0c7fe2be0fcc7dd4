#include "graphics/dd_draw.h"
#include "graphics/dd_pixel_access.h"
#include "graphics/dd_shape_blits.h"
#include "graphics/dd_trunc.h"

#include <cmath>
#include <vector>

namespace {

struct Lens {
    int cx, cy, r, nDepth;
    int scx, scy;
    double dRR;  // R x R, R = trunc(sqrt(r x r + nDepth x nDepth))
};

// Where the points (+-u, +-v) of the disc look: the source offsets
// trunc(u x nDepth / z + 0.5) and trunc(v x nDepth / z + 0.5) for both
// signs (z the sphere's height there; at the rim, where z is 0, the point
// stays). IEEE division keeps the quotient's sign exact, so the four
// quadrants share one square root and two divisions.
struct Sight {
    bool bInside;  // u x u + v x v <= r x r
    int ouPlus, ouMinus, ovPlus, ovMinus;
};

Sight SightOf(long long au, long long av, const Lens& l)
{
    const long long q = au * au + av * av;
    if (q > static_cast<long long>(l.r) * l.r) return {false, 0, 0, 0, 0};
    const double z = std::sqrt(l.dRR - static_cast<double>(q));
    if (z == 0) {
        const int u = static_cast<int>(au), v = static_cast<int>(av);
        return {true, u, -u, v, -v};
    }
    const double a = static_cast<double>(au) * l.nDepth / z, b = static_cast<double>(av) * l.nDepth / z;
    return {true, DDTruncToInt(a + 0.5), DDTruncToInt(-a + 0.5), DDTruncToInt(b + 0.5), DDTruncToInt(-b + 0.5)};
}

// put(destination pixel, source pixel or null) decides what is written;
// null stands for a point outside the disc or outside the source.
template <class T, class Put>
void DrawLens(cSurfaceLock& dst, cSurfaceLock& src, const Lens& l, Put put)
{
    const long long r = l.r;
    const DDSPAN rows = DDInsideSpan(static_cast<long long>(l.cy) - r, 2 * r + 1, dst.m_nHeight);
    const DDSPAN cols = DDInsideSpan(static_cast<long long>(l.cx) - r, 2 * r + 1, dst.m_nWidth);
    if (rows.Empty() || cols.Empty()) return;
    // The |u| of the visible columns, and of the visible rows |v|, each
    // |v| done once for the rows v and -v.
    const long long u0 = cols.lo - r, u1 = cols.hi - 1 - r, v0 = rows.lo - r, v1 = rows.hi - 1 - r;
    auto absRange = [](long long a, long long b) {
        const long long lo = a <= 0 && b >= 0 ? 0 : std::min(std::abs(a), std::abs(b));
        return DDSPAN{lo, std::max(std::abs(a), std::abs(b)) + 1};
    };
    const DDSPAN us = absRange(u0, u1), vs = absRange(v0, v1);
    std::vector<Sight> sights(static_cast<size_t>(us.hi - us.lo));
    for (long long av = vs.lo; av < vs.hi; ++av) {
        for (long long au = us.lo; au < us.hi; ++au) sights[static_cast<size_t>(au - us.lo)] = SightOf(au, av, l);
        for (long long v : {av, -av}) {
            if (v < v0 || v > v1 || (v < 0 && av == 0)) continue;
            T* out = DDRowOf<T>(dst, l.cy + v);
            for (long long u = u0; u <= u1; ++u) {
                T& d = out[l.cx + u];
                const Sight& s = sights[static_cast<size_t>(std::abs(u) - us.lo)];
                if (!s.bInside) {
                    put(d, static_cast<const T*>(nullptr));
                    continue;
                }
                const long long px = static_cast<long long>(l.scx) + (u < 0 ? s.ouMinus : s.ouPlus);
                const long long py = static_cast<long long>(l.scy) + (v < 0 ? s.ovMinus : s.ovPlus);
                const bool bOff = px < 0 || py < 0 || px >= src.m_nWidth || py >= src.m_nHeight;
                put(d, bOff ? static_cast<const T*>(nullptr) : DDRowOf<const T>(src, py) + px);
            }
        }
    }
}

}  // namespace

int DDBltLens(DDSURFACEDATA* lpDst, int cx, int cy, int r, int nDepth, DDSURFACEDATA* lpSrc, int scx, int scy,
              int bColorKey, int bClear)
{
    if (r < 0 || nDepth < 0) return 1;
    const double dR = std::trunc(std::sqrt(static_cast<double>(r) * r + static_cast<double>(nDepth) * nDepth));
    if (!(nDepth < dR)) return 1;
    const Lens l{cx, cy, r, nDepth, scx, scy, dR * dR};
    const bool bKey = bColorKey == 1, bBack = DDIsFullScreenBack(lpDst) != 0;
    DDDrawByCpu(lpDst, lpSrc, [&](cSurfaceLock& dst, cSurfaceLock& src, auto pixel) {
        using T = decltype(pixel);
        if (!g_lpDTCon) {
            DrawLens<T>(dst, src, l, [](T& d, const T* s) {
                if (s && *s != g_dwTransmit) d = *s;
            });
        } else if constexpr (sizeof(T) == 2) {
            DrawLens<T>(dst, src, l, [&](T& d, const T* s) {
                if (!s || (bKey && DDIsTransparent(*s, 2))) return;
                if (!bBack) {
                    d = *s;
                    return;
                }
                const DDRGB c = DDUnpack16(*s, g_PixelFormat);
                d = static_cast<T>(DDPackBack16(c.r, c.g * 2, c.b));
            });
        } else if constexpr (sizeof(T) == 4) {
            // Pixels of alpha 0 are never drawn; bClear clears what they and
            // the points outside the source or the disc would leave.
            DrawLens<T>(dst, src, l, [&](T& d, const T* s) {
                if (s && *s > 0x00FFFFFFu) d = *s;
                else if (bClear == 1) d = 0;
            });
        }
    });
    return 1;
}
