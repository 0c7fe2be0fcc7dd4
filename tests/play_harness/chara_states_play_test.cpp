// The sample game's stage of character states in play: the ghosts show the
// frames of their states, and the flock placed facing left flies the other
// way from the bird placed facing right.
#include "play_harness.h"
#include "sample_chara_states.h"
#include "sample_game.h"
#include "support/test_env.h"

#include "actors/com_chara.h"
#include "stage/play_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<const cComChara*> PlacedOf(int16_t nEntry)
{
    std::vector<const cComChara*> vec;
    for (const cComChara& c : g_ComCharas)
        if (c.m_Def.m_nSourceIndex == nEntry) vec.push_back(&c);
    return vec;
}

TEST(CharaStatesPlay, GhostsShowTheirStatesAndTheFlockFliesMirroredFromTheLoneBird)
{
    testenv::cTempDir dir;
    std::string strError;
    ASSERT_EQ(GenerateSampleGame(dir.Path() / "game", strError), 1) << strError;
    playharness::cPlayHarness harness;
    ASSERT_TRUE(harness.Open(dir.Path() / "game", strError)) << strError;
    ASSERT_TRUE(harness.EnterStage(StateStagePath(), strError)) << strError;
    for (int i = 0; i < 200 && !(g_pPlayScene && g_pPlayScene->m_nState == PLAYSTATE_PLAY); ++i) harness.Frame({});
    ASSERT_TRUE(g_pPlayScene && g_pPlayScene->m_nState == PLAYSTATE_PLAY);

    // The ghosts' set adds 4 in flight and 8 while invincible.
    const struct {
        int16_t nEntry;
        int nFrame;
        int nTint;
    } ghosts[] = {{PALCHARA_GHOST_FLYING, 4, 0}, {PALCHARA_GHOST_GUARD, 8, 0}, {PALCHARA_GHOST_TINTED, 8, 2}};
    for (const auto& g : ghosts) {
        const std::vector<const cComChara*> vec = PlacedOf(g.nEntry);
        ASSERT_EQ(vec.size(), 1u) << g.nEntry;
        EXPECT_EQ(vec[0]->GetSpriteFrame(), g.nFrame) << g.nEntry;
        EXPECT_EQ(vec[0]->IsBlockChara(), 0) << g.nEntry;
        EXPECT_EQ(vec[0]->m_Def.m_nProp18b, g.nTint) << g.nEntry;
    }

    const std::vector<const cComChara*> flock = PlacedOf(PALCHARA_FLOCK);
    const std::vector<const cComChara*> lone = PlacedOf(PALCHARA_LONE_BIRD);
    ASSERT_EQ(flock.size(), 3u);
    ASSERT_EQ(lone.size(), 1u);
    std::vector<double> vecX0, vecY0;
    for (const cComChara* p : flock) {
        vecX0.push_back(p->m_dX);
        vecY0.push_back(p->m_dY);
    }
    // The members stand 40 pixels apart to the right of the first.
    EXPECT_EQ(vecX0[1] - vecX0[0], 40);
    EXPECT_EQ(vecX0[2] - vecX0[0], 80);
    const double dLoneX = lone[0]->m_dX, dLoneY = lone[0]->m_dY;
    for (int i = 0; i < 30; ++i) harness.Frame({});
    // Half a second up at a slant: the flock to the right, the lone bird to
    // the left.
    for (size_t i = 0; i < flock.size(); ++i) {
        EXPECT_GT(flock[i]->m_dX, vecX0[i]) << "member " << i;
        EXPECT_LT(flock[i]->m_dY, vecY0[i]) << "member " << i;
    }
    EXPECT_LT(lone[0]->m_dX, dLoneX);
    EXPECT_LT(lone[0]->m_dY, dLoneY);
    EXPECT_EQ(harness.Closes(), 0);
}

}  // namespace
