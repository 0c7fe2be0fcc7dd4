/*
 * Tests of the target search. FindTarget picks the nearest candidate by range mode and filter, and
 * FindTargetNear does the same for contacts. FindCharaById and CompareVar apply the same filter
 * rules, and FindChild walks a parent's links. Each SearchTest candidate lives in a deque so the
 * pointers in the list stay valid as more are added. Every candidate gets a 32 x 32 screen
 * rectangle around a given centre, and each case checks which object number comes back.
 */
#include "actors/target_search.h"

#include "actors/chara.h"
#include "play_fixture.h"

#include <deque>

namespace {

class SearchTest : public PlayFixture {
protected:
    // A candidate whose drawing centre is (x, y).
    cChara* Add(int nObjNo, int x, int y, int bOnScreen)
    {
        // A deque's emplace_back leaves earlier elements in place, so the pointers already pushed
        // to m_List stay valid.
        cChara& c = m_Charas.emplace_back();
        c.m_nObjNo = nObjNo;
        c.m_nDrawW = c.m_nDrawH = 32;
        // The edges are inclusive: x - 16 to x + 15 spans the 32 drawn pixels.
        c.m_rcScreen = RECTI{x - 16, y - 16, x + 15, y + 15};
        c.m_bExists = 1;
        c.m_bOnScreen = bOnScreen;
        m_List.push_back(&c);
        return &c;
    }

    std::deque<cChara> m_Charas;
    std::list<cChara*> m_List;
};

TEST_F(SearchTest, RangesPreferTheScreenAndTiesGoToTheFirst)
{
    // All distances are measured from (100, 0). The 400 for candidate 3 adds its 300 across to its
    // 100 down.
    Add(1, 110, 0, 0);    // 10 away, off screen
    Add(2, 400, 0, 1);    // 300 away, on screen
    Add(3, -200, 100, 1); // 400 away, on screen
    const cTargetFilter none;
    EXPECT_EQ(FindTarget(100, 0, m_List, RANGE_ALL_SCREEN_FIRST, none)->m_nObjNo, 2);
    EXPECT_EQ(FindTarget(100, 0, m_List, RANGE_ALL, none)->m_nObjNo, 1);
    EXPECT_EQ(FindTarget(100, 0, m_List, RANGE_SCREEN, none)->m_nObjNo, 2);
    // With range mode 3 the test expects no target at all, even with live candidates present.
    EXPECT_EQ(FindTarget(100, 0, m_List, 3, none), nullptr);

    // With nothing on screen, the screen-first mode falls back to the nearest of all, while the
    // screen-only mode finds none.
    for (cChara& c : m_Charas) c.m_bOnScreen = 0;
    EXPECT_EQ(FindTarget(100, 0, m_List, RANGE_ALL_SCREEN_FIRST, none)->m_nObjNo, 1);
    EXPECT_EQ(FindTarget(100, 0, m_List, RANGE_SCREEN, none), nullptr);

    // Candidate 4 is 10 away, as candidate 1 is, and the earlier one in the list keeps the tie.
    Add(4, 90, 0, 0);  // as far as candidate 1, later in the list
    EXPECT_EQ(FindTarget(100, 0, m_List, RANGE_ALL, none)->m_nObjNo, 1);
    // A candidate that no longer exists is skipped, so the tie goes to candidate 4.
    m_Charas[0].m_bExists = 0;
    EXPECT_EQ(FindTarget(100, 0, m_List, RANGE_ALL, none)->m_nObjNo, 4);
    // A dying candidate is skipped as well, leaving candidate 2, 300 away, as the nearest that
    // counts.
    m_Charas[3].m_bDying = 1;
    EXPECT_EQ(FindTarget(100, 0, m_List, RANGE_ALL, none)->m_nObjNo, 2);
}

TEST_F(SearchTest, NearestForContactsSkipsThoseShotsPassThrough)
{
    cChara* pNear = Add(1, 10, 0, 0);
    Add(2, 300, 0, 1);
    Add(3, 500, 0, 0);
    // Invincibility 2 is the kind that shots pass through, so the nearest candidate is never taken
    // for a contact.
    pNear->m_Def.m_nInvincible = 2;
    cChara searcher;
    searcher.m_rcScreen = RECTI{-16, -16, 15, 15};
    searcher.m_nDrawW = searcher.m_nDrawH = 32;
    // Contacts judged on screen only (the stage's switch, on by default).
    EXPECT_EQ(FindTargetNear(searcher, m_List)->m_nObjNo, 2);
    m_Charas[1].m_bOnScreen = 0;
    EXPECT_EQ(FindTargetNear(searcher, m_List), nullptr);
    // With screen-only judging off, the off-screen candidate 3 is allowed again, but candidate 2
    // at 300 still beats it at 500.
    g_Stage.m_bContactSwitch = 0;
    EXPECT_EQ(FindTargetNear(searcher, m_List)->m_nObjNo, 2);
}

TEST_F(SearchTest, FilterTests)
{
    // a sits at the searcher's point and first in the list, so with no filter both searches return
    // it. Each filter that rules a out leaves b.
    cChara* a = Add(1, 0, 0, 1);
    cChara* b = Add(2, 50, 0, 1);
    a->m_Def.m_nInvincible = 1;
    b->m_Def.m_nInvincible = 2;
    a->m_Def.m_bNoHitBox = 1;
    b->m_Def.m_nCid = 7;
    // a's -6 is a multiple of 3 and b's 5 is not. Neither value is above 5.
    a->m_vecVar[3] = -6;
    b->m_vecVar[3] = 5;
    struct Case {
        const char* name;
        cTargetFilter filter;
        int nFound;  // 0 none
    };
    auto filter = [](auto set) {
        cTargetFilter f;
        set(f);
        return f;
    };
    const Case cases[] = {
        {"none", {}, 1},
        {"exclude self", filter([](cTargetFilter& f) { f.bExcludeObj = 1, f.nExcludeObjNo = 1; }), 2},
        {"no invincible hit", filter([](cTargetFilter& f) { f.bNoInvincibleHit = 1; }), 2},
        {"no invincible pass", filter([](cTargetFilter& f) { f.bNoInvinciblePass = 1; }), 1},
        {"no block chara", filter([](cTargetFilter& f) { f.bNoBlockChara = 1; }), 2},
        {"cid", filter([](cTargetFilter& f) { f.bCid = 1, f.nCid = 7; }), 2},
        {"var multiple of 3", filter([](cTargetFilter& f) { f.bVar = 1, f.nVarIndex = 3, f.nVarOp = 6, f.nVarValue = 3; }), 1},
        {"var not multiple of 3", filter([](cTargetFilter& f) { f.bVar = 1, f.nVarIndex = 3, f.nVarOp = 7, f.nVarValue = 3; }), 2},
        {"var above 5", filter([](cTargetFilter& f) { f.bVar = 1, f.nVarIndex = 3, f.nVarOp = 4, f.nVarValue = 5; }), 0},
        {"var index outside", filter([](cTargetFilter& f) { f.bVar = 1, f.nVarIndex = 9, f.nVarOp = 0, f.nVarValue = 0; }), 0},
        {"unknown operator", filter([](cTargetFilter& f) { f.bVar = 1, f.nVarIndex = 3, f.nVarOp = 8, f.nVarValue = 0; }), 0},
    };
    for (const Case& c : cases) {
        cChara* pFound = FindTarget(0, 0, m_List, RANGE_ALL, c.filter);
        EXPECT_EQ(pFound ? pFound->m_nObjNo : 0, c.nFound) << c.name;
        pFound = FindCharaById(m_List, c.filter);
        EXPECT_EQ(pFound ? pFound->m_nObjNo : 0, c.nFound) << c.name;
    }
}

TEST_F(SearchTest, CompareOperators)
{
    const struct {
        int nVar, nOp, nValue, bResult;
    } cases[] = {
        {3, 0, 3, 1}, {3, 1, 3, 0}, {3, 2, 3, 1}, {3, 3, 2, 0}, {3, 4, 3, 0}, {2, 5, 3, 1},
        {-6, 6, 3, 1}, {7, 6, 0, 1}, {7, 7, 0, 0}, {7, 7, 3, 1}, {-2147483647 - 1, 6, 2, 1}, {1, -1, 1, 0},
    };
    // A divisor of 0 counts every value as a multiple: 7 gives 1 with op 6 and 0 with op 7.
    // INT32_MIN is a multiple of 2, and operator -1 is false.
    for (const auto& c : cases) EXPECT_EQ(CompareVar(c.nVar, c.nOp, c.nValue), c.bResult) << c.nVar << " " << c.nOp;
}

TEST_F(SearchTest, FindChildTakesTheLatestOfTheSlot)
{
    cChara* pParent = Add(1, 0, 0, 1);
    cChara* pOld = Add(2, 0, 0, 1);
    cChara* pNew = Add(3, 0, 0, 1);
    cChara* pOther = Add(4, 0, 0, 1);
    pOther->m_nFaction = 5;
    pOld->InitLinks(pParent);
    pNew->InitLinks(pParent);
    pOther->InitLinks(pParent);
    const cTargetFilter none;
    // With the fourth argument 1 the search returns pOther, the only child given faction 5. With 0
    // it returns pNew, the latest of the others.
    EXPECT_EQ(FindChild(pParent->m_vecRef, REF_CHILD, 0, 1, none), pOther);
    EXPECT_EQ(FindChild(pParent->m_vecRef, REF_CHILD, 0, 0, none), pNew);
    pNew->m_bDying = 1;
    // A dying child is passed over for the previous link in the same slot.
    EXPECT_EQ(FindChild(pParent->m_vecRef, REF_CHILD, 0, 0, none), pOld);
    // Reference kind 0 matches no link, since all three children were linked with InitLinks as
    // REF_CHILD.
    EXPECT_EQ(FindChild(pParent->m_vecRef, 0, 0, 1, none), nullptr);
}

}  // namespace
