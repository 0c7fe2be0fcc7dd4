/*
 * Exercises cChara: SetUp copying a definition into live state, HP and SP changes with their
 * draining gauges, animation sets turned into looping patterns, cell placement, and the two-way
 * links between characters. Each link is kept on both sides. One side holds a target slot or
 * parent pointer, and the other holds a cCharaRef entry in its m_vecRef. The link tests check that
 * setting, clearing, unlinking, copying and destroying keep both sides in step. Characters are
 * built in place or inside a std::deque, so their addresses stay fixed while others hold pointers
 * to them.
 */
#include "actors/chara.h"

#include "data/database.h"
#include "play_fixture.h"

#include <algorithm>
#include <deque>
#include <memory>

namespace {

class CharaTest : public PlayFixture {
protected:
    // Builds a character from a definition that holds only the two maxima, placed at 0, 0 with
    // clone number 0. SetUp copies the definition into m_Def, as the later tests read m_Def after
    // def is gone.
    cChara MakeChara(int nMaxHp, int nMaxSp)
    {
        cEdChara def;
        def.m_nMaxHp = nMaxHp;
        def.m_nMaxSp = nMaxSp;
        cChara c;
        c.SetUp(&def, 0, 0, 0);
        return c;
    }
};

// The fields preset on c show that SetUp resets leftovers rather than keeping them: variables come
// back as CHARA_VARS zeros, the hit side as -1, and the character as airborne. A sight of 3 is
// expected as 48, sixteen times the definition's value, and a stop value of 50 as a friction of
// 0.5.
TEST_F(CharaTest, SetUpTakesStatusesFromTheDefinition)
{
    cEdChara def;
    def.m_nMaxHp = 30;
    def.m_nMaxSp = 7;
    def.m_nSight = 3;
    def.m_nStop = 50;
    def.m_bScrollSync = 1;
    def.m_vecFlow.resize(2);
    cChara c;
    c.m_vecVar.assign(2, 5);
    c.m_nLastHitSide = 3;
    c.m_bAirborne = 0;
    c.SetUp(&def, 100, 200, 3);
    EXPECT_EQ(c.m_nHp, 30);
    EXPECT_EQ(c.m_nSp, 7);
    EXPECT_EQ(c.m_nSight, 48);
    EXPECT_DOUBLE_EQ(c.m_dFriction, 0.5);
    EXPECT_EQ(c.m_bScrollSync, 1);
    EXPECT_EQ(c.m_sCloneNo, 3);
    EXPECT_EQ(c.m_dHomeX, 100);
    EXPECT_EQ(c.m_vecVar, std::vector<int>(CHARA_VARS, 0));
    EXPECT_EQ(c.m_vecTarget.size(), 4u);
    EXPECT_EQ(c.m_vecGroupRunning.size(), 27u);
    EXPECT_EQ(c.m_nLastHitSide, -1);
    EXPECT_EQ(c.m_bAirborne, 1);
    EXPECT_EQ(c.m_Def.m_vecFlow.size(), 2u);
}

// Each case starts from a fresh character with 20 HP at most. dChange is the change actually
// applied, times 2.5 at this maximum: -4 gives -10, and a heal of 10 from 17 is capped at 3 and
// gives 7.5. A death or a blocked change starts no gauge. ChangeHp returns 1 only when HP reaches
// 0, and bForce lets damage through invincibility.
TEST_F(CharaTest, HpChangesAndTheirGauges)
{
    struct Case {
        const char* name;
        int nHp, nInvincible, nDelta, bForce;
        int nResult, nHpAfter;
        int nGaugeFrames;
        double dChange;
    };
    const Case cases[] = {
        {"damage", 10, 0, -4, 0, 0, 6, 120, -10},
        {"heal beyond the maximum fills it", 17, 0, 10, 0, 0, 20, 120, 7.5},
        {"death", 3, 0, -5, 0, 1, 0, 0, 0},
        {"invincible takes no damage", 10, 1, -4, 0, 0, 10, 0, 0},
        {"invincible, zero change", 10, 1, 0, 0, 0, 10, 0, 0},
        {"forced damage on the invincible", 3, 1, -5, 1, 1, 0, 0, 0},
        {"invincible can be healed", 10, 2, 5, 0, 0, 15, 120, 12.5},
    };
    for (const Case& c : cases) {
        cChara ch = MakeChara(20, 0);
        ch.m_nHp = c.nHp;
        ch.m_Def.m_nInvincible = static_cast<uint8_t>(c.nInvincible);
        EXPECT_EQ(ch.ChangeHp(c.nDelta, c.bForce, 1), c.nResult) << c.name;
        EXPECT_EQ(ch.m_nHp, c.nHpAfter) << c.name;
        EXPECT_EQ(ch.m_HpGauge.nFrames, c.nGaugeFrames) << c.name;
        EXPECT_DOUBLE_EQ(ch.m_HpGauge.dChange, c.dChange) << c.name;
    }
    // In the damage case the gauge's per-frame step is dChange spread over 60 frames, -10 / 60,
    // while nFrames is 120.
    cChara ch = MakeChara(20, 0);
    ch.m_nHp = 10;
    ch.ChangeHp(-4, 0, 1);
    EXPECT_EQ(ch.m_HpGauge.nWidth, 15);
    EXPECT_DOUBLE_EQ(ch.m_HpGauge.dStep, -10.0 / 60);
    // A zero delta leaves a running gauge alone.
    ch.m_HpGauge.nFrames = 33;
    ch.StartHpGauge(0);
    EXPECT_EQ(ch.m_HpGauge.nFrames, 33);
}

TEST_F(CharaTest, SpChangesWithoutAMaximumShowNoGauge)
{
    // ChangeSp keeps SP between 0 and the maximum. Adding 5 against a maximum of 0 stays at 0 and
    // starts no gauge, while -10 from 8 stops at 0 with a 120-frame gauge.
    cChara ch = MakeChara(10, 0);
    ch.ChangeSp(5, 1);
    EXPECT_EQ(ch.m_nSp, 0);
    EXPECT_EQ(ch.m_SpGauge.nFrames, 0);
    // A gauge is never started against a maximum of 0 or less.
    ch.m_Def.m_nMaxSp = -3;
    ch.StartSpGauge(4);
    ch.StartHpGauge(4);
    ch.m_Def.m_nMaxHp = 0;
    ch.StartHpGauge(4);
    EXPECT_EQ(ch.m_SpGauge.nFrames, 0);

    cChara full = MakeChara(10, 8);
    full.ChangeSp(-10, 1);
    EXPECT_EQ(full.m_nSp, 0);
    EXPECT_EQ(full.m_SpGauge.nFrames, 120);
    full.ChangeSp(3, 0);
    EXPECT_EQ(full.m_nSp, 3);
}

// Frame durations are multiplied by 6 in the pattern, so 2 becomes 12 and 1 becomes 6. Each entry
// is uninterruptible, and a closing entry {-2, 0, 1} follows. One pattern is built for each anime
// in the set, and the global set table is cleared at the end so later tests start without it.
TEST_F(CharaTest, AnimationSetsBecomeLoopingPatterns)
{
    g_Database.m_vecAnimeSet.assign(2, cEdAnimeSet{});
    cEdAnime anime;
    anime.m_vecFrame.resize(2);
    anime.m_vecFrame[0].m_nCell = 4;
    anime.m_vecFrame[0].m_nDuration = 2;
    anime.m_vecFrame[1].m_nCell = 5;
    anime.m_vecFrame[1].m_nDuration = 1;
    g_Database.m_vecAnimeSet[1].m_vecAnime = {anime, anime};
    cChara ch;
    ch.SetAnimSet(1, 1);
    ASSERT_EQ(ch.m_AnimSeq.m_vecPattern.size(), 2u);
    const cAnimTimeline expected = {{4, 12, 1}, {5, 6, 1}, {-2, 0, 1}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(ch.m_AnimSeq.m_vecPattern[0][i].nValue, expected[i].nValue);
        EXPECT_EQ(ch.m_AnimSeq.m_vecPattern[0][i].nFrames, expected[i].nFrames);
        EXPECT_EQ(ch.m_AnimSeq.m_vecPattern[0][i].bUninterruptible, expected[i].bUninterruptible);
    }
    ch.m_AnimSeq.m_nStepIndex = 1;
    ch.SetAnimSet(1, 0);
    EXPECT_EQ(ch.m_AnimSeq.m_nStepIndex, 1) << "the same set without force keeps running";
    ch.SetAnimSet(1, 1);
    EXPECT_EQ(ch.m_AnimSeq.m_nStepIndex, 0);
    g_Database.m_vecAnimeSet.clear();
}

// Cell (2, 3) is expected at column 12 and row 13 of 32-pixel cells, plus the offsets 4 and 8 and
// half a pixel in x. At scale 2 with the second argument set, y rises by 32 and drops back 8. With
// it clear, y rises by 24 until the system switches below select the first rule.
TEST_F(CharaTest, CellsCentresAndScaleAlignment)
{
    cChara ch;
    ch.Init(1, 1, 0, 1, 0, nullptr, 0, 4, 8, 24, 24, 32, 32, 0, 0, 0);
    ch.SetCell(2, 3, 0);
    EXPECT_DOUBLE_EQ(ch.m_dX, 12 * 32 + 4 + 0.5);
    EXPECT_DOUBLE_EQ(ch.m_dY, 13 * 32 + 8);
    ch.m_Def.m_nScale = 2;
    ch.SetCellY(3, 1);
    EXPECT_DOUBLE_EQ(ch.m_dY, 13 * 32 + 8 - 32 + 8);
    ch.SetCellY(3, 0);
    EXPECT_DOUBLE_EQ(ch.m_dY, 13 * 32 + 8 - 24);
    // Without the resize delay the system's switch chooses the rule.
    g_System.m_nRule831 = 1;
    g_System.m_nRule261 = 0;
    ch.SetCellY(3, 0);
    EXPECT_DOUBLE_EQ(ch.m_dY, 13 * 32 + 8 - 32 + 8);

    // SetCenterX undoes DrawCenterX once UpdateScreenRect has set the screen rectangle: feeding
    // the centre back leaves x at 500, and adding 7 moves it by 7.
    ch.m_dX = 500;
    ch.UpdateScreenRect();
    ch.SetCenterX(ch.DrawCenterX());
    EXPECT_EQ(ch.m_dX, 500);
    ch.SetCenterX(ch.DrawCenterX() + 7);
    EXPECT_EQ(ch.m_dX, 507);
}

// g_Players holds the hero so InitLinks can put it in target slot 0. Calling InitLinks twice must
// not add a second referrer entry to the hero or to the parent.
TEST_F(CharaTest, LinksKeepTheirBackReferences)
{
    g_Players.resize(1);
    cChara& hero = g_Players.front();
    std::deque<cChara> charas(3);
    cChara& parent = charas[0];
    cChara& child = charas[1];
    cChara& other = charas[2];
    child.InitLinks(&parent);
    child.InitLinks(&parent);
    EXPECT_EQ(child.m_vecTarget[0], &hero);
    EXPECT_EQ(hero.m_vecRef.size(), 1u);
    EXPECT_EQ(parent.m_vecRef.size(), 1u);
    EXPECT_EQ(parent.m_vecRef[0].nSlot, REF_CHILD);

    // SetTargetSlot with a new target removes the old target's referrer entry and adds one to the
    // new target. A null target clears the slot only when the last argument is 1.
    child.SetTargetSlot(2, &other, 0);
    child.SetTargetSlot(2, nullptr, 0);
    EXPECT_EQ(child.m_vecTarget[2], &other) << "a null target without the clear flag keeps the slot";
    child.SetTargetSlot(2, &hero, 0);
    EXPECT_TRUE(other.m_vecRef.empty());
    EXPECT_EQ(hero.m_vecRef.size(), 2u);
    child.SetTargetSlot(2, nullptr, 1);
    EXPECT_EQ(child.m_vecTarget[2], nullptr);
    EXPECT_EQ(hero.m_vecRef.size(), 1u);

    // other now names child both as a target and as its parent, so UnlinkAll has to clear every
    // kind of pointer, both in the others and in child itself.
    other.SetTargetSlot(1, &child, 1);
    other.InitLinks(&child);
    child.UnlinkAll();
    const auto mentions = [&](const cChara& c) {
        return std::any_of(c.m_vecTarget.begin(), c.m_vecTarget.end(), [&](cChara* p) { return p == &child; }) ||
               c.m_pParent == &child ||
               std::any_of(c.m_vecRef.begin(), c.m_vecRef.end(), [&](const cCharaRef& r) { return r.pWho == &child; });
    };
    for (const cChara* c : std::vector<const cChara*>{&hero, &parent, &other}) EXPECT_FALSE(mentions(*c));
    EXPECT_EQ(child.m_pParent, nullptr);
    EXPECT_TRUE(child.m_vecRef.empty());
}

// UnlinkAll clears a referrer's slot only while that slot still points at the character being
// unlinked; a slot repointed by hand keeps its new target.
TEST_F(CharaTest, UnlinkingLeavesASlotThatPointsElsewhere)
{
    std::deque<cChara> charas(3);
    cChara& a = charas[0];
    cChara& b = charas[1];
    cChara& c = charas[2];
    a.SetTargetSlot(0, &b, 1);
    // The slot changed behind the links' back: b's referrer entry is stale.
    a.m_vecTarget[0] = &c;
    b.UnlinkAll();
    EXPECT_EQ(a.m_vecTarget[0], &c);
}

// Destroying a character removes its referrer entries from its targets. m_bNoUnlink skips that
// step, so the entry for probe outlives it and is cleared by hand before target is destroyed.
TEST_F(CharaTest, DestroyingACharacterUnlinksItUnlessItIsAProbe)
{
    cChara target;
    {
        cChara hunter;
        hunter.SetTargetSlot(0, &target, 1);
        EXPECT_EQ(target.m_vecRef.size(), 1u);
    }
    EXPECT_TRUE(target.m_vecRef.empty());
    {
        cChara probe;
        probe.m_bNoUnlink = 1;
        probe.m_vecTarget[0] = &target;
        target.m_vecRef.push_back(cCharaRef{&probe, 0});
    }
    EXPECT_EQ(target.m_vecRef.size(), 1u);
    target.m_vecRef.clear();
}

// A copy registers as a second referrer of both its target and its parent. So when the target is
// destroyed, the slot is nulled in the copy as well as in the original.
TEST_F(CharaTest, ACopyIsUnlinkedWhenItsTargetGoes)
{
    std::deque<cChara> charas(2);
    auto target = std::make_unique<cChara>();
    charas[0].SetTargetSlot(1, target.get(), 1);
    charas[0].InitLinks(&charas[1]);
    cChara copy(charas[0]);
    EXPECT_EQ(target->m_vecRef.size(), 2u);
    EXPECT_EQ(charas[1].m_vecRef.size(), 2u);
    target.reset();
    EXPECT_EQ(copy.m_vecTarget[1], nullptr);
    EXPECT_EQ(charas[0].m_vecTarget[1], nullptr);
}

// Runners hold pointers into flows and commands. After both the copy constructor and CopyFrom,
// each copy's runners must point into its own m_Def rather than into a's. CopyFrom also leaves the
// destination's m_bNoUnlink as it was.
TEST_F(CharaTest, CopiesRunTheirOwnFlows)
{
    cEdChara def;
    def.m_vecFlow.resize(2);
    def.m_vecFlow[1].m_vecCommand.resize(3);
    cChara a;
    a.SetUp(&def, 0, 0, 0);
    a.LoadFlows(a.m_Def.m_vecFlow, 0, 0);
    cChara b(a);
    cChara c;
    c.m_bNoUnlink = 1;
    c.CopyFrom(a);
    for (const cChara* pCopy : std::vector<const cChara*>{&b, &c}) {
        ASSERT_EQ(pCopy->m_vecRunner.size(), 2u);
        EXPECT_EQ(pCopy->m_vecRunner[1].pFlow, &pCopy->m_Def.m_vecFlow[1]);
        EXPECT_EQ(pCopy->m_vecRunner[1].vecInst[2].pCmd, &pCopy->m_Def.m_vecFlow[1].m_vecCommand[2]);
    }
    EXPECT_EQ(c.m_bNoUnlink, 1);
}

}  // namespace
