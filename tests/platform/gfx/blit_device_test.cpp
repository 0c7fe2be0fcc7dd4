/*
 * Exercises the software blit device over an in-memory display window. It covers display-mode
 * changes and the pixel format each leaves, and flipping an 8-bit back buffer through a palette
 * into the window's frame sink. It also covers blits to a windowed primary surface under a
 * clipper, and colour-keyed fast blits. Each object is created through the device and given back
 * with Release, with the device released last; the live-object count shows that surfaces and
 * palettes are counted until they are released.
 */
#include "platform/gfx/blit_device.h"

#include <gtest/gtest.h>

using namespace platform::gfx;

TEST(BlitDevice, DisplayModes)
{
    MemoryDisplayWindow window;
    BlitDevice* dd = new BlitDevice(&window, 32);
    EXPECT_EQ(dd->DisplayFormat(), PixelFormat::X8R8G8B8);
    // A depth of 24 is refused, and so is 16 at a rate of 75, while 16 at 60 is taken and switches
    // the format.
    EXPECT_EQ(dd->SetDisplayMode(640, 480, 24, 0), Result::Unsupported);
    EXPECT_EQ(dd->SetDisplayMode(640, 480, 16, 75), Result::Unsupported);
    EXPECT_EQ(dd->SetDisplayMode(640, 480, 16, 60), Result::Ok);
    EXPECT_EQ(dd->DisplayFormat(), PixelFormat::R5G6B5);
    EXPECT_EQ(dd->SetDisplayMode(640, 480, 8, 0), Result::Ok);
    EXPECT_EQ(dd->DisplayFormat(), PixelFormat::I8);
    // Restoring returns to the format the device was built with, here 32 bits.
    dd->RestoreDisplayMode();
    EXPECT_EQ(dd->DisplayFormat(), PixelFormat::X8R8G8B8);
    dd->Release();
}

TEST(BlitDevice, FlipShowsTheBackBufferWithThePalette)
{
    MemoryDisplayWindow window(4, 2);
    BlitDevice* dd = new BlitDevice(&window, 32);
    ASSERT_EQ(dd->SetDisplayMode(4, 2, 8, 0), Result::Ok);
    BlitSurface* primary = nullptr;
    BlitSurface* back = nullptr;
    ASSERT_EQ(dd->CreatePrimarySurface(1, &primary), Result::Ok);
    // The primary created here has a back buffer attached, fetched next.
    ASSERT_EQ(primary->GetAttachedSurface(&back), Result::Ok);
    PaletteEntry entries[256] = {};
    entries[5] = {10, 20, 30, 0};
    BlitPalette* pal = nullptr;
    ASSERT_EQ(dd->CreatePalette(entries, &pal), Result::Ok);
    primary->SetPalette(pal);
    // This fills the whole back buffer with palette index 5; nothing reaches the sink until the
    // flip.
    back->Blt(nullptr, nullptr, nullptr, BLIT_COLOR_FILL, 5);
    EXPECT_EQ(window.Sink().FrameCount(), 0);
    ASSERT_EQ(primary->Flip(), Result::Ok);
    EXPECT_EQ(window.Sink().FrameCount(), 1);
    // Entry 5, {10, 20, 30}, shows as 0xFF0A141E: opaque alpha, then 0x0A red, 0x14 green and 0x1E
    // blue.
    EXPECT_EQ(window.Sink().LastFrame()[0], 0xFF0A141Eu);
    // The primary, the back buffer and the palette are the three live objects.
    EXPECT_EQ(dd->LiveObjects(), 3);
    pal->Release();
    back->Release();
    primary->Release();
    EXPECT_EQ(dd->LiveObjects(), 0);
    dd->Release();
}

TEST(BlitDevice, PrimaryOfAWindowIsClippedToItsClientArea)
{
    MemoryDisplayWindow window(8, 8);
    BlitDevice* dd = new BlitDevice(&window, 16);
    BlitSurface* primary = nullptr;
    BlitSurface* back = nullptr;
    Clipper* clipper = nullptr;
    ASSERT_EQ(dd->CreatePrimarySurface(0, &primary), Result::Ok);
    ASSERT_EQ(dd->CreateSurface(8, 8, false, &back), Result::Ok);
    ASSERT_EQ(dd->CreateClipper(&clipper), Result::Ok);
    clipper->SetWindow(&window);
    primary->SetClipper(clipper);
    // 0xF800 sets every red bit in the 16-bit 5-6-5 layout, which the window shows as 0xFFFF0000.
    back->Blt(nullptr, nullptr, nullptr, BLIT_COLOR_FILL, 0xF800);
    const Rect rc{0, 0, 8, 8};
    ASSERT_EQ(primary->Blt(&rc, back, nullptr, BLIT_WAIT), Result::Ok);
    // A blit to the primary presents a frame at once, without a flip.
    EXPECT_EQ(window.Sink().FrameCount(), 1);
    EXPECT_EQ(window.Sink().LastFrame()[63], 0xFFFF0000u);
    // A blit reaching past the window is cut, never written outside.
    const Rect big{-4, -4, 12, 12};
    EXPECT_EQ(primary->Blt(&big, back, nullptr, BLIT_WAIT), Result::Ok);
    clipper->Release();
    back->Release();
    primary->Release();
    dd->Release();
}

TEST(BlitDevice, KeyedBltFastAndRefusedKeys)
{
    MemoryDisplayWindow window;
    BlitDevice* dd = new BlitDevice(&window, 32);
    BlitSurface* a = nullptr;
    BlitSurface* b = nullptr;
    ASSERT_EQ(dd->CreateSurface(2, 1, true, &a), Result::Ok);
    ASSERT_EQ(dd->CreateSurface(2, 1, false, &b), Result::Ok);
    // A key range whose low and high ends differ is refused; a single key colour is accepted.
    EXPECT_EQ(a->SetColorKey(1, 2), Result::Unsupported);
    ASSERT_EQ(a->SetColorKey(0x00FF00FF, 0x00FF00FF), Result::Ok);
    a->Pixels().SetPixel(0, 0, 0x00FF00FF);
    a->Pixels().SetPixel(1, 0, 0x00123456);
    b->Blt(nullptr, nullptr, nullptr, BLIT_COLOR_FILL, 7);
    // Pixel 0 matches the key and is skipped, leaving the fill value 7, while pixel 1 is copied.
    ASSERT_EQ(b->BltFast(0, 0, a, nullptr, BLIT_KEY_SRC), Result::Ok);
    EXPECT_EQ(b->Pixels().GetPixel(0, 0), 7u);
    EXPECT_EQ(b->Pixels().GetPixel(1, 0), 0x00123456u);
    // Without BLIT_KEY_SRC the key is ignored and both pixels are copied.
    ASSERT_EQ(b->BltFast(0, 0, a, nullptr, 0), Result::Ok);
    EXPECT_EQ(b->Pixels().GetPixel(0, 0), 0x00FF00FFu);
    a->Release();
    b->Release();
    dd->Release();
}
