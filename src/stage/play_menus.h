#pragma once
// The menus drawn over the frozen play screen: the pause menu (end,
// continue, retry, back to the map; which of the last two a game mode shows
// is a table), the continue menu after a death in the story, and game over.
#include "data/system_items.h"
#include "graphics/dd_surface.h"

#include <cstdint>
#include <vector>

// The entries of the pause menu, in the order of the system texts.
enum PauseCmd : int32_t {
    PAUSECMD_END = 0,
    PAUSECMD_CONTINUE = 1,
    PAUSECMD_RETRY = 2,
    PAUSECMD_TO_MAP = 3,
};
constexpr int PAUSE_CMDS = 4;

// The pause menu of a game mode as the system record's switches and the run
// allow it: four entries with their texts, the ones not offered hidden.
void BuildPauseCmds(std::vector<cCmd>& vecCmd, int nMode);

// The shown entries of a menu in a window of the 16-pixel game font at
// (x, y), one line each, with a column for the cursor before the texts.
void DrawCmdMenu(DDSURFACEDATA* lpDst, int x, int y, const std::vector<cCmd>& vecCmd);
// The left edge that centres that window on cx.
int CenterCmdMenuX(int cx, const std::vector<cCmd>& vecCmd);
