/*
 * Loads the palette and the transparent colour from bitmaps. DDLoadPaletteFromFile takes an 8-bit
 * bitmap's colour table where it can; otherwise, above 8 bits, it reads the colour block from the
 * pixels of a temporary system-memory surface through DDSetPalette_UnPal. On an 8-bit blitter
 * display it also sets g_lpDDPal. DDSetTransmitFromFile reads the top-left pixel of such a surface
 * and stores it as the key for the current route and depth. DDSetTransmit turns an RGB triple into
 * the device context's keys or into g_dwTransmit.
 */
#include "core/message_box.h"
#include "core/report_log.h"
#include "graphics/dd_display.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_lock.h"
#include "graphics/dd_palette.h"
#include "graphics/dd_palette_ops.h"
#include "graphics/dd_pictures.h"
#include "platform/gfx/bitmap.h"
#include "platform/win/host_path.h"

#include <algorithm>

namespace gfx = platform::gfx;

namespace {

bool LoadBitmap(const char* szFile, gfx::Bitmap* bitmap)
{
    // A null name is looked up as an empty string, and a path that cannot be mapped gives false.
    const auto host = platform::HostPath(szFile ? szFile : "");
    return host && gfx::LoadBitmapFile(*host, bitmap, nullptr);
}

PALETTEENTRY EntryOf(std::uint32_t rgb, BYTE flags)
{
    // The table value is 0x00RRGGBB; e.g. 0x102030 gives red 0x10, green 0x20, blue 0x30.
    return {static_cast<BYTE>(rgb >> 16), static_cast<BYTE>(rgb >> 8), static_cast<BYTE>(rgb), flags};
}

// Flags of the 8-bit display palette: the ten entries at each end belong
// to the system.
BYTE DisplayFlags(int i) { return (i < 10 || i > 245) ? PC_EXPLICIT : PC_RESERVED; }

// A surface of the bitmap in system memory without colour key.
bool LoadTemporary(DDSURFACEDATA* lpSD, const char* szFile)
{
    // The surface has no colour key, has the display depth and lives in system memory; true when
    // DDCheckSurfaceError accepts the creation code.
    return DDCheckSurfaceError(
        DDCreateSurfaceFromFile(lpSD, szFile, 0, g_nBpp, 1, DTMEMORYTYPE_SYSTEM, 0, 0, 0, 0, 0));
}

// Extracts one channel field; e.g. shift 11, mask 31 on 0xF800 gives 31.
DWORD Channel(DWORD p, int nShift, int nMask) { return (p >> nShift) & static_cast<DWORD>(nMask); }

}  // namespace

bool DDLoadPaletteFromFile(PALETTEENTRY* out, const char* szFile, int bWindowed)
{
    (void)bWindowed;
    if (!out) return false;
    gfx::Bitmap bitmap;
    if (!LoadBitmap(szFile, &bitmap)) return false;
    bool bDone = false;
    if (bitmap.bitCount == 8) {
        // A short colour table gives only the entries it has.
        const int n = static_cast<int>(std::min<size_t>(bitmap.colorTable.size(), 256));
        if (g_lpDTCon) {
            // bDone stays false here, so at 16 or 32 bits the pixel block is still read below and
            // may overwrite these entries.
            for (int i = 0; i < n; ++i) out[i] = EntryOf(bitmap.colorTable[static_cast<size_t>(i)], 255);
        } else if (g_nBpp == 8) {
            for (int i = 0; i < n; ++i) out[i] = EntryOf(bitmap.colorTable[static_cast<size_t>(i)], DisplayFlags(i));
            bDone = true;
        }
    }
    // All 256 entries of out go to the hardware palette, including any this call did not fill from
    // a short table.
    if (g_nBpp == 8) {
        if (!g_lpDTCon && g_lpDDPal) {
            gfx::PaletteEntry e[256];
            for (int i = 0; i < 256; ++i) e[i] = {out[i].peRed, out[i].peGreen, out[i].peBlue, out[i].peFlags};
            g_lpDDPal->SetEntries(0, 256, e);
        }
    } else if (!bDone && (g_nBpp == 16 || g_nBpp == 24 || g_nBpp == 32)) {
        DDSURFACEDATA tmp;
        bool bOk = true;
        // A temporary surface that fails to load is skipped and the call still returns true; only
        // a failing block read returns false.
        if (LoadTemporary(&tmp, szFile)) bOk = DDSetPalette_UnPal(out, &tmp) != 0;
        DDReleaseSurface(&tmp);
        if (!bOk) return false;
    }
    return true;
}

int DDSetTransmitFromFile(const char* szFile)
{
    DDSURFACEDATA tmp;
    if (!LoadTemporary(&tmp, szFile)) {
        WriteDebugLogF("%s 作成失敗！", szFile ? szFile : "");
        DDReleaseSurface(&tmp);
        return 0;
    }
    int nResult = 1;
    {
        cSurfaceLock lock;
        // An empty surface counts as a failed lock because its first pixel is about to be read.
        if (!lock.Lock(&tmp) || lock.m_nWidth < 1 || lock.m_nHeight < 1) {
            WriteDebugLog("Lock 失敗！");
            nResult = 0;
        } else {
            const BYTE* p = lock.m_lpBits;
            DWORD dwPixel = 0;
            // Only the top-left pixel is read; at 3 bytes per pixel dwPixel stays 0.
            switch (lock.m_nBytesPerPixel) {
            case 1: dwPixel = p[0]; break;
            case 2: dwPixel = *reinterpret_cast<const WORD*>(p); break;
            case 4: dwPixel = *reinterpret_cast<const DWORD*>(p); break;
            default: break;
            }
            const DDPIXELMASKS& m = g_PixelFormat;
            // The channel fields go to DDSetTransmit unscaled, and its 16-bit device branch masks
            // and shifts them back, so wTransmitBack_16 carries the pixel's own colour bits. The
            // colour table's first entry is stored blue first.
            if (g_lpDTCon && g_nBpp == 16) {
                g_dwTransmit = dwPixel;
                gfx::Bitmap bitmap;
                if (!LoadBitmap(szFile, &bitmap)) {
                    nResult = 0;
                } else {
                    if (bitmap.bitCount == 8 && !bitmap.colorTable.empty()) {
                        const std::uint32_t c = bitmap.colorTable[0];
                        g_lpDTCon->rgbTransmit16 = {static_cast<BYTE>(c), static_cast<BYTE>(c >> 8),
                                                    static_cast<BYTE>(c >> 16)};
                    }
                    DDSetTransmit(static_cast<BYTE>(Channel(dwPixel, m.nShiftRed, m.nMaskRed)),
                                  static_cast<BYTE>(Channel(dwPixel, m.nShiftGreen, m.nMaskGreen)),
                                  static_cast<BYTE>(Channel(dwPixel, m.nShiftBlue, m.nMaskBlue)));
                    WriteDebugLogF("SetTrans(filename) lpDTCon->wTransmit_16 = (%x)", g_lpDTCon->wTransmit_16);
                }
            } else if (g_lpDTCon && g_nBpp == 32) {
                // At 32 bits the pixel's red, green and blue bytes are passed on.
                DDSetTransmit(static_cast<BYTE>(dwPixel >> 16), static_cast<BYTE>(dwPixel >> 8),
                              static_cast<BYTE>(dwPixel));
            } else if (!g_lpDTCon && (g_nBpp == 8 || g_nBpp == 16)) {
                // On the blitter at 8 or 16 bits the key is the raw pixel: a palette index or a
                // packed 16-bit value.
                g_dwTransmit = dwPixel;
            } else if (!g_lpDTCon && g_nBpp == 32) {
                g_dwTransmit = dwPixel;
                // Stored blue first, as DDSetTransmit stores it.
                if (g_lpDDCon)
                    g_lpDDCon->rgbTransmit = {static_cast<BYTE>(dwPixel), static_cast<BYTE>(dwPixel >> 8),
                                              static_cast<BYTE>(dwPixel >> 16)};
            }
        }
    }
    DDReleaseSurface(&tmp);
    return nResult;
}

void DDSetTransmit(BYTE cbRed, BYTE cbGreen, BYTE cbBlue)
{
    const DDPIXELMASKS& m = g_PixelFormat;
    if (DTCONTEXT* con = g_lpDTCon) {
        // Stored blue first, in the same order as the loaded colour-table entry.
        con->rgbTransmit = {cbBlue, cbGreen, cbRed};
        WriteDebugLogF("SetTrans lpDTCon->rgbTransmit.rgbtRed = %d,lpDTCon->rgbTransmit.rgbtGreen = "
                       "%d,lpDTCon->rgbTransmit.rgbtBlue = %d",
                       cbRed, cbGreen, cbBlue);
        // An opaque ARGB key; e.g. red 255, green 0, blue 255 gives 0xFFFF00FF.
        const DWORD dwBack = 0xFF000000u | DWORD{cbRed} << 16 | DWORD{cbGreen} << 8 | cbBlue;
        if (g_nBpp == 32) {
            // On the device the front keys are zero and only the back-buffer keys carry the
            // colour; g_dwTransmit follows the 0 only at 32 bits.
            con->dwTransmit = 0;
            con->dwTransmitBack = dwBack;
            con->wTransmit_16 = con->wTransmitBack_16 = 0;
            g_dwTransmit = con->dwTransmit;
        } else if (g_nBpp == 16) {
            con->dwTransmit = 0;
            con->dwTransmitBack = dwBack;
            con->wTransmit_16 = 0;
            // Each byte is masked to its field without scaling, so the inputs are field values;
            // e.g. mask 31, shift 11: 31 becomes 0xF800. The low alpha-mask bit is also set at the
            // alpha shift.
            auto part = [](BYTE v, int nMask, int nShift) {
                return (DWORD{v} & static_cast<DWORD>(nMask)) << nShift;
            };
            con->wTransmitBack_16 = static_cast<WORD>(
                part(cbBlue, m.nMaskBlue, m.nShiftBlue) | part(cbGreen, m.nMaskGreen, m.nShiftGreen) |
                part(cbRed, m.nMaskRed, m.nShiftRed) | (static_cast<DWORD>(m.nMaskAlpha) & 1) << m.nShiftAlpha);
        }
        return;
    }
    if (g_nBpp == 32) {
        // The blitter's 32-bit key is 0x00RRGGBB, with no alpha byte.
        g_dwTransmit = DWORD{cbRed} << 16 | DWORD{cbGreen} << 8 | cbBlue;
        if (g_lpDDCon) g_lpDDCon->rgbTransmit = {cbBlue, cbGreen, cbRed};
    } else if (g_nBpp == 16) {
        auto part = [](BYTE v, int nMask, int nShift) {
            // Scales 0..255 to the field; e.g. mask 31, value 128: 128 * 31 / 255 = 15, shifted by
            // 11 gives 0x7800.
            return ((DWORD{v} * static_cast<DWORD>(nMask) / 255) << nShift) & 0xFFFFu;
        };
        g_dwTransmit = part(cbBlue, m.nMaskBlue, m.nShiftBlue) | part(cbGreen, m.nMaskGreen, m.nShiftGreen) |
                       part(cbRed, m.nMaskRed, m.nShiftRed);
        WriteDebugLog("※16bit色で　DDSetTransmit(BYTE cbRed,BYTE cbGreen,BYTE cbBlue)　は未対応！");
        // Turns the key back into 0..255 for the box; e.g. 15 * 255 / 31 = 123.
        auto back = [](DWORD key, int nMask, int nShift) {
            return nMask > 0 ? static_cast<int>(((key >> nShift) & static_cast<DWORD>(nMask)) * 255 /
                                                static_cast<DWORD>(nMask))
                             : 0;
        };
        // The box is shown on every call at 16 bits on the blitter.
        ShowDebugBoxF("Tr %d RGB32(%d,%d,%d) -> RGB16(%d,%d,%d)", static_cast<int>(g_dwTransmit), cbRed, cbGreen,
                      cbBlue, back(g_dwTransmit, m.nMaskRed, m.nShiftRed),
                      back(g_dwTransmit, m.nMaskGreen, m.nShiftGreen), back(g_dwTransmit, m.nMaskBlue, m.nShiftBlue));
    }
}
