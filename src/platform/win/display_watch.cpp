#include "platform/win/display_watch.h"

#include <X11/Xlib.h>

#include <atomic>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace platform {
namespace {

std::atomic<bool> s_bWindowGone{false};
std::atomic<bool> s_bDisplayLost{false};
std::function<void()> s_OnDisplayLost;

// Runs inside Xlib: it may not call Xlib, only note what happened.
int OnXError(Display*, XErrorEvent* e)
{
    if (e->error_code == BadWindow || e->error_code == BadDrawable) {
        if (!s_bWindowGone.exchange(true))
            std::fputs("player: the window was destroyed from outside; closing\n", stderr);
        return 0;
    }
    std::fprintf(stderr, "player: display error %d (request %d.%d), ignored\n", e->error_code, e->request_code,
                 e->minor_code);
    return 0;
}

// Every thread that talks to the display (the window thread, and any thread
// that wakes it through SDL) meets the loss; the first one ends the process,
// the others wait for that.
int OnXIoError(Display*)
{
    if (s_bDisplayLost.exchange(true)) {
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    std::fputs("player: the connection to the display was lost; ending\n", stderr);
    if (s_OnDisplayLost) s_OnDisplayLost();
    std::fflush(nullptr);
    std::_Exit(1);
}

}  // namespace

void WatchDisplayFailures(std::function<void()> onDisplayLost)
{
    s_OnDisplayLost = std::move(onDisplayLost);
    // A write to a display connection that went away would end the process
    // by SIGPIPE before Xlib could report it; ignored, it reaches the
    // handler below as a failed write.
    std::signal(SIGPIPE, SIG_IGN);
    XSetErrorHandler(OnXError);
    XSetIOErrorHandler(OnXIoError);
}

bool TakeWindowGone()
{
    // Reported once: later errors of the same window change nothing.
    static std::atomic<bool> s_bTaken{false};
    return s_bWindowGone.load() && !s_bTaken.exchange(true);
}

}  // namespace platform
