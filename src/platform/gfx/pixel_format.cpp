/*
 * Per-format channel masks and printable names, for code that needs them at run time.
 */
#include "platform/gfx/pixel_format.h"

namespace platform::gfx {

ChannelMasks MasksOf(PixelFormat f)
{
    switch (f) {
    case PixelFormat::A1R5G5B5: return {0x7C00u, 0x03E0u, 0x001Fu, 0x8000u};
    case PixelFormat::R5G6B5: return {0xF800u, 0x07E0u, 0x001Fu, 0u};
    case PixelFormat::A8R8G8B8: return {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u};
    case PixelFormat::X8R8G8B8: return {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0u};
    // I8 has no colour channels, so all its masks are zero.
    default: return {};
    }
}

const char* FormatName(PixelFormat f)
{
    switch (f) {
    // The index format prints as P8.
    case PixelFormat::I8: return "P8";
    case PixelFormat::A1R5G5B5: return "A1R5G5B5";
    case PixelFormat::R5G6B5: return "R5G6B5";
    case PixelFormat::A8R8G8B8: return "A8R8G8B8";
    case PixelFormat::X8R8G8B8: return "X8R8G8B8";
    }
    // Only for a value outside the enumeration.
    return "?";
}

}  // namespace platform::gfx
