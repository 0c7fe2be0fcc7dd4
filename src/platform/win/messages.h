#pragma once
// Messages of threads and windows: what a queue holds and the numbers the
// game code knows them by.
#include <cstdint>

namespace platform {

using ThreadId = std::uint32_t;
using WindowId = std::uint32_t;

struct Message {
    // The window the message is for; 0 for a message to the thread itself.
    WindowId window = 0;
    std::uint32_t id = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
    // Millisecond clock when the message was queued.
    std::uint32_t time = 0;
};

// Message numbers. The custom messages of the game start at kMsgUser.
inline constexpr std::uint32_t kMsgCreate = 0x0001;
inline constexpr std::uint32_t kMsgDestroy = 0x0002;
inline constexpr std::uint32_t kMsgMove = 0x0003;
inline constexpr std::uint32_t kMsgSize = 0x0005;
inline constexpr std::uint32_t kMsgPaint = 0x000F;
inline constexpr std::uint32_t kMsgClose = 0x0010;
inline constexpr std::uint32_t kMsgQuit = 0x0012;
inline constexpr std::uint32_t kMsgActivateApp = 0x001C;
inline constexpr std::uint32_t kMsgKeyDown = 0x0100;
inline constexpr std::uint32_t kMsgKeyUp = 0x0101;
inline constexpr std::uint32_t kMsgUser = 0x0400;

// wParam of a kMsgClose that an interrupt or termination signal asked for
// (the close box and the game post 0).
inline constexpr std::uintptr_t kCloseBySignal = 1;
// wParam of a kMsgClose posted because a fault ended one of the program's
// threads or left the game unable to go on: the program stops without a
// question, and ends with a failure status.
inline constexpr std::uintptr_t kCloseByFault = 2;
// wParam of a kMsgClose posted because a person chose to end the program in
// the game's own menu: the program stops without asking again.
inline constexpr std::uintptr_t kCloseByChoice = 3;
// wParam of a kMsgClose posted because a failure the game has reported (a
// picture, a font or a file it cannot read, a bad index) ends the program:
// it asks as any close does, and when it ends the program, it ends it with
// a failure status.
inline constexpr std::uintptr_t kCloseByFailure = 4;

// wParam of kMsgSize.
inline constexpr std::uintptr_t kSizeRestored = 0;
inline constexpr std::uintptr_t kSizeMinimized = 1;
inline constexpr std::uintptr_t kSizeMaximized = 2;

// Two 16-bit values in one lParam (x or width low, y or height high).
inline std::intptr_t MakeLParam(int low, int high)
{
    return static_cast<std::intptr_t>(static_cast<std::uint32_t>(
        (static_cast<std::uint32_t>(low) & 0xFFFFu) | ((static_cast<std::uint32_t>(high) & 0xFFFFu) << 16)));
}
inline int LowWord(std::intptr_t l) { return static_cast<std::int16_t>(static_cast<std::uint32_t>(l) & 0xFFFFu); }
inline int HighWord(std::intptr_t l) { return static_cast<std::int16_t>((static_cast<std::uint32_t>(l) >> 16) & 0xFFFFu); }

}  // namespace platform
