/*
 * Checks the bitmap decoder and encoder against pictures built in memory by the test builder. It
 * covers each supported bit depth decoded to 0x00RRGGBB colours, palette pictures keeping their
 * indices and colour table, and 8- and 4-bit run-length streams. It also checks that damaged
 * headers are refused with a reason and that a 24-bit encode reads back unchanged. The run-length
 * cases build an ordinary palette picture, cut it at the pixel offset, append hand-written runs
 * and patch the compression field, so the header and palette stay as the builder wrote them.
 */
#include "platform/gfx/bitmap.h"
#include "platform/gfx/bmp_builder.h"

#include <gtest/gtest.h>

using namespace platform::gfx;

namespace {

// Pixels 0x00RRGGBB of a decoded picture, top row first.
std::vector<std::uint32_t> Colors(const Bitmap& b)
{
    std::vector<std::uint32_t> out;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) out.push_back(b.Rgb(x, y));
    return out;
}

struct DepthCase {
    const char* name;
    testbmp::Layout layout;
    std::vector<std::uint32_t> expected;
};

std::vector<DepthCase> DepthCases()
{
    const std::vector<std::uint32_t> pal = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0x123456};
    std::vector<DepthCase> cases;
    {
        auto s = testbmp::MakeLayout(3, 2, 1);
        s.palette = {0x101010, 0xF0E0D0};
        s.values = {0, 1, 1, 1, 0, 0};
        cases.push_back({"1 bit", s, {0x101010, 0xF0E0D0, 0xF0E0D0, 0xF0E0D0, 0x101010, 0x101010}});
    }
    {
        auto s = testbmp::MakeLayout(3, 2, 4);
        s.palette = pal;
        s.values = {4, 3, 2, 1, 0, 4};
        cases.push_back({"4 bits", s, {0x123456, 0x0000FF, 0x00FF00, 0xFF0000, 0x000000, 0x123456}});
    }
    {
        auto s = testbmp::MakeLayout(2, 2, 8);
        s.palette = pal;
        s.values = {1, 2, 3, 200};  // 200 lies past the table: black
        cases.push_back({"8 bits", s, {0xFF0000, 0x00FF00, 0x0000FF, 0x000000}});
    }
    {
        auto s = testbmp::MakeLayout(2, 1, 16);
        s.values = {0x7C00, 0x001F};  // plain 16 bits are 5-5-5
        // 0x7C00 sets all five red bits and 0x001F all five blue bits, and each widens to a full
        // 0xFF channel.
        cases.push_back({"16 bits 555", s, {0xFF0000, 0x0000FF}});
    }
    {
        auto s = testbmp::MakeLayout(2, 1, 16);
        // Compression 3 makes the masks below decide the channels, so 0xF81F fills the red and
        // blue masks and reads as magenta 0xFF00FF.
        s.compression = 3;
        s.masks[0] = 0xF800;
        s.masks[1] = 0x07E0;
        s.masks[2] = 0x001F;
        s.values = {0x07E0, 0xF81F};
        cases.push_back({"16 bits 565", s, {0x00FF00, 0xFF00FF}});
    }
    {
        auto s = testbmp::MakeLayout(3, 2, 24, true);
        s.values = {1, 2, 3, 4, 5, 6};
        // The expected colours equal the stored values, so 24-bit pixels come through as 0xRRGGBB
        // in the order given, with no row flip for a top-down picture.
        cases.push_back({"24 bits top-down", s, {1, 2, 3, 4, 5, 6}});
    }
    {
        auto s = testbmp::MakeLayout(2, 1, 32);
        s.values = {0xAB102030, 0x00FFEEDD};  // the fourth byte is not colour
        cases.push_back({"32 bits", s, {0x102030, 0xFFEEDD}});
    }
    return cases;
}

}  // namespace

TEST(BitmapDecode, EveryDepthGivesItsColours)
{
    for (const DepthCase& c : DepthCases()) {
        Bitmap b;
        std::string why;
        // The decoder's reason is printed with the case name, so a failing depth says why.
        ASSERT_TRUE(DecodeBitmap(testbmp::Build(c.layout), &b, &why)) << c.name << ": " << why;
        EXPECT_EQ(b.width, c.layout.width) << c.name;
        EXPECT_EQ(b.height, c.layout.height) << c.name;
        EXPECT_EQ(b.bitCount, c.layout.bitCount) << c.name;
        EXPECT_EQ(Colors(b), c.expected) << c.name;
    }
}

TEST(BitmapDecode, PaletteBitmapKeepsIndicesAndTable)
{
    const std::string data = testbmp::Build8(2, 1, {0x010203, 0x040506, 0x070809}, {2, 0});
    Bitmap b;
    ASSERT_TRUE(DecodeBitmap(data, &b, nullptr));
    EXPECT_EQ(b.indices, (std::vector<std::uint8_t>{2, 0}));
    ASSERT_EQ(b.colorTable.size(), 3u);
    EXPECT_EQ(b.colorTable[1], 0x040506u);
}

TEST(BitmapDecode, RunLengthEightBits)
{
    auto s = testbmp::MakeLayout(4, 2, 8);
    s.palette = {0x000000, 0x111111, 0x222222};
    s.values.assign(8, 0);
    std::string data = testbmp::Build(s);
    // Pixel data replaced by runs: bottom row "1 1 2 2" as two runs, then a
    // literal run "2 1 0 0" for the top row, each row ended, then the end.
    const std::string runs = std::string("\x02\x01\x02\x02\x00\x00", 6) + std::string("\x00\x04\x02\x01\x00\x00", 6) +
                             std::string("\x00\x00\x00\x01", 4);
    // The pixel offset is the 14-byte file header plus the 40-byte info header plus three 4-byte
    // palette entries; everything from there on is replaced.
    const size_t offBits = 14 + 40 + 12;
    data = data.substr(0, offBits) + runs;
    // Offset 30 is the compression field of the info header, and 1 selects 8-bit run-length
    // encoding.
    testbmp::Put32(data, 30, 1);
    Bitmap b;
    ASSERT_TRUE(DecodeBitmap(data, &b, nullptr));
    // Runs fill the bottom row first, yet indices list the top row first, so the literal row 2 1 0
    // 0 comes before 1 1 2 2.
    EXPECT_EQ(b.indices, (std::vector<std::uint8_t>{2, 1, 0, 0, 1, 1, 2, 2}));
}

TEST(BitmapDecode, RunLengthFourBits)
{
    auto s = testbmp::MakeLayout(4, 1, 4);
    s.palette = {0x000000, 0x111111, 0x222222};
    s.values.assign(4, 0);
    std::string data = testbmp::Build(s);
    const size_t offBits = 14 + 40 + 12;
    // The pair 04 12 is a run of four pixels alternating the nibbles 1 and 2, and 00 01 ends the
    // picture.
    data = data.substr(0, offBits) + std::string("\x04\x12\x00\x01", 4);
    // Here compression 2 selects 4-bit run-length encoding.
    testbmp::Put32(data, 30, 2);
    Bitmap b;
    ASSERT_TRUE(DecodeBitmap(data, &b, nullptr));
    EXPECT_EQ(b.indices, (std::vector<std::uint8_t>{1, 2, 1, 2}));
}

TEST(BitmapDecode, DamagedFilesAreRefused)
{
    // Each damaged copy changes one field of this good picture: 10 is the pixel offset, 14 the
    // header size, 18 the width, 22 the height and 28 the bit depth.
    const std::string good = testbmp::Build24(4, 4, std::vector<std::uint32_t>(16, 0x808080));
    std::vector<std::pair<const char*, std::string>> bad;
    bad.push_back({"empty", ""});
    bad.push_back({"no signature", "XX" + good.substr(2)});
    bad.push_back({"cut pixels", good.substr(0, good.size() - 5)});
    std::string huge = good;
    testbmp::Put32(huge, 18, 100000);
    testbmp::Put32(huge, 22, 100000);
    bad.push_back({"huge size", huge});
    std::string zero = good;
    testbmp::Put32(zero, 18, 0);
    bad.push_back({"zero width", zero});
    std::string depth = good;
    testbmp::Put16(depth, 28, 7);
    bad.push_back({"odd depth", depth});
    std::string header = good;
    testbmp::Put32(header, 14, 1000);
    bad.push_back({"header past the end", header});
    std::string offset = good;
    testbmp::Put32(offset, 10, 0x7FFFFFF0);
    bad.push_back({"pixels past the end", offset});
    for (const auto& [name, data] : bad) {
        Bitmap b;
        std::string why;
        EXPECT_FALSE(DecodeBitmap(data, &b, &why)) << name;
        // A refusal must always come with a reason.
        EXPECT_FALSE(why.empty()) << name;
    }
}

TEST(BitmapDecode, RunLengthStreamThatRunsWildStaysInside)
{
    auto s = testbmp::MakeLayout(2, 2, 8);
    s.palette = {0, 0xFFFFFF};
    s.values.assign(4, 0);
    std::string data = testbmp::Build(s);
    // Only two palette entries are written, so the palette takes 8 bytes.
    const size_t offBits = 14 + 40 + 8;
    // Long runs, moves far past the picture and a literal run cut short.
    std::string runs;
    // Each repetition asks for a run of 255 pixels in a 2-pixel row, then a move of 255 right and
    // 255 up.
    for (int i = 0; i < 50; ++i) runs += std::string("\xFF\x01\x00\x02\xFF\xFF", 6);
    // This literal run promises nine pixels but only one byte follows.
    runs += std::string("\x00\x09\x01", 3);
    data = data.substr(0, offBits) + runs;
    testbmp::Put32(data, 30, 1);
    Bitmap b;
    DecodeBitmap(data, &b, nullptr);  // refused or partly drawn; never outside the picture
    SUCCEED();
}

TEST(BitmapEncode, TwentyFourBitsRoundTrip)
{
    const std::vector<std::uint32_t> rgb = {0x010203, 0xA0B0C0, 0xFFFFFF, 0x000000, 0x123456, 0x654321};
    Bitmap b;
    // A 24-bit encode then decode must give every colour back in the same order.
    ASSERT_TRUE(DecodeBitmap(EncodeBitmap24(3, 2, rgb), &b, nullptr));
    EXPECT_EQ(Colors(b), rgb);
}
