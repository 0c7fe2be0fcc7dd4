// A shot with a range, fired by the hero in stage play at one and at ten
// logic steps a frame: it flies as many logic steps as its range counter,
// covers its range, and is judged against the character it flies through
// before it ends or stops.
#include "play_harness.h"
#include "sample_game.h"
#include "support/test_env.h"

#include "actors/com_chara.h"
#include "actors/player_chara.h"
#include "data/command_kinds.h"
#include "data/stage_data.h"
#include "shell/game.h"
#include "stage/play_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// 4 pixels a frame, so 4 / steps a logic step.
constexpr int16_t SHOT_SPEED = 40;
// The shot leaves this far in front of the hero, inside the target.
constexpr int16_t SHOT_OFFSET = 64;
constexpr int32_t TARGET_HP = 10;

// The hero's shooting command becomes a piercing shot of the range, straight
// to the right, one hit point strong.
void MakeRangeShot(cEdChara& hero, int16_t nRange, uint8_t bStop)
{
    for (cEdFlow& flow : hero.m_vecFlow) {
        for (cEdCommand& cmd : flow.m_vecCommand) {
            if (cmd.m_nKind != CMD_SHOT || !cmd.m_pShot) continue;
            cEdShot& shot = *cmd.m_pShot;
            shot.m_nDirection = 3;
            shot.m_nSpeed = SHOT_SPEED;
            shot.m_nOffsetX = SHOT_OFFSET;
            shot.m_bMirrorX = 0;
            shot.m_bRangeLimit = 1;
            shot.m_nRange = nRange;
            shot.m_bStayAtRange = bStop;
            shot.m_bLifeLimit = 0;
            shot.m_nPower = 1;
            shot.m_bPierceChara = 1;
            shot.m_nBlockPass = 1;
        }
    }
}

// The slime stands still and takes many hits.
void MakeTarget(cEdChara& slime)
{
    slime.m_vecFlow.clear();
    slime.m_nMaxHp = TARGET_HP;
    slime.m_nPower = 0;
}

TEST(ShotRangePlay, AShotFliesAsManyStepsAsItsCounterAndMeetsTheContactJudge)
{
    testenv::cTempDir dir;
    std::string strError;
    ASSERT_EQ(GenerateSampleGame(dir.Path() / "game", strError), 1) << strError;
    playharness::cPlayHarness harness;
    ASSERT_TRUE(harness.Open(dir.Path() / "game", strError)) << strError;
    const int SHOOT = playharness::KeyCode("C");

    struct Case {
        int nLevel;
        int16_t nRange;  // half-blocks
        uint8_t bStop;
        int nCounter;     // logic steps until the range is reached
        double dDistance;  // pixels the shot covers
    };
    // The range less the 16 pixels of the shot's body, at 4 / steps pixels a
    // step; no distance left gives one frame's steps at the shot's speed.
    const Case cases[] = {
        {1, 0, 0, 1, 4},     {1, 0, 1, 1, 4},     {1, 1, 0, 1, 4},     {1, 1, 1, 1, 4},
        {1, 4, 0, 12, 48},   {1, 4, 1, 12, 48},   {10, 0, 0, 10, 4},   {10, 0, 1, 10, 4},
        {10, 1, 0, 10, 4},   {10, 1, 1, 10, 4},   {10, 4, 0, 120, 48}, {10, 4, 1, 120, 48},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("level " + std::to_string(k.nLevel) + ", range " + std::to_string(k.nRange) +
                     (k.bStop ? ", stops" : ", ends"));
        std::vector<const char*> vecRow(13, "....................");
        vecRow[11] = "..H..s..............";
        vecRow.push_back("####################");
        vecRow.push_back("%%%%%%%%%%%%%%%%%%%%");
        const auto edit = [&k](cEdStage& stage) {
            stage.SetJudgeLevel(k.nLevel);
            // A shot counts as on screen from the step after it was fired;
            // judging every object lets the judge meet it in its first step.
            stage.m_bContactSwitch = 0;
            for (cEdChara& chara : stage.m_vecChara) {
                std::fill(chara.m_vecInherit.begin(), chara.m_vecInherit.end(), 0);
                if (chara.m_nControl == CONTROL_PLAYER) MakeRangeShot(chara, k.nRange, k.bStop);
                else MakeTarget(chara);
            }
        };
        g_Game.DeleteScenes();
        ASSERT_TRUE(harness.EnterLayout(vecRow, strError, edit)) << strError;
        for (int i = 0; i < 300 && !(g_pPlayScene && g_pPlayScene->m_nState == PLAYSTATE_PLAY); ++i) harness.Frame({});
        ASSERT_TRUE(g_pPlayScene && g_pPlayScene->m_nState == PLAYSTATE_PLAY);
        ASSERT_EQ(g_Stage.m_nLogicSteps, k.nLevel);
        // The hero lands on the floor.
        for (int i = 0; i < 30; ++i) harness.Frame({});
        ASSERT_FALSE(g_Players.empty());
        ASSERT_EQ(g_ComCharas.size(), 1u);
        const cPlayerChara& hero = g_Players.front();
        const cComChara& target = g_ComCharas.front();
        ASSERT_EQ(target.m_nHp, TARGET_HP);
        ASSERT_TRUE(g_pPlayScene->m_lstShot.empty());

        // The shot starts beside the hero's right edge, moved by its offset.
        const double x0 = std::trunc(hero.m_rcScreen.right + g_pPlayScene->m_ScrollX.dPos + 1) + SHOT_OFFSET;
        harness.Frame({SHOOT});
        // The shot's place after each frame while it is there; a shot that
        // stops is watched for a while after it stopped. The key's flow
        // fires on the frame's first logic step, so a flight of whole frames
        // makes its last move on a frame's last step, where it is seen.
        std::vector<double> vecX;
        const int nFrames = k.nCounter / k.nLevel + 10;
        for (int i = 0; i < nFrames; ++i) {
            if (g_pPlayScene->m_lstShot.empty()) break;
            ASSERT_EQ(g_pPlayScene->m_lstShot.size(), 1u);
            vecX.push_back(g_pPlayScene->m_lstShot.front().m_dX);
            harness.Frame({});
        }
        EXPECT_EQ(target.m_nHp, TARGET_HP - 1) << "the contact judge met the shot";
        EXPECT_EQ(g_pPlayScene->m_lstShot.empty(), k.bStop == 0);
        if (vecX.empty()) {
            ADD_FAILURE() << "the shot ended in the frame it was fired";
            continue;
        }
        const double v = SHOT_SPEED * 0.1 / k.nLevel;
        const double dCovered = vecX.back() - x0;
        EXPECT_EQ(std::lround(dCovered / v), k.nCounter) << "logic steps flown";
        EXPECT_NEAR(dCovered, k.dDistance, 1e-9);
    }
    EXPECT_EQ(harness.Closes(), 0);
}

}  // namespace
