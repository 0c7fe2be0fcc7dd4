/*
 * Renders a fixed scene through each display back end and compares the top-left 128 x 96 pixels of
 * the presented 640-wide frame with a stored 24-bit bitmap for that mode. WritePictures writes the
 * source bitmaps into a temporary directory before the display opens. DrawScene loads them as
 * surfaces and draws with fills, a rect batch, a sprite queue, stretching, blending, clipping, a
 * circle, a pixel and debug text. Present pushes the back buffer to the window sink, and Crop cuts
 * out the compared region. With PLAYER_UPDATE_GOLDEN set, the test rewrites the stored picture
 * from the current output and skips the comparison.
 */
#include "display_fixture.h"

#include "platform/gfx/bitmap.h"
#include "platform/gfx/bmp_builder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// Size of the compared region, taken from the frame's top-left corner; the stored bitmaps must
// have exactly this size, which the test asserts before comparing.
constexpr int CROP_W = 128, CROP_H = 96;

std::filesystem::path GoldenPath(const std::string& name)
{
    // Each mode has its own file, named by ModeName, under graphics/golden in the tests directory
    // given by PLAYER_TESTS_DIR.
    return std::filesystem::path(PLAYER_TESTS_DIR) / "graphics" / "golden" / (name + ".bmp");
}

// Pictures of the scene, written as bitmap files by the test.
// An 8-bit display takes 8-bit bitmaps only: there the background is
// written as the palette indices nearest to its colours.
void WritePictures(const testenv::cTempDir& dir, int nBpp)
{
    std::vector<std::uint32_t> back;
    // Gradient: red rises 4 per column, green 5 per row, and blue is twice x + y kept to a byte;
    // for example, pixel (10, 3) is 0x280F1A.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            back.push_back(static_cast<std::uint32_t>((x * 4) << 16 | (y * 5) << 8 | ((x + y) * 2 & 255)));
    // Packs TestPaletteEntry(i, false) as 0xRRGGBB; this is the colour table of every 8-bit bitmap
    // written here.
    std::vector<std::uint32_t> pal(256);
    for (int i = 0; i < 256; ++i) {
        const PALETTEENTRY e = TestPaletteEntry(i, false);
        pal[static_cast<size_t>(i)] = (std::uint32_t{e.peRed} << 16) | (std::uint32_t{e.peGreen} << 8) | e.peBlue;
    }
    if (nBpp == 8) {
        std::vector<std::uint32_t> idx;
        for (std::uint32_t c : back) {
            // Nearest entry by squared RGB distance. Only a strictly smaller distance replaces the
            // best, so ties keep the lowest index. The start value lies above the largest possible
            // distance, 3 x 255 x 255.
            int nBest = 0, nBestDist = 1 << 30;
            for (int i = 0; i < 256; ++i) {
                const int dr = static_cast<int>(c >> 16 & 255) - static_cast<int>(pal[static_cast<size_t>(i)] >> 16 & 255);
                const int dg = static_cast<int>(c >> 8 & 255) - static_cast<int>(pal[static_cast<size_t>(i)] >> 8 & 255);
                const int db = static_cast<int>(c & 255) - static_cast<int>(pal[static_cast<size_t>(i)] & 255);
                const int d = dr * dr + dg * dg + db * db;
                if (d < nBestDist) {
                    nBestDist = d;
                    nBest = i;
                }
            }
            idx.push_back(static_cast<std::uint32_t>(nBest));
        }
        dir.WriteFile("bmp/back.bmp", testbmp::Build8(64, 48, pal, idx));
    } else {
        dir.WriteFile("bmp/back.bmp", testbmp::Build24(64, 48, back));
    }
    // Two 16 x 16 cells: an arrow pointing right and a ring, on the key.
    std::vector<std::uint32_t> sheet;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            const int cx = x % 16;
            int v = 0;
            // Arrow cell: a shaft over columns 2 to 9 and rows 6 to 9, then a head from column 10
            // whose length shrinks by 2 for each row away from row 8, over rows 5 to 11, in index
            // 60. Ring cell: squared distance from (8, 8) strictly between 12 and 40, in index
            // 120. Everything else is index 0.
            if (x < 16) v = (cx >= 2 && cx < 10 && y >= 6 && y < 10) || (cx >= 10 && cx - 10 < 8 - 2 * std::abs(y - 8) / 1 && std::abs(y - 8) < 4) ? 60 : 0;
            else v = ((cx - 8) * (cx - 8) + (y - 8) * (y - 8) < 40 && (cx - 8) * (cx - 8) + (y - 8) * (y - 8) > 12) ? 120 : 0;
            // Gives the arrow's top row indices 200 to 215, one per column, so a reversed copy
            // differs visibly from the plain one.
            if (x < 16 && y == 0) v = 200 + cx;  // a coloured top row shows the mirroring
            sheet.push_back(static_cast<std::uint32_t>(v));
        }
    }
    dir.WriteFile("bmp/sheet.bmp", testbmp::Build8(32, 16, pal, sheet));
    // A glyph sheet of 16 x 8 cells of 4 x 4: each glyph a filled square
    // with a hole at its code's position.
    std::vector<std::uint32_t> glyphs;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            // code is cell row x 16 + cell column, 0 to 127. Its hole is the pixel whose position
            // inside the 4 x 4 cell equals code % 16; for example, 'A' (65) has its hole at (1,
            // 0).
            const int code = (y / 4) * 16 + x / 4;
            glyphs.push_back(((x % 4) + (y % 4) * 4 == code % 16) ? 0u : 250u);
        }
    dir.WriteFile("bmp/glyph.bmp", testbmp::Build8(64, 32, pal, glyphs));
}

void DrawScene(int nBpp)
{
    DDSURFACEDATA back, sheet, mirrored, glyph;
    ASSERT_EQ(DDCreateSurfaceFromFile(&back, "bmp\\back.bmp", 0, nBpp, 0, 0, 0, 0, 0, 0, 0), 0);
    ASSERT_EQ(DDCreateSurfaceFromFile(&sheet, "bmp\\sheet.bmp", 1, nBpp, 0, 0, 0, 0, 0, 0, 0), 0);
    // The sheet loaded a second time, differing only by 16 in one argument; it is drawn beside the
    // plain sheet so the coloured top row shows the difference.
    ASSERT_EQ(DDCreateSurfaceFromFile(&mirrored, "bmp\\sheet.bmp", 1, nBpp, 0, 0, 0, 0, 16, 0, 0), 0);
    ASSERT_EQ(DDCreateSurfaceFromFile(&glyph, "bmp\\glyph.bmp", 1, nBpp, 0, 0, 0, 0, 0, 0, 0), 0);

    DDFillSurface(&g_BackBuffer, 3);
    // Doubles the 64 x 48 background to 128 x 96, which covers the whole compared region.
    DDBltStretch(&g_BackBuffer, 0, 0, 128, 96, &back, 0, 0, 64, 48, 0);
    // These two rectangles go through the batch path and are drawn before the flush. They overlap,
    // so the order they land in shows in the picture.
    DDBeginRectBatch();
    DDFillRect(&g_BackBuffer, 4, 4, 20, 10, 30);
    DDFillRect(&g_BackBuffer, 14, 8, 20, 10, 90);
    DDFlushRectBatch();
    // Keyed sprite blits run inside the queue, after the sheet's key is fetched. The third blit
    // stretches the whole 32 x 16 sheet to 48 x 24.
    DDBeginSpriteQueue(1);
    DDGetSpriteKey(&sheet);
    DDBlt(&g_BackBuffer, 8, 30, 32, 16, &sheet, 0, 0, 1);
    DDBlt(&g_BackBuffer, 20, 34, 16, 16, &mirrored, 0, 0, 1);
    DDBltStretch(&g_BackBuffer, 44, 28, 48, 24, &sheet, 0, 0, 32, 16, 1);
    DDFlushSpriteQueue();
    // The blended blits come after the queue flush. The ring cell (source x 16) is drawn with
    // 0x80FFFFFF under DTOP_MODULATE, and the arrow cell with 0xFFFF8040 under DTOP_ADD.
    const DDBLENDSTATE half = {0x80FFFFFF, DTOP_MODULATE};
    DDBltBlend(&g_BackBuffer, 96, 30, 16, 16, &sheet, 16, 0, 1, &half);
    const DDBLENDSTATE tint = {0xFFFF8040, DTOP_ADD};
    DDBltBlend(&g_BackBuffer, 100, 50, 16, 16, &sheet, 0, 0, 1, &tint);
    DDBlt(&g_BackBuffer, -6, 60, 16, 16, &sheet, 16, 0, 1);   // cut on the left
    DDBlt(&g_BackBuffer, 120, 88, 16, 16, &sheet, 0, 0, 1);   // cut on the right and bottom
    DDCircle(&g_BackBuffer, 64, 72, 14, 150);
    DDSetPixel(&g_BackBuffer, 2, 90, 250);
    // Draws text in 4 x 4 cells taken from the glyph sheet. The text includes a line break and the
    // byte 0xB1, which lies beyond the sheet's 128 codes, so both cases appear in the picture.
    DDDrawDebugText(&g_BackBuffer, 30, 80, 4, 4, &glyph, "ABC\n\x30\x31\xB1");
    // The surfaces are released once drawing ends; Present afterwards reads only the back buffer.
    DDReleaseSurface(&back);
    DDReleaseSurface(&sheet);
    DDReleaseSurface(&mirrored);
    DDReleaseSurface(&glyph);
}

// Copies rows 0 to 95 and columns 0 to 127 from a frame with rows of the given width. It masks off
// the top byte so that only RGB is compared. The frame must hold at least 96 full rows.
std::vector<std::uint32_t> Crop(const std::vector<std::uint32_t>& frame, int width)
{
    std::vector<std::uint32_t> out;
    for (int y = 0; y < CROP_H; ++y)
        for (int x = 0; x < CROP_W; ++x) out.push_back(frame[static_cast<size_t>(y) * width + x] & 0x00FFFFFF);
    return out;
}

// With a device context, DDPresent does the work. Otherwise a windowed display blits the 640 x 480
// back buffer onto the primary surface, and a full-screen display flips. The display argument is
// unused.
void Present(cDisplay& display)
{
    if (g_lpDTCon) {
        DDPresent(0, 0, 0);
        return;
    }
    const platform::gfx::Rect rc{0, 0, 640, 480};
    if (g_bWindowed) g_Primary.lpDDS->lpSurface->Blt(&rc, g_BackBuffer.lpDDS->lpSurface, nullptr, 0);
    else g_Primary.lpDDS->lpSurface->Flip();
    (void)display;
}

}  // namespace

class Golden : public ::testing::TestWithParam<TestMode> {};

TEST_P(Golden, SceneMatchesItsPicturePixelForPixel)
{
    const TestMode m = GetParam();
    testenv::cTempDir dir;
    WritePictures(dir, m.nBpp);
    cDisplay display(m);
    ASSERT_TRUE(display.Open());
    DrawScene(m.nBpp);
    Present(display);
    int w = 0;
    // LastFrame returns the last frame's pixels and writes its row width into w.
    const auto frame = display.Window().Sink().LastFrame(&w);
    ASSERT_EQ(w, 640);
    const std::vector<std::uint32_t> got = Crop(frame, w);
    const std::filesystem::path golden = GoldenPath(ModeName(m));
    // The temporary stream writes the 24-bit encoding and closes at the end of the statement,
    // before the skip.
    if (std::getenv("PLAYER_UPDATE_GOLDEN")) {
        std::ofstream(golden, std::ios::binary) << platform::gfx::EncodeBitmap24(CROP_W, CROP_H, got);
        GTEST_SKIP() << "written " << golden;
    }
    platform::gfx::Bitmap want;
    ASSERT_TRUE(platform::gfx::LoadBitmapFile(golden, &want, nullptr)) << golden;
    ASSERT_EQ(want.width, CROP_W);
    ASSERT_EQ(want.height, CROP_H);
    int nDiff = 0, nFirst = -1;
    // want has 128 x 96 pixels, the same count as got, as the size asserts above guarantee.
    for (size_t i = 0; i < got.size(); ++i) {
        if (got[i] != want.pixels[i]) {
            if (nFirst < 0) nFirst = static_cast<int>(i);
            ++nDiff;
        }
    }
    // Turns the first differing index back into x, y; for example, index 300 reports 44,2.
    EXPECT_EQ(nDiff, 0) << "first at " << nFirst % CROP_W << "," << nFirst / CROP_W;
}

// Five modes. ModeName gives both the test-name suffix and the golden file name.
INSTANTIATE_TEST_SUITE_P(BackEnds, Golden,
                         ::testing::Values(TestMode{1, 32, 1}, TestMode{1, 16, 0}, TestMode{0, 8, 0},
                                           TestMode{0, 16, 0}, TestMode{0, 32, 1}),
                         [](const ::testing::TestParamInfo<TestMode>& info) { return ModeName(info.param); });
