#include "graphics/dd_draw.h"
#include "graphics/dd_pixel_access.h"
#include "graphics/dd_shape_blits.h"
#include "graphics/dd_trunc.h"

#include <cmath>

namespace {

struct Lens {
    int cx, cy, r, nDepth;
    int scx, scy;
    double dRR;  // R x R, R = trunc(sqrt(r x r + nDepth x nDepth))
};

// Source offset of a destination offset inside the disc: on the sphere of
// radius R the point at height z is seen from nDepth, so the middle is
// enlarged by R / nDepth and the rim stays in place.
int SourceOffset(long long u, int nDepth, double z)
{
    if (z == 0) return static_cast<int>(u);
    return DDTruncToInt(static_cast<double>(u) * nDepth / z + 0.5);
}

// put(destination pixel, source pixel or null) decides what is written;
// null stands for a point outside the disc or outside the source.
template <class T, class Put>
void DrawLens(cSurfaceLock& dst, cSurfaceLock& src, const Lens& l, Put put)
{
    const long long r = l.r, rr = r * r;
    const DDSPAN rows = DDInsideSpan(static_cast<long long>(l.cy) - r, 2 * r + 1, dst.m_nHeight);
    const DDSPAN cols = DDInsideSpan(static_cast<long long>(l.cx) - r, 2 * r + 1, dst.m_nWidth);
    for (long long j = rows.lo; j < rows.hi; ++j) {
        const long long v = j - r;
        T* out = DDRowOf<T>(dst, l.cy + v);
        for (long long k = cols.lo; k < cols.hi; ++k) {
            const long long u = k - r;
            T& d = out[l.cx + u];
            const long long q = u * u + v * v;
            if (q > rr) {
                put(d, static_cast<const T*>(nullptr));
                continue;
            }
            const double z = std::sqrt(l.dRR - static_cast<double>(q));
            const long long px = static_cast<long long>(l.scx) + SourceOffset(u, l.nDepth, z);
            const long long py = static_cast<long long>(l.scy) + SourceOffset(v, l.nDepth, z);
            if (px < 0 || py < 0 || px >= src.m_nWidth || py >= src.m_nHeight) put(d, static_cast<const T*>(nullptr));
            else put(d, DDRowOf<const T>(src, py) + px);
        }
    }
}

}  // namespace

int DDBltLens(DDSURFACEDATA* lpDst, int cx, int cy, int r, int nDepth, DDSURFACEDATA* lpSrc, int scx, int scy,
              int bColorKey, int bClear)
{
    if (r < 0 || nDepth < 0 || !lpDst || !lpSrc) return 1;
    const double dR = std::trunc(std::sqrt(static_cast<double>(r) * r + static_cast<double>(nDepth) * nDepth));
    if (!(nDepth < dR)) return 1;
    cSurfaceLock dst, src;
    if (!DDLockPair(dst, lpDst, src, lpSrc)) return 1;
    const Lens l{cx, cy, r, nDepth, scx, scy, dR * dR};
    const int nBytes = dst.m_nBytesPerPixel;
    if (g_lpDTCon && g_nBpp == 16 && nBytes == 2) {
        const bool bKey = bColorKey == 1, bBack = DDIsFullScreenBack(lpDst) != 0;
        DrawLens<WORD>(dst, src, l, [&](WORD& d, const WORD* s) {
            if (!s || (bKey && DDIsTransparent(*s, 2))) return;
            if (!bBack) {
                d = *s;
                return;
            }
            const DDRGB c = DDUnpack16(*s, g_PixelFormat);
            d = static_cast<WORD>(DDPackBack16(c.r, c.g * 2, c.b));
        });
    } else if (g_lpDTCon && g_nBpp == 32 && nBytes == 4) {
        // Pixels of alpha 0 are never drawn; bClear clears what they and
        // the points outside the source or the disc would leave.
        DrawLens<DWORD>(dst, src, l, [&](DWORD& d, const DWORD* s) {
            if (s && *s > 0x00FFFFFFu) d = *s;
            else if (bClear == 1) d = 0;
        });
    } else if (!g_lpDTCon && nBytes * 8 == g_nBpp) {
        auto put = [](auto& d, const auto* s) {
            if (s && *s != g_dwTransmit) d = *s;
        };
        if (nBytes == 1) DrawLens<BYTE>(dst, src, l, put);
        else if (nBytes == 2) DrawLens<WORD>(dst, src, l, put);
        else DrawLens<DWORD>(dst, src, l, put);
    }
    src.Unlock();
    dst.Unlock();
    return 1;
}
