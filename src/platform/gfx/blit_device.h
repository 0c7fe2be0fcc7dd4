#pragma once
// The 2-D blitter: display modes, plain surfaces with a source colour key,
// a primary surface with an optional flip chain, 8-bit palettes and the
// clipper of a window. What reaches the primary surface is handed to the
// window's frame sink.
#include "platform/gfx/display_window.h"
#include "platform/gfx/palette.h"
#include "platform/gfx/ref_counted.h"
#include "platform/gfx/result.h"
#include "platform/gfx/surface.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace platform::gfx {

class BlitDevice;

// Restricts blits onto the primary surface to a window's client area.
class Clipper : public RefCounted {
public:
    explicit Clipper(std::shared_ptr<std::atomic<int>> live) : m_live(std::move(live)) {}
    Result SetWindow(DisplayWindow* window);
    DisplayWindow* Window() const { return m_window; }

private:
    LiveToken m_live;
    DisplayWindow* m_window = nullptr;
};

class BlitPalette : public RefCounted {
public:
    BlitPalette(std::shared_ptr<std::atomic<int>> live, const PaletteEntry* entries)
        : m_live(std::move(live)), m_palette(entries)
    {
    }
    Result SetEntries(int first, int count, const PaletteEntry* entries)
    {
        m_palette.SetEntries(first, count, entries);
        return Result::Ok;
    }
    Result GetEntries(int first, int count, PaletteEntry* out) const
    {
        m_palette.GetEntries(first, count, out);
        return Result::Ok;
    }
    const Palette& Colors() const { return m_palette; }

private:
    LiveToken m_live;
    Palette m_palette;
};

enum BlitFlags : unsigned {
    BLIT_WAIT = 0x1,
    BLIT_KEY_SRC = 0x2,     // leave out source pixels equal to the source's key
    BLIT_COLOR_FILL = 0x4,  // fill the destination with the given value
};

class BlitSurface : public RefCounted {
public:
    BlitSurface(std::shared_ptr<std::atomic<int>> live, int width, int height, PixelFormat format,
                bool systemMemory);

    Surface& Pixels() { return m_pixels; }
    const Surface& Pixels() const { return m_pixels; }
    int Width() const { return m_pixels.Width(); }
    int Height() const { return m_pixels.Height(); }
    bool InSystemMemory() const { return m_systemMemory; }

    // The source colour key (one value: low and high must be equal).
    Result SetColorKey(std::uint32_t low, std::uint32_t high);
    std::optional<std::uint32_t> ColorKey() const { return m_key; }

    // Stretching blit or colour fill. Null rectangles mean whole surfaces.
    // Onto the primary surface the destination is cut to the clipper's
    // window, and the frame is presented afterwards.
    Result Blt(const Rect* dstRect, BlitSurface* src, const Rect* srcRect, unsigned flags, std::uint32_t fill = 0);
    // Equal-size blit; BLIT_KEY_SRC in flags uses the source's key.
    Result BltFast(int x, int y, BlitSurface* src, const Rect* srcRect, unsigned flags);

    Result Lock(LockedRect* out);
    Result Unlock() { return Result::Ok; }

    // Primary surface of a flip chain: shows the back buffer and takes the
    // shown picture back into it.
    Result Flip();
    Result GetAttachedSurface(BlitSurface** out);

    Result SetPalette(BlitPalette* palette);
    Result SetClipper(Clipper* clipper);

    // Surfaces in memory are never lost.
    bool IsLost() const { return false; }
    Result Restore() { return Result::Ok; }

protected:
    ~BlitSurface() override;

private:
    friend class BlitDevice;
    void PresentIfPrimary();

    LiveToken m_live;
    Surface m_pixels;
    bool m_systemMemory;
    DisplayWindow* m_window = nullptr;  // set on the primary surface: where it is shown
    std::optional<std::uint32_t> m_key;
    BlitSurface* m_attached = nullptr;  // back buffer of a flip chain (owned reference)
    BlitPalette* m_palette = nullptr;   // attached palette (owned reference)
    Clipper* m_clipper = nullptr;       // attached clipper (owned reference)
};

class BlitDevice : public RefCounted {
public:
    // The display belongs to window; frames go to its sink. Without a mode
    // of its own the display runs at the desktop's depth (8, 16 or 32).
    BlitDevice(DisplayWindow* window, int desktopBpp);

    // Exclusive full screen or a normal window.
    Result SetCooperativeLevel(DisplayWindow* window, bool exclusive);
    // Offered: 8, 16 and 32 bits at the refresh rate 60 or 0 (any).
    Result SetDisplayMode(int width, int height, int bpp, int refreshRate);
    Result RestoreDisplayMode();
    // The format of the display's pixels (the mode's depth, or the desktop's).
    PixelFormat DisplayFormat() const { return m_format; }
    int DisplayBpp() const { return BitsPerPixel(m_format); }

    // The primary surface, with backBuffers back buffers (0 = none) in full
    // screen, of the display's size and format.
    Result CreatePrimarySurface(int backBuffers, BlitSurface** out);
    // A plain surface of the display's format.
    Result CreateSurface(int width, int height, bool systemMemory, BlitSurface** out);
    Result CreatePalette(const PaletteEntry* entries, BlitPalette** out);
    Result CreateClipper(Clipper** out);

    int GetMonitorFrequency() const { return 60; }
    // Presentation never waits for the screen; the game keeps its own pace.
    Result WaitForVerticalBlank() { return Result::Ok; }
    Result FlipToGdiSurface() { return Result::Ok; }
    // Video memory figures in bytes: total and free.
    void GetAvailableVideoMemory(std::uint64_t* total, std::uint64_t* free) const;

    // Objects made by this device that are still alive.
    int LiveObjects() const { return m_live.Count(); }

    DisplayWindow* Window() const { return m_window; }

private:
    friend class BlitSurface;
    DisplayWindow* m_window;
    PixelFormat m_desktopFormat;
    PixelFormat m_format;
    int m_width = 0, m_height = 0;
    LiveCounter m_live;
};

PixelFormat BlitFormatForBpp(int bpp);

}  // namespace platform::gfx
