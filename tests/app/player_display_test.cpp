// The display under the window fails while the player runs, on a virtual
// X display of the test's own: the window is destroyed from outside, or the
// display goes away altogether.
#include "player_process.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace apptest;

namespace {

constexpr const char* XVFB = "/usr/bin/Xvfb";

// A virtual display that lives as long as the object, or until Kill.
class cVirtualDisplay {
public:
    cVirtualDisplay()
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        const std::string strFd = std::to_string(fds[1]);
        std::vector<std::string> args{XVFB, "-displayfd", strFd, "-screen", "0", "800x600x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The write end must survive into Xvfb under its own number.
        posix_spawn_file_actions_adddup2(&actions, fds[1], fds[1]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const bool bStarted = ::posix_spawn(&m_Pid, XVFB, &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        std::string strNumber;
        char c;
        while (bStarted && ::read(fds[0], &c, 1) == 1 && c != '\n') strNumber += c;
        ::close(fds[0]);
        if (!strNumber.empty()) m_strName = ":" + strNumber;
    }
    ~cVirtualDisplay() { Kill(); }
    const std::string& Name() const { return m_strName; }
    void Kill()
    {
        if (m_Pid <= 0) return;
        ::kill(m_Pid, SIGTERM);
        ::waitpid(m_Pid, nullptr, 0);
        m_Pid = 0;
    }

private:
    pid_t m_Pid = 0;
    std::string m_strName;
};

// Destroys every window shown on the display, as a window manager does to a
// window it closes by force; the number destroyed.
int DestroyShownWindows(const std::string& strDisplay)
{
    Display* pDisplay = XOpenDisplay(strDisplay.c_str());
    if (!pDisplay) return 0;
    Window root = 0, parent = 0;
    Window* pChildren = nullptr;
    unsigned nChildren = 0;
    int nDestroyed = 0;
    if (XQueryTree(pDisplay, DefaultRootWindow(pDisplay), &root, &parent, &pChildren, &nChildren)) {
        for (unsigned i = 0; i < nChildren; ++i) {
            XWindowAttributes attr;
            if (XGetWindowAttributes(pDisplay, pChildren[i], &attr) && attr.map_state == IsViewable) {
                XDestroyWindow(pDisplay, pChildren[i]);
                ++nDestroyed;
            }
        }
        XFree(pChildren);
    }
    XCloseDisplay(pDisplay);
    return nDestroyed;
}

class PlayerDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(XVFB)) GTEST_SKIP() << "no virtual X server (" << XVFB << ")";
        ASSERT_FALSE(m_Display.Name().empty());
        CopySampleGame(m_Dir, true, true);
        // SDL asks the session bus about input methods; without one, the bus
        // library keeps a failed attempt that a leak check would report.
        m_Dir.WriteFile("leaks.supp", "leak:libdbus-1.so\n");
    }
    std::vector<std::string> Environment() const
    {
        return {"SDL_VIDEODRIVER=x11", "DISPLAY=" + m_Display.Name(),
                "LSAN_OPTIONS=suppressions=" + (m_Dir.Path() / "leaks.supp").string()};
    }
    testenv::cTempDir m_Dir;
    cVirtualDisplay m_Display;
};

}  // namespace

TEST_F(PlayerDisplay, AWindowDestroyedFromOutsideClosesInOrder)
{
    cPlayerProcess player(SLOW_PLAYER_EXE, {"--frame-ms", "500"}, "", Environment());
    ASSERT_TRUE(WaitForLog(m_Dir, "Start-up complete", 120s)) << ReadLog(m_Dir);
    std::this_thread::sleep_for(300ms);
    ASSERT_GE(DestroyShownWindows(m_Display.Name()), 1);
    EXPECT_EQ(player.Wait(60s), 0);
    EXPECT_NE(ReadLog(m_Dir).find("Shutdown complete"), std::string::npos) << ReadLog(m_Dir);
    EXPECT_NE(player.Stderr().find("destroyed from outside"), std::string::npos) << player.Stderr();
    EXPECT_FALSE(HasSanitizerReport(player.Stderr())) << player.Stderr();
}

TEST_F(PlayerDisplay, ALostDisplayEndsTheProgramWithoutACrash)
{
    cPlayerProcess player(PLAYER_EXE, {}, "", Environment());
    ASSERT_TRUE(WaitForLog(m_Dir, "Start-up complete", 120s)) << ReadLog(m_Dir);
    m_Display.Kill();
    EXPECT_EQ(player.Wait(60s), 1);
    EXPECT_NE(ReadLog(m_Dir).find("the connection to the display was lost"), std::string::npos) << ReadLog(m_Dir);
    EXPECT_FALSE(HasSanitizerReport(player.Stderr())) << player.Stderr();
}
