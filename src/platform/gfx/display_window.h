#pragma once
// What the display needs of the window it belongs to. The window service
// implements it; tests and tools use a window that presents into memory.
#include "platform/gfx/frame_sink.h"
#include "platform/gfx/rect.h"

namespace platform::gfx {

class DisplayWindow {
public:
    virtual ~DisplayWindow() = default;
    // Where finished frames go.
    virtual FrameSink& Frames() = 0;
    // The client area in screen coordinates (its size is the display's).
    virtual Rect ClientRect() const = 0;
    // Full screen: a top-most window without frame covering the screen.
    virtual void SetFullScreen(bool on) = 0;
    virtual void ShowCursor(bool show) = 0;
    // Minimises the window without activating another (lost full screen).
    virtual void Minimize() = 0;
};

// A window without a screen: frames stay in memory, requests are recorded.
class MemoryDisplayWindow : public DisplayWindow {
public:
    explicit MemoryDisplayWindow(int width = 640, int height = 480) : m_width(width), m_height(height) {}
    FrameSink& Frames() override { return m_sink; }
    Rect ClientRect() const override { return {m_x, m_y, m_x + m_width, m_y + m_height}; }
    // Puts the client area's corner at (x, y) of the screen.
    void MoveClient(int x, int y) { m_x = x, m_y = y; }
    void SetFullScreen(bool on) override { m_fullScreen = on; }
    void ShowCursor(bool show) override { m_cursorShown = show; }
    void Minimize() override { ++m_minimized; }

    MemoryFrameSink& Sink() { return m_sink; }
    bool FullScreen() const { return m_fullScreen; }
    bool CursorShown() const { return m_cursorShown; }
    int MinimizeCount() const { return m_minimized; }

private:
    MemoryFrameSink m_sink;
    int m_width, m_height;
    int m_x = 0, m_y = 0;
    bool m_fullScreen = false, m_cursorShown = true;
    int m_minimized = 0;
};

}  // namespace platform::gfx
