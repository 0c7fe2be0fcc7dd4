/*
 * Reads, and when needed corrects, the real size of the X11 window under an SDL window. Builds
 * without the X11 driver, and windows on another subsystem, report SDL's size and change nothing.
 */
#include "platform/gfx/window_system_size.h"

#include <SDL_syswm.h>

namespace platform::gfx {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
bool X11Window(SDL_Window* window, Display** display, Window* xwindow)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // Fails for a null window or for one SDL runs on another subsystem.
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    *display = info.info.x11.display;
    *xwindow = info.info.x11.window;
    return *display != nullptr && *xwindow != 0;
}
#endif

}  // namespace

void RealWindowSize(SDL_Window* window, int* width, int* height)
{
    int w = 0, h = 0;
    if (window) SDL_GetWindowSize(window, &w, &h);
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = nullptr;
    Window xwindow = 0;
    XWindowAttributes attributes;
    // X's attributes replace SDL's size only when the window is an X11 window and the query
    // succeeds.
    if (X11Window(window, &display, &xwindow) && XGetWindowAttributes(display, xwindow, &attributes)) {
        w = attributes.width;
        h = attributes.height;
    }
#endif
    if (width) *width = w;
    if (height) *height = h;
}

bool MatchRealWindowToSdl(SDL_Window* window)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = nullptr;
    Window xwindow = 0;
    if (!X11Window(window, &display, &xwindow)) return false;
    int w = 0, h = 0, realW = 0, realH = 0;
    SDL_GetWindowSize(window, &w, &h);
    RealWindowSize(window, &realW, &realH);
    // Nothing to do when the sizes already agree or SDL holds no usable size.
    if ((w == realW && h == realH) || w <= 0 || h <= 0) return false;
    int x = 0, y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    XMoveResizeWindow(display, xwindow, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
    XRaiseWindow(display, xwindow);
    // XSync waits until the X server has handled the move and resize, so later drawing lands in
    // the resized window.
    XSync(display, False);
    return true;
#else
    (void)window;
    return false;
#endif
}

}  // namespace platform::gfx
