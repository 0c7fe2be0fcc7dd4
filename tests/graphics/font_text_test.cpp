/*
 * Tests Font drawing on each text mode with fake glyphs in place. It covers cell layout of single-
 * and double-byte characters, spaces and line breaks, glyph caches, symbol substitution, window
 * boxes and digit strips. A second fixture measures and draws text on a 32-bit blitter display
 * with a proportional face. A last test draws into a system-memory surface on the device. The
 * fixtures open the display in SetUp and release font surfaces before the display closes in
 * TearDown.
 */
#include "text_fixture.h"

#include "graphics/dd_pictures.h"

#include <string>

namespace {

class FontText : public ::testing::TestWithParam<TestMode> {
protected:
    void SetUp() override
    {
        m_pDisplay = std::make_unique<cDisplay>(GetParam());
        ASSERT_TRUE(m_pDisplay->Open());
        DDFillSurface(&g_BackBuffer, 3);
        m_dwBack = PixelOf(&g_BackBuffer, 0, 0);
    }
    void TearDown() override
    {
        m_Font.ReleaseSurfaces();
        m_Cached.ReleaseSurfaces();
        m_pDisplay.reset();
    }
    void MakeFont(Font& f, int bCache, DDSURFACEDATA* lpSymbols = nullptr)
    {
        // Palette colour 240 is the frame colour that the window test reads back.
        ASSERT_EQ(f.Create("ＭＳ ゴシック", 0, 16, 16, 16, 241, nullptr, 1, 240, lpSymbols, bCache), 1);
    }
    bool InkedAt(int x, int y) { return Inked(&g_BackBuffer, x, y, m_dwBack); }

    // m_Glyphs is declared first, so it is destroyed last, after the fonts and the display.
    cFakeGlyphScope m_Glyphs;
    std::unique_ptr<cDisplay> m_pDisplay;
    Font m_Font, m_Cached;
    DWORD m_dwBack = 0;
};

TEST_P(FontText, EveryCharacterTakesOneCellWhateverItsBytes)
{
    MakeFont(m_Font, 0);
    m_Font.DrawText(&g_BackBuffer, 100, 50, "AB");
    // A single byte sits an eighth of a cell in and a sixteenth less one
    // row down; the fake glyph starts one row below its line.
    EXPECT_TRUE(InkedAt(102, 51));
    EXPECT_TRUE(InkedAt(118, 51));
    EXPECT_FALSE(InkedAt(102, 50));
    EXPECT_FALSE(InkedAt(105, 51));
    EXPECT_FALSE(InkedAt(101, 51));
    // A double-byte character sits at its cell's own left edge, so with the fake glyph one row
    // down its ink starts at 200,81. The next character starts at 216.
    m_Font.DrawText(&g_BackBuffer, 200, 80, "あい");
    EXPECT_TRUE(InkedAt(200, 81));
    EXPECT_TRUE(InkedAt(216, 81));
    EXPECT_FALSE(InkedAt(208, 81));
    // A space and a full-width space only advance.
    m_Font.DrawText(&g_BackBuffer, 300, 120, " 　A");
    EXPECT_FALSE(InkedAt(302, 121));
    EXPECT_FALSE(InkedAt(316, 121));
    EXPECT_TRUE(InkedAt(334, 121));
    // A line break starts the next line a cell lower at the left edge.
    m_Font.DrawText(&g_BackBuffer, 400, 200, "A\nB");
    EXPECT_TRUE(InkedAt(402, 217));
    EXPECT_FALSE(InkedAt(418, 201));
}

TEST_P(FontText, CachedGlyphsGiveTheSamePixelsAsDrawnOnes)
{
    MakeFont(m_Font, 0);
    MakeFont(m_Cached, 1);
    // Both sheets must exist before the cached and uncached outputs are compared.
    ASSERT_NE(m_Cached.m_lpFastFont_Half, nullptr);
    ASSERT_NE(m_Cached.m_lpFastFont_FullAdd, nullptr);
    // "あ" comes from the fixed list, "漢" is added when first drawn.
    const char* text = "Ag1あ漢!";
    m_Font.DrawText(&g_BackBuffer, 0, 0, text);
    m_Cached.DrawText(&g_BackBuffer, 0, 100, text);
    // nBefore is taken after the first cached drawing, so it already counts 漢.
    const int nBefore = m_Cached.m_lpFastFont_FullAdd->nCount;
    EXPECT_NE(m_Cached.m_lpFastFont_FullAdd->Find("漢"), nullptr);
    // The same pixels are inked (a 16-bit device keeps one bit less of
    // green in a sheet than in the back buffer, so colours are not compared).
    int nDiff = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 112; ++x) nDiff += InkedAt(x, y) != InkedAt(x, y + 100);
    EXPECT_EQ(nDiff, 0);
    // 漢 is the fifth cell, at 64, and is inked at its edge. The sixth cell, !, is at 80 and is
    // inked two pixels in, as a single byte.
    EXPECT_TRUE(InkedAt(64, 101));
    EXPECT_TRUE(InkedAt(82, 101));
    // Drawing it again takes the cell it already has.
    m_Cached.DrawText(&g_BackBuffer, 0, 200, "漢");
    EXPECT_EQ(m_Cached.m_lpFastFont_FullAdd->nCount, nBefore);
}

TEST_P(FontText, AFullCacheDrawsNewCharactersDirectly)
{
    MakeFont(m_Cached, 1);
    FastFont* f = m_Cached.m_lpFastFont_FullAdd;
    ASSERT_NE(f, nullptr);
    // A fresh cache already holds 258 characters. The sheet takes 1024 on the device and 960 on
    // the blitter.
    EXPECT_EQ(f->nCount, 258);
    EXPECT_EQ(f->nCapacity, g_lpDTCon ? 1024 : 960);
    // Kanji from 0x889F on, enough to fill the sheet and one more line.
    std::string text;
    int nAdded = 0;
    // Trail bytes run 0x40..0xFC without 0x7F, and lead 0x88 starts at 0x9F. This gives 1100
    // distinct two-byte characters, more than either capacity.
    for (int lead = 0x88; lead <= 0x9F && nAdded < 1100; ++lead)
        for (int trail = 0x40; trail <= 0xFC && nAdded < 1100; ++trail) {
            if (trail == 0x7F || (lead == 0x88 && trail < 0x9F)) continue;
            text += static_cast<char>(lead);
            text += static_cast<char>(trail);
            ++nAdded;
        }
    m_Cached.DrawText(&g_BackBuffer, 0, 300, text.c_str());
    EXPECT_EQ(f->nCount, f->nCapacity);
    // listChar grows in step with nCount and also stops at the capacity.
    EXPECT_EQ(static_cast<int>(f->listChar.size()), f->nCapacity);
    // One never seen before: still drawn, still not cached.
    m_Cached.DrawText(&g_BackBuffer, 40, 400, "\xE0\x40");
    EXPECT_EQ(f->nCount, f->nCapacity);
    EXPECT_EQ(f->Find("\xE0\x40"), nullptr);
    EXPECT_TRUE(InkedAt(40, 401));
}

TEST_P(FontText, SymbolsReplaceLowerCaseLettersUnlessPlain)
{
    // Symbol cells of 16 x 16, each filled with palette colour 10 + letter.
    DDSURFACEDATA symbols;
    ASSERT_TRUE(DDCreateSurface(&symbols, 16 * 26, 16, 1, 0, 0, 0, 0));
    for (int i = 0; i < 26; ++i) DDFillRect(&symbols, i * 16, 0, 16, 16, static_cast<DWORD>(10 + i));
    MakeFont(m_Font, 0, &symbols);
    m_Font.bSymbols = 1;
    m_Font.DrawText(&g_BackBuffer, 0, 0, "Ab");
    // b is letter 1, so it is replaced by symbol cell 1, colour 11, read at the centre of the
    // second text cell. The upper-case A is still drawn as a glyph.
    EXPECT_EQ(PixelOf(&g_BackBuffer, 16 + 8, 8), FilledValue(&g_BackBuffer, 600, 400, 11));
    EXPECT_TRUE(InkedAt(2, 1));
    // With the last argument 1 the text is drawn plain. The centre of b is not inked, and its
    // glyph ink starts at 18,41.
    m_Font.DrawText(&g_BackBuffer, 0, 40, "Ab", 1);
    EXPECT_FALSE(InkedAt(16 + 8, 48));
    EXPECT_TRUE(InkedAt(18, 41));
    m_Font.ReleaseSurfaces();
    DDReleaseSurface(&symbols);
}

TEST_P(FontText, WindowBoxesCentreAndSizeThemselves)
{
    DDSURFACEDATA window;
    ASSERT_TRUE(DDCreateSurface(&window, 640, 480, 1, 0, 0, 0, 0));
    ASSERT_EQ(m_Font.Create("ＭＳ ゴシック", 0, 16, 16, 16, 241, &window, 1, 240, nullptr, 0), 1);
    const DWORD dwFrame = FilledValue(&g_BackBuffer, 630, 470, 240);
    // x = 10000: 640 / 2 - 200 / 2 = 220; the frame lies one pixel outside.
    m_Font.DrawWindow(&g_BackBuffer, 10000, 100, 200, 50);
    EXPECT_EQ(PixelOf(&g_BackBuffer, 219, 99), dwFrame);
    // The far frame corner is 220 + 200, 100 + 50, one pixel past the 200 x 50 box. x = 218 lies
    // outside the one-pixel frame.
    EXPECT_EQ(PixelOf(&g_BackBuffer, 420, 150), dwFrame);
    EXPECT_NE(PixelOf(&g_BackBuffer, 218, 99), dwFrame);
    // Width from the text: margin 8 + 5 cells of 16 = 88.
    m_Font.DrawWindowText(&g_BackBuffer, 20, 300, 0, 0, "ABCDE", 8);
    // The box spans x 20..107, so the frame sits at 19 and at 108 = 19 + 89. With one 16-row line,
    // the bottom frame row is 316.
    EXPECT_EQ(PixelOf(&g_BackBuffer, 19 + 89, 299), dwFrame);
    EXPECT_NE(PixelOf(&g_BackBuffer, 19 + 90, 299), dwFrame);
    EXPECT_EQ(PixelOf(&g_BackBuffer, 19, 300 + 16), dwFrame);
    // The text starts after the 8-pixel margin at 28, and single-byte ink begins two pixels
    // further in.
    EXPECT_TRUE(InkedAt(20 + 8 + 2, 301));
    m_Font.ReleaseSurfaces();
    DDReleaseSurface(&window);
}

TEST_P(FontText, DigitStripsHoldTheTenDigitsInCells)
{
    MakeFont(m_Font, 0);
    DDSURFACEDATA strip;
    DDSURFACEINFO info;
    info.bColorKey = 1;
    DDFONTINFO fi = g_FontTable[1];
    ASSERT_EQ(DDCreateDigitSurfaces(&strip, &info, 1, &m_Font, &fi), 1);
    // Ten digit cells of 16 x 16 give a strip of 160 x 16.
    EXPECT_EQ(strip.nWidth, 160);
    EXPECT_EQ(strip.nHeight, 16);
    // dwKey is the strip value of palette entry 0, which the fixture makes the transparent colour.
    const DWORD dwKey = FilledValue(&strip, 15, 15, 0);
    for (int d = 0; d < 10; ++d) EXPECT_TRUE(Inked(&strip, d * 16 + 2, 1, dwKey)) << d;
    EXPECT_FALSE(Inked(&strip, 8, 8, dwKey));
    DDReleaseSurface(&strip);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, FontText, ::testing::ValuesIn(TEXT_MODES), TextModeName);

class FontMeasure : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Display.Open());
        ASSERT_EQ(m_Font.Create("ＭＳ Ｐゴシック", 0, 16, 16, 16, 241, nullptr, 1, 240, nullptr, 0), 1);
    }
    void TearDown() override { m_Font.ReleaseSurfaces(); }
    SIZE Cells(const char* text)
    {
        // s starts at -1,-1, so a field that MeasureText leaves unset would show.
        SIZE s{-1, -1};
        m_Font.MeasureText(&s, text);
        return s;
    }
    cFakeGlyphScope m_Glyphs;
    // The member display is built before SetUp checks that it opened, and after m_Glyphs.
    cDisplay m_Display{TestMode{0, 32, 1}};
    Font m_Font;
};

TEST_F(FontMeasure, CellsCountCharactersAndLines)
{
    struct CASE {
        const char* text;
        int cx, cy;
    };
    // Each line counts one 16-row line even when empty. A lone line break gives two rows of width
    // 0, and the empty string gives one row.
    const CASE cases[] = {
        {"AB", 32, 16}, {"あいう", 48, 16}, {"AB\nあいう", 48, 32}, {"\n", 0, 32}, {"A\n", 16, 32}, {"", 0, 16},
    };
    for (const CASE& c : cases) {
        const SIZE s = Cells(c.text);
        EXPECT_EQ(s.cx, c.cx) << c.text;
        EXPECT_EQ(s.cy, c.cy) << c.text;
    }
    // A line is measured up to 511 bytes.
    const SIZE s = Cells(std::string(600, 'A').c_str());
    EXPECT_EQ(s.cx, 511 * 16);
}

TEST_F(FontMeasure, TheFontsOwnWidthsMeasureTheWidestLine)
{
    SIZE s{};
    // Rows still count 16 each, but the width comes from the face's character widths instead of
    // whole cells.
    m_Font.MeasureTextGdi(&s, "AB\nあ");
    EXPECT_EQ(s.cx, 12);
    EXPECT_EQ(s.cy, 32);
}

TEST_F(FontMeasure, BracketsOfTheProportionalFaceMoveAQuarterCell)
{
    DDFillSurface(&g_BackBuffer, 3);
    const DWORD bg = PixelOf(&g_BackBuffer, 0, 0);
    // Both the single-byte and the full-width bracket are shifted a quarter of 16, that is 4
    // pixels, right of where their ink would otherwise start.
    m_Font.DrawText(&g_BackBuffer, 0, 0, "(（");
    EXPECT_TRUE(Inked(&g_BackBuffer, 2 + 4, 1, bg));
    EXPECT_FALSE(Inked(&g_BackBuffer, 2, 1, bg));
    EXPECT_TRUE(Inked(&g_BackBuffer, 16 + 4, 1, bg));
    EXPECT_FALSE(Inked(&g_BackBuffer, 16, 1, bg));
    // Centred glyphs need no such help.
    m_Font.bCenterGlyph = 1;
    DDFillSurface(&g_BackBuffer, 3);
    m_Font.DrawText(&g_BackBuffer, 0, 0, "(");
    // 16 / 2 - 6 / 2 = 5 across, 16 / 2 - 9 / 2 = 4 down, glyph one lower.
    EXPECT_TRUE(Inked(&g_BackBuffer, 5, 5, bg));
    EXPECT_FALSE(Inked(&g_BackBuffer, 4, 5, bg));
}

TEST_F(FontMeasure, FormattedTextIsCutAtItsBuffer)
{
    const std::string longText(1000, 'x');
    cFakeGlyphs::Asked().clear();
    // The formatted string is cut so that only 255 characters reach the glyph source. The window
    // form keeps 511.
    m_Font.DrawTextF(&g_BackBuffer, 0, 0, "%s", longText.c_str());
    EXPECT_EQ(cFakeGlyphs::Asked().size(), 255u);
    cFakeGlyphs::Asked().clear();
    m_Font.DrawWindowTextF(&g_BackBuffer, 0, 0, 0, 0, "%s", longText.c_str());
    EXPECT_EQ(cFakeGlyphs::Asked().size(), 511u);
}

TEST(FontDevice, TextIntoASystemMemorySurfaceGoesThroughTheWorkSurface)
{
    cFakeGlyphScope glyphs;
    cDisplay display(TestMode{1, 32, 1});
    ASSERT_TRUE(display.Open());
    Font font;
    ASSERT_EQ(font.Create("ＭＳ ゴシック", 0, 16, 16, 16, 241, nullptr, 1, 240, nullptr, 0), 1);
    DDSURFACEDATA sys;
    // The surface is placed in system memory on the device, the case the Work surface serves.
    ASSERT_TRUE(DDCreateSurface(&sys, 64, 32, 1, 1, DTMEMORYTYPE_SYSTEM, 0, 0));
    DDFillSurface(&sys, 5);
    const DWORD bg = PixelOf(&sys, 0, 0);
    font.DrawText(&sys, 0, 0, "A");
    EXPECT_TRUE(Inked(&sys, 2, 1, bg));
    EXPECT_EQ(PixelOf(&sys, 10, 10), bg);
    // The glyph was drawn into the work surface first.
    EXPECT_EQ(PixelOf(&font.Work, 2, 1), PixelOf(&sys, 2, 1));
    // Font surfaces, Work among them, are released before the surface and before the display
    // closes.
    font.ReleaseSurfaces();
    DDReleaseSurface(&sys);
}

}  // namespace
