#pragma once
// Turns the SDL events of the main window into the window messages the game
// handles (activation, keys, close, move, size, paint) and keeps the async
// key table in step with the keyboard and mouse buttons.
#include "platform/win/messages.h"

#include <SDL_events.h>

#include <vector>

namespace platform {

class EventTranslator {
public:
    explicit EventTranslator(Uint32 sdlWindowId) : m_SdlWindowId(sdlWindowId) {}

    // Appends the messages of one event (none for most events).
    void Translate(const SDL_Event& e, std::vector<Message>& out);

    // Activation as the game sees it; changes give kMsgActivateApp, and
    // losing it releases every key.
    void SetActive(bool bActive, std::vector<Message>& out);
    bool IsActive() const { return m_bActive; }

private:
    void TranslateWindowEvent(const SDL_WindowEvent& e, std::vector<Message>& out);
    void TranslateKey(const SDL_KeyboardEvent& e, std::vector<Message>& out);

    Uint32 m_SdlWindowId;
    bool m_bActive = false;
};

}  // namespace platform
