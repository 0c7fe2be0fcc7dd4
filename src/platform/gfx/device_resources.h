#pragma once
// Textures and vertex and index buffers of the 3-D style device.
#include "platform/gfx/device_types.h"
#include "platform/gfx/ref_counted.h"
#include "platform/gfx/result.h"
#include "platform/gfx/surface.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::gfx {

struct SurfaceDesc {
    PixelFormat format = PixelFormat::A8R8G8B8;
    int width = 0, height = 0;
    Pool pool = Pool::Default;
    std::uint32_t usage = USAGE_NONE;
};

// A texture of one level; its level is a surface in memory.
class Texture : public RefCounted {
public:
    Texture(std::shared_ptr<std::atomic<int>> live, const SurfaceDesc& desc);
    // Level 0 (the only one); the texture keeps it alive.
    Surface* Level0() { return &m_level; }
    const Surface* Level0() const { return &m_level; }
    const SurfaceDesc& Desc() const { return m_desc; }

private:
    LiveToken m_live;
    SurfaceDesc m_desc;
    Surface m_level;
};

class VertexBuffer : public RefCounted {
public:
    VertexBuffer(std::shared_ptr<std::atomic<int>> live, std::uint32_t bytes);
    std::uint32_t Size() const { return static_cast<std::uint32_t>(m_bytes.size()); }
    // Hands out bytes [offset, offset + size) (size 0: to the end).
    Result Lock(std::uint32_t offset, std::uint32_t size, void** out);
    Result Unlock() { return Result::Ok; }
    const std::uint8_t* Data() const { return m_bytes.data(); }

private:
    LiveToken m_live;
    std::vector<std::uint8_t> m_bytes;
};

class IndexBuffer : public RefCounted {
public:
    IndexBuffer(std::shared_ptr<std::atomic<int>> live, std::uint32_t bytes);
    std::uint32_t Count() const { return static_cast<std::uint32_t>(m_indices.size()); }
    Result Lock(std::uint32_t offset, std::uint32_t size, void** out);
    Result Unlock() { return Result::Ok; }
    const std::uint16_t* Data() const { return m_indices.data(); }

private:
    LiveToken m_live;
    std::vector<std::uint16_t> m_indices;
};

}  // namespace platform::gfx
