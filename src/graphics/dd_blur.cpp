#include "core/report_log.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_pixel_access.h"
#include "graphics/dd_pixel_blits.h"

namespace {

// Every destination pixel is the average of the box of offsets
// (k + dx, j + dy), dx in [-rx, rx) and dy in [-ry, ry), that lie inside
// the rectangle and whose source pixels lie inside the source; keyed blits
// leave transparent samples out, and a transparent pixel of its own keeps
// the destination pixel.
template <class T>
void Blur(cSurfaceLock& dst, int x, int y, int w, int h, int rx, int ry, cSurfaceLock& src, int sx, int sy, bool bKey,
          bool bBack)
{
    const DDSPAN sampleCols = DDInsideSpan(sx, w, src.m_nWidth), sampleRows = DDInsideSpan(sy, h, src.m_nHeight);
    const DDSPAN cols = DDCommonSpan(DDInsideSpan(x, w, dst.m_nWidth), sampleCols);
    const DDSPAN rows = DDCommonSpan(DDInsideSpan(y, h, dst.m_nHeight), sampleRows);
    for (long long j = rows.lo; j < rows.hi; ++j) {
        T* out = DDRowOf<T>(dst, y + j);
        const T* own = DDRowOf<const T>(src, sy + j);
        const long long j0 = std::max(j - ry, sampleRows.lo), j1 = std::min(j + ry, sampleRows.hi);
        for (long long k = cols.lo; k < cols.hi; ++k) {
            if (bKey && DDIsTransparent(own[sx + k], sizeof(T))) continue;
            const long long k0 = std::max(k - rx, sampleCols.lo), k1 = std::min(k + rx, sampleCols.hi);
            DWORD r = 0, g = 0, b = 0, n = 0;
            for (long long jj = j0; jj < j1; ++jj) {
                const T* in = DDRowOf<const T>(src, sy + jj);
                for (long long kk = k0; kk < k1; ++kk) {
                    const T p = in[sx + kk];
                    if (bKey && DDIsTransparent(p, sizeof(T))) continue;
                    const DDRGB c = DDChannelsOf(p);
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    ++n;
                }
            }
            if (!n) continue;
            DDRGB avg{r / n, g / n, b / n};
            if (bBack) avg.g *= 2;
            out[x + k] = DDComposePixel<T>(avg, out[x + k], bBack);
        }
    }
}

}  // namespace

int DDBltBlur(DDSURFACEDATA* lpDst, int x, int y, int w, int h, int nRadiusX, int nRadiusY, DDSURFACEDATA* lpSrc,
              int sx, int sy, int bColorKey)
{
    if (nRadiusX <= 0 || nRadiusY <= 0) return 1;
    if (g_nBpp == 8) {
        WriteDebugLog("8ビットぼかしは不可能！");
        return 1;
    }
    const bool bKey = bColorKey == 1, bBack = DDIsFullScreenBack(lpDst) != 0;
    DDDrawByCpu(lpDst, lpSrc, [&](cSurfaceLock& dst, cSurfaceLock& src, auto pixel) {
        using T = decltype(pixel);
        if constexpr (sizeof(T) > 1) Blur<T>(dst, x, y, w, h, nRadiusX, nRadiusY, src, sx, sy, bKey, bBack);
    });
    return 1;
}
