/*
 * Draws lists of system texts in a framed window, using fake glyphs that record each character
 * asked for. The display, font 1, a window picture of colour 0 and a filled back buffer are set up
 * for each of two modes. The background value and palette 240's filled value are kept to tell
 * frame, ink and background apart. Drawn joins the recorded characters in order. TearDown puts the
 * text table back.
 */
#include "text_fixture.h"

#include "data/system_record.h"
#include "graphics/text_list.h"

namespace {

// The characters the font was asked to draw, in order.
std::string Drawn()
{
    std::string s;
    for (const std::string& c : cFakeGlyphs::Asked()) s += c;
    return s;
}

class TextList : public ::testing::TestWithParam<TestMode> {
protected:
    void SetUp() override
    {
        m_pDisplay = std::make_unique<cDisplay>(GetParam());
        ASSERT_TRUE(m_pDisplay->Open());
        // A window picture all of the transparent colour: only its frame shows.
        ASSERT_TRUE(DDCreateSurface(&m_Window, 640, 480, 1, 0, 0, 0, 0));
        DDFillSurface(&m_Window, 0);
        ASSERT_EQ(g_Font[1].Create("ＭＳ ゴシック", 0, 16, 16, 16, 241, &m_Window, 1, 240, nullptr, 0), 1);
        m_SavedTexts = g_System.m_vecText;
        // The tests use texts 12 and 13.
        ASSERT_GE(g_System.m_vecText.size(), 29u);
        DDFillSurface(&g_BackBuffer, 3);
        m_dwBack = PixelOf(&g_BackBuffer, 0, 0);
        // The frame value is palette 240, the value passed to Create, measured on a corner pixel
        // that FilledValue restores.
        m_dwFrame = FilledValue(&g_BackBuffer, 639, 479, 240);
        // Setup may ask for glyphs, so the record is cleared to leave only the test's drawing.
        cFakeGlyphs::Asked().clear();
    }
    void TearDown() override
    {
        g_System.m_vecText = m_SavedTexts;
        g_Font[1].ReleaseSurfaces();
        DDReleaseSurface(&m_Window);
        m_pDisplay.reset();
    }
    // Declared first, so the fake glyphs are in place before the display and font exist and are
    // restored after they go.
    cFakeGlyphScope m_Glyphs;
    std::unique_ptr<cDisplay> m_pDisplay;
    DDSURFACEDATA m_Window;
    std::vector<std::string> m_SavedTexts;
    DWORD m_dwBack = 0, m_dwFrame = 0;
};

TEST_P(TextList, AWindowOfTheTextsWithRoomForTheCursor)
{
    // "セーブする" (5) and "やっぱりやめる" (7) with a cursor: 8 cells.
    DrawTextList(100, 50, 12, 2, 1);
    EXPECT_EQ(PixelOf(&g_BackBuffer, 99, 49), m_dwFrame);
    // Eight cells of 16 give a width of 128, and two lines of 16 give a height of 32.
    EXPECT_EQ(PixelOf(&g_BackBuffer, 100 + 128, 50 + 32), m_dwFrame);
    EXPECT_NE(PixelOf(&g_BackBuffer, 100 + 129, 49), m_dwFrame);
    EXPECT_EQ(Drawn(), g_System.m_vecText[12] + g_System.m_vecText[13]);
    // The first character after the cursor's blank, the second line below.
    EXPECT_NE(PixelOf(&g_BackBuffer, 116, 51), m_dwBack);
    EXPECT_EQ(PixelOf(&g_BackBuffer, 100, 51), m_dwBack);
    EXPECT_NE(PixelOf(&g_BackBuffer, 116, 67), m_dwBack);
}

TEST_P(TextList, TextsAreShownAsTheyStandAndCutAtTheBuffer)
{
    g_System.m_vecText[12] = "100%d%s";
    DrawTextList(0, 0, 12, 1, 0);
    EXPECT_EQ(Drawn(), "100%d%s");
    cFakeGlyphs::Asked().clear();
    g_System.m_vecText[12] = std::string(300, 'A');
    g_System.m_vecText[13] = std::string(300, 'B');
    DrawTextList(0, 0, 12, 2, 0);
    // The drawing stops at 510 characters: all 300 A's and 210 B's.
    EXPECT_EQ(Drawn(), std::string(300, 'A') + std::string(210, 'B'));
    cFakeGlyphs::Asked().clear();
    // A count of zero draws nothing.
    DrawTextList(0, 0, 12, 0, 1);
    EXPECT_TRUE(Drawn().empty());
}

INSTANTIATE_TEST_SUITE_P(BackEnds, TextList, ::testing::Values(TestMode{1, 32, 1}, TestMode{0, 16, 0}),
                         TextModeName);

}  // namespace
