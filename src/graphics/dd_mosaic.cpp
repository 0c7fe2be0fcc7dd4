#include "graphics/dd_draw.h"
#include "graphics/dd_pixel_access.h"
#include "graphics/dd_pixel_blits.h"

#include <optional>

namespace {

// One block of the rectangle: its offsets inside the rectangle.
struct Block {
    long long k0, k1, j0, j1;
};

// The device takes each block's top-left source pixel; a transparent one
// (keyed) leaves the block as it was.
template <class T>
std::optional<T> DeviceColour(cSurfaceLock& src, int sx, int sy, const Block& b, bool bKey, bool bBack)
{
    if (sx + b.k0 < 0 || sy + b.j0 < 0 || sx + b.k0 >= src.m_nWidth || sy + b.j0 >= src.m_nHeight) return {};
    const T p = DDRowOf<const T>(src, sy + b.j0)[sx + b.k0];
    if (bKey && DDIsTransparent(p, sizeof(T))) return {};
    if constexpr (sizeof(T) == 2) {
        if (!bBack) return p;
        const DDRGB c = DDUnpack16(p, g_PixelFormat);
        return static_cast<T>(DDPackBack16(c.r, c.g * 2, c.b));
    } else {
        return p | 0xFF000000u;
    }
}

// The blitter at 8 bits takes the top-left index; above it, the average of
// the block's pixels (keyed: of its opaque ones), 16-bit channels brought
// to 0..255 for it. A block without such pixels, or whose average is the
// transparent value (keyed), is left as it was.
template <class T>
std::optional<T> BlitterColour(cSurfaceLock& src, int sx, int sy, const Block& b, bool bKey)
{
    const DDSPAN cols = DDCommonSpan({b.k0, b.k1}, DDInsideSpan(sx, b.k1, src.m_nWidth));
    const DDSPAN rows = DDCommonSpan({b.j0, b.j1}, DDInsideSpan(sy, b.j1, src.m_nHeight));
    if constexpr (sizeof(T) == 1) {
        if (cols.lo != b.k0 || rows.lo != b.j0 || cols.Empty() || rows.Empty()) return {};
        const T p = DDRowOf<const T>(src, sy + b.j0)[sx + b.k0];
        if (bKey && p == g_dwTransmit) return {};
        return p;
    } else {
        const DDPIXELMASKS& m = g_PixelFormat;
        DWORD r = 0, g = 0, bl = 0, n = 0;
        for (long long j = rows.lo; j < rows.hi; ++j) {
            const T* in = DDRowOf<const T>(src, sy + j);
            for (long long k = cols.lo; k < cols.hi; ++k) {
                const T p = in[sx + k];
                if (bKey && p == g_dwTransmit) continue;
                const DDRGB c = DDChannelsOf(p);
                if constexpr (sizeof(T) == 2) {
                    r += DDTo255(c.r, m.nMaskRed);
                    g += DDTo255(c.g, m.nMaskGreen);
                    bl += DDTo255(c.b, m.nMaskBlue);
                } else {
                    r += c.r;
                    g += c.g;
                    bl += c.b;
                }
                ++n;
            }
        }
        if (!n) return {};
        DDRGB avg{r / n, g / n, bl / n};
        if constexpr (sizeof(T) == 2)
            avg = {DDFrom255(avg.r, m.nMaskRed), DDFrom255(avg.g, m.nMaskGreen), DDFrom255(avg.b, m.nMaskBlue)};
        const DWORD packed = sizeof(T) == 2 ? DDPack16(avg, m) : DDPack32(avg);
        if (bKey && packed == g_dwTransmit) return {};
        return static_cast<T>(packed);
    }
}

template <class T>
void Mosaic(cSurfaceLock& dst, int x, int y, int w, int h, int nCell, cSurfaceLock& src, int sx, int sy, bool bKey,
            bool bBack)
{
    const DDSPAN cols = DDInsideSpan(x, w, dst.m_nWidth), rows = DDInsideSpan(y, h, dst.m_nHeight);
    if (cols.Empty() || rows.Empty()) return;
    // Only the blocks that reach the destination are visited.
    for (long long by = rows.lo / nCell * nCell; by < rows.hi; by += nCell) {
        for (long long bx = cols.lo / nCell * nCell; bx < cols.hi; bx += nCell) {
            const Block b{bx, std::min<long long>(bx + nCell, w), by, std::min<long long>(by + nCell, h)};
            std::optional<T> c;
            if (g_lpDTCon) {
                if constexpr (sizeof(T) != 1) c = DeviceColour<T>(src, sx, sy, b, bKey, bBack);
            } else {
                c = BlitterColour<T>(src, sx, sy, b, bKey);
            }
            if (!c) continue;
            // The blitter's 32-bit pixels keep their fourth byte.
            for (long long j = std::max(b.j0, rows.lo); j < std::min(b.j1, rows.hi); ++j) {
                T* out = DDRowOf<T>(dst, y + j);
                for (long long k = std::max(b.k0, cols.lo); k < std::min(b.k1, cols.hi); ++k)
                    out[x + k] = sizeof(T) == 4 && !g_lpDTCon ? static_cast<T>((out[x + k] & 0xFF000000u) | *c) : *c;
            }
        }
    }
}

}  // namespace

int DDBltMosaic(DDSURFACEDATA* lpDst, int x, int y, int w, int h, int nCell, DDSURFACEDATA* lpSrc, int sx, int sy,
                int bColorKey)
{
    if (nCell <= 0) return 1;
    const bool bKey = bColorKey == 1, bBack = DDIsFullScreenBack(lpDst) != 0;
    DDDrawByCpu(lpDst, lpSrc, [&](cSurfaceLock& dst, cSurfaceLock& src, auto pixel) {
        Mosaic<decltype(pixel)>(dst, x, y, w, h, nCell, src, sx, sy, bKey, bBack);
    });
    return 1;
}
