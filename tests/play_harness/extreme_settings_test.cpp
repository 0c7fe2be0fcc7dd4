// A stage whose settings hold the extremes a damaged or hand-made file can
// store is played like any other: no wrapped arithmetic, no colour outside
// the hit-box palette, no closing.
#include "play_harness.h"
#include "sample_game.h"
#include "support/test_env.h"

#include "actors/player_chara.h"
#include "data/stage_data.h"
#include "shell/game.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

TEST(PlayHarnessExtremes, MarginsHitBoxGroupsAndTimesAtTheirExtremesPlay)
{
    testenv::cTempDir dir;
    std::string strError;
    ASSERT_EQ(GenerateSampleGame(dir.Path() / "game", strError), 1) << strError;
    playharness::cPlayHarness harness;
    ASSERT_TRUE(harness.Open(dir.Path() / "game", strError)) << strError;
    const int RIGHT = playharness::KeyCode("RIGHT"), Z = playharness::KeyCode("Z");
    for (int32_t nValue : {INT32_MAX, INT32_MIN}) {
        SCOPED_TRACE(nValue);
        std::vector<const char*> vecRow(13, "..............................");
        vecRow[11] = ".H...o......s.....b...o...G...";
        vecRow.push_back("##############################");
        vecRow.push_back("%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%");
        const auto edit = [nValue](cEdStage& stage) {
            for (cEdStageSub& rule : stage.m_aOutRule) rule.Set(1, 1, 1, 1, nValue, nValue, nValue, nValue);
            for (int i = 0; i < 4; ++i) {
                stage.m_anBox[static_cast<size_t>(BOX_PLAYER_LIST_1 + i)] = 1 + i % 2;
                stage.m_anBox[static_cast<size_t>(BOX_PLAYER_LIST_5 + i)] = nValue;
            }
            stage.m_nHeroGuardTime = stage.m_nHeroInvincibleTime = nValue;
            stage.m_nComGuardTime = stage.m_nComInvincibleTime = nValue;
        };
        g_Game.DeleteScenes();
        ASSERT_TRUE(harness.EnterLayout(vecRow, strError, edit)) << strError;
        for (int i = 0; i < 180; ++i) harness.Frame(i % 20 < 10 ? std::vector<int>{RIGHT, Z} : std::vector<int>{RIGHT});
        EXPECT_EQ(harness.Closes(), 0);
        ASSERT_FALSE(g_Players.empty());
        ASSERT_EQ(g_Players.front().m_vecHitBoxView.size(), 4u);
        for (const cHitRect& box : g_Players.front().m_vecHitBoxView) {
            EXPECT_GE(box.nColor, 208);
            EXPECT_LE(box.nColor, 236);
        }
    }
}

}  // namespace
