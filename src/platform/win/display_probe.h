#pragma once
// Whether the player would show anything at all. Without a display SDL
// still opens a video driver, one that shows nothing (offscreen), and a
// game played there runs unseen until it is killed, holding the
// single-instance lock all the while.
#include <string>

namespace platform {

// Keeps the display that the check found open for as long as it lives. An
// X server that has no other client resets as the last connection closes,
// and a window asked for during that reset finds no display: SDL would then
// settle for the driver that shows nothing. Held from the check until the
// program ends, the check's connection is the one the window uses.
class DisplayHold {
public:
    DisplayHold() = default;
    ~DisplayHold();
    DisplayHold(const DisplayHold&) = delete;
    DisplayHold& operator=(const DisplayHold&) = delete;

private:
    friend bool NothingWouldShow(std::string& why, DisplayHold& hold);
    bool m_bHeld = false;
};

// True when no video driver is named (SDL_VIDEODRIVER) and the one SDL
// would choose shows nothing; why says what was looked for. A driver named
// on purpose, a headless one included, is left to run. A display that was
// found stays open in hold.
bool NothingWouldShow(std::string& why, DisplayHold& hold);

}  // namespace platform
