// Shows Japanese text over a picture in a real window: the window thread
// (this one) owns the SDL window and presents; a drawing thread draws each
// frame into the back buffer and hands it over, paced at 60 frames a second.
//
//   text_demo                      the 3-D style device at 32 bits, in a window
//   text_demo --blitter            the 2-D blitter
//   text_demo --bpp 16             16 bits
//   text_demo --full               full screen
//   text_demo --frames N           ends after N presented frames
//   text_demo --shot FILE.bmp      writes the last frame drawn to a bitmap
// Close the window or press Escape to end.
#include "demo_window.h"
#include "text_pictures.h"
#include "text_scene.h"
#include "graphics/dd_display.h"
#include "graphics/dd_lock.h"
#include "graphics/dd_palette.h"
#include "graphics/dd_pictures.h"
#include "platform/gfx/bitmap.h"

#include <fstream>
#include <vector>

namespace {

// The last frame as a 24-bit bitmap file (to look at what was shown).
bool SaveBackBuffer(const char* szFile)
{
    cSurfaceLock lock;
    if (!lock.Lock(&g_BackBuffer)) return false;
    std::vector<std::uint32_t> px;
    for (int y = 0; y < lock.m_nHeight; ++y) {
        const BYTE* row = lock.m_lpBits + static_cast<std::ptrdiff_t>(y) * lock.m_nPitch;
        for (int x = 0; x < lock.m_nWidth; ++x) {
            std::uint32_t v = 0;
            if (lock.m_nBytesPerPixel == 4) v = reinterpret_cast<const DWORD*>(row)[x];
            else if (lock.m_nBytesPerPixel == 2) v = platform::gfx::UnpackArgb(lock.m_Format, reinterpret_cast<const WORD*>(row)[x]);
            else {
                const PALETTEENTRY& e = g_PalCur[row[x]];
                v = std::uint32_t{e.peRed} << 16 | std::uint32_t{e.peGreen} << 8 | e.peBlue;
            }
            px.push_back(v & 0xFFFFFF);
        }
    }
    std::ofstream out(szFile, std::ios::binary);
    out << platform::gfx::EncodeBitmap24(lock.m_nWidth, lock.m_nHeight, px);
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv)
{
    DEMOSCENE scene;
    scene.szName = "text_demo";
    scene.szTitle = "text demo";
    scene.szUsage = "[--blitter] [--bpp 16|32] [--full] [--frames N] [--shot FILE.bmp]\n"
                    "(its title picture is true colour, which an 8-bit display does not take)";
    scene.bShotOption = true;
    scene.writePictures = WriteTextPictures;
    scene.lpPictures = g_Picture;
    scene.lpPictureInfos = g_BmpFileTable;
    scene.nPictures = PICTURE_COUNT;
    scene.load = [] {
        if (g_lpDTCon) LinkPictureAliases();
        return LoadTextScene();
    };
    scene.draw = DrawTextScene;
    scene.saveShot = SaveBackBuffer;
    scene.release = ReleaseTextScene;
    return RunDemo(argc, argv, scene);
}
