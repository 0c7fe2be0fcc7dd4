#pragma once
// Every dialog starts from released keys: a key already held when the
// dialog opens (the one that asked for it, or one the user still holds)
// reaches the dialog only once it has been released and pressed again;
// until then its key-down, the keyboard's repeats of it and the text it
// types stay out of the dialog.
#include <SDL.h>

#include <vector>

namespace platform::ui {

class HeldKeyFilter {
public:
    explicit HeldKeyFilter(std::vector<SDL_Scancode> vecHeld) : m_vecHeld(std::move(vecHeld)) {}
    // The keys the keyboard holds now.
    static HeldKeyFilter FromKeyboard();

    // Whether the event goes to the dialog.
    bool Pass(const SDL_Event& e);

private:
    std::vector<SDL_Scancode> m_vecHeld;
    // The text that follows a held key's key-down is that key's.
    bool m_bDropText = false;
};

}  // namespace platform::ui
