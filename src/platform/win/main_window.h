#pragma once
// The main window service on the window thread (the thread that creates it,
// the program's main thread): an SDL window whose events become window
// messages for its procedure, a queue that serves sends from the workers
// also while a modal box is open, and the boxes of every thread. Every call
// except Id() belongs to the window thread.
#include "platform/win/message_box.h"
#include "platform/win/messages.h"
#include "platform/win/window_registry.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace platform {

class ThreadControl;
class SdlEventPump;

struct WindowOptions {
    std::string title;  // UTF-8
    int clientWidth = 640;
    int clientHeight = 480;
    bool bFullScreen = false;
    // The outer top-left corner; centred on the screen when not given.
    std::optional<int> x, y;
    bool bMaximized = false;
    bool bVisible = true;
    // The smallest client area the user can size the window to.
    int minClientWidth = 100;
    int minClientHeight = 100;
};

struct WindowPlacement {
    int x = 0, y = 0;  // outer top-left corner
    int clientWidth = 0, clientHeight = 0;
    int clientX = 0, clientY = 0;  // client top-left on the screen
    bool bMinimized = false;
    bool bMaximized = false;
    bool bFullScreen = false;
    bool bResizable = false;  // as last asked of the window
};

class MainWindow : public BoxHost {
public:
    // Opens SDL's video, creates the window and delivers kMsgCreate to the
    // procedure; null with a reason in error when that fails.
    static std::unique_ptr<MainWindow> Create(const WindowOptions& options, WindowProcedure proc, std::string& error);
    // Destroys the window if that has not happened, then closes SDL's video.
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    WindowId Id() const { return m_Id; }
    SDL_Window* SdlWindow() const { return m_pWindow; }
    // No display: SDL's dummy or offscreen driver.
    bool IsHeadless() const { return m_bHeadless; }

    // From now on, sends from other threads return 0 at once (also those
    // already waiting), so no worker stays blocked while the program closes.
    void BeginShutdown();
    // Delivers kMsgDestroy, hides the window and ends sends; the SDL window
    // itself stays until the object goes (a renderer may still hold it).
    void Destroy();
    bool IsDestroyed() const { return m_bDestroyed; }

    void SetTitle(const std::string& title);
    bool SetFullScreen(bool bFullScreen);
    bool IsFullScreen() const;
    void Show(bool bMaximized);
    void Minimize();
    // Whether the user may resize the window by its border.
    void SetResizable(bool bResizable);
    // Moves the outer top-left corner to (x, y).
    void MoveTo(int x, int y);
    void SetClientSize(int width, int height);
    WindowPlacement Placement() const;

    // Keeps serving sends and events until done() is true; posted messages
    // (and the input they carry) wait until the loop is over.
    void RunModalLoop(const std::function<bool()>& done);
    // A modal user interface sees every SDL event first; true takes it.
    void SetEventObserver(std::function<bool(const SDL_Event&)> observer);
    std::function<bool(const SDL_Event&)> EventObserver() const;

    BoxAnswer RunBox(const BoxRequest& request) override;

    // An interrupt or termination signal asked the program to close; a
    // modal dialog gives way at once.
    bool CloseSignalled() const { return m_bCloseSignalled.load(); }

private:
    MainWindow() = default;
    friend class SdlEventPump;

    void PostActivation(bool bActive);
    // A responder answers on a thread of its own while this one serves.
    BoxAnswer AnswerOnHelperThread(const BoxRequest& request);

    WindowId m_Id = 0;
    SDL_Window* m_pWindow = nullptr;
    bool m_bHeadless = false;
    bool m_bDestroyed = false;
    std::atomic<bool> m_bCloseSignalled{false};
    bool m_bResizable = true;
    std::shared_ptr<ThreadControl> m_Control;
    std::unique_ptr<SdlEventPump> m_Pump;
};

}  // namespace platform
