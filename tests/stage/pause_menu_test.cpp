// Which entries the pause menu offers in each game mode, and the menu
// window's placement.
#include "data/game_modes.h"
#include "data/play_record.h"
#include "data/system_record.h"
#include "stage/play_menus.h"

#include <gtest/gtest.h>

namespace {

TEST(PauseMenu, EntriesByGameModeAndSwitches)
{
    struct Case {
        int nMode;
        int bSwitch;  // the mode's retry and map switches
        int bCleared;  // the current world counts as cleared
        std::vector<int> vecWant;  // entries shown: end, continue, retry, map
    } cases[] = {
        {MODE_STORY, 1, 1, {1, 1, 1, 1}},
        {MODE_STORY, 1, 0, {1, 1, 0, 0}},
        {MODE_STORY, 0, 1, {1, 1, 0, 0}},
        {MODE_CHALLENGE, 1, 1, {1, 1, 1, 0}},
        {MODE_CHALLENGE, 1, 0, {1, 1, 0, 0}},
        {MODE_CHALLENGE, 0, 1, {1, 1, 0, 0}},
        {MODE_FREE, 0, 0, {1, 1, 1, 0}},
        {MODE_REPLAY, 0, 0, {1, 1, 1, 0}},
        {9, 1, 1, {1, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        g_System = cEdSystem();
        g_System.SetDefaults();
        g_System.m_nChallengeWorlds = 3;
        g_System.m_bStoryRetry = g_System.m_bStoryToMap = g_System.m_bChallengeRetry = c.bSwitch;
        g_PlayRecord = cPlayRecord();
        g_PlayRecord.Validate();
        g_PlayRecord.m_nWorld = 2;
        // Story worlds count by their cleared flag, challenge worlds by
        // their result; each mode looks at its own only.
        if (c.nMode == MODE_STORY) g_PlayRecord.m_vecWorldClear[2] = c.bCleared;
        if (c.nMode == MODE_CHALLENGE) g_PlayRecord.m_vecWorldResult[1].m_bCleared = c.bCleared;
        std::vector<cCmd> vecCmd;
        BuildPauseCmds(vecCmd, c.nMode);
        ASSERT_EQ(vecCmd.size(), 4u);
        std::vector<int> vecShown;
        for (const cCmd& cmd : vecCmd) vecShown.push_back(cmd.m_bEnabled ? 1 : 0);
        EXPECT_EQ(vecShown, c.vecWant) << "mode " << c.nMode << " switch " << c.bSwitch << " cleared " << c.bCleared;
        EXPECT_EQ(vecCmd[PAUSECMD_CONTINUE].m_strText, g_System.m_vecText[20]);
    }
}

TEST(PauseMenu, WindowCentredOnItsWidestShownText)
{
    std::vector<cCmd> vecCmd(3);
    vecCmd[0].m_strText = "ab";
    vecCmd[1].m_strText = "abcdefgh";
    vecCmd[2].m_strText = "abcdefghijkl";
    vecCmd[2].m_bEnabled = 0;
    // Eight characters and the cursor column: 144 pixels.
    EXPECT_EQ(CenterCmdMenuX(320, vecCmd), 320 - 72);
    for (cCmd& cmd : vecCmd) cmd.m_bEnabled = 0;
    EXPECT_EQ(CenterCmdMenuX(320, vecCmd), 320);
}

}  // namespace
