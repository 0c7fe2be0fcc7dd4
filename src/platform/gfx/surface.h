#pragma once
// A surface: a plain pixel buffer in one of the renderer's formats. Locking
// hands out the pixels and the pitch directly; nothing is ever lost.
#include "platform/gfx/pixel_format.h"
#include "platform/gfx/rect.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform::gfx {

struct LockedRect {
    void* bits = nullptr;
    int pitch = 0;  // bytes per row
};

class Surface {
public:
    // Zero-filled pixels; throws std::bad_alloc when the memory cannot be had.
    Surface(int width, int height, PixelFormat format);
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    Surface(Surface&&) = default;
    Surface& operator=(Surface&&) = default;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    PixelFormat Format() const { return m_format; }
    int Pitch() const { return m_pitch; }
    Rect Bounds() const { return {0, 0, m_width, m_height}; }

    std::uint8_t* Bits() { return m_pixels.get(); }
    const std::uint8_t* Bits() const { return m_pixels.get(); }
    template <class T>
    T* Row(int y) { return reinterpret_cast<T*>(m_pixels.get() + static_cast<std::ptrdiff_t>(y) * m_pitch); }
    template <class T>
    const T* Row(int y) const
    {
        return reinterpret_cast<const T*>(m_pixels.get() + static_cast<std::ptrdiff_t>(y) * m_pitch);
    }

    LockedRect Lock() { return {m_pixels.get(), m_pitch}; }

    // Whether the 3-D device may draw into this surface.
    bool IsRenderTarget() const { return m_renderTarget; }
    void SetRenderTarget(bool on) { m_renderTarget = on; }

    // One pixel value; the position must lie inside the surface.
    std::uint32_t GetPixel(int x, int y) const;
    void SetPixel(int x, int y, std::uint32_t value);

    // Exchanges the pixel memory of two surfaces of the same size and format
    // (the flip of a flip chain); false when they differ.
    bool SwapPixels(Surface& other);

private:
    struct FreeAligned {
        void operator()(std::uint8_t* p) const;
    };
    int m_width, m_height, m_pitch;
    PixelFormat m_format;
    bool m_renderTarget = false;
    std::unique_ptr<std::uint8_t[], FreeAligned> m_pixels;
};

}  // namespace platform::gfx
