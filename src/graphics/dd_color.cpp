/*
 * Turns palette entries into pixel values of the current mode and reads the display's channel
 * masks. Pack16 builds 16-bit values from the shifts and masks in g_PixelFormat, in the form
 * DDGetPixelMasks produces. With a device context, 16-bit packing is refused and full ARGB is
 * returned.
 */
#include "core/report_log.h"
#include "graphics/dd_display.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_palette.h"

namespace gfx = platform::gfx;

namespace {

DWORD Pack16(const PALETTEENTRY& e)
{
    const DDPIXELMASKS& m = g_PixelFormat;
    return ((DWORD{e.peBlue} & static_cast<DWORD>(m.nMaskBlue)) << m.nShiftBlue) |
           ((DWORD{e.peGreen} & static_cast<DWORD>(m.nMaskGreen)) << m.nShiftGreen) |
           ((DWORD{e.peRed} & static_cast<DWORD>(m.nMaskRed)) << m.nShiftRed);
}

// Shift and mask (shifted down) of one channel mask: the clear bits below
// the first set bit count as the shift.
void ScanMask(DWORD dwMask, int nBits, int* lpShift, int* lpMask)
{
    *lpShift = 0;
    *lpMask = 0;
    // The shift counts clear bits below the first set bit, and the mask is the whole value shifted
    // down: 0xF800 at 16 bits gives shift 11, mask 0x1F; a zero mask gives shift nBits and mask 0.
    for (int i = 0; i < nBits; ++i) {
        if (dwMask & (DWORD{1} << i)) {
            *lpMask = static_cast<int>(dwMask >> *lpShift);
            return;
        }
        ++*lpShift;
    }
}

}  // namespace

DWORD PalNumToRGB(DWORD dwPalNum)
{
    // On the device index 0 is the transparent key and other indices are opaque ARGB; in 8-bit
    // mode the index itself is the value.
    if (g_lpDTCon) {
        if (dwPalNum > 255) {
            WriteDebugLogF("PalNumToRGB(DWORD dwPalNum) Err dwPalNum = %d", static_cast<int>(dwPalNum));
            return 0;
        }
        if (g_nBpp == 8) return dwPalNum;
        if (dwPalNum == 0) return g_lpDTCon->dwTransmit;
        const PALETTEENTRY& e = g_PalBase[dwPalNum];
        return 0xFF000000u | (DWORD{e.peRed} << 16) | (DWORD{e.peGreen} << 8) | e.peBlue;
    }
    // Without a device an index past 255 returns 0 unlogged, and 24/32-bit values have no alpha.
    if (dwPalNum > 255) return 0;
    const PALETTEENTRY& e = g_PalBase[dwPalNum];
    switch (g_nBpp) {
    case 8: return dwPalNum;
    case 16: return Pack16(e);
    case 24:
    case 32: return (DWORD{e.peRed} << 16) | (DWORD{e.peGreen} << 8) | e.peBlue;
    default: return 0;
    }
}

WORD DDPalToRGB16(const PALETTEENTRY* lpEntry)
{
    if (g_lpDTCon) {
        WriteDebugLog("DDPalToRGB16はDirect3Dでは未対応");
        return 0;
    }
    return lpEntry ? static_cast<WORD>(Pack16(*lpEntry)) : 0;
}

int DDGetPixelMasks(DDPIXELMASKS* lpMasks)
{
    if (g_lpDTCon || !lpMasks || !g_lpDD) return 0;
    const gfx::PixelFormat f = g_lpDD->DisplayFormat();
    const gfx::ChannelMasks m = gfx::MasksOf(f);
    const int nBits = gfx::BitsPerPixel(f);
    // The alpha fields are not the primary's to tell; they stay as they were.
    ScanMask(m.red, nBits, &lpMasks->nShiftRed, &lpMasks->nMaskRed);
    ScanMask(m.green, nBits, &lpMasks->nShiftGreen, &lpMasks->nMaskGreen);
    ScanMask(m.blue, nBits, &lpMasks->nShiftBlue, &lpMasks->nMaskBlue);
    return 1;
}

int DDIsFullScreenBack(DDSURFACEDATA* lpSD)
{
    // Only a 16-bit full-screen device qualifies; the surface is resolved through alias and
    // redirection before the comparison.
    if (!g_lpDTCon || g_bWindowed || g_nBpp != 16 || !lpSD) return 0;
    DDGetAlias(&lpSD);
    DDRedirectBackBuffer(&lpSD);
    return lpSD == &g_BackBuffer;
}
