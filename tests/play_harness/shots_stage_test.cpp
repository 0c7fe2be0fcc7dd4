// The sample game's shooting stage played frame by frame: the hero's shots
// break a crate and defeat an enemy, the hero's sword swings, and the
// enemies' shots hit the hero.
#include "play_harness.h"
#include "sample_game.h"
#include "sample_names.h"
#include "sample_shots.h"
#include "support/test_env.h"

#include "actors/com_chara.h"
#include "actors/player_chara.h"
#include "data/database.h"
#include "stage/play_scene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The character of a palette entry placed first in its row, while it is on
// the stage and alive.
const cComChara* Alive(int16_t nEntry)
{
    const cComChara* pFirst = nullptr;
    for (const cComChara& c : g_ComCharas)
        if (c.m_Def.m_nSourceIndex == nEntry && (!pFirst || c.m_dHomeX < pFirst->m_dHomeX)) pFirst = &c;
    return pFirst && !pFirst->m_bDying ? pFirst : nullptr;
}

int CountShots(int bHeros, int bSword)
{
    const std::list<cShot>& list = g_pPlayScene->m_lstShot;
    return static_cast<int>(std::count_if(list.begin(), list.end(), [&](const cShot& s) {
        return (s.m_nControl == 0) == (bHeros != 0) && (s.m_bShot == 0) == (bSword != 0);
    }));
}

TEST(ShotsStage, TheHeroShootsAndSwingsAndTheEnemiesShootBack)
{
    testenv::cTempDir dir;
    std::string strError;
    ASSERT_EQ(GenerateSampleGame(dir.Path() / "game", strError), 1) << strError;
    playharness::cPlayHarness harness;
    ASSERT_TRUE(harness.Open(dir.Path() / "game", strError)) << strError;
    ASSERT_TRUE(harness.EnterStage(SHOT_STAGE_FILE, strError)) << strError;
    for (int i = 0; i < 200 && harness.Digest(false).Get("state") != "2"; ++i) harness.Frame({});
    ASSERT_EQ(harness.Digest(false).Get("state"), "2");
    ASSERT_FALSE(g_Players.empty());
    const cPlayerChara& hero = g_Players.front();
    const int nHp = hero.m_nHp;
    ASSERT_NE(Alive(PALCHARA_CRATE), nullptr);
    ASSERT_NE(Alive(PALCHARA_AIMER), nullptr);
    const int SHOOT = playharness::KeyCode("C"), SWING = playharness::KeyCode("X");

    // The first shot breaks the crate in front of the hero.
    harness.Frame({SHOOT});
    EXPECT_EQ(CountShots(1, 0), 1);
    EXPECT_NE(harness.Digest(false).Get("shots"), "[]");
    int nHeroHit = 0;
    const auto Run = [&](int nFrames) {
        for (int i = 0; i < nFrames; ++i) {
            harness.Frame({});
            if (hero.m_nHp < nHp) nHeroHit = 1;
        }
    };
    Run(40);
    EXPECT_EQ(Alive(PALCHARA_CRATE), nullptr);
    EXPECT_NE(Alive(PALCHARA_AIMER), nullptr);
    // The second reaches the enemy behind it.
    harness.Frame({SHOOT});
    Run(40);
    EXPECT_EQ(Alive(PALCHARA_AIMER), nullptr);
    EXPECT_EQ(CountShots(1, 0), 0);

    // The sword comes out beside the hero and goes after its swing; the
    // hero is drawn with the swing's held cell while it is out.
    harness.Frame({SWING});
    EXPECT_EQ(g_Players.front().UpdateAttachedEffects(1), g_Database.m_vecAnime[ANIME_SWING].m_vecFrame.back().m_nCell);
    harness.Frame({});
    EXPECT_EQ(CountShots(1, 1), 1);
    Run(40);
    EXPECT_EQ(CountShots(1, 1), 0);

    // The enemies' shots have hit the hero by now.
    EXPECT_EQ(nHeroHit, 1);
    EXPECT_EQ(harness.Closes(), 0);
}

}  // namespace
