/*
 * Renders Japanese and Latin text in the three table fonts on the device and on the blitter. Both
 * crops must match pixel for pixel and may hold only the background and ink colours. The device
 * crop is then compared with a stored 24-bit bitmap. When PLAYER_UPDATE_GOLDEN is set, the test
 * rewrites that bitmap from the device crop and skips the comparison.
 */
#include "display_fixture.h"

#include "graphics/font.h"
#include "platform/gfx/bitmap.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// Only the top-left 320 x 96 pixels are compared, and the four lines are drawn at y 2..56 inside
// them.
constexpr int CROP_W = 320, CROP_H = 96;

// Japanese and Latin text in the three game fonts, through the installed
// fonts, with and without glyph caches.
std::vector<std::uint32_t> DrawText(const TestMode& m)
{
    cDisplay display(m);
    EXPECT_TRUE(display.Open());
    DDFillSurface(&g_BackBuffer, 3);
    Font fonts[3];
    for (int i = 0; i < 3; ++i) {
        const DDFONTINFO& f = g_FontTable[i];
        // Only font 1 is created with its glyph cache on, so both cached and uncached drawing
        // reach the picture.
        EXPECT_EQ(fonts[i].Create(f.szFaceName, f.nWidth, f.nHeight, f.nCellW, f.nCellH, f.nPalNum, nullptr, 1, 240,
                                  nullptr, i == 1),
                  1);
    }
    fonts[0].DrawText(&g_BackBuffer, 4, 2, "小さな文字 Small 0123");
    fonts[1].DrawText(&g_BackBuffer, 4, 16, "日本語のテキスト ABC xyz");
    fonts[1].DrawText(&g_BackBuffer, 4, 34, "（かっこ）「ｶﾅ」漢字！");
    fonts[2].DrawText(&g_BackBuffer, 4, 56, "大きな字 Go");
    std::vector<std::uint32_t> out;
    for (int y = 0; y < CROP_H; ++y)
        for (int x = 0; x < CROP_W; ++x) out.push_back(PixelOf(&g_BackBuffer, x, y) & 0xFFFFFF);
    for (Font& f : fonts) f.ReleaseSurfaces();
    return out;
}

TEST(FontGolden, JapaneseTextMatchesItsPictureOnBothBackEnds)
{
    const std::vector<std::uint32_t> device = DrawText(TestMode{1, 32, 1});
    const std::vector<std::uint32_t> blitter = DrawText(TestMode{0, 32, 1});
    ASSERT_EQ(device.size(), blitter.size());
    EXPECT_TRUE(device == blitter);
    // Two levels only: the background and the text colour.
    const PALETTEENTRY b = TestPaletteEntry(3, false), t = TestPaletteEntry(241, false);
    const std::uint32_t bg = std::uint32_t{b.peRed} << 16 | std::uint32_t{b.peGreen} << 8 | b.peBlue;
    const std::uint32_t ink = std::uint32_t{t.peRed} << 16 | std::uint32_t{t.peGreen} << 8 | t.peBlue;
    int nInk = 0, nOther = 0;
    for (std::uint32_t p : device) {
        nInk += p == ink;
        nOther += p != ink && p != bg;
    }
    // More than 800 ink pixels shows that glyphs were really drawn, not just the background.
    EXPECT_GT(nInk, 800);
    EXPECT_EQ(nOther, 0);

    const std::filesystem::path golden = std::filesystem::path(PLAYER_TESTS_DIR) / "graphics" / "golden" / "FontText.bmp";
    if (std::getenv("PLAYER_UPDATE_GOLDEN")) {
        std::ofstream(golden, std::ios::binary) << platform::gfx::EncodeBitmap24(CROP_W, CROP_H, device);
        GTEST_SKIP() << "written " << golden;
    }
    platform::gfx::Bitmap want;
    ASSERT_TRUE(platform::gfx::LoadBitmapFile(golden, &want, nullptr)) << golden;
    ASSERT_EQ(want.width, CROP_W);
    ASSERT_EQ(want.height, CROP_H);
    int nDiff = 0;
    for (size_t i = 0; i < device.size(); ++i) nDiff += device[i] != want.pixels[i];
    EXPECT_EQ(nDiff, 0);
}

}  // namespace
