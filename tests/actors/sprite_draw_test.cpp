/*
 * Tests of drawing block cells and icons from the block, mark and small item picture sheets into a
 * 64 x 64 target. SetUp opens a display, makes the three sheets and the target, and plants one
 * coloured pixel in each sheet. A draw is then checked by reading that pixel back where it should
 * land, comparing colour without alpha. TearDown releases the surfaces and zeroes the sheet sizes.
 */
#include "actors/block_kind.h"
#include "actors/sprite_lookup.h"

#include "graphics/display_fixture.h"
#include "graphics/dd_pictures.h"

#include <initializer_list>

namespace {

constexpr DWORD GREEN = 0xFF00FF00u, RED = 0xFFFF0000u, BLUE = 0xFF0000FFu;

// The block, mark and small item sheets as 64 x 64 pictures on the 32-bit
// blitter, each with one marked pixel, and an empty target.
class SpriteDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Display.Open());
        for (int n : {PICTURE_BLOCK, PICTURE_MARK, PICTURE_ITEM_MINI}) {
            ASSERT_TRUE(DDCreateSurface(&g_Picture[n], 64, 64, 1, 0, 0, 0, 0));
        }
        ASSERT_TRUE(DDCreateSurface(&m_Target, 64, 64, 1, 0, 0, 0, 0));
        SetPixelOf(&g_Picture[PICTURE_BLOCK], 32 + 3, 32 + 4, GREEN);
        SetPixelOf(&g_Picture[PICTURE_MARK], 1, 32 + 1, RED);
        SetPixelOf(&g_Picture[PICTURE_ITEM_MINI], 32 + 2, 16 + 3, BLUE);
    }

    void TearDown() override
    {
        for (int n : {PICTURE_BLOCK, PICTURE_MARK, PICTURE_ITEM_MINI}) {
            DDReleaseSurface(&g_Picture[n]);
            g_Picture[n].nWidth = g_Picture[n].nHeight = 0;
        }
        DDReleaseSurface(&m_Target);
    }

    cDisplay m_Display{TestMode{0, 32, 1}, 64, 48};
    DDSURFACEDATA m_Target;
};

TEST_F(SpriteDrawTest, BlockCellsWithTheirOverlayMark)
{
    cBlockKind kind;
    kind.m_nGraphicKind = SHEET_BLOCK;
    kind.m_nGraphic = 16;
    kind.DrawBlockCell(&m_Target, 5, 5);
    // The green pixel at (35, 36) in the sheet lands at (8, 9), 3 right and 4 down from the
    // drawing point (5, 5).
    EXPECT_EQ(PixelOf(&m_Target, 8, 9) & 0xFFFFFF, GREEN & 0xFFFFFF);
    EXPECT_NE(PixelOf(&m_Target, 6, 6) & 0xFFFFFF, RED & 0xFFFFFF);
    kind.m_bOverlay = 1;
    kind.m_nOverlay = 1;
    kind.DrawBlockCell(&m_Target, 5, 5);
    // With the overlay mark on, the red pixel at (1, 33) of the mark sheet lands at (6, 6).
    EXPECT_EQ(PixelOf(&m_Target, 6, 6) & 0xFFFFFF, RED & 0xFFFFFF);

    // A cell beyond the sheet draws nothing.
    SetPixelOf(&m_Target, 40, 40, 0);
    cBlockKind beyond;
    beyond.m_nGraphicKind = SHEET_BLOCK;
    beyond.m_nGraphic = 45;
    SetPixelOf(&g_Picture[PICTURE_BLOCK], 0, 0, GREEN);
    beyond.DrawBlockCell(&m_Target, 40, 40);
    // Setting green at the sheet's origin shows the cell for graphic 45 copies nothing, not even
    // from the sheet's first cell.
    EXPECT_EQ(PixelOf(&m_Target, 40, 40), 0u);
}

TEST_F(SpriteDrawTest, IconsOfItemsAndWildNumbers)
{
    DrawIcon(&m_Target, 10, 20, SHEET_ITEM, 16, 0);
    // The blue pixel at (34, 19) of the small item sheet lands at (12, 23), 2 and 3 past (10, 20).
    EXPECT_EQ(PixelOf(&m_Target, 12, 23) & 0xFFFFFF, BLUE & 0xFFFFFF);
    // Far-off graphic numbers and kinds from -1 to 5 are drawn with nothing checked: the case
    // passes as long as every call returns.
    for (int g : {-1000000, -1, 0, 119, 120, 1000000}) {
        for (int kind = -1; kind <= 5; ++kind) DrawIcon(&m_Target, 3, 3, kind, g, g);
    }
}

}  // namespace
