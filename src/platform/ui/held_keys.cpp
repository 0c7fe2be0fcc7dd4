/*
 * Remembers the scancodes held when the filter is made and keeps their events from the dialog
 * until each is released. A held key's key-down also marks the text events after it for dropping,
 * and any key-up clears that mark. A held key's release is dropped too, but it removes the key
 * from the list, so its next press passes.
 */
#include "platform/ui/held_keys.h"

#include <algorithm>

namespace platform::ui {

HeldKeyFilter HeldKeyFilter::FromKeyboard()
{
    int nKeys = 0;
    const Uint8* pState = SDL_GetKeyboardState(&nKeys);
    std::vector<SDL_Scancode> vecHeld;
    for (int i = 0; pState && i < nKeys; ++i)
        if (pState[i]) vecHeld.push_back(static_cast<SDL_Scancode>(i));
    return HeldKeyFilter(std::move(vecHeld));
}

bool HeldKeyFilter::Pass(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const auto it = std::find(m_vecHeld.begin(), m_vecHeld.end(), e.key.keysym.scancode);
        const bool bHeld = it != m_vecHeld.end();
        if (e.type == SDL_KEYDOWN) {
            m_bDropText = bHeld;
        } else {
            m_bDropText = false;
            if (bHeld) m_vecHeld.erase(it);
        }
        // bHeld was read before the erase, so the release of a held key is itself dropped.
        return !bHeld;
    }
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
        return !m_bDropText;
    default:
        return true;
    }
}

}  // namespace platform::ui
