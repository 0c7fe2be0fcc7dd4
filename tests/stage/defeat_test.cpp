/*
 * Checks how cPlayScene::JudgeDeaths and DefeatChara deal with computer characters and the hero
 * when they run out of HP, vanish, or are defeated while a clear is pending. Before each test the
 * fixture resets the stage and the system and points g_pPlayScene at its scene in the play state.
 * It starts each test with one hero of 5 HP. AddEnemy adds a computer character of faction 0 with
 * 3 HP and initialised links. Outcomes are read from g_ComCharas, the faction list, the hero's
 * target slots and references, the stage score, the scene state and the sound counts. m_nRule272
 * turns on the death effect, which keeps a defeated enemy listed as dying.
 */
#include "actors/com_chara.h"
#include "actors/player_chara.h"
#include "data/play_record.h"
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
    // The hero's target slot 1 points at the enemy about to be defeated, so removing that enemy
    // has to clear the slot to nullptr.
    g_Players.front().SetTargetSlot(1, &enemy, 1);
    enemy.m_nHp = 0;
    // Without the death effect, enemy 1 at 0 HP is removed in this same call, which returns 0.
    // Enemy 2 still has 3 HP, so it stays alone in g_ComCharas and in the faction list, and the
    // hero's references keep only it.
    EXPECT_EQ(m_Scene.JudgeDeaths(), 0);
    ASSERT_EQ(g_ComCharas.size(), 1u);
    EXPECT_EQ(g_ComCharas.front().m_nObjNo, 2);
    EXPECT_EQ(m_Scene.m_vecFactionChara[0].size(), 1u);
    EXPECT_EQ(g_Players.front().m_vecTarget[1], nullptr);
    EXPECT_TRUE(g_Players.front().m_vecRef.size() == 1u && g_Players.front().m_vecRef[0].pWho->m_nObjNo == 2);
}

TEST_F(Defeat, WithTheDeathEffectADefeatedEnemyStaysDyingAndDiesOnce)
{
    g_System.m_nRule272 = 1;
    cComChara& enemy = AddEnemy(1);
    enemy.m_Def.m_nGetScore = 40;
    enemy.m_nHp = 0;
    // The first judge defeats the enemy and scores 40; the second finds it already dying.
    EXPECT_EQ(m_Scene.JudgeDeaths(), 0);
    EXPECT_EQ(m_Scene.JudgeDeaths(), 0);
    ASSERT_EQ(g_ComCharas.size(), 1u);
    EXPECT_EQ(enemy.m_bDying, 1);
    // Judged again while dying: its defeat sound plays again, but it does
    // not die (nor score) a second time.
    EXPECT_EQ(Sounds(SOUND_DEFEATED), 2);
    EXPECT_EQ(g_PlayRecord.m_nStageScore, 40);
    // The dying enemy is already gone from the hero's references, though it stays in g_ComCharas.
    EXPECT_TRUE(g_Players.front().m_vecRef.empty());
}

// Every computer character without HP goes through the defeat, a dying one
// too; what follows depends on the death-effect switch and on the result.
// A second enemy without HP after the first shows whether the judgement
// went on.
TEST_F(Defeat, DeathsOfEveryCharacterWithoutHpByTheDeathEffectAndTheResult)
{
    enum { ALIVE, DYING, PLAYER_CONTROLLED, CLEAR_PENDING };
    struct Case {
        const char* szName;
        int bEffect;
        int nFirst;
        int nWantResult;
        int bWantFirstStays;
        int nWantDefeatSounds;
        int nWantDeathSounds;
        int bWantSecondJudged;
        int nWantScore;  // checked when no clear ended the stage
    };
    // nWantScore -1 marks the clear cases, where the stage state is checked instead. In "no
    // effect, alive" both enemies are removed and scored, 100 + 10 = 110. In "effect, the hero's
    // death goes on" the first stays dying and the hero's death sound plays, but the judgement
    // goes on and only the second's 10 is scored.
    const Case aCase[] = {
        {"no effect, alive", 0, ALIVE, 0, 0, 0, 0, 1, 110},
        {"no effect, already dying", 0, DYING, 0, 0, 0, 0, 1, 10},
        {"no effect, the hero's death", 0, PLAYER_CONTROLLED, 1, 0, 0, 1, 0, 0},
        {"no effect, a clear", 0, CLEAR_PENDING, 1, 0, 0, 0, 0, -1},
        {"effect, alive", 1, ALIVE, 0, 1, 2, 0, 1, 110},
        {"effect, already dying", 1, DYING, 0, 1, 2, 0, 1, 10},
        {"effect, the hero's death goes on", 1, PLAYER_CONTROLLED, 0, 1, 2, 1, 1, 10},
        {"effect, a clear", 1, CLEAR_PENDING, 1, 0, 0, 0, 0, -1},
    };
    for (const Case& c : aCase) {
        SCOPED_TRACE(c.szName);
        // TEST_F runs SetUp and TearDown only once, so each case calls them itself to start from a
        // fresh hero and character list; the goal, sounds and score are reset by hand.
        SetUp();
        m_Scene.m_nGoal = 0;
        m_Window.m_vecSounds.clear();
        g_PlayRecord.m_nStageScore = 0;
        g_System.m_nRule272 = c.bEffect;
        cComChara& first = AddEnemy(1);
        first.m_nHp = 0;
        first.m_Def.m_nGetScore = 100;
        if (c.nFirst == DYING) first.m_bDying = 1;
        // With m_nControl at 0 the first is player-controlled, and its defeat is the hero's death.
        if (c.nFirst == PLAYER_CONTROLLED) first.m_nControl = 0;
        if (c.nFirst == CLEAR_PENDING) m_Scene.m_nGoal = STEP_CLEAR;
        cComChara& second = AddEnemy(2);
        second.m_nHp = 0;
        second.m_Def.m_nGetScore = 10;

        EXPECT_EQ(m_Scene.JudgeDeaths(), c.nWantResult);
        // Characters are found by number rather than position, since the first may have been
        // removed.
        const bool bFirstStays = std::any_of(g_ComCharas.begin(), g_ComCharas.end(), [](const cComChara& e) { return e.m_nObjNo == 1; });
        const auto itSecond = std::find_if(g_ComCharas.begin(), g_ComCharas.end(), [](const cComChara& e) { return e.m_nObjNo == 2; });
        EXPECT_EQ(bFirstStays, c.bWantFirstStays != 0);
        // The second counts as judged if it was removed or left dying.
        EXPECT_EQ(itSecond == g_ComCharas.end() || itSecond->m_bDying, c.bWantSecondJudged != 0);
        EXPECT_EQ(Sounds(SOUND_DEFEATED), c.nWantDefeatSounds);
        EXPECT_EQ(Sounds(SOUND_HERO_DEATH), c.nWantDeathSounds);
        // The hero's dying flag is compared with the death sound count, which is 0 or 1 here.
        EXPECT_EQ(g_Players.front().m_bDying, c.nWantDeathSounds);
        if (c.nWantScore >= 0) EXPECT_EQ(g_PlayRecord.m_nStageScore, c.nWantScore);
        else EXPECT_EQ(m_Scene.m_nState, PLAYSTATE_STAGEEND);
        TearDown();
    }
}

TEST_F(Defeat, VanishedEnemiesLeaveAndAHeroWithoutHpDies)
{
    // m_bVanish removes an enemy that still has its 3 HP, both from g_ComCharas and from the
    // faction list.
    AddEnemy(1).m_bVanish = 1;
    EXPECT_EQ(m_Scene.JudgeDeaths(), 0);
    EXPECT_TRUE(g_ComCharas.empty());
    EXPECT_TRUE(m_Scene.m_vecFactionChara[0].empty());

    // A hero at 0 HP makes JudgeDeaths return 1 and leaves the hero dying with its death sound.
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
    // With the clear pending, defeating the enemy returns STEP_CLEAR and ends the stage, and the
    // enemy is not left dying.
    EXPECT_EQ(m_Scene.DefeatChara(enemy), STEP_CLEAR);
    EXPECT_EQ(m_Scene.m_nState, PLAYSTATE_STAGEEND);
    EXPECT_EQ(enemy.m_bDying, 0);
}

}  // namespace
