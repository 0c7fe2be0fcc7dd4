#pragma once
// Vertices, stage operations and states of the 3-D style device.
#include <cstdint>

namespace platform::gfx {

// A transformed, lit vertex with one texture coordinate pair: the layout of
// every quad the drawing layer builds (28 bytes).
struct Vertex {
    float x, y, z, rhw;
    std::uint32_t color;  // ARGB
    float u, v;
};
static_assert(sizeof(Vertex) == 28, "vertex layout");

// Vertex layout code of Vertex: position with rhw, diffuse colour, one
// texture coordinate set.
constexpr std::uint32_t VERTEX_FVF = 0x144;

// Texture stage operations, numbered as the game stores and passes them.
enum class TextureOp : std::uint32_t {
    Disable = 1,
    SelectArg1 = 2,
    SelectArg2 = 3,
    Modulate = 4,
    Modulate2x = 5,
    Modulate4x = 6,
    Add = 7,
    AddSigned = 8,
    AddSigned2x = 9,
    Subtract = 10,
    AddSmooth = 11,
    BlendDiffuseAlpha = 12,
    BlendTextureAlpha = 13,
    BlendFactorAlpha = 14,
};

// Stage arguments.
enum class TextureArg : std::uint32_t {
    Diffuse = 0,
    Current = 1,
    Texture = 2,
    TFactor = 3,
};

enum class StageState : std::uint32_t { ColorOp, ColorArg1, ColorArg2, AlphaOp, AlphaArg1, AlphaArg2 };

enum class RenderState : std::uint32_t {
    CullMode,
    ZEnable,
    AlphaBlendEnable,
    SrcBlend,
    DestBlend,
    DiffuseMaterialSource,
    ColorVertex,
    TextureFactor,
};

// Blend factors the device offers (source alpha over the target).
enum BlendFactor : std::uint32_t { BLEND_SRCALPHA = 5, BLEND_INVSRCALPHA = 6 };
enum CullMode : std::uint32_t { CULL_NONE = 1 };

enum class SamplerState : std::uint32_t { AddressU, AddressV, MinFilter, MagFilter };
enum TextureAddress : std::uint32_t { ADDRESS_WRAP = 1 };
enum TextureFilter : std::uint32_t { FILTER_POINT = 1 };

enum class PrimitiveType : std::uint32_t { TriangleStrip = 5 };

enum class Pool : std::uint32_t { Default, Managed, SystemMem };
enum Usage : std::uint32_t { USAGE_NONE = 0, USAGE_RENDER_TARGET = 1, USAGE_WRITE_ONLY = 8, USAGE_DYNAMIC = 0x200 };

// The stage state of texture stage 0 in one piece.
struct StageSetup {
    TextureOp colorOp = TextureOp::Modulate;
    TextureArg colorArg1 = TextureArg::Texture;
    TextureArg colorArg2 = TextureArg::Current;
    TextureOp alphaOp = TextureOp::SelectArg1;
    TextureArg alphaArg1 = TextureArg::Texture;
    TextureArg alphaArg2 = TextureArg::Current;
};

}  // namespace platform::gfx
