/*
 * Writes bitmap files in memory for the reader tests, from a plain description of size, bit depth,
 * row order, palette, channel masks and pixel values. Layout holds the description, MakeLayout,
 * Build8 and Build24 fill it for common cases, and Build lays out the file header, info header,
 * optional masks and palette, then packs each pixel row at its padded position with the Put16 and
 * Put32 little-endian writers.
 */
#pragma once
// Writes bitmap files byte by byte for the tests, independently of the
// reader under test.
#include <cstdint>
#include <string>
#include <vector>

namespace testbmp {

struct Layout {
    int width = 0, height = 0;
    int bitCount = 24;
    bool topDown = false;
    // Only 0 and 3 change the layout: 3 adds the three 4-byte masks after the 40-byte header.
    std::uint32_t compression = 0;        // 0 plain, 3 channel masks
    std::vector<std::uint32_t> palette;   // 0x00RRGGBB
    // Must hold width * height entries; Build indexes it without a size check.
    std::vector<std::uint32_t> values;    // per pixel, top row first: index, raw 16-bit value or 0x00RRGGBB
    std::uint32_t masks[3] = {0, 0, 0};   // red, green, blue (compression 3)
};

inline Layout MakeLayout(int width, int height, int bitCount, bool topDown = false)
{
    Layout s;
    s.width = width;
    s.height = height;
    s.bitCount = bitCount;
    s.topDown = topDown;
    return s;
}

inline void Put32(std::string& s, size_t at, std::uint32_t v)
{
    // Little-endian: the lowest byte goes first, as the file format stores its numbers.
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline void Put16(std::string& s, size_t at, std::uint32_t v)
{
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

inline std::string Build(const Layout& b)
{
    // Rows are padded to whole 32-bit words; 3 pixels at 24 bits take 72 bits, rounded up to 96,
    // so 12 bytes with 3 of padding.
    const size_t stride = (static_cast<size_t>(b.width) * b.bitCount + 31) / 32 * 4;
    const size_t maskBytes = b.compression == 3 ? 12 : 0;
    const size_t tableBytes = b.palette.size() * 4;
    // 14 bytes of file header and 40 of info header come before the masks and palette; pixel rows
    // start right after them.
    const size_t offBits = 14 + 40 + maskBytes + tableBytes;
    // The string starts zeroed, which leaves padding at 0 and lets the 1- and 4-bit cases below OR
    // their bits into place.
    std::string s(offBits + stride * b.height, '\0');
    s[0] = 'B';
    s[1] = 'M';
    Put32(s, 2, static_cast<std::uint32_t>(s.size()));
    Put32(s, 10, static_cast<std::uint32_t>(offBits));
    Put32(s, 14, 40);
    Put32(s, 18, static_cast<std::uint32_t>(b.width));
    // A negative height marks rows stored top row first; a positive one means the last row is
    // stored first.
    Put32(s, 22, static_cast<std::uint32_t>(b.topDown ? -b.height : b.height));
    Put16(s, 26, 1);
    Put16(s, 28, static_cast<std::uint32_t>(b.bitCount));
    Put32(s, 30, b.compression);
    // Stores the palette length as the count of table entries used.
    Put32(s, 46, static_cast<std::uint32_t>(b.palette.size()));
    for (int i = 0; i < 3 && maskBytes; ++i) Put32(s, 54 + 4 * i, b.masks[i]);
    for (size_t i = 0; i < b.palette.size(); ++i) Put32(s, 54 + maskBytes + 4 * i, b.palette[i]);
    for (int y = 0; y < b.height; ++y) {
        // values lists the top row first, so for a bottom-up file row y goes to file row height -
        // 1 - y.
        const size_t row = offBits + stride * (b.topDown ? y : b.height - 1 - y);
        for (int x = 0; x < b.width; ++x) {
            const std::uint32_t v = b.values[static_cast<size_t>(y) * b.width + x];
            switch (b.bitCount) {
            // One-bit pixels fill each byte from its highest bit, so x 0 lands in bit 7.
            case 1: s[row + x / 8] = static_cast<char>(s[row + x / 8] | ((v & 1) << (7 - x % 8))); break;
            // Even x takes the high nibble, odd x the low one.
            case 4: s[row + x / 2] = static_cast<char>(s[row + x / 2] | ((v & 15) << (x % 2 ? 0 : 4))); break;
            case 8: s[row + x] = static_cast<char>(v); break;
            case 16: Put16(s, row + 2 * x, v); break;
            case 24:
                // Stored blue first, then green, then red: the low byte of 0x00RRGGBB first.
                s[row + 3 * x] = static_cast<char>(v & 0xFF);
                s[row + 3 * x + 1] = static_cast<char>((v >> 8) & 0xFF);
                s[row + 3 * x + 2] = static_cast<char>((v >> 16) & 0xFF);
                break;
            // Any other depth is written as 32 bits per pixel.
            default: Put32(s, row + 4 * x, v); break;
            }
        }
    }
    return s;
}

// An 8-bit bitmap whose pixels are the given indices, with the palette.
inline std::string Build8(int w, int h, const std::vector<std::uint32_t>& palette, const std::vector<std::uint32_t>& idx)
{
    Layout s;
    s.width = w;
    s.height = h;
    s.bitCount = 8;
    s.palette = palette;
    s.values = idx;
    return Build(s);
}

inline std::string Build24(int w, int h, const std::vector<std::uint32_t>& rgb)
{
    Layout s;
    s.width = w;
    s.height = h;
    s.bitCount = 24;
    s.values = rgb;
    return Build(s);
}

}  // namespace testbmp
