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

}  // namespace

TEST(FullScreen, TheFrameFillsAScreenWithoutAWindowManager)
{
    VirtualScreen screen(1024, 768);
    if (screen.Name().empty()) GTEST_SKIP() << "Xvfb is not available";
    const char* szOld = std::getenv("DISPLAY");
    const std::string strOld = szOld ? szOld : "";
    setenv("DISPLAY", screen.Name().c_str(), 1);
    ASSERT_EQ(SDL_VideoInit("x11"), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("full", 0, 0, 640, 480, SDL_WINDOW_SHOWN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        std::string why;
        auto presenter = Presenter::CreateForWindow(window, &why);
        ASSERT_NE(presenter, nullptr) << why;
        SdlDisplayWindow display(window, *presenter);
        display.SetFullScreen(true);
        presenter->SubmitFrame(Pattern(), nullptr);
        for (int i = 0; i < 20; ++i) {
            SDL_PumpEvents();
            display.Service();
            presenter->Redraw();
            SDL_Delay(10);
        }

        Display* x = XOpenDisplay(screen.Name().c_str());
        ASSERT_NE(x, nullptr);
        XImage* image = XGetImage(x, DefaultRootWindow(x), 0, 0, 1024, 768, AllPlanes, ZPixmap);
        ASSERT_NE(image, nullptr);
        // Scaled 1.6 times: the halves meet at x 512, the green band starts at y 704.
        struct Probe {
            int x, y;
            std::uint32_t want;
        };
        const Probe probes[] = {{4, 4, LEFT},       {505, 300, LEFT},   {518, 300, RIGHT}, {1019, 4, RIGHT},
                                {1019, 700, RIGHT}, {4, 708, BOTTOM},   {1019, 763, BOTTOM}};
        for (const Probe& p : probes)
            EXPECT_EQ(XGetPixel(image, p.x, p.y) & 0xFFFFFF, p.want) << p.x << ", " << p.y;
        XDestroyImage(image);
        XCloseDisplay(x);
    }
    SDL_DestroyWindow(window);
    SDL_VideoQuit();
    if (szOld)
        setenv("DISPLAY", strOld.c_str(), 1);
    else
        unsetenv("DISPLAY");
}
