/*
 * Drives the device layer end to end on an in-memory display window: back buffer creation and
 * presenting, render target rules, buffer bounds checks, textured and untextured quad drawing
 * through the texture stages, colour keys on file textures, and the fixed adapter reports.
 * DeviceFixture creates one X8R8G8B8 device per test, and FillVertices writes a quad into a vertex
 * buffer the way the drawing layer does; each test then sets stream, indices, vertex format and
 * stage state before drawing.
 */
#include "platform/gfx/bmp_builder.h"
#include "platform/gfx/direct3d.h"
#include "platform/gfx/texture_loader.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace platform::gfx;

namespace {

struct DeviceFixture : ::testing::Test {
    // The window's 64 x 48 client size becomes the back buffer size.
    MemoryDisplayWindow window{64, 48};
    Direct3D d3d;
    Device* device = nullptr;
    void SetUp() override
    {
        PresentParameters pp;
        pp.backBufferFormat = PixelFormat::X8R8G8B8;
        ASSERT_EQ(d3d.CreateDevice(0, &window, pp, &device), Result::Ok);
    }
    void TearDown() override
    {
        // Guarded because SetUp's assert can stop before a device is made.
        if (device) device->Release();
    }
    // One quad through a vertex buffer, as the drawing layer draws.
    void FillVertices(VertexBuffer* vb, float x, float y, float w, float h)
    {
        void* p = nullptr;
        // 112 bytes are locked for the four corners written below.
        ASSERT_EQ(vb->Lock(0, 112, &p), Result::Ok);
        auto* v = static_cast<Vertex*>(p);
        // Corners sit half a pixel up and left so pixel centres fall inside; the order top-left,
        // bottom-left, top-right, bottom-right makes two triangles as a strip.
        v[0] = {x - 0.5f, y - 0.5f, 0, 1, 0xFFFFFFFF, 0, 0};
        v[1] = {x - 0.5f, y + h - 0.5f, 0, 1, 0xFFFFFFFF, 0, 1};
        v[2] = {x + w - 0.5f, y - 0.5f, 0, 1, 0xFFFFFFFF, 1, 0};
        v[3] = {x + w - 0.5f, y + h - 0.5f, 0, 1, 0xFFFFFFFF, 1, 1};
    }
};

}  // namespace

TEST_F(DeviceFixture, BackBufferTakesTheClientSizeAndPresents)
{
    Surface* back = nullptr;
    ASSERT_EQ(device->GetBackBuffer(&back), Result::Ok);
    EXPECT_EQ(back->Width(), 64);
    EXPECT_EQ(back->Height(), 48);
    EXPECT_EQ(device->Clear(0, nullptr, 0xFF102030), Result::Ok);
    EXPECT_EQ(device->Present(), Result::Ok);
    int w = 0, h = 0;
    const auto frame = window.Sink().LastFrame(&w, &h);
    EXPECT_EQ(window.Sink().FrameCount(), 1);
    ASSERT_EQ(frame.size(), 64u * 48u);
    // Index 100 of a 64-wide frame is pixel (36, 1), well inside the cleared area.
    EXPECT_EQ(frame[100], 0xFF102030u);
}

TEST_F(DeviceFixture, OnlyRenderTargetsAreTaken)
{
    Texture* plain = nullptr;
    Texture* target = nullptr;
    ASSERT_EQ(device->CreateTexture(8, 8, USAGE_NONE, PixelFormat::A8R8G8B8, Pool::Managed, &plain), Result::Ok);
    ASSERT_EQ(device->CreateTexture(8, 8, USAGE_RENDER_TARGET, PixelFormat::A8R8G8B8, Pool::Default, &target),
              Result::Ok);
    // A texture made without the render-target usage is refused as a target.
    EXPECT_EQ(device->SetRenderTarget(0, plain->Level0()), Result::Failed);
    EXPECT_EQ(device->SetRenderTarget(0, target->Level0()), Result::Ok);
    // Render-target usage is refused in the system memory pool.
    EXPECT_EQ(device->CreateTexture(8, 8, USAGE_RENDER_TARGET, PixelFormat::A8R8G8B8, Pool::SystemMem, &plain),
              Result::Failed);
    plain->Release();
    target->Release();
}

TEST_F(DeviceFixture, BadIndicesAndShortBuffersDrawNothing)
{
    VertexBuffer* vb = nullptr;
    IndexBuffer* ib = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(112, &vb), Result::Ok);
    ASSERT_EQ(device->CreateIndexBuffer(8, &ib), Result::Ok);
    FillVertices(vb, 0, 0, 4, 4);
    void* p = nullptr;
    ASSERT_EQ(ib->Lock(0, 8, &p), Result::Ok);
    // Four 16-bit indices fill the 8-byte buffer; the vertex buffer holds four vertices, so 9
    // points past it.
    const std::uint16_t idx[4] = {0, 1, 2, 9};  // 9 lies past the buffer
    std::memcpy(p, idx, 8);
    device->SetStreamSource(0, vb, 0, sizeof(Vertex));
    device->SetIndices(ib);
    device->SetFvf(VERTEX_FVF);
    // Two strip triangles read indices 0 to 3, which reach the bad 9.
    EXPECT_EQ(device->DrawIndexedPrimitive(PrimitiveType::TriangleStrip, 0, 0, 4, 0, 2), Result::Failed);
    // Starting at index 2, the four indices needed run past the end of the buffer.
    EXPECT_EQ(device->DrawIndexedPrimitive(PrimitiveType::TriangleStrip, 0, 0, 4, 2, 2), Result::Failed);
    // Starting at vertex 1, two triangles need vertices 1 to 4, one more than the buffer holds.
    EXPECT_EQ(device->DrawPrimitive(PrimitiveType::TriangleStrip, 1, 2), Result::Failed);
    // 100 + 20 bytes pass the buffer's 112.
    EXPECT_EQ(vb->Lock(100, 20, &p), Result::Failed);
    vb->Release();
    ib->Release();
}

TEST_F(DeviceFixture, DrawsTexturedQuadsWithTheStageState)
{
    Texture* tex = nullptr;
    ASSERT_EQ(device->CreateTexture(1, 1, USAGE_NONE, PixelFormat::A8R8G8B8, Pool::Managed, &tex), Result::Ok);
    tex->Level0()->SetPixel(0, 0, 0xFF00FF00);
    VertexBuffer* vb = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(112, &vb), Result::Ok);
    FillVertices(vb, 2, 2, 3, 3);
    device->SetRenderState(RenderState::AlphaBlendEnable, 1);
    device->SetTexture(0, tex);
    device->SetStreamSource(0, vb, 0, sizeof(Vertex));
    device->SetFvf(VERTEX_FVF);
    device->SetTextureStageState(0, StageState::ColorOp, static_cast<std::uint32_t>(TextureOp::SelectArg1));
    ASSERT_EQ(device->DrawPrimitive(PrimitiveType::TriangleStrip, 0, 2), Result::Ok);
    Surface* back = nullptr;
    device->GetBackBuffer(&back);
    // The 3 x 3 quad at (2, 2) covers pixels 2 to 4; SelectArg1 shows the texel unchanged, and (5,
    // 5) stays clear.
    EXPECT_EQ(back->GetPixel(2, 2), 0xFF00FF00u);
    EXPECT_EQ(back->GetPixel(4, 4), 0xFF00FF00u);
    EXPECT_EQ(back->GetPixel(5, 5), 0u);
    EXPECT_EQ(device->Stats().drawCalls, 1);
    vb->Release();
    tex->Release();
}

// With no texture bound, a stage that modulates the texture with the vertex
// colour gives the vertex colour: an untextured quad shows its own colour,
// laid over what is there by its alpha.
TEST_F(DeviceFixture, AStageWithoutATextureGivesTheVertexColour)
{
    struct Case {
        std::uint32_t dwVertex;
        std::uint32_t dwShown;  // red, green and blue over a black back buffer
    };
    // Worked middle case: alpha 0x80 over black gives 0xFF * 128 / 255 = 0x80, 0x80 to 0x40 and
    // 0x40 to 0x20; alpha 0 leaves black.
    constexpr Case CASES[] = {{0xFF336699u, 0x336699u}, {0x80FF8040u, 0x804020u}, {0x00FFFFFFu, 0u}};
    VertexBuffer* vb = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(112, &vb), Result::Ok);
    device->SetRenderState(RenderState::AlphaBlendEnable, 1);
    device->SetTexture(0, nullptr);
    device->SetStreamSource(0, vb, 0, sizeof(Vertex));
    device->SetFvf(VERTEX_FVF);
    device->SetTextureStageState(0, StageState::ColorOp, static_cast<std::uint32_t>(TextureOp::Modulate));
    device->SetTextureStageState(0, StageState::ColorArg2, static_cast<std::uint32_t>(TextureArg::Diffuse));
    device->SetTextureStageState(0, StageState::AlphaOp, static_cast<std::uint32_t>(TextureOp::Modulate));
    device->SetTextureStageState(0, StageState::AlphaArg2, static_cast<std::uint32_t>(TextureArg::Diffuse));
    Surface* back = nullptr;
    device->GetBackBuffer(&back);
    for (const Case& c : CASES) {
        // Cleared each round so one case's blend does not build on the last.
        device->Clear(0, nullptr, 0xFF000000u);
        FillVertices(vb, 2, 2, 3, 3);
        void* p = nullptr;
        ASSERT_EQ(vb->Lock(0, 112, &p), Result::Ok);
        // Overwrites the white that FillVertices wrote, keeping its positions.
        for (int i = 0; i < 4; ++i) static_cast<Vertex*>(p)[i].color = c.dwVertex;
        ASSERT_EQ(device->DrawPrimitive(PrimitiveType::TriangleStrip, 0, 2), Result::Ok);
        EXPECT_EQ(back->GetPixel(3, 3) & 0xFFFFFFu, c.dwShown) << std::hex << c.dwVertex;
        EXPECT_EQ(back->GetPixel(6, 6) & 0xFFFFFFu, 0u) << std::hex << c.dwVertex;
    }
    vb->Release();
}

TEST_F(DeviceFixture, FileTexturesTakeTheColourKeyExactly)
{
    // Key, a colour one step off the key, and an ordinary colour.
    const std::string file = testbmp::Build24(3, 1, {0xFF00FF, 0xFE00FF, 0x102030});
    Bitmap bmp;
    ASSERT_TRUE(DecodeBitmap(file, &bmp, nullptr));
    for (PixelFormat f : {PixelFormat::A8R8G8B8, PixelFormat::A1R5G5B5}) {
        Texture* tex = nullptr;
        ASSERT_EQ(CreateTextureFromBitmap(*device, bmp, 4, 2, USAGE_NONE, f, Pool::Managed, 0xFFFF00FF, &tex),
                  Result::Ok);
        const Surface& s = *tex->Level0();
        // The keyed pixel becomes transparent zero while the colour one step off stays, in both
        // 32- and 16-bit formats: the key is matched on the full colour.
        EXPECT_EQ(s.GetPixel(0, 0), 0u) << FormatName(f);
        EXPECT_EQ(s.GetPixel(1, 0), PackArgb(f, 0xFFFE00FF)) << FormatName(f);
        EXPECT_EQ(s.GetPixel(2, 0), PackArgb(f, 0xFF102030)) << FormatName(f);
        EXPECT_EQ(s.GetPixel(3, 0), 0u) << "padding " << FormatName(f);
        EXPECT_EQ(s.GetPixel(0, 1), 0u) << "padding " << FormatName(f);
        tex->Release();
    }
}

TEST(Direct3D, FixedCapabilitiesAndModes)
{
    Direct3D d3d;
    DeviceCaps caps;
    ASSERT_EQ(d3d.GetDeviceCaps(0, &caps), Result::Ok);
    EXPECT_EQ(caps.driverVersion, 9);
    EXPECT_FALSE(caps.pow2Only);
    EXPECT_FALSE(caps.squareOnly);
    EXPECT_GE(caps.maxTextureWidth, 4096);
    DisplayMode mode;
    ASSERT_EQ(d3d.GetAdapterDisplayMode(0, &mode), Result::Ok);
    EXPECT_EQ(mode.refreshRate, 60);
    MemoryDisplayWindow window;
    PresentParameters pp;
    pp.backBufferFormat = PixelFormat::I8;
    Device* device = nullptr;
    // An 8-bit indexed back buffer is refused as unsupported.
    EXPECT_EQ(d3d.CreateDevice(0, &window, pp, &device), Result::Unsupported);
}
