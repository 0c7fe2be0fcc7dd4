/*
 * Runs the shot and sword executors directly on a prepared shooter in the play scene. SetUp builds
 * a single-count shot command and a 32-pixel shooter, with the scroll at 320 on both axes. The
 * tests call ExecShot or ExecSword once per logic step and read the scene's shot list, its faction
 * lists and the shooter's references. The last test loads sword types from database files written
 * to a temporary folder. It checks that a type with no steps is reported, asks the window to close
 * and makes no sword.
 */
#include "actors/cmd_executors.h"

#include "actors/chara.h"
#include "actors/flow_runner.h"
#include "core/report_log.h"
#include "data/database.h"
#include "support/test_env.h"

#include "play_fixture.h"

#include <string>

namespace {

class CmdShotTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        // The sword tests reuse this command, changing m_nKind and using m_pShot->m_nTrajectory as
        // the index of the sword type.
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
        // Sword types live in the global database; clearing them keeps one test's types out of the
        // next.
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
    // A shot every 6 steps over 60 steps gives 10 shots, and the scene's next shot number advances
    // once per shot.
    EXPECT_EQ(m_pScene->m_lstShot.size(), 10u);
    EXPECT_EQ(m_pScene->m_nNextShotNo, 10);
}

TEST_F(CmdShotTest, ASwordCommandMakesOneSwordPerRunAndNoneWithoutParts)
{
    cEdSwordType blade;
    blade.m_vecPart.resize(1);
    blade.m_vecPart[0].m_nWidth = 20;
    blade.m_vecPart[0].m_nHeight = 10;
    // Type 0 loses its parts, so only index 1, with one 20 by 10 part, can make a sword.
    g_Database.m_vecSwordType = {cEdSwordType(), blade};
    g_Database.m_vecSwordType[0].m_vecPart.clear();
    m_Cmd.m_nKind = CMD_SWORD;
    m_Cmd.m_pShot->m_nTrajectory = 1;
    // Sixty steps of one run still make a single sword.
    for (int i = 0; i < 60; ++i) ExecSword(&m_Shooter, m_Inst);
    ASSERT_EQ(m_pScene->m_lstShot.size(), 1u);
    const cShot& sword = m_pScene->m_lstShot.front();
    EXPECT_EQ(sword.m_bShot, 0);
    EXPECT_EQ(sword.m_nWidth, 20);
    ASSERT_EQ(m_Shooter.m_vecRef2.size(), 1u);
    // The shooter keeps a reference to the sword in the scene list, and the sword joins the
    // faction list of the shooter's side.
    EXPECT_EQ(m_Shooter.m_vecRef2[0].pShot, &sword);
    EXPECT_EQ(sword.m_nFaction, m_Shooter.m_Def.m_nSide);
    EXPECT_EQ(m_pScene->m_vecFactionShot[static_cast<size_t>(sword.m_nFaction)].size(), 1u);

    m_Cmd.m_pShot->m_nTrajectory = 0;
    // A fresh instance is a new run, but type 0 has no parts, so nothing is added.
    cFlowCmdInst again;
    again.pCmd = &m_Cmd;
    ExecSword(&m_Shooter, again);
    EXPECT_EQ(m_pScene->m_lstShot.size(), 1u);
}

TEST_F(CmdShotTest, ASwordTypeWithoutStepsIsReportedAndMakesNoSword)
{
    testenv::cTempDir dir;
    testenv::cFakeWindow window;
    // The report log lands where dir can read it back, and window counts close requests.
    ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1);
    const cEdDatabase saved = g_Database;
    // Puts g_Database back in its destructor, so the restore also happens when an ASSERT returns
    // early.
    struct cRestore {
        const cEdDatabase& db;
        ~cRestore() { g_Database = db; }
    } restore{saved};
    // The game's database: three sword types of 0, 1 and 2 steps, every
    // other list empty.
    for (const char* szFile : {"AnimeSet", "Anime", "Bmp_CharaExc", "Effect", "CharaEffect", "ScrEffect", "Picture",
                               "Sound", "Bgm"})
        dir.WriteFile(std::string("data/database/") + szFile + ".dat", testenv::cBytes().I32(844).I32(0).Data());
    testenv::cBytes swords;
    swords.I32(844).I32(3);
    // Three types whose part counts are 0, 1 and 2.
    for (int nParts = 0; nParts < 3; ++nParts) {
        swords.I32(1).I32(0).I32(3).Str("blade").Str("a.bmp").Str("b.bmp").I32(nParts);
        // Offsets, mirror switches, anchor, source, size 24 x 12, duration.
        for (int k = 0; k < nParts; ++k)
            swords.I32(10).I32(0).I32(0).I32(1).I32(0).I32(0).I32(0).I32(0).I32(24).I32(12).I32(1).I32(0);
    }
    dir.WriteFile("data/database/SwordType.dat", swords.Data());
    ASSERT_EQ(g_Database.LoadFiles(), 1);

    // The report line a partless type should produce names the size of one cEdSwordPart.
    const std::string strBadStep = "err V[0] ( 0 , " + std::to_string(sizeof(cEdSwordPart)) + " )";
    const struct {
        int nType;
        size_t nSwords;
        int nCloses;
        bool bReported;
    } c_aCases[] = {{0, 0, 1, true}, {1, 1, 0, false}, {2, 1, 0, false}};
    m_Cmd.m_nKind = CMD_SWORD;
    for (const auto& c : c_aCases) {
        SCOPED_TRACE(c.nType);
        const size_t nBefore = m_pScene->m_lstShot.size();
        // Close count and report are cleared per case, so each case sees only its own.
        window.m_nCloses = 0;
        dir.WriteFile("Report_Game.txt", "");
        m_Cmd.m_pShot->m_nTrajectory = static_cast<uint8_t>(c.nType);
        cFlowCmdInst inst;
        inst.pCmd = &m_Cmd;
        // One second of the command: one run, so at most one sword.
        for (int i = 0; i < 60; ++i) ExecSword(&m_Shooter, inst);
        ASSERT_EQ(m_pScene->m_lstShot.size() - nBefore, c.nSwords);
        EXPECT_EQ(window.m_nCloses, c.nCloses);
        EXPECT_EQ(dir.ReadFile("Report_Game.txt").find(strBadStep) != std::string::npos, c.bReported);
        // A case that made no sword has no last shot of its own to inspect.
        if (c.nSwords == 0) continue;
        EXPECT_EQ(m_pScene->m_lstShot.back().m_nWidth, 24);
        EXPECT_EQ(m_pScene->m_lstShot.back().m_nHeight, 12);
    }
}

}  // namespace
