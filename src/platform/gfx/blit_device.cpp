/*
 * Implements the blitter's objects over Surface and the blit operations: the device creates
 * surfaces, palettes and clippers, each holding a share of the device's live counter, and surfaces
 * draw with ColorFill, CopyRect and StretchRect. Only a surface given a window by
 * CreatePrimarySurface hands its pixels and palette to the window's frame sink after each fill,
 * blit or flip. A surface holds one reference to its back buffer, palette and clipper and drops
 * them in its destructor.
 */
#include "platform/gfx/blit_device.h"

#include "platform/gfx/blit_ops.h"

#include <new>

namespace platform::gfx {

namespace {
// What the blitter reports as its video memory.
constexpr std::uint64_t VIDEO_MEMORY_BYTES = 256ull << 20;

// Takes the new reference before dropping the old one, so setting a slot to the object it already
// holds cannot free it.
template <class T>
void Replace(T*& slot, T* value)
{
    if (value) value->AddRef();
    if (slot) slot->Release();
    slot = value;
}
}  // namespace

// Any depth other than 8 and 16, including 24, maps to 32-bit X8R8G8B8.
PixelFormat BlitFormatForBpp(int bpp)
{
    switch (bpp) {
    case 8: return PixelFormat::I8;
    case 16: return PixelFormat::R5G6B5;
    default: return PixelFormat::X8R8G8B8;
    }
}

Result Clipper::SetWindow(DisplayWindow* window)
{
    if (!window) return Result::Failed;
    m_window = window;
    return Result::Ok;
}

BlitSurface::BlitSurface(std::shared_ptr<std::atomic<int>> live, int width, int height, PixelFormat format,
                         bool systemMemory)
    : m_live(std::move(live)), m_pixels(width, height, format), m_systemMemory(systemMemory)
{
}

BlitSurface::~BlitSurface()
{
    Replace<BlitSurface>(m_attached, nullptr);
    Replace<BlitPalette>(m_palette, nullptr);
    Replace<Clipper>(m_clipper, nullptr);
}

// Only a single key value is taken; a range (low ≠ high) returns Unsupported and keeps the
// previous key.
Result BlitSurface::SetColorKey(std::uint32_t low, std::uint32_t high)
{
    if (low != high) return Result::Unsupported;
    m_key = low;
    return Result::Ok;
}

Result BlitSurface::Blt(const Rect* dstRect, BlitSurface* src, const Rect* srcRect, unsigned flags,
                        std::uint32_t fill)
{
    Rect d = dstRect ? *dstRect : m_pixels.Bounds();
    // Example: with the client area at (100, 50) on screen, a destination of (110, 60, 130, 80)
    // becomes (10, 10, 30, 30) on the primary.
    if (m_clipper && m_clipper->Window()) {
        const Rect client = m_clipper->Window()->ClientRect();
        // The primary holds the client area only: screen positions move to it.
        d = {d.left - client.left, d.top - client.top, d.right - client.left, d.bottom - client.top};
    }
    if (flags & BLIT_COLOR_FILL) {
        // An inverted rectangle is refused; an empty one or one off the surface is cut to nothing
        // by ColorFill.
        if (d.right < d.left || d.bottom < d.top) return Result::InvalidRect;
        ColorFill(m_pixels, &d, fill);
        PresentIfPrimary();
        return Result::Ok;
    }
    if (!src) return Result::Failed;
    const Rect s = srcRect ? *srcRect : src->m_pixels.Bounds();
    std::uint32_t key = 0;
    // The key applies only when BLIT_KEY_SRC is set and the source has a key; otherwise the copy
    // is opaque.
    const bool useKey = (flags & BLIT_KEY_SRC) && src->m_key;
    if (useKey) key = *src->m_key;
    bool done;
    // Equal non-empty sizes copy directly, with the source rectangle required to lie inside its
    // surface; any size difference or an empty rectangle goes to StretchRect, which refuses empty
    // rectangles and a source outside its surface.
    if (d.Width() == s.Width() && d.Height() == s.Height() && !d.Empty()) {
        if (s.left < 0 || s.top < 0 || s.right > src->Width() || s.bottom > src->Height())
            return Result::InvalidRect;
        done = CopyRect(m_pixels, d.left, d.top, src->m_pixels, s, useKey ? &key : nullptr);
    } else {
        done = StretchRect(m_pixels, d, src->m_pixels, s, useKey ? &key : nullptr);
    }
    if (!done) return Result::InvalidRect;
    PresentIfPrimary();
    return Result::Ok;
}

Result BlitSurface::BltFast(int x, int y, BlitSurface* src, const Rect* srcRect, unsigned flags)
{
    if (!src) return Result::Failed;
    const Rect s = srcRect ? *srcRect : src->m_pixels.Bounds();
    // Only an inverted source rectangle is refused; CopyRect clips the rest to both surfaces and
    // fails only on differing pixel formats.
    if (s.right < s.left || s.bottom < s.top) return Result::InvalidRect;
    std::uint32_t key = 0;
    const bool useKey = (flags & BLIT_KEY_SRC) && src->m_key;
    if (useKey) key = *src->m_key;
    if (!CopyRect(m_pixels, x, y, src->m_pixels, s, useKey ? &key : nullptr)) return Result::Failed;
    PresentIfPrimary();
    return Result::Ok;
}

Result BlitSurface::Lock(LockedRect* out)
{
    if (!out) return Result::Failed;
    *out = m_pixels.Lock();
    return Result::Ok;
}

// Only a primary with a back buffer flips: after SwapPixels with the attached surface, the
// primary's new pixels are presented.
Result BlitSurface::Flip()
{
    if (!m_window || !m_attached) return Result::Failed;
    m_pixels.SwapPixels(m_attached->m_pixels);
    PresentIfPrimary();
    return Result::Ok;
}

Result BlitSurface::GetAttachedSurface(BlitSurface** out)
{
    if (!out || !m_attached) return Result::Failed;
    // The caller receives its own reference and must release it.
    m_attached->AddRef();
    *out = m_attached;
    return Result::Ok;
}

Result BlitSurface::SetPalette(BlitPalette* palette)
{
    Replace(m_palette, palette);
    return Result::Ok;
}

Result BlitSurface::SetClipper(Clipper* clipper)
{
    Replace(m_clipper, clipper);
    return Result::Ok;
}

void BlitSurface::PresentIfPrimary()
{
    // Surfaces without a window are never presented; the palette goes along only when one is
    // attached.
    if (m_window) m_window->Frames().SubmitFrame(m_pixels, m_palette ? &m_palette->Colors() : nullptr);
}

BlitDevice::BlitDevice(DisplayWindow* window, int desktopBpp)
    : m_window(window), m_desktopFormat(BlitFormatForBpp(desktopBpp)), m_format(m_desktopFormat)
{
}

// The exclusive flag has no effect; only the window is recorded.
Result BlitDevice::SetCooperativeLevel(DisplayWindow* window, bool /*exclusive*/)
{
    if (!window) return Result::Failed;
    m_window = window;
    return Result::Ok;
}

Result BlitDevice::SetDisplayMode(int width, int height, int bpp, int refreshRate)
{
    if (width <= 0 || height <= 0) return Result::Unsupported;
    if (bpp != 8 && bpp != 16 && bpp != 32) return Result::Unsupported;
    // Example: a refresh rate of 0 or 60 passes, 75 returns Unsupported; a depth of 24 is refused
    // above.
    if (refreshRate != 0 && refreshRate != GetMonitorFrequency()) return Result::Unsupported;
    m_format = BlitFormatForBpp(bpp);
    m_width = width;
    m_height = height;
    return Result::Ok;
}

// A width and height of 0 make the next primary surface take the window's client size again.
Result BlitDevice::RestoreDisplayMode()
{
    m_width = m_height = 0;
    m_format = m_desktopFormat;
    return Result::Ok;
}

Result BlitDevice::CreatePrimarySurface(int backBuffers, BlitSurface** out)
{
    if (!out || !m_window) return Result::Failed;
    Rect client = m_window->ClientRect();
    // Without a mode set, the primary takes the window's client size.
    const int w = m_width > 0 ? m_width : client.Width();
    const int h = m_height > 0 ? m_height : client.Height();
    try {
        auto* primary = new BlitSurface(m_live.Share(), w, h, m_format, false);
        primary->m_window = m_window;
        // A flip chain of more than one back buffer shows the same picture
        // here: one back buffer is drawn into and flipped.
        if (backBuffers > 0) primary->m_attached = new BlitSurface(m_live.Share(), w, h, m_format, false);
        *out = primary;
    } catch (const std::bad_alloc&) {
        // A failed allocation of the primary or its back buffer is reported as out of video
        // memory.
        return Result::OutOfVideoMemory;
    }
    return Result::Ok;
}

Result BlitDevice::CreateSurface(int width, int height, bool systemMemory, BlitSurface** out)
{
    if (!out || width <= 0 || height <= 0) return Result::Failed;
    try {
        *out = new BlitSurface(m_live.Share(), width, height, m_format, systemMemory);
    } catch (const std::bad_alloc&) {
        // The out-of-memory result follows the kind of memory the caller asked for.
        return systemMemory ? Result::OutOfMemory : Result::OutOfVideoMemory;
    }
    return Result::Ok;
}

Result BlitDevice::CreatePalette(const PaletteEntry* entries, BlitPalette** out)
{
    if (!out || !entries) return Result::Failed;
    *out = new BlitPalette(m_live.Share(), entries);
    return Result::Ok;
}

Result BlitDevice::CreateClipper(Clipper** out)
{
    if (!out) return Result::Failed;
    *out = new Clipper(m_live.Share());
    return Result::Ok;
}

// Both figures are the fixed VIDEO_MEMORY_BYTES; creating surfaces does not lower the free amount.
void BlitDevice::GetAvailableVideoMemory(std::uint64_t* total, std::uint64_t* free) const
{
    if (total) *total = VIDEO_MEMORY_BYTES;
    if (free) *free = VIDEO_MEMORY_BYTES;
}

}  // namespace platform::gfx
