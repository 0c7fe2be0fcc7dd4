#pragma once
// Bitmap files (.bmp) as a game folder holds them: 1, 4, 8, 16, 24 and 32
// bits per pixel, uncompressed, run-length encoded (4 and 8 bits) or with
// channel masks, bottom-up or top-down, with their colour table. A file is
// never trusted: every size is checked against the bytes it has.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform::gfx {

struct Bitmap {
    int width = 0, height = 0;
    int bitCount = 0;                       // bits per pixel in the file
    std::vector<std::uint32_t> colorTable;  // 0x00RRGGBB; bit counts up to 8
    std::vector<std::uint8_t> indices;      // bit counts up to 8: one per pixel, top row first
    std::vector<std::uint32_t> pixels;      // other bit counts: 0x00RRGGBB, top row first

    bool HasPalette() const { return bitCount <= 8; }
    // The colour of a pixel inside the bitmap (an index past the table is black).
    std::uint32_t Rgb(int x, int y) const;
};

// The largest picture taken, in pixels.
constexpr long long MAX_BITMAP_PIXELS = 1LL << 26;

bool DecodeBitmap(std::string_view data, Bitmap* out, std::string* why);
bool LoadBitmapFile(const std::filesystem::path& path, Bitmap* out, std::string* why);
// Reads only the headers; false when the file is no bitmap this reader takes.
bool ReadBitmapSize(const std::filesystem::path& path, int* width, int* height);

// Writes an uncompressed 24-bit bitmap of 0x00RRGGBB pixels (top row first);
// used by tools and test fixtures.
std::string EncodeBitmap24(int width, int height, const std::vector<std::uint32_t>& rgb);

}  // namespace platform::gfx
