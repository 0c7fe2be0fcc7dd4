/*
 * Turns SDL events into Message records appended to a caller's vector, for the one window whose
 * SDL id was given at construction. Translate picks by event type: quit and window close become
 * kMsgClose, that window's events go to TranslateWindowEvent, keyboard events go to TranslateKey,
 * and mouse buttons only change key state. Focus changes go through SetActive, which holds the
 * m_bActive flag that IsActive reports, so repeated focus events send at most one kMsgActivateApp
 * per change. Nothing is sent when an event is ignored.
 */
#include "platform/win/sdl_events.h"

#include "platform/win/key_state.h"
#include "platform/win/virtual_keys.h"

#include <SDL.h>

namespace platform {
namespace {

// Only the message id and the two parameters vary; the first and last fields are always 0.
Message Make(std::uint32_t id, std::uintptr_t wParam = 0, std::intptr_t lParam = 0)
{
    return Message{0, id, wParam, lParam, 0};
}

// The key-message lParam: repeat count 1, the scan code, bit 30 when the key
// was already down, bit 31 on release.
std::intptr_t KeyLParam(const SDL_KeyboardEvent& e)
{
    // The scan code is cut to 8 bits and put at bit 16. For example, a first press of A (SDL
    // scancode 4) gives 1 | (4 << 16) = 0x00040001, and its release gives 0xC0040001.
    std::uint32_t l = 1u | ((static_cast<std::uint32_t>(e.keysym.scancode) & 0xFFu) << 16);
    // A release also sets bit 30, because a key that is released was down before.
    if (e.repeat || e.state == SDL_RELEASED) l |= 1u << 30;
    if (e.state == SDL_RELEASED) l |= 1u << 31;
    return static_cast<std::intptr_t>(l);
}

// Returns 0 for any button other than left, right and middle, so Translate ignores it.
int MouseButtonKey(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return vk::kLButton;
    case SDL_BUTTON_RIGHT: return vk::kRButton;
    case SDL_BUTTON_MIDDLE: return vk::kMButton;
    default: return 0;
    }
}

}  // namespace

void EventTranslator::Translate(const SDL_Event& e, std::vector<Message>& out)
{
    switch (e.type) {
    case SDL_QUIT:
        out.push_back(Make(kMsgClose));
        break;
    case SDL_WINDOWEVENT:
        // Window events that belong to any other window are dropped.
        if (e.window.windowID == m_SdlWindowId) TranslateWindowEvent(e.window, out);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // A key event whose window id is 0 is not tied to any window and is taken as well.
        if (e.key.windowID == m_SdlWindowId || e.key.windowID == 0) TranslateKey(e.key, out);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Mouse buttons change only the key table and send no message.
        if (int key = MouseButtonKey(e.button.button)) SetKeyDown(key, e.type == SDL_MOUSEBUTTONDOWN);
        break;
    default:
        break;
    }
}

void EventTranslator::SetActive(bool bActive, std::vector<Message>& out)
{
    // A repeated focus gain or loss gives no second kMsgActivateApp.
    if (bActive == m_bActive) return;
    m_bActive = bActive;
    // The key table is cleared before the message is queued, so no key stays marked down while the
    // game is inactive.
    if (!bActive) ClearKeyTable();
    out.push_back(Make(kMsgActivateApp, bActive ? 1 : 0));
}

void EventTranslator::TranslateWindowEvent(const SDL_WindowEvent& e, std::vector<Message>& out)
{
    // This may be null if SDL no longer knows the window, so the size cases check it before use.
    SDL_Window* pWindow = SDL_GetWindowFromID(e.windowID);
    switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        SetActive(true, out);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        SetActive(false, out);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        out.push_back(Make(kMsgClose));
        break;
    case SDL_WINDOWEVENT_MOVED:
        out.push_back(Make(kMsgMove, 0, MakeLParam(e.data1, e.data2)));
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        // SIZE_CHANGED does not say why the size changed, so the window flags decide between
        // maximized and restored.
        bool bMax = pWindow && (SDL_GetWindowFlags(pWindow) & SDL_WINDOW_MAXIMIZED);
        out.push_back(Make(kMsgSize, bMax ? kSizeMaximized : kSizeRestored, MakeLParam(e.data1, e.data2)));
        break;
    }
    case SDL_WINDOWEVENT_MINIMIZED:
        out.push_back(Make(kMsgSize, kSizeMinimized, 0));
        break;
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED: {
        int w = 0, h = 0;
        // MAXIMIZED and RESTORED carry no size, so the size is read from the window. If the window
        // cannot be found, the size is 0 by 0.
        if (pWindow) SDL_GetWindowSize(pWindow, &w, &h);
        std::uintptr_t kind = e.event == SDL_WINDOWEVENT_MAXIMIZED ? kSizeMaximized : kSizeRestored;
        out.push_back(Make(kMsgSize, kind, MakeLParam(w, h)));
        break;
    }
    case SDL_WINDOWEVENT_EXPOSED:
        out.push_back(Make(kMsgPaint));
        break;
    default:
        break;
    }
}

void EventTranslator::TranslateKey(const SDL_KeyboardEvent& e, std::vector<Message>& out)
{
    // A scancode with no mapping gives 0. In that case no message is sent and the key table is
    // left as it is.
    int key = vk::FromScancode(e.keysym.scancode);
    if (key == 0) return;
    bool bDown = e.state == SDL_PRESSED;
    // The key table keeps the left or right code, but the message carries the generic one. For
    // example, left shift sets kLShift in the table and sends kShift as wParam.
    SetKeyDown(key, bDown);
    int generic = vk::GenericModifier(key);
    std::uintptr_t wParam = static_cast<std::uintptr_t>(generic ? generic : key);
    out.push_back(Make(bDown ? kMsgKeyDown : kMsgKeyUp, wParam, KeyLParam(e)));
}

}  // namespace platform
