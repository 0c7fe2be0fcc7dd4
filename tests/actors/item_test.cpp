/*
 * Tests how cItem::Init sets an item up from its definition, how PlaceAtCell and UpdateScreenRect
 * place it, and how loops in its command list are expanded. The fixture sets the stage's item box
 * to 16 by 16 and gives the definition graphic 3. Init keeps its own copy of the command list, so
 * expanding it leaves the definition unchanged.
 */
#include "actors/item.h"

#include "play_fixture.h"

namespace {

class ItemTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        g_Stage.m_anBox[BOX_ITEM_W] = 16;
        g_Stage.m_anBox[BOX_ITEM_H] = 16;
        m_Def.m_nGraphic = 3;
    }
    cEdItem m_Def;
};

TEST_F(ItemTest, SetUpAtItsScale)
{
    m_Def.m_nScale = 0;
    cItem item;
    item.Init(4, &m_Def, 0);
    // Scale 0 is rewritten to 1 in the shared definition. This gives a width of 16, a draw width
    // of 32, and a draw offset of (32 - 16) / 2 = 8.
    EXPECT_EQ(m_Def.m_nScale, 1);  // the definition itself now holds 1
    EXPECT_EQ(item.m_nObjNo, 4);
    EXPECT_EQ(item.m_nGraphic, 3);
    EXPECT_EQ(item.m_nWidth, 16);
    EXPECT_EQ(item.m_nDrawW, 32);
    EXPECT_EQ(item.m_nDrawOfsX, 8);
    EXPECT_EQ(item.m_bExists, 0);
    EXPECT_EQ(item.m_bFly, 1);
    EXPECT_EQ(item.m_cBlockHit, 0);

    // A carried item keeps scale 1 whatever its definition says, and exists.
    m_Def.m_nScale = 3;
    cItem held;
    // The third argument 1 makes the item held: it exists at once and ignores the definition's
    // scale 3.
    held.Init(5, &m_Def, 1);
    EXPECT_EQ(held.m_nWidth, 16);
    EXPECT_EQ(held.m_bExists, 1);
    EXPECT_EQ(held.m_bHeld, 1);
}

TEST_F(ItemTest, PlacedOnACell)
{
    cItem item;
    item.Init(0, &m_Def, 0);
    item.PlaceAtCell(0, 0, 1);
    EXPECT_EQ(item.m_dX, 328.5);
    EXPECT_EQ(item.m_dY, 328.0);
    EXPECT_EQ(item.m_dRight, 343.5);
    // Both scrolls are set to 0 so the screen rect equals the stage position, here 320 on both
    // axes.
    m_pScene->m_ScrollX.dPos = 0;
    m_pScene->m_ScrollY.dPos = 0;
    item.UpdateScreenRect();
    EXPECT_EQ(item.m_rcScreen.left, 320);
    EXPECT_EQ(item.m_rcScreen.top, 320);

    // Twice the size: centred on the cell across, standing on its bottom.
    m_Def.m_nScale = 2;
    cItem big;
    big.Init(0, &m_Def, 0);
    // At scale 2 the item is 32 wide. The drawing is centred across the cell, with its centre at
    // 12 * 32 + 16, and its bottom sits on the cell's last row, 14 * 32 - 1.
    big.PlaceAtCell(2, 3, 1);
    EXPECT_EQ(big.m_nWidth, 32);
    EXPECT_EQ(big.m_dX, 12 * 32 + 0.5);
    EXPECT_EQ(big.m_dBottom, 14 * 32 - 1 - 16.0);
    big.UpdateScreenRect();
    EXPECT_EQ(big.m_rcScreen.left + big.m_nDrawW / 2, 12 * 32 + 16);
    EXPECT_EQ(big.m_rcScreen.bottom, 14 * 32 - 1);
}

TEST_F(ItemTest, LoopsOfTheListAreExpandedOnceAtSetUp)
{
    cEdCommand loop;
    loop.m_nFamily = FAMILY_ITEM;
    loop.m_nKind = ICMD_LOOP;
    // A loop {3, 1} before one sound expands at Init into a list of 3 commands. A copy of the item
    // keeps those 3.
    loop.m_vecParam = {3, 1};
    cEdCommand sound;
    sound.m_nFamily = FAMILY_ITEM;
    sound.m_nKind = ICMD_PLAY_SOUND;
    sound.m_vecParam = {0};
    m_Def.m_vecCommand = {loop, sound};
    cItem item;
    item.Init(0, &m_Def, 0);
    ASSERT_EQ(item.m_Def.m_vecCommand.size(), 3u);
    EXPECT_EQ(m_Def.m_vecCommand.size(), 2u);  // the definition keeps its loop
    const cItem copy = item;
    EXPECT_EQ(copy.m_Def.m_vecCommand.size(), 3u);
}

}  // namespace
