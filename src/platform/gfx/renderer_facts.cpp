/*
 * Gathers the linked SDL version, the current video driver and, when a renderer is given, its
 * name, texture size limits and render-target support into one RendererFacts value.
 */
#include "platform/gfx/renderer_facts.h"

#include <SDL.h>

namespace platform::gfx {

RendererFacts ReadRendererFacts(SDL_Renderer* pRenderer)
{
    RendererFacts facts;
    SDL_version v;
    // SDL_GetVersion reports the library linked at run time, not the headers compiled against.
    SDL_GetVersion(&v);
    facts.library = "SDL " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
    // Packs the version into one comparable number, e.g. 2.0.22 gives 2022.
    facts.nLibraryVersion = SDL_VERSIONNUM(v.major, v.minor, v.patch);
    if (const char* szDriver = SDL_GetCurrentVideoDriver()) facts.videoDriver = szDriver;
    SDL_RendererInfo info{};
    // With a null renderer or a failed query, the renderer fields keep their defaults.
    if (pRenderer && SDL_GetRendererInfo(pRenderer, &info) == 0) {
        facts.renderer = info.name ? info.name : "";
        facts.nMaxTextureWidth = info.max_texture_width;
        facts.nMaxTextureHeight = info.max_texture_height;
        facts.bRenderTargets = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    }
    return facts;
}

}  // namespace platform::gfx
