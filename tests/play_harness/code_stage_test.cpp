// The sample game's code stage played: the hero's statements set the
// variables, its arrange sets the strength of the screen colour that
// follows, and the screen shakes and is tinted.
#include "play_harness.h"
#include "sample_game.h"
#include "sample_stage_code.h"
#include "support/test_env.h"

#include "actors/player_chara.h"
#include "data/play_record.h"
#include "graphics/dd_display.h"
#include "shell/game.h"
#include "stage/play_scene.h"

#include <gtest/gtest.h>

namespace {

TEST(CodeStage, StatementsArrangeShakeAndTint)
{
    testenv::cTempDir dir;
    std::string strError;
    ASSERT_EQ(GenerateSampleGame(dir.Path() / "game", strError), 1) << strError;
    playharness::cPlayHarness harness;
    ASSERT_TRUE(harness.Open(dir.Path() / "game", strError)) << strError;
    EXPECT_EQ(CodeStageFilePath(), "data\\stg4\\Code.stg4_844");
    ASSERT_TRUE(harness.EnterStage(CodeStageFilePath(), strError)) << strError;
    for (int i = 0; i < 120 && harness.Digest(false).Get("state") != "2"; ++i) harness.Frame({});
    ASSERT_EQ(harness.Digest(false).Get("state"), "2");
    int nShakeFrames = 0;
    std::string strFirstPixels;
    int bPixelsChanged = 0;
    for (int i = 0; i < 90; ++i) {
        harness.Frame({});
        if (g_pPlayScene->m_ScreenEffect.nId == CODE_STAGE_SHAKE) ++nShakeFrames;
        const std::string strPixels = harness.Digest(true).Get("pixels");
        if (i == 0) strFirstPixels = strPixels;
        else if (strPixels != strFirstPixels) bPixelsChanged = 1;
    }
    const cPlayScene& scene = *g_pPlayScene;
    EXPECT_EQ(scene.m_vecStageVar[1], CODE_STAGE_PRODUCT);
    EXPECT_GE(scene.m_vecStageVar[2], 1);
    EXPECT_LE(scene.m_vecStageVar[2], 6);
    EXPECT_EQ(g_PlayRecord.m_vecVar[1], 1);
    ASSERT_FALSE(g_Players.empty());
    EXPECT_EQ(g_Players.front().m_vecVar[1], CODE_STAGE_PRODUCT - 9);
    // The shake of 1 second ran and ended.
    EXPECT_GT(nShakeFrames, 50);
    EXPECT_EQ(scene.m_ScreenEffect.nId, 0);
    EXPECT_TRUE(bPixelsChanged);
    // The colour took its strength from the arrange; the device keeps the
    // tint, the blitter above 8 bits drops it.
    EXPECT_EQ(scene.m_ScreenColor.nPercent, CODE_STAGE_PRODUCT);
    EXPECT_EQ(scene.m_ScreenColor.cRed, 255);
    if (g_bDirect3D) {
        EXPECT_EQ(scene.m_ScreenColor.bActive, 1);
        EXPECT_EQ(scene.m_ScreenColor.nLevel, 219);
    }
    EXPECT_EQ(harness.Closes(), 0);
}

}  // namespace

