/*
 * Tests the vanish command and VanishChildren. Run packs scope, faction and an all flag into a
 * three-parameter CMD_VANISH command and calls ExecVanish for the acting character. Each test then
 * checks m_bVanish on every character and whether the scene's death check was requested. Children
 * are reached through the links set by InitLinks, generation by generation. Faction scopes read
 * the scene's faction lists, which each test fills by hand.
 */
#include "actors/cmd_executors.h"
#include "actors/cmd_vanish.h"
#include "data/command.h"

#include "play_fixture.h"

#include <deque>

namespace {

// Scope values written into parameter 0.
enum { VANISH_CHARAS = 0, VANISH_CHILDREN = 2, VANISH_CHILDREN_AND_SHOTS = 4 };

class VanishTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        m_pScene->m_vecFactionChara.assign(PLAY_FACTIONS, {});
    }

    void Run(cChara& c, int nScope, int nFaction, int bAll)
    {
        cEdCommand cmd;
        cmd.m_nKind = CMD_VANISH;
        cmd.m_vecParam = {nScope, nFaction, bAll};
        cFlowCmdInst inst;
        inst.pCmd = &cmd;
        ExecVanish(&c, inst);
    }

    // A computer character that exists, with parent p when given.
    cChara& Add(cChara* pParent)
    {
        cChara& c = m_Charas.emplace_back();
        c.m_nControl = CONTROL_COMPUTER;
        c.m_bExists = 1;
        c.InitLinks(pParent);
        return c;
    }

    std::deque<cChara> m_Charas;
};

// Children, grandchildren and further down vanish; a child that no longer
// exists is passed over with its own children; the acting character stays.
TEST_F(VanishTest, ChildrenDownTheirChains)
{
    cChara& root = Add(nullptr);
    cChara& child = Add(&root);
    cChara& grandchild = Add(&child);
    cChara& gone = Add(&root);
    cChara& goneChild = Add(&gone);
    // gone no longer exists, so it is skipped, and goneChild is skipped with it even though
    // goneChild still exists.
    gone.m_bExists = 0;
    cChara& other = Add(nullptr);
    // Target references are not children.
    other.SetTargetSlot(1, &root, 1);
    Run(root, VANISH_CHILDREN, 0, 0);
    EXPECT_EQ(root.m_bVanish, 0);
    EXPECT_EQ(child.m_bVanish, 1);
    EXPECT_EQ(grandchild.m_bVanish, 1);
    EXPECT_EQ(gone.m_bVanish, 0);
    EXPECT_EQ(goneChild.m_bVanish, 0);
    EXPECT_EQ(other.m_bVanish, 0);
    // Vanishing characters other than the acting one requests the death check.
    EXPECT_EQ(m_pScene->m_bCheckDeaths, 1);
}

// A chain deeper than the limit stops there, and a chain that loops back
// on itself ends.
TEST_F(VanishTest, DepthIsBounded)
{
    cChara* pPrev = &Add(nullptr);
    cChara& root = *pPrev;
    // m_Charas[0] is root, so m_Charas[k] sits k generations below it. Generations 1 to 1001
    // vanish and 1002 onward do not.
    for (int i = 0; i < 1005; ++i) pPrev = &Add(pPrev);
    Run(root, VANISH_CHILDREN_AND_SHOTS, 0, 0);
    EXPECT_EQ(m_Charas[1001].m_bVanish, 1);
    EXPECT_EQ(m_Charas[1002].m_bVanish, 0);

    cChara& a = Add(nullptr);
    cChara& b = Add(&a);
    // Re-linking a under b closes a loop a→b→a. The walk must still end, and a itself vanishes
    // because it is reached as b's child.
    a.InitLinks(&b);
    VanishChildren(a, 0);
    EXPECT_EQ(a.m_bVanish, 1);
    EXPECT_EQ(b.m_bVanish, 1);
}

TEST_F(VanishTest, CharactersOfAFaction)
{
    cChara& self = Add(nullptr);
    cChara& onScreen = Add(nullptr);
    onScreen.m_bOnScreen = 1;
    cChara& offScreen = Add(nullptr);
    cChara& absent = Add(nullptr);
    absent.m_bExists = 0;
    absent.m_bOnScreen = 1;
    cChara& player = Add(nullptr);
    player.m_nControl = CONTROL_PLAYER;
    player.m_bOnScreen = 1;
    player.m_nHp = 5;
    cChara& otherFaction = Add(nullptr);
    otherFaction.m_bOnScreen = 1;
    m_pScene->m_vecFactionChara[1] = {&onScreen, &offScreen, &absent, &player};
    m_pScene->m_vecFactionChara[2] = {&otherFaction};

    // With the all flag at 0, only existing, on-screen characters of faction 1 vanish. The player
    // is not vanished; its hp is set to 0 instead.
    Run(self, VANISH_CHARAS, 1, 0);
    EXPECT_EQ(onScreen.m_bVanish, 1);
    EXPECT_EQ(offScreen.m_bVanish, 0);
    EXPECT_EQ(absent.m_bVanish, 0);
    EXPECT_EQ(player.m_nHp, 0);
    EXPECT_EQ(player.m_bVanish, 0);
    EXPECT_EQ(otherFaction.m_bVanish, 0);
    // With the all flag at 1, off-screen characters of the faction vanish too.
    Run(self, VANISH_CHARAS, 1, 1);
    EXPECT_EQ(offScreen.m_bVanish, 1);
    // A faction outside the eight does nothing.
    Run(self, VANISH_CHARAS, 8, 1);
    EXPECT_EQ(self.m_bVanish, 0);
}

TEST_F(VanishTest, OnlyTheActingCharacterLeavesTheDeathJudgeAlone)
{
    cChara& self = Add(nullptr);
    self.m_bOnScreen = 1;
    // Here the acting character is the only one in faction 3, so it vanishes itself, but no death
    // check is requested.
    m_pScene->m_vecFactionChara[3] = {&self};
    Run(self, VANISH_CHARAS, 3, 0);
    EXPECT_EQ(self.m_bVanish, 1);
    EXPECT_EQ(m_pScene->m_bCheckDeaths, 0);
}

}  // namespace
