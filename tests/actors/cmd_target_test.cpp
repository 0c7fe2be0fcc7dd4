/*
 * Tests the set-target command. Each case builds a CMD_SET_TARGET command, passes it to
 * ExecSetTarget through a cFlowCmdInst, and then checks which character ends up in target slot 1.
 * It also checks that the chosen character holds exactly one back-reference to the acting
 * character for that slot. Characters live in a deque owned by the fixture, so the scene's
 * per-faction lists, the parent links and the back-references can keep pointing at them. The cases
 * cover what is searched for, what happens when nobody matches, and how back-references move when
 * the slot changes.
 */
#include "actors/cmd_executors.h"
#include "data/command.h"

#include "play_fixture.h"

#include <deque>

namespace {

// Values for parameter 1. WHAT_TARGET1 + n copies the acting character's own slot n, so
// WHAT_TARGET1 + 2 reads slot 2.
enum {
    WHAT_HERO,
    WHAT_SELF,
    WHAT_NEAREST,
    WHAT_BY_CID,
    WHAT_PARENT,
    WHAT_FIRST_CHILD,
    WHAT_CHILD_BY_FILTER,
    WHAT_TARGET1
};
// Values for parameter 15, which decides the slot's fate when the search finds nobody. NobodyFound
// shows that a value of 2 also keeps the old target.
enum { IF_NONE_CLEAR = 0, IF_NONE_KEEP = 1 };

class SetTargetTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        // One empty list per faction. Add pushes every new character into its faction's list, and
        // the faction and nearest searches walk these lists.
        m_pScene->m_vecFactionChara.assign(PLAY_FACTIONS, {});
        m_pScene->m_ScrollX.dPos = 320;
        m_pScene->m_ScrollY.dPos = 320;
    }

    // A character of faction f whose drawing box starts at screen (x, y).
    cChara& Add(int f, int x, int y, cChara* pParent = nullptr)
    {
        cChara& c = m_Charas.emplace_back();
        // Object numbers start at 1 and follow creation order.
        c.m_nObjNo = static_cast<int>(m_Charas.size());
        c.m_nFaction = f;
        c.m_bExists = 1;
        c.m_bOnScreen = 1;
        c.m_nDrawW = c.m_nDrawH = 32;
        // Right and bottom are inclusive, so a 32-pixel box spans x..x+31. In WhatIsFound,
        // nearOther at 150 is closer to self at 100 than near1 at 200, which is closer than far1
        // at 400.
        c.m_rcScreen = {x, y, x + 31, y + 31};
        // Children are ordered by creation: WhatIsFound expects child1 as the first child and
        // child2 as the latest.
        c.InitLinks(pParent);
        m_pScene->m_vecFactionChara[static_cast<size_t>(f)].push_back(&c);
        return c;
    }

    // ターゲットの設定 into slot 1 (index 1) of c.
    void Run(cChara& c, int nWhat, int nFaction, int bAny, int nIfNone, int bNotSelf = 1, int bByCid = 0, int nCid = 0)
    {
        cEdCommand cmd;
        cmd.m_nKind = CMD_SET_TARGET;
        // All 16 parameters start at zero. Parameters 0 and 4 are always 1, and only the ones the
        // tests vary are filled from arguments.
        cmd.m_vecParam.assign(16, 0);
        cmd.m_vecParam[0] = 1;
        cmd.m_vecParam[1] = nWhat;
        cmd.m_vecParam[2] = nFaction;
        cmd.m_vecParam[3] = bAny;
        cmd.m_vecParam[4] = 1;
        cmd.m_vecParam[5] = bNotSelf;
        cmd.m_vecParam[9] = bByCid;
        cmd.m_vecParam[10] = nCid;
        cmd.m_vecParam[15] = nIfNone;
        cFlowCmdInst inst;
        inst.pCmd = &cmd;
        ExecSetTarget(&c, inst);
    }

    static int RefsTo(const cChara& target, const cChara& who, int nSlot)
    {
        int n = 0;
        // Counts back-reference entries naming both who and nSlot. Expecting exactly 1 catches a
        // duplicate entry as well as a missing one.
        for (const cCharaRef& r : target.m_vecRef) n += r.pWho == &who && r.nSlot == nSlot;
        return n;
    }

    // A deque keeps the references returned by Add valid as more characters are appended at its
    // end.
    std::deque<cChara> m_Charas;
};

TEST_F(SetTargetTest, WhatIsFound)
{
    cChara& self = Add(0, 100, 100);
    cChara& parent = Add(0, 0, 0);
    self.m_pParent = &parent;
    cChara& nearOther = Add(2, 150, 100);
    cChara& near1 = Add(1, 200, 100);
    cChara& far1 = Add(1, 400, 100);
    far1.m_Def.m_nCid = 7;
    cChara& child1 = Add(3, 500, 500, &self);
    cChara& child2 = Add(4, 500, 500, &self);
    // Slot 2 holds far1 so that the WHAT_TARGET1 + 2 case has something to copy.
    self.SetTargetSlot(2, &far1, 1);
    struct Case {
        const char* name;
        int nWhat, nFaction, bAny, bNotSelf, bByCid, nCid;
        cChara* pWant;
    };
    const Case cases[] = {
        {"itself", WHAT_SELF, 0, 0, 0, 0, 0, &self},
        {"its parent", WHAT_PARENT, 0, 0, 1, 0, 0, &parent},
        {"the nearest of a faction", WHAT_NEAREST, 1, 0, 1, 0, 0, &near1},
        {"the nearest of all factions", WHAT_NEAREST, 1, 1, 1, 0, 0, &nearOther},
        {"the nearest counts itself unless excluded", WHAT_NEAREST, 0, 0, 0, 0, 0, &self},
        {"by character ID", WHAT_BY_CID, 1, 0, 1, 1, 7, &far1},
        {"by character ID in any faction", WHAT_BY_CID, 5, 1, 1, 1, 7, &far1},
        {"the first child", WHAT_FIRST_CHILD, 0, 0, 1, 0, 0, &child1},
        {"the latest child of a faction", WHAT_CHILD_BY_FILTER, 3, 0, 1, 0, 0, &child1},
        {"the latest child of any faction", WHAT_CHILD_BY_FILTER, 0, 1, 1, 0, 0, &child2},
        {"its own target 3", WHAT_TARGET1 + 2, 0, 0, 1, 0, 0, &far1},
    };
    for (const Case& k : cases) {
        // Slot 1 is emptied before every case, so a target left by the previous case cannot
        // satisfy the check.
        self.SetTargetSlot(1, nullptr, 1);
        Run(self, k.nWhat, k.nFaction, k.bAny, IF_NONE_CLEAR, k.bNotSelf, k.bByCid, k.nCid);
        EXPECT_EQ(self.m_vecTarget[1], k.pWant) << k.name;
        EXPECT_EQ(RefsTo(*k.pWant, self, 1), 1) << k.name;
    }
}

// Finding nobody: the slot keeps its target, or is emptied with its
// back-reference.
TEST_F(SetTargetTest, NobodyFound)
{
    cChara& self = Add(0, 100, 100);
    cChara& old = Add(1, 300, 100);
    self.SetTargetSlot(1, &old, 1);
    // Faction 6 has no characters, so the nearest search finds nobody and IF_NONE_KEEP leaves old
    // in place along with its back-reference.
    Run(self, WHAT_NEAREST, 6, 0, IF_NONE_KEEP);
    EXPECT_EQ(self.m_vecTarget[1], &old);
    EXPECT_EQ(RefsTo(old, self, 1), 1);
    Run(self, WHAT_NEAREST, 6, 0, 2);
    EXPECT_EQ(self.m_vecTarget[1], &old);
    // An nWhat of 11, past the enum, leaves the slot untouched even with IF_NONE_CLEAR.
    Run(self, 11, 1, 0, IF_NONE_CLEAR);
    EXPECT_EQ(self.m_vecTarget[1], &old);
    // Only a failed search combined with IF_NONE_CLEAR empties the slot, and it also drops old's
    // back-reference.
    Run(self, WHAT_NEAREST, 6, 0, IF_NONE_CLEAR);
    EXPECT_EQ(self.m_vecTarget[1], nullptr);
    EXPECT_EQ(RefsTo(old, self, 1), 0);
}

// A new target moves the back-reference; the hero is found when there is one.
TEST_F(SetTargetTest, BackReferencesFollowTheSlot)
{
    cChara& self = Add(0, 100, 100);
    cChara& a = Add(1, 200, 100);
    Run(self, WHAT_NEAREST, 1, 0, IF_NONE_CLEAR);
    EXPECT_EQ(RefsTo(a, self, 1), 1);
    // No player exists yet, so the hero search finds nobody and a loses its back-reference.
    Run(self, WHAT_HERO, 0, 0, IF_NONE_CLEAR);
    EXPECT_EQ(self.m_vecTarget[1], nullptr);
    EXPECT_EQ(RefsTo(a, self, 1), 0);
    cEdChara def;
    def.m_nControl = CONTROL_PLAYER;
    // The hero is taken from g_Players, so adding one with a player-controlled definition makes
    // the same command succeed.
    cPlayerChara& hero = g_Players.emplace_back();
    hero.Init(0, def, 500, 500);
    Run(self, WHAT_HERO, 0, 0, IF_NONE_CLEAR);
    EXPECT_EQ(self.m_vecTarget[1], &hero);
    EXPECT_EQ(RefsTo(hero, self, 1), 1);
}

}  // namespace
