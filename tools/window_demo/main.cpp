// The window thread serves the main window: a worker thread plays the part
// of the game thread, paced at 60 frames per second, asks the window thread
// for sounds and music with blocking sends, then asks for the close; the
// window thread stops the worker and destroys the window, in this order.
//
//   window_demo          the worker closes the window after 30 frames
//   window_demo --wait   the worker keeps running until the window is
//                        closed (close box, Escape, Ctrl+C)
//   window_demo --box    the worker also asks a yes/no question first
#include "core/frame_rate.h"
#include "core/main_window_service_link.h"
#include "core/message_box.h"
#include "core/requests.h"
#include "core/thread.h"
#include "core/timing.h"
#include "core/window_messages.h"
#include "platform/win/close_signal.h"
#include "platform/win/main_window.h"
#include "platform/win/virtual_keys.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int DEMO_FRAMES = 30;
constexpr unsigned FRAME_RATE = 60;

platform::MainWindow* s_pWindow = nullptr;
bool s_bWaitForUser = false;
bool s_bAskFirst = false;

std::atomic<int> s_nSent{0};
int s_nServed = 0;
std::vector<std::string> s_Steps;

unsigned DemoGameLoop(void*)
{
    if (s_bAskFirst) {
        int nAnswer = ShowMessageBox("Play the demo sounds?", "window demo", MB_YESNO | MB_ICONQUESTION);
        std::printf("worker: the box answered %s\n", nAnswer == IDYES ? "yes" : nAnswer == IDNO ? "no" : "nothing");
    }
    RequestBgm(3, 1);
    ++s_nSent;
    for (int nFrame = 0;; ++nFrame) {
        ThreadSafePoint();
        MSG msg;
        while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) return 0;
        }
        if (nFrame < DEMO_FRAMES) {
            RequestSound(nFrame % 17);
            ++s_nSent;
        } else if (nFrame == DEMO_FRAMES && !s_bWaitForUser) {
            PostMessageA(g_hWnd, WM_CLOSE, 0, 0);
        }
        while (!FrameRateGate(FRAME_RATE)) Sleep(1);
    }
}

LRESULT DemoWindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_CREATE:
        s_Steps.push_back("created");
        return 0;
    case WM_ACTIVATEAPP:
        std::printf("window: %s\n", wParam ? "active" : "inactive");
        return 0;
    case WM_KEYDOWN:
        if (wParam == platform::vk::kEscape) PostMessageA(g_hWnd, WM_CLOSE, 0, 0);
        return 0;
    case WM_PLAYSOUND:
    case WM_PLAYBGM:
        ++s_nServed;
        if (uMsg == WM_PLAYBGM) std::printf("window: music slot %d, entry %d\n", static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    case WM_CLOSE:
        s_Steps.push_back("close");
        // Workers blocked in a send get 0 from now on and reach their quit.
        s_pWindow->BeginShutdown();
        thGame.Exit();
        s_Steps.push_back(thGame.m_hThread ? "worker still there" : "worker ended");
        s_pWindow->Destroy();
        return 0;
    case WM_DESTROY:
        s_Steps.push_back("destroyed");
        g_hWnd = 0;
        PostQuitMessage(0);
        return 0;
    default:
        return 0;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--wait") == 0) s_bWaitForUser = true;
        if (std::strcmp(argv[i], "--box") == 0) s_bAskFirst = true;
    }
    platform::InstallCloseSignalHandlers();
    InstallMainWindowServiceLink();

    platform::WindowOptions options;
    options.title = "window demo";
    std::string strError;
    auto window = platform::MainWindow::Create(
        options, [](std::uint32_t m, std::uintptr_t w, std::intptr_t l) { return DemoWindowProc(m, w, l); }, strError);
    if (!window) {
        std::fprintf(stderr, "window_demo: %s\n", strError.c_str());
        return 1;
    }
    s_pWindow = window.get();
    g_hWnd = window->Id();
    std::printf("window: %s, %dx%d\n", window->IsHeadless() ? "headless" : "on the display",
                window->Placement().clientWidth, window->Placement().clientHeight);

    if (!thGame.Start(DemoGameLoop, nullptr)) {
        std::fprintf(stderr, "window_demo: no worker thread\n");
        return 1;
    }
    MSG msg;
    while (GetMessageA(&msg, 0, 0, 0)) DispatchMessageA(&msg);
    window.reset();

    std::string strSteps;
    for (const auto& step : s_Steps) strSteps += (strSteps.empty() ? "" : " -> ") + step;
    std::printf("requests sent %d, served %d\n", s_nSent.load(), s_nServed);
    std::printf("shutdown: %s\n", strSteps.c_str());
    bool bInOrder = s_Steps == std::vector<std::string>{"created", "close", "worker ended", "destroyed"};
    bool bAllServed = s_nSent.load() == s_nServed;
    return bInOrder && (bAllServed || s_bWaitForUser) && CountThreadsLeftRunning() == 0 ? 0 : 1;
}
