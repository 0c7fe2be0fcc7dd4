#pragma once
// SDL keeps its own idea of a window's size, which the window system may
// not have granted: full screen asked of an X display without a window
// manager leaves the real window at its old size while SDL draws for the
// whole screen, so the picture comes out cropped.
#include <SDL.h>

namespace platform::gfx {

// The size of the surface the window's pixels really land on; SDL's size
// where the window system cannot be asked.
void RealWindowSize(SDL_Window* window, int* width, int* height);
// Gives the real window the place and size SDL holds for it when the two
// differ; true when it had to. Window thread.
bool MatchRealWindowToSdl(SDL_Window* window);

}  // namespace platform::gfx
