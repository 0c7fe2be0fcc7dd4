// A stage where a character's flow defeats the boss, and the boss's death
// makes every enemy vanish, the character itself among them: the walk that
// was moving that character goes on with the next one and never touches
// the removed characters again.
#include "actors/com_chara.h"
#include "actors/player_chara.h"
#include "data/command.h"
#include "data/command_kinds.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "recording_scene.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace {

enum : int { FACTION_ENEMY = 0, FACTION_BOSS = 1, FACTION_OTHER = 2 };

// The walks and the map rules recorded, the defeats and removals real.
class cBossScene : public stagetest::cRecordingScene {
public:
    int JudgeDeaths() override { return cPlayScene::JudgeDeaths(); }
    int DefeatChara(cChara& c) override { return cPlayScene::DefeatChara(c); }
};

// "Target 1's HP = 0".
cEdCommand KillTargetOne()
{
    cEdCommand cmd;
    cmd.m_nKind = CMD_STATUS;
    cmd.m_vecParam.assign(18, 0);
    cmd.m_vecParam[3] = 1;  // target 1
    cmd.m_vecParam[4] = 1;  // HP
    return cmd;
}

// "Every character of the enemies vanishes, on screen or not".
cEdCommand VanishEnemies()
{
    cEdCommand cmd;
    cmd.m_nKind = CMD_VANISH;
    cmd.m_vecParam = {0, FACTION_ENEMY, 1};
    return cmd;
}

class BossDeathInWalk : public ::testing::Test {
protected:
    void SetUp() override
    {
        stagetest::EnterWalkStage(m_Scene);
        m_Scene.m_vecStageVar.assign(STAGE_VARS, 0);
        g_Players.clear();
        g_Players.emplace_back().m_nHp = 1;
        g_ComCharas.clear();
    }
    void TearDown() override
    {
        g_ComCharas.clear();
        g_Players.clear();
        g_pPlayScene = nullptr;
    }
    cComChara& AddChara(int nNo, int nFaction, bool bSolid)
    {
        cComChara& c = g_ComCharas.emplace_back();
        c.m_nObjNo = nNo;
        c.m_nControl = 1;
        c.m_nFaction = static_cast<int8_t>(nFaction);
        c.m_nLifetime = INT_MAX;
        c.m_nHp = 1;
        c.m_bExists = c.m_bActing = 1;
        c.m_Def.m_bNoHitBox = bSolid ? 1 : 0;
        c.InitLinks(nullptr);
        m_Scene.m_vecFactionChara[static_cast<size_t>(nFaction)].push_back(&c);
        return c;
    }
    static void GiveFlow(cComChara& c, int nTrigger, const cEdCommand& cmd)
    {
        cEdFlow& flow = c.m_Def.m_vecFlow.emplace_back();
        flow.m_nTrigger = static_cast<uint8_t>(nTrigger);
        flow.m_vecCommand.push_back(cmd);
        flow.m_vecCommand[0].m_nTime = 1;
        c.LoadFlows(c.m_Def.m_vecFlow, 0, 0);
    }
    std::set<int> Left() const
    {
        std::set<int> s;
        for (const cComChara& c : g_ComCharas) s.insert(c.m_nObjNo);
        return s;
    }

    testenv::cFakeWindow m_Fake;
    stagetest::cSoundWindow m_Window;
    cBossScene m_Scene;
};

TEST_F(BossDeathInWalk, BothWalksGoOnPastTheVanishedWalker)
{
    struct Case {
        const char* szWalk;
        bool bSolid;
        bool bDeathEffect;
    } cases[] = {
        {"characters", false, false},
        {"characters, death effect", false, true},
        {"solid objects", true, false},
        {"solid objects, death effect", true, true},
    };
    for (const Case& k : cases) {
        SetUp();
        g_System.m_nRule272 = k.bDeathEffect ? 1 : 0;
        // The boss comes first, then the walker that defeats it, another
        // enemy, and a character of another faction.
        cComChara& boss = AddChara(1, FACTION_BOSS, false);
        GiveFlow(boss, TRIG_DIED, VanishEnemies());
        cComChara& walker = AddChara(2, FACTION_ENEMY, k.bSolid);
        walker.SetTargetSlot(0, &boss, 1);
        GiveFlow(walker, TRIG_ALWAYS, KillTargetOne());
        AddChara(3, FACTION_ENEMY, k.bSolid);
        AddChara(4, FACTION_OTHER, k.bSolid);

        EXPECT_EQ(k.bSolid ? m_Scene.StepSolidObjects() : m_Scene.StepComCharas(), 0) << k.szWalk;

        // The boss stays, dying, only with the death effect.
        const std::set<int> want = k.bDeathEffect ? std::set<int>{1, 4} : std::set<int>{4};
        EXPECT_EQ(Left(), want) << k.szWalk;
        EXPECT_TRUE(m_Scene.m_vecFactionChara[FACTION_ENEMY].empty()) << k.szWalk;
        // Neither vanished enemy moved; the character after them did.
        EXPECT_EQ(m_Scene.Count("JudgeMapX#2"), 0) << k.szWalk;
        EXPECT_EQ(m_Scene.Count("JudgeMapX#3"), 0) << k.szWalk;
        EXPECT_EQ(m_Scene.Count("JudgeMapX#4"), 1) << k.szWalk;
        EXPECT_TRUE(m_Scene.m_vecCharaWalks.empty()) << k.szWalk;
        m_Scene.m_vecTrace.clear();
    }
}

}  // namespace
