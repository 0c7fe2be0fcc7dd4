/*
 * Tests how many calls to Ready pass before play begins, by play type, by the start labels shown
 * and by test play. Each of those frames must draw the frozen play screen, which the recording
 * names DrawFrame0101 (bPlay 0, bFrozen 1, bTimeSound 0, bCaption 1).
 */
#include "data/game_modes.h"
#include "data/stage_data.h"
#include "data/test_play_flag.h"
#include "recording_scene.h"
#include "shell/shell_state.h"

#include <gtest/gtest.h>

namespace {

TEST(ReadyState, PlayStartsAfterTheStartLabels)
{
    struct Case {
        int nPlayType, bStageNo, bStart, bTestPlay, nFirstPlayFrame;
    } cases[] = {
        {PLAY_FREE, 0, 0, 0, 1},
        {PLAY_FREE, 0, 1, 0, 80},
        {PLAY_FREE, 1, 0, 0, 80},
        {PLAY_FREE, 1, 1, 0, 159},
        {PLAY_REPLAY, 1, 1, 0, 80},  // only the replay label
        {PLAY_REPLAY, 0, 0, 0, 80},
        {PLAY_FREE, 1, 1, 1, 1},     // test play of a stage file starts at once
    };
    for (const Case& c : cases) {
        g_Game.m_nPlayType = c.nPlayType;
        g_Stage.m_bShowStageNumber = c.bStageNo;
        g_Stage.m_bShowStart = c.bStart;
        g_bTestPlay = c.bTestPlay;
        g_FreeStageStart = c.bTestPlay;
        stagetest::cRecordingScene scene;
        scene.m_nState = PLAYSTATE_READY;
        int nFrame = 0;
        // The cap of 1000 stops a scene that never leaves the ready state from looping forever;
        // the frame count then fails the check.
        while (scene.m_nState == PLAYSTATE_READY && nFrame < 1000) {
            ++nFrame;
            scene.Ready();
        }
        EXPECT_EQ(nFrame, c.nFirstPlayFrame) << c.nPlayType << c.bStageNo << c.bStart << c.bTestPlay;
        EXPECT_EQ(scene.m_nState, PLAYSTATE_PLAY);
        EXPECT_EQ(scene.m_nCounter, 0);
        // Every frame of the start shows the frozen play screen.
        EXPECT_EQ(scene.Count("DrawFrame0101"), nFrame);
    }
    // These globals are shared, so they go back to a new game with no test play.
    g_Game.m_nPlayType = PLAY_NEWGAME;
    g_bTestPlay = 0;
    g_FreeStageStart = 0;
}

}  // namespace
