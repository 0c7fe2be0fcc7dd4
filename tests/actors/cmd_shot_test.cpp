#include "actors/cmd_executors.h"

#include "actors/chara.h"
#include "actors/flow_runner.h"
#include "data/database.h"

#include "play_fixture.h"

namespace {

class CmdShotTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        m_Cmd.m_nKind = CMD_SHOT;
        cEdShot::Create(m_Cmd.m_pShot);
        m_Cmd.m_pShot->m_nCount = 1;
        m_Cmd.m_pShot->m_nDirection = 2;
        m_Inst.pCmd = &m_Cmd;
        m_Shooter.m_nObjNo = 5;
        m_Shooter.m_nControl = 1;
        m_Shooter.m_rcScreen = {100, 100, 131, 131};
        m_Shooter.m_nDrawW = m_Shooter.m_nDrawH = 32;
        m_pScene->m_ScrollX.dPos = 320;
        m_pScene->m_ScrollY.dPos = 320;
    }

    void TearDown() override
    {
        g_Database.m_vecSwordType.clear();
        PlayFixture::TearDown();
    }

    cEdCommand m_Cmd;
    cFlowCmdInst m_Inst;
    cChara m_Shooter;
};

TEST_F(CmdShotTest, AShotCommandFiresEveryTenthOfASecond)
{
    // One second at one logic step a frame.
    for (int i = 0; i < 60; ++i) ExecShot(&m_Shooter, m_Inst);
    EXPECT_EQ(m_pScene->m_lstShot.size(), 10u);
    EXPECT_EQ(m_pScene->m_nNextShotNo, 10);
}

TEST_F(CmdShotTest, ASwordCommandMakesOneSwordPerRunAndNoneWithoutParts)
{
    cEdSwordType blade;
    blade.m_vecPart.resize(1);
    blade.m_vecPart[0].m_nWidth = 20;
    blade.m_vecPart[0].m_nHeight = 10;
    g_Database.m_vecSwordType = {cEdSwordType(), blade};
    g_Database.m_vecSwordType[0].m_vecPart.clear();
    m_Cmd.m_nKind = CMD_SWORD;
    m_Cmd.m_pShot->m_nTrajectory = 1;
    for (int i = 0; i < 60; ++i) ExecSword(&m_Shooter, m_Inst);
    ASSERT_EQ(m_pScene->m_lstShot.size(), 1u);
    const cShot& sword = m_pScene->m_lstShot.front();
    EXPECT_EQ(sword.m_bShot, 0);
    EXPECT_EQ(sword.m_nWidth, 20);
    ASSERT_EQ(m_Shooter.m_vecRef2.size(), 1u);
    EXPECT_EQ(m_Shooter.m_vecRef2[0].pShot, &sword);
    EXPECT_EQ(sword.m_nFaction, m_Shooter.m_Def.m_nSide);
    EXPECT_EQ(m_pScene->m_vecFactionShot[static_cast<size_t>(sword.m_nFaction)].size(), 1u);

    m_Cmd.m_pShot->m_nTrajectory = 0;
    cFlowCmdInst again;
    again.pCmd = &m_Cmd;
    ExecSword(&m_Shooter, again);
    EXPECT_EQ(m_pScene->m_lstShot.size(), 1u);
}

}  // namespace
