/*
 * Builds three true-colour pictures in memory as vectors of 0xRRGGBB pixels, top row first, and
 * writes each as a 24-bit bitmap into the bmp folder under the current directory: a 640 x 480
 * background, a 192 x 32 sheet of six 32-pixel cells, and a 128 x 160 font of 8 x 16 cells.
 * WriteDemoPictures creates the folder, then writes the three files in order, stopping at the
 * first one that fails.
 */
#include "demo_pictures.h"

#include "platform/gfx/bitmap.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// Fills every pixel of the sheet and font that no shape covers; draw_demo's start-up sets this
// same colour (255, 0, 255) as the transparent one.
constexpr std::uint32_t KEY = 0xFF00FF;

// 3 x 5 glyphs of the digits, the capitals and a few signs, one row of
// three bits per line (top line first).
struct GLYPH {
    char c;
    // Bit value 4 is the left column and 1 the right, as Font tests them with 4 >> b.
    unsigned char rows[5];
};
const GLYPH GLYPHS[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 3, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 2, 2, 2}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}},
    {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}}, {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}},
    {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}}, {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}},
    {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}}, {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}},
    {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}}, {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}},
    {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}}, {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}},
    {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}}, {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}},
    {'-', {0, 0, 7, 0, 0}}, {'.', {0, 0, 0, 0, 2}}, {':', {0, 2, 0, 2, 0}}, {'/', {1, 1, 2, 4, 4}},
    {'(', {1, 2, 2, 2, 1}}, {')', {4, 2, 2, 2, 4}},
};

// Returns false when the file cannot be opened or the write fails, since the stream state is
// checked only after writing.
bool Write(const char* name, int w, int h, const std::vector<std::uint32_t>& px)
{
    std::ofstream out(std::filesystem::path("bmp") / name, std::ios::binary);
    out << platform::gfx::EncodeBitmap24(w, h, px);
    return static_cast<bool>(out);
}

std::vector<std::uint32_t> Background()
{
    std::vector<std::uint32_t> px;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            // Red rises one step every 8 rows, blue every 4 rows, green every 16 steps of x + y;
            // at (639, 479) that gives r 79, g 109, b 209, so no channel passes 255 and spills
            // into its neighbour.
            const int r = 20 + y / 8, g = 40 + (x + y) / 16, b = 90 + y / 4;
            // A star lands wherever 7x + 13y is a multiple of 211, for example at (0, 0) and (19,
            // 6).
            const bool star = ((x * 7 + y * 13) % 211) == 0;
            px.push_back(star ? 0xFFFFE0u : static_cast<std::uint32_t>(r << 16 | g << 8 | b));
        }
    return px;
}

// Cells of 32 x 32: four blocks, a round creature facing right, a star.
std::vector<std::uint32_t> Sheet()
{
    std::vector<std::uint32_t> px;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 192; ++x) {
            const int cell = x / 32, cx = x % 32, cy = y;
            std::uint32_t c = KEY;
            if (cell < 4) {
                const std::uint32_t base[4] = {0x8C5A2B, 0x3C8C3C, 0x7A7A8C, 0xC8A040};
                // Cell 2 gets extra diagonal lines where cx + cy is a multiple of 8. Halving the
                // packed value halves each channel exactly only because every channel of base is
                // even.
                const bool edge = cx == 0 || cy == 0 || cx == 31 || cy == 31 || (cell == 2 && (cx + cy) % 8 == 0);
                c = edge ? base[cell] / 2 : base[cell];
            } else if (cell == 4) {
                // Later tests overwrite earlier ones: a body disc centred at (16, 17) with squared
                // radius below 150, then a dark eye at (21, 13), then a red strip on the right
                // edge over rows 16 to 19.
                const int dx = cx - 16, dy = cy - 17;
                if (dx * dx + dy * dy < 150) c = 0xF0D040;
                if ((cx - 21) * (cx - 21) + (cy - 13) * (cy - 13) < 8) c = 0x101010;
                if (cx > 26 && cy > 15 && cy < 20) c = 0xE04030;
            } else {
                // The star is a diamond where |dx| + |dy| < 12 plus two thin arms, each 5 pixels
                // wide and up to 29 long, crossing at the cell's centre.
                const int dx = cx > 16 ? cx - 16 : 16 - cx, dy = cy > 16 ? cy - 16 : 16 - cy;
                if (dx + dy < 12 || (dx < 3 && dy < 15) || (dy < 3 && dx < 15)) c = 0x60E0FF;
            }
            px.push_back(c);
        }
    return px;
}

std::vector<std::uint32_t> Font()
{
    // Rows of 16 codes; ASCII sits in rows 2 to 7, as the debug text reads it.
    std::vector<std::uint32_t> px(128 * 160, KEY);
    for (const GLYPH& g : GLYPHS) {
        const int code = static_cast<unsigned char>(g.c);
        // The low four bits of the code pick the column and the high bits the row, so 'A' (65)
        // goes to the cell at (8, 64).
        const int ox = (code & 15) * 8, oy = (code >> 4) * 16;
        // Each dot becomes 2 x 2 pixels, offset 1 right and 3 down, so a glyph fills 6 x 10 pixels
        // of its 8 x 16 cell.
        for (int r = 0; r < 5; ++r)
            for (int b = 0; b < 3; ++b)
                if (g.rows[r] & (4 >> b))
                    for (int sy = 0; sy < 2; ++sy)
                        for (int sx = 0; sx < 2; ++sx)
                            px[static_cast<size_t>(oy + 3 + r * 2 + sy) * 128 + ox + 1 + b * 2 + sx] = 0xFFFFFF;
    }
    return px;
}

}  // namespace

bool WriteDemoPictures()
{
    std::error_code ec;
    // Failure here is not reported itself; the first Write then cannot open its file and returns
    // false.
    std::filesystem::create_directories("bmp", ec);
    return Write("back.bmp", 640, 480, Background()) && Write("sheet.bmp", 192, 32, Sheet()) &&
           Write("font.bmp", 128, 160, Font());
}
