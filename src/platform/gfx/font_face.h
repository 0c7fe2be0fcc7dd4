#pragma once
// Glyphs from the installed fonts: a face name of the system's font table
// is matched through fontconfig to an installed font of the same kind
// ("ＭＳ ゴシック" to a fixed-pitch Japanese gothic, "ＭＳ Ｐゴシック" to a
// proportional one), sized so that a line is the requested pixel height,
// and rendered by FreeType in two levels (no anti-aliasing).
#include "platform/gfx/glyph_source.h"

#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace platform::gfx {

// What fontconfig is asked for in place of a face name (UTF-8): the family
// and whether it must be fixed-pitch. Faces the table does not know are
// asked for as they are, with Japanese as the language to cover.
struct FaceRequest {
    std::string family;
    bool fixedPitch = false;
};
FaceRequest MapFaceName(std::string_view faceUtf8);

// The font file fontconfig chooses for a face name (UTF-8), and the face's
// index inside it; empty when no font is installed at all.
std::string MatchFontFile(std::string_view faceUtf8, int* faceIndex);

// Opens a face by its Shift-JIS name at a line height in pixels; charWidth
// is the width of a single-byte character (0: the font's own). Null when
// no font can be opened.
std::unique_ptr<GlyphSource> OpenFontGlyphs(std::string_view faceSjis, int pixelHeight, int charWidth);

// Reads the font configuration on a thread of its own while start-up does
// other work (it takes a good part of the start); the first font waits for
// it. The object waits for the thread when it goes.
class FontConfigPreload {
public:
    FontConfigPreload();
    ~FontConfigPreload();
    FontConfigPreload(const FontConfigPreload&) = delete;
    FontConfigPreload& operator=(const FontConfigPreload&) = delete;

private:
    std::thread m_Thread;
};

}  // namespace platform::gfx
