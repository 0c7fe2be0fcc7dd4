/*
 * Blends a saved source surface with a solid colour into a destination, channel by channel, for
 * 16- and 32-bit blitter screens. nAlpha is the weight of the source out of 256. Both surfaces are
 * locked through cSurfaceLock and walked row by row using each one's pitch.
 */
#include "core/report_log.h"
#include "graphics/dd_display.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_lock.h"
#include "graphics/dd_palette_ops.h"

#include <algorithm>

namespace {

// For example, a = 256 gives c, a = 0 gives k, and k 255, c 0, a 128 gives 127.
DWORD Mix(DWORD k, DWORD c, DWORD a) { return (k * (256 - a) + a * c) >> 8; }

// Each channel is widened from its mask to 0-255, mixed, and narrowed back. The shifts and masks
// come from g_PixelFormat, and a channel whose mask is not positive comes out 0.
DWORD Fade16(DWORD p, DWORD a, BYTE r, BYTE g, BYTE b)
{
    const DDPIXELMASKS& m = g_PixelFormat;
    auto one = [&](int nShift, int nMask, BYTE k) -> DWORD {
        if (nMask <= 0) return 0;
        const DWORD mask = static_cast<DWORD>(nMask);
        const DWORD c = ((p >> nShift) & mask) * 255 / mask;
        // Truncated both ways, so even the full weight can lose a step of
        // the saved screen's channels.
        return (Mix(k, c, a) * mask / 255) << nShift;
    };
    return one(m.nShiftRed, m.nMaskRed, r) | one(m.nShiftGreen, m.nMaskGreen, g) |
           one(m.nShiftBlue, m.nMaskBlue, b);
}

// The destination's top byte is kept, and only the three low bytes are mixed from the source and
// the colour.
DWORD Fade32(DWORD d, DWORD p, DWORD a, BYTE r, BYTE g, BYTE b)
{
    return (d & 0xFF000000u) | Mix(r, (p >> 16) & 0xFF, a) << 16 | Mix(g, (p >> 8) & 0xFF, a) << 8 |
           Mix(b, p & 0xFF, a);
}

}  // namespace

int DDFade_UnPal(DDSURFACEDATA* lpDst, int nAlpha, BYTE bRed, BYTE bGreen, BYTE bBlue, DDSURFACEDATA* lpSrc)
{
    // The device path is not handled here. It only writes a log line and still reports 1.
    if (g_lpDTCon) {
        WriteDebugLog("D3DではDDFade_UnPalは未対応");
        return 1;
    }
    cSurfaceLock dst, src;
    if (!dst.Lock(lpDst) || !src.Lock(lpSrc)) return 0;
    // A lock failure returns 0. Surfaces with different pixel sizes return 1 without drawing
    // anything.
    if (dst.m_nBytesPerPixel != src.m_nBytesPerPixel) return 1;
    const DWORD a = static_cast<DWORD>(std::clamp(nAlpha, 0, 256));
    // Only where both surfaces have pixels, whatever their sizes.
    const int w = std::min(dst.m_nWidth, src.m_nWidth), h = std::min(dst.m_nHeight, src.m_nHeight);
    for (int i = 0; i < h; ++i) {
        BYTE* d = dst.m_lpBits + static_cast<std::ptrdiff_t>(i) * dst.m_nPitch;
        const BYTE* s = src.m_lpBits + static_cast<std::ptrdiff_t>(i) * src.m_nPitch;
        // Rows are written only when g_nBpp matches the locked pixel size. Any other pairing
        // leaves the destination unchanged.
        if (g_nBpp == 16 && dst.m_nBytesPerPixel == 2) {
            for (int j = 0; j < w; ++j)
                reinterpret_cast<WORD*>(d)[j] =
                    static_cast<WORD>(Fade16(reinterpret_cast<const WORD*>(s)[j], a, bRed, bGreen, bBlue));
        } else if (g_nBpp == 32 && dst.m_nBytesPerPixel == 4) {
            DWORD* dr = reinterpret_cast<DWORD*>(d);
            for (int j = 0; j < w; ++j)
                dr[j] = Fade32(dr[j], reinterpret_cast<const DWORD*>(s)[j], a, bRed, bGreen, bBlue);
        }
    }
    return 1;
}
