#include "platform/gfx/frame_sink.h"

namespace platform::gfx {

void ConvertToArgb(const Surface& frame, const Palette* palette, std::vector<std::uint32_t>& out)
{
    const int w = frame.Width(), h = frame.Height();
    out.resize(static_cast<size_t>(w) * h);
    std::uint32_t* dst = out.data();
    const PixelFormat f = frame.Format();
    for (int y = 0; y < h; ++y, dst += w) {
        switch (f) {
        case PixelFormat::I8: {
            const std::uint8_t* s = frame.Row<std::uint8_t>(y);
            for (int x = 0; x < w; ++x) dst[x] = palette ? palette->Argb(s[x]) : 0xFF000000u;
            break;
        }
        case PixelFormat::A1R5G5B5:
        case PixelFormat::R5G6B5: {
            const std::uint16_t* s = frame.Row<std::uint16_t>(y);
            for (int x = 0; x < w; ++x) dst[x] = UnpackArgb(f, s[x]) | 0xFF000000u;
            break;
        }
        default: {
            const std::uint32_t* s = frame.Row<std::uint32_t>(y);
            for (int x = 0; x < w; ++x) dst[x] = s[x] | 0xFF000000u;
            break;
        }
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
