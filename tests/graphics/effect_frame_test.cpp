/*
 * Checks the effect blits (digit rows, framed blits, interlaced bands, waves, turn-over and split
 * quarters) on each text test mode, then the palette blend and rotate helpers. Each effect test
 * opens a display and fills the back buffer with palette colour 3. It then judges the output
 * against that background value, or against a source pixel passed through a plain blit by Cell.
 * MakeCells builds the source surface m_Src before any drawing, and TearDown releases it before
 * the display is reset.
 */
#include "text_fixture.h"

#include "graphics/dd_effects.h"

namespace {

class Effects : public ::testing::TestWithParam<TestMode> {
protected:
    void SetUp() override
    {
        // The display is held by pointer so it can be opened in SetUp, where ASSERT stops the
        // test, and closed in TearDown only after m_Src is released.
        m_pDisplay = std::make_unique<cDisplay>(GetParam());
        ASSERT_TRUE(m_pDisplay->Open());
        DDFillSurface(&g_BackBuffer, 3);
        // Drawn compares against this raw value, so any effect pixel that happens to equal palette
        // colour 3 counts as undrawn.
        m_dwBack = PixelOf(&g_BackBuffer, 0, 0);
    }
    void TearDown() override
    {
        DDReleaseSurface(&m_Src);
        m_pDisplay.reset();
    }
    // A keyed source of w x h in cells of cw x ch, cell i filled with
    // palette colour 10 + i.
    void MakeCells(int w, int h, int cw, int ch)
    {
        ASSERT_TRUE(DDCreateSurface(&m_Src, w, h, 1, 0, 0, 0, 0));
        int i = 0;
        // Cells are numbered row by row. For 80 x 8 in 8 x 8 cells, cell i starts at x = 8i, so
        // cell 7 (colour 17) begins at source x = 56.
        for (int y = 0; y < h; y += ch)
            for (int x = 0; x < w; x += cw) DDFillRect(&m_Src, x, y, cw, ch, static_cast<DWORD>(10 + i++));
    }
    // Uses the bottom-right pixel 639,479 as scratch, as Cell does, so the tests keep their
    // drawing away from that corner.
    DWORD Colour(DWORD dwPalNum) { return FilledValue(&g_BackBuffer, 639, 479, dwPalNum); }
    // A source pixel as a blit puts it into the back buffer.
    DWORD Cell(int sx, int sy)
    {
        // The corner pixel is saved and written back, so reading a source colour leaves the back
        // buffer as the test drew it.
        const DWORD dwOld = PixelOf(&g_BackBuffer, 639, 479);
        DDBlt(&g_BackBuffer, 639, 479, 1, 1, &m_Src, sx, sy, 0);
        const DWORD v = PixelOf(&g_BackBuffer, 639, 479);
        SetPixelOf(&g_BackBuffer, 639, 479, dwOld);
        return v;
    }
    bool Drawn(int x, int y) { return PixelOf(&g_BackBuffer, x, y) != m_dwBack; }

    std::unique_ptr<cDisplay> m_pDisplay;
    DDSURFACEDATA m_Src;
    DWORD m_dwBack = 0;
};

TEST_P(Effects, NumbersMoveRightByTheMissingPlaces)
{
    MakeCells(80, 8, 8, 8);
    // Value 7 in 3 places leaves two places empty. The digit therefore moves right by 2 x 8 = 16
    // to x = 116, and with the last argument 1 it lands at 108 instead.
    DDDrawNumber(&g_BackBuffer, 100, 10, 8, 8, &m_Src, 0, 0, 1, 7, 3, 0);
    EXPECT_EQ(PixelOf(&g_BackBuffer, 116, 12), Cell(56, 0));
    EXPECT_FALSE(Drawn(108, 12));
    DDDrawNumber(&g_BackBuffer, 100, 30, 8, 8, &m_Src, 0, 0, 1, 7, 3, 1);
    EXPECT_EQ(PixelOf(&g_BackBuffer, 108, 32), Cell(56, 0));
    // Zero with 0 places still draws one digit, cell 0, and nothing after it.
    DDDrawNumber(&g_BackBuffer, 100, 50, 8, 8, &m_Src, 0, 0, 1, 0, 0, 0);
    EXPECT_EQ(PixelOf(&g_BackBuffer, 100, 52), Cell(0, 0));
    EXPECT_FALSE(Drawn(108, 52));
    // The largest int has ten digits. The first, 2, comes from source x = 16, and the last, 7,
    // lands nine cells on at x = 172.
    DDDrawNumber(&g_BackBuffer, 100, 70, 8, 8, &m_Src, 0, 0, 1, 2147483647, 0, 0);
    EXPECT_EQ(PixelOf(&g_BackBuffer, 100, 72), Cell(16, 0));
    EXPECT_EQ(PixelOf(&g_BackBuffer, 100 + 9 * 8, 72), Cell(56, 0));
}

TEST_P(Effects, FramesAreBarsAroundTheBlit)
{
    MakeCells(20, 10, 20, 10);
    // A frame 2 pixels wide in palette colour 240 surrounds the 20 x 10 blit at 50,50. It spans x
    // 48..71 and y 48..61, so 47,47 and 72,62 stay untouched.
    DDBltFramed(&g_BackBuffer, 50, 50, 20, 10, &m_Src, 2, 240);
    const DWORD frame = Colour(240);
    EXPECT_EQ(PixelOf(&g_BackBuffer, 48, 48), frame);
    EXPECT_EQ(PixelOf(&g_BackBuffer, 71, 61), frame);
    EXPECT_EQ(PixelOf(&g_BackBuffer, 50, 50), Cell(0, 0));
    EXPECT_FALSE(Drawn(47, 47));
    EXPECT_FALSE(Drawn(72, 62));
}

TEST_P(Effects, InterlaceLeavesTheRowsBeyondTheLastWholeBand)
{
    MakeCells(16, 100, 16, 100);
    // Bands are 8 rows high and shifted by 3. Since 100 / 8 gives 12 whole bands covering rows
    // 100..195, row 195 (band 11, odd) still ends at 97 + 15 = 112, and row 196 stays blank.
    DDBltInterlace(&g_BackBuffer, 100, 100, 16, 100, 8, 3, &m_Src, 0, 0, 1, 0);
    // Band 0 (even) moves right, band 1 (odd) left; 12 bands, 96 rows.
    EXPECT_TRUE(Drawn(103, 100));
    EXPECT_FALSE(Drawn(102, 100));
    EXPECT_TRUE(Drawn(97, 108));
    EXPECT_FALSE(Drawn(113, 108));
    EXPECT_TRUE(Drawn(97 + 15, 195));
    EXPECT_FALSE(Drawn(105, 196));
}

TEST_P(Effects, WaveWithoutAmplitudeIsThePlainPicture)
{
    MakeCells(32, 32, 16, 16);
    DDBltWave(&g_BackBuffer, 10, 10, 32, 32, 3, 0.0, 0, 4, &m_Src, 0, 0, 1, 0);
    DDBlt(&g_BackBuffer, 100, 10, 32, 32, &m_Src, 0, 0, 1);
    // The output is sampled every 5 pixels. A zero amplitude must give exactly the pixels of the
    // plain keyed blit drawn beside it.
    for (int y = 0; y < 32; y += 5)
        for (int x = 0; x < 32; x += 5)
            EXPECT_EQ(PixelOf(&g_BackBuffer, 10 + x, 10 + y), PixelOf(&g_BackBuffer, 100 + x, 10 + y));
    // With an amplitude each band is moved by its own offset.
    DDBltWave(&g_BackBuffer, 10, 100, 32, 32, 1, 10.0, 0, 32, &m_Src, 0, 0, 1, 0);
    // One band over all lines: angle 360, sin 360° ~ 0 -> offset 0.
    EXPECT_TRUE(Drawn(10, 100));
}

TEST_P(Effects, TurnOverNarrowsThenShowsTheOtherSide)
{
    MakeCells(40, 10, 20, 10);  // cell 0 is side A (colour 10), cell 1 side B (11)
    struct CASE {
        int nStep, nLeft, nWidth;
        DWORD dwPal;
    };
    // Step 0 and step 99 are full width. Step 49 leaves 2 columns at x 149..150 of side A, and
    // step 50 is the first to show side B.
    const CASE cases[] = {{0, 0, 100, 10}, {49, 49, 2, 10}, {50, 49, 2, 11}, {99, 0, 100, 11}};
    int y = 0;
    for (const CASE& c : cases) {
        // The back buffer is refilled for each case, so the pixels just outside the expected span
        // show only this step's drawing.
        DDFillSurface(&g_BackBuffer, 3);
        DDBltTurnOver(&g_BackBuffer, 100, y, 100, 10, &m_Src, 0, 0, &m_Src, 20, 0, 20, 10, 1, c.nStep, 0);
        EXPECT_EQ(PixelOf(&g_BackBuffer, 100 + c.nLeft, y + 5), Cell(c.dwPal == 10 ? 0 : 20, 0)) << c.nStep;
        EXPECT_EQ(PixelOf(&g_BackBuffer, 100 + c.nLeft + c.nWidth - 1, y + 5), Cell(c.dwPal == 10 ? 0 : 20, 0)) << c.nStep;
        EXPECT_FALSE(Drawn(100 + c.nLeft - 1, y + 5)) << c.nStep;
        EXPECT_FALSE(Drawn(100 + c.nLeft + c.nWidth, y + 5)) << c.nStep;
        y += 20;
    }
}

TEST_P(Effects, QuartersArePushedApart)
{
    MakeCells(20, 20, 10, 10);
    // Each 10 x 10 quarter moves 5 pixels away from the centre: top-left to 95,95 and bottom-right
    // to 115,115. This leaves 110,110 empty.
    DDBltQuarters(&g_BackBuffer, 100, 100, 20, 20, &m_Src, 0, 0, 5, 1);
    EXPECT_EQ(PixelOf(&g_BackBuffer, 95, 95), Cell(0, 0));
    EXPECT_EQ(PixelOf(&g_BackBuffer, 115, 95), Cell(10, 0));
    EXPECT_EQ(PixelOf(&g_BackBuffer, 95, 115), Cell(0, 10));
    EXPECT_EQ(PixelOf(&g_BackBuffer, 115, 115), Cell(10, 10));
    EXPECT_FALSE(Drawn(110, 110));
}

INSTANTIATE_TEST_SUITE_P(BackEnds, Effects, ::testing::ValuesIn(TEXT_MODES), TextModeName);

TEST(PaletteEffects, BlendsAndRotations)
{
    PALETTEENTRY src[256], out[256];
    for (int i = 0; i < 256; ++i) src[i] = out[i] = {static_cast<BYTE>(i), 101, 255, 0};
    // Weight 128 of 256 is the share kept of src, and the rest comes from black. Red of entry 11
    // is 11 x 128 / 256 = 5.5, kept as 5; blue 255 gives 127. Entry 13, past the inclusive end 12,
    // is untouched.
    DDBlendPalette(out, 10, 12, 128, 0, 0, 0, src);
    EXPECT_EQ(out[11].peRed, 5);
    EXPECT_EQ(out[11].peGreen, 50);
    EXPECT_EQ(out[11].peBlue, 127);
    EXPECT_EQ(out[11].peFlags, PC_RESERVED);
    EXPECT_EQ(out[13].peGreen, 101);
    // Weight 0 takes the target colour entirely, so entry 0's blue becomes 9.
    DDBlendPalette(out, 0, 0, 0, 7, 8, 9, src);
    EXPECT_EQ(out[0].peBlue, 9);
    // A first index above the last leaves entry 5 as it was.
    DDBlendPalette(out, 5, 4, 0, 7, 8, 9, src);
    EXPECT_EQ(out[5].peRed, 5);
    // An end of 400 lies beyond the table. Entry 255 must still hold src's 255, since full weight
    // keeps src whole.
    DDBlendPalette(out, 250, 400, 256, 0, 0, 0, src);
    EXPECT_EQ(out[255].peRed, 255);

    cDisplay display(TestMode{0, 32, 1});
    ASSERT_TRUE(display.Open());
    // Entries 10..14 turn within themselves. At this step entry 10 takes src's 13 and entry 12
    // takes 10, while entry 9 outside the range stays 9.
    DDRotatePalette(out, 10, 14, 2, 0, src);
    EXPECT_EQ(out[10].peRed, 13);
    EXPECT_EQ(out[12].peRed, 10);
    EXPECT_EQ(out[9].peRed, 9);
    DDRotatePalette(out, 10, 14, 2, 1, src);
    EXPECT_EQ(out[10].peRed, 12);
    EXPECT_EQ(out[13].peRed, 10);
    DDRotatePalette(out, 10, 14, 2, 5, src);
    EXPECT_EQ(out[10].peRed, 10);
}

}  // namespace
