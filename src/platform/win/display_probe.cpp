/*
 * Decides whether SDL's chosen video driver would show nothing by opening video once to find out.
 * When a display shows, hold keeps that open subsystem until its destructor quits it.
 */
#include "platform/win/display_probe.h"

#include "platform/win/message_box.h"

#include <SDL.h>

#include <cstdlib>

namespace platform {

DisplayHold::~DisplayHold()
{
    if (m_bHeld) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool NothingWouldShow(std::string& why, DisplayHold& hold)
{
    const char* szDriver = std::getenv("SDL_VIDEODRIVER");
    if (szDriver && *szDriver) return false;
    // Video that is already initialised is judged as it stands, and hold is left unset.
    if (SDL_WasInit(SDL_INIT_VIDEO)) return IsHeadlessVideo();
    // Closing on signals stays the player's own.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    if (!IsHeadlessVideo()) {
        hold.m_bHeld = true;
        return false;
    }
    // The headless driver is closed again; why names the display variable that was set, X's first.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    const char* szX = std::getenv("DISPLAY");
    const char* szWayland = std::getenv("WAYLAND_DISPLAY");
    if ((szX && *szX) || (szWayland && *szWayland)) {
        why = std::string("the display ") + (szX && *szX ? szX : szWayland) + " cannot be opened";
    } else {
        why = "no display is named (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    }
    return true;
}

}  // namespace platform
