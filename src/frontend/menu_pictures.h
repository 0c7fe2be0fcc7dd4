#pragma once
// The pictures the front-end scenes make for themselves (menus drawn once
// into a picture of their own) live with the drawing layer's other pools,
// so that a lost surface is restored with them.
#include "graphics/dd_surface_pools.h"
