#pragma once
// A virtual X display of a test's own, and what a person would see on it.
#include <string>
// std::chrono's durations (<chrono> itself has a symbol the test code page lacks).
#include <thread>
#include <vector>

#include <sys/types.h>

namespace apptest {

inline constexpr const char* XVFB = "/usr/bin/Xvfb";

// A virtual display that lives as long as the object, or until Kill. It
// has no window manager and none of the X server's own fonts but the two it
// cannot do without, as many desktops now. bResets: the server resets
// whenever its last client leaves, as an X server does unless told not to.
class cVirtualDisplay {
public:
    explicit cVirtualDisplay(bool bResets = false);
    ~cVirtualDisplay();
    cVirtualDisplay(const cVirtualDisplay&) = delete;
    cVirtualDisplay& operator=(const cVirtualDisplay&) = delete;
    const std::string& Name() const { return m_strName; }
    // The server gets the processor only when nothing else wants it, as on
    // a machine kept busy by others.
    void LowerPriority();
    void Kill();

private:
    pid_t m_Pid = 0;
    std::string m_strName;
};

// A window manager that frames every window (openbox), on a display, for
// as long as the object lives.
inline constexpr const char* FRAMING_WM = "/usr/bin/openbox";
class cWindowManager {
public:
    explicit cWindowManager(const std::string& strDisplay);
    ~cWindowManager();
    cWindowManager(const cWindowManager&) = delete;
    cWindowManager& operator=(const cWindowManager&) = delete;
    // Once it manages the screen (it says so on the root window).
    bool WaitUntilManaging(int nSeconds);

private:
    pid_t m_Pid = 0;
    std::string m_strDisplay;
};

// What a person sees of a managed window's client area: its corner on the
// screen and its pixels (0xRRGGBB, row by row).
struct ClientPicture {
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<unsigned> pixels;
};

// The client windows the window manager manages.
std::vector<unsigned long> ManagedWindows(const std::string& strDisplay);
// The title of one of them.
std::string ManagedWindowTitle(const std::string& strDisplay, unsigned long window);
// Gives it the keyboard, as a person clicking it would.
void FocusManagedWindow(const std::string& strDisplay, unsigned long window);
// Asks the window manager to put the window's client area at (x, y).
void MoveManagedWindow(const std::string& strDisplay, unsigned long window, int x, int y);
// The client area as it is on the screen now.
ClientPicture TakeClientPicture(const std::string& strDisplay, unsigned long window);

// The titles of the windows shown on the display (top-level and viewable).
std::vector<std::string> ShownWindowTitles(const std::string& strDisplay);

// The title of the window that holds the keyboard ("" when none does).
std::string FocusedWindowTitle(const std::string& strDisplay);
// Waits until the window of that title holds the keyboard.
bool WaitForFocus(const std::string& strDisplay, const std::string& strTitle, std::chrono::seconds limit);

// Presses and releases a key (an X key name: "Return", "Escape") as a
// person would: it goes to the window that holds the keyboard.
bool PressKey(const std::string& strDisplay, const std::string& strKey);

// Gives the keyboard to the shown window of that title, as a person does by
// clicking it; false when no such window is shown.
bool FocusWindow(const std::string& strDisplay, const std::string& strTitle);

// Leaves the keyboard to no window in particular, as a freshly started
// server does: keys go to the window under the pointer.
bool FocusPointerRoot(const std::string& strDisplay);

// Holds a key down as a person does, so that the server repeats it, until
// the window of that title (which the press may open) has received nRepeats
// of the key's presses, then releases it. The number of presses that window
// received: fewer when it went away first or the time ran out.
int HoldKeyOnWindow(const std::string& strDisplay, const std::string& strKey, const std::string& strTitle,
                    int nRepeats, std::chrono::seconds limit);

// Destroys every window shown on the display, as a window manager does to a
// window it closes by force; the number destroyed.
int DestroyShownWindows(const std::string& strDisplay);

}  // namespace apptest
