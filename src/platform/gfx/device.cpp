/*
 * Implements the software device: it creates textures and buffers, records stage, blend and stream
 * state, and draws triangle strips. Each draw copies its vertices from the bound vertex stream
 * into a local array, either directly or through the bound 16-bit index buffer. It then hands them
 * to the rasterizer with a snapshot of the current target, texture and states. The device holds a
 * reference on the bound texture, stream and index buffer; Hold moves it on each rebind and the
 * destructor drops it. m_stats counts the calls it names, so batching can be checked from outside.
 */
#include "platform/gfx/device.h"

#include "platform/gfx/blit_ops.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace platform::gfx {

namespace {
// The new object gains its reference before the old one loses its own, so rebinding the object
// already held never drops its count to zero in between. A null value only releases the old one.
template <class T>
void Hold(T*& slot, T* value)
{
    if (value) value->AddRef();
    if (slot) slot->Release();
    slot = value;
}
}  // namespace

// If either back-buffer side is zero or negative, both sides come from the window's client
// rectangle, or 640 by 480 without a window. The back buffer starts as the render target.
Device::Device(DisplayWindow* window, const PresentParameters& params) : m_window(window), m_params(params)
{
    if (m_params.backBufferWidth <= 0 || m_params.backBufferHeight <= 0) {
        const Rect client = window ? window->ClientRect() : Rect{0, 0, 640, 480};
        m_params.backBufferWidth = client.Width();
        m_params.backBufferHeight = client.Height();
    }
    m_backBuffer = std::make_unique<Surface>(m_params.backBufferWidth, m_params.backBufferHeight,
                                             m_params.backBufferFormat);
    m_backBuffer->SetRenderTarget(true);
    m_target = m_backBuffer.get();
}

// The back buffer goes with its unique_ptr; only the held references need dropping.
Device::~Device()
{
    Hold<Texture>(m_texture, nullptr);
    Hold<VertexBuffer>(m_stream, nullptr);
    Hold<IndexBuffer>(m_indices, nullptr);
}

Result Device::CreateTexture(int width, int height, std::uint32_t usage, PixelFormat format, Pool pool,
                             Texture** out)
{
    if (!out || width <= 0 || height <= 0 || format == PixelFormat::I8) return Result::Failed;
    if (width > MAX_TEXTURE_SIZE || height > MAX_TEXTURE_SIZE) return Result::Failed;
    // Render-target textures must live in the default pool.
    if ((usage & USAGE_RENDER_TARGET) && pool != Pool::Default) return Result::Failed;
    try {
        *out = new Texture(m_live.Share(), SurfaceDesc{format, width, height, pool, usage});
    } catch (const std::bad_alloc&) {
        // Allocation failure is reported by pool: out of memory for system memory, out of video
        // memory for the default and managed pools.
        return pool == Pool::SystemMem ? Result::OutOfMemory : Result::OutOfVideoMemory;
    }
    return Result::Ok;
}

Result Device::CreateVertexBuffer(std::uint32_t bytes, VertexBuffer** out)
{
    if (!out || bytes == 0) return Result::Failed;
    try {
        *out = new VertexBuffer(m_live.Share(), bytes);
    } catch (const std::bad_alloc&) {
        return Result::OutOfMemory;
    }
    return Result::Ok;
}

Result Device::CreateIndexBuffer(std::uint32_t bytes, IndexBuffer** out)
{
    if (!out || bytes == 0) return Result::Failed;
    try {
        *out = new IndexBuffer(m_live.Share(), bytes);
    } catch (const std::bad_alloc&) {
        return Result::OutOfMemory;
    }
    return Result::Ok;
}

Result Device::GetBackBuffer(Surface** out)
{
    if (!out) return Result::Failed;
    *out = m_backBuffer.get();
    return Result::Ok;
}

Result Device::BeginScene()
{
    // Scenes do not nest, and EndScene outside a scene fails. The drawing calls here never check
    // the flag.
    if (m_inScene) return Result::Failed;
    m_inScene = true;
    return Result::Ok;
}

Result Device::EndScene()
{
    if (!m_inScene) return Result::Failed;
    m_inScene = false;
    return Result::Ok;
}

Result Device::SetRenderTarget(int index, Surface* target)
{
    // Only slot 0 exists. Rebinding the current target is accepted but not counted.
    if (index != 0 || !target || !target->IsRenderTarget() || target->Format() == PixelFormat::I8)
        return Result::Failed;
    if (m_target != target) ++m_stats.renderTargetChanges;
    m_target = target;
    return Result::Ok;
}

Result Device::Clear(int count, const Rect* rects, std::uint32_t argb)
{
    if (!m_target) return Result::Failed;
    ++m_stats.clears;
    // The ARGB colour is packed once into the target's format. With no count or no array the whole
    // target is filled, otherwise each rectangle in turn.
    const std::uint32_t value = PackArgb(m_target->Format(), argb);
    if (count <= 0 || !rects) {
        ColorFill(*m_target, nullptr, value);
        return Result::Ok;
    }
    for (int i = 0; i < count; ++i) ColorFill(*m_target, &rects[i], value);
    return Result::Ok;
}

Result Device::SetRenderState(RenderState state, std::uint32_t value)
{
    // Only source alpha over inverse source alpha can be asked for. Any other factor gives
    // Unsupported and stores nothing.
    switch (state) {
    case RenderState::AlphaBlendEnable: m_alphaBlend = value != 0; break;
    case RenderState::TextureFactor: m_textureFactor = value; break;
    case RenderState::SrcBlend:
        if (value != BLEND_SRCALPHA) return Result::Unsupported;
        break;
    case RenderState::DestBlend:
        if (value != BLEND_INVSRCALPHA) return Result::Unsupported;
        break;
    default: break;  // culling, depth and material states have nothing to do here
    }
    return Result::Ok;
}

Result Device::SetTextureStageState(int stage, StageState state, std::uint32_t value)
{
    // m_stage is copied into each draw. Values are cast to the enums without a range check.
    if (stage != 0) return Result::Unsupported;
    switch (state) {
    case StageState::ColorOp: m_stage.colorOp = static_cast<TextureOp>(value); break;
    case StageState::ColorArg1: m_stage.colorArg1 = static_cast<TextureArg>(value); break;
    case StageState::ColorArg2: m_stage.colorArg2 = static_cast<TextureArg>(value); break;
    case StageState::AlphaOp: m_stage.alphaOp = static_cast<TextureOp>(value); break;
    case StageState::AlphaArg1: m_stage.alphaArg1 = static_cast<TextureArg>(value); break;
    case StageState::AlphaArg2: m_stage.alphaArg2 = static_cast<TextureArg>(value); break;
    }
    return Result::Ok;
}

Result Device::SetSamplerState(int sampler, SamplerState state, std::uint32_t value)
{
    // Nothing is stored; the call only refuses settings other than wrap addressing and point
    // filtering.
    if (sampler < 0 || sampler > 1) return Result::Failed;
    // The renderer samples points and wraps; other settings are refused.
    if ((state == SamplerState::AddressU || state == SamplerState::AddressV) && value != ADDRESS_WRAP)
        return Result::Unsupported;
    if ((state == SamplerState::MinFilter || state == SamplerState::MagFilter) && value != FILTER_POINT)
        return Result::Unsupported;
    return Result::Ok;
}

Result Device::SetTexture(int stage, Texture* texture)
{
    if (stage != 0) return Result::Unsupported;
    if (texture != m_texture) ++m_stats.textureBinds;
    Hold(m_texture, texture);
    return Result::Ok;
}

Result Device::SetStreamSource(int stream, VertexBuffer* buffer, std::uint32_t offset, std::uint32_t stride)
{
    // A buffer needs the 28-byte Vertex stride, but unbinding with null takes any stride. Every
    // call is counted, even one that rebinds the same buffer.
    if (stream != 0 || (buffer && stride != sizeof(Vertex))) return Result::Failed;
    ++m_stats.streamSets;
    Hold(m_stream, buffer);
    m_streamOffset = offset;
    m_stride = stride;
    return Result::Ok;
}

Result Device::SetIndices(IndexBuffer* buffer)
{
    Hold(m_indices, buffer);
    return Result::Ok;
}

Result Device::SetFvf(std::uint32_t fvf)
{
    if (fvf != VERTEX_FVF) return Result::Unsupported;
    m_fvf = fvf;
    return Result::Ok;
}

Result Device::DrawVertices(const Vertex* vertices, std::uint32_t primitiveCount)
{
    // Both draw calls end here. A strip of primitiveCount triangles reads primitiveCount + 2
    // vertices, and the states are copied so the rasterizer sees their values at this call.
    if (!m_target) return Result::Failed;
    ++m_stats.drawCalls;
    DrawState s;
    s.target = m_target;
    s.texture = m_texture ? m_texture->Level0() : nullptr;
    // Drawing a texture into itself reads what it writes; the device refuses.
    if (s.texture == m_target) return Result::Failed;
    s.stage = m_stage;
    s.textureFactor = m_textureFactor;
    s.alphaBlend = m_alphaBlend;
    DrawTriangleStrip(s, vertices, static_cast<int>(primitiveCount));
    return Result::Ok;
}

Result Device::DrawPrimitive(PrimitiveType type, std::uint32_t startVertex, std::uint32_t primitiveCount)
{
    // Zero primitives is a failure, not an empty draw.
    if (type != PrimitiveType::TriangleStrip || !m_stream || m_fvf != VERTEX_FVF || primitiveCount == 0)
        return Result::Failed;
    // The range is checked in 64 bits so large counts cannot wrap. For example, 2 triangles from
    // start vertex 3 at offset 0 cover bytes 84 to 196, so the stream must hold at least 196
    // bytes.
    const std::uint64_t first = m_streamOffset + std::uint64_t{startVertex} * sizeof(Vertex);
    const std::uint64_t bytes = (std::uint64_t{primitiveCount} + 2) * sizeof(Vertex);
    if (first + bytes > m_stream->Size()) return Result::Failed;
    // Strips of up to 62 triangles fit in the stack array; longer ones use the vector.
    Vertex v[64];
    std::vector<Vertex> big;
    Vertex* p = v;
    if (primitiveCount + 2 > 64) {
        big.resize(primitiveCount + 2);
        p = big.data();
    }
    std::memcpy(p, m_stream->Data() + first, static_cast<size_t>(bytes));
    return DrawVertices(p, primitiveCount);
}

Result Device::DrawIndexedPrimitive(PrimitiveType type, int baseVertex, std::uint32_t minIndex,
                                    std::uint32_t vertexCount, std::uint32_t startIndex,
                                    std::uint32_t primitiveCount)
{
    if (type != PrimitiveType::TriangleStrip || !m_stream || !m_indices || m_fvf != VERTEX_FVF ||
        primitiveCount == 0)
        return Result::Failed;
    const std::uint32_t n = primitiveCount + 2;
    // The strip takes n consecutive indices from startIndex, all of which must lie inside the
    // index buffer.
    if (std::uint64_t{startIndex} + n > m_indices->Count()) return Result::Failed;
    // Counts the whole vertices after the stream offset; an offset past the end gives 0. A
    // 280-byte stream at offset 28 holds (280 - 28) / 28 = 9.
    const std::uint64_t vertices = (m_stream->Size() - std::min(m_streamOffset, m_stream->Size())) / sizeof(Vertex);
    Vertex small[64];
    std::vector<Vertex> big;
    Vertex* v = small;
    if (n > 64) {
        big.resize(n);
        v = big.data();
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t raw = m_indices->Data()[startIndex + i];
        const std::int64_t index = std::int64_t{baseVertex} + raw;
        // Each raw index must lie in [minIndex, minIndex + vertexCount) and, once baseVertex is
        // added, name an existing vertex. One bad index fails the whole call before anything is
        // drawn.
        if (raw < minIndex || raw >= std::uint64_t{minIndex} + vertexCount || index < 0 ||
            static_cast<std::uint64_t>(index) >= vertices)
            return Result::Failed;
        std::memcpy(&v[i], m_stream->Data() + m_streamOffset + static_cast<std::uint64_t>(index) * sizeof(Vertex),
                    sizeof(Vertex));
    }
    return DrawVertices(v, primitiveCount);
}

Result Device::Present()
{
    ++m_stats.presents;
    // The back buffer is handed over whatever the current render target is. Without a window only
    // the counter rises.
    if (m_window) m_window->Frames().SubmitFrame(*m_backBuffer, nullptr);
    return Result::Ok;
}

Result Device::SetDialogBoxMode(bool on)
{
    m_dialogMode = on;
    return Result::Ok;
}

}  // namespace platform::gfx
