#pragma once
// Draws triangle strips of transformed vertices into a surface: point
// sampling with wrapped addressing, the texture stage operations and
// source-alpha blending. Pixel centres lie on whole coordinates; a pixel is
// drawn when its centre is inside a triangle (top-left rule on the edges).
#include "platform/gfx/device_types.h"
#include "platform/gfx/surface.h"

#include <cstdint>

namespace platform::gfx {

struct DrawState {
    Surface* target = nullptr;
    const Surface* texture = nullptr;  // null: texture fetches give opaque black
    StageSetup stage;
    std::uint32_t textureFactor = 0xFFFFFFFFu;
    bool alphaBlend = true;
};

// vertices holds primitiveCount + 2 vertices; triangle i is (i, i+1, i+2).
void DrawTriangleStrip(const DrawState& state, const Vertex* vertices, int primitiveCount);

// One stage evaluation for a texel and a diffuse colour (exposed for tests
// of the stage operation table).
std::uint32_t ShadePixel(const StageSetup& stage, std::uint32_t texel, std::uint32_t diffuse, std::uint32_t factor);

// Source-alpha blend of an ARGB colour over an ARGB colour, every channel
// (alpha too) rounded to nearest: (s * a + d * (255 - a)) / 255.
std::uint32_t BlendOver(std::uint32_t src, std::uint32_t dst);

}  // namespace platform::gfx
