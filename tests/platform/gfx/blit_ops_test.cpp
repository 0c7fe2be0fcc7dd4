/*
 * Tests the software blit helpers: colour fill, rectangle copy with an optional colour key,
 * nearest-sample stretching, and ARGB packing for the 16- and 32-bit formats. Each test builds
 * small surfaces, runs one helper and reads pixels back, so the expected values below follow from
 * clipping and sampling rules, not from stored images.
 */
#include "platform/gfx/blit_ops.h"

#include <gtest/gtest.h>

using namespace platform::gfx;

namespace {

// Gives pixel (x, y) the value 1 + y * w + x, so every source pixel differs from the others and
// from the zero of an untouched destination; in a 4 x 4 surface, (2, 0) holds 3 and (0, 3) holds
// 13.
Surface Numbered(int w, int h, PixelFormat f)
{
    Surface s(w, h, f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.SetPixel(x, y, static_cast<std::uint32_t>(1 + y * w + x));
    return s;
}

}  // namespace

TEST(BlitOps, ColorKeyComparesTheWholeColour)
{
    for (PixelFormat f : {PixelFormat::I8, PixelFormat::R5G6B5, PixelFormat::X8R8G8B8}) {
        Surface src(3, 1, f), dst(3, 1, f);
        // Each format gets a key of its own size; flipping the lowest bit below makes a colour
        // that a full-value comparison keeps and a masked or reduced comparison could drop.
        const std::uint32_t key = f == PixelFormat::I8 ? 7u : (f == PixelFormat::R5G6B5 ? 0xF81Fu : 0xFF00FFu);
        src.SetPixel(0, 0, key);
        src.SetPixel(1, 0, key ^ 1);  // one step off the key: drawn
        src.SetPixel(2, 0, 5);
        // The destination starts at 9, so a keyed-out pixel is seen keeping the old value instead
        // of turning to zero.
        ColorFill(dst, nullptr, 9);
        ASSERT_TRUE(CopyRect(dst, 0, 0, src, src.Bounds(), &key));
        EXPECT_EQ(dst.GetPixel(0, 0), 9u) << FormatName(f);
        EXPECT_EQ(dst.GetPixel(1, 0), key ^ 1) << FormatName(f);
        EXPECT_EQ(dst.GetPixel(2, 0), 5u) << FormatName(f);
    }
}

TEST(BlitOps, CopyClipsBothRectanglesOnEverySide)
{
    struct Case {
        int x, y;
        Rect src;
        // Worked landings: from x = -2 the first two source columns are cut, so (0, 0) gets source
        // (2, 0) = 3; a source rectangle starting at (-2, -1) is cut to (0, 0) and the destination
        // moves by the same (2, 1).
        int firstX, firstY;  // where source pixel (src.left', src.top') lands, -1 when nothing
        std::uint32_t firstValue;
    } cases[] = {
        {-2, 0, {0, 0, 4, 4}, 0, 0, 3},     // destination left of the surface
        {0, -3, {0, 0, 4, 4}, 0, 0, 13},    // above
        {6, 6, {0, 0, 4, 4}, 6, 6, 1},      // past the right and bottom: cut
        {0, 0, {-2, -1, 2, 2}, 2, 1, 1},    // source rectangle starting outside its surface
        {20, 0, {0, 0, 4, 4}, -1, -1, 0},   // wholly outside
    };
    for (const Case& c : cases) {
        Surface src = Numbered(4, 4, PixelFormat::X8R8G8B8);
        Surface dst(8, 8, PixelFormat::X8R8G8B8);
        ASSERT_TRUE(CopyRect(dst, c.x, c.y, src, c.src, nullptr));
        // A negative expected position marks the case where nothing may be written anywhere on the
        // 8 x 8 destination.
        if (c.firstX < 0) {
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) EXPECT_EQ(dst.GetPixel(x, y), 0u);
        } else {
            EXPECT_EQ(dst.GetPixel(c.firstX, c.firstY), c.firstValue) << c.x << "," << c.y;
        }
    }
}

TEST(BlitOps, StretchSamplesPixelCentres)
{
    Surface src = Numbered(4, 1, PixelFormat::X8R8G8B8);
    Surface wide(8, 1, PixelFormat::X8R8G8B8), narrow(2, 1, PixelFormat::X8R8G8B8);
    // Going from 4 to 8 columns, destination x samples source column x / 2 at its pixel centre,
    // giving 1, 1, 2, 2, 3, 3, 4, 4.
    ASSERT_TRUE(StretchRect(wide, wide.Bounds(), src, src.Bounds(), nullptr));
    for (int x = 0; x < 8; ++x) EXPECT_EQ(wide.GetPixel(x, 0), static_cast<std::uint32_t>(1 + x / 2));
    ASSERT_TRUE(StretchRect(narrow, narrow.Bounds(), src, src.Bounds(), nullptr));
    // Shrinking to 2 columns, the centres 0.5 and 1.5 map to source positions 1.0 and 3.0, so
    // columns 1 and 3 (values 2 and 4) are taken, not 0 and 2.
    EXPECT_EQ(narrow.GetPixel(0, 0), 2u);
    EXPECT_EQ(narrow.GetPixel(1, 0), 4u);
}

TEST(BlitOps, StretchKeepsTheMappingWhenTheDestinationIsCut)
{
    Surface src = Numbered(4, 1, PixelFormat::R5G6B5);
    Surface dst(6, 1, PixelFormat::R5G6B5);
    // 8 wide from x = -2: the first two columns (source 1) are cut away.
    ASSERT_TRUE(StretchRect(dst, {-2, 0, 6, 1}, src, src.Bounds(), nullptr));
    // The cut leaves visible column 0 as column 2 of the 8-wide rectangle, which maps to source
    // column 1 (value 2); column 5 is column 7, source column 3 (value 4).
    EXPECT_EQ(dst.GetPixel(0, 0), 2u);
    EXPECT_EQ(dst.GetPixel(5, 0), 4u);
}

TEST(BlitOps, BadRectanglesDrawNothing)
{
    Surface src = Numbered(4, 4, PixelFormat::X8R8G8B8);
    Surface dst(4, 4, PixelFormat::X8R8G8B8);
    // Rect reads as left, top, right, bottom: left 4 past right 0 is inside out, and right 8 lies
    // past the 4-wide source; either is refused before any pixel is written.
    EXPECT_FALSE(StretchRect(dst, {0, 0, 4, 4}, src, {4, 0, 0, 4}, nullptr));  // inside out
    EXPECT_FALSE(StretchRect(dst, {0, 0, 4, 4}, src, {0, 0, 8, 4}, nullptr));  // past the source
    Surface other(4, 4, PixelFormat::R5G6B5);
    EXPECT_FALSE(CopyRect(dst, 0, 0, other, other.Bounds(), nullptr));         // formats differ
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(dst.GetPixel(x, y), 0u);
}

TEST(BlitOps, FillIsCutToTheSurface)
{
    Surface s(4, 3, PixelFormat::I8);
    // Only x 0 to 3 and y 1 to 2 of this rectangle lie on the 4 x 3 surface, so row 0 stays 0.
    const Rect r{-5, 1, 100, 100};
    ColorFill(s, &r, 3);
    EXPECT_EQ(s.GetPixel(0, 0), 0u);
    EXPECT_EQ(s.GetPixel(0, 1), 3u);
    EXPECT_EQ(s.GetPixel(3, 2), 3u);
}

TEST(PixelFormat, PackingAndUnpacking)
{
    // Worked packing: opaque red gives alpha bit 0x8000 plus red 31 << 10 = 0x7C00, together
    // 0xFC00; an alpha of 0x7F falls below half and leaves bit 15 clear.
    EXPECT_EQ(PackArgb(PixelFormat::A1R5G5B5, 0xFFFF0000u), 0xFC00u);
    EXPECT_EQ(PackArgb(PixelFormat::A1R5G5B5, 0x7F00FF00u), 0x03E0u);  // alpha below half: bit 15 clear
    EXPECT_EQ(PackArgb(PixelFormat::R5G6B5, 0xFF0000FFu), 0x001Fu);
    EXPECT_EQ(PackArgb(PixelFormat::X8R8G8B8, 0x00123456u), 0xFF123456u);
    EXPECT_EQ(UnpackArgb(PixelFormat::R5G6B5, 0xFFFFu), 0xFFFFFFFFu);
    // Each 5-bit channel of 1 unpacks to 0x08 and the clear alpha bit to alpha 0.
    EXPECT_EQ(UnpackArgb(PixelFormat::A1R5G5B5, 0x0421u), 0x00080808u);
    // Every 16-bit value survives unpacking and packing again.
    for (std::uint32_t v = 0; v < 65536; ++v) {
        // Round trips over every 16-bit value show unpacking loses nothing that packing needs to
        // rebuild the same bits.
        ASSERT_EQ(PackArgb(PixelFormat::R5G6B5, UnpackArgb(PixelFormat::R5G6B5, v)), v);
        ASSERT_EQ(PackArgb(PixelFormat::A1R5G5B5, UnpackArgb(PixelFormat::A1R5G5B5, v)), v);
    }
}
