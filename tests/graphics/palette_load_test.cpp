/*
 * Checks how each back end reads a palette bitmap with DDLoadPaletteFromFile, and how it stores a
 * colour key with DDSetTransmitFromFile and DDSetTransmit. PaletteBitmap generates an 8-bit bitmap
 * whose colour table and 16 x 16 pixel block starting at row 8 disagree for two entries. Expected
 * predicts what each mode should read: the 8-bit blitter reads the colour table, and the other
 * modes read the block pixel, converted to their depth. The key tests check the globals and
 * device-context fields each mode fills.
 */
#include "display_fixture.h"

#include "graphics/dd_pictures.h"
#include "platform/gfx/bmp_builder.h"

namespace {

// Colour-table entry i of the palette bitmap.
std::uint32_t TableColor(int i)
{
    if (i == 250) return 0xFF00FF;  // the transparent colour of the tests
    // For example, entry 10 is 0x0AF51E.
    return static_cast<std::uint32_t>(i << 16 | (255 - i) << 8 | ((i * 3) & 255));
}

// The index each palette-block pixel shows: entry k, except that entry 3
// shows colour 200 and entry 5 the transparent colour.
int BlockIndex(int k) { return k == 3 ? 200 : (k == 5 ? 250 : k); }

// An 8-bit palette bitmap of w x h; the top-left pixel shows colour 7.
std::string PaletteBitmap(int w, int h)
{
    std::vector<std::uint32_t> table, pixels(static_cast<size_t>(w * h), 0);
    for (int i = 0; i < 256; ++i) table.push_back(TableColor(i));
    pixels[0] = 7;
    for (int k = 0; k < 256; ++k) {
        // Entry k sits at column k % 16, row 8 + k / 16, so 16 x 24 holds all 256 entries.
        // Positions outside w x h are skipped, which leaves a smaller bitmap without those
        // entries. Rows 0 to 7 are index 0, except the top-left pixel, which is 7.
        const int x = k % 16, y = 8 + k / 16;
        if (x < w && y < h) pixels[static_cast<size_t>(y * w + x)] = static_cast<std::uint32_t>(BlockIndex(k));
    }
    return testbmp::Build8(w, h, table, pixels);
}

PALETTEENTRY Rgb(std::uint32_t c, BYTE flags)
{
    // Splits 0xRRGGBB into red, green, blue, with the given flags.
    return {static_cast<BYTE>(c >> 16), static_cast<BYTE>(c >> 8), static_cast<BYTE>(c), flags};
}

// The entry the mode should read for palette entry k.
PALETTEENTRY Expected(const TestMode& m, int k)
{
    // table is what the colour table holds for k, and pixel is the colour its block pixel shows.
    // The two differ only for k 3 and 5.
    const std::uint32_t table = TableColor(k), pixel = TableColor(BlockIndex(k));
    const BYTE r = static_cast<BYTE>(pixel >> 16), g = static_cast<BYTE>(pixel >> 8), b = static_cast<BYTE>(pixel);
    if (m.bDirect3D) {
        if (k == 5) return Rgb(table, 255);  // transparent pixel: the table's colour
        if (m.nBpp == 32) return Rgb(pixel, 255);
        // The device at 16 bits keeps 5 bits of each channel and stretches them back to 0 to 255.
        // For example, 200 becomes 25, then 205.
        auto s = [](BYTE v) { return static_cast<BYTE>((v >> 3) * 255 / 31); };
        return {s(r), s(g), s(b), 255};
    }
    // The 8-bit blitter takes the colour table. Entries 0 to 9 and 246 to 255 get PC_EXPLICIT, and
    // the rest get PC_RESERVED.
    if (m.nBpp == 8) return Rgb(table, (k < 10 || k > 245) ? PC_EXPLICIT : PC_RESERVED);
    // The 16-bit blitter keeps raw 5-6-5 channel values; for example, red 200 gives 25.
    if (m.nBpp == 16) return {static_cast<BYTE>(r >> 3), static_cast<BYTE>(g >> 2), static_cast<BYTE>(b >> 3), 0};
    return Rgb(pixel, 0);
}

class PaletteLoad : public ::testing::TestWithParam<TestMode> {};

TEST_P(PaletteLoad, ThePaletteBitmapGivesAll256Colours)
{
    const TestMode m = GetParam();
    testenv::cTempDir dir;
    dir.WriteFile("bmp/plt/Palette.bmp", PaletteBitmap(16, 24));
    cDisplay display(m);
    ASSERT_TRUE(display.Open());
    PALETTEENTRY pal[256] = {};
    ASSERT_TRUE(DDLoadPaletteFromFile(pal, "bmp\\plt\\Palette.bmp", 1));
    for (int k = 0; k < 256; ++k) {
        const PALETTEENTRY want = Expected(m, k);
        EXPECT_EQ(pal[k].peRed, want.peRed) << k;
        EXPECT_EQ(pal[k].peGreen, want.peGreen) << k;
        EXPECT_EQ(pal[k].peBlue, want.peBlue) << k;
        // Flags are compared only in device and 8-bit modes.
        if (m.bDirect3D || m.nBpp == 8) {
            EXPECT_EQ(pal[k].peFlags, want.peFlags) << k;
        }
    }
    // When an 8-bit palette object exists, entries 3 and 200 must match what was returned.
    if (g_lpDDPal && m.nBpp == 8) {
        platform::gfx::PaletteEntry e[256];
        g_lpDDPal->GetEntries(0, 256, e);
        EXPECT_EQ(e[3].red, pal[3].peRed);
        EXPECT_EQ(e[200].blue, pal[200].peBlue);
    }
}

TEST_P(PaletteLoad, AMissingBitmapFails)
{
    testenv::cTempDir dir;
    cDisplay display(GetParam());
    ASSERT_TRUE(display.Open());
    PALETTEENTRY pal[256] = {};
    EXPECT_FALSE(DDLoadPaletteFromFile(pal, "bmp\\none.bmp", 1));
}

// A bitmap narrower and shorter than the block gives the colours it holds
// and black for the entries it has no pixel for.
TEST_P(PaletteLoad, ABitmapSmallerThanTheBlockGivesWhatItHolds)
{
    const TestMode m = GetParam();
    testenv::cTempDir dir;
    // A 10 x 20 bitmap holds block columns 0 to 9 and block rows 0 to 11, which is the bHeld test
    // below.
    dir.WriteFile("bmp/small.bmp", PaletteBitmap(10, 20));
    cDisplay display(m);
    ASSERT_TRUE(display.Open());
    PALETTEENTRY pal[256] = {};
    ASSERT_TRUE(DDLoadPaletteFromFile(pal, "bmp\\small.bmp", 1));
    // The 8-bit blitter takes the colour table and needs no block.
    if (!m.bDirect3D && m.nBpp == 8) return;
    for (int k = 0; k < 256; ++k) {
        const bool bHeld = k % 16 < 10 && 8 + k / 16 < 20;
        const PALETTEENTRY want = bHeld ? Expected(m, k) : PALETTEENTRY{0, 0, 0, 0};
        EXPECT_EQ(pal[k].peRed, want.peRed) << k;
        EXPECT_EQ(pal[k].peGreen, want.peGreen) << k;
        EXPECT_EQ(pal[k].peBlue, want.peBlue) << k;
    }
}

TEST_P(PaletteLoad, TheTopLeftPixelBecomesTheTransparentColour)
{
    const TestMode m = GetParam();
    testenv::cTempDir dir;
    dir.WriteFile("bmp/plt/Palette.bmp", PaletteBitmap(16, 24));
    cDisplay display(m);
    ASSERT_TRUE(display.Open());
    // The top-left pixel is index 7, colour 0x07F815. A missing file returns 0, as checked at the
    // end.
    ASSERT_EQ(DDSetTransmitFromFile("bmp\\plt\\Palette.bmp"), 1);
    const std::uint32_t c = TableColor(7);
    const DWORD r = c >> 16, g = (c >> 8) & 255, b = c & 255;
    if (DTCONTEXT* con = g_lpDTCon) {
        if (m.nBpp == 32) {
            // At 32 bits the device clears g_dwTransmit and keeps the key in dwTransmitBack with
            // alpha FF.
            EXPECT_EQ(g_dwTransmit, 0u);
            EXPECT_EQ(con->dwTransmitBack, 0xFF000000u | c);
            EXPECT_EQ(con->rgbTransmit.rgbtRed, r);
        } else {
            // At 16 bits the key is 1-5-5-5 with the top bit set; here it is 0x83E2.
            EXPECT_EQ(g_dwTransmit, 0x8000u | (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
            // rgbTransmit16 is expected to hold the green of colour-table entry 0, which is 255,
            // not the key's green.
            EXPECT_EQ(con->rgbTransmit16.rgbtGreen, (TableColor(0) >> 8) & 255);
            EXPECT_EQ(con->wTransmitBack_16, 0x8000u | (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
        }
    } else if (m.nBpp == 8) {
        // The 8-bit blitter's key is the palette index itself.
        EXPECT_EQ(g_dwTransmit, 7u);
    } else if (m.nBpp == 16) {
        // 5-6-5 without a top bit: 0, 62 and 2 here.
        EXPECT_EQ(g_dwTransmit, (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
    } else {
        EXPECT_EQ(g_dwTransmit, c);
        EXPECT_EQ(g_lpDDCon->rgbTransmit.rgbtBlue, b);
    }
    EXPECT_EQ(DDSetTransmitFromFile("bmp\\none.bmp"), 0);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, PaletteLoad,
                         ::testing::Values(TestMode{1, 32, 1}, TestMode{1, 16, 0}, TestMode{0, 8, 0},
                                           TestMode{0, 16, 0}, TestMode{0, 32, 1}),
                         [](const ::testing::TestParamInfo<TestMode>& info) { return ModeName(info.param); });

TEST(PaletteTransmit, AGivenColourBecomesTheKeyOfEachMode)
{
    struct CASE {
        TestMode mode;
        DWORD dwKey;
        DWORD dwBack;
    };
    const CASE cases[] = {
        {{0, 32, 1}, 16u << 16 | 32u << 8 | 48u, 0},
        {{0, 16, 0}, (16u * 31 / 255) << 11 | (32u * 63 / 255) << 5 | 48u * 31 / 255, 0},
        {{1, 32, 1}, 0, 0xFF102030u},
        {{1, 16, 0}, 0, 0xFF102030u},
    };
    for (const CASE& c : cases) {
        testenv::cFakeWindow fake;
        cDisplay display(c.mode);
        ASSERT_TRUE(display.Open());
        // A marker value that shows whether DDSetTransmit writes g_dwTransmit at all; the 16-bit
        // device mode leaves it untouched.
        g_dwTransmit = 12345;
        DDSetTransmit(16, 32, 48);
        if (g_lpDTCon) {
            EXPECT_EQ(g_lpDTCon->dwTransmit, 0u) << ModeName(c.mode);
            EXPECT_EQ(g_lpDTCon->dwTransmitBack, c.dwBack) << ModeName(c.mode);
            EXPECT_EQ(g_lpDTCon->rgbTransmit.rgbtGreen, 32);
            if (c.mode.nBpp == 16) {
                // Raw channel values at 16 bits; the 32-bit key is the texel 0.
                EXPECT_EQ(g_lpDTCon->wTransmitBack_16, 0x8000 | 16 << 10 | 0 << 5 | 16);
                EXPECT_EQ(g_dwTransmit, 12345u);
            } else {
                EXPECT_EQ(g_dwTransmit, 0u);
            }
        } else {
            EXPECT_EQ(g_dwTransmit, c.dwKey) << ModeName(c.mode);
        }
    }
}

}  // namespace
