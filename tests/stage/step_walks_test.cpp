#include "actors/com_chara.h"
#include "actors/item.h"
#include "actors/player_chara.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "recording_scene.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using stagetest::cRecordingScene;
using Trace = std::vector<std::string>;

// The hero (number 0) and computer characters acting this step.
class StepWalks : public ::testing::Test {
protected:
    void SetUp() override
    {
        stagetest::EnterWalkStage(m_Scene);
        m_Scene.m_ScrollX.SetGeometry(0, 40, 0);
        m_Scene.m_ScrollY.SetGeometry(1, 15, 0);
        g_Players.clear();
        // Characters without HP left are defeated by their own step.
        g_Players.emplace_back().m_nHp = 1;
        g_ComCharas.clear();
        g_Items.clear();
    }
    void TearDown() override
    {
        g_ComCharas.clear();
        g_Items.clear();
        g_Players.clear();
        g_pPlayScene = nullptr;
    }
    cComChara& AddChara(int nNo, bool bSolid)
    {
        cComChara& c = g_ComCharas.emplace_back();
        c.m_nObjNo = nNo;
        c.m_nLifetime = INT_MAX;
        c.m_nHp = 1;
        c.m_bExists = c.m_bActing = 1;
        c.m_Def.m_bNoHitBox = bSolid ? 1 : 0;
        m_Scene.m_vecFactionChara[0].push_back(&c);
        return c;
    }
    // The trace of one logic step's walks without the step's own calls.
    Trace Rules() const
    {
        Trace t;
        for (const std::string& s : m_Scene.m_vecTrace)
            if (s != "UpdateActive" && s != "CheckPauseKey" && s != "CountPlayTime" && s != "CountDownTime") t.push_back(s);
        return t;
    }

    testenv::cFakeWindow m_Fake;
    stagetest::cSoundWindow m_Window;
    cRecordingScene m_Scene;
};

TEST_F(StepWalks, SolidObjectsThenTheHeroThenTheOthersThenContactsAndItems)
{
    AddChara(1, false);
    AddChara(2, true);
    cComChara& idle = AddChara(3, false);
    idle.m_bActing = 0;  // not acting this step
    m_Scene.Play();
    const Trace want = {
        "JudgeMapX#2",    "JudgeMapY#2",                                                        // solid object
        "ApplyBlockEffect#0", "JudgeScreenX#0", "JudgeMapX#0", "JudgeScreenX#0", "JudgeScreenY#0",  // hero
        "JudgeMapY#0",    "JudgeScreenY#0", "JudgeSolidObjects#0",
        "JudgeMapX#1",    "JudgeMapY#1",    "JudgeSolidObjects#1", "RecheckMapX#1", "RecheckMapY#1",  // others
        "ApplyBlockItem#0", "JudgeContacts", "JudgeItems#0", "DrawFrame1011",
    };
    EXPECT_EQ(Rules(), want);
}

TEST_F(StepWalks, AKilledCharacterIsDefeatedAndStaysOrGoes)
{
    struct Case {
        const char* szKill;
        int nDefeat;
        size_t nLeft;
        bool bDrawn;
    } cases[] = {
        {"JudgeMapX#1", 0, 2, true},          // defeated, stays (its death effect)
        {"JudgeSolidObjects#1", 1, 1, false},  // the defeat cleared the stage: removed, frame over
        {"JudgeMapY#1", 2, 2, false},          // the defeat killed the hero: frame over
    };
    for (const Case& c : cases) {
        SetUp();
        AddChara(1, false);
        AddChara(4, false);
        m_Scene.Answer(c.szKill, {2});
        m_Scene.Answer("DefeatChara#1", {c.nDefeat});
        m_Window.m_vecSounds.clear();
        m_Scene.Play();
        EXPECT_EQ(m_Scene.Count("DefeatChara#1"), 1) << c.szKill;
        EXPECT_EQ(m_Window.m_vecSounds, std::vector<int>{9}) << c.szKill;
        EXPECT_EQ(g_ComCharas.size(), c.nLeft) << c.szKill;
        EXPECT_EQ(m_Scene.Count("DrawFrame1011"), c.bDrawn ? 1 : 0) << c.szKill;
        // The character after it moves only when the frame goes on.
        EXPECT_EQ(m_Scene.Count("JudgeMapX#4"), c.bDrawn ? 1 : 0) << c.szKill;
        size_t nInFaction = m_Scene.m_vecFactionChara[0].size();
        EXPECT_EQ(nInFaction, c.nLeft) << c.szKill;
        m_Scene.m_vecTrace.clear();
    }
}

TEST_F(StepWalks, TheHerosNamedDeathsEndTheFrame)
{
    for (const char* szRule : {"JudgeMapX#0", "JudgeScreenY#0", "JudgeMapY#0"}) {
        SetUp();
        AddChara(1, false);
        m_Scene.Answer(szRule, {2});
        m_Window.m_vecSounds.clear();
        m_Scene.Play();
        EXPECT_EQ(m_Scene.Count("JudgeMapX#1"), 0) << szRule;
        EXPECT_EQ(m_Scene.Count("DrawFrame1011"), 0) << szRule;
        EXPECT_EQ(m_Window.m_vecSounds, std::vector<int>{8}) << szRule;
        m_Scene.m_vecTrace.clear();
    }
    // A pending clear ends the frame by the clear path.
    SetUp();
    m_Scene.m_nGoal = 1;
    m_Scene.Play();
    EXPECT_EQ(m_Scene.m_nState, PLAYSTATE_STAGEEND);
    EXPECT_EQ(m_Scene.Count("StageClear"), 1);
}

TEST_F(StepWalks, LifetimesRunOutAndRemoveTheirObjects)
{
    g_Stage.SetJudgeLevel(3);
    cComChara& shortLived = AddChara(1, false);
    shortLived.m_nLifetime = 1;
    AddChara(2, false);
    g_Items.emplace_back().m_nLifetime = 2;
    g_Items.emplace_back().m_nLifetime = INT_MAX;
    m_Scene.Play();
    // Three steps: the character is gone after its second, the item after
    // its third; the others live on.
    ASSERT_EQ(g_ComCharas.size(), 1u);
    EXPECT_EQ(g_ComCharas.front().m_nObjNo, 2);
    EXPECT_EQ(g_ComCharas.front().m_nLifetime, INT_MAX);
    EXPECT_EQ(g_Items.size(), 1u);
    EXPECT_EQ(m_Scene.m_vecFactionChara[0].size(), 1u);
    EXPECT_EQ(m_Scene.Count("JudgeMapX#1"), 1);
}

}  // namespace
