// A stage whose settings hold the extremes a damaged or hand-made file can
// store is played like any other: no wrapped arithmetic, no colour outside
// the hit-box palette, no closing.
#include "play_harness.h"
#include "sample_game.h"
#include "support/test_env.h"

#include "actors/com_chara.h"
#include "actors/item.h"
#include "actors/player_chara.h"
#include "data/stage_data.h"
#include "shell/game.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The sample game open in the harness; a layout is entered with the stage
// edited, then played for three seconds running right and jumping.
class PlayHarnessExtremes : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(GenerateSampleGame(m_Dir.Path() / "game", m_strError), 1) << m_strError;
        ASSERT_TRUE(m_Harness.Open(m_Dir.Path() / "game", m_strError)) << m_strError;
    }

    void Play(const std::vector<const char*>& vecRow, const std::function<void(cEdStage&)>& edit)
    {
        const int RIGHT = playharness::KeyCode("RIGHT"), Z = playharness::KeyCode("Z");
        g_Game.DeleteScenes();
        ASSERT_TRUE(m_Harness.EnterLayout(vecRow, m_strError, edit)) << m_strError;
        for (int i = 0; i < 180; ++i)
            m_Harness.Frame(i % 20 < 10 ? std::vector<int>{RIGHT, Z} : std::vector<int>{RIGHT});
        EXPECT_EQ(m_Harness.Closes(), 0);
        ASSERT_FALSE(g_Players.empty());
    }

    testenv::cTempDir m_Dir;
    std::string m_strError;
    playharness::cPlayHarness m_Harness;
};

TEST_F(PlayHarnessExtremes, MarginsHitBoxGroupsAndTimesAtTheirExtremesPlay)
{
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
        Play(vecRow, edit);
        if (HasFatalFailure()) return;
        ASSERT_EQ(g_Players.front().m_vecHitBoxView.size(), 4u);
        for (const cHitRect& box : g_Players.front().m_vecHitBoxView) {
            EXPECT_GE(box.nColor, 208);
            EXPECT_LE(box.nColor, 236);
        }
    }
}

// A scaled object's sizes are its unscaled sizes times its scale, computed
// without wrapping; no size is negative.
void ExpectScaled(int64_t nScaled, int64_t nBase, int64_t nScale)
{
    EXPECT_GE(nBase, 0);
    EXPECT_EQ(nScaled, nBase * nScale);
}

void ExpectScaledBox(const cHitBox& box, int nScale)
{
    ExpectScaled(box.nW, box.nBaseW, nScale);
    ExpectScaled(box.nH, box.nBaseH, nScale);
    EXPECT_EQ(int64_t{box.nOfsX}, int64_t{box.nBaseOfsX} * nScale);
    EXPECT_EQ(int64_t{box.nOfsY}, int64_t{box.nBaseOfsY} * nScale);
}

TEST_F(PlayHarnessExtremes, BoxPresetsAtTheirExtremesPlayAtTheLargestScale)
{
    for (int32_t nValue : {INT32_MAX, INT32_MIN}) {
        SCOPED_TRACE(nValue);
        std::vector<const char*> vecRow(13, "..............................");
        vecRow[10] = "..a....s...h....w....+....b...";
        vecRow[11] = ".H.o..o..s.b..s.o.b.s.o...G...";
        vecRow.push_back("##############################");
        vecRow.push_back("%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%");
        const auto edit = [nValue](cEdStage& stage) {
            stage.m_anBox.fill(nValue);
            int n = 0;
            for (auto* pList : {&stage.m_vecChara, &stage.m_vecPalChara}) {
                for (cEdChara& chara : *pList) {
                    // Every body-box choice, on the ground and flying.
                    chara.m_nScale = 255;
                    chara.m_nHitRange = static_cast<uint8_t>(n % 4);
                    chara.m_nFlying = static_cast<uint8_t>(n / 4 % 2);
                    ++n;
                }
            }
            for (auto* pList : {&stage.m_vecItem, &stage.m_vecPalItem})
                for (cEdItem& item : *pList) item.m_nScale = 255;
        };
        Play(vecRow, edit);
        if (HasFatalFailure()) return;
        for (const cPlayerChara& player : g_Players) {
            ExpectScaled(player.m_nWidth, player.m_nBaseWidth, player.Scale());
            ExpectScaled(player.m_nHeight, player.m_nBaseHeight, player.Scale());
            for (const cHitBox* pBox : {&player.m_BodyBox, &player.m_AttackBox, &player.m_ItemBox})
                ExpectScaledBox(*pBox, player.Scale());
        }
        for (const cComChara& chara : g_ComCharas) {
            if (chara.IsBlockChara()) continue;
            ExpectScaled(chara.m_nWidth, chara.m_nBaseWidth, chara.Scale());
            ExpectScaled(chara.m_nHeight, chara.m_nBaseHeight, chara.Scale());
            for (const cHitBox* pBox : {&chara.m_BodyBox, &chara.m_AttackBox}) ExpectScaledBox(*pBox, chara.Scale());
        }
        for (const cItem& item : g_Items) {
            if (item.m_bHeld) continue;
            ExpectScaled(item.m_nWidth, item.m_nBaseWidth, item.Scale());
            ExpectScaled(item.m_nHeight, item.m_nBaseHeight, item.Scale());
        }
    }
}

// A replay whose stage stores a width and a height near the smallest int,
// as fuzzing the replay reader made one: it is read with its scroll limits
// pulled to their end and played back as a stage of no blocks, without
// closing.
TEST_F(PlayHarnessExtremes, AReplayWithSizesNearTheSmallestIntPlaysBack)
{
    std::vector<const char*> vecRow(13, "....................");
    vecRow[11] = ".H..................";
    vecRow.push_back("####################");
    vecRow.push_back("%%%%%%%%%%%%%%%%%%%%");
    Play(vecRow, [](cEdStage& stage) { stage.m_bScrollLimitLeft = stage.m_bScrollLimitTop = 1; });
    if (HasFatalFailure()) return;
    const std::filesystem::path path = m_Dir.Path() / "game" / "fuzzed.rpl4_844";
    ASSERT_TRUE(m_Harness.WriteReplay(path.string()));
    std::string strFile;
    {
        std::ifstream in(path, std::ios::binary);
        strFile.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The version, the stage's field count, then the width and, three ints
    // on, the height.
    const size_t nWidthAt = 8, nHeightAt = 20;
    ASSERT_GT(strFile.size(), nHeightAt + 4);
    const int32_t nWidth = INT32_MIN, nHeight = INT32_MIN + 3;
    std::memcpy(strFile.data() + nWidthAt, &nWidth, 4);
    std::memcpy(strFile.data() + nHeightAt, &nHeight, 4);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(strFile.data(), static_cast<std::streamsize>(strFile.size()));
    }
    g_Game.DeleteScenes();
    ASSERT_TRUE(m_Harness.EnterReplay(path.string(), m_strError)) << m_strError;
    for (int i = 0; i < 120; ++i) m_Harness.Frame({});
    EXPECT_EQ(g_StageInfo.m_nWidth, INT32_MIN);
    EXPECT_EQ(g_StageInfo.m_nScrollLeft, INT32_MIN);
    EXPECT_EQ(g_StageInfo.m_nScrollTop, INT32_MIN);
    EXPECT_EQ(m_Harness.Closes(), 0);
}

}  // namespace
