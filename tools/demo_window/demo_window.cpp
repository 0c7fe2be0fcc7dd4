/*
 * Runs a graphics demo scene in a window. RunDemo parses the options and moves into a temporary
 * folder of its own. RunInFolder writes the scene's pictures there and opens SDL, a window and a
 * presenter. ServeWindow then opens the display and loads the scene. A second thread, DrawThread,
 * draws and presents frames, while the main thread handles window events and sets s_bStop on quit,
 * on Escape or once enough frames have been presented. s_pScene is set first and read by every
 * other function; the two atomics are shared between the two threads.
 */
#include "demo_window.h"

#include "graphics/dd_display.h"
#include "platform/gfx/presenter.h"
#include "platform/gfx/sdl_display_window.h"

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

namespace {

// Written by the main thread and read by the drawer once per frame, so the drawer finishes its
// current frame before it exits.
std::atomic<bool> s_bStop{false};
// Counts drawn frames, which may differ from the presented count printed beside it.
std::atomic<int> s_nDrawn{0};
const DEMOSCENE* s_pScene = nullptr;

int DrawThread(void*)
{
    const platform::gfx::Rect screen{g_rcWindow.left, g_rcWindow.top, g_rcWindow.right, g_rcWindow.bottom};
    for (int nFrame = 0; !s_bStop.load(); ++nFrame) {
        s_pScene->draw(nFrame);
        // With g_lpDTCon set, frames go through DDPresent; otherwise the back buffer is blitted in
        // windowed mode or the primary surface is flipped in full screen.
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

bool ParseOptions(int argc, char** argv, bool bShotOption, DEMOOPTIONS* o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An unknown argument, or an option at the end without its value (such as a trailing
        // "--bpp"), falls to the last branch and makes the caller print the usage.
        if (a == "--blitter") o->bDirect3D = 0;
        else if (a == "--full") o->bWindowed = 0;
        else if (a == "--bpp" && i + 1 < argc) {
            // atoi gives 0 for text that is not a number, which the 16/32 check then refuses.
            o->nBpp = std::atoi(argv[++i]);
            if (o->nBpp != 16 && o->nBpp != 32) return false;
        }
        else if (a == "--frames" && i + 1 < argc) o->nFrames = std::atoi(argv[++i]);
        else if (bShotOption && a == "--shot" && i + 1 < argc) o->strShot = argv[++i];
        else return false;
    }
    return true;
}

// Serves the window until it is closed or enough frames were presented.
int ServeWindow(const DEMOOPTIONS& opt, platform::gfx::Presenter& presenter,
                platform::gfx::SdlDisplayWindow& display)
{
    const DEMOSCENE& scene = *s_pScene;
    // If the display does not open, whatever DDInit opened is still released before returning 1.
    if (!DDInit(opt.bDirect3D, &display, 640, 480, opt.nBpp, 0, opt.bWindowed, 1, 60, 0, scene.lpPictures,
                scene.lpPictureInfos, scene.nPictures)) {
        std::fprintf(stderr, "%s: the display did not open at %d bits\n", scene.szName, opt.nBpp);
        DDReleaseAll();
        return 1;
    }
    int nResult = 0;
    // On a load failure the drawer never starts, but the scene and the display are still released
    // below.
    if (!scene.load()) {
        std::fprintf(stderr, "%s: the pictures could not be loaded\n", scene.szName);
        nResult = 1;
    } else {
        SDL_Thread* drawer = SDL_CreateThread(DrawThread, "draw", nullptr);
        while (!s_bStop.load()) {
            SDL_Event e;
            // The 100 ms timeout lets the loop check the frame limit even when no events arrive.
            if (!SDL_WaitEventTimeout(&e, 100)) continue;
            if (e.type == SDL_QUIT || (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE))
                s_bStop = true;
            else if (e.type == platform::gfx::SdlDisplayWindow::WakeEventType())
                display.Service();
            else if (e.type == SDL_WINDOWEVENT &&
                     (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
                presenter.Redraw();
            // A zero or negative frame count sets no limit.
            if (opt.nFrames > 0 && presenter.PresentedFrames() >= opt.nFrames) s_bStop = true;
        }
        // The drawer must finish before the shot is saved and the surfaces are released.
        SDL_WaitThread(drawer, nullptr);
        // A failed shot makes the result 1 even though the demo ran.
        if (!opt.strShot.empty() && !scene.saveShot(opt.strShot.c_str())) nResult = 1;
        std::printf("%s: %d frames drawn, %d presented\n", scene.szName, s_nDrawn.load(), presenter.PresentedFrames());
    }
    scene.release();
    DDReleaseAll();
    return nResult;
}

int RunInFolder(const DEMOOPTIONS& opt, const std::filesystem::path& folder)
{
    const DEMOSCENE& scene = *s_pScene;
    if (!scene.writePictures()) {
        std::fprintf(stderr, "%s: the pictures could not be written in %s\n", scene.szName, folder.c_str());
        return 1;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "%s: %s\n", scene.szName, SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow(scene.szTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480,
                                          SDL_WINDOW_RESIZABLE);
    std::string why;
    auto presenter = window ? platform::gfx::Presenter::CreateForWindow(window, &why) : nullptr;
    if (!presenter) {
        // If the window was never created, SDL's error is printed instead of the presenter's
        // reason.
        std::fprintf(stderr, "%s: %s\n", scene.szName, window ? why.c_str() : SDL_GetError());
        SDL_Quit();
        return 1;
    }
    int nResult = 0;
    {
        platform::gfx::SdlDisplayWindow display(window, *presenter);
        nResult = ServeWindow(opt, *presenter, display);
    }
    presenter.reset();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return nResult;
}

}  // namespace

int RunDemo(int argc, char** argv, const DEMOSCENE& scene)
{
    s_pScene = &scene;
    DEMOOPTIONS opt;
    if (!ParseOptions(argc, argv, scene.bShotOption, &opt)) {
        std::fprintf(stderr, "usage: %s %s\n", scene.szName, scene.szUsage);
        // Exit code 2 marks a usage error; 1 marks a failure while running.
        return 2;
    }
    // Made absolute before the working folder changes, so a relative shot path is resolved against
    // the folder the demo was started from.
    if (!opt.strShot.empty()) opt.strShot = std::filesystem::absolute(opt.strShot).string();
    // A folder of its own, so demos run side by side do not share files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / (std::string(scene.szName) + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    const int nResult = RunInFolder(opt, folder);
    std::error_code ec;
    // Leaves the folder before removing it; errors are ignored so the result stays that of the
    // run.
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
    std::filesystem::remove_all(folder, ec);
    return nResult;
}
