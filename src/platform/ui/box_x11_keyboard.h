#pragma once
// A box's keyboard as the X server knows it. Without a window manager
// nobody but the box gives the keyboard back when it closes: the server
// leaves it with no window at all. And SDL forgets which keys are down
// whenever the keyboard moves to another window, so a key held since before
// the box opened would reach it as a new press with each of the keyboard's
// repeats; the server's own record of the keys tells them apart. Where SDL
// does not run on X, the game window gets the keyboard back and SDL's own
// repeat flag is all there is.
#include <SDL.h>

#include <array>

namespace platform::ui {

// The window that holds the keyboard when a box opens gets it back when the
// box closes, whichever program it belongs to, as long as it still shows.
class FocusReturn {
public:
    // pBox: the box's window, not shown yet.
    explicit FocusReturn(SDL_Window* pBox);
    // Once the box's window is gone. pOwner: the game window the box stood
    // over (null when none): given the keyboard through SDL, so that a
    // window manager hears of it, when it held the keyboard (or off X).
    void GiveBack(SDL_Window* pOwner) const;

private:
    void* m_pDisplay = nullptr;  // Display*; null off X
    unsigned long m_Holder = 0;  // the window that held the keyboard
};

// Lets a key's own press through and holds back the keyboard's repeats.
class KeyRepeatFilter {
public:
    // Begins from the keys held now. pBox: the box's window, not shown yet.
    explicit KeyRepeatFilter(SDL_Window* pBox);
    ~KeyRepeatFilter();
    KeyRepeatFilter(const KeyRepeatFilter&) = delete;
    KeyRepeatFilter& operator=(const KeyRepeatFilter&) = delete;

    // False for a repeat's key-down and the text it types, and for the
    // display's own events, which only this filter reads.
    bool Pass(const SDL_Event& e);

private:
    enum class Press { Unknown, New, Repeat };
    bool m_bX = false;
    Uint8 m_PreviousWmState = SDL_DISABLE;
    // By X key code: the key is down.
    std::array<bool, 256> m_Down{};
    // What the display's latest event was: SDL's key events follow the
    // display event they come from.
    Press m_Last = Press::Unknown;
};

}  // namespace platform::ui
