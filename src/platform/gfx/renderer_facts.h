#pragma once
// What the renderer that shows the frames is, for the report log.
#include <string>

struct SDL_Renderer;

namespace platform::gfx {

struct RendererFacts {
    std::string library;      // "SDL 2.26.5"
    int nLibraryVersion = 0;  // the same as one number (2.26.5: 4605)
    std::string renderer;     // SDL's renderer name ("software", "opengl"), empty when none
    std::string videoDriver;  // SDL's video driver ("x11", "wayland", "dummy")
    int nMaxTextureWidth = 0;  // 0: no limit
    int nMaxTextureHeight = 0;
    bool bRenderTargets = false;  // textures can be drawn into
};

// Facts of the renderer (null: only the library's and the driver's).
RendererFacts ReadRendererFacts(SDL_Renderer* pRenderer);

}  // namespace platform::gfx
