#pragma once
// Whether the player would show anything at all. Without a display SDL
// still opens a video driver, one that shows nothing (offscreen), and a
// game played there runs unseen until it is killed, holding the
// single-instance lock all the while.
#include <string>

namespace platform {

// True when no video driver is named (SDL_VIDEODRIVER) and the one SDL
// would choose shows nothing; why says what was looked for. A driver named
// on purpose, a headless one included, is left to run.
bool NothingWouldShow(std::string& why);

}  // namespace platform
