#pragma once
// A virtual X display of a test's own, and what a person would see on it.
#include <string>
#include <vector>

#include <sys/types.h>

namespace apptest {

inline constexpr const char* XVFB = "/usr/bin/Xvfb";

// A virtual display that lives as long as the object, or until Kill.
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

// Destroys every window shown on the display, as a window manager does to a
// window it closes by force; the number destroyed.
int DestroyShownWindows(const std::string& strDisplay);

}  // namespace apptest
