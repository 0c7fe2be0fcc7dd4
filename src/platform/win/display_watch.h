#pragma once
// The X display under the window can fail while the program runs: the
// window manager (or another program) destroys the window, or the
// connection to the display goes away. Xlib's own handlers end the process
// on the spot, with static objects destroyed under a thread that still
// draws; these handlers turn a destroyed window into a close request and a
// lost display into an end the program arranges.
#include <functional>

namespace platform {

// Installs the handlers; call before SDL opens the display. onDisplayLost
// runs on the first thread whose display call failed, while the others that
// fail wait; it may not use the display nor wait for other threads, and the
// process ends (status 1) when it returns.
void WatchDisplayFailures(std::function<void()> onDisplayLost);

// True when the window has been found destroyed since the previous call.
bool TakeWindowGone();

}  // namespace platform
