/*
 * Creates a device texture and fills its first level from a decoded bitmap, replacing colour-keyed
 * texels with transparent black.
 */
#include "platform/gfx/texture_loader.h"

#include <algorithm>

namespace platform::gfx {

void WriteBitmapTexels(Surface& surface, const Bitmap& bitmap, std::uint32_t colorKey)
{
    const PixelFormat f = surface.Format();
    // Palettised 8-bit surfaces are left untouched.
    if (f == PixelFormat::I8) return;
    // Only the overlap is written: a 100x60 picture in a 64x64 texture fills 64x60.
    const int w = std::min(bitmap.width, surface.Width()), h = std::min(bitmap.height, surface.Height());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Alpha is forced opaque so the pixel can be compared with a 0xFFRRGGBB key; a match
            // becomes 0, transparent black.
            std::uint32_t argb = 0xFF000000u | bitmap.Rgb(x, y);
            if (colorKey != 0 && argb == colorKey) argb = 0;
            surface.SetPixel(x, y, PackArgb(f, argb));
        }
    }
}

Result CreateTextureFromBitmap(Device& device, const Bitmap& bitmap, int texWidth, int texHeight,
                               std::uint32_t usage, PixelFormat format, Pool pool, std::uint32_t colorKey,
                               Texture** out)
{
    if (!out) return Result::Failed;
    // Zero or negative sizes fall back to the picture's size, and *out is set only on success.
    if (texWidth <= 0) texWidth = bitmap.width;
    if (texHeight <= 0) texHeight = bitmap.height;
    Texture* tex = nullptr;
    const Result r = device.CreateTexture(texWidth, texHeight, usage, format, pool, &tex);
    if (!Succeeded(r)) return r;
    WriteBitmapTexels(*tex->Level0(), bitmap, colorKey);
    *out = tex;
    return Result::Ok;
}

Result CreateTextureFromFile(Device& device, const std::filesystem::path& path, int texWidth, int texHeight,
                             std::uint32_t usage, PixelFormat format, Pool pool, std::uint32_t colorKey,
                             Texture** out, std::string* why)
{
    Bitmap bitmap;
    if (!LoadBitmapFile(path, &bitmap, why)) return Result::Failed;
    return CreateTextureFromBitmap(device, bitmap, texWidth, texHeight, usage, format, pool, colorKey, out);
}

}  // namespace platform::gfx
