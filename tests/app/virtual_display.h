#pragma once
// A virtual X display of a test's own, and what a person would see on it.
#include <string>
#include <vector>

#include <sys/types.h>

namespace apptest {

inline constexpr const char* XVFB = "/usr/bin/Xvfb";

// A virtual display that lives as long as the object, or until Kill. It
// has no window manager and none of the X server's own fonts but the two it
// cannot do without, as many desktops now.
class cVirtualDisplay {
public:
    cVirtualDisplay();
    ~cVirtualDisplay();
    cVirtualDisplay(const cVirtualDisplay&) = delete;
    cVirtualDisplay& operator=(const cVirtualDisplay&) = delete;
    const std::string& Name() const { return m_strName; }
    void Kill();

private:
    pid_t m_Pid = 0;
    std::string m_strName;
};

// The titles of the windows shown on the display (top-level and viewable).
std::vector<std::string> ShownWindowTitles(const std::string& strDisplay);

// The title of the window that holds the keyboard ("" when none does).
std::string FocusedWindowTitle(const std::string& strDisplay);

// Presses and releases a key (an X key name: "Return", "Escape") as a
// person would: it goes to the window that holds the keyboard.
bool PressKey(const std::string& strDisplay, const std::string& strKey);

// Destroys every window shown on the display, as a window manager does to a
// window it closes by force; the number destroyed.
int DestroyShownWindows(const std::string& strDisplay);

}  // namespace apptest
