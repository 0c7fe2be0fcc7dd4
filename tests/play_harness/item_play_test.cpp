// The hero walks through the sample game's items stage and takes what lies
// in its way: a thorn, a heart, coins and an extra life.
#include "play_harness.h"
#include "sample_game.h"
#include "support/test_env.h"

#include "actors/item.h"
#include "actors/player_chara.h"
#include "data/play_record.h"
#include "shell/game.h"

#include <gtest/gtest.h>

namespace {

// The map pixel of the left edge of stage column n.
double Column(int n) { return (n + 10) * 32.0; }

TEST(ItemPlay, TheHeroTakesTheItemsInItsWay)
{
    testenv::cTempDir dir;
    std::string strError;
    ASSERT_EQ(GenerateSampleGame(dir.Path() / "game", strError), 1) << strError;
    playharness::cPlayHarness harness;
    ASSERT_TRUE(harness.Open(dir.Path() / "game", strError)) << strError;
    ASSERT_TRUE(harness.EnterStage("data\\stg4\\Items.stg4_844", strError)) << strError;
    for (int i = 0; i < 120 && harness.Digest(false).Get("state") != "2"; ++i) harness.Frame({});
    ASSERT_EQ(harness.Digest(false).Get("state"), "2");
    ASSERT_FALSE(g_Players.empty());
    const cPlayerChara& hero = g_Players.front();
    g_PlayRecord.m_nLives = 3;
    ASSERT_EQ(hero.m_nHp, 3);
    ASSERT_EQ(g_Items.size(), 6u);
    const int RIGHT = playharness::KeyCode("RIGHT");

    const auto walkTo = [&](int nCol) {
        for (int i = 0; i < 400 && hero.m_dX < Column(nCol); ++i) harness.Frame({RIGHT});
    };
    walkTo(5);
    EXPECT_EQ(hero.m_nHp, 2);  // the thorn hurts once while it is touched
    walkTo(8);
    EXPECT_EQ(hero.m_nHp, 3);  // the heart heals
    walkTo(13);
    EXPECT_EQ(g_PlayRecord.m_nStageScore, 100);
    walkTo(17);
    EXPECT_EQ(g_PlayRecord.m_nLives, 4);
    for (int i = 0; i < 10; ++i) harness.Frame({});
    // Left: the thorn, which can be touched again, and the goal.
    EXPECT_EQ(g_Items.size(), 2u);
    EXPECT_EQ(harness.Digest(false).Get("state"), "2");
    EXPECT_EQ(harness.Closes(), 0);
}

}  // namespace
