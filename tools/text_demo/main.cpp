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
#include "text_pictures.h"
#include "text_scene.h"
#include "graphics/dd_display.h"
#include "graphics/dd_lock.h"
#include "graphics/dd_palette.h"
#include "graphics/dd_pictures.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/presenter.h"
#include "platform/gfx/sdl_display_window.h"

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>
#include <string>

namespace {

struct DEMOOPTIONS {
    int bDirect3D = 1;
    int nBpp = 32;
    int bWindowed = 1;
    int nFrames = 0;  // 0: until closed
    std::string strShot;
};

std::atomic<bool> s_bStop{false};
std::atomic<int> s_nDrawn{0};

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

int DrawThread(void*)
{
    const platform::gfx::Rect screen{g_rcWindow.left, g_rcWindow.top, g_rcWindow.right, g_rcWindow.bottom};
    for (int nFrame = 0; !s_bStop.load(); ++nFrame) {
        DrawTextScene(nFrame);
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
        else if (a == "--shot" && i + 1 < argc) o->strShot = argv[++i];
        else return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    DEMOOPTIONS opt;
    if (!ParseOptions(argc, argv, &opt)) {
        std::fprintf(stderr, "usage: text_demo [--blitter] [--bpp 16|32] [--full] [--frames N] [--shot FILE.bmp]\n"
                             "(its title picture is true colour, which an 8-bit display does not take)\n");
        return 2;
    }
    if (!opt.strShot.empty()) opt.strShot = std::filesystem::absolute(opt.strShot).string();
    // A folder of its own, so demos run side by side do not share files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("text_demo_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    if (!WriteTextPictures()) {
        std::fprintf(stderr, "text_demo: the pictures could not be written in %s\n", folder.c_str());
        return 1;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "text_demo: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("text demo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480,
                                          SDL_WINDOW_RESIZABLE);
    std::string why;
    auto presenter = window ? platform::gfx::Presenter::CreateForWindow(window, &why) : nullptr;
    if (!presenter) {
        std::fprintf(stderr, "text_demo: %s\n", window ? why.c_str() : SDL_GetError());
        SDL_Quit();
        return 1;
    }
    int nResult = 0;
    {
        platform::gfx::SdlDisplayWindow display(window, *presenter);
        if (!DDInit(opt.bDirect3D, &display, 640, 480, opt.nBpp, 0, opt.bWindowed, 1, 60, 0, g_Picture, g_BmpFileTable,
                    PICTURE_COUNT)) {
            std::fprintf(stderr, "text_demo: the display did not open at %d bits\n", opt.nBpp);
            nResult = 1;
        } else {
            if (g_lpDTCon) LinkPictureAliases();
            if (!LoadTextScene()) {
                std::fprintf(stderr, "text_demo: the pictures could not be loaded\n");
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
                if (!opt.strShot.empty() && !SaveBackBuffer(opt.strShot.c_str())) nResult = 1;
                std::printf("text_demo: %d frames drawn, %d presented\n", s_nDrawn.load(), presenter->PresentedFrames());
            }
            ReleaseTextScene();
        }
        DDReleaseAll();
    }
    presenter.reset();
    SDL_DestroyWindow(window);
    SDL_Quit();
    std::error_code ec;
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
    std::filesystem::remove_all(folder, ec);
    return nResult;
}
