#pragma once
// Where the game fonts get their glyphs: one character of Shift-JIS text
// becomes a pixel mask placed in its text line, and lines are measured the
// way the system's fonts measure them. The installed fonts answer through
// FreeType (font_face.h); tests put in sources of their own.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace platform::gfx {

// One glyph as a mask: 1 where the glyph is inked, no partial coverage, so
// a glyph drawn onto a key-coloured surface leaves no fringe of mixed
// colours around it.
struct GlyphMask {
    int width = 0, height = 0;
    int left = 0;     // from the pen position to the mask's first column
    int top = 0;      // from the line's top to the mask's first row
    int advance = 0;  // how far the pen moves after the character
    std::vector<std::uint8_t> bits;  // width x height, top row first

    bool Inked(int x, int y) const { return bits[static_cast<size_t>(y) * width + x] != 0; }
};

class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    // The glyph of one character: one byte, or a lead and a trail byte.
    // A character the font has no glyph for gives an empty mask that still
    // advances; false only when the bytes are no character of code page 932.
    virtual bool Glyph(std::string_view sjisChar, GlyphMask* out) = 0;
    // The width of one line of text (no line breaks): the pen's advance.
    virtual int MeasureLine(std::string_view sjisLine) = 0;
    // The height of a line: ascent and descent.
    virtual int LineHeight() const = 0;
};

}  // namespace platform::gfx
