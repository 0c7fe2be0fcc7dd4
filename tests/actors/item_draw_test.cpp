#include "actors/item.h"
#include "actors/sprite_lookup.h"

#include "graphics/dd_pictures.h"
#include "graphics/display_fixture.h"

namespace {

constexpr DWORD GREEN = 0xFF00FF00u, RED = 0xFFFF0000u;

// The item sheet and the mark sheet on the 32-bit blitter, each with one
// marked pixel, and an empty target.
class ItemDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Display.Open());
        ASSERT_TRUE(DDCreateSurface(&g_Picture[PICTURE_ITEM], 128, 64, 1, 0, 0, 0, 0));
        ASSERT_TRUE(DDCreateSurface(&g_Picture[PICTURE_MARK], 64, 128, 1, 0, 0, 0, 0));
        ASSERT_TRUE(DDCreateSurface(&m_Target, 64, 64, 1, 0, 0, 0, 0));
        // Item graphic 0, second cell of its animation; overlay icon 17.
        SetPixelOf(&g_Picture[PICTURE_ITEM], 32 + 3, 4, GREEN);
        SetPixelOf(&g_Picture[PICTURE_MARK], 32 + 1, 64 + 2, RED);
        m_Item.m_Def.m_nGraphicKind = SHEET_ITEM;
        m_Item.m_nDrawW = m_Item.m_nDrawH = m_Item.m_nBaseDrawW = m_Item.m_nBaseDrawH = 32;
        m_Item.m_rcScreen = {5, 5, 36, 36};
        // One frame on the first cell, then the second for good.
        static const int s_aPattern[] = {0, 1, 0, 1, 99, 0, -1, 0, 0};
        static const int* const s_apPatterns[] = {s_aPattern, nullptr};
        m_Item.m_AnimSeq.Build(s_apPatterns);
    }

    void TearDown() override
    {
        for (int n : {PICTURE_ITEM, PICTURE_MARK}) {
            DDReleaseSurface(&g_Picture[n]);
            g_Picture[n].nWidth = g_Picture[n].nHeight = 0;
        }
        DDReleaseSurface(&m_Target);
    }

    cDisplay m_Display{TestMode{0, 32, 1}, 64, 48};
    DDSURFACEDATA m_Target;
    cItem m_Item;
};

TEST_F(ItemDrawTest, TheCellOfTheFrameAndTheOverlayIcon)
{
    // A frozen frame shows the current cell without advancing.
    m_Item.Draw(&m_Target, 1);
    EXPECT_NE(PixelOf(&m_Target, 8, 9) & 0xFFFFFF, GREEN & 0xFFFFFF);
    m_Item.Draw(&m_Target, 0);
    EXPECT_EQ(PixelOf(&m_Target, 8, 9) & 0xFFFFFF, GREEN & 0xFFFFFF);

    // Overlay icon 17 is taken from (32, 64) of the mark sheet.
    m_Item.m_Def.m_bOverlay = 1;
    m_Item.m_Def.m_nOverlay = 17;
    m_Item.Draw(&m_Target, 1);
    EXPECT_EQ(PixelOf(&m_Target, 6, 7) & 0xFFFFFF, RED & 0xFFFFFF);

    // A hidden item draws nothing.
    SetPixelOf(&m_Target, 6, 7, 0);
    SetPixelOf(&m_Target, 8, 9, 0);
    m_Item.m_Def.m_bHidden = 1;
    m_Item.Draw(&m_Target, 0);
    EXPECT_EQ(PixelOf(&m_Target, 6, 7), 0u);
    EXPECT_EQ(PixelOf(&m_Target, 8, 9), 0u);
}

}  // namespace
