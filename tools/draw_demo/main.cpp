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
#include "graphics/dd_display.h"
#include "graphics/dd_palette.h"
#include "platform/gfx/presenter.h"
#include "platform/gfx/sdl_display_window.h"

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>
#include <string>

namespace {

struct DEMOOPTIONS {
    int bDirect3D = 1;
    int nBpp = 32;
    int bWindowed = 1;
    int nFrames = 0;  // 0: until closed
};

std::atomic<bool> s_bStop{false};
std::atomic<int> s_nDrawn{0};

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

int DrawThread(void*)
{
    const platform::gfx::Rect screen{g_rcWindow.left, g_rcWindow.top, g_rcWindow.right, g_rcWindow.bottom};
    for (int nFrame = 0; !s_bStop.load(); ++nFrame) {
        DrawDemoScene(nFrame);
        if (g_lpDTCon) {
            DDPresent(60, 0, 0);
        } else {
            SDL_Delay(16);  // the blitter's frames are paced by the game's own gate
            if (g_bWindowed) g_Primary.lpDDS->lpSurface->Blt(&screen, g_BackBuffer.lpDDS->lpSurface, nullptr, 0);
            else g_Primary.lpDDS->lpSurface->Flip();
        }
        ++s_nDrawn;
    }
    return 0;
}

bool ParseOptions(int argc, char** argv, DEMOOPTIONS* o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--blitter") o->bDirect3D = 0;
        else if (a == "--full") o->bWindowed = 0;
        else if (a == "--bpp" && i + 1 < argc) {
            o->nBpp = std::atoi(argv[++i]);
            if (o->nBpp != 16 && o->nBpp != 32) return false;
        }
        else if (a == "--frames" && i + 1 < argc) o->nFrames = std::atoi(argv[++i]);
        else return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    DEMOOPTIONS opt;
    if (!ParseOptions(argc, argv, &opt)) {
        std::fprintf(stderr, "usage: draw_demo [--blitter] [--bpp 16|32] [--full] [--frames N]\n"
                             "(its pictures are true colour, which an 8-bit display does not take)\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("draw_demo_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    if (!WriteDemoPictures()) {
        std::fprintf(stderr, "draw_demo: the pictures could not be written in %s\n", folder.c_str());
        return 1;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "draw_demo: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("draw demo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480,
                                          SDL_WINDOW_RESIZABLE);
    std::string why;
    auto presenter = window ? platform::gfx::Presenter::CreateForWindow(window, &why) : nullptr;
    if (!presenter) {
        std::fprintf(stderr, "draw_demo: %s\n", window ? why.c_str() : SDL_GetError());
        SDL_Quit();
        return 1;
    }
    int nResult = 0;
    {
        platform::gfx::SdlDisplayWindow display(window, *presenter);
        if (!DDInit(opt.bDirect3D, &display, 640, 480, opt.nBpp, 0, opt.bWindowed, 1, 60, 0, nullptr, nullptr, 0)) {
            std::fprintf(stderr, "draw_demo: the display did not open at %d bits\n", opt.nBpp);
            nResult = 1;
        } else {
            SetColours();
            if (!LoadDemoScene(opt.nBpp)) {
                std::fprintf(stderr, "draw_demo: the pictures could not be loaded\n");
                nResult = 1;
            } else {
                SDL_Thread* drawer = SDL_CreateThread(DrawThread, "draw", nullptr);
                while (!s_bStop.load()) {
                    SDL_Event e;
                    if (!SDL_WaitEventTimeout(&e, 100)) continue;
                    if (e.type == SDL_QUIT || (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE))
                        s_bStop = true;
                    else if (e.type == platform::gfx::SdlDisplayWindow::WakeEventType())
                        display.Service();
                    else if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                                           e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
                        presenter->Redraw();
                    if (opt.nFrames > 0 && presenter->PresentedFrames() >= opt.nFrames) s_bStop = true;
                }
                SDL_WaitThread(drawer, nullptr);
                std::printf("draw_demo: %d frames drawn, %d presented\n", s_nDrawn.load(), presenter->PresentedFrames());
            }
            ReleaseDemoScene();
        }
        DDReleaseAll();
    }
    presenter.reset();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return nResult;
}
