/*
 * Checks when a character's flows start. LoadFlows turns the definitions into runners, and
 * FireTrigger and RunTriggeredFlows start those whose trigger, ID, group and conditions allow it.
 * ResetFlowFrameFlags opens a new frame, and StepFlows advances the started flows. AddFlow's only
 * condition reads stage variable 0, so tests switch conditions by writing it. The cases cover
 * per-frame bars, two system rules, groups, flow IDs, the partner slot and latched conditions.
 */
#include "actors/chara.h"

#include "play_fixture.h"

#include <vector>

namespace {

class TriggerTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        m_pScene->m_vecStageVar.assign(STAGE_VARS, 0);
        m_Chara.m_nHp = 1;
    }

    // A flow of one command; its start condition is stage variable 0 = 1
    // when bCond is set.
    cEdFlow& AddFlow(uint8_t nTrigger, uint8_t nGroup = 0, uint8_t nId = 0, int bCond = 0)
    {
        // The returned reference points into m_vecFlow, so it must be used before the next AddFlow
        // can grow the vector.
        cEdFlow& flow = m_Chara.m_Def.m_vecFlow.emplace_back();
        flow.m_nTrigger = nTrigger;
        flow.m_nGroup = nGroup;
        flow.m_nId = nId;
        flow.m_vecCommand.resize(1);
        flow.m_vecCommand[0].m_nTime = 1;
        if (bCond) {
            cEdCond& cond = flow.m_vecCond.emplace_back();
            cond.m_nKind = COND_STAGE_VAR;
            cond.m_nIndex = 0;
            cond.m_nValue = 1;
        }
        return flow;
    }

    // Runners are built at this call, so all of a test's AddFlow calls come first.
    void Load() { m_Chara.LoadFlows(m_Chara.m_Def.m_vecFlow, 0, 0); }

    std::vector<int> Running() const
    {
        std::vector<int> v;
        for (const cFlowRunner& r : m_Chara.m_vecRunner) v.push_back(r.bRunning);
        return v;
    }

    cChara m_Chara;
};

TEST_F(TriggerTest, AFlowWhoseConditionsFailCannotFireAgainInTheSameFrame)
{
    AddFlow(TRIG_TOUCH_CHARA, 0, 0, 1);
    Load();
    // Stage variable 0 is still 0, so the condition fails. That bars the flow until the frame
    // flags are reset, even once the variable reads 1.
    m_Chara.FireTrigger(TRIG_TOUCH_CHARA);
    m_pScene->m_vecStageVar[0] = 1;
    m_Chara.FireTrigger(TRIG_TOUCH_CHARA);
    EXPECT_EQ(Running(), std::vector<int>{0});
    m_Chara.ResetFlowFrameFlags();
    m_Chara.FireTrigger(TRIG_TOUCH_CHARA);
    EXPECT_EQ(Running(), std::vector<int>{1});
}

TEST_F(TriggerTest, OncePerFrameForms)
{
    struct Case {
        const char* name;
        int bEarly, bUnlimited;
        int bFiredWhileRunning;
        int bSecondTryStarts;
    };
    const Case cases[] = {
        {"late form", 0, 0, 0, 0},
        {"early form marks a running flow", 1, 0, 1, 0},
        {"unlimited", 0, 1, 0, 1},
        {"unlimited wins over early", 1, 1, 0, 1},
    };
    // Flow 1 fails once in each of two frames. The last fire, in the second frame with its
    // condition now true, starts it only under the unlimited rule.
    for (const Case& c : cases) {
        g_System.m_nRule744 = c.bEarly;
        g_System.m_nRule525 = c.bUnlimited;
        m_Chara.m_Def.m_vecFlow.clear();
        AddFlow(TRIG_TOUCH_CHARA);
        AddFlow(TRIG_TOUCH_CHARA, 0, 0, 1);
        Load();
        m_pScene->m_vecStageVar[0] = 0;
        m_Chara.FireTrigger(TRIG_TOUCH_CHARA);
        m_Chara.ResetFlowFrameFlags();
        m_Chara.FireTrigger(TRIG_TOUCH_CHARA);
        // The second fire finds flow 0 running; only the early form without the unlimited rule
        // marks it fired.
        EXPECT_EQ(m_Chara.m_vecRunner[0].bFired, c.bFiredWhileRunning) << c.name;
        m_pScene->m_vecStageVar[0] = 1;
        m_Chara.FireTrigger(TRIG_TOUCH_CHARA);
        EXPECT_EQ(m_Chara.m_vecRunner[1].bRunning, c.bSecondTryStarts) << c.name;
    }
}

TEST_F(TriggerTest, GroupsBlockEachOtherUntilTheStepAfterTheyStop)
{
    AddFlow(TRIG_ALWAYS, 3);
    AddFlow(TRIG_ALWAYS, 3);
    AddFlow(TRIG_ALWAYS, 4);
    Load();
    // Flow 0 lasts two steps, so it keeps group 3 while flow 1 waits; flow 2 in group 4 is never
    // blocked.
    m_Chara.m_vecRunner[0].vecInst[0].nDuration = 2;
    // One logic step in play order: the frame flags, the always-trigger, the flows.
    const auto logicStep = [&] {
        m_Chara.ResetFlowFrameFlags();
        m_Chara.FireTrigger(TRIG_ALWAYS);
        // Taken after the trigger and before StepFlows, so it shows what started in this step.
        const std::vector<int> started = Running();
        m_Chara.StepFlows(0);
        return started;
    };
    EXPECT_EQ(logicStep(), (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(logicStep(), (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(Running(), (std::vector<int>{0, 0, 1})) << "flow 0 finished; its group is free after the step";
    // Keeps flow 0 from starting again, so the step shows flow 1 taking the freed group.
    m_Chara.m_vecRunner[0].bStoppedForGood = 1;
    EXPECT_EQ(logicStep(), (std::vector<int>{0, 1, 1}));
}

TEST_F(TriggerTest, FlowIds)
{
    AddFlow(TRIG_HIT_BY_SHOT, 0, 5);
    AddFlow(TRIG_HIT_BY_SHOT, 0, 6);
    AddFlow(TRIG_HIT_BY_SHOT, 0, 0);
    Load();
    const struct {
        int nId;
        std::vector<int> running;
    } cases[] = {{5, {1, 0, 0}}, {0, {1, 1, 1}}, {200, {1, 1, 1}}, {7, {0, 0, 0}}};
    for (const auto& c : cases) {
        // Each case stops the runners and opens a new frame. IDs 0 and 200 start all three flows,
        // 5 only its own, and 7 none.
        for (cFlowRunner& r : m_Chara.m_vecRunner) r.bRunning = 0;
        m_Chara.ResetFlowFrameFlags();
        m_Chara.RunTriggeredFlows(TRIG_HIT_BY_SHOT, nullptr, c.nId);
        EXPECT_EQ(Running(), c.running) << c.nId;
    }
}

TEST_F(TriggerTest, ThePartnerSlotKeepsItsBackReferences)
{
    cChara old;
    cChara partner;
    cEdFlow& flow = AddFlow(TRIG_TOUCH_CHARA, 0, 0, 1);
    flow.m_bSetPartner = 1;
    flow.m_nPartnerTarget = 2;
    Load();
    m_Chara.SetTargetSlot(2, &old, 1);

    // Conditions that fail give the slot its target back, with its entry.
    m_Chara.RunTriggeredFlows(TRIG_TOUCH_CHARA, &partner, 0);
    EXPECT_EQ(m_Chara.m_vecTarget[2], &old);
    EXPECT_TRUE(partner.m_vecRef.empty());
    ASSERT_EQ(old.m_vecRef.size(), 1u);
    EXPECT_EQ(old.m_vecRef[0].pWho, &m_Chara);

    // A new frame is opened, since the failed conditions bar the flow for the rest of the last
    // one.
    m_Chara.ResetFlowFrameFlags();
    m_pScene->m_vecStageVar[0] = 1;
    m_Chara.RunTriggeredFlows(TRIG_TOUCH_CHARA, &partner, 0);
    EXPECT_EQ(m_Chara.m_vecTarget[2], &partner);
    EXPECT_TRUE(old.m_vecRef.empty());
    ASSERT_EQ(partner.m_vecRef.size(), 1u);
    EXPECT_EQ(partner.m_vecRef[0].nSlot, 2);
    EXPECT_EQ(Running(), std::vector<int>{1});
}

TEST_F(TriggerTest, OnceOnlyConditionsLatch)
{
    cEdFlow& flow = AddFlow(TRIG_TOUCH_CHARA, 0, 0, 1);
    flow.m_bCondOnce = 1;
    Load();
    cFlowRunner& r = m_Chara.m_vecRunner[0];
    EXPECT_EQ(m_pScene->CheckFlowCond(r, m_Chara), 0);
    m_pScene->m_vecStageVar[0] = 1;
    EXPECT_EQ(m_pScene->CheckFlowCond(r, m_Chara), 1);
    m_pScene->m_vecStageVar[0] = 0;
    EXPECT_EQ(m_pScene->CheckFlowCond(r, m_Chara), 1);
    // The switch is read from the definition at each check, so clearing it after Load ends the
    // latch.
    m_Chara.m_Def.m_vecFlow[0].m_bCondOnce = 0;
    EXPECT_EQ(m_pScene->CheckFlowCond(r, m_Chara), 0);
}

}  // namespace
