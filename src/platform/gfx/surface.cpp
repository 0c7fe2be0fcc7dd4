#include "platform/gfx/surface.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

namespace platform::gfx {

namespace {
// Rows start on 16-byte boundaries so that row loops vectorise; the
// allocator's blocks are aligned at least that far.
constexpr int ROW_ALIGN = 16;
static_assert(alignof(std::max_align_t) >= ROW_ALIGN);
}  // namespace

void Surface::FreeAligned::operator()(std::uint8_t* p) const { std::free(p); }

Surface::Surface(int width, int height, PixelFormat format)
    : m_width(width > 0 ? width : 0), m_height(height > 0 ? height : 0), m_pitch(0), m_format(format)
{
    const long long rowBytes = static_cast<long long>(m_width) * BytesPerPixel(format);
    m_pitch = static_cast<int>((rowBytes + ROW_ALIGN - 1) / ROW_ALIGN * ROW_ALIGN);
    const long long total = static_cast<long long>(m_pitch) * m_height;
    if (rowBytes > 0x7FFFFFF0LL || total > (1LL << 32)) throw std::bad_alloc();
    const size_t bytes = total > 0 ? static_cast<size_t>(total) : ROW_ALIGN;
    // Zeroed by the allocator: a large surface gets fresh pages that are
    // zero already, so pixels never drawn cost neither time nor memory.
    void* p = std::calloc(bytes, 1);
    if (!p) throw std::bad_alloc();
    m_pixels.reset(static_cast<std::uint8_t*>(p));
}

std::uint32_t Surface::GetPixel(int x, int y) const
{
    switch (BytesPerPixel(m_format)) {
    case 1: return Row<std::uint8_t>(y)[x];
    case 2: return Row<std::uint16_t>(y)[x];
    default: return Row<std::uint32_t>(y)[x];
    }
}

void Surface::SetPixel(int x, int y, std::uint32_t value)
{
    switch (BytesPerPixel(m_format)) {
    case 1: Row<std::uint8_t>(y)[x] = static_cast<std::uint8_t>(value); break;
    case 2: Row<std::uint16_t>(y)[x] = static_cast<std::uint16_t>(value); break;
    default: Row<std::uint32_t>(y)[x] = value; break;
    }
}

bool Surface::SwapPixels(Surface& other)
{
    if (other.m_width != m_width || other.m_height != m_height || other.m_format != m_format) return false;
    m_pixels.swap(other.m_pixels);
    return true;
}

}  // namespace platform::gfx
