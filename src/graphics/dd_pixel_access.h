#pragma once
// Pixel access shared by the CPU blits: their frame of locks and depths,
// the rows of a locked surface, the ranges of offsets that stay inside a
// surface, the channels of 16- and 32-bit pixels with their 0..255 scales,
// how a computed colour is written, and the transparency of a source pixel.
#include "graphics/dd_display.h"
#include "graphics/dd_lock.h"
#include "graphics/dd_palette.h"

#include <algorithm>
#include <cstddef>
#include <vector>

template <class T>
inline T* DDRowOf(const cSurfaceLock& lock, long long y)
{
    return reinterpret_cast<T*>(lock.m_lpBits + static_cast<std::ptrdiff_t>(y) * lock.m_nPitch);
}

// The offsets k in [0, nCount) for which nStart + k lies in [0, nLimit); in
// 64 bits, since the numbers may come from damaged data.
struct DDSPAN {
    long long lo, hi;
    bool Empty() const { return lo >= hi; }
};
inline DDSPAN DDInsideSpan(long long nStart, long long nCount, int nLimit)
{
    return {std::max(0LL, -nStart), std::min(nCount, static_cast<long long>(nLimit) - nStart)};
}
inline DDSPAN DDCommonSpan(DDSPAN a, DDSPAN b) { return {std::max(a.lo, b.lo), std::min(a.hi, b.hi)}; }

// The frame of every CPU pixel blit: the destination, then the source, is
// locked, and draw(dst, src, pixel) is called with a pixel value of the
// depth's type (BYTE only on the blitter, which has 8-bit surfaces); other
// depths and pictures whose pixel sizes differ draw nothing. False when a
// lock fails.
template <class Draw>
inline bool DDDrawByCpu(DDSURFACEDATA* lpDst, DDSURFACEDATA* lpSrc, Draw draw)
{
    cSurfaceLock dst, src;
    if (!lpDst || !lpSrc || !dst.Lock(lpDst) || !src.Lock(lpSrc)) return false;
    if (dst.m_nBytesPerPixel == src.m_nBytesPerPixel && dst.m_nBytesPerPixel * 8 == g_nBpp) {
        if (g_nBpp == 8 && !g_lpDTCon) draw(dst, src, BYTE{});
        else if (g_nBpp == 16) draw(dst, src, WORD{});
        else if (g_nBpp == 32) draw(dst, src, DWORD{});
    }
    src.Unlock();
    dst.Unlock();
    return true;
}

// One colour channel of a 16-bit pixel in the layout's own scale.
inline DWORD DDChannel(DWORD p, int nShift, int nMask) { return (p >> nShift) & static_cast<DWORD>(nMask); }

struct DDRGB {
    DWORD r, g, b;
};
inline DDRGB DDUnpack16(DWORD p, const DDPIXELMASKS& m)
{
    return {DDChannel(p, m.nShiftRed, m.nMaskRed), DDChannel(p, m.nShiftGreen, m.nMaskGreen),
            DDChannel(p, m.nShiftBlue, m.nMaskBlue)};
}
inline DWORD DDPack16(DDRGB c, const DDPIXELMASKS& m)
{
    return ((c.r & static_cast<DWORD>(m.nMaskRed)) << m.nShiftRed) |
           ((c.g & static_cast<DWORD>(m.nMaskGreen)) << m.nShiftGreen) |
           ((c.b & static_cast<DWORD>(m.nMaskBlue)) << m.nShiftBlue);
}
// The opaque alpha bit of a device texture pixel.
inline DWORD DDAlphaBit16() { return static_cast<DWORD>(g_PixelFormat.nMaskAlpha & 1) << g_PixelFormat.nShiftAlpha; }
// Texture-layout channels put into the full-screen back buffer: the 5-bit
// green counts twice in its 6 bits; no alpha bit.
inline DWORD DDPackBack16(DWORD r, DWORD g6, DWORD b)
{
    const DDPIXELMASKS& m = g_BackPixelFormat;
    return (r << m.nShiftRed) | (g6 << m.nShiftGreen) | (b << m.nShiftBlue);
}
inline DDRGB DDUnpack32(DWORD p) { return {(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF}; }
inline DWORD DDPack32(DDRGB c) { return (c.r << 16) | (c.g << 8) | c.b; }

// Whether a source pixel is left out by a keyed blit: on the device a
// 16-bit pixel with neither bit 15 nor bit 13 set and a 32-bit pixel of
// alpha 0; on the blitter the transparent value itself.
inline bool DDIsTransparent(DWORD p, int nBytesPerPixel)
{
    if (!g_lpDTCon) return p == g_dwTransmit;
    if (nBytesPerPixel == 2) return (p & 0xA000u) == 0;
    return (p >> 24) == 0;
}

// Channel values of 0 to nMask brought to 0 to 255 and back, by integer
// division (a layout without the channel gives 0).
inline DWORD DDTo255(DWORD v, int nMask) { return nMask > 0 ? v * 255 / static_cast<DWORD>(nMask) : 0; }
inline DWORD DDFrom255(DWORD v, int nMask) { return nMask > 0 ? v * static_cast<DWORD>(nMask) / 255 : 0; }

// The same both ways as tables, for routines that scale every pixel.
class cChannelScale {
public:
    explicit cChannelScale(int nMask) : m_To(static_cast<size_t>(std::max(nMask, 0)) + 1), m_From(256)
    {
        for (size_t v = 0; v < m_To.size(); ++v) m_To[v] = DDTo255(static_cast<DWORD>(v), nMask);
        for (size_t v = 0; v < m_From.size(); ++v) m_From[v] = DDFrom255(static_cast<DWORD>(v), nMask);
    }
    // v is a channel value (at most the mask); w at most 255.
    DWORD To(DWORD v) const { return m_To[v]; }
    DWORD From(DWORD w) const { return m_From[w]; }

private:
    std::vector<DWORD> m_To, m_From;
};

// A computed colour written over the destination pixel d: the device's
// full-screen back buffer takes it in its own layout (c.g already 6 bits
// wide), other device surfaces with the alpha bit or alpha 255; the
// blitter's 16-bit surfaces without alpha, its 32-bit ones keeping d's
// fourth byte.
template <class T>
inline T DDComposePixel(DDRGB c, T d, bool bBack)
{
    if constexpr (sizeof(T) == 2) {
        if (!g_lpDTCon) return static_cast<T>(DDPack16(c, g_PixelFormat));
        if (bBack) return static_cast<T>(DDPackBack16(c.r, c.g, c.b));
        return static_cast<T>(DDPack16(c, g_PixelFormat) | DDAlphaBit16());
    } else {
        if (g_lpDTCon) return 0xFF000000u | DDPack32(c);
        return (d & 0xFF000000u) | DDPack32(c);
    }
}

template <class T>
inline DDRGB DDChannelsOf(T p)
{
    if constexpr (sizeof(T) == 2) return DDUnpack16(p, g_PixelFormat);
    else return DDUnpack32(p);
}

// Calls f(destination pixel, source pixel) for every offset of the w x h
// rectangle whose destination (x, y) and source (sx, sy) pixels both lie
// inside their surfaces.
template <class T, class F>
inline void DDForEachPair(cSurfaceLock& dst, int x, int y, int w, int h, cSurfaceLock& src, int sx, int sy, F f)
{
    const DDSPAN cols = DDCommonSpan(DDInsideSpan(x, w, dst.m_nWidth), DDInsideSpan(sx, w, src.m_nWidth));
    const DDSPAN rows = DDCommonSpan(DDInsideSpan(y, h, dst.m_nHeight), DDInsideSpan(sy, h, src.m_nHeight));
    for (long long j = rows.lo; j < rows.hi; ++j) {
        T* out = DDRowOf<T>(dst, y + j);
        const T* in = DDRowOf<const T>(src, sy + j);
        for (long long k = cols.lo; k < cols.hi; ++k) f(out[x + k], in[sx + k]);
    }
}
