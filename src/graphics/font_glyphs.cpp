/*
 * Keeps the function fonts open their glyph sources with: the installed fonts by default, or
 * another maker put in by SetGlyphSourceMaker, where null brings back the default.
 */
#include "graphics/font_glyphs.h"

#include "platform/gfx/font_face.h"

namespace {

std::unique_ptr<platform::gfx::GlyphSource> InstalledFonts(const char* lpszFace, int nHeight, int nWidth)
{
    // A null face is passed on as an empty name.
    return platform::gfx::OpenFontGlyphs(lpszFace ? lpszFace : "", nHeight, nWidth);
}

GlyphSourceMaker s_Maker = InstalledFonts;

}  // namespace

GlyphSourceMaker SetGlyphSourceMaker(GlyphSourceMaker maker)
{
    const GlyphSourceMaker previous = s_Maker;
    s_Maker = maker ? maker : InstalledFonts;
    return previous;
}

std::unique_ptr<platform::gfx::GlyphSource> MakeGlyphSource(const char* lpszFace, int nHeight, int nWidth)
{
    return s_Maker(lpszFace, nHeight, nWidth);
}
