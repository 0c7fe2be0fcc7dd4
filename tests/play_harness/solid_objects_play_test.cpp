// The sample game's solid objects in play: the hero rides the lift of the
// lift stage, and the closing jaws crush it.
#include "play_harness.h"
#include "sample_game.h"
#include "sample_solid_objects.h"
#include "support/test_env.h"

#include "actors/com_chara.h"
#include "actors/player_chara.h"
#include "shell/game.h"
#include "stage/play_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Each test gets its own temporary folder with a freshly generated sample game, and the harness
// opens it. A fatal failure in SetUp stops the test body from running.
class SolidObjectsPlay : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string strError;
        ASSERT_EQ(GenerateSampleGame(m_Dir.Path() / "game", strError), 1) << strError;
        ASSERT_TRUE(m_Harness.Open(m_Dir.Path() / "game", strError)) << strError;
    }
    // The first placed character of a palette entry.
    static const cComChara* FirstOf(int16_t nEntry)
    {
        // Returns the first match in g_ComCharas order. It does not check m_bDying, so a dying
        // character is still returned.
        for (const cComChara& c : g_ComCharas)
            if (c.m_Def.m_nSourceIndex == nEntry) return &c;
        return nullptr;
    }
    // This check is safe when no scene exists. It is true only while the scene is in its play
    // state.
    static bool Playing() { return g_pPlayScene && g_pPlayScene->m_nState == PLAYSTATE_PLAY; }

    // Members are destroyed in reverse order, so the harness is torn down before the temporary
    // folder it uses.
    testenv::cTempDir m_Dir;
    playharness::cPlayHarness m_Harness;
};

TEST_F(SolidObjectsPlay, TheHeroRidesTheLiftAcrossThePitAndBack)
{
    std::string strError;
    ASSERT_TRUE(m_Harness.EnterStage(LiftStagePath(), strError)) << strError;
    int nRidden = 0;
    double dOffset = 0, dMinX = 1e9, dMaxX = -1e9;
    for (int i = 0; i < 400; ++i) {
        m_Harness.Frame({});
        ASSERT_FALSE(g_Players.empty());
        const cPlayerChara& hero = g_Players.front();
        ASSERT_EQ(hero.m_bDying, 0) << "frame " << i;
        const cComChara* pLift = FirstOf(PALCHARA_LIFT);
        // Frames before play starts, frames without a lift, and frames where the hero is off the
        // lift are skipped. Only riding frames are measured.
        if (!Playing() || !pLift || !hero.m_bOnObj) continue;
        // Once on, the hero keeps its place on the lift and stands on it.
        if (nRidden++ == 0) dOffset = hero.m_dX - pLift->m_dX;
        EXPECT_NEAR(hero.m_dX - pLift->m_dX, dOffset, 1e-9) << "frame " << i;
        // The hero's bottom sits exactly one pixel above the lift's top.
        EXPECT_EQ(hero.m_dBottom, pLift->m_dY - 1) << "frame " << i;
        dMinX = std::min(dMinX, hero.m_dX);
        dMaxX = std::max(dMaxX, hero.m_dX);
    }
    // More than 300 of the 400 frames must be spent riding.
    EXPECT_GT(nRidden, 300);
    // Nine cells over the pit and back.
    EXPECT_GE(dMaxX - dMinX, 9 * 32 - 2);
    EXPECT_EQ(g_Players.front().m_bOnObj, 1);
}

TEST_F(SolidObjectsPlay, TheJawsCrushTheHeroStandingOnTheLowerOne)
{
    // The hero at column 5 of row 11 stands directly on the two-cell object of row 12. The other
    // two-cell object is in the same columns, five rows higher.
    std::vector<const char*> vecRow(STAGE_ROWS, "....................");
    vecRow[7] = ".....dd.............";
    vecRow[11] = ".....H..............";
    vecRow[12] = ".....uu.............";
    vecRow[13] = "####################";
    vecRow[14] = "%%%%%%%%%%%%%%%%%%%%";
    std::string strError;
    ASSERT_TRUE(m_Harness.EnterLayout(vecRow, strError)) << strError;
    int nRidden = 0, nDeathFrame = -1;
    std::string strSounds;
    // The loop stops on the first frame the hero is dying, or after 300 frames.
    for (int i = 0; i < 300 && nDeathFrame < 0; ++i) {
        m_Harness.Frame({});
        const cPlayerChara& hero = g_Players.front();
        // More than 10 frames on an object shows that the hero rode the lower object before dying.
        if (Playing() && hero.m_bOnObj) ++nRidden;
        if (hero.m_bDying) {
            nDeathFrame = i;
            // The sounds are read on the death frame itself.
            strSounds = m_Harness.Digest(false).Get("sounds");
        }
    }
    EXPECT_GT(nRidden, 10);
    ASSERT_GE(nDeathFrame, 0) << "the hero was not crushed";
    EXPECT_NE(strSounds.find('8'), std::string::npos) << strSounds;
}

}  // namespace
