#pragma once
// Surfaces of the pixel blit tests: made on the open display, filled with
// raw pixel values, read back as a grid, released with the test.
#include "display_fixture.h"

#include <vector>

class cTestSurface {
public:
    // On the device a system-memory texture is drawn into and read by the
    // CPU; DTMEMORYTYPE_VIDEO_RT gives a render target the device draws.
    cTestSurface(int w, int h, int nDTMemType = DTMEMORYTYPE_SYSTEM, int bColorKey = 0) : m_nWidth(w), m_nHeight(h)
    {
        EXPECT_TRUE(DDCreateSurface(&sd, w, h, bColorKey, 1, nDTMemType, 0, 0));
    }
    ~cTestSurface() { DDReleaseSurface(&sd); }
    cTestSurface(const cTestSurface&) = delete;
    cTestSurface& operator=(const cTestSurface&) = delete;

    void Fill(DWORD v)
    {
        for (int y = 0; y < m_nHeight; ++y)
            for (int x = 0; x < m_nWidth; ++x) SetPixelOf(&sd, x, y, v);
    }
    void Set(int x, int y, DWORD v) { SetPixelOf(&sd, x, y, v); }
    DWORD Get(int x, int y) { return PixelOf(&sd, x, y); }

    DDSURFACEDATA sd;

private:
    int m_nWidth, m_nHeight;
};

// Every pixel of the record as one vector, row by row.
inline std::vector<DWORD> Grid(DDSURFACEDATA* lpSD, int w, int h)
{
    std::vector<DWORD> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.push_back(PixelOf(lpSD, x, y));
    return out;
}

// Pixel values of the modes' layouts from channel values in each layout's
// own scale.
inline DWORD Argb1555(DWORD r, DWORD g, DWORD b) { return 0x8000u | r << 10 | g << 5 | b; }
inline DWORD Rgb565(DWORD r, DWORD g, DWORD b) { return r << 11 | g << 5 | b; }
inline DWORD Rgb888(DWORD r, DWORD g, DWORD b) { return r << 16 | g << 8 | b; }
