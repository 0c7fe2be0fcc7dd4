#include "actors/com_chara.h"
#include "actors/player_chara.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "recording_scene.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

// System sounds of a hero's death and of a defeated enemy.
constexpr int SOUND_HERO_DEATH = 8;
constexpr int SOUND_DEFEATED = 9;

class Defeat : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_Stage = cEdStage();
        g_Stage.SetJudgeLevel(1);
        g_System = cEdSystem();
        g_pPlayScene = &m_Scene;
        m_Scene.m_vecFactionChara.assign(PLAY_FACTIONS, {});
        m_Scene.m_nState = PLAYSTATE_PLAY;
        g_Players.clear();
        cPlayerChara& hero = g_Players.emplace_back();
        hero.m_nHp = 5;
        g_ComCharas.clear();
    }
    void TearDown() override
    {
        g_ComCharas.clear();
        g_Players.clear();
        g_pPlayScene = nullptr;
    }
    cComChara& AddEnemy(int nNo)
    {
        cComChara& c = g_ComCharas.emplace_back();
        c.m_nObjNo = nNo;
        c.m_nControl = 1;
        c.m_nHp = 3;
        c.m_bExists = 1;
        c.InitLinks(nullptr);
        m_Scene.m_vecFactionChara[0].push_back(&c);
        return c;
    }
    int Sounds(int nSound) const
    {
        return static_cast<int>(std::count(m_Window.m_vecSounds.begin(), m_Window.m_vecSounds.end(), nSound));
    }

    testenv::cFakeWindow m_Fake;
    stagetest::cSoundWindow m_Window;
    cPlayScene m_Scene;
};

TEST_F(Defeat, WithoutTheDeathEffectADefeatedEnemyGoesInTheSameStep)
{
    cComChara& enemy = AddEnemy(1);
    AddEnemy(2);
    g_Players.front().SetTargetSlot(1, &enemy, 1);
    enemy.m_nHp = 0;
    EXPECT_EQ(m_Scene.JudgeDeaths(), 0);
    ASSERT_EQ(g_ComCharas.size(), 1u);
    EXPECT_EQ(g_ComCharas.front().m_nObjNo, 2);
    EXPECT_EQ(m_Scene.m_vecFactionChara[0].size(), 1u);
    EXPECT_EQ(g_Players.front().m_vecTarget[1], nullptr);
    EXPECT_TRUE(g_Players.front().m_vecRef.size() == 1u && g_Players.front().m_vecRef[0].pWho->m_nObjNo == 2);
}

TEST_F(Defeat, WithTheDeathEffectADefeatedEnemyStaysDyingAndIsJudgedOnce)
{
    g_System.m_nRule272 = 1;
    cComChara& enemy = AddEnemy(1);
    enemy.m_nHp = 0;
    EXPECT_EQ(m_Scene.JudgeDeaths(), 0);
    EXPECT_EQ(m_Scene.JudgeDeaths(), 0);
    ASSERT_EQ(g_ComCharas.size(), 1u);
    EXPECT_EQ(enemy.m_bDying, 1);
    EXPECT_EQ(Sounds(SOUND_DEFEATED), 1);
    EXPECT_TRUE(g_Players.front().m_vecRef.empty());
}

TEST_F(Defeat, VanishedEnemiesLeaveAndAHeroWithoutHpDies)
{
    AddEnemy(1).m_bVanish = 1;
    EXPECT_EQ(m_Scene.JudgeDeaths(), 0);
    EXPECT_TRUE(g_ComCharas.empty());
    EXPECT_TRUE(m_Scene.m_vecFactionChara[0].empty());

    g_Players.front().m_nHp = 0;
    EXPECT_EQ(m_Scene.JudgeDeaths(), 1);
    EXPECT_EQ(g_Players.front().m_bDying, 1);
    EXPECT_EQ(Sounds(SOUND_HERO_DEATH), 1);
}

TEST_F(Defeat, DefeatingThePlayerIsTheHerosDeath)
{
    EXPECT_EQ(m_Scene.DefeatChara(g_Players.front()), STEP_DEATH);
    EXPECT_EQ(g_Players.front().m_bDying, 1);
    EXPECT_EQ(Sounds(SOUND_HERO_DEATH), 1);
}

TEST_F(Defeat, AnEnemyDefeatedWhileAClearIsPendingEndsTheStep)
{
    cComChara& enemy = AddEnemy(1);
    m_Scene.m_nGoal = STEP_CLEAR;
    EXPECT_EQ(m_Scene.DefeatChara(enemy), STEP_CLEAR);
    EXPECT_EQ(m_Scene.m_nState, PLAYSTATE_STAGEEND);
    EXPECT_EQ(enemy.m_bDying, 0);
}

}  // namespace
