#pragma once
// The CPU copy of a device blit: into a surface the device does not draw
// into, or from a texture in system memory.
#include "graphics/dd_surface.h"

void DDCpuCopy(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int sw, int sh,
               int bColorKey);
