#pragma once
// The 3-D style device: render targets, textures, vertex and index
// buffers, the states of texture stage 0 and of blending, and drawing of
// triangle strips by the software rasterizer. Present hands the back buffer
// to the window's frame sink.
#include "platform/gfx/device_resources.h"
#include "platform/gfx/display_window.h"
#include "platform/gfx/rasterizer.h"

#include <cstdint>
#include <memory>

namespace platform::gfx {

// The largest texture side (the capabilities report it).
constexpr int MAX_TEXTURE_SIZE = 16384;

struct PresentParameters {
    int backBufferWidth = 0, backBufferHeight = 0;  // 0: the window's client size
    PixelFormat backBufferFormat = PixelFormat::X8R8G8B8;
    int backBufferCount = 1;
    bool windowed = true;
    int refreshRate = 0;
    bool vsync = false;
};

// Calls made, for checking how drawing is batched.
struct DeviceStats {
    int drawCalls = 0;
    int textureBinds = 0;
    int streamSets = 0;  // vertex streams set: one per immediate blit or per run of a collector
    int clears = 0;
    int renderTargetChanges = 0;
    int presents = 0;
};

class Device : public RefCounted {
public:
    Device(DisplayWindow* window, const PresentParameters& params);

    const PresentParameters& Params() const { return m_params; }

    Result CreateTexture(int width, int height, std::uint32_t usage, PixelFormat format, Pool pool, Texture** out);
    Result CreateVertexBuffer(std::uint32_t bytes, VertexBuffer** out);
    Result CreateIndexBuffer(std::uint32_t bytes, IndexBuffer** out);
    // The back buffer; it lives as long as the device.
    Result GetBackBuffer(Surface** out);

    Result BeginScene();
    Result EndScene();
    bool InScene() const { return m_inScene; }

    // Only surfaces made as render targets (and the back buffer) are taken.
    Result SetRenderTarget(int index, Surface* target);
    Surface* RenderTarget() const { return m_target; }
    // Fills the rectangles (none: the whole target) of the render target
    // with the colour, cut to the target.
    Result Clear(int count, const Rect* rects, std::uint32_t argb);

    Result SetRenderState(RenderState state, std::uint32_t value);
    Result SetTextureStageState(int stage, StageState state, std::uint32_t value);
    Result SetSamplerState(int sampler, SamplerState state, std::uint32_t value);
    Result SetTexture(int stage, Texture* texture);
    Result SetStreamSource(int stream, VertexBuffer* buffer, std::uint32_t offset, std::uint32_t stride);
    Result SetIndices(IndexBuffer* buffer);
    Result SetFvf(std::uint32_t fvf);

    Result DrawPrimitive(PrimitiveType type, std::uint32_t startVertex, std::uint32_t primitiveCount);
    Result DrawIndexedPrimitive(PrimitiveType type, int baseVertex, std::uint32_t minIndex, std::uint32_t vertexCount,
                                std::uint32_t startIndex, std::uint32_t primitiveCount);

    // Hands the back buffer to the window. Never waits for the screen.
    Result Present();
    // The device is never lost.
    Result TestCooperativeLevel() const { return Result::Ok; }
    // Lets window dialogs show over a full-screen display.
    Result SetDialogBoxMode(bool on);
    bool DialogBoxMode() const { return m_dialogMode; }

    const DeviceStats& Stats() const { return m_stats; }
    void ResetStats() { m_stats = {}; }
    const StageSetup& Stage() const { return m_stage; }
    int LiveObjects() const { return m_live.Count(); }

protected:
    ~Device() override;

private:
    Result DrawVertices(const Vertex* vertices, std::uint32_t primitiveCount);

    DisplayWindow* m_window;
    PresentParameters m_params;
    LiveCounter m_live;
    std::unique_ptr<Surface> m_backBuffer;
    Surface* m_target = nullptr;
    Texture* m_texture = nullptr;
    VertexBuffer* m_stream = nullptr;
    std::uint32_t m_streamOffset = 0, m_stride = 0;
    IndexBuffer* m_indices = nullptr;
    std::uint32_t m_fvf = 0;
    StageSetup m_stage;
    std::uint32_t m_textureFactor = 0xFFFFFFFFu;
    bool m_alphaBlend = false;
    bool m_inScene = false;
    bool m_dialogMode = false;
    DeviceStats m_stats;
};

}  // namespace platform::gfx
