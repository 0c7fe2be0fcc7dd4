/*
 * Checks the program-wide containers, surface records, scene pointers and the bitmap and font
 * tables as they stand before any start-up code runs, so it relies on running in a fresh process.
 */
#include "audio/ds_sound.h"
#include "data/save_slots.h"
#include "graphics/dd_pictures.h"
#include "graphics/font.h"
#include "input/input_state.h"
#include "shell/game.h"

#include <gtest/gtest.h>

// Each test program starts fresh, so these are the states before start-up.
TEST(ProgramGlobals, StartStates)
{
    EXPECT_EQ(g_InputStates.size(), 1u);
    EXPECT_EQ(g_SaveSlots.size(), 99u);
    EXPECT_TRUE(g_SoundList.empty());
    EXPECT_TRUE(g_SoundSources.empty());
    // Every picture and digit surface record starts without a blitter surface.
    for (const DDSURFACEDATA& sd : g_Picture) EXPECT_EQ(sd.lpDDS, nullptr);
    for (const DDSURFACEDATA& sd : g_DigitSD) EXPECT_EQ(sd.lpDDS, nullptr);
    EXPECT_EQ(g_Game.m_pTitle, nullptr);
    EXPECT_EQ(g_pPlayScene, nullptr);
    EXPECT_STREQ(g_BmpFileTable[0].szFileName, "bmp\\plt\\Palette.bmp");
    const int anCell[3][2] = {{10, 10}, {16, 16}, {32, 32}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(g_FontTable[i].nCellW, anCell[i][0]);
        EXPECT_EQ(g_FontTable[i].nCellH, anCell[i][1]);
        EXPECT_EQ(g_EmptyPicInfo[i].bColorKey, 1);
    }
}
