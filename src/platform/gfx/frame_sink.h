#pragma once
// Where finished frames go: the presenter of the window, or memory in tests
// and tools. A submission copies the frame and never waits for the screen.
#include "platform/gfx/palette.h"
#include "platform/gfx/surface.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace platform::gfx {

class FrameSink {
public:
    virtual ~FrameSink() = default;
    // Any thread. palette is used for I8 frames and may be null otherwise.
    virtual void SubmitFrame(const Surface& frame, const Palette* palette) = 0;
};

// The frame as opaque ARGB rows (0xFFRRGGBB), pitch = width.
void ConvertToArgb(const Surface& frame, const Palette* palette, std::vector<std::uint32_t>& out);

// Keeps the last frame in memory (tests, tools without a window).
class MemoryFrameSink : public FrameSink {
public:
    void SubmitFrame(const Surface& frame, const Palette* palette) override;
    int FrameCount() const;
    // The last frame and its size; empty before the first submission.
    std::vector<std::uint32_t> LastFrame(int* width = nullptr, int* height = nullptr) const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::uint32_t> m_pixels;
    int m_width = 0, m_height = 0, m_frames = 0;
};

}  // namespace platform::gfx
