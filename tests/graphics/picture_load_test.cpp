/*
 * Tests the built-in picture table and DDLoadPictures, which loads rows by index into g_Picture
 * after DDInit has been given that table. cPictureDisplay opens the display that way and tears it
 * down with DDReleaseAll. Its cFakeWindow collects message-box texts in m_vecBoxes, which shows
 * whether a load reported a failure. HasSurface counts a row as loaded when it has a blitter
 * surface, a device surface or an alias. Each test writes the needed bitmaps into a temporary
 * directory before opening the display.
 */
#include "display_fixture.h"

#include "graphics/dd_pictures.h"
#include "platform/gfx/bmp_builder.h"

#include <cstring>

namespace {

// An 8-bit bitmap: every display depth takes it.
std::string Picture(int w, int h)
{
    // Every table entry and every pixel is the same, so only the picture's size matters.
    std::vector<std::uint32_t> pal(256, 0x336699);
    std::vector<std::uint32_t> idx(static_cast<size_t>(w * h), 7);
    return testbmp::Build8(w, h, pal, idx);
}

// A display opened with the built-in picture table, as start-up opens it.
class cPictureDisplay {
public:
    explicit cPictureDisplay(const TestMode& m) : m_Window(640, 480)
    {
        // SetTestColours runs only after a successful open.
        m_bOpen = DDInit(m.bDirect3D, &m_Window, 640, 480, m.nBpp, 0, m.bWindowed, 1, 60, 0, g_Picture,
                         g_BmpFileTable, PICTURE_COUNT);
        if (m_bOpen) SetTestColours();
    }
    ~cPictureDisplay() { DDReleaseAll(); }
    bool Open() const { return m_bOpen; }
    // m_Fake is declared before m_Window and is therefore constructed first, so it exists before
    // DDInit runs. DDReleaseAll runs in the destructor body, before either member is destroyed.
    testenv::cFakeWindow m_Fake;

private:
    platform::gfx::MemoryDisplayWindow m_Window;
    bool m_bOpen = false;
};

bool HasSurface(const DDSURFACEDATA& sd)
{
    // A device row also counts as loaded through lpAlias, with no surface of its own.
    return (sd.lpDT && (sd.lpDT->lpSurface || sd.lpAlias)) || (sd.lpDDS && sd.lpDDS->lpSurface);
}

TEST(PictureTable, RowsDescribeTheBuiltInPictures)
{
    EXPECT_STREQ(g_BmpFileTable[0].szFileName, "bmp\\plt\\Palette.bmp");
    EXPECT_EQ(g_BmpFileTable[0].nDDMemType, 1);
    EXPECT_EQ(g_BmpFileTable[0].bColorKey, 0);
    EXPECT_STREQ(g_BmpFileTable[7].szFileName, "bmp\\Character2.bmp");
    EXPECT_EQ(g_BmpFileTable[7].nMirrorW, 32);
    EXPECT_EQ(g_BmpFileTable[7].bOptional, 1);
    EXPECT_EQ(g_BmpFileTable[21].nMirrorW, 16);
    EXPECT_EQ(g_BmpFileTable[39].nDDMemType, 1);
    EXPECT_STREQ(g_BmpFileTable[55].szFileName, "背景その1.bmp");
    EXPECT_STREQ(g_BmpFileTable[62].szFileName, "背景その8.bmp");
    EXPECT_STREQ(g_BmpFileTable[64].szFileName, "E");
    EXPECT_EQ(g_BmpFileTable[64].nHeight, 960);
    EXPECT_EQ(g_BmpFileTable[69].nDTMemType, 2);
    EXPECT_EQ(g_BmpFileTable[69].nWidth, 1024);
    EXPECT_EQ(g_BmpFileTable[70].nDTMemType, 1);
    // Every row has bPalIndex 0 and nMirrorH 0, and every row of g_EmptyPicInfo is colour-keyed.
    for (const DDSURFACEINFO& info : g_BmpFileTable) {
        EXPECT_EQ(info.bPalIndex, 0);
        EXPECT_EQ(info.nMirrorH, 0);
    }
    for (const DDSURFACEINFO& info : g_EmptyPicInfo) EXPECT_EQ(info.bColorKey, 1);
}

class PictureLoad : public ::testing::TestWithParam<TestMode> {};

TEST_P(PictureLoad, EachSceneLoadsItsPictures)
{
    testenv::cTempDir dir;
    for (const char* f : {"Title", "GameMode", "Accessory", "Window", "WorldBack", "WorldMapChip", "WorldEvent"})
        dir.WriteFile(std::string("bmp/") + f + ".bmp", Picture(48, 32));
    cPictureDisplay display(GetParam());
    ASSERT_TRUE(display.Open());
    // Rows 45 and 49 appear in both lists, so loading an already loaded row must succeed.
    const int title[] = {47, 48, 49, 45};
    const int map[] = {54, 52, 53, 49, 45, 67};
    EXPECT_TRUE(DDLoadPictures(g_Picture, title, 4));
    EXPECT_TRUE(DDLoadPictures(g_Picture, map, 6));
    for (int i : map) EXPECT_TRUE(HasSurface(g_Picture[i])) << i;
    EXPECT_EQ(g_Picture[47].nWidth, 48);
    // Row 67 must report 640 x 480, not the 48 x 32 of the written files, while row 47 takes the
    // file's 48.
    EXPECT_EQ(g_Picture[67].nWidth, 640);
    EXPECT_EQ(g_Picture[67].nHeight, 480);
    // Successful loads show no message box.
    EXPECT_TRUE(display.m_Fake.m_vecBoxes.empty());
}

TEST_P(PictureLoad, AMissingOptionalPictureIsLeftOutAndARequiredOneStops)
{
    testenv::cTempDir dir;
    dir.WriteFile("bmp/Accessory.bmp", Picture(16, 16));
    cPictureDisplay display(GetParam());
    ASSERT_TRUE(display.Open());
    // Only Accessory.bmp exists. The missing optional rows are skipped, the call still returns
    // true, and row 49 loads from that file.
    const int optional[] = {6, 7, 48, 49};
    EXPECT_TRUE(DDLoadPictures(g_Picture, optional, 4));
    EXPECT_FALSE(HasSurface(g_Picture[6]));
    EXPECT_FALSE(HasSurface(g_Picture[48]));
    EXPECT_TRUE(HasSurface(g_Picture[49]));
    const int required[] = {49, 2, 45};
    // Missing row 2 fails the call and shows one box naming bmp\Block.bmp. Row 45, listed after
    // it, stays unloaded, so loading stops at the first required failure.
    EXPECT_FALSE(DDLoadPictures(g_Picture, required, 3));
    ASSERT_EQ(display.m_Fake.m_vecBoxes.size(), 1u);
    EXPECT_NE(display.m_Fake.m_vecBoxes[0].find("bmp\\Block.bmp の読み込みに失敗！"), std::string::npos);
    EXPECT_FALSE(HasSurface(g_Picture[45]));
    const int wild[] = {71};
    EXPECT_FALSE(DDLoadPictures(g_Picture, wild, 1));
}

TEST_P(PictureLoad, BackgroundSizesChooseTheBlitterMemory)
{
    testenv::cTempDir dir;
    dir.WriteFile("big.bmp", Picture(641, 10));
    dir.WriteFile("small.bmp", Picture(640, 480));
    cPictureDisplay display(GetParam());
    ASSERT_TRUE(display.Open());
    // 7 is a marker showing whether nKind is written. The device path returns 1 and leaves it even
    // for a missing file.
    int nKind = 7;
    if (g_lpDTCon) {
        EXPECT_EQ(DDCheckBitmapSize(&nKind, "none.bmp", 640, 480), 1);
        EXPECT_EQ(nKind, 7);
        return;
    }
    // A bitmap wider than 640 picks kind 1 and one that fits picks 0. A missing file returns 0 and
    // still sets 0.
    EXPECT_EQ(DDCheckBitmapSize(&nKind, "big.bmp", 640, 480), 1);
    EXPECT_EQ(nKind, 1);
    EXPECT_EQ(DDCheckBitmapSize(&nKind, "small.bmp", 640, 480), 1);
    EXPECT_EQ(nKind, 0);
    nKind = 7;
    EXPECT_EQ(DDCheckBitmapSize(&nKind, "none.bmp", 640, 480), 0);
    EXPECT_EQ(nKind, 0);
}

// The same modes as the other suites, minus the 16-bit blitter.
INSTANTIATE_TEST_SUITE_P(BackEnds, PictureLoad,
                         ::testing::Values(TestMode{1, 32, 1}, TestMode{1, 16, 0}, TestMode{0, 8, 0},
                                           TestMode{0, 32, 1}),
                         [](const ::testing::TestParamInfo<TestMode>& info) { return ModeName(info.param); });

TEST(PictureAliases, AliasRowsDrawTheirBaseRowMirrored)
{
    testenv::cTempDir dir;
    // A 64 x 8 character sheet: the left half of each 32-pixel cell red.
    std::vector<std::uint32_t> px;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 64; ++x) px.push_back(x % 32 < 16 ? 0xFF0000u : 0x0000FFu);
    dir.WriteFile("bmp/Character1.bmp", testbmp::Build24(64, 8, px));
    cPictureDisplay display(TestMode{1, 32, 1});
    ASSERT_TRUE(display.Open());
    // Links alias rows to their base rows; a base row keeps a null lpAlias.
    LinkPictureAliases();
    EXPECT_EQ(g_Picture[5].lpAlias, &g_Picture[4]);
    EXPECT_EQ(g_Picture[23].lpAlias, &g_Picture[4]);
    EXPECT_EQ(g_Picture[39].lpAlias, &g_Picture[20]);
    EXPECT_EQ(g_Picture[68].lpAlias, &g_Picture[67]);
    EXPECT_EQ(g_Picture[4].lpAlias, nullptr);
    const int rows[] = {4, 5};
    ASSERT_TRUE(DDLoadPictures(g_Picture, rows, 2));
    // The alias has no texture of its own, so its blit draws from row 4's picture.
    EXPECT_FALSE(g_Picture[5].lpDT->lpTexture);
    DDBlt(&g_BackBuffer, 0, 0, 32, 8, &g_Picture[4], 0, 0, 0);
    DDBlt(&g_BackBuffer, 0, 10, 32, 8, &g_Picture[5], 0, 0, 0);
    EXPECT_EQ(PixelOf(&g_BackBuffer, 0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(PixelOf(&g_BackBuffer, 0, 10) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(PixelOf(&g_BackBuffer, 31, 10) & 0xFFFFFF, 0xFF0000u);
}

}  // namespace
