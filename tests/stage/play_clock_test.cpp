/*
 * Tests the time keeping of cPlayScene. CountDownTime moves m_nTimeLeft once every sixtieth call,
 * paced by the shared CountEveryN counter. CountPlayTime turns frames into hundredths of a second
 * with a cap, and DrawTimeLeft plays sound 13 during the warning seconds. SetUp calls
 * CountEveryN(0, 60), so each test starts from the same shared counter state.
 */
#include "core/timing.h"
#include "data/stage_data.h"
#include "graphics/dd_display.h"
#include "recording_scene.h"
#include "shell/game.h"
#include "stage/play_scene.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class PlayClock : public ::testing::Test {
protected:
    void SetUp() override { CountEveryN(0, 60); }

    // Calls CountDownTime(delta) n times; the result of the last call.
    int CountDown(int n, int nDelta)
    {
        int r = 0;
        for (int i = 0; i < n; ++i) r = m_Scene.CountDownTime(nDelta);
        return r;
    }

    cPlayScene m_Scene;
};

// Starting at 2, the 60th call lowers the limit to 1, and the 120th lowers it to 0 and returns 1;
// later calls keep returning 1 and leave it at 0.
TEST_F(PlayClock, TheTimeLimitCountsEverySixtiethCall)
{
    m_Scene.m_nTimeLeft = 2;
    EXPECT_EQ(CountDown(59, -1), 0);
    EXPECT_EQ(m_Scene.m_nTimeLeft, 2);
    EXPECT_EQ(CountDown(1, -1), 0);
    EXPECT_EQ(m_Scene.m_nTimeLeft, 1);
    EXPECT_EQ(CountDown(59, -1), 0);
    EXPECT_EQ(CountDown(1, -1), 1);
    EXPECT_EQ(m_Scene.m_nTimeLeft, 0);
    // Time that is up stays up.
    EXPECT_EQ(CountDown(60, -1), 1);
    EXPECT_EQ(m_Scene.m_nTimeLeft, 0);
}

// A positive delta raises the limit but caps it at 999 (998 + 5 gives 999), and INT32_MIN drops it
// to 0 without wrapping.
TEST_F(PlayClock, LimitsOfTheTimeLimit)
{
    m_Scene.m_nTimeLeft = 998;
    EXPECT_EQ(CountDown(60, 5), 0);
    EXPECT_EQ(m_Scene.m_nTimeLeft, 999);
    m_Scene.m_nTimeLeft = 10;
    EXPECT_EQ(CountDown(60, INT32_MIN), 1);
    EXPECT_EQ(m_Scene.m_nTimeLeft, 0);
    // Without a time limit nothing counts, not even the shared counter.
    m_Scene.m_bNoTimeLimit = 1;
    m_Scene.m_nTimeLeft = 5;
    EXPECT_EQ(CountDown(120, -1), 0);
    EXPECT_EQ(m_Scene.m_nTimeLeft, 5);
    EXPECT_EQ(CountEveryN(2, 60), 1);
}

// Three frames give 5 hundredths (3 × 100 / 60). At 359999 frames the time is 599998, and the cap
// holds it at 599999 while the frame count still reaches 360000.
TEST_F(PlayClock, PlayTimeInHundredthsStopsAtItsLimit)
{
    for (int i = 0; i < 3; ++i) m_Scene.CountPlayTime();
    EXPECT_EQ(m_Scene.m_nPlayFrames, 3);
    EXPECT_EQ(m_Scene.m_nPlayTime, 5);
    m_Scene.m_nPlayFrames = 359998;
    m_Scene.CountPlayTime();
    EXPECT_EQ(m_Scene.m_nPlayTime, 599998);
    m_Scene.CountPlayTime();
    EXPECT_EQ(m_Scene.m_nPlayTime, 599999);
    m_Scene.CountPlayTime();
    EXPECT_EQ(m_Scene.m_nPlayFrames, 360000);
    EXPECT_EQ(m_Scene.m_nPlayTime, 599999);
}

// With a 20-second warning at 60 frames a second, sound 13 plays only when 1 to 20 seconds are
// left, a limit applies, the sound flag is set and the shared counter sits at zero.
TEST_F(PlayClock, TheTimeWarningSoundsInTheLastSecondsWhenTheCounterIsAtZero)
{
    testenv::cFakeWindow fake;
    stagetest::cSoundWindow window;
    g_Stage = cEdStage();
    g_Stage.m_nTimeWarning = 20;
    g_Game.m_nFrameRate = 60;
    struct Case {
        int nTimeLeft, bNoTimeLimit, bSound, nCounterAdvance;
        std::vector<int> want;
    } cases[] = {
        {20, 0, 1, 0, {13}},  // the first second of the warning
        {1, 0, 1, 0, {13}},   // the last one
        {21, 0, 1, 0, {}},    // before the warning
        {0, 0, 1, 0, {}},     // time is up
        {10, 0, 0, 0, {}},    // a frame drawn without the time sound
        {10, 0, 1, 1, {}},    // between two seconds
        {10, 1, 1, 0, {}},    // no time limit
    };
    for (const Case& c : cases) {
        // Packs the case fields into one number so a failure names its case.
        SCOPED_TRACE(c.nTimeLeft * 100 + c.bNoTimeLimit * 10 + c.bSound + c.nCounterAdvance * 1000);
        CountEveryN(0, 60);
        for (int i = 0; i < c.nCounterAdvance; ++i) CountEveryN(1, 60);
        m_Scene.m_nTimeLeft = c.nTimeLeft;
        m_Scene.m_bNoTimeLimit = c.bNoTimeLimit;
        window.m_vecSounds.clear();
        m_Scene.DrawTimeLeft(&g_BackBuffer, c.bSound);
        EXPECT_EQ(window.m_vecSounds, c.want);
    }
}

}  // namespace
