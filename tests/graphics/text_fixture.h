#pragma once
// Fonts for the tests: glyphs of known shapes in place of the installed
// fonts, and a record of which characters were asked for.
#include "display_fixture.h"
#include "core/sjis.h"
#include "graphics/font.h"
#include "graphics/font_glyphs.h"

#include <string>
#include <vector>

// A single-byte glyph is a 3 x 5 block, a double-byte one 7 x 7, both one
// row below the line's top; they advance 6 and 12 pixels.
class cFakeGlyphs : public platform::gfx::GlyphSource {
public:
    bool Glyph(std::string_view c, platform::gfx::GlyphMask* out) override
    {
        Asked().push_back(std::string(c));
        const bool bDouble = c.size() == 2;
        out->width = bDouble ? 7 : 3;
        out->height = bDouble ? 7 : 5;
        out->left = 0;
        out->top = 1;
        out->advance = bDouble ? 12 : 6;
        out->bits.assign(static_cast<size_t>(out->width * out->height), 1);
        return true;
    }
    int MeasureLine(std::string_view line) override
    {
        int w = 0;
        for (size_t i = 0; i < line.size();) {
            const bool bDouble = IsSjisLeadByte(static_cast<unsigned char>(line[i])) && i + 1 < line.size();
            w += bDouble ? 12 : 6;
            i += bDouble ? 2 : 1;
        }
        return w;
    }
    int LineHeight() const override { return 9; }

    static std::vector<std::string>& Asked()
    {
        static std::vector<std::string> s_Asked;
        return s_Asked;
    }
    static std::unique_ptr<platform::gfx::GlyphSource> Make(const char*, int, int)
    {
        return std::make_unique<cFakeGlyphs>();
    }
};

// Fonts made while it lives take the glyphs above.
class cFakeGlyphScope {
public:
    cFakeGlyphScope() : m_Previous(SetGlyphSourceMaker(cFakeGlyphs::Make)) { cFakeGlyphs::Asked().clear(); }
    ~cFakeGlyphScope() { SetGlyphSourceMaker(m_Previous); }

private:
    GlyphSourceMaker m_Previous;
};

// Whether a pixel differs from the background value.
inline bool Inked(DDSURFACEDATA* lpSD, int x, int y, DWORD dwBackground) { return PixelOf(lpSD, x, y) != dwBackground; }

// The value a palette colour has once filled into the surface.
inline DWORD FilledValue(DDSURFACEDATA* lpSD, int x, int y, DWORD dwPalNum)
{
    const DWORD dwOld = PixelOf(lpSD, x, y);
    DDFillRect(lpSD, x, y, 1, 1, dwPalNum);
    const DWORD v = PixelOf(lpSD, x, y);
    SetPixelOf(lpSD, x, y, dwOld);
    return v;
}

inline const TestMode TEXT_MODES[] = {{1, 32, 1}, {1, 16, 0}, {0, 8, 0}, {0, 16, 0}, {0, 32, 1}};

inline std::string TextModeName(const ::testing::TestParamInfo<TestMode>& info) { return ModeName(info.param); }
