/*
 * Draws the demo's pictures in code and writes them as bitmaps under bmp/: an 8-bit palette bitmap
 * built byte by byte, and three true-colour pictures through EncodeBitmap24. Transparent parts use
 * the magenta KEY, which the palette holds at index 0 and the symbol sheet uses as its background.
 */
#include "text_pictures.h"

#include "platform/gfx/bitmap.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t KEY = 0xFF00FF;

// Palette colours: 0 the transparent colour, 240 the window frame, 241 the
// text, the rest a spread of hues.
std::uint32_t PaletteColor(int i)
{
    if (i == 0) return KEY;
    if (i == 240) return 0xC0D8FF;
    if (i == 241) return 0xFFFFFF;
    // The hue angle goes once round the circle over 256 entries; the channels are sines a third of
    // a turn apart, each 0..255 (i = 64 gives a quarter turn, so red is 255).
    const double h = i * 6.283185307179586 / 256.0;
    auto c = [&](double phase) { return static_cast<std::uint32_t>(127.5 + 127.5 * std::sin(h + phase)); };
    return c(0.0) << 16 | c(2.1) << 8 | c(4.2);
}

void PutLE(std::string& s, std::uint32_t v, int n)
{
    for (int i = 0; i < n; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// An 8-bit bitmap whose colour table and 16 x 16 block at (0, 8) both hold
// the palette; the top-left pixel shows the transparent colour.
std::string PaletteBitmap()
{
    const int w = 16, h = 24, stride = 16;
    std::string s = "BM";
    // File size: 14-byte file header, 40-byte info header, 256 four-byte colours, then 16 x 24
    // one-byte pixels, 1462 bytes; 16 is a multiple of 4, so rows need no padding.
    PutLE(s, 14 + 40 + 1024 + stride * h, 4);
    PutLE(s, 0, 4);
    PutLE(s, 14 + 40 + 1024, 4);
    PutLE(s, 40, 4);
    PutLE(s, w, 4);
    PutLE(s, h, 4);
    PutLE(s, 1, 2);
    PutLE(s, 8, 2);
    PutLE(s, 0, 4);
    PutLE(s, stride * h, 4);
    PutLE(s, 0, 4);
    PutLE(s, 0, 4);
    PutLE(s, 256, 4);
    PutLE(s, 0, 4);
    // Each 0x00RRGGBB written low byte first comes out blue, green, red, zero, the order of a BMP
    // colour entry.
    for (int i = 0; i < 256; ++i) PutLE(s, PaletteColor(i), 4);
    // A positive height stores rows bottom-up, so image row 23 goes first; rows 8..23 count
    // 0..255, the rows above are index 0.
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) s += static_cast<char>(y >= 8 ? (y - 8) * 16 + x : 0);
    return s;
}

// A night sky over hills.
std::vector<std::uint32_t> Title()
{
    std::vector<std::uint32_t> px;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const double hill = 330 + 40 * std::sin(x / 70.0) + 20 * std::sin(x / 23.0);
            std::uint32_t c = static_cast<std::uint32_t>(10 + y / 12) << 16 | static_cast<std::uint32_t>(20 + y / 8) << 8 |
                              static_cast<std::uint32_t>(60 + y / 4);
            if (y > hill) c = static_cast<std::uint32_t>(30 + (y - 300) / 6) << 8 | 0x102000u;
            // Stars only above the hill line; the disc after it, radius 30 at (520, 90), covers
            // anything beneath.
            if (((x * 7919 + y * 104729) % 997) == 0 && y < hill) c = 0xFFFFE0;
            const int dx = x - 520, dy = y - 90;
            if (dx * dx + dy * dy < 900) c = 0xFFF0B0;
            px.push_back(c);
        }
    return px;
}

// The window picture: a deep blue panel, lighter towards the top.
std::vector<std::uint32_t> Window()
{
    std::vector<std::uint32_t> px;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            px.push_back(static_cast<std::uint32_t>(std::max(10, 60 - y / 3)) << 8 |
                         static_cast<std::uint32_t>(std::max(60, 140 - y / 2)));
    return px;
}

// Symbols of 16 x 16 for the letters a to z: a star for each.
std::vector<std::uint32_t> Symbols()
{
    std::vector<std::uint32_t> px;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 416; ++x) {
            // All 26 cells hold the same star: a diamond reaching 4 pixels out plus arms 3 pixels
            // wide reaching 6.
            const int cx = x % 16 - 8, cy = y - 8;
            const int ax = cx < 0 ? -cx : cx, ay = cy < 0 ? -cy : cy;
            px.push_back(ax + ay < 5 || (ax < 2 && ay < 7) || (ay < 2 && ax < 7) ? 0xFFE040u : KEY);
        }
    return px;
}

bool Write(const std::filesystem::path& p, const std::string& data)
{
    std::error_code ec;
    // Directory errors are ignored; a failed open shows in the returned stream state.
    std::filesystem::create_directories(p.parent_path(), ec);
    std::ofstream out(p, std::ios::binary);
    out << data;
    return static_cast<bool>(out);
}

}  // namespace

bool WriteTextPictures()
{
    using platform::gfx::EncodeBitmap24;
    // Stops at the first file that fails to write.
    return Write("bmp/plt/Palette.bmp", PaletteBitmap()) && Write("bmp/Title.bmp", EncodeBitmap24(640, 480, Title())) &&
           Write("bmp/Window.bmp", EncodeBitmap24(640, 480, Window())) &&
           Write("bmp/Symbol.bmp", EncodeBitmap24(416, 16, Symbols()));
}
