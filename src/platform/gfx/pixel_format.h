#pragma once
// The pixel formats of the software renderer and the conversions between
// them and 8-bit-per-channel ARGB colours.
#include <cstdint>

namespace platform::gfx {

enum class PixelFormat : std::uint8_t {
    I8,        // palette index
    A1R5G5B5,  // 16 bits, one alpha bit
    R5G6B5,    // 16 bits
    A8R8G8B8,  // 32 bits with alpha
    X8R8G8B8,  // 32 bits, top byte unused
};

constexpr int BytesPerPixel(PixelFormat f)
{
    switch (f) {
    case PixelFormat::I8: return 1;
    case PixelFormat::A1R5G5B5:
    case PixelFormat::R5G6B5: return 2;
    default: return 4;
    }
}
constexpr int BitsPerPixel(PixelFormat f) { return BytesPerPixel(f) * 8; }

// The bits of a pixel value that carry its colour (alpha excluded).
constexpr std::uint32_t ColorBits(PixelFormat f)
{
    switch (f) {
    case PixelFormat::I8: return 0xFFu;
    case PixelFormat::A1R5G5B5: return 0x7FFFu;
    case PixelFormat::R5G6B5: return 0xFFFFu;
    default: return 0x00FFFFFFu;
    }
}

// Channel masks of a format in place: red, green, blue, alpha.
struct ChannelMasks {
    std::uint32_t red = 0, green = 0, blue = 0, alpha = 0;
};
ChannelMasks MasksOf(PixelFormat f);

// 5- and 6-bit channels widened to 8 bits by repeating their top bits.
constexpr std::uint32_t Expand5(std::uint32_t v) { return (v << 3) | (v >> 2); }
constexpr std::uint32_t Expand6(std::uint32_t v) { return (v << 2) | (v >> 4); }

// ARGB (0xAARRGGBB) to a pixel of the format; channels are cut, not rounded.
// A1R5G5B5 keeps the alpha bit when alpha is 128 or more; I8 gives 0.
constexpr std::uint32_t PackArgb(PixelFormat f, std::uint32_t argb)
{
    const std::uint32_t a = argb >> 24, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    switch (f) {
    case PixelFormat::A1R5G5B5: return ((a >> 7) << 15) | ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
    case PixelFormat::R5G6B5: return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
    case PixelFormat::A8R8G8B8: return argb;
    case PixelFormat::X8R8G8B8: return argb | 0xFF000000u;
    default: return 0;
    }
}

// A pixel of the format as ARGB; formats without alpha are opaque. I8 has
// no colour of its own and gives 0 (the palette decides).
constexpr std::uint32_t UnpackArgb(PixelFormat f, std::uint32_t p)
{
    switch (f) {
    case PixelFormat::A1R5G5B5:
        return ((p & 0x8000u) ? 0xFF000000u : 0u) | (Expand5((p >> 10) & 31) << 16) |
               (Expand5((p >> 5) & 31) << 8) | Expand5(p & 31);
    case PixelFormat::R5G6B5:
        return 0xFF000000u | (Expand5((p >> 11) & 31) << 16) | (Expand6((p >> 5) & 63) << 8) | Expand5(p & 31);
    case PixelFormat::A8R8G8B8: return p;
    case PixelFormat::X8R8G8B8: return p | 0xFF000000u;
    default: return 0;
    }
}

const char* FormatName(PixelFormat f);

}  // namespace platform::gfx
