#pragma once
// Textures from bitmap files, with the colour key of the file loader:
// texels whose colour equals the key become transparent black, and the part
// of a texture beyond the picture stays transparent.
#include "platform/gfx/bitmap.h"
#include "platform/gfx/device.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace platform::gfx {

// colorKey is an opaque ARGB colour (0xFFRRGGBB); 0 turns keying off. The
// picture is placed at the top-left of a texture of texWidth x texHeight
// (0: the picture's size) without scaling.
Result CreateTextureFromBitmap(Device& device, const Bitmap& bitmap, int texWidth, int texHeight,
                               std::uint32_t usage, PixelFormat format, Pool pool, std::uint32_t colorKey,
                               Texture** out);

// The same from a file; a file that cannot be read or decoded gives Failed
// and the reason in why.
Result CreateTextureFromFile(Device& device, const std::filesystem::path& path, int texWidth, int texHeight,
                             std::uint32_t usage, PixelFormat format, Pool pool, std::uint32_t colorKey,
                             Texture** out, std::string* why = nullptr);

// Writes the picture into a surface of any 16- or 32-bit format with the key
// rule above (the part of the surface beyond the picture is left alone).
void WriteBitmapTexels(Surface& surface, const Bitmap& bitmap, std::uint32_t colorKey);

}  // namespace platform::gfx
