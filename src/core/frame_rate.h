#pragma once
// Pacing and counting frames on the game thread by the millisecond clock:
// the frames-per-second counter, the frame gate of the blitter back end, the
// frame limiter of the device back end and the display's vertical retrace.
// The gate and the limiter keep their schedules in signed clock differences,
// so the clock's wrap disturbs neither.
#include "core/window_messages.h"

// Frames counted in one-second windows; the result is the count of the last
// complete window (0 until one completes).
class cFpsCounter {
public:
    int Count(int bTick, DWORD dwNow);

private:
    bool m_bStarted = false;
    DWORD m_dwWindowStart = 0;
    int m_nCount = 0;
    int m_nResult = 0;
};

// Opens once the next frame is due, then schedules the one after 1000 / fps
// (whole) milliseconds later, counted from the moment it opened: a late
// caller is let through at once but never catches up.
class cFrameGate {
public:
    bool Open(unsigned nFps, DWORD dwNow);
    // Milliseconds until Open would let the caller through (0: now).
    DWORD WaitMs(unsigned nFps, DWORD dwNow) const;

private:
    bool m_bStarted = false;
    DWORD m_dwDue = 0;
};

// Keeps the frames of each second at fixed points 1000 / fps apart (not
// rounded), so a late frame is followed by frames due at once; a new second
// starts when its first frame passed.
class cFrameLimiter {
public:
    bool Pass(unsigned nFps, DWORD dwNow);
    // Milliseconds until Pass would let the caller through (0: now).
    DWORD WaitMs(unsigned nFps, DWORD dwNow) const;

private:
    bool m_bStarted = false;
    DWORD m_dwSecondStart = 0;
    unsigned m_nFrame = 0;
};

// The program-wide counters on timeGetTime.
int CountFramesPerSecond(int bTick);
bool FrameRateGate(unsigned nFps);
// Paces only while the device back end runs; the two ints are unused by
// every caller (0) and change nothing.
bool LimitFrameRate(unsigned nFps, int, int);
// How long the frame that is not yet due may sleep in one piece, at least
// 1 ms: the pacing loops sleep until the frame is due instead of waking
// every millisecond to ask.
DWORD FrameRateGateWait(unsigned nFps);
DWORD LimitFrameRateWait(unsigned nFps);
// The display tells the limiter whether the device back end runs.
void SetFrameLimiterDevice(int bRunning);

// The display's vertical retrace: the screen refreshes RETRACE_HZ times a
// second at a fixed phase of the clock, retrace k falling on the first
// millisecond at or after k * 1000 / RETRACE_HZ (not rounded). A present
// that waits for vertical sync waits for the next retrace, so however late
// a frame was, the frames after it come one retrace apart.
constexpr int RETRACE_HZ = 60;
// Milliseconds from dwNow to the first retrace after it (1 to 17).
DWORD RetraceWaitMs(DWORD dwNow);
// Sleeps until the first retrace after now.
void WaitForVerticalRetrace();
