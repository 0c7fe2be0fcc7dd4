/*
 * Tests the triangle rasterizer and its pixel arithmetic: texel sampling at pixel centres,
 * mirroring, wrapping, edges shared by neighbouring triangles, rotation, 16-bit formats, the stage
 * colour operations and rounded blending. Quad builds a strip the way the drawing layer does, Ramp
 * makes textures whose texels encode their own position, and each test draws through a DrawState
 * naming target, texture, stage setup and factor colour, then compares pixels.
 */
#include "platform/gfx/pixel_math.h"
#include "platform/gfx/rasterizer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform::gfx;

namespace {

// A quad as the drawing layer builds it: corners at pixel positions less
// 0.5 and texture coordinates over the texture's size.
void Quad(Vertex* v, float x, float y, float w, float h, float u0, float v0, float u1, float v1, std::uint32_t c)
{
    // Same corner order and half-pixel offset as the device tests, with texture coordinates as
    // fractions of the texture.
    v[0] = {x - 0.5f, y - 0.5f, 0, 1, c, u0, v0};
    v[1] = {x - 0.5f, y + h - 0.5f, 0, 1, c, u0, v1};
    v[2] = {x + w - 0.5f, y - 0.5f, 0, 1, c, u1, v0};
    v[3] = {x + w - 0.5f, y + h - 0.5f, 0, 1, c, u1, v1};
}

Surface Ramp(int w, int h)
{
    Surface t(w, h, PixelFormat::A8R8G8B8);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t.SetPixel(x, y, 0xFF000000u | static_cast<std::uint32_t>(y << 8 | x));
    return t;
}

// The default stage setup is the one sprites draw with.
StageSetup SpriteStage() { return StageSetup{}; }

}  // namespace

TEST(Rasterizer, EqualSizeQuadCopiesTexels)
{
    Surface tex = Ramp(8, 8);
    Surface target(16, 16, PixelFormat::X8R8G8B8);
    DrawState s{&target, &tex, SpriteStage(), 0xFFFFFFFF, true};
    Vertex v[4];
    Quad(v, 3, 4, 4, 2, 2.0f / 8, 1.0f / 8, 6.0f / 8, 3.0f / 8, 0xFFFFFFFF);
    DrawTriangleStrip(s, v, 2);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool inside = x >= 3 && x < 7 && y >= 4 && y < 6;
            // The quad at (3, 4) takes texels from (2, 1), so pixel (x, y) shows texel (x - 1, y -
            // 3); everything outside stays 0.
            const std::uint32_t want = inside ? 0xFF000000u | static_cast<std::uint32_t>((y - 3) << 8 | (x - 1)) : 0u;
            ASSERT_EQ(target.GetPixel(x, y), want) << x << "," << y;
        }
    }
}

TEST(Rasterizer, NegativeSourceWidthMirrors)
{
    Surface tex = Ramp(64, 1);
    Surface target(32, 1, PixelFormat::A8R8G8B8);
    DrawState s{&target, &tex, SpriteStage(), 0xFFFFFFFF, true};
    Vertex v[4];
    Quad(v, 0, 0, 32, 1, 64.0f / 64, 0, 32.0f / 64, 1, 0xFFFFFFFF);
    DrawTriangleStrip(s, v, 2);
    // u runs from 1 down to 0.5, so pixel 0 takes texel 63 and pixel 31 texel 32.
    EXPECT_EQ(target.GetPixel(0, 0) & 0xFF, 63u);
    EXPECT_EQ(target.GetPixel(31, 0) & 0xFF, 32u);
}

TEST(Rasterizer, StretchAndWrap)
{
    Surface tex = Ramp(4, 1);
    Surface target(8, 1, PixelFormat::A8R8G8B8);
    DrawState s{&target, &tex, SpriteStage(), 0xFFFFFFFF, true};
    Vertex v[4];
    Quad(v, 0, 0, 8, 1, 0.5f, 0, 1.5f, 1, 0xFFFFFFFF);  // columns 2, 3, then wrapped 0, 1
    DrawTriangleStrip(s, v, 2);
    // Each pixel spans u 0.125; pixel 4's centre at u 1.0625 wraps to 0.0625, texel 0.
    const std::uint32_t want[8] = {2, 2, 3, 3, 0, 0, 1, 1};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(target.GetPixel(x, 0) & 0xFF, want[x]) << x;
}

TEST(Rasterizer, NeighbouringQuadsNeitherOverlapNorLeaveGaps)
{
    // Half-transparent white twice over the same pixel would show.
    Surface tex(1, 1, PixelFormat::A8R8G8B8);
    tex.SetPixel(0, 0, 0x80FFFFFF);
    Surface target(10, 10, PixelFormat::A8R8G8B8);
    DrawState s{&target, &tex, SpriteStage(), 0xFFFFFFFF, true};
    Vertex a[4], b[4];
    Quad(a, 0, 0, 5, 10, 0, 0, 1, 1, 0xFFFFFFFF);
    Quad(b, 5, 0, 5, 10, 0, 0, 1, 1, 0xFFFFFFFF);
    // Tilt the shared corners a little so the general triangle path draws.
    a[2].y += 0.01f;
    b[0].y += 0.01f;
    DrawTriangleStrip(s, a, 2);
    DrawTriangleStrip(s, b, 2);
    // One blend over zero; a pixel drawn by both quads would blend twice and differ.
    const std::uint32_t once = BlendOver(0x80FFFFFF, 0);
    for (int y = 1; y < 10; ++y)
        for (int x = 0; x < 10; ++x) ASSERT_EQ(target.GetPixel(x, y), once) << x << "," << y;
}

TEST(Rasterizer, RotatedQuadTurnsThePicture)
{
    Surface tex = Ramp(4, 2);
    Surface target(8, 8, PixelFormat::A8R8G8B8);
    DrawState s{&target, &tex, SpriteStage(), 0xFFFFFFFF, true};
    // A quarter turn: texture x runs down the screen, texture y leftwards.
    Vertex v[4];
    // Texture x runs down the screen and y to the left, so texel (tx, ty) lands at pixel (3 - ty,
    // 1 + tx).
    v[0] = {3.5f, 0.5f, 0, 1, 0xFFFFFFFF, 0, 0};
    v[1] = {1.5f, 0.5f, 0, 1, 0xFFFFFFFF, 0, 1};
    v[2] = {3.5f, 4.5f, 0, 1, 0xFFFFFFFF, 1, 0};
    v[3] = {1.5f, 4.5f, 0, 1, 0xFFFFFFFF, 1, 1};
    DrawTriangleStrip(s, v, 2);
    for (int ty = 0; ty < 2; ++ty)
        for (int tx = 0; tx < 4; ++tx)
            EXPECT_EQ(target.GetPixel(3 - ty, 1 + tx), tex.GetPixel(tx, ty)) << tx << "," << ty;
    EXPECT_EQ(target.GetPixel(1, 1), 0u);
}

TEST(Rasterizer, TurnedQuadDrawsWhatItsTwoTrianglesDraw)
{
    // A 16 x 16 picture with a clear texel and a half-transparent one, turned
    // about (20, 20) as the drawing layer places a turned blit; the whole
    // quad is drawn in one go, then as two separate triangles.
    const struct Case {
        double angle;
        // At 1.3 the right part of the quad samples wrapped texels.
        float u1;  // right texture edge: past 1 wraps
        PixelFormat texFormat, targetFormat;
        TextureOp colorOp;
    } cases[] = {
        {30, 1, PixelFormat::A8R8G8B8, PixelFormat::X8R8G8B8, TextureOp::Modulate},
        {-17, 1, PixelFormat::A8R8G8B8, PixelFormat::A8R8G8B8, TextureOp::Modulate},
        {90, 1, PixelFormat::A1R5G5B5, PixelFormat::A1R5G5B5, TextureOp::Modulate},
        {133, 1.3f, PixelFormat::A8R8G8B8, PixelFormat::R5G6B5, TextureOp::Modulate},
        {200, 1, PixelFormat::A8R8G8B8, PixelFormat::X8R8G8B8, TextureOp::BlendFactorAlpha},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        Surface tex(16, 16, c.texFormat);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                tex.SetPixel(x, y, PackArgb(c.texFormat, 0xFF000000u | static_cast<std::uint32_t>(y * 16) << 8 | static_cast<std::uint32_t>(x * 16)));
        // A fully clear texel and a half-transparent red one test the alpha path along the
        // diagonal.
        tex.SetPixel(3, 3, 0);
        tex.SetPixel(4, 3, PackArgb(c.texFormat, 0x80FF0000u));
        StageSetup stage;
        stage.colorOp = c.colorOp;
        stage.colorArg2 = c.colorOp == TextureOp::BlendFactorAlpha ? TextureArg::TFactor : TextureArg::Diffuse;
        const double r = c.angle * 3.141592653589793 / 180, cs = std::cos(r), sn = std::sin(r);
        auto corner = [&](double u, double v, float tu, float tv) {
            // The centre 19.5 is pixel 20 less the half-pixel offset.
            return Vertex{static_cast<float>(19.5 + u * cs - v * sn), static_cast<float>(19.5 + u * sn + v * cs), 0, 1,
                          0xFFFFFFFF, tu, tv};
        };
        const Vertex v[4] = {corner(-8, -8, 0, 0), corner(-8, 8, 0, 1), corner(8, -8, c.u1, 0), corner(8, 8, c.u1, 1)};
        Surface whole(40, 40, c.targetFormat), halves(40, 40, c.targetFormat);
        // 0x80102030 is the factor colour that the BlendFactorAlpha case blends with.
        DrawState s{&whole, &tex, stage, 0x80102030, true};
        DrawTriangleStrip(s, v, 2);
        s.target = &halves;
        // The two triangles of the strip are drawn separately: vertices 0 to 2, then 1 to 3.
        DrawTriangleStrip(s, v, 1);
        DrawTriangleStrip(s, v + 1, 1);
        // The unused top byte of X8R8G8B8 is not compared.
        const std::uint32_t used = c.targetFormat == PixelFormat::X8R8G8B8 ? 0x00FFFFFFu : 0xFFFFFFFFu;
        int drawn = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                ASSERT_EQ(whole.GetPixel(x, y) & used, halves.GetPixel(x, y) & used) << x << "," << y;
                drawn += whole.GetPixel(x, y) != 0;
            }
        // A 16 x 16 quad covers about 256 pixels, so this ensures the comparison did not pass on
        // two empty targets.
        EXPECT_GT(drawn, 200);
    }
}

TEST(Rasterizer, BlendRoundsToNearest)
{
    struct Case {
        std::uint32_t src, dst, want;
    } cases[] = {
        {0xFFFFFFFF, 0x00000000, 0xFFFFFFFF},
        {0x00FFFFFF, 0x12345678, 0x12345678},
        {0x80FFFFFF, 0xFF000000, 0xBF808080},  // colour 128; alpha (128 * 128 + 255 * 127) / 255 = 191.25
        {0x01FF0000, 0xFF0000FF, 0xFE0100FE},
    };
    for (const Case& c : cases) EXPECT_EQ(BlendOver(c.src, c.dst), c.want) << std::hex << c.src;
    // (2x + 255) / 510 rounds x / 255 to nearest: 382 gives 1, 383 gives 2.
    for (std::uint32_t x = 0; x <= 255 * 255; ++x) ASSERT_EQ(Div255(x), (x * 2 + 255) / 510) << x;
}

TEST(Rasterizer, StageOperations)
{
    // Results are worked per byte, alpha, red, green, blue.
    const std::uint32_t tex = 0x80C06020, diffuse = 0x40204080, factor = 0x20FF0000;
    struct Case {
        const char* name;
        StageSetup stage;
        std::uint32_t want;
    };
    auto st = [](TextureOp c, TextureArg c2, TextureOp a, TextureArg a2) {
        StageSetup s;
        s.colorOp = c;
        s.colorArg2 = c2;
        s.alphaOp = a;
        s.alphaArg2 = a2;
        return s;
    };
    const Case cases[] = {
        {"select texture", st(TextureOp::SelectArg1, TextureArg::Diffuse, TextureOp::SelectArg1, TextureArg::Diffuse),
         0x80C06020},
        {"select diffuse", st(TextureOp::SelectArg2, TextureArg::Diffuse, TextureOp::SelectArg2, TextureArg::Diffuse),
         0x40204080},
        {"modulate", st(TextureOp::Modulate, TextureArg::Diffuse, TextureOp::Modulate, TextureArg::Diffuse),
         0x20181810},
        {"add", st(TextureOp::Add, TextureArg::Diffuse, TextureOp::SelectArg1, TextureArg::Diffuse), 0x80E0A0A0},
        {"subtract", st(TextureOp::Subtract, TextureArg::Diffuse, TextureOp::SelectArg1, TextureArg::Diffuse),
         0x80A02000},
        {"blend by factor alpha",
         st(TextureOp::BlendFactorAlpha, TextureArg::TFactor, TextureOp::SelectArg1, TextureArg::Diffuse), 0x80F70C04},
        {"alpha off", st(TextureOp::SelectArg1, TextureArg::Diffuse, TextureOp::Disable, TextureArg::Diffuse),
         0xFFC06020},
        {"colour off", st(TextureOp::Disable, TextureArg::Diffuse, TextureOp::SelectArg1, TextureArg::Diffuse),
         0x80204080},
    };
    for (const Case& c : cases) EXPECT_EQ(ShadePixel(c.stage, tex, diffuse, factor), c.want) << c.name;
}

TEST(Rasterizer, SixteenBitTargetsAndTextures)
{
    Surface tex(2, 1, PixelFormat::A1R5G5B5);
    tex.SetPixel(0, 0, 0xFC00);  // opaque red
    // In A1R5G5B5 a clear top bit means transparent, so target pixel 1 keeps its 0x001F.
    tex.SetPixel(1, 0, 0x03E0);  // green without its alpha bit: transparent
    for (PixelFormat f : {PixelFormat::A1R5G5B5, PixelFormat::R5G6B5}) {
        Surface target(2, 1, f);
        target.SetPixel(1, 0, 0x001F);
        DrawState s{&target, &tex, SpriteStage(), 0xFFFFFFFF, true};
        Vertex v[4];
        Quad(v, 0, 0, 2, 1, 0, 0, 1, 1, 0xFFFFFFFF);
        DrawTriangleStrip(s, v, 2);
        // The same opaque red is 0xFC00 with the alpha bit in A1R5G5B5 and 0xF800 in R5G6B5.
        EXPECT_EQ(target.GetPixel(0, 0), f == PixelFormat::A1R5G5B5 ? 0xFC00u : 0xF800u) << FormatName(f);
        EXPECT_EQ(target.GetPixel(1, 0), 0x001Fu) << FormatName(f);
    }
}

TEST(Rasterizer, UntexturedFillUsesTheStageColour)
{
    Surface target(4, 4, PixelFormat::X8R8G8B8);
    StageSetup st;
    st.colorOp = TextureOp::SelectArg2;
    st.colorArg2 = TextureArg::TFactor;
    st.alphaOp = TextureOp::SelectArg2;
    st.alphaArg2 = TextureArg::TFactor;
    // No texture: the stage takes the factor colour 0xFF336699 for both colour and alpha.
    DrawState s{&target, nullptr, st, 0xFF336699, true};
    Vertex v[4];
    // The quad runs from x -2 over 100 pixels and covers rows 1 and 2; it is cut to the 4 x 4
    // target, and rows 0 and 3 stay 0.
    Quad(v, -2, 1, 100, 2, 0, 0, 0, 0, 0);
    DrawTriangleStrip(s, v, 2);
    EXPECT_EQ(target.GetPixel(0, 0), 0u);
    EXPECT_EQ(target.GetPixel(0, 1), 0xFF336699u);
    EXPECT_EQ(target.GetPixel(3, 2), 0xFF336699u);
    EXPECT_EQ(target.GetPixel(3, 3), 0u);
}
