/*
 * Fronts an SDL window. Frames go to the presenter. Cursor, minimise and full-screen requests from
 * other threads wait in atomics while a pushed SDL event sends the window thread to Service, which
 * applies them. Calls made on the window thread act at once.
 */
#include "platform/gfx/sdl_display_window.h"

#include "platform/gfx/window_system_size.h"

namespace platform::gfx {

Uint32 SdlDisplayWindow::WakeEventType()
{
    // Registered only on the first call. SDL returns (Uint32)-1 when no user event types are left,
    // and Wake then pushes nothing.
    static const Uint32 type = SDL_RegisterEvents(1);
    return type;
}

SdlDisplayWindow::SdlDisplayWindow(SDL_Window* window, Presenter& presenter, int width, int height)
    : m_window(window), m_presenter(presenter), m_width(width), m_height(height),
      m_windowThread(std::this_thread::get_id())
{
    WakeEventType();
    FollowWindow();
    m_presenter.SetFrameReadyCallback([this] { Wake(); });
}

// Detaches the callback so the presenter cannot call Wake on a destroyed window.
SdlDisplayWindow::~SdlDisplayWindow() { m_presenter.SetFrameReadyCallback(nullptr); }

Rect SdlDisplayWindow::ClientRect() const
{
    const int x = m_clientX.load(), y = m_clientY.load();
    // Right and bottom come from the display size, not the window's: a 640x480 display at (100,
    // 50) gives (100, 50, 740, 530).
    return {x, y, x + m_width, y + m_height};
}

void SdlDisplayWindow::FollowWindow()
{
    if (!m_window) return;
    // SDL gives the client area's corner, inside any frame a window manager
    // puts around the window.
    int x = 0, y = 0;
    SDL_GetWindowPosition(m_window, &x, &y);
    m_clientX = x;
    m_clientY = y;
}

void SdlDisplayWindow::Wake()
{
    const Uint32 type = WakeEventType();
    if (type == static_cast<Uint32>(-1)) return;
    // One waiting wake event is enough: Service looks at everything.
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, type, type) > 0) return;
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

void SdlDisplayWindow::ApplyFullScreen(bool on)
{
    if (!m_window) return;
    SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Without a window manager nobody else resizes the real window.
    MatchRealWindowToSdl(m_window);
    m_presenter.Redraw();
}

void SdlDisplayWindow::ApplyCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

void SdlDisplayWindow::SetFullScreen(bool on)
{
    if (OnWindowThread()) return ApplyFullScreen(on);
    // A later request made before Service runs overwrites this one, so only the last state asked
    // for is applied.
    m_fullScreenRequest = on ? 1 : 0;
    Wake();
}

void SdlDisplayWindow::ShowCursor(bool show)
{
    if (OnWindowThread()) return ApplyCursor(show);
    m_cursorRequest = show ? 1 : 0;
    Wake();
}

void SdlDisplayWindow::Minimize()
{
    if (OnWindowThread()) {
        if (m_window) SDL_MinimizeWindow(m_window);
        return;
    }
    m_minimizeRequest = true;
    Wake();
}

void SdlDisplayWindow::Service()
{
    // exchange takes and clears each request in one step, so a request set from another thread
    // during Service is kept for the next call.
    const int full = m_fullScreenRequest.exchange(REQ_NONE);
    if (full != REQ_NONE) ApplyFullScreen(full != 0);
    const int cursor = m_cursorRequest.exchange(REQ_NONE);
    if (cursor != REQ_NONE) ApplyCursor(cursor != 0);
    if (m_minimizeRequest.exchange(false) && m_window) SDL_MinimizeWindow(m_window);
    m_presenter.PresentPending();
}

}  // namespace platform::gfx
