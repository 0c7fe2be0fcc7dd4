/*
 * Keeps the device's resources in memory: a texture is one surface, a vertex buffer a byte vector
 * and an index buffer a vector of 16-bit indices. Lock checks the range and returns a pointer
 * straight into that storage; Unlock does nothing.
 */
#include "platform/gfx/device_resources.h"

namespace platform::gfx {

Texture::Texture(std::shared_ptr<std::atomic<int>> live, const SurfaceDesc& desc)
    : m_live(std::move(live)), m_desc(desc), m_level(desc.width, desc.height, desc.format)
{
    m_level.SetRenderTarget((desc.usage & USAGE_RENDER_TARGET) != 0);
}

VertexBuffer::VertexBuffer(std::shared_ptr<std::atomic<int>> live, std::uint32_t bytes)
    : m_live(std::move(live)), m_bytes(bytes)
{
}

Result VertexBuffer::Lock(std::uint32_t offset, std::uint32_t size, void** out)
{
    if (!out) return Result::Failed;
    // Size 0 means up to the end, so a 100-byte buffer locked at 40 gives 60 bytes. An offset past
    // the end leaves size 0 and is then refused by the next check.
    if (size == 0) size = Size() - (offset < Size() ? offset : Size());
    if (offset > Size() || size > Size() - offset) return Result::Failed;
    *out = m_bytes.data() + offset;
    return Result::Ok;
}

// Each index takes two bytes, so an odd byte count loses its last byte.
IndexBuffer::IndexBuffer(std::shared_ptr<std::atomic<int>> live, std::uint32_t bytes)
    : m_live(std::move(live)), m_indices(bytes / 2)
{
}

Result IndexBuffer::Lock(std::uint32_t offset, std::uint32_t size, void** out)
{
    const std::uint32_t total = Count() * 2;
    if (!out) return Result::Failed;
    if (size == 0) size = total - (offset < total ? offset : total);
    // The offset must fall on an index boundary.
    if (offset > total || size > total - offset || (offset & 1)) return Result::Failed;
    *out = reinterpret_cast<std::uint8_t*>(m_indices.data()) + offset;
    return Result::Ok;
}

}  // namespace platform::gfx
