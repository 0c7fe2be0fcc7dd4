/*
 * Tests font face mapping and glyph rendering: system face names map to installed families of the
 * same pitch, fixed faces give half and full cell advances, glyphs come as 0-or-1 masks that fit
 * in the line, and byte sequences that form no character give no glyph.
 */
#include "platform/gfx/font_face.h"

#include <gtest/gtest.h>

namespace {

using platform::gfx::GlyphMask;

// Fails the test when the glyph is missing, and still returns its advance.
int Advance(platform::gfx::GlyphSource& g, const std::string& c)
{
    GlyphMask m;
    EXPECT_TRUE(g.Glyph(c, &m));
    return m.advance;
}

// Test texts are Shift-JIS like the game's; face names handed to the
// mapping are UTF-8.
TEST(FontFace, SystemFacesMapToInstalledFontsOfTheSameKind)
{
    struct CASE {
        const char* face;
        const char* family;
        bool fixed;
    };
    const CASE cases[] = {
        {u8"ＭＳ ゴシック", "IPAGothic", true},
        {u8"ＭＳ Ｐゴシック", "IPAPGothic", false},
        {"Arial", "Arial", false},
    };
    for (const CASE& c : cases) {
        // Full-width face names map to families with the same fixed or proportional pitch; Arial
        // keeps its own name.
        const platform::gfx::FaceRequest r = platform::gfx::MapFaceName(c.face);
        EXPECT_EQ(r.family, c.family);
        EXPECT_EQ(r.fixedPitch, c.fixed);
    }
    int index = -1;
    EXPECT_NE(platform::gfx::MatchFontFile(u8"ＭＳ ゴシック", &index), "");
    // The index names which face in the matched file is meant.
    EXPECT_GE(index, 0);
}

TEST(FontFace, FixedFaceHasHalfAndFullWidthsAndProportionalOneDoesNot)
{
    auto fixed = platform::gfx::OpenFontGlyphs(std::string("ＭＳ ゴシック"), 16, 0);
    auto prop = platform::gfx::OpenFontGlyphs(std::string("ＭＳ Ｐゴシック"), 16, 0);
    ASSERT_TRUE(fixed);
    ASSERT_TRUE(prop);
    // At size 16 a full-width character advances 16 and half-width ones 8, W as much as i.
    EXPECT_EQ(Advance(*fixed, std::string("あ")), 16);
    EXPECT_EQ(Advance(*fixed, "i"), 8);
    EXPECT_EQ(Advance(*fixed, "W"), 8);
    EXPECT_LT(Advance(*prop, "i"), Advance(*prop, "W"));
    // 8 + 8 + 16 = 32.
    EXPECT_EQ(fixed->MeasureLine("AB" + std::string("あ")), 32);
    EXPECT_EQ(fixed->LineHeight(), 16);
}

TEST(FontFace, GlyphsAreTwoLevelMasksInsideTheirLine)
{
    auto g = platform::gfx::OpenFontGlyphs(std::string("ＭＳ ゴシック"), 16, 0);
    ASSERT_TRUE(g);
    for (const std::string& c : {std::string("あ"), std::string("漢"), std::string("A"), std::string("\xB1")}) {
        GlyphMask m;
        ASSERT_TRUE(g->Glyph(c, &m));
        ASSERT_GT(m.width, 0);
        // One byte per pixel, row by row.
        ASSERT_EQ(m.bits.size(), static_cast<size_t>(m.width * m.height));
        int inked = 0;
        for (std::uint8_t b : m.bits) {
            EXPECT_LE(b, 1);
            inked += b;
        }
        // More than four inked pixels rules out an empty or near-empty mask.
        EXPECT_GT(inked, 4);
        EXPECT_GE(m.top, 0);
        // The mask must lie fully between the line's top and its height.
        EXPECT_LE(m.top + m.height, g->LineHeight());
    }
}

TEST(FontFace, BytesThatAreNoCharacterGiveNoGlyph)
{
    auto g = platform::gfx::OpenFontGlyphs(std::string("ＭＳ ゴシック"), 9, 0);
    ASSERT_TRUE(g);
    GlyphMask m;
    EXPECT_FALSE(g->Glyph("\x80", &m));
    EXPECT_FALSE(g->Glyph("\xFF", &m));
    // An empty string, too, gives no glyph.
    EXPECT_FALSE(g->Glyph("", &m));
    EXPECT_EQ(g->MeasureLine("\xFF"), 0);
    // Size 0 opens no face.
    EXPECT_FALSE(platform::gfx::OpenFontGlyphs("x", 0, 0));
}

}  // namespace
