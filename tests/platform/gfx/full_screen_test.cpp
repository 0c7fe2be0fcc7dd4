// Full screen on a real X display without a window manager: the frame must
// fill the screen, whole, not a corner of it cropped in the old window.
#include "platform/gfx/presenter.h"
#include "platform/gfx/sdl_display_window.h"

#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

// Last: Xlib's macros would clash with names in the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace platform::gfx;

namespace {

// A virtual X screen of its own for one test (Xvfb picks a free display);
// no name when Xvfb is not installed or does not start.
class VirtualScreen {
public:
    VirtualScreen(int width, int height)
    {
        int fds[2];
        if (pipe(fds) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            close(fds[0]);
            const int quiet = open("/dev/null", O_WRONLY);
            if (quiet >= 0) {
                dup2(quiet, 1);
                dup2(quiet, 2);
            }
            const std::string fd = std::to_string(fds[1]);
            const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (m_pid > 0 && poll(&p, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) m_name = ":" + number;
    }
    ~VirtualScreen()
    {
        if (m_pid <= 0) return;
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    const std::string& Name() const { return m_name; }

private:
    pid_t m_pid = -1;
    std::string m_name;
};

constexpr std::uint32_t LEFT = 0xFF0000, RIGHT = 0x0000FF, BOTTOM = 0x00FF00;

// Left half red, right half blue, the bottom 40 rows green.
Surface Pattern()
{
    Surface frame(640, 480, PixelFormat::X8R8G8B8);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) frame.Row<std::uint32_t>(y)[x] = y >= 440 ? BOTTOM : (x < 320 ? LEFT : RIGHT);
    return frame;
}

struct Probe {
    int x, y;
    std::uint32_t want;
};

// Shows the pattern full screen on the display and reads the probes back
// from the screen. A child process does it, so the X client libraries'
// leftovers go with it; empty when something on the way fails.
std::vector<std::uint32_t> ShowFullScreen(const std::string& strDisplay, const std::vector<Probe>& probes)
{
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        setenv("DISPLAY", strDisplay.c_str(), 1);
        if (SDL_VideoInit("x11") != 0) _exit(1);
        SDL_Window* window = SDL_CreateWindow("full", 0, 0, 640, 480, SDL_WINDOW_SHOWN);
        auto presenter = window ? Presenter::CreateForWindow(window, nullptr) : nullptr;
        if (!presenter) _exit(1);
        SdlDisplayWindow display(window, *presenter);
        display.SetFullScreen(true);
        presenter->SubmitFrame(Pattern(), nullptr);
        for (int i = 0; i < 20; ++i) {
            SDL_PumpEvents();
            display.Service();
            presenter->Redraw();
            SDL_Delay(10);
        }
        Display* x = XOpenDisplay(strDisplay.c_str());
        XImage* image = x ? XGetImage(x, DefaultRootWindow(x), 0, 0, 1024, 768, AllPlanes, ZPixmap) : nullptr;
        if (!image) _exit(1);
        for (const Probe& p : probes) {
            const std::uint32_t v = static_cast<std::uint32_t>(XGetPixel(image, p.x, p.y)) & 0xFFFFFF;
            if (write(fds[1], &v, sizeof v) != static_cast<ssize_t>(sizeof v)) _exit(1);
        }
        _exit(0);
    }
    close(fds[1]);
    std::vector<std::uint32_t> out(probes.size());
    const size_t nWant = out.size() * sizeof(std::uint32_t);
    size_t nGot = 0;
    ssize_t n = 0;
    while (pid > 0 && nGot < nWant && (n = read(fds[0], reinterpret_cast<char*>(out.data()) + nGot, nWant - nGot)) > 0)
        nGot += static_cast<size_t>(n);
    close(fds[0]);
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    if (pid <= 0 || nGot != nWant || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return out;
}

}  // namespace

TEST(FullScreen, TheFrameFillsAScreenWithoutAWindowManager)
{
    VirtualScreen screen(1024, 768);
    if (screen.Name().empty()) GTEST_SKIP() << "Xvfb is not available";
    // Scaled 1.6 times: the halves meet at x 512, the green band starts at
    // y 704.
    const std::vector<Probe> probes = {{4, 4, LEFT},       {505, 300, LEFT}, {518, 300, RIGHT}, {1019, 4, RIGHT},
                                       {1019, 700, RIGHT}, {4, 708, BOTTOM}, {1019, 763, BOTTOM}};
    const std::vector<std::uint32_t> shown = ShowFullScreen(screen.Name(), probes);
    ASSERT_EQ(shown.size(), probes.size()) << "the window could not be shown on " << screen.Name();
    for (size_t i = 0; i < probes.size(); ++i)
        EXPECT_EQ(shown[i], probes[i].want) << probes[i].x << ", " << probes[i].y;
}
