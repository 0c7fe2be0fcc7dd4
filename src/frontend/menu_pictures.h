#pragma once
// The pictures the front-end scenes make for themselves (menus drawn once
// into a picture of their own) and their creation records.
#include "graphics/dd_surface.h"

#include <vector>

extern std::vector<DDSURFACEDATA> g_MenuPics;
extern std::vector<DDSURFACEINFO> g_MenuPicInfos;
