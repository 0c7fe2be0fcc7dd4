/*
 * Tests how DDCreateSurfaceFromFile turns 8-bit and 24-bit bitmaps into surfaces for each kind of
 * display: 8-bit palette displays, 16-bit displays, and device textures at 16 or 32 bits. Each
 * test writes a small bitmap into a cTempDir, opens a cDisplay for a TestMode, loads the bitmap by
 * the same relative path written with a backslash, reads pixels back through PixelOf and releases
 * the surface. The display must be open before the load, because the surface's format and key
 * colour follow it. The cases cover mirrored cells, the transparent key colour and colours close
 * to it, palette index maps, and mapping true colour to the nearest palette entry.
 */
#include "display_fixture.h"

#include "graphics/dd_bitmap_copy.h"
#include "platform/gfx/bmp_builder.h"

namespace {

// Ten columns: 0..9 as palette indices 10..19 (cells of 4 mirror to
// 13 12 11 10 | 17 16 15 14, and columns 8 and 9 form a partial cell).
std::vector<std::uint32_t> Palette()
{
    // Each test palette entry is packed as red << 16 | green << 8 | blue, the layout the bitmap
    // builders take.
    std::vector<std::uint32_t> pal(256);
    for (int i = 0; i < 256; ++i) {
        const PALETTEENTRY e = TestPaletteEntry(i, false);
        pal[static_cast<size_t>(i)] = (std::uint32_t{e.peRed} << 16) | (std::uint32_t{e.peGreen} << 8) | e.peBlue;
    }
    return pal;
}

std::vector<std::uint32_t> Columns()
{
    // Two identical rows of the indices 10 to 19, stored row by row.
    std::vector<std::uint32_t> idx;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 10; ++x) idx.push_back(static_cast<std::uint32_t>(10 + x));
    return idx;
}

}  // namespace

TEST(BitmapCopy, EightBitIndicesWithMirroredCellsAndAPartialCell)
{
    testenv::cTempDir dir;
    dir.WriteFile("bmp/cells.bmp", testbmp::Build8(10, 2, Palette(), Columns()));
    cDisplay display({0, 8, 0});
    ASSERT_TRUE(display.Open());
    DDSURFACEDATA sd;
    // The 4 passed as the cell width comes back in nMirrorW and splits the ten columns into two
    // whole cells and a partial one of two columns.
    ASSERT_EQ(DDCreateSurfaceFromFile(&sd, "bmp\\cells.bmp", 1, 8, 0, 0, 0, 0, 4, 0, 0), 0);
    // On the 8-bit path the partial cell is not copied, so columns 8 and 9 read 0; column 0 reads
    // 13 because the first cell, 10 11 12 13, is reversed.
    const DWORD want[10] = {13, 12, 11, 10, 17, 16, 15, 14, 0, 0};
    for (int x = 0; x < 10; ++x) EXPECT_EQ(PixelOf(&sd, x, 1), want[x]) << x;
    EXPECT_EQ(sd.nMirrorW, 4);
    EXPECT_STREQ(sd.szFileName, "bmp\\cells.bmp");
    DDReleaseSurface(&sd);
}

TEST(BitmapCopy, DeviceMirrorsWholeCellsAndKeepsThePartialOne)
{
    testenv::cTempDir dir;
    dir.WriteFile("bmp/cells.bmp", testbmp::Build8(10, 2, Palette(), Columns()));
    cDisplay display({1, 32, 1});
    ASSERT_TRUE(display.Open());
    DDSURFACEDATA sd;
    ASSERT_EQ(DDCreateSurfaceFromFile(&sd, "bmp\\cells.bmp", 1, 32, 0, 0, 0, 0, 4, 0, 0), 0);
    // Unlike the 8-bit path, the device surface keeps the partial cell's 18 and 19 unmirrored.
    const int want[10] = {13, 12, 11, 10, 17, 16, 15, 14, 18, 19};
    for (int x = 0; x < 10; ++x) EXPECT_EQ(PixelOf(&sd, x, 0), PalNumToRGB(static_cast<DWORD>(want[x]))) << x;
    DDReleaseSurface(&sd);
    // Vertical mirroring is left to drawing: the picture stays as it is.
    ASSERT_EQ(DDCreateSurfaceFromFile(&sd, "bmp\\cells.bmp", 1, 32, 0, 0, 0, 0, 4, 1, 0), 0);
    EXPECT_EQ(PixelOf(&sd, 0, 0), PalNumToRGB(10));
    DDReleaseSurface(&sd);
}

TEST(BitmapCopy, KeyAndNearKeyColoursAtSixteenBits)
{
    testenv::cTempDir dir;
    // The key (255, 0, 255), a colour one step off it, and on the second
    // picture a colour that packs to the very pixel the key packs to.
    dir.WriteFile("bmp/row.bmp", testbmp::Build24(3, 1, {0xFF00FF, 0xFE00FF, 0x204060}));
    cDisplay display({0, 16, 0});
    ASSERT_TRUE(display.Open());
    DDSURFACEDATA sd, bg;
    ASSERT_EQ(DDCreateSurfaceFromFile(&sd, "bmp\\row.bmp", 1, 16, 0, 0, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(PixelOf(&sd, 0, 0), g_dwTransmit);
    // The expected values fit scaling each component by 31/255 (63/255 for green) and truncating:
    // red 254 gives 30 and blue 255 gives 31.
    EXPECT_EQ(PixelOf(&sd, 1, 0), (30u << 11) | 31u);
    // The same scaling for 0x204060: red 32 gives 3, green 64 gives 15, blue 96 gives 11.
    EXPECT_EQ(PixelOf(&sd, 2, 0), (3u << 11) | (15u << 5) | 11u);
    ASSERT_TRUE(DDCreateSurface(&bg, 3, 1, 0, 0, 0, 0, 0));
    DDFillSurfaceColor(&bg, 0x1111);
    // The last argument asks for a keyed blit: the key pixel leaves the 0x1111 background showing,
    // while the near-key pixel is drawn.
    DDBlt(&bg, 0, 0, 3, 1, &sd, 0, 0, 1);
    EXPECT_EQ(PixelOf(&bg, 0, 0), 0x1111u);
    EXPECT_EQ(PixelOf(&bg, 1, 0), (30u << 11) | 31u);
    DDReleaseSurface(&sd);

    // With the key (128, 64, 32) the colour (129, 64, 32) packs to the key's
    // pixel; it is moved one step off, so it stays visible.
    g_lpDDCon->rgbTransmit16 = RGBTRIPLE{32, 64, 128};
    // The key is changed by hand, so its packed pixel is set to match: 128 gives 15, 64 gives 15
    // and 32 gives 3 under the same scaling.
    g_dwTransmit = (15u << 11) | (15u << 5) | 3u;
    dir.WriteFile("bmp/near.bmp", testbmp::Build24(2, 1, {0x804020, 0x814020}));
    ASSERT_EQ(DDCreateSurfaceFromFile(&sd, "bmp\\near.bmp", 1, 16, 0, 0, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(PixelOf(&sd, 0, 0), g_dwTransmit);
    // Red 129 also scales to 15, so this colour would equal the key; it comes back one step
    // higher, in blue.
    EXPECT_EQ(PixelOf(&sd, 1, 0), g_dwTransmit + 1);
    DDReleaseSurface(&sd);
    DDReleaseSurface(&bg);
}

TEST(BitmapCopy, DeviceTexturesTakeTheKeyOfTheirDepth)
{
    testenv::cTempDir dir;
    dir.WriteFile("bmp/row.bmp", testbmp::Build24(3, 1, {0xFF00FF, 0xFE00FF, 0x204060}));
    for (int nBpp : {16, 32}) {
        cDisplay display({1, nBpp, 1});
        ASSERT_TRUE(display.Open());
        DDSURFACEDATA sd;
        ASSERT_EQ(DDCreateSurfaceFromFile(&sd, "bmp\\row.bmp", 1, nBpp, 0, 0, 0, 0, 0, 0, 0), 0);
        // On device textures the key pixel becomes 0 and the near-key pixel does not.
        EXPECT_EQ(PixelOf(&sd, 0, 0), 0u) << nBpp;
        EXPECT_NE(PixelOf(&sd, 1, 0), 0u) << nBpp;
        DDFillRectColor(&g_BackBuffer, 0, 0, 3, 1, 0xFF112233);
        DDBlt(&g_BackBuffer, 0, 0, 3, 1, &sd, 0, 0, 1);
        const DWORD bgPixel =
            nBpp == 32 ? 0xFF112233u : platform::gfx::PackArgb(platform::gfx::PixelFormat::A1R5G5B5, 0xFF112233u);
        EXPECT_EQ(PixelOf(&g_BackBuffer, 0, 0), bgPixel) << nBpp;
        EXPECT_NE(PixelOf(&g_BackBuffer, 1, 0), bgPixel) << nBpp;
        DDReleaseSurface(&sd);
    }
}

TEST(BitmapCopy, PaletteBitmapOnTheDeviceUsesItsColourTable)
{
    testenv::cTempDir dir;
    // Index 0 holds the key colour: transparent; index 20 a plain colour.
    dir.WriteFile("bmp/pal.bmp", testbmp::Build8(2, 1, Palette(), {0, 20}));
    cDisplay display({1, 32, 1});
    ASSERT_TRUE(display.Open());
    DDSURFACEDATA sd;
    ASSERT_EQ(DDCreateSurfaceFromFile(&sd, "bmp\\pal.bmp", 1, 32, 0, 0, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(PixelOf(&sd, 0, 0), 0u);
    EXPECT_EQ(PixelOf(&sd, 1, 0), PalNumToRGB(20));
    DDReleaseSurface(&sd);
}

TEST(PalIndexMap, FirstMatchingEntryPerPixel)
{
    testenv::cTempDir dir;
    std::vector<std::uint32_t> pal = Palette();
    dir.WriteFile("bmp/map.bmp", testbmp::Build24(3, 1, {pal[40], pal[41], 0x010101}));
    // The colour of entry 41 is also entry 200: the first one counts.
    g_PalBase[200] = g_PalBase[41];
    for (const TestMode m : {TestMode{1, 32, 1}, TestMode{0, 32, 1}}) {
        cDisplay display(m);
        ASSERT_TRUE(display.Open());
        g_PalBase[200] = g_PalBase[41];
        DDSURFACEDATA sd;
        ASSERT_EQ(DDCreateSurfaceFromFile(&sd, "bmp\\map.bmp", 0, 32, 1, 1, 0, 1, 0, 0, 0), 0);
        // The palette index map sits on the texture for device modes and on the surface for the
        // other mode.
        const BYTE* map = m.bDirect3D ? sd.lpDT->lpPalIndex : sd.lpDDS->lpPalIndex;
        ASSERT_NE(map, nullptr) << ModeName(m);
        EXPECT_EQ(map[0], 40) << ModeName(m);
        EXPECT_EQ(map[1], 41) << ModeName(m);
        // 0x010101 matches no palette entry and maps to index 0.
        EXPECT_EQ(map[2], 0) << ModeName(m);  // in no entry
        DDReleaseSurface(&sd);
    }
}

TEST(BitmapCopy, EightBitDisplayMapsTrueColourPicturesToTheNearestPaletteEntry)
{
    // The test palette: entry 0 is the key (255, 0, 255), entry i is
    // (i, 255 - i, 7i mod 256).
    const std::vector<std::uint32_t> pal = Palette();
    struct Case {
        std::uint32_t rgb;
        DWORD nIndex;
        const char* szWhy;
    };
    const Case cases[] = {
        {pal[40], 40, "a palette colour is its own entry"},
        {pal[200], 200, "another palette colour"},
        {pal[100] + 0x010000, 100, "one step off entry 100 in red"},
        {pal[100] - 0x000002, 100, "two steps off entry 100 in blue"},
        {0xFF00FF, 0, "the key colour stays transparent"},
        {0xFE00FF, 255, "one step off the key: entry 255 (255, 0, 249) is the nearest other"},
    };
    std::vector<std::uint32_t> row;
    for (const Case& c : cases) row.push_back(c.rgb);
    const int nWidth = static_cast<int>(row.size());
    std::vector<std::uint32_t> rows = row;
    // The second row is the first one reversed, so each colour is also checked at column nWidth -
    // 1 - x: with six cases, case 0 is checked at column 5.
    rows.insert(rows.end(), row.rbegin(), row.rend());
    testenv::cTempDir dir;
    dir.WriteFile("bmp/true.bmp", testbmp::Build24(nWidth, 2, rows));
    cDisplay display({0, 8, 0});
    ASSERT_TRUE(display.Open());
    DDSURFACEDATA sd;
    ASSERT_EQ(DDCreateSurfaceFromFile(&sd, "bmp\\true.bmp", 1, 8, 0, 0, 0, 0, 0, 0, 0), 0);
    for (int x = 0; x < nWidth; ++x) {
        EXPECT_EQ(PixelOf(&sd, x, 0), cases[x].nIndex) << cases[x].szWhy;
        EXPECT_EQ(PixelOf(&sd, nWidth - 1 - x, 1), cases[x].nIndex) << cases[x].szWhy << " (second row)";
    }
    DDReleaseSurface(&sd);
    // A file that does not exist gives 8 instead of 0.
    EXPECT_EQ(DDCreateSurfaceFromFile(&sd, "bmp\\missing.bmp", 1, 8, 0, 0, 0, 0, 0, 0, 0), 8);
    DDReleaseSurface(&sd);
}

TEST(BitmapCopy, EightBitDisplayMirrorsTheCellsOfATrueColourPicture)
{
    // The columns of the indexed test picture, as true colour: the same
    // mirrored cells and the same uncopied partial cell.
    const std::vector<std::uint32_t> pal = Palette();
    std::vector<std::uint32_t> rgb;
    for (std::uint32_t n : Columns()) rgb.push_back(pal[n]);
    testenv::cTempDir dir;
    dir.WriteFile("bmp/cells.bmp", testbmp::Build24(10, 2, rgb));
    cDisplay display({0, 8, 0});
    ASSERT_TRUE(display.Open());
    DDSURFACEDATA sd;
    ASSERT_EQ(DDCreateSurfaceFromFile(&sd, "bmp\\cells.bmp", 1, 8, 0, 0, 0, 0, 4, 0, 0), 0);
    // These are the same indices as in the indexed test, so each true colour maps back to its
    // exact palette entry before the cells are mirrored.
    const DWORD want[10] = {13, 12, 11, 10, 17, 16, 15, 14, 0, 0};
    for (int x = 0; x < 10; ++x) EXPECT_EQ(PixelOf(&sd, x, 1), want[x]) << x;
    DDReleaseSurface(&sd);
}
