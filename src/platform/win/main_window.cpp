#include "platform/win/main_window.h"

#include "platform/win/close_signal.h"
#include "platform/win/display_watch.h"
#include "platform/win/joystick.h"
#include "platform/win/key_state.h"
#include "platform/win/sdl_events.h"
#include "platform/win/thread_control.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <thread>

namespace platform {

// Feeds the window thread's queue from SDL: events become posted messages,
// and posts or sends from other threads wake the wait through SDL's own
// (thread-safe) event queue.
class SdlEventPump : public EventPump {
public:
    SdlEventPump(MainWindow& window, Uint32 wakeType)
        : m_Window(window), m_WakeType(wakeType), m_Translator(SDL_GetWindowID(window.m_pWindow))
    {
        // SDL's headless drivers cannot wait for events: their wait asks for
        // events every millisecond. Here the wait sleeps until an event is
        // added, which SDL reports to a watcher on the adding thread.
        if (window.m_bHeadless) SDL_AddEventWatch(&SdlEventPump::OnEventAdded, this);
    }
    ~SdlEventPump() override
    {
        if (m_Window.m_bHeadless) SDL_DelEventWatch(&SdlEventPump::OnEventAdded, this);
    }

    void Pump() override
    {
        m_bWakePending.store(false);
        std::vector<Message> out;
        bool bDevicesChanged = false;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == m_WakeType) continue;
            if (m_Observer && m_Observer(e)) continue;
            if (e.type == SDL_JOYDEVICEADDED || e.type == SDL_JOYDEVICEREMOVED) bDevicesChanged = true;
            m_Translator.Translate(e, out);
        }
        if (bDevicesChanged) {
            OpenJoysticks();
        } else {
            SampleJoysticks();
        }
        // A window destroyed from outside closes like a termination request:
        // there is no window left to ask a question in.
        if (TakeCloseSignal() || TakeWindowGone()) {
            m_Window.m_bCloseSignalled.store(true);
            out.push_back(Message{0, kMsgClose, kCloseBySignal, 0, 0});
        }
        Deliver(out);
    }

    void WaitForEvents(int ms) override
    {
        if (!m_Window.m_bHeadless) {
            SDL_WaitEventTimeout(nullptr, ms);
            return;
        }
        std::unique_lock<std::mutex> lock(m_AddedMutex);
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_POLLSENTINEL - 1) <= 0 &&
            SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_POLLSENTINEL + 1, SDL_LASTEVENT) <= 0)
            m_Added.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_bAdded; });
        m_bAdded = false;
    }

    void Wake() override
    {
        if (m_bWakePending.exchange(true)) return;
        SDL_Event e{};
        e.type = m_WakeType;
        SDL_PushEvent(&e);
    }

    void Deliver(const std::vector<Message>& out)
    {
        for (Message m : out) {
            m.window = m_Window.m_Id;
            m_Window.m_Control->Queue().Post(m);
        }
    }

    EventTranslator& Translator() { return m_Translator; }
    void SetObserver(std::function<bool(const SDL_Event&)> observer) { m_Observer = std::move(observer); }
    const std::function<bool(const SDL_Event&)>& Observer() const { return m_Observer; }

private:
    MainWindow& m_Window;
    Uint32 m_WakeType;
    EventTranslator m_Translator;
    // SDL marks the end of every pump with a sentinel event: no news.
    static bool IsNews(const SDL_Event& e) { return e.type != SDL_POLLSENTINEL; }

    static int OnEventAdded(void* pUser, SDL_Event* pEvent)
    {
        if (!IsNews(*pEvent)) return 0;
        auto* pPump = static_cast<SdlEventPump*>(pUser);
        {
            std::lock_guard<std::mutex> lock(pPump->m_AddedMutex);
            pPump->m_bAdded = true;
        }
        pPump->m_Added.notify_one();
        return 0;
    }

    std::function<bool(const SDL_Event&)> m_Observer;
    std::atomic<bool> m_bWakePending{false};
    std::mutex m_AddedMutex;
    std::condition_variable m_Added;
    bool m_bAdded = false;
};

namespace {

constexpr Uint32 VIDEO_SUBSYSTEMS = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

Uint32 WakeEventType()
{
    static const Uint32 s_Type = SDL_RegisterEvents(1);
    return s_Type;
}

}  // namespace

std::unique_ptr<MainWindow> MainWindow::Create(const WindowOptions& options, WindowProcedure proc, std::string& error)
{
    // Closing on signals is ours (it must go through the game's close), and
    // the last window closing must not quit by itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_InitSubSystem(VIDEO_SUBSYSTEMS) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // A missing joystick subsystem only means no joystick.
    bool bJoystick = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;

    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
    if (options.bFullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int x = options.x ? *options.x : SDL_WINDOWPOS_CENTERED;
    int y = options.y ? *options.y : SDL_WINDOWPOS_CENTERED;
    SDL_Window* pWindow =
        SDL_CreateWindow(options.title.c_str(), x, y, options.clientWidth, options.clientHeight, flags);
    if (!pWindow) {
        error = std::string("SDL window: ") + SDL_GetError();
        if (bJoystick) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        SDL_QuitSubSystem(VIDEO_SUBSYSTEMS);
        return nullptr;
    }

    SDL_SetWindowMinimumSize(pWindow, options.minClientWidth, options.minClientHeight);

    std::unique_ptr<MainWindow> window(new MainWindow);
    window->m_pWindow = pWindow;
    window->m_bHeadless = IsHeadlessVideo();
    window->m_Control = CurrentThreadControl();
    window->m_Id = RegisterWindow(std::move(proc));
    window->m_Pump = std::make_unique<SdlEventPump>(*window, WakeEventType());
    window->m_Control->Queue().AcceptCalls();
    window->m_Control->Queue().AttachPump(window->m_Pump.get());
    SetBoxHost(window.get());
    ClearKeyTable();
    if (bJoystick) OpenJoysticks();

    SendMessage(window->m_Id, kMsgCreate, 0, 0);
    if (options.bVisible) window->Show(options.bMaximized);
    if (options.x && options.y && !options.bFullScreen) {
        // The corner given is the outer one; the borders are known once the
        // window is on the screen.
        int top = 0, left = 0;
        if (SDL_GetWindowBordersSize(pWindow, &top, &left, nullptr, nullptr) == 0 && (top || left)) {
            SDL_SetWindowPosition(pWindow, *options.x + left, *options.y + top);
        }
    }
    return window;
}

MainWindow::~MainWindow()
{
    Destroy();
    CloseJoysticks();
    m_Control->Queue().AttachPump(nullptr);
    m_Pump.reset();
    SDL_DestroyWindow(m_pWindow);
    if (SDL_WasInit(SDL_INIT_JOYSTICK)) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    SDL_QuitSubSystem(VIDEO_SUBSYSTEMS);
    ClearKeyTable();
}

void MainWindow::BeginShutdown() { m_Control->Queue().RefuseCalls(); }

void MainWindow::Destroy()
{
    if (m_bDestroyed) return;
    m_bDestroyed = true;
    BeginShutdown();
    SendMessage(m_Id, kMsgDestroy, 0, 0);
    UnregisterWindow(m_Id);
    SetBoxHost(nullptr);
    SDL_HideWindow(m_pWindow);
}

void MainWindow::SetTitle(const std::string& title) { SDL_SetWindowTitle(m_pWindow, title.c_str()); }

bool MainWindow::SetFullScreen(bool bFullScreen)
{
    return SDL_SetWindowFullscreen(m_pWindow, bFullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

bool MainWindow::IsFullScreen() const
{
    return (SDL_GetWindowFlags(m_pWindow) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void MainWindow::Show(bool bMaximized)
{
    SDL_ShowWindow(m_pWindow);
    if (bMaximized) SDL_MaximizeWindow(m_pWindow);
    // Showing the window makes the program active, also where no window
    // manager reports the focus (no display).
    PostActivation(true);
}

void MainWindow::Minimize() { SDL_MinimizeWindow(m_pWindow); }

void MainWindow::SetResizable(bool bResizable)
{
    // Kept here as well: the display-less driver does not keep the flag.
    m_bResizable = bResizable;
    SDL_SetWindowResizable(m_pWindow, bResizable ? SDL_TRUE : SDL_FALSE);
}

void MainWindow::MoveTo(int x, int y)
{
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(m_pWindow, &top, &left, nullptr, nullptr) != 0) top = left = 0;
    SDL_SetWindowPosition(m_pWindow, x + left, y + top);
}

void MainWindow::SetClientSize(int width, int height) { SDL_SetWindowSize(m_pWindow, width, height); }

WindowPlacement MainWindow::Placement() const
{
    WindowPlacement p;
    SDL_GetWindowPosition(m_pWindow, &p.clientX, &p.clientY);
    SDL_GetWindowSize(m_pWindow, &p.clientWidth, &p.clientHeight);
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(m_pWindow, &top, &left, nullptr, nullptr) != 0) top = left = 0;
    p.x = p.clientX - left;
    p.y = p.clientY - top;
    Uint32 flags = SDL_GetWindowFlags(m_pWindow);
    p.bMinimized = (flags & SDL_WINDOW_MINIMIZED) != 0;
    p.bMaximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    p.bFullScreen = (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
    p.bResizable = m_bResizable;
    return p;
}

void MainWindow::RunModalLoop(const std::function<bool()>& done)
{
    MessageQueue& queue = m_Control->Queue();
    while (!done()) {
        queue.ServeCalls();
        m_Pump->Pump();
        if (done()) break;
        queue.WaitForCalls(-1);
    }
}

void MainWindow::SetEventObserver(std::function<bool(const SDL_Event&)> observer)
{
    m_Pump->SetObserver(std::move(observer));
}

std::function<bool(const SDL_Event&)> MainWindow::EventObserver() const { return m_Pump->Observer(); }

BoxAnswer MainWindow::RunBox(const BoxRequest& request)
{
    // After a termination request nobody is waited for.
    if (m_bCloseSignalled.load()) {
        std::fprintf(stderr, "[%s] %s\n", request.caption.c_str(), request.text.c_str());
        return BoxAnswer::None;
    }
    // A box shows beside a full-screen window only once it has left full
    // screen.
    bool bWasFullScreen = !m_bDestroyed && IsFullScreen();
    if (bWasFullScreen) SetFullScreen(false);
    const BoxAnswer answer = HasBoxResponder() ? AnswerOnHelperThread(request)
                                               : AnswerBox(request, m_bDestroyed ? nullptr : this);
    if (bWasFullScreen && !m_bDestroyed) SetFullScreen(true);
    return answer;
}

BoxAnswer MainWindow::AnswerOnHelperThread(const BoxRequest& request)
{
    struct Outcome {
        std::atomic<bool> bDone{false};
        BoxAnswer answer = BoxAnswer::None;
    };
    auto outcome = std::make_shared<Outcome>();
    auto control = m_Control;
    std::thread helper;
    try {
        // A responder may take its time; this thread keeps serving.
        helper = std::thread([outcome, request, control] {
            outcome->answer = AnswerBox(request, nullptr);
            outcome->bDone.store(true);
            control->Queue().Wake();
        });
    } catch (const std::system_error&) {
        outcome->answer = AnswerBox(request, nullptr);
        outcome->bDone.store(true);
    }
    // A termination request must not wait for the answer: the helper is
    // left to itself (it goes with the process) and the box counts as not
    // answered; the request's own close follows.
    const auto answeredOrSignalled = [&] { return outcome->bDone.load() || m_bCloseSignalled.load(); };
    try {
        RunModalLoop(answeredOrSignalled);
    } catch (...) {
        if (helper.joinable()) helper.join();
        throw;
    }
    if (!outcome->bDone.load()) {
        if (helper.joinable()) helper.detach();
        return BoxAnswer::None;
    }
    if (helper.joinable()) helper.join();
    return outcome->answer;
}

void MainWindow::PostActivation(bool bActive)
{
    std::vector<Message> out;
    m_Pump->Translator().SetActive(bActive, out);
    m_Pump->Deliver(out);
}

}  // namespace platform
