/*
 * Turns a finished frame of any renderer format into opaque ARGB rows whose pitch equals the
 * width, and keeps the newest such frame for MemoryFrameSink. ConvertToArgb picks a path by
 * format: I8 goes through a 256-entry table built from the palette, the 16-bit formats through
 * UnpackArgb pixel by pixel, and the 32-bit ones four pixels at a time with SSE2. The sink
 * converts and reads under one mutex, so a caller never sees pixels and size from different
 * frames.
 */
#include "platform/gfx/frame_sink.h"

#include <emmintrin.h>

namespace platform::gfx {

namespace {

template <PixelFormat F, class T>
void ConvertRows(const Surface& frame, std::uint32_t* dst)
{
    const int w = frame.Width();
    for (int y = 0; y < frame.Height(); ++y, dst += w) {
        const T* s = frame.Row<T>(y);
        // Alpha is forced on, so an A1R5G5B5 pixel with its bit clear still shows its colour.
        for (int x = 0; x < w; ++x) dst[x] = UnpackArgb(F, s[x]) | 0xFF000000u;
    }
}

}  // namespace

void ConvertToArgb(const Surface& frame, const Palette* palette, std::vector<std::uint32_t>& out)
{
    const int w = frame.Width();
    out.resize(static_cast<size_t>(w) * frame.Height());
    std::uint32_t* dst = out.data();
    switch (frame.Format()) {
    case PixelFormat::I8: {
        std::uint32_t lut[256];
        // Without a palette every index is opaque black.
        for (int i = 0; i < 256; ++i) lut[i] = palette ? palette->Argb(i) : 0xFF000000u;
        for (int y = 0; y < frame.Height(); ++y, dst += w) {
            const std::uint8_t* s = frame.Row<std::uint8_t>(y);
            for (int x = 0; x < w; ++x) dst[x] = lut[s[x]];
        }
        break;
    }
    case PixelFormat::A1R5G5B5: ConvertRows<PixelFormat::A1R5G5B5, std::uint16_t>(frame, dst); break;
    case PixelFormat::R5G6B5: ConvertRows<PixelFormat::R5G6B5, std::uint16_t>(frame, dst); break;
    case PixelFormat::A8R8G8B8:
    case PixelFormat::X8R8G8B8: {
        const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        for (int y = 0; y < frame.Height(); ++y, dst += w) {
            const std::uint32_t* s = frame.Row<std::uint32_t>(y);
            int x = 0;
            for (; x + 4 <= w; x += 4) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_or_si128(v, opaque));
            }
            // The last w % 4 pixels, e.g. 2 of a 10-pixel row.
            for (; x < w; ++x) dst[x] = s[x] | 0xFF000000u;
        }
        break;
    }
    }
}

void MemoryFrameSink::SubmitFrame(const Surface& frame, const Palette* palette)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ConvertToArgb(frame, palette, m_pixels);
    m_width = frame.Width();
    m_height = frame.Height();
    ++m_frames;
}

int MemoryFrameSink::FrameCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_frames;
}

std::vector<std::uint32_t> MemoryFrameSink::LastFrame(int* width, int* height) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (width) *width = m_width;
    if (height) *height = m_height;
    return m_pixels;
}

}  // namespace platform::gfx
