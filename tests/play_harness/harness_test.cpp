// The harness itself: scripts, digests and their comparison, and a stage
// drawn as text entered and played.
#include "play_harness.h"
#include "sample_game.h"
#include "support/test_env.h"

#include "actors/com_chara.h"
#include "actors/player_chara.h"
#include "graphics/dd_trunc.h"
#include "shell/game.h"
#include "stage/play_scene.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using playharness::cDigest;

TEST(PlayHarnessScript, FramesOfKeys)
{
    std::vector<std::vector<int>> vecFrames;
    std::string strError;
    ASSERT_TRUE(playharness::ParseScript("# start\n2\n1 RIGHT Z  # jump\n\n3 LEFT\n", vecFrames, strError));
    const std::vector<std::vector<int>> want = {{}, {}, {0x27, 'Z'}, {0x25}, {0x25}, {0x25}};
    EXPECT_EQ(vecFrames, want);

    struct Case {
        const char* szText;
        const char* szError;
    } cases[] = {
        {"RIGHT 3\n", "line 1: a frame count first"},
        {"2\n-1 Z\n", "line 2: a frame count first"},
        {"1 JUMP\n", "line 1: unknown key JUMP"},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<int>> v;
        EXPECT_FALSE(playharness::ParseScript(c.szText, v, strError)) << c.szText;
        EXPECT_EQ(strError, c.szError);
    }
}

TEST(PlayHarnessDigest, FirstDifferenceNamesFrameAndField)
{
    const cDigest a{{{"frame", "1"}, {"x", "320.5"}}}, b{{{"frame", "2"}, {"x", "321"}}};
    const cDigest b2{{{"frame", "2"}, {"x", "321.00000000000006"}}};
    EXPECT_EQ(playharness::FirstDifference({a, b}, {a, b}), "");
    EXPECT_EQ(playharness::FirstDifference({a, b}, {a, b2}), "frame 2: x=321 / x=321.00000000000006");
    EXPECT_EQ(playharness::FirstDifference({a, b}, {a}), "frames: 2 / 1");
    EXPECT_EQ(a.Json(), "{\"frame\":1,\"x\":320.5}");
}

// The sample game opened in the harness, and a stage entered from 13 rows of
// air with the objects' row as row 11, on a floor of grass and soil.
class PlayHarnessLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(GenerateSampleGame(m_Dir.Path() / "game", m_strError), 1) << m_strError;
        ASSERT_TRUE(m_Harness.Open(m_Dir.Path() / "game", m_strError)) << m_strError;
    }
    void Enter(const char* szObjects)
    {
        const std::string strAir(std::strlen(szObjects), '.');
        std::vector<const char*> vecRow(13, strAir.c_str());
        vecRow[11] = szObjects;
        const std::string strGrass(strAir.size(), '#'), strSoil(strAir.size(), '%');
        vecRow.push_back(strGrass.c_str());
        vecRow.push_back(strSoil.c_str());
        ASSERT_TRUE(m_Harness.EnterLayout(vecRow, m_strError)) << m_strError;
    }

    testenv::cTempDir m_Dir;
    std::string m_strError;
    playharness::cPlayHarness m_Harness;
};

TEST_F(PlayHarnessLayout, AStageDrawnAsTextIsPlayed)
{
    Enter(".H...o......s....G..");
    std::string strError;
    for (int i = 0; i < 120; ++i) m_Harness.Frame({});
    const cDigest d = m_Harness.Digest(true);
    EXPECT_EQ(d.Get("scene"), "4");
    EXPECT_EQ(d.Get("state"), "2");
    EXPECT_NE(d.Get("pixels"), "");
    EXPECT_EQ(m_Harness.Closes(), 0);
    // The hero always takes part; characters without appearance conditions
    // are there from the first step.
    ASSERT_FALSE(g_Players.empty());
    EXPECT_EQ(g_Players.front().m_bExists, 1);
    EXPECT_EQ(g_Players.front().m_bActive, 1);
    for (const cComChara& c : g_ComCharas) EXPECT_EQ(c.m_bExists, 1);

    std::vector<const char*> vecShort(3, "....");
    EXPECT_FALSE(m_Harness.EnterLayout(vecShort, strError));
}

}  // namespace

namespace {

// A stage wider than the screen: the hero and the enemies keep the columns
// they were placed at, however far right.
TEST_F(PlayHarnessLayout, ObjectsKeepTheirColumnsAcrossAWideStage)
{
    Enter("..............................H.............s.........b.....");
    for (int i = 0; i < 3; ++i) m_Harness.Frame({});
    ASSERT_FALSE(g_Players.empty());
    const cPlayerChara& hero = g_Players.front();
    EXPECT_EQ(DDTruncToInt(hero.m_dX) >> 5, 30 + 10);
    for (const cComChara& c : g_ComCharas) EXPECT_GE(DDTruncToInt(c.m_dX) >> 5, 44 + 10);
    // The camera follows the hero into the stage.
    EXPECT_GT(g_pPlayScene->m_ScrollX.dPos, 320);
}

}  // namespace

namespace {

// The sample hero's key flows: holding right walks right, the jump button
// lifts it off the floor, holding left walks back.
TEST_F(PlayHarnessLayout, TheHeroAnswersTheKeys)
{
    Enter(".....H..............");
    const int RIGHT = playharness::KeyCode("RIGHT"), LEFT = playharness::KeyCode("LEFT");
    const int JUMP = playharness::KeyCode("Z");
    for (int i = 0; i < 120 && m_Harness.Digest(false).Get("state") != "2"; ++i) m_Harness.Frame({});
    for (int i = 0; i < 30; ++i) m_Harness.Frame({});
    ASSERT_FALSE(g_Players.empty());
    const cPlayerChara& hero = g_Players.front();
    const double dStartX = hero.m_dX, dFloorY = hero.m_dY;
    for (int i = 0; i < 20; ++i) m_Harness.Frame({RIGHT});
    EXPECT_GT(hero.m_dX, dStartX + 30);
    const double dRightX = hero.m_dX;
    for (int i = 0; i < 6; ++i) m_Harness.Frame({JUMP});
    EXPECT_LT(hero.m_dY, dFloorY - 16);
    for (int i = 0; i < 40; ++i) m_Harness.Frame({LEFT});
    EXPECT_LT(hero.m_dX, dRightX - 30);
    EXPECT_NEAR(hero.m_dY, dFloorY, 1.0);
}

}  // namespace

namespace {

// The free stage of the sample game, walked and jumped through to its goal
// with the keys: coins and a slime on the way, then the stage end.
TEST(PlayHarnessStage, TheFreeStageIsClearedByTheKeys)
{
    testenv::cTempDir dir;
    std::string strError;
    ASSERT_EQ(GenerateSampleGame(dir.Path() / "game", strError), 1) << strError;
    std::ifstream file(std::filesystem::path(PLAY_TRACE_DIR) / "free_stage_clear.txt");
    std::stringstream text;
    text << file.rdbuf();
    std::vector<std::vector<int>> vecFrames;
    ASSERT_TRUE(playharness::ParseScript(text.str(), vecFrames, strError)) << strError;
    playharness::cPlayHarness harness;
    ASSERT_TRUE(harness.Open(dir.Path() / "game", strError)) << strError;
    ASSERT_TRUE(harness.EnterStage("data\\stg4\\Free.stg4_844", strError)) << strError;
    for (const std::vector<int>& keys : vecFrames) harness.Frame(keys);
    const cDigest d = harness.Digest(false);
    EXPECT_EQ(d.Get("state"), "4");
    EXPECT_EQ(harness.Record().Get("score"), "300");
    EXPECT_EQ(harness.Closes(), 0);
}

}  // namespace
