/*
 * Checks the size, lifetime, placement and drawing of pictures on the play fixture's 640 x 480
 * screen. Make builds a picture through Init with only the fields under test, and Where calls
 * Place and expects it to succeed. Scroll moves the scene's camera, so each placement can be
 * compared before and after.
 */
#include "actors/picture.h"

#include "screen_objects_fixture.h"

namespace {

class PictureTest : public ScreenObjectsFixture {
protected:
    // A picture of w x h at nFactor per cent; the rest as given.
    cPicture Make(int nPos, int nBlockX, int nBlockY, int bFix, int nW = 32, int nH = 32, int nFactor = 100,
                  int nOwner = 0)
    {
        cPicture p;
        p.Init(1, nPos, nBlockX, nBlockY, 0, 0, nW, nH, bFix, 0, nFactor, 1, 0, 0, nOwner, 0, 0);
        return p;
    }
    void Scroll(double dx, double dy)
    {
        m_pScene->m_ScrollX.dPos += dx;
        m_pScene->m_ScrollY.dPos += dy;
    }
    std::pair<int, int> Where(cPicture& p)
    {
        int x = 0, y = 0;
        EXPECT_TRUE(p.Place(&x, &y));
        return {x, y};
    }
};

TEST_F(PictureTest, SizeInPerCent)
{
    // 33 and 21 at 150 per cent are 49.5 and 31.5, rounded to 50 and 32. Any factor other than 100
    // marks the picture stretched.
    cPicture p = Make(0, 0, 0, 0, 33, 21, 150);
    EXPECT_EQ(p.m_nWidth, 50);
    EXPECT_EQ(p.m_nHeight, 32);
    EXPECT_EQ(p.m_bStretch, 1);
    EXPECT_EQ(Make(0, 0, 0, 0, 33, 21, 100).m_bStretch, 0);
}

TEST_F(PictureTest, ATimedPictureIsDrawnForItsFrames)
{
    cPicture p;
    p.Init(1, 0, 0, 0, 0, 0, 8, 8, 1, 0, 100, PICTIME_FRAMES, 6, 0, 0, 0, 0);
    int nDrawn = 0;
    while (!p.UpdateDraw(&g_BackBuffer, nullptr, 0)) ASSERT_LT(++nDrawn, 100);
    EXPECT_EQ(nDrawn, 6);
    // Frozen frames of another wait do not count its time; its own do.
    p.Init(1, 0, 0, 0, 0, 0, 8, 8, 1, 0, 100, PICTIME_FRAMES, 0, 0, 0, 0, 0);
    EXPECT_EQ(p.UpdateDraw(&g_BackBuffer, nullptr, 1), 0);
    EXPECT_EQ(p.UpdateDraw(&g_BackBuffer, nullptr, 0), 1);
    // With the argument after the frame count set, the frozen frame counts as the picture's own.
    p.Init(1, 0, 0, 0, 0, 0, 8, 8, 1, 0, 100, PICTIME_FRAMES, 0, 1, 0, 0, 0);
    EXPECT_EQ(p.UpdateDraw(&g_BackBuffer, nullptr, 1), 1);
}

TEST_F(PictureTest, ScreenPositionsStayOrScrollWithTheStage)
{
    cPicture centred = Make(PICPOS_SCREEN_CENTER, 0, 0, 1);
    cPicture anchored = Make(PICPOS_SCREEN_CENTER, 0, 0, 0);
    cPicture screen = Make(PICPOS_SCREEN, 2, 3, 0);
    // Centred means 320 - 16 and 240 - 16 for a 32 x 32 picture, and block (2, 3) is 64, 96.
    EXPECT_EQ(Where(centred), std::make_pair(304, 224));
    EXPECT_EQ(Where(anchored), std::make_pair(304, 224));
    EXPECT_EQ(Where(screen), std::make_pair(64, 96));
    // The anchored and screen pictures move by the scroll's whole pixels, (-10, +3) here, while
    // the fixed centred one stays.
    Scroll(10.25, -3);
    EXPECT_EQ(Where(centred), std::make_pair(304, 224));
    EXPECT_EQ(Where(anchored), std::make_pair(294, 227));
    EXPECT_EQ(Where(screen), std::make_pair(54, 99));
}

TEST_F(PictureTest, StagePositionsFollowTheStageOrStayWhenFixed)
{
    cPicture stage = Make(PICPOS_STAGE, 2, 3, 0);
    cPicture fixed = Make(PICPOS_STAGE, 2, 3, 1);
    EXPECT_EQ(Where(stage), std::make_pair(64, 96));
    EXPECT_EQ(Where(fixed), std::make_pair(64, 96));
    // The stage picture moves against the scroll, and the fixed one keeps its screen place.
    Scroll(20, 8);
    EXPECT_EQ(Where(stage), std::make_pair(44, 88));
    EXPECT_EQ(Where(fixed), std::make_pair(64, 96));
}

TEST_F(PictureTest, PicturesOnTheirOwner)
{
    cComChara& owner = g_ComCharas.emplace_back();
    owner.m_nObjNo = 4;
    owner.m_dX = 400;
    owner.m_dY = 500;
    owner.m_nWidth = 20;
    owner.m_nHeight = 30;
    // Fixed at creation: the block fields hold the stage position.
    cPicture atStart = Make(PICPOS_CHARA_CENTER, 0, 0, 0, 32, 32, 100, 4);
    atStart.SetPos(atStart.m_nBlockX, atStart.m_nBlockY);
    // This is the owner's centre (400 + 20 / 2, 500 + 30 / 2) less half the picture.
    EXPECT_EQ(atStart.m_nBlockX, 410 - 16);
    EXPECT_EQ(atStart.m_nBlockY, 515 - 16);
    owner.m_dX += 50;
    // Moving the owner leaves the picture where it was; the screen position is the stage one less
    // 320 on each axis.
    EXPECT_EQ(Where(atStart), std::make_pair(394 - 320, 499 - 320));
    // Following its owner, and staying at its last centre once it is gone.
    g_System.m_nRule833 = 1;
    cPicture follows = Make(PICPOS_CHARA_CENTER, 0, 0, 0, 32, 32, 100, 4);
    // The owner is now at 450, so its centre is 460, less 16.
    EXPECT_EQ(Where(follows), std::make_pair(444 - 320, 499 - 320));
    owner.m_dX += 10;
    EXPECT_EQ(Where(follows), std::make_pair(454 - 320, 499 - 320));
    g_ComCharas.clear();
    EXPECT_EQ(Where(follows), std::make_pair(454 - 320, 499 - 320));
}

TEST_F(PictureTest, DrawsAtItsSizeOrStretched)
{
    DDSURFACEDATA pic;
    ASSERT_TRUE(DDCreateSurface(&pic, 4, 4, 1, 0, 0, 0, 0));
    DDFillSurfaceColor(&pic, 0xFF00FF00u);
    cPicture p = Make(PICPOS_SCREEN, 1, 1, 1, 4, 4, 100);
    EXPECT_EQ(p.UpdateDraw(&g_BackBuffer, &pic, 0), 0);
    // A 4 x 4 picture at block (1, 1) covers pixels 32 to 35.
    EXPECT_TRUE(InkedAt(35, 35));
    EXPECT_FALSE(InkedAt(36, 36));
    cPicture big = Make(PICPOS_SCREEN, 3, 3, 1, 4, 4, 200);
    EXPECT_EQ(big.UpdateDraw(&g_BackBuffer, &pic, 0), 0);
    // At 200 per cent from block 3, it covers pixels 96 to 103.
    EXPECT_TRUE(InkedAt(96 + 7, 96 + 7));
    EXPECT_FALSE(InkedAt(96 + 8, 96 + 8));
    DDReleaseSurface(&pic);
}

}  // namespace
