#pragma once
// The display's window over an SDL window: frames go to a presenter;
// requests made on other threads (cursor, minimise, full screen) are kept
// and carried out by the window thread, where SDL may be called.
#include "platform/gfx/display_window.h"
#include "platform/gfx/presenter.h"

#include <SDL.h>

#include <atomic>
#include <thread>

namespace platform::gfx {

class SdlDisplayWindow : public DisplayWindow {
public:
    // Window thread. width x height is the display's size, whatever the
    // window's size on screen.
    SdlDisplayWindow(SDL_Window* window, Presenter& presenter, int width = 640, int height = 480);
    ~SdlDisplayWindow() override;

    FrameSink& Frames() override { return m_presenter; }
    // Where the client area lies on the screen, as the window thread last saw
    // it: screen positions given to the primary surface are taken back to the
    // client area by it.
    Rect ClientRect() const override;
    void SetFullScreen(bool on) override;
    void ShowCursor(bool show) override;
    void Minimize() override;

    // The SDL event type this window pushes when a frame or a request waits
    // for the window thread.
    static Uint32 WakeEventType();
    // Window thread: carries out waiting requests and presents a new frame.
    void Service();
    // Window thread: takes the client area's place on the screen again (the
    // window was shown or moved, or a frame put around it).
    void FollowWindow();

private:
    enum : int { REQ_NONE = -1 };
    bool OnWindowThread() const { return std::this_thread::get_id() == m_windowThread; }
    void Wake();
    void ApplyFullScreen(bool on);
    void ApplyCursor(bool show);

    SDL_Window* m_window;
    Presenter& m_presenter;
    int m_width, m_height;
    std::atomic<int> m_clientX{0}, m_clientY{0};
    std::thread::id m_windowThread;
    std::atomic<int> m_fullScreenRequest{REQ_NONE}, m_cursorRequest{REQ_NONE};
    std::atomic<bool> m_minimizeRequest{false};
};

}  // namespace platform::gfx
