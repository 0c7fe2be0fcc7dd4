#include "actors/message_wnd.h"

#include "data/play_record.h"
#include "screen_objects_fixture.h"

#include <iterator>
#include <string>

namespace {

class MessageWndTest : public ScreenObjectsFixture {
protected:
    // A text window with the given position, time and owner; the rest 0.
    cMessageWnd& AddText(const char* szText, int nPos, int nTime, int nFrames, int nOwner = 0, int bCodes = 0)
    {
        cMessageWnd& w = m_pScene->m_lstMessage.emplace_back();
        w.Init(MSGWND_TEXT, szText, 0, 0, 0, nPos, 0, 0, 0, 0, 0, 0, nTime, nFrames, 0, nOwner, 1, bCodes, bCodes, 1,
               0, 0, 0, 0);
        return w;
    }
};

TEST_F(MessageWndTest, LayoutIsTheWidestLineAndTheLinesWithAMargin)
{
    int w = 0, h = 0;
    cMessageWnd::Layout("AB\nCDEF", &w, &h);
    EXPECT_EQ(w, 4 * 16 + 2);
    EXPECT_EQ(h, 2 * 16 + 2);
    cMessageWnd::Layout("\x82\xa0\x82\xa2", &w, &h);
    EXPECT_EQ(w, 2 * 16 + 2);
    EXPECT_EQ(h, 16 + 2);
    // A font drawing by its glyphs' own widths is measured by them.
    MakeMessageFont(0);
    cMessageWnd::Layout("AB\nCDEF", &w, &h);
    EXPECT_EQ(w, 4 * 6 + 2);
    EXPECT_EQ(h, 2 * 16 + 2);
}

TEST_F(MessageWndTest, TheWholeTextIsDrawnIntoTheWindow)
{
    // Single-byte characters take whole cells when drawn; the window is
    // as wide as the cells, so the last one is not cut.
    cMessageWnd& w = AddText("ABCD", MSGPOS_SCREEN, MSGTIME_UNTIL_STAGE_END, 0);
    w.m_nOfsX = w.m_nOfsY = 100;
    ASSERT_EQ(w.m_nWidth, 66);
    EXPECT_EQ(w.Update(&g_BackBuffer, 0), 0);
    // The fourth glyph: 1 + 3 cells + an eighth of a cell in, a row down.
    EXPECT_TRUE(InkedAt(100 + 1 + 48 + 2, 100 + 2));
    EXPECT_TRUE(InkedAt(100 + 1 + 2, 100 + 2));
    EXPECT_FALSE(InkedAt(100 + 1 + 48 + 6, 100 + 2));
}

// The same on the device: its font measures its cells, and the text drawn
// into the window's render target is copied whole.
class MessageWndDeviceTest : public MessageWndTest {
protected:
    TestMode Mode() const override { return TestMode{1, 32, 1}; }
};

TEST_F(MessageWndDeviceTest, TheWholeTextIsDrawnIntoTheWindow)
{
    int w = 0, h = 0;
    cMessageWnd::Layout("AB\nCDEF", &w, &h);
    EXPECT_EQ(w, 66);
    EXPECT_EQ(h, 34);
    cMessageWnd& wnd = AddText("ABCD", MSGPOS_SCREEN, MSGTIME_UNTIL_STAGE_END, 0);
    wnd.m_nOfsX = wnd.m_nOfsY = 100;
    EXPECT_EQ(wnd.Update(&g_BackBuffer, 0), 0);
    EXPECT_TRUE(InkedAt(100 + 1 + 48 + 2, 100 + 2));
    EXPECT_TRUE(InkedAt(100 + 1 + 2, 100 + 2));
}

struct PlaceCase {
    int nPos;
    int nBlockX, nBlockY, nOfsX, nOfsY;
    int bKeep;
    int nX, nY;
};

TEST_F(MessageWndTest, PlacesByModeAndKeepsOnTheScreen)
{
    // An owner at map (500.7, 400.2) drawn 32 x 48 with offsets (4, 8);
    // the camera at (320.9, 320); windows of 2 x 18 pixels ("" measured).
    cComChara& owner = g_ComCharas.emplace_back();
    owner.m_nObjNo = 5;
    owner.m_dX = 500.7;
    owner.m_dY = 400.2;
    owner.m_nDrawW = 32;
    owner.m_nDrawH = 48;
    owner.m_nDrawOfsX = 4;
    owner.m_nDrawOfsY = 8;
    m_pScene->m_ScrollX.dPos = 320.9;
    const PlaceCase cases[] = {
        {MSGPOS_SCREEN_CENTER, 0, 0, 10, -10, 0, 10 - 1 + 320, -10 - 9 + 240},
        {MSGPOS_SELF_ABOVE, 0, 0, 3, 0, 0, 180 + 16 + 3 - 1 - 4, 80 - 8 - 18},
        {MSGPOS_HERO_BELOW, 0, 0, 0, 2, 0, 180 + 16 - 1 - 4, 80 + 48 - 8 + 1 + 2},
        {MSGPOS_SELF_CENTER, 0, 0, 0, 0, 0, 180 + 16 - 1 - 4, 80 + 24 - 9 - 8},
        {MSGPOS_SCREEN, 2, 3, 5, 6, 0, 5 + 64, 6 + 96},
        {MSGPOS_STAGE, 2, 3, 5, 6, 0, (2 + 10) * 32 + 5 - 320, (3 + 10) * 32 + 6 - 320},
        {MSGPOS_SCREEN, 0, 0, -5, 3, 1, 0, 20},
        {MSGPOS_SCREEN, 20, 15, 0, 0, 1, 638, 462},
    };
    for (const PlaceCase& c : cases) {
        cMessageWnd w;
        w.Init(MSGWND_TEXT, "", 0, 0, 0, c.nPos, c.nBlockX, c.nBlockY, c.nOfsX, c.nOfsY, c.bKeep, 1, 1, 0, 0, 5, 1, 0,
               0, 0, 0, 0, 0, 0);
        int x = 0, y = 0;
        ASSERT_TRUE(w.Place(&x, &y)) << c.nPos;
        EXPECT_EQ(x, c.nX) << "mode " << c.nPos;
        EXPECT_EQ(y, c.nY) << "mode " << c.nPos;
        w.ReleaseSurface();
    }
}

TEST_F(MessageWndTest, FixedAndAnchoredPositions)
{
    cComChara& owner = g_ComCharas.emplace_back();
    owner.m_nObjNo = 5;
    owner.m_dX = 500;
    owner.m_dY = 400;
    // Above its owner and fixed: stays where it appeared on the screen.
    cMessageWnd fixed;
    fixed.Init(MSGWND_TIMER, nullptr, 0, 0, 0, MSGPOS_SELF_ABOVE, 0, 0, 0, 0, 0, 1, 1, 0, 0, 5, 1, 0, 0, 0, 0, 0, 0,
               0);
    // At the screen centre and not fixed: anchored in the stage.
    cMessageWnd anchored;
    anchored.Init(MSGWND_TIMER, nullptr, 0, 0, 0, MSGPOS_SCREEN_CENTER, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0,
                  0, 0);
    int x0 = 0, y0 = 0, ax0 = 0, ay0 = 0, x = 0, y = 0;
    ASSERT_TRUE(fixed.Place(&x0, &y0));
    ASSERT_TRUE(anchored.Place(&ax0, &ay0));
    EXPECT_EQ(ax0, 320 - 8);
    owner.m_dX += 40;
    m_pScene->m_ScrollX.dPos += 10;
    m_pScene->m_ScrollY.dPos += 4;
    ASSERT_TRUE(fixed.Place(&x, &y));
    EXPECT_EQ(x, x0);
    EXPECT_EQ(y, y0);
    ASSERT_TRUE(anchored.Place(&x, &y));
    EXPECT_EQ(x, ax0 - 10);
    EXPECT_EQ(y, ay0 - 4);
}

TEST_F(MessageWndTest, TimedWindowsCountTheirFramesAndWaitWhileFrozen)
{
    cMessageWnd& w = AddText("A", MSGPOS_SCREEN_CENTER, MSGTIME_FRAMES, 3);
    ASSERT_EQ(Off_Msg.size(), 1u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(w.Update(&g_BackBuffer, 0), 0) << i;
    // A frozen frame of another wait does not count this window's time.
    EXPECT_EQ(w.Update(&g_BackBuffer, 1), 0);
    EXPECT_EQ(w.Update(&g_BackBuffer, 0), 1);
    EXPECT_TRUE(Off_Msg.empty());
    EXPECT_TRUE(g_PicInfoList2.empty());

    // The window that stopped the game counts in frozen frames.
    cMessageWnd own;
    own.Init(MSGWND_TIMER, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, MSGTIME_FRAMES, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(own.Update(&g_BackBuffer, 1), 0);
    EXPECT_EQ(own.Update(&g_BackBuffer, 1), 1);

    // Windows shown until a key or the stage end never finish by themselves.
    cMessageWnd& keyed = AddText("A", MSGPOS_SCREEN_CENTER, MSGTIME_UNTIL_KEY, 0);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(keyed.Update(&g_BackBuffer, i & 1), 0);
}

TEST_F(MessageWndTest, AWindowWhoseOwnerHasGone)
{
    cMessageWnd& text = AddText("A", MSGPOS_SELF_ABOVE, MSGTIME_UNTIL_STAGE_END, 0, 9);
    EXPECT_EQ(text.Update(&g_BackBuffer, 0), 1);
    EXPECT_TRUE(Off_Msg.empty());
    // An icon keeps counting its time but draws nothing.
    cMessageWnd icon;
    icon.Init(MSGWND_NOTICE_ICON, nullptr, 0, 0, 0, MSGPOS_HERO_ABOVE, 0, 0, 0, 0, 0, 1, MSGTIME_FRAMES, 2, 1, 9, 0, 0,
              0, 0, 0, 0, 0, 0);
    EXPECT_EQ(icon.Update(&g_BackBuffer, 0), 0);
    EXPECT_EQ(icon.Update(&g_BackBuffer, 0), 0);
    EXPECT_EQ(icon.Update(&g_BackBuffer, 0), 1);
}

TEST_F(MessageWndTest, ARefreshedValueThatGrowsGetsAWiderSurfaceInItsPlace)
{
    g_PlayRecord.m_vecVar.assign(GAME_VARS, 0);
    g_PlayRecord.m_vecVar[1] = 9;
    m_pScene->m_vecStageVar.assign(STAGE_VARS, 0);
    AddText("first", MSGPOS_SCREEN_CENTER, MSGTIME_UNTIL_STAGE_END, 0);
    cMessageWnd& w = AddText("#C1", MSGPOS_SCREEN_CENTER, MSGTIME_UNTIL_STAGE_END, 0, 0, 1);
    AddText("last", MSGPOS_SCREEN_CENTER, MSGTIME_UNTIL_STAGE_END, 0);
    ASSERT_EQ(w.m_strText, "9");
    ASSERT_EQ(w.m_nWidth, 18);
    ASSERT_EQ(w.m_pSurface, &*std::next(Off_Msg.begin(), 1));
    g_PlayRecord.m_vecVar[1] = 10;
    m_pScene->m_nFrame = 4;
    EXPECT_EQ(w.Update(&g_BackBuffer, 0), 0);
    EXPECT_EQ(w.m_strText, "10");
    EXPECT_EQ(w.m_nWidth, 34);
    ASSERT_EQ(Off_Msg.size(), 3u);
    ASSERT_EQ(g_PicInfoList2.size(), 3u);
    EXPECT_EQ(w.m_pSurface, &*std::next(Off_Msg.begin(), 1));
    EXPECT_EQ(w.m_pSurface->nWidth, 34);
}

TEST_F(MessageWndTest, AKeyWaitWindowOpensBeforeItsTextShows)
{
    cMessageWnd& w = m_pScene->m_lstMessage.emplace_back();
    w.Init(MSGWND_TEXT, "A", 0, 0, 0, MSGPOS_SCREEN, 0, 0, 100, 100, 0, 1, MSGTIME_UNTIL_KEY, 0, 1, 0, 0, 0, 0, 0, 0,
           0, 0, 0);
    for (int i = 1; i < 10; ++i) {
        w.Update(&g_BackBuffer, 1);
        EXPECT_FALSE(InkedAt(103, 102)) << i;
    }
    w.Update(&g_BackBuffer, 1);
    EXPECT_TRUE(InkedAt(103, 102));
}

}  // namespace
