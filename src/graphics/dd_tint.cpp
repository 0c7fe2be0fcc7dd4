/*
 * Draws a source picture onto a destination while pulling its colours toward one palette colour by
 * nLevel steps. DDBltTint hands the work to the device as a texture-factor blend when
 * DDTakeDeviceWay allows it. Otherwise DDDrawByCpu locks both surfaces and picks by pixel size: an
 * 8-bit blend-table map, the device's CPU mix, or the blitter's repeated halving. Levels 1 to 4
 * have their own factors and weights in TINT_LEVELS.
 */
#include "graphics/dd_device_quad.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_pixel_access.h"
#include "graphics/dd_pixel_blits.h"

#include <array>
#include <vector>

namespace gfx = platform::gfx;

namespace {

// How much of the picture each level keeps: the device's blend factor (of
// 255) and the CPU's weight at the levels it does not simply halve.
struct TintLevel {
    int nLevel;
    DWORD dwFactor;
    float fWeight;
};
constexpr TintLevel TINT_LEVELS[] = {
    {1, 128, 0.0f},
    {2, 80, 64.0f / 255.0f},
    {3, 48, 32.0f / 255.0f},
    {4, 16, 16.0f / 255.0f},
};
TintLevel LevelOf(int nLevel)
{
    // A level outside the table gets factor 0 and weight 0.
    for (const TintLevel& l : TINT_LEVELS)
        if (l.nLevel == nLevel) return l;
    return {nLevel, 0, 0.0f};
}

// Halving toward t settles after eight steps; more change nothing.
constexpr int SETTLED_STEPS = 8;
DWORD HalveToward(DWORD c, DWORD t, int nLevel)
{
    // Example: c = 0 and t = 255 give 127 at level 1, 191 at level 2 and 223 at level 3; a level
    // of 0 or below returns c.
    for (int i = 0; i < std::min(nLevel, SETTLED_STEPS); ++i) c = (c + t) >> 1;
    return c;
}

// The 8-bit way: index p becomes table[p x 256 + n], nLevel times over,
// composed once for all 256 indices.
std::array<BYTE, 256> IndexMap(const BYTE* lpTable, BYTE n, int nLevel)
{
    std::array<BYTE, 256> result{}, step{};
    for (int p = 0; p < 256; ++p) {
        result[static_cast<size_t>(p)] = static_cast<BYTE>(p);
        step[static_cast<size_t>(p)] = lpTable[p * 256 + n];
    }
    // Applies step nLevel times by repeated squaring. For nLevel 3 (binary 11), result becomes
    // step and step becomes step applied twice, then result takes that too, giving three
    // applications. A level of 0 or below leaves every index unchanged.
    for (unsigned e = nLevel > 0 ? static_cast<unsigned>(nLevel) : 0u; e; e >>= 1) {
        if (e & 1)
            for (BYTE& r : result) r = step[r];
        std::array<BYTE, 256> twice{};
        for (size_t p = 0; p < 256; ++p) twice[p] = step[step[p]];
        step = twice;
    }
    return result;
}

// One channel on the device's CPU way: level 1 halves toward t (the sum
// itself for the 6-bit green of the full-screen back buffer); the others
// mix by their weight (doubled for that green).
DWORD DeviceChannel(DWORD c, DWORD t, const TintLevel& l, bool bWideGreen)
{
    // Example at level 2, with a weight of about 0.25: c = 200 and t = 0 give 50, or 100 for the
    // wide green. At level 1, c = 200 and t = 100 give 150, or 300 for that green.
    if (l.nLevel == 1) return bWideGreen ? c + t : (c + t) >> 1;
    const auto v = static_cast<DWORD>(static_cast<float>(c) * l.fWeight + static_cast<float>(t) * (1.0f - l.fWeight));
    return bWideGreen ? 2 * v : v;
}

template <class T>
void TintDeviceCpu(cSurfaceLock& dst, int x, int y, int w, int h, cSurfaceLock& src, int sx, int sy, bool bKey,
                   const PALETTEENTRY& e, const TintLevel& l, bool bBack)
{
    DDRGB t{e.peRed, e.peGreen, e.peBlue};
    // On 16-bit surfaces the palette colour is first passed through DDFrom255 against each
    // channel's mask, to match the raw channels read from the pixels.
    if constexpr (sizeof(T) == 2) {
        const DDPIXELMASKS& m = g_PixelFormat;
        t = {DDFrom255(t.r, m.nMaskRed), DDFrom255(t.g, m.nMaskGreen), DDFrom255(t.b, m.nMaskBlue)};
    }
    DDForEachPair<T>(dst, x, y, w, h, src, sx, sy, [&](T& d, T s) {
        if (bKey && DDIsTransparent(s, sizeof(T))) return;
        const DDRGB c = DDChannelsOf(s);
        const DDRGB out{DeviceChannel(c.r, t.r, l, false), DeviceChannel(c.g, t.g, l, bBack),
                        DeviceChannel(c.b, t.b, l, false)};
        d = DDComposePixel<T>(out, d, bBack);
    });
}

// The blitter above 8 bits halves toward the colour nLevel times, 16-bit
// channels brought to 0..255 for it (the palette holds raw channel values
// there): a table per channel from every raw value to its result.
std::vector<DWORD> TintTable16(int nMask, DWORD dwRaw, int nLevel)
{
    const DWORD t = DDTo255(dwRaw, nMask);
    // There is one entry for each raw value from 0 to nMask; a negative mask gives a single entry.
    std::vector<DWORD> out(static_cast<size_t>(std::max(nMask, 0)) + 1);
    for (size_t c = 0; c < out.size(); ++c)
        out[c] = DDFrom255(HalveToward(DDTo255(static_cast<DWORD>(c), nMask), t, nLevel), nMask);
    return out;
}

template <class T>
void TintBlitter(cSurfaceLock& dst, int x, int y, int w, int h, cSurfaceLock& src, int sx, int sy, bool bKey,
                 const PALETTEENTRY& e, int nLevel)
{
    if constexpr (sizeof(T) == 2) {
        const DDPIXELMASKS& m = g_PixelFormat;
        const std::vector<DWORD> r = TintTable16(m.nMaskRed, e.peRed, nLevel);
        const std::vector<DWORD> g = TintTable16(m.nMaskGreen, e.peGreen, nLevel);
        const std::vector<DWORD> b = TintTable16(m.nMaskBlue, e.peBlue, nLevel);
        DDForEachPair<T>(dst, x, y, w, h, src, sx, sy, [&](T& d, T s) {
            // Here transparency is an exact match with g_dwTransmit, unlike the device's CPU way,
            // which asks DDIsTransparent.
            if (bKey && s == g_dwTransmit) return;
            const DDRGB c = DDChannelsOf(s);
            d = DDComposePixel<T>({r[c.r], g[c.g], b[c.b]}, d, false);
        });
    } else {
        DDForEachPair<T>(dst, x, y, w, h, src, sx, sy, [&](T& d, T s) {
            if (bKey && s == g_dwTransmit) return;
            const DDRGB c = DDChannelsOf(s);
            d = DDComposePixel<T>({HalveToward(c.r, e.peRed, nLevel), HalveToward(c.g, e.peGreen, nLevel),
                                   HalveToward(c.b, e.peBlue, nLevel)},
                                  d, false);
        });
    }
}

void TintByDevice(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, DDSRCRECT rc,
                  const PALETTEENTRY& e, const TintLevel& l)
{
    if (!DDClipBlt(lpDst, &x, &y, &w, &h, lpSrc, &rc.sx, &rc.sy, &rc.sw, &rc.sh)) return;
    gfx::Vertex quad[4];
    DDWriteBlitQuad(quad, x, y, w, h, lpSrc, rc.sx, rc.sy, rc.sw, rc.sh, 0xFFFFFFFFu);
    // The factor's alpha carries the level's amount and its colour carries the palette entry; for
    // example, level 2 with pure red gives 0x50FF0000.
    g_lpDevice->SetRenderState(gfx::RenderState::TextureFactor,
                               l.dwFactor << 24 | DWORD{e.peRed} << 16 | DWORD{e.peGreen} << 8 | e.peBlue);
    DDDrawSourceQuad(lpDst, lpSrc, quad, DTOP_BLENDFACTORALPHA, static_cast<DWORD>(gfx::TextureArg::TFactor),
                     DTOP_SELECTARG1);
}

}  // namespace

int DDBltTint(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int bColorKey,
              const PALETTEENTRY* lpPalette, const BYTE* lpBlendTable, int nPalNum, int nLevel)
{
    // A zero level, a missing surface or a missing palette draws nothing and still reports
    // success.
    if (nLevel == 0 || !lpDst || !lpSrc || !lpPalette) return 1;
    // Only the low 8 bits of nPalNum pick the entry.
    const PALETTEENTRY& e = lpPalette[nPalNum & 255];
    const TintLevel l = LevelOf(nLevel);
    DDSRCRECT rc;
    if (DDTakeDeviceWay(&lpDst, &lpSrc, sx, sy, w, h, &rc)) {
        TintByDevice(lpDst, x, y, w, h, lpSrc, rc, e, l);
        return 1;
    }
    const bool bKey = bColorKey == 1, bBack = DDIsFullScreenBack(lpDst) != 0;
    const bool bLocked = DDDrawByCpu(lpDst, lpSrc, [&](cSurfaceLock& dst, cSurfaceLock& src, auto pixel) {
        using T = decltype(pixel);
        if constexpr (sizeof(T) == 1) {
            // Without a blend table the 8-bit way draws nothing.
            if (!lpBlendTable) return;
            const std::array<BYTE, 256> map = IndexMap(lpBlendTable, static_cast<BYTE>(nPalNum & 255), nLevel);
            DDForEachPair<BYTE>(dst, x, y, w, h, src, sx, sy, [&](BYTE& d, BYTE s) {
                if (!bKey || s != g_dwTransmit) d = map[s];
            });
        } else if (g_lpDTCon) {
            TintDeviceCpu<T>(dst, x, y, w, h, src, sx, sy, bKey, e, l, bBack);
        } else {
            TintBlitter<T>(dst, x, y, w, h, src, sx, sy, bKey, e, nLevel);
        }
    });
    // Returns 0 only when the surfaces could not be locked and no device context exists; with a
    // context the result is always 1.
    return bLocked || g_lpDTCon ? 1 : 0;
}
