/*
 * Tests of the vanish command run through ExecVanish. Run builds a CMD_VANISH command from a
 * scope, a faction and an all flag, and executes it for a character. Shot appends a live on-screen
 * shot to the scene's list and, when given an owner, links the two both ways. The local enum names
 * the scope values these cases use.
 */
#include "actors/chara.h"
#include "actors/cmd_executors.h"
#include "actors/cmd_vanish.h"
#include "actors/flow_runner.h"
#include "actors/shot.h"
#include "data/command.h"

#include "play_fixture.h"

namespace {

enum { VANISH_SHOTS = 1, VANISH_CHILD_SHOTS = 3, VANISH_CHILDREN_AND_SHOTS = 4 };

class ShotVanishTest : public PlayFixture {
protected:
    void Run(cChara& c, int nScope, int nFaction, int bAll)
    {
        cEdCommand cmd;
        cmd.m_nKind = CMD_VANISH;
        cmd.m_vecParam = {nScope, nFaction, bAll};
        cFlowCmdInst inst;
        inst.pCmd = &cmd;
        ExecVanish(&c, inst);
    }

    cShot& Shot(int nFaction, cChara* pOwner)
    {
        cShot s;
        s.m_nFaction = nFaction;
        s.m_bExists = 1;
        s.m_bOnScreen = 1;
        cShot& stored = AppendShot(m_pScene->m_lstShot, s);
        if (pOwner) {
            stored.m_pOwner = pOwner;
            AddShotRef(*pOwner, &stored, REF_CHILD);
        }
        return stored;
    }

    cChara m_Acting;
    cChara m_Other;
};

TEST_F(ShotVanishTest, TheShotsOfAFactionGoOrAreOnlyMarkedDuringTheContactJudge)
{
    cShot& a = Shot(2, nullptr);
    Shot(2, nullptr);
    Shot(3, nullptr);
    m_pScene->m_vecFactionShot[2].push_back(&a);
    // While contacts are being judged, shots of faction 2 are only marked finished and the list
    // keeps all three.
    m_pScene->m_bInContactJudge = 1;
    Run(m_Acting, VANISH_SHOTS, 2, 1);
    EXPECT_EQ(m_pScene->m_lstShot.size(), 3u);
    EXPECT_EQ(a.m_bFinished, 1);
    m_pScene->m_bInContactJudge = 0;
    // Outside the contact judge, both faction-2 shots leave the list and faction list 2 is
    // emptied.
    Run(m_Acting, VANISH_SHOTS, 2, 1);
    EXPECT_EQ(m_pScene->m_lstShot.size(), 1u);
    EXPECT_TRUE(m_pScene->m_vecFactionShot[2].empty());
}

TEST_F(ShotVanishTest, TheShotsACharacterOwnsGoWithIt)
{
    Shot(1, &m_Acting);
    Shot(1, &m_Acting);
    Shot(1, &m_Other);
    Run(m_Acting, VANISH_CHILD_SHOTS, 0, 0);
    EXPECT_EQ(m_pScene->m_lstShot.size(), 1u);
    EXPECT_TRUE(m_Acting.m_vecRef2.empty());

    // A summoned child's shots go with the child.
    cChara& child = m_Other;
    // A computer-controlled child linked to the acting character is made to vanish, and its own
    // shot goes with it.
    child.m_nControl = CONTROL_COMPUTER;
    child.m_bExists = 1;
    child.InitLinks(&m_Acting);
    Run(m_Acting, VANISH_CHILDREN_AND_SHOTS, 0, 0);
    EXPECT_TRUE(m_pScene->m_lstShot.empty());
    EXPECT_EQ(child.m_bVanish, 1);
}

}  // namespace
