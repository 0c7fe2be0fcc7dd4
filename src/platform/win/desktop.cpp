/*
 * Asks SDL for display 0's usable bounds only once video is initialised; a failed call or a size
 * that is not positive gives empty.
 */
#include "platform/win/desktop.h"

#include <SDL.h>

namespace platform {

std::optional<DesktopArea> QueryDesktopArea()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return std::nullopt;
    SDL_Rect rc{};
    if (SDL_GetDisplayUsableBounds(0, &rc) != 0 || rc.w <= 0 || rc.h <= 0) return std::nullopt;
    return DesktopArea{rc.w, rc.h};
}

}  // namespace platform
