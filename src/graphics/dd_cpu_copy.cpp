/*
 * Copies a rectangle of pixels between two locked surfaces on the CPU, at 16 or 32 bits per pixel,
 * either one-to-one or stretched by nearest sampling. DDCpuCopy locks both records, checks the
 * pixel sizes and display depth, then picks the pixel type and a converter. Copy sends equal sizes
 * to CopyEqual and everything else to CopyStretch. Both loops clip with 64-bit indices, skip
 * key-transparent source pixels when asked, and pass each kept pixel through the converter.
 */
#include "graphics/dd_cpu_copy.h"

#include "graphics/dd_display.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_lock.h"

#include <algorithm>

namespace {

// A 16-bit source pixel is transparent when neither bit 15 nor bit 13 is set.
constexpr WORD TRANSPARENCY_BITS_16 = 0xA000;

// Pixel converter for 16-bit copies. It is the identity unless bRepack is set; then it moves each
// channel from the texture masks (g_PixelFormat) to the back-buffer masks (g_BackPixelFormat).
struct Conv16 {
    bool bRepack;  // A1R5G5B5 texels into the R5G6B5 full-screen back buffer
    WORD operator()(WORD p) const
    {
        if (!bRepack) return p;
        const DDPIXELMASKS& s = g_PixelFormat;
        const DDPIXELMASKS& d = g_BackPixelFormat;
        const unsigned r = (p >> s.nShiftRed) & s.nMaskRed;
        // With the full-screen 16-bit masks from DDInitD3D, green has mask 31 in and 63 out, so it
        // is doubled to span the wider range. For example, 0x7FFF gives r=31, g=62, b=31, which
        // packs to 0xFFDF.
        const unsigned g = ((p >> s.nShiftGreen) & s.nMaskGreen) * 2;
        const unsigned b = (p >> s.nShiftBlue) & s.nMaskBlue;
        return static_cast<WORD>((r << d.nShiftRed) | (g << d.nShiftGreen) | (b << d.nShiftBlue));
    }
};

// The colour-key test on raw source pixels: a 16-bit pixel with both TRANSPARENCY_BITS_16 bits
// clear, or a 32-bit pixel whose top byte is zero.
template <class T>
bool Transparent(T p)
{
    if constexpr (sizeof(T) == 2) return (p & TRANSPARENCY_BITS_16) == 0;
    else return (p >> 24) == 0;
}

// Clips to columns k0..k1 and rows j0..j1 so that both x+k and sx+k lie inside their surfaces. For
// example, x=-3, sx=2, w=10, destination width 5 and source width 8 give k0=3 and
// k1=min(10,8,6)=6, so columns 3..5 are copied.
template <class T, class Conv>
void CopyEqual(cSurfaceLock& d, int x, int y, int w, int h, cSurfaceLock& s, int sx, int sy, bool bKey, Conv conv)
{
    // Only the columns and rows inside both surfaces (in 64 bits: the
    // numbers may come from damaged data).
    const long long k0 = std::max({0LL, -static_cast<long long>(x), -static_cast<long long>(sx)});
    const long long k1 = std::min({static_cast<long long>(w), static_cast<long long>(d.m_nWidth) - x,
                                   static_cast<long long>(s.m_nWidth) - sx});
    const long long j0 = std::max({0LL, -static_cast<long long>(y), -static_cast<long long>(sy)});
    const long long j1 = std::min({static_cast<long long>(h), static_cast<long long>(d.m_nHeight) - y,
                                   static_cast<long long>(s.m_nHeight) - sy});
    for (long long j = j0; j < j1; ++j) {
        // Both row pointers are offset by the rectangle origin, so out[k] and in[k] address
        // columns x+k and sx+k.
        T* out = reinterpret_cast<T*>(d.m_lpBits + (y + j) * d.m_nPitch) + x;
        const T* in = reinterpret_cast<const T*>(s.m_lpBits + (sy + j) * s.m_nPitch) + sx;
        for (long long k = k0; k < k1; ++k) {
            const T p = in[k];
            if (bKey && Transparent(p)) continue;
            out[k] = conv(p);
        }
    }
}

// A float offset as an int; values past the int range cannot name a pixel.
long long Offset(float v)
{
    // Out-of-range values, infinities and NaN map to ±2^62, which lies outside any surface, so the
    // callers' bounds checks reject them. NaN fails v > 0 and gets the negative value.
    if (!(v > -4.0e18f && v < 4.0e18f)) return v > 0 ? (1LL << 62) : -(1LL << 62);
    return static_cast<long long>(v);
}

// Nearest sampling: destination column k reads source offset k*sw/w, truncated toward zero. For
// example, w=4 and sw=2 give ratio 0.5, so k=0..3 read offsets 0, 0, 1, 1. The destination is
// clipped up front; the source is checked per pixel because its index comes from a float.
template <class T, class Conv>
void CopyStretch(cSurfaceLock& d, int x, int y, int w, int h, cSurfaceLock& s, int sx, int sy, int sw, int sh,
                 bool bKey, Conv conv)
{
    // w and h are positive here because DDCpuCopy returns earlier otherwise, so both ratios are
    // finite.
    const float ratioX = static_cast<float>(sw) / static_cast<float>(w);
    const float ratioY = static_cast<float>(sh) / static_cast<float>(h);
    // Destination rows and columns outside the surface are never visited.
    const long long j0 = std::max(0LL, -static_cast<long long>(y));
    const long long j1 = std::min(static_cast<long long>(h), static_cast<long long>(d.m_nHeight) - y);
    const long long k0 = std::max(0LL, -static_cast<long long>(x));
    const long long k1 = std::min(static_cast<long long>(w), static_cast<long long>(d.m_nWidth) - x);
    for (long long j = j0; j < j1; ++j) {
        const long long srow = sy + Offset(static_cast<float>(j) * ratioY);
        // A source row outside the surface leaves that whole destination row untouched.
        if (srow < 0 || srow >= s.m_nHeight) continue;
        T* out = reinterpret_cast<T*>(d.m_lpBits + (y + j) * d.m_nPitch) + x;
        const T* in = reinterpret_cast<const T*>(s.m_lpBits + srow * s.m_nPitch);
        for (long long k = k0; k < k1; ++k) {
            const long long o = Offset(static_cast<float>(k) * ratioX);
            long long col;
            if (sw >= 0) {
                // Keeps only offsets inside [0, sw) for a positive source width.
                if (o < 0 || o >= sw) continue;
                col = sx + o;
            } else {
                // A negative sw samples leftwards from sx. Offsets must lie in (sw, 0] and are
                // shifted by one, so sw=-4 and w=4 read columns sx-1, sx-2, sx-3 and sx-4.
                if (o <= sw || o > 0) continue;
                col = sx + o - 1;
            }
            // The offset test does not cover an origin near the edge; this check does.
            if (col < 0 || col >= s.m_nWidth) continue;
            const T p = in[col];
            if (bKey && Transparent(p)) continue;
            out[k] = conv(p);
        }
    }
}

// Equal sizes take the copy that clips the source up front. Any scaling, or a negative source
// size, takes the sampled path.
template <class T, class Conv>
void Copy(cSurfaceLock& d, int x, int y, int w, int h, cSurfaceLock& s, int sx, int sy, int sw, int sh, bool bKey,
          Conv conv)
{
    if (sw == w && sh == h) CopyEqual<T>(d, x, y, w, h, s, sx, sy, bKey, conv);
    else CopyStretch<T>(d, x, y, w, h, s, sx, sy, sw, sh, bKey, conv);
}

}  // namespace

// Returns with nothing written when the size is empty, a lock fails, the two pixel sizes differ,
// or the display is not 16 or 32 bits.
void DDCpuCopy(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int sw, int sh,
               int bColorKey)
{
    if (w <= 0 || h <= 0) return;
    cSurfaceLock dst, src;
    if (!dst.Lock(lpDst) || !src.Lock(lpSrc)) return;
    if (dst.m_nBytesPerPixel != src.m_nBytesPerPixel || (g_nBpp != 16 && g_nBpp != 32)) return;
    // Only the value 1 turns colour keying on; other non-zero values leave it off.
    const bool bKey = bColorKey == 1;
    if (dst.m_nBytesPerPixel == 2) {
        // Repacking is chosen by destination: only the full-screen back buffer gets its channels
        // moved.
        const Conv16 conv{DDIsFullScreenBack(lpDst) != 0};
        Copy<WORD>(dst, x, y, w, h, src, sx, sy, sw, sh, bKey, conv);
    } else if (dst.m_nBytesPerPixel == 4) {
        Copy<DWORD>(dst, x, y, w, h, src, sx, sy, sw, sh, bKey, [](DWORD p) { return p; });
    }
    src.Unlock();
    dst.Unlock();
}
