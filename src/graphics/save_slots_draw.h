#pragma once
// The save-slot list as the menus show it: a window of rows with each
// slot's number and save time.
#include "data/save_slots.h"
#include "graphics/dd_surface.h"

#include <vector>

// The slot's save time "YYYY/MM/DD hh:mm" in the 16-pixel game font;
// nothing for an empty slot or one whose file could not be read.
void DrawDate(const cSaveSlot& slot, DDSURFACEDATA* lpSD, int x, int y);
// count rows of the list from slot first on, 320 pixels wide.
void DrawSaveSlots(DDSURFACEDATA* lpSD, int x, int y, std::vector<cSaveSlot>& vecSlots, int nFirst, int nCount);
