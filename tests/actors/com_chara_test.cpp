#include "actors/com_chara.h"

#include "play_fixture.h"

#include <vector>

namespace {

class ComCharaTest : public PlayFixture {
protected:
    cComChara Placed(int nArea, int nMode, double x, double y)
    {
        cEdChara def;
        def.m_nActiveArea = static_cast<uint8_t>(nArea);
        def.m_nActiveMode = static_cast<uint8_t>(nMode);
        cComChara c;
        c.Init(1, def, 0, 0, 0);
        c.m_dX = x;
        c.m_dY = y;
        c.m_dRight = x + c.m_nWidth - 1;
        c.m_dBottom = y + c.m_nHeight - 1;
        c.m_bAirborne = 0;
        return c;
    }
    std::vector<char> m_Groups = std::vector<char>(GROUP_FLAGS, 0);
};

TEST_F(ComCharaTest, ActivationRangeByArea)
{
    m_pScene->m_ScrollX.dPos = 320;
    m_pScene->m_ScrollY.dPos = 320;
    struct Case {
        int nArea;
        double x, y;
        int bInRange;
    } cases[] = {
        {0, 500, 500, 1}, {0, 2000, 500, 0}, {0, 500, 2000, 0},
        {1, 500, 2000, 1}, {1, 2000, 500, 0},
        {2, 2000, 500, 1}, {2, 500, 2000, 0},
        {3, 5000, 5000, 1},
        // Edges: the right edge on the camera's left edge is inside, x on the
        // screen's right end is not.
        {0, 320 - 15, 500, 1}, {0, 960, 500, 0},
    };
    for (const Case& c : cases) {
        cComChara ch = Placed(c.nArea, 0, c.x, c.y);
        EXPECT_EQ(ch.CheckActiveRange(m_Groups), c.bInRange) << c.nArea << " " << c.x << "," << c.y;
        EXPECT_EQ(ch.UpdateActive(m_Groups), c.bInRange);
    }
}

TEST_F(ComCharaTest, ActivationModesAfterTheScreenLeaves)
{
    m_pScene->m_ScrollX.dPos = 320;
    m_pScene->m_ScrollY.dPos = 320;
    struct Case {
        int nMode;
        int bAirborne;
        int bActsAfter;
    } cases[] = {{0, 0, 0}, {2, 0, 0}, {1, 0, 1}, {0, 1, 1}, {2, 1, 1}};
    for (const Case& c : cases) {
        cComChara ch = Placed(0, c.nMode, 500, 500);
        ch.CheckActiveRange(m_Groups);
        ASSERT_EQ(ch.UpdateActive(m_Groups), 1);
        ch.m_bAirborne = c.bAirborne;
        m_pScene->m_ScrollX.dPos = 3000;
        ch.CheckActiveRange(m_Groups);
        EXPECT_EQ(ch.UpdateActive(m_Groups), c.bActsAfter) << c.nMode << " " << c.bAirborne;
        m_pScene->m_ScrollX.dPos = 320;
    }
}

TEST_F(ComCharaTest, GroupFlagActivatesTheWholeGroup)
{
    m_pScene->m_ScrollX.dPos = 320;
    m_pScene->m_ScrollY.dPos = 320;
    cComChara near = Placed(0, 0, 500, 500), far = Placed(0, 0, 3000, 500), other = Placed(0, 0, 3000, 500);
    near.m_Def.m_nActiveGroup = far.m_Def.m_nActiveGroup = 5;
    other.m_Def.m_nActiveGroup = 6;
    for (cComChara* p : {&near, &far, &other}) p->CheckActiveRange(m_Groups);
    EXPECT_EQ(near.UpdateActive(m_Groups), 1);
    EXPECT_EQ(far.UpdateActive(m_Groups), 1);
    EXPECT_EQ(other.UpdateActive(m_Groups), 0);
}

TEST_F(ComCharaTest, ScaleZeroPlaysAtOneAndTheDefinitionReadsOne)
{
    cEdChara def;
    def.m_nScale = 0;
    cComChara c;
    c.Init(1, def, 0, 0, 0);
    EXPECT_EQ(def.m_nScale, 1);
    EXPECT_EQ(c.m_nDrawW, 32);
}

TEST_F(ComCharaTest, JumpInTheAirWaitsThenGivesUp)
{
    g_Stage.m_nLogicSteps = 1;
    cComChara c = Placed(0, 0, 500, 500);
    cEdCommand cmd;
    cFlowCmdInst inst;
    inst.pCmd = &cmd;
    inst.dSpeed = -5;
    inst.nRemain = 10;
    c.m_bAirborne = 1;
    for (int i = 0; i < 3; ++i) c.Jump(&inst);
    EXPECT_EQ(inst.bStarted, 0);
    c.Jump(&inst);
    EXPECT_EQ(inst.bStarted, 1);
    EXPECT_EQ(c.m_dSpeedY, 0);
    c.m_bAirborne = 0;
    cFlowCmdInst fresh;
    fresh.pCmd = &cmd;
    fresh.dSpeed = -5;
    c.Jump(&fresh);
    EXPECT_EQ(c.m_dSpeedY, -5);
    EXPECT_EQ(c.m_bFalling, 1);
}

}  // namespace
