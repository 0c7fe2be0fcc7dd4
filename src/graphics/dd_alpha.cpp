#include "graphics/dd_device_quad.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_pixel_access.h"
#include "graphics/dd_pixel_blits.h"

namespace gfx = platform::gfx;

namespace {

// The device's CPU way mixes half and half; into the full-screen back
// buffer the texture's 5-bit green counts twice against the 6-bit green
// already there.
template <class T>
void HalfDeviceCpu(cSurfaceLock& dst, int x, int y, int w, int h, cSurfaceLock& src, int sx, int sy, bool bKey,
                   bool bBack)
{
    DDForEachPair<T>(dst, x, y, w, h, src, sx, sy, [&](T& d, T s) {
        if (bKey && DDIsTransparent(s, sizeof(T))) return;
        const DDRGB a = DDChannelsOf(s);
        const DDRGB b = bBack ? DDUnpack16(d, g_BackPixelFormat) : DDChannelsOf(d);
        const DDRGB out{(a.r + b.r) >> 1, bBack ? (b.g + 2 * a.g) >> 1 : (a.g + b.g) >> 1, (a.b + b.b) >> 1};
        d = DDComposePixel<T>(out, d, bBack);
    });
}

// The blitter: a transparent destination pixel takes the source pixel;
// others mix half and half, 16-bit channels brought to 0..255 for it.
template <class T>
void HalfBlitter(cSurfaceLock& dst, int x, int y, int w, int h, cSurfaceLock& src, int sx, int sy, bool bKey)
{
    const DDPIXELMASKS& m = g_PixelFormat;
    const cChannelScale r(m.nMaskRed), g(m.nMaskGreen), b(m.nMaskBlue);
    DDForEachPair<T>(dst, x, y, w, h, src, sx, sy, [&](T& d, T s) {
        if (bKey && s == g_dwTransmit) return;
        if (d == g_dwTransmit) {
            d = sizeof(T) == 4 ? static_cast<T>((d & 0xFF000000u) | (s & 0x00FFFFFFu)) : s;
            return;
        }
        const DDRGB p = DDChannelsOf(s), q = DDChannelsOf(d);
        if constexpr (sizeof(T) == 2) {
            d = DDComposePixel<T>({r.From((r.To(p.r) + r.To(q.r)) >> 1), g.From((g.To(p.g) + g.To(q.g)) >> 1),
                                   b.From((b.To(p.b) + b.To(q.b)) >> 1)},
                                  d, false);
        } else {
            d = DDComposePixel<T>({(p.r + q.r) >> 1, (p.g + q.g) >> 1, (p.b + q.b) >> 1}, d, false);
        }
    });
}

void AlphaByDevice(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, DDSRCRECT rc, int nAlpha)
{
    if (!DDClipBlt(lpDst, &x, &y, &w, &h, lpSrc, &rc.sx, &rc.sy, &rc.sw, &rc.sh)) return;
    gfx::Vertex quad[4];
    const DWORD dwColor = static_cast<DWORD>(255 - static_cast<long long>(nAlpha)) << 24 | 0x00FFFFFFu;
    DDWriteBlitQuad(quad, x, y, w, h, lpSrc, rc.sx, rc.sy, rc.sw, rc.sh, dwColor);
    if (!DDDrawSourceQuad(lpDst, lpSrc, quad, DTOP_MODULATE, static_cast<DWORD>(gfx::TextureArg::Diffuse),
                          DTOP_MODULATE))
        return;
    // Later blits take their alpha from the texture alone again.
    g_lpDevice->SetTextureStageState(0, gfx::StageState::AlphaOp, DTOP_SELECTARG1);
    g_lpDevice->SetTextureStageState(0, gfx::StageState::AlphaArg1, static_cast<DWORD>(gfx::TextureArg::Texture));
}

}  // namespace

int DDBltAlpha(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int bColorKey,
               const BYTE* lpBlendTable, int nAlpha)
{
    if (!lpDst || !lpSrc) return 1;
    DDSRCRECT rc;
    if (DDTakeDeviceWay(&lpDst, &lpSrc, sx, sy, w, h, &rc)) {
        AlphaByDevice(lpDst, x, y, w, h, lpSrc, rc, nAlpha);
        return 1;
    }
    const bool bKey = bColorKey == 1, bBack = DDIsFullScreenBack(lpDst) != 0;
    const bool bLocked = DDDrawByCpu(lpDst, lpSrc, [&](cSurfaceLock& dst, cSurfaceLock& src, auto pixel) {
        using T = decltype(pixel);
        if constexpr (sizeof(T) == 1) {
            if (!lpBlendTable) return;
            // Row d of the table mixes colour s into a pixel of index d. Index
            // 0, the colour every empty surface is filled with, is left out of
            // a keyed source and takes the source where it is the destination.
            DDForEachPair<BYTE>(dst, x, y, w, h, src, sx, sy, [&](BYTE& d, BYTE s) {
                if (bKey && s == 0) return;
                d = d == 0 ? s : lpBlendTable[s + d * 256];
            });
        } else if (g_lpDTCon) {
            HalfDeviceCpu<T>(dst, x, y, w, h, src, sx, sy, bKey, bBack);
        } else {
            HalfBlitter<T>(dst, x, y, w, h, src, sx, sy, bKey);
        }
    });
    return bLocked || g_lpDTCon ? 1 : 0;
}

int DDBltHalf(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int bColorKey,
              const BYTE* lpBlendTable)
{
    return DDBltAlpha(lpDst, x, y, w, h, lpSrc, sx, sy, bColorKey, lpBlendTable, 128);
}
