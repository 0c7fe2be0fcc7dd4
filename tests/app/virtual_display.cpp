/*
 * Test helpers for an X display. cVirtualDisplay starts an Xvfb server and learns its display
 * name, cWindowManager starts a window manager on it, and free functions look at and act on that
 * display's windows. Each helper opens its own short connection through OpenDisplay, does its
 * work, flushes with XSync where it sends requests, and closes the connection, so no connection is
 * shared between calls. Windows are found either as the viewable children of the root window or
 * from the manager's _NET_CLIENT_LIST, and are named by _NET_WM_NAME or WM_NAME. Key presses are
 * made with the XTEST extension, as if typed on the server's keyboard.
 */
#include "virtual_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <X11/Xutil.h>

#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// The test's own environment, handed unchanged to Xvfb.
extern char** environ;

namespace apptest {

namespace {

std::vector<Window> ShownWindows(Display* pDisplay)
{
    std::vector<Window> shown;
    Window root = 0, parent = 0;
    Window* pChildren = nullptr;
    unsigned nChildren = 0;
    // Only the direct children of the root are looked at, and a failed query gives an empty list.
    // The children array belongs to Xlib and is freed below.
    if (!XQueryTree(pDisplay, DefaultRootWindow(pDisplay), &root, &parent, &pChildren, &nChildren)) return shown;
    for (unsigned i = 0; i < nChildren; ++i) {
        XWindowAttributes attr;
        // IsViewable requires the window and all its ancestors to be mapped, so unmapped windows
        // are left out.
        if (XGetWindowAttributes(pDisplay, pChildren[i], &attr) && attr.map_state == IsViewable)
            shown.push_back(pChildren[i]);
    }
    XFree(pChildren);
    return shown;
}

std::string TitleOf(Display* pDisplay, Window window)
{
    Atom type = 0;
    int nFormat = 0;
    unsigned long nItems = 0, nAfter = 0;
    unsigned char* pData = nullptr;
    // The title is read from _NET_WM_NAME first, with any type accepted. For 8-bit data nItems is
    // the byte count, so the string holds exactly the property's bytes.
    const Atom netName = XInternAtom(pDisplay, "_NET_WM_NAME", False);
    std::string strTitle;
    // The length 1024 is counted in 32-bit units, so titles of up to 4096 bytes are read whole.
    if (XGetWindowProperty(pDisplay, window, netName, 0, 1024, False, AnyPropertyType, &type, &nFormat, &nItems,
                           &nAfter, &pData) == Success &&
        pData) {
        strTitle.assign(reinterpret_cast<const char*>(pData), nItems);
        XFree(pData);
    }
    // A window with no _NET_WM_NAME, or an empty one, falls back to the older WM_NAME; when both
    // are missing the result is empty.
    if (strTitle.empty()) {
        char* szName = nullptr;
        if (XFetchName(pDisplay, window, &szName) && szName) {
            strTitle = szName;
            XFree(szName);
        }
    }
    return strTitle;
}

// A window that goes away while it is looked at is no fault of the test.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

Display* OpenDisplay(const std::string& strDisplay)
{
    // The handler applies to the whole process and is set again on every open. A window that
    // vanishes between a query and a request then makes that request fail quietly instead of
    // ending the process.
    XSetErrorHandler(IgnoreXError);
    return XOpenDisplay(strDisplay.c_str());
}

// The 32-bit items of a property of the root window.
std::vector<unsigned long> RootProperty(Display* pDisplay, const char* szName)
{
    std::vector<unsigned long> items;
    Atom type = 0;
    int nFormat = 0;
    unsigned long nItems = 0, nAfter = 0;
    unsigned char* pData = nullptr;
    const Atom name = XInternAtom(pDisplay, szName, False);
    if (XGetWindowProperty(pDisplay, DefaultRootWindow(pDisplay), name, 0, 1024, False, AnyPropertyType, &type,
                           &nFormat, &nItems, &nAfter, &pData) == Success &&
        pData) {
        // Xlib returns format-32 data as an array of long, one per item, whatever the size of
        // long, so the items are read as unsigned long. Properties in any other format give an
        // empty list.
        if (nFormat == 32) {
            const auto* p = reinterpret_cast<const unsigned long*>(pData);
            items.assign(p, p + nItems);
        }
        XFree(pData);
    }
    return items;
}

}  // namespace

cWindowManager::cWindowManager(const std::string& strDisplay) : m_strDisplay(strDisplay)
{
    // FRAMING_WM is both the path that is run and argv[0].
    std::vector<std::string> args{FRAMING_WM, "--sm-disable"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The manager's environment holds only these two variables, none of the test's.
    std::vector<std::string> env{"DISPLAY=" + strDisplay, "HOME=/nonexistent"};
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The manager's standard output and error go to /dev/null, which keeps its output out of the
    // test's.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // A failed spawn leaves m_Pid at 0. WaitUntilManaging then returns false at once, and the
    // destructor does nothing.
    if (::posix_spawn(&m_Pid, FRAMING_WM, &actions, nullptr, argv.data(), envp.data()) != 0) m_Pid = 0;
    posix_spawn_file_actions_destroy(&actions);
}

cWindowManager::~cWindowManager()
{
    // After SIGTERM, waitpid reaps the child, so no zombie outlives the object.
    if (m_Pid <= 0) return;
    ::kill(m_Pid, SIGTERM);
    ::waitpid(m_Pid, nullptr, 0);
}

bool cWindowManager::WaitUntilManaging(int nSeconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(nSeconds);
    // Polls every 50 ms until the deadline. An EWMH manager sets _NET_SUPPORTING_WM_CHECK on the
    // root once it manages the screen, so a non-empty property means it is ready. A display that
    // cannot be opened yet just waits for the next try.
    while (m_Pid > 0 && std::chrono::steady_clock::now() < deadline) {
        if (Display* pDisplay = OpenDisplay(m_strDisplay)) {
            const bool bManaging = !RootProperty(pDisplay, "_NET_SUPPORTING_WM_CHECK").empty();
            XCloseDisplay(pDisplay);
            if (bManaging) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

std::vector<unsigned long> ManagedWindows(const std::string& strDisplay)
{
    std::vector<unsigned long> windows;
    if (Display* pDisplay = OpenDisplay(strDisplay)) {
        // _NET_CLIENT_LIST holds the windows the manager manages; an unreachable display or a
        // missing manager gives an empty list.
        windows = RootProperty(pDisplay, "_NET_CLIENT_LIST");
        XCloseDisplay(pDisplay);
    }
    return windows;
}

std::string ManagedWindowTitle(const std::string& strDisplay, unsigned long window)
{
    std::string strTitle;
    if (Display* pDisplay = OpenDisplay(strDisplay)) {
        strTitle = TitleOf(pDisplay, window);
        XCloseDisplay(pDisplay);
    }
    return strTitle;
}

void FocusManagedWindow(const std::string& strDisplay, unsigned long window)
{
    Display* pDisplay = OpenDisplay(strDisplay);
    if (!pDisplay) return;
    XSetInputFocus(pDisplay, window, RevertToParent, CurrentTime);
    // XSync makes sure the request has reached the server before the connection is closed.
    XSync(pDisplay, False);
    XCloseDisplay(pDisplay);
}

void MoveManagedWindow(const std::string& strDisplay, unsigned long window, int x, int y)
{
    Display* pDisplay = OpenDisplay(strDisplay);
    if (!pDisplay) return;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(pDisplay, "_NET_MOVERESIZE_WINDOW", False);
    e.xclient.format = 32;
    // Static gravity: the position is the client area's own; x and y given;
    // asked as a person would ask.
    e.xclient.data.l[0] = StaticGravity | (1 << 8) | (1 << 9) | (2 << 12);
    e.xclient.data.l[1] = x;
    e.xclient.data.l[2] = y;
    // EWMH asks for this message to go to the root window with these masks, so that the manager,
    // not the window, receives it.
    XSendEvent(pDisplay, DefaultRootWindow(pDisplay), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XSync(pDisplay, False);
    XCloseDisplay(pDisplay);
}

ClientPicture TakeClientPicture(const std::string& strDisplay, unsigned long window)
{
    ClientPicture picture;
    Display* pDisplay = OpenDisplay(strDisplay);
    if (!pDisplay) return picture;
    XWindowAttributes attr;
    Window child = 0;
    const Window root = DefaultRootWindow(pDisplay);
    // The window's origin is translated into root coordinates and the picture is taken from the
    // root. Whatever covers the window, such as a dialog, is therefore in the picture too.
    if (XGetWindowAttributes(pDisplay, window, &attr) &&
        XTranslateCoordinates(pDisplay, window, root, 0, 0, &picture.x, &picture.y, &child)) {
        // What is on the screen there, as a person sees it.
        if (XImage* pImage = XGetImage(pDisplay, root, picture.x, picture.y, static_cast<unsigned>(attr.width),
                                       static_cast<unsigned>(attr.height), AllPlanes, ZPixmap)) {
            picture.width = attr.width;
            picture.height = attr.height;
            picture.pixels.reserve(static_cast<size_t>(attr.width) * static_cast<size_t>(attr.height));
            for (int y = 0; y < attr.height; ++y)
                for (int x = 0; x < attr.width; ++x)
                    picture.pixels.push_back(static_cast<unsigned>(XGetPixel(pImage, x, y) & 0xFFFFFF));
            XDestroyImage(pImage);
        }
    }
    // If the window cannot be read or translated, or the image cannot be taken, the picture is
    // returned with no pixels.
    XCloseDisplay(pDisplay);
    return picture;
}

cVirtualDisplay::cVirtualDisplay(bool bResets)
{
    int fds[2];
    // If the pipe fails, the object is left with no name and no process.
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    const std::string strFd = std::to_string(fds[1]);
    // By default the server resets whenever its last client leaves, and drops
    // every connection still being set up while it does. A test that looks at
    // the screen through short connections is often that last client, so a
    // player connecting at the same moment would lose its display.
    std::vector<std::string> args{XVFB, "-displayfd", strFd, "-screen", "0", "800x600x24", "-nolisten", "tcp",
                                  "-fp", "built-ins"};
    // With bResets false, the server keeps running through moments when it has no clients, as
    // explained above.
    if (!bResets) args.push_back("-noreset");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The write end must survive into Xvfb under its own number.
    posix_spawn_file_actions_adddup2(&actions, fds[1], fds[1]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // Standard error goes to /dev/null, while standard output stays the test's.
    const bool bStarted = ::posix_spawn(&m_Pid, XVFB, &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    // The parent has already closed its write end, so if Xvfb ends without writing, read sees end
    // of file instead of waiting forever. Xvfb writes the number and a newline: "99\n" gives the
    // name ":99".
    std::string strNumber;
    char c;
    while (bStarted && ::read(fds[0], &c, 1) == 1 && c != '\n') strNumber += c;
    ::close(fds[0]);
    // An empty number, from a failed spawn or an early exit, leaves m_strName as it was.
    if (!strNumber.empty()) m_strName = ":" + strNumber;
}

cVirtualDisplay::~cVirtualDisplay() { Kill(); }

void cVirtualDisplay::LowerPriority()
{
    // 19 is the lowest scheduling priority, so the server gets less processor time than the
    // processes under test.
    if (m_Pid > 0) ::setpriority(PRIO_PROCESS, static_cast<id_t>(m_Pid), 19);
}

void cVirtualDisplay::Kill()
{
    if (m_Pid <= 0) return;
    ::kill(m_Pid, SIGTERM);
    ::waitpid(m_Pid, nullptr, 0);
    // Zeroing m_Pid makes a second Kill, such as the destructor's after an explicit call, do
    // nothing.
    m_Pid = 0;
}

std::vector<std::string> ShownWindowTitles(const std::string& strDisplay)
{
    std::vector<std::string> titles;
    Display* pDisplay = OpenDisplay(strDisplay);
    if (!pDisplay) return titles;
    // One title per viewable top-level window, in the stacking order XQueryTree returns, from
    // bottom to top.
    for (Window window : ShownWindows(pDisplay)) titles.push_back(TitleOf(pDisplay, window));
    XCloseDisplay(pDisplay);
    return titles;
}

std::string FocusedWindowTitle(const std::string& strDisplay)
{
    Display* pDisplay = OpenDisplay(strDisplay);
    if (!pDisplay) return std::string();
    Window focus = 0;
    int nRevert = 0;
    XGetInputFocus(pDisplay, &focus, &nRevert);
    std::string strTitle;
    // None and PointerRoot are focus modes, not windows, so they give an empty title.
    if (focus != None && focus != PointerRoot) strTitle = TitleOf(pDisplay, focus);
    XCloseDisplay(pDisplay);
    return strTitle;
}

bool WaitForFocus(const std::string& strDisplay, const std::string& strTitle, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        // Polls every 50 ms, and the title must match exactly.
        if (FocusedWindowTitle(strDisplay) == strTitle) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

bool PressKey(const std::string& strDisplay, const std::string& strKey)
{
    Display* pDisplay = OpenDisplay(strDisplay);
    if (!pDisplay) return false;
    // An unknown key name gives NoSymbol and so keycode 0, which returns false without sending
    // anything.
    const KeyCode code = XKeysymToKeycode(pDisplay, XStringToKeysym(strKey.c_str()));
    // The release is sent only if the press succeeded, and the result is true only if both were
    // accepted.
    const bool bPressed = code != 0 && XTestFakeKeyEvent(pDisplay, code, True, CurrentTime) &&
                          XTestFakeKeyEvent(pDisplay, code, False, CurrentTime);
    XSync(pDisplay, False);
    XCloseDisplay(pDisplay);
    return bPressed;
}

namespace {

Window FindShownWindow(Display* pDisplay, const std::string& strTitle)
{
    // Returns the first viewable top-level window whose title matches exactly, or 0 when none
    // does.
    for (Window window : ShownWindows(pDisplay))
        if (TitleOf(pDisplay, window) == strTitle) return window;
    return 0;
}

}  // namespace

bool FocusWindow(const std::string& strDisplay, const std::string& strTitle)
{
    Display* pDisplay = OpenDisplay(strDisplay);
    if (!pDisplay) return false;
    const Window window = FindShownWindow(pDisplay, strTitle);
    // When no window matches, the focus stays as it was and false is returned.
    if (window) XSetInputFocus(pDisplay, window, RevertToParent, CurrentTime);
    XSync(pDisplay, False);
    XCloseDisplay(pDisplay);
    return window != 0;
}

bool FocusPointerRoot(const std::string& strDisplay)
{
    Display* pDisplay = OpenDisplay(strDisplay);
    if (!pDisplay) return false;
    // PointerRoot sends keyboard input to whatever window is under the pointer.
    XSetInputFocus(pDisplay, PointerRoot, RevertToPointerRoot, CurrentTime);
    XSync(pDisplay, False);
    XCloseDisplay(pDisplay);
    return true;
}

int HoldKeyOnWindow(const std::string& strDisplay, const std::string& strKey, const std::string& strTitle,
                    int nRepeats, std::chrono::seconds limit)
{
    Display* pDisplay = OpenDisplay(strDisplay);
    if (!pDisplay) return 0;
    const KeyCode code = XKeysymToKeycode(pDisplay, XStringToKeysym(strKey.c_str()));
    // The key is pressed once and held; while it is held, the server's key repeat sends further
    // KeyPress events, which the loop counts.
    if (code == 0 || !XTestFakeKeyEvent(pDisplay, code, True, CurrentTime)) {
        XCloseDisplay(pDisplay);
        return 0;
    }
    XSync(pDisplay, False);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    Window window = 0;
    int nPresses = 0;
    bool bGone = false;
    // Stops once nRepeats presses are counted, when the window is unmapped or destroyed, or at the
    // deadline. Until the window appears, it is looked for again on each round.
    while (!bGone && nPresses < nRepeats && std::chrono::steady_clock::now() < deadline) {
        if (!window) {
            // Its presses are counted from the moment it is found.
            window = FindShownWindow(pDisplay, strTitle);
            // KeyPress and structure events are selected on this connection, so the window's
            // presses and its unmapping are reported here too.
            if (window) XSelectInput(pDisplay, window, KeyPressMask | StructureNotifyMask);
            XSync(pDisplay, False);
        }
        bool bIdle = true;
        while (XPending(pDisplay) > 0) {
            bIdle = false;
            XEvent e;
            XNextEvent(pDisplay, &e);
            if (e.type == KeyPress && e.xkey.window == window && e.xkey.keycode == code) ++nPresses;
            if ((e.type == UnmapNotify && e.xunmap.window == window) ||
                (e.type == DestroyNotify && e.xdestroywindow.window == window))
                bGone = true;
        }
        // The 10 ms sleep happens only when no event came, so a steady stream of events is drained
        // without delay.
        if (bIdle) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The key is released on every way out of the loop, so it is never left held on the server.
    XTestFakeKeyEvent(pDisplay, code, False, CurrentTime);
    XSync(pDisplay, False);
    XCloseDisplay(pDisplay);
    return nPresses;
}

int DestroyShownWindows(const std::string& strDisplay)
{
    Display* pDisplay = OpenDisplay(strDisplay);
    if (!pDisplay) return 0;
    int nDestroyed = 0;
    for (Window window : ShownWindows(pDisplay)) {
        // Every viewable top-level window is destroyed, whoever owns it, and the count says how
        // many were asked for; XCloseDisplay flushes the requests.
        XDestroyWindow(pDisplay, window);
        ++nDestroyed;
    }
    XCloseDisplay(pDisplay);
    return nDestroyed;
}

}  // namespace apptest
