#pragma once
// Opens the display on one back end and depth for a test, with a palette
// and a transparent colour set as start-up sets them, and releases it.
#include "graphics/dd_display.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_lock.h"
#include "graphics/dd_palette.h"
#include "graphics/dd_pictures.h"
#include "graphics/dd_sprite_queue.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <string>

struct TestMode {
    int bDirect3D;
    int nBpp;
    int bWindowed;
    int bVSync = 0;
};

inline std::string ModeName(const TestMode& m);
inline void PrintTo(const TestMode& m, std::ostream* os) { *os << ModeName(m); }

inline std::string ModeName(const TestMode& m)
{
    return std::string(m.bDirect3D ? "Device" : "Blitter") + std::to_string(m.nBpp) + (m.bWindowed ? "Window" : "Full");
}

// The transparent colour of the tests.
constexpr BYTE KEY_R = 255, KEY_G = 0, KEY_B = 255;

// Palette entry i of the tests: 8-bit channels, or raw channel values at 16
// bits on the blitter.
inline PALETTEENTRY TestPaletteEntry(int i, bool bRaw16)
{
    if (i == 0) return bRaw16 ? PALETTEENTRY{31, 0, 31, 0} : PALETTEENTRY{KEY_R, KEY_G, KEY_B, 0};
    const BYTE r = static_cast<BYTE>(i), g = static_cast<BYTE>(255 - i), b = static_cast<BYTE>((i * 7) & 255);
    if (bRaw16) return {static_cast<BYTE>(r >> 3), static_cast<BYTE>(g >> 2), static_cast<BYTE>(b >> 3), 0};
    return {r, g, b, 0};
}

// What start-up does with the palette and the transparent colour.
inline void SetTestColours()
{
    const bool bRaw16 = !g_lpDTCon && g_nBpp == 16;
    for (int i = 0; i < 256; ++i) g_PalBase[i] = g_PalCur[i] = TestPaletteEntry(i, bRaw16);
    const DWORD rgb = (DWORD{KEY_R} << 16) | (DWORD{KEY_G} << 8) | KEY_B;
    if (DTCONTEXT* con = g_lpDTCon) {
        con->rgbTransmit = con->rgbTransmit16 = RGBTRIPLE{KEY_B, KEY_G, KEY_R};
        con->dwTransmit = 0;
        con->dwTransmitBack = 0xFF000000u | rgb;
        con->wTransmit_16 = 0;
        con->wTransmitBack_16 = g_nBpp == 16 ? static_cast<WORD>(0x8000 | (31 << 10) | 31) : 0;
        g_dwTransmit = 0;
    } else if (DDCONTEXT* dd = g_lpDDCon) {
        dd->rgbTransmit = dd->rgbTransmit16 = RGBTRIPLE{KEY_B, KEY_G, KEY_R};
        g_dwTransmit = g_nBpp == 8 ? 0 : (g_nBpp == 16 ? 0xF81Fu : rgb);
    }
    if (g_lpDDPal) {
        platform::gfx::PaletteEntry e[256];
        for (int i = 0; i < 256; ++i) e[i] = {g_PalBase[i].peRed, g_PalBase[i].peGreen, g_PalBase[i].peBlue, 0};
        g_lpDDPal->SetEntries(0, 256, e);
    }
}

class cDisplay {
public:
    // bPictures: the display is opened with the built-in picture table, as
    // start-up opens it, and the device links the alias rows.
    explicit cDisplay(const TestMode& m, int nWidth = 640, int nHeight = 480, bool bPictures = false)
        : m_Window(nWidth, nHeight), m_bPictures(bPictures)
    {
        m_bOpen = DDInit(m.bDirect3D, &m_Window, nWidth, nHeight, m.nBpp, m.bVSync, m.bWindowed, 1, 60, 0,
                         bPictures ? g_Picture : nullptr, bPictures ? g_BmpFileTable : nullptr,
                         bPictures ? PICTURE_COUNT : 0);
        if (!m_bOpen) return;
        SetTestColours();
        if (bPictures && g_lpDTCon) LinkPictureAliases();
    }
    ~cDisplay()
    {
        DDReleaseAll();
        if (m_bPictures)
            for (DDSURFACEDATA& sd : g_Picture) sd.lpAlias = nullptr;
    }
    cDisplay(const cDisplay&) = delete;
    cDisplay& operator=(const cDisplay&) = delete;

    bool Open() const { return m_bOpen; }
    platform::gfx::MemoryDisplayWindow& Window() { return m_Window; }

private:
    testenv::cFakeWindow m_Fake;
    platform::gfx::MemoryDisplayWindow m_Window;
    bool m_bPictures;
    bool m_bOpen = false;
};

// A pixel of a record as it sits in memory.
inline DWORD PixelOf(DDSURFACEDATA* lpSD, int x, int y)
{
    cSurfaceLock lock;
    if (!lock.Lock(lpSD) || x < 0 || y < 0 || x >= lock.m_nWidth || y >= lock.m_nHeight) return 0xDEADBEEF;
    const BYTE* row = lock.m_lpBits + static_cast<std::ptrdiff_t>(y) * lock.m_nPitch;
    switch (lock.m_nBytesPerPixel) {
    case 1: return row[x];
    case 2: return reinterpret_cast<const WORD*>(row)[x];
    default: return reinterpret_cast<const DWORD*>(row)[x];
    }
}

inline void SetPixelOf(DDSURFACEDATA* lpSD, int x, int y, DWORD v)
{
    cSurfaceLock lock;
    if (!lock.Lock(lpSD) || x < 0 || y < 0 || x >= lock.m_nWidth || y >= lock.m_nHeight) return;
    BYTE* row = lock.m_lpBits + static_cast<std::ptrdiff_t>(y) * lock.m_nPitch;
    switch (lock.m_nBytesPerPixel) {
    case 1: row[x] = static_cast<BYTE>(v); break;
    case 2: reinterpret_cast<WORD*>(row)[x] = static_cast<WORD>(v); break;
    default: reinterpret_cast<DWORD*>(row)[x] = v; break;
    }
}
