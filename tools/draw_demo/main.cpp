// Shows drawn frames in a real window: the window thread (this one) owns the
// SDL window and presents; a drawing thread draws each frame into the back
// buffer and hands it over, paced at 60 frames a second.
//
//   draw_demo                      the 3-D style device at 32 bits, in a window
//   draw_demo --blitter            the 2-D blitter
//   draw_demo --bpp 16             16 bits
//   draw_demo --full               full screen
//   draw_demo --frames N           ends after N presented frames
// Close the window or press Escape to end.
#include "demo_pictures.h"
#include "demo_scene.h"
#include "demo_window.h"
#include "graphics/dd_display.h"
#include "graphics/dd_palette.h"

namespace {

// What start-up sets before drawing: the palette and the transparent colour.
void SetColours()
{
    for (int i = 0; i < 256; ++i) g_PalBase[i] = g_PalCur[i] = {static_cast<BYTE>(i), static_cast<BYTE>(i), 255, 0};
    if (DTCONTEXT* con = g_lpDTCon) {
        con->rgbTransmit = con->rgbTransmit16 = RGBTRIPLE{255, 0, 255};
        con->dwTransmitBack = 0xFFFF00FFu;
        g_dwTransmit = 0;
    } else {
        g_lpDDCon->rgbTransmit = g_lpDDCon->rgbTransmit16 = RGBTRIPLE{255, 0, 255};
        g_dwTransmit = g_nBpp == 16 ? 0xF81Fu : 0xFF00FFu;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    DEMOSCENE scene;
    scene.szName = "draw_demo";
    scene.szTitle = "draw demo";
    scene.szUsage = "[--blitter] [--bpp 16|32] [--full] [--frames N]\n"
                    "(its pictures are true colour, which an 8-bit display does not take)";
    scene.writePictures = WriteDemoPictures;
    scene.load = [] {
        SetColours();
        return LoadDemoScene(g_nBpp);
    };
    scene.draw = DrawDemoScene;
    scene.release = ReleaseDemoScene;
    return RunDemo(argc, argv, scene);
}
