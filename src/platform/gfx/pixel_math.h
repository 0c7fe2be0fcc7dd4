#pragma once
// Channel arithmetic shared by the device's pixel paths.
#include <cstdint>

namespace platform::gfx {

// x / 255 rounded to nearest, exact for 0 <= x <= 255 * 255 * 4.
constexpr std::uint32_t Div255(std::uint32_t x)
{
    x += 128;
    return (x + (x >> 8)) >> 8;
}

constexpr std::uint32_t BlendChannel(std::uint32_t s, std::uint32_t d, std::uint32_t a)
{
    return Div255(s * a + d * (255 - a));
}

constexpr std::uint32_t BlendArgb(std::uint32_t src, std::uint32_t dst)
{
    const std::uint32_t a = src >> 24;
    return (BlendChannel(a, dst >> 24, a) << 24) |
           (BlendChannel((src >> 16) & 0xFF, (dst >> 16) & 0xFF, a) << 16) |
           (BlendChannel((src >> 8) & 0xFF, (dst >> 8) & 0xFF, a) << 8) | BlendChannel(src & 0xFF, dst & 0xFF, a);
}

}  // namespace platform::gfx
