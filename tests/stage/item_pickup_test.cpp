// Items taken by the hero: by touching them on the stage by their pick-up
// modes, and from the block it stands on.
#include "actors/play_fixture.h"

#include "data/chara_def.h"
#include "data/shot.h"

#include "actors/status_ops.h"
#include "data/palette.h"
#include "data/play_record.h"

namespace {

// "Common variable 0 + 1": counts how often the item was given.
cEdCommand CountUp()
{
    cEdCommand cmd;
    cmd.m_nFamily = FAMILY_ITEM;
    cmd.m_nKind = ICMD_STATUS;
    cmd.m_vecParam.assign(18, 0);
    cmd.m_vecParam[0] = 1;
    cmd.m_vecParam[5] = CALC_ADD;
    cmd.m_vecParam[7] = 1;
    return cmd;
}

class ItemPickUpTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        g_PlayRecord = cPlayRecord();
        g_PlayRecord.m_vecVar.assign(10, 0);
        g_Stage.m_anBox[BOX_ITEM_W] = 16;
        g_Stage.m_anBox[BOX_ITEM_H] = 16;
        cPlayerChara& hero = g_Players.emplace_back();
        hero.m_Def.m_nMaxHp = 10;
        hero.m_nHp = 10;
        hero.m_vecTarget.assign(TARGET_SLOTS, nullptr);
        MoveHeroBoxTo(0);
    }
    void TearDown() override
    {
        g_CommonPalette.m_vecItem.clear();
        PlayFixture::TearDown();
    }

    // The hero's pick-up box over stage cell (col, 0).
    void MoveHeroBoxTo(int nCol)
    {
        cRectD& rc = g_Players.front().m_ItemBox.rc;
        rc.dLeft = (nCol + 10) * 32 + 8;
        rc.dRight = rc.dLeft + 15;
        rc.dTop = 328;
        rc.dBottom = 343;
    }
    cItem& AddItem(int nCol, int nMode)
    {
        cEdItem def;
        def.m_nGraphic = 1;
        def.m_nPickUp = static_cast<uint8_t>(nMode);
        def.m_vecCommand = {CountUp()};
        m_pScene->PlaceItem(g_Items, nCol, 0, &m_pScene->m_nNextItemNo, def);
        cItem& item = g_Items.back();
        item.m_bExists = 1;
        return item;
    }
    int Given() const { return g_PlayRecord.m_vecVar[0]; }
    int Judge() { return m_pScene->JudgeItems(g_Players.front()); }
};

TEST_F(ItemPickUpTest, PickUpModesAndTouchingAgain)
{
    AddItem(0, PICKUP_ONCE);
    AddItem(0, PICKUP_ALWAYS);
    AddItem(0, PICKUP_NEVER);
    ASSERT_EQ(g_Items.size(), 3u);

    // The once-only item goes; the reusable one is given once per contact.
    EXPECT_EQ(Judge(), 0);
    EXPECT_EQ(Given(), 2);
    ASSERT_EQ(g_Items.size(), 2u);
    EXPECT_EQ(g_Items.front().m_Def.m_nPickUp, PICKUP_ALWAYS);
    EXPECT_EQ(Judge(), 0);
    EXPECT_EQ(Given(), 2);

    // Stepping off and on again gives it again.
    MoveHeroBoxTo(3);
    Judge();
    EXPECT_TRUE(g_Players.front().m_listTouched.empty());
    MoveHeroBoxTo(0);
    Judge();
    EXPECT_EQ(Given(), 3);
}

TEST_F(ItemPickUpTest, AbsentItemsAndItemsWithoutAGraphicGiveNothing)
{
    AddItem(0, PICKUP_ONCE).m_bExists = 0;
    AddItem(0, PICKUP_ONCE).m_nGraphic = 0;
    Judge();
    EXPECT_EQ(Given(), 0);
    // The one without a graphic is taken (and gone) but gives nothing.
    ASSERT_EQ(g_Items.size(), 1u);
    EXPECT_EQ(g_Items.front().m_bExists, 0);
}

TEST_F(ItemPickUpTest, AnItemThatEndsTheAttemptEndsTheJudge)
{
    cItem& first = AddItem(0, PICKUP_ONCE);
    cEdCommand kill = CountUp();
    kill.m_vecParam[0] = 0;  // the taker's HP = 0
    kill.m_vecParam[4] = CSTATUS_HP;
    kill.m_vecParam[5] = CALC_SET;
    kill.m_vecParam[7] = 0;
    first.m_Def.m_vecCommand = {kill};
    AddItem(0, PICKUP_ONCE);
    EXPECT_EQ(Judge(), STEP_DEATH);
    EXPECT_EQ(Given(), 0);
    EXPECT_EQ(g_Items.size(), 1u);
}

TEST_F(ItemPickUpTest, ItemBlocksGiveOncePerSecondWhileStoodOn)
{
    g_CommonPalette.m_vecItem.resize(2);
    g_CommonPalette.m_vecItem[1].m_nGraphic = 1;
    g_CommonPalette.m_vecItem[1].m_vecCommand = {CountUp()};
    cBlockKind& a = PutBlock(12, 14);
    a.m_nItemSource = PALETTE_COMMON;
    a.m_nItemIndex = 1;
    cBlockKind& b = PutBlock(13, 14);
    b.m_nItemSource = PALETTE_COMMON;
    b.m_nItemIndex = 1;
    cPlayerChara& hero = g_Players.front();
    hero.m_bAirborne = 0;
    const auto step = [&](cBlockKind* pFloor) {
        hero.SavePrevFloor();
        hero.m_pFloor = hero.m_pFloorCur = pFloor;
        return m_pScene->ApplyBlockItem(hero);
    };
    EXPECT_EQ(step(&a), 0);
    EXPECT_EQ(Given(), 1);
    for (int i = 0; i < 59; ++i) step(&a);
    EXPECT_EQ(Given(), 1);
    step(&a);
    EXPECT_EQ(Given(), 2);

    // Another block ends the wait: its item comes at once.
    step(&a);
    step(&b);
    step(&b);
    EXPECT_EQ(Given(), 3);

    // A flying hero, an item index naming nothing: nothing.
    hero.m_nItemCooldown = 0;
    b.m_nItemIndex = 5;
    step(&b);
    hero.m_bFly = 1;
    step(&a);
    EXPECT_EQ(Given(), 3);
    EXPECT_EQ(hero.m_nItemCooldown, 0);
}

TEST_F(ItemPickUpTest, AppearanceConditionsAreJudgedForTheHero)
{
    cItem& item = AddItem(0, PICKUP_ONCE);
    cEdCond cond;
    cond.m_nKind = COND_COMMON_VAR;
    cond.m_nIndex = 1;
    cond.m_nValue = 1;
    item.m_Def.m_vecCond = {cond};
    item.m_Def.m_bCondOnce = 1;
    m_pScene->UpdateActive();
    EXPECT_EQ(item.m_bExists, 0);
    EXPECT_EQ(Judge(), 0);
    EXPECT_EQ(Given(), 0);

    g_PlayRecord.m_vecVar[1] = 1;
    m_pScene->UpdateActive();
    EXPECT_EQ(item.m_bExists, 1);
    // Once-only: it stays once the variable changes back.
    g_PlayRecord.m_vecVar[1] = 0;
    m_pScene->UpdateActive();
    EXPECT_EQ(item.m_bExists, 1);
    Judge();
    EXPECT_EQ(Given(), 1);
}

}  // namespace

namespace {

// Placed items at stage set-up: on their cells, numbered in order, those a
// character carries left out.
class ItemPlacementTest : public ItemPickUpTest {
protected:
    // The set-up step that places the computer characters and the items.
    struct cPlacer : cPlayScene {
        static void Place(cPlayScene& scene) { (scene.*(&cPlacer::PlaceComCharas))(); }
        static int Summon(cPlayScene& scene, double x, double y, const cEdShot& part, const cEdItem& def)
        {
            return (scene.*(&cPlacer::SummonItem))(g_Items, x, y, 0, part, def, &scene.m_nNextItemNo);
        }
    };
    void PlaceObjects() { cPlacer::Place(*m_pScene); }
};

TEST_F(ItemPlacementTest, PlacedOnTheirCellsAndCarried)
{
    cEdItem a, carried, outside, b;
    a.m_nGraphic = 1;
    a.m_nX = 2;
    a.m_nY = 3;
    a.m_nParam1 = 4;  // fine offsets
    a.m_nParam2 = -2;
    carried.m_nGraphic = 2;
    carried.m_nScale = 0;
    outside.m_nGraphic = 3;
    outside.m_nX = -30;
    b.m_nGraphic = 4;
    b.m_nX = 5;
    g_Stage.m_vecItem = {a, carried, outside, b};
    cEdChara holder;
    holder.m_nControl = CONTROL_COMPUTER;
    holder.m_nX = 6;
    holder.m_nY = 3;
    holder.m_nHeldItem = 1;
    g_Stage.m_vecChara = {holder};
    PlaceObjects();

    ASSERT_EQ(g_ComCharas.size(), 1u);
    const cItem& held = g_ComCharas.front().m_HeldItem;
    EXPECT_EQ(held.m_nGraphic, 2);
    EXPECT_EQ(held.m_bHeld, 1);
    EXPECT_EQ(held.m_nObjNo, 0);
    EXPECT_EQ(g_ComCharas.front().GetHeldItem(), &g_ComCharas.front().m_HeldItem);

    ASSERT_EQ(g_Items.size(), 3u);
    const cItem& first = g_Items.front();
    EXPECT_EQ(first.m_nGraphic, 1);
    EXPECT_EQ(first.m_nObjNo, 1);
    EXPECT_EQ(first.m_dX, 12 * 32 + 8 + 0.5 + 4);
    EXPECT_EQ(first.m_dY, 13 * 32 + 8 - 2);
    // A cell left of the map puts the item at the map's edge.
    EXPECT_EQ(std::next(g_Items.begin())->m_dX, 0.0);
    EXPECT_EQ(g_Items.back().m_nGraphic, 4);
    EXPECT_EQ(g_Items.back().m_nObjNo, 3);
    EXPECT_EQ(m_pScene->m_nNextItemNo, 4);
}

TEST_F(ItemPlacementTest, ADefeatedCharacterHandsItsItemToTheHero)
{
    g_CommonPalette.m_vecItem.resize(2);
    cEdItem carried;
    carried.m_nGraphic = 2;
    carried.m_vecCommand = {CountUp()};
    g_Stage.m_vecItem = {carried};
    cEdChara holder;
    holder.m_nControl = CONTROL_COMPUTER;
    holder.m_nHeldItem = 0;
    g_Stage.m_vecChara = {holder};
    PlaceObjects();
    ASSERT_EQ(g_ComCharas.size(), 1u);
    EXPECT_TRUE(g_Items.empty());
    EXPECT_EQ(g_ComCharas.front().Die(), 0);
    EXPECT_EQ(Given(), 1);

    // One without an item gives nothing.
    cEdChara plain = holder;
    plain.m_nHeldItem = HELD_ITEM_NONE;
    g_Stage.m_vecChara = {plain};
    PlaceObjects();
    g_ComCharas.back().Die();
    EXPECT_EQ(Given(), 1);
}

}  // namespace

namespace {

TEST_F(ItemPlacementTest, SummonedAtAPixelWithALifetime)
{
    cEdItem def;
    def.m_nGraphic = 1;
    def.m_nParam1 = 3;
    cEdShot part;
    part.m_bRangeLimit = 1;
    part.m_nRange = 5;  // half a second
    EXPECT_EQ(cPlacer::Summon(*m_pScene, 400, 500, part, def), 1);
    ASSERT_EQ(g_Items.size(), 1u);
    EXPECT_EQ(g_Items.front().m_dX, 400 + 8 + 3);
    EXPECT_EQ(g_Items.front().m_dY, 500 + 8);
    EXPECT_EQ(g_Items.front().m_nLifetime, 30);
    // Beyond the map: dropped, no number taken.
    EXPECT_EQ(cPlacer::Summon(*m_pScene, -100, 500, part, def), 0);
    EXPECT_EQ(g_Items.size(), 1u);
    EXPECT_EQ(m_pScene->m_nNextItemNo, 1);
}

}  // namespace
