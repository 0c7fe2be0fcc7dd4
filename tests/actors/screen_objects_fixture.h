#pragma once
// The small play scene of the acting objects' tests with a display open on
// the 32-bit blitter (or the back end a test names) and the message font made of
// glyphs of known shapes; the play screen's lists and surfaces are emptied
// at the end.
#include "graphics/text_fixture.h"
#include "graphics/dd_surface_pools.h"
#include "play_fixture.h"

#include <memory>

class ScreenObjectsFixture : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        m_pDisplay = std::make_unique<cDisplay>(Mode());
        ASSERT_TRUE(m_pDisplay->Open());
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
        m_pDisplay.reset();
        PlayFixture::TearDown();
    }
    // The back end and depth of the display.
    virtual TestMode Mode() const { return TestMode{0, 32, 1}; }
    void MakeMessageFont(int nCellW)
    {
        ASSERT_EQ(g_Font[1].Create("ＭＳ ゴシック", 0, 16, nCellW, 16, 241, nullptr, 1, 240, nullptr, 0), 1);
    }
    bool InkedAt(int x, int y) { return Inked(&g_BackBuffer, x, y, m_dwBack); }

    cFakeGlyphScope m_Glyphs;
    std::unique_ptr<cDisplay> m_pDisplay;
    DWORD m_dwBack = 0;
};
