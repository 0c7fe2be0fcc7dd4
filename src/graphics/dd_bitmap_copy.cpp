/*
 * Loads a bitmap file into an existing surface and builds a per-pixel map of palette indices.
 * CopyBitmap locks the surface and chooses a copy: palette indices for an 8-bit target, a keyed
 * conversion for a true-colour picture into 16 bits, and a general conversion otherwise; each can
 * place cells mirrored in place. It then records the picture's size, mirror sizes and file name,
 * and either builds the palette index map with DDMakePalIndexMap or frees it. When a device is
 * present, CopyBitmap copies nothing, and CreateMirror instead draws mirrored cells with stretch
 * blits of negative width.
 */
#include "graphics/dd_bitmap_copy.h"

#include "core/message_box.h"
#include "core/report_log.h"
#include "graphics/dd_display.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_lock.h"
#include "graphics/dd_palette.h"
#include "platform/gfx/bitmap.h"
#include "platform/win/host_path.h"

#include <cstring>
#include <unordered_map>
#include <vector>

namespace gfx = platform::gfx;

namespace {

// The palette entry nearest to a colour, for a picture without the
// palette's indices on an 8-bit display. The transparent entry is kept for
// the key colour itself, so no other colour of the picture turns
// transparent; among equally near entries the first counts.
class cNearestPalette {
public:
    // Results are cached per colour, so each distinct colour of a picture scans the palette only
    // once.
    BYTE operator()(std::uint32_t rgb)
    {
        const auto it = m_Found.find(rgb);
        if (it != m_Found.end()) return it->second;
        const BYTE n = Find(rgb);
        m_Found.emplace(rgb, n);
        return n;
    }

private:
    static BYTE Find(std::uint32_t rgb)
    {
        const int r = static_cast<int>((rgb >> 16) & 0xFF), g = static_cast<int>((rgb >> 8) & 0xFF),
                  b = static_cast<int>(rgb & 0xFF);
        // There is a key index only when the transparent value fits in a byte.
        const int nKey = g_dwTransmit < 256 ? static_cast<int>(g_dwTransmit) : -1;
        if (nKey >= 0 && g_PalBase[nKey].peRed == r && g_PalBase[nKey].peGreen == g && g_PalBase[nKey].peBlue == b)
            return static_cast<BYTE>(nKey);
        // Distance is squared RGB distance, and the strict < keeps the first of equal entries: for
        // (10,10,10), both (0,0,0) and (20,20,20) score 300, and the lower index wins.
        int nBest = 0, nBestDist = 1 << 30;
        for (int i = 0; i < 256; ++i) {
            if (i == nKey) continue;
            const int dr = r - g_PalBase[i].peRed, dg = g - g_PalBase[i].peGreen, db = b - g_PalBase[i].peBlue;
            const int d = dr * dr + dg * dg + db * db;
            if (d < nBestDist) {
                nBestDist = d;
                nBest = i;
            }
        }
        return static_cast<BYTE>(nBest);
    }

    std::unordered_map<std::uint32_t, BYTE> m_Found;
};

// The palette index a pixel of the picture shows as on an 8-bit surface: an
// 8-bit picture brings its own, any other is mapped by nearest colour.
class cPaletteIndexOf {
public:
    explicit cPaletteIndexOf(const gfx::Bitmap& bmp) : m_Bmp(bmp) {}
    BYTE operator()(int x, int y)
    {
        // An 8-bit picture's indices are read row by row, with the width as the stride.
        if (m_Bmp.bitCount == 8) return m_Bmp.indices[static_cast<size_t>(y) * m_Bmp.width + x];
        return m_Nearest(m_Bmp.Rgb(x, y));
    }

private:
    const gfx::Bitmap& m_Bmp;
    cNearestPalette m_Nearest;
};

// Walks the picture with cells mirrored in place; a row stops at the first
// destination column past the surface, the walk at the first row past it.
template <class Put>
void WalkMirrored(const gfx::Bitmap& bmp, int nSurfW, int nSurfH, int nMirrorW, int nMirrorH, Put put)
{
    for (int y = 0; y < bmp.height; ++y) {
        const int yd = nMirrorH > 0 ? MirrorIndex(y, nMirrorH) : y;
        if (yd >= nSurfH) break;
        for (int x = 0; x < bmp.width; ++x) {
            const int xd = nMirrorW > 0 ? MirrorIndex(x, nMirrorW) : x;
            if (xd >= nSurfW) break;
            put(xd, yd, x, y);
        }
    }
}

void CopyIndices(cSurfaceLock& lock, const gfx::Bitmap& bmp, int nMirrorW, int nMirrorH, const char* szFileName)
{
    // On a size mismatch, the error is logged and nothing is copied; only 1-byte surfaces are
    // written.
    if (lock.m_nWidth != bmp.width || lock.m_nHeight != bmp.height) {
        WriteDebugLogF("CopyBitmap Err %s Surface(%d,%d) Bmp(%d,%d)", szFileName, lock.m_nWidth, lock.m_nHeight,
                       bmp.width, bmp.height);
        return;
    }
    if (lock.m_nBytesPerPixel != 1) return;
    cPaletteIndexOf indexOf(bmp);
    WalkMirrored(bmp, lock.m_nWidth, lock.m_nHeight, nMirrorW, nMirrorH, [&](int xd, int yd, int x, int y) {
        // For one byte per pixel, the pitch in bytes is also the stride in pixels.
        lock.m_lpBits[static_cast<std::ptrdiff_t>(yd) * lock.m_nPitch + xd] = indexOf(x, y);
    });
}

// True colour into 16 bits: the key colour becomes the transparent value and
// no other colour may land on it.
void CopyKeyed16(cSurfaceLock& lock, const gfx::Bitmap& bmp, int nMirrorW, int nMirrorH)
{
    if (lock.m_nBytesPerPixel != 2 || !g_lpDDCon) return;
    const RGBTRIPLE key = g_lpDDCon->rgbTransmit16;
    const DDPIXELMASKS& m = g_PixelFormat;
    const DWORD dwKey = g_dwTransmit;
    WalkMirrored(bmp, lock.m_nWidth, lock.m_nHeight, nMirrorW, nMirrorH, [&](int xd, int yd, int x, int y) {
        const std::uint32_t c = bmp.pixels[static_cast<size_t>(y) * bmp.width + x];
        const DWORD r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
        DWORD v;
        if (r == key.rgbtRed && g == key.rgbtGreen && b == key.rgbtBlue) {
            v = dwKey;
        } else {
            // Each 8-bit channel is scaled to its mask's range: with a mask of 31, 255 becomes 31
            // and 128 becomes 15.
            const DWORD bb = b * static_cast<DWORD>(m.nMaskBlue) / 255;
            v = (bb << m.nShiftBlue) | ((g * static_cast<DWORD>(m.nMaskGreen) / 255) << m.nShiftGreen) |
                ((r * static_cast<DWORD>(m.nMaskRed) / 255) << m.nShiftRed);
            // A colour that packs to the key value is moved by one, down when blue is at its
            // maximum and up otherwise, so it does not turn transparent.
            if (v == dwKey) v = bb == static_cast<DWORD>(m.nMaskBlue) ? v - 1 : v + 1;
        }
        reinterpret_cast<WORD*>(lock.m_lpBits + static_cast<std::ptrdiff_t>(yd) * lock.m_nPitch)[xd] =
            static_cast<WORD>(v);
    });
}

// Every other case converts colours to the surface's pixels; mirrored cells
// are drawn whole cell by whole cell, so a last partial cell is left out.
void CopyConverted(cSurfaceLock& lock, const gfx::Bitmap& bmp, int nMirrorW, int nMirrorH)
{
    // Only whole cells are copied: a width of 100 with a mirror width of 32 limits the copy to 96
    // columns.
    const int nLimitW = nMirrorW > 0 ? bmp.width / nMirrorW * nMirrorW : bmp.width;
    const int nLimitH = nMirrorH > 0 ? bmp.height / nMirrorH * nMirrorH : bmp.height;
    cPaletteIndexOf indexOf(bmp);
    for (int y = 0; y < nLimitH; ++y) {
        const int yd = nMirrorH > 0 ? MirrorIndex(y, nMirrorH) : y;
        // A row past the surface is skipped, not ended on, because later source rows may mirror to
        // rows that fit.
        if (yd >= lock.m_nHeight) continue;
        BYTE* row = lock.m_lpBits + static_cast<std::ptrdiff_t>(yd) * lock.m_nPitch;
        for (int x = 0; x < nLimitW; ++x) {
            const int xd = nMirrorW > 0 ? MirrorIndex(x, nMirrorW) : x;
            if (xd >= lock.m_nWidth) continue;
            const std::uint32_t rgb = bmp.Rgb(x, y);
            switch (lock.m_nBytesPerPixel) {
            case 1: row[xd] = indexOf(x, y); break;
            case 2:
                // Alpha is set to full before the colour is packed into the surface's 16-bit
                // format.
                reinterpret_cast<WORD*>(row)[xd] = static_cast<WORD>(gfx::PackArgb(lock.m_Format, 0xFF000000u | rgb));
                break;
            default: reinterpret_cast<DWORD*>(row)[xd] = rgb; break;
            }
        }
    }
}

}  // namespace

bool CopyBitmap(DDSURFACEDATA* lpSD, const char* szFileName, int nBpp, int bPalIndex, int nMirrorW, int nMirrorH)
{
    // With a device, or with no file name, nothing is copied and success is returned.
    if (g_lpDTCon || !szFileName || !szFileName[0]) return true;
    if (!lpSD || !lpSD->lpDDS) return false;
    const auto host = platform::HostPath(szFileName);
    gfx::Bitmap bmp;
    // A path that cannot be resolved or a file that cannot be read fails with the surface
    // untouched.
    if (!host || !gfx::LoadBitmapFile(*host, &bmp, nullptr)) return false;
    {
        // The lock lives only in this block, so it ends before DDMakePalIndexMap takes its own.
        cSurfaceLock lock;
        // If the lock fails, nothing is copied, yet the size and name are still recorded.
        if (lock.Lock(lpSD)) {
            if (nBpp == 8) CopyIndices(lock, bmp, nMirrorW, nMirrorH, szFileName);
            else if (nBpp == 16 && bmp.bitCount >= 24) CopyKeyed16(lock, bmp, nMirrorW, nMirrorH);
            else CopyConverted(lock, bmp, nMirrorW, nMirrorH);
        }
    }
    lpSD->nWidth = bmp.width;
    lpSD->nHeight = bmp.height;
    lpSD->nMirrorW = nMirrorW;
    lpSD->nMirrorH = nMirrorH;
    // The name is copied only when it is not the surface's own buffer; it is cut to fit and always
    // ends in a zero.
    if (lpSD->szFileName != szFileName) {
        std::memset(lpSD->szFileName, 0, sizeof(lpSD->szFileName));
        std::strncpy(lpSD->szFileName, szFileName, sizeof(lpSD->szFileName) - 1);
    }
    // A map is built only when one is asked for and the target is not 8-bit; in every other case
    // the old map is freed.
    if (bPalIndex && nBpp != 8) return DDMakePalIndexMap(&lpSD->lpDDS->lpPalIndex, lpSD) != 0;
    delete[] lpSD->lpDDS->lpPalIndex;
    lpSD->lpDDS->lpPalIndex = nullptr;
    return true;
}

bool CreateMirror(DDSURFACEDATA* lpSD, DDSURFACEDATA* lpSrc, int nMirrorW, int nMirrorH)
{
    // Works only with a device and only for horizontal mirroring, and otherwise still returns
    // true.
    if (!g_lpDTCon || !lpSD || !lpSrc || nMirrorW <= 0 || nMirrorH != 0) return true;
    // A render-target surface is first cleared to the transparent colour, and then the device's
    // render target is set back.
    if (lpSD->lpDT && lpSD->lpDT->bRenderTarget && DDSetRenderTarget(0, lpSD)) {
        g_lpDevice->Clear(0, nullptr, g_lpDTCon->dwTransmit);
        DDSetRenderTarget(0, g_lpDTCon->lpRenderTarget);
    }
    // Cell i is read from its right edge with a negative width, which flips it; a source 100 wide
    // with cells of 32 gives 3 cells, and the last 4 columns are left out.
    const int nCells = lpSrc->nWidth / nMirrorW;
    for (int i = 0; i < nCells; ++i)
        DDBltStretch(lpSD, i * nMirrorW, 0, nMirrorW, lpSrc->nHeight, lpSrc, (i + 1) * nMirrorW, 0, -nMirrorW,
                     lpSrc->nHeight, 0);
    return true;
}

int DDMakePalIndexMap(BYTE** lplpMap, DDSURFACEDATA* lpSD)
{
    // Returns 0 for null input or a failed lock, and 1 otherwise, including for an empty surface,
    // whose map is left null.
    if (!lplpMap || !lpSD) return 0;
    DDGetAlias(&lpSD);
    DDRedirectBackBuffer(&lpSD);
    cSurfaceLock lock;
    if (!lock.Lock(lpSD)) {
        ReportOutOfMemory();
        return 0;
    }
    // The old map is freed only after the lock has succeeded.
    delete[] *lplpMap;
    *lplpMap = nullptr;
    const int nBytes = lock.m_nBytesPerPixel;
    // The map's stride is the pitch in pixels, so it follows the surface's row layout.
    const int nPitchPixels = lock.m_nPitch / nBytes;
    const int nRows = std::min(lpSD->nHeight, lock.m_nHeight);
    const int nCols = std::min(lpSD->nWidth, lock.m_nWidth);
    if (nRows <= 0 || nCols <= 0) return 1;
    // A pixel whose colour no entry has keeps 0.
    BYTE* map = new BYTE[static_cast<size_t>(nPitchPixels) * nRows]();
    *lplpMap = map;
    if (nBytes == 2) {
        // First matching entry per 16-bit value.
        std::vector<int> first(65536, -1);
        const bool bDevice = g_lpDTCon != nullptr;
        const DDPIXELMASKS& m = g_PixelFormat;
        auto scale = [](unsigned v, int nShift, int nMask) { return ((v >> nShift) & nMask) * 255u / nMask; };
        // With a device, each 16-bit value's channels are scaled to 0..255 and compared exactly
        // with each entry: a 5-bit red of 31 gives 255, and one of 16 gives 131.
        if (bDevice && m.nMaskRed && m.nMaskGreen && m.nMaskBlue) {
            for (unsigned v = 0; v < 65536; ++v) {
                const unsigned r = scale(v, m.nShiftRed, m.nMaskRed), g = scale(v, m.nShiftGreen, m.nMaskGreen),
                               b = scale(v, m.nShiftBlue, m.nMaskBlue);
                for (int n = 0; n < 256; ++n) {
                    if (g_PalBase[n].peRed == r && g_PalBase[n].peGreen == g && g_PalBase[n].peBlue == b) {
                        first[v] = n;
                        break;
                    }
                }
            }
        } else if (!bDevice) {
            // Entries are written from 255 down to 0, so when several entries pack to the same
            // value, the lowest index wins.
            for (int n = 255; n >= 0; --n) first[DDPalToRGB16(&g_PalBase[n])] = n;
        }
        const bool bKeyed = bDevice && lpSD->lpDT && lpSD->lpDT->bColorKey;
        for (int y = 0; y < nRows; ++y) {
            const WORD* row = reinterpret_cast<const WORD*>(lock.m_lpBits + static_cast<std::ptrdiff_t>(y) * lock.m_nPitch);
            for (int x = 0; x < nCols; ++x) {
                const WORD p = row[x];
                // On a keyed device surface, value 0 is skipped and keeps index 0.
                if (bKeyed && p == 0) continue;
                if (first[p] >= 0) map[static_cast<size_t>(y) * nPitchPixels + x] = static_cast<BYTE>(first[p]);
            }
        }
    } else if (nBytes == 4) {
        std::unordered_map<DWORD, BYTE> first;
        // The same downward walk makes the lowest index win for duplicate colours.
        for (int n = 255; n >= 0; --n) {
            const DWORD rgb = (DWORD{g_PalBase[n].peRed} << 16) | (DWORD{g_PalBase[n].peGreen} << 8) | g_PalBase[n].peBlue;
            first[rgb] = static_cast<BYTE>(n);
        }
        for (int y = 0; y < nRows; ++y) {
            const DWORD* row = reinterpret_cast<const DWORD*>(lock.m_lpBits + static_cast<std::ptrdiff_t>(y) * lock.m_nPitch);
            for (int x = 0; x < nCols; ++x) {
                // The top byte is masked off, so only the RGB part is matched against the palette.
                const auto it = first.find(row[x] & 0x00FFFFFFu);
                if (it != first.end()) map[static_cast<size_t>(y) * nPitchPixels + x] = it->second;
            }
        }
    }
    return 1;
}
