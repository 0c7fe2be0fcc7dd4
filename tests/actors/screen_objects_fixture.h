#pragma once
// The small play scene of the acting objects' tests with a display open on
// the 32-bit blitter (or another back end) and the message font made of
// glyphs of known shapes; the play screen's lists and surfaces are emptied
// at the end.
#include "graphics/text_fixture.h"
#include "graphics/dd_surface_pools.h"
#include "play_fixture.h"

class ScreenObjectsFixture : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        ASSERT_TRUE(m_Display.Open());
        MakeMessageFont(16);
        DDFillSurface(&g_BackBuffer, 3);
        m_dwBack = PixelOf(&g_BackBuffer, 0, 0);
        m_pScene->m_ScrollX.dPos = 320;
        m_pScene->m_ScrollY.dPos = 320;
    }
    void TearDown() override
    {
        m_pScene->m_lstMessage.clear();
        m_pScene->ClearPictures();
        m_pScene->ClearMessageSurfaces();
        g_Font[1].ReleaseSurfaces();
        g_Font[1].lpFont.reset();
        PlayFixture::TearDown();
    }
    void MakeMessageFont(int nCellW)
    {
        ASSERT_EQ(g_Font[1].Create("ＭＳ ゴシック", 0, 16, nCellW, 16, 241, nullptr, 1, 240, nullptr, 0), 1);
    }
    bool InkedAt(int x, int y) { return Inked(&g_BackBuffer, x, y, m_dwBack); }

    cFakeGlyphScope m_Glyphs;
    cDisplay m_Display{TestMode{0, 32, 1}};
    DWORD m_dwBack = 0;
};
