#include "core/timing.h"
#include "stage/play_scene.h"

#include <gtest/gtest.h>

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

}  // namespace
