#include "core/frame_rate.h"

#include "core/timing.h"
#include "platform/win/clock.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <mutex>

namespace {

constexpr int FPS_WINDOW_MS = 1000;

std::mutex s_Mutex;
cFpsCounter s_FpsCounter;
cFrameGate s_FrameGate;
cFrameLimiter s_FrameLimiter;
std::atomic<int> s_bDeviceRunning{0};

}  // namespace

int cFpsCounter::Count(int bTick, DWORD dwNow)
{
    if (!bTick) return m_nResult;
    if (!m_bStarted) {
        m_bStarted = true;
        m_dwWindowStart = dwNow;
    }
    if (platform::ClockDiff(m_dwWindowStart, dwNow) >= FPS_WINDOW_MS) {
        // The frame that closes a window is counted in neither.
        m_nResult = m_nCount;
        m_nCount = 0;
        m_dwWindowStart = dwNow;
        return m_nResult;
    }
    ++m_nCount;
    return m_nResult;
}

bool cFrameGate::Open(unsigned nFps, DWORD dwNow)
{
    if (!m_bStarted) {
        m_bStarted = true;
        m_dwDue = dwNow;
    }
    if (nFps == 0) return true;
    // A due time more than one spacing ahead means the clock went back (a
    // swapped clock source): pacing starts again from now.
    if (platform::ClockDiff(dwNow, m_dwDue) > static_cast<int>(1000 / nFps)) m_dwDue = dwNow;
    if (platform::ClockDiff(dwNow, m_dwDue) > 0) return false;
    m_dwDue = dwNow + 1000 / nFps;
    return true;
}

DWORD cFrameGate::WaitMs(unsigned nFps, DWORD dwNow) const
{
    if (!m_bStarted || nFps == 0) return 0;
    const int nLeft = platform::ClockDiff(dwNow, m_dwDue);
    return nLeft > 0 ? static_cast<DWORD>(nLeft) : 0;
}

DWORD cFrameLimiter::WaitMs(unsigned nFps, DWORD dwNow) const
{
    if (!m_bStarted || nFps == 0) return 0;
    const double dLeft = m_nFrame * (1000.0 / nFps) - platform::ClockDiff(m_dwSecondStart, dwNow);
    return dLeft > 0 ? static_cast<DWORD>(std::ceil(dLeft)) : 0;
}

bool cFrameLimiter::Pass(unsigned nFps, DWORD dwNow)
{
    if (nFps == 0) return true;
    if (!m_bStarted) {
        m_bStarted = true;
        m_dwSecondStart = dwNow;
        m_nFrame = 0;
    }
    if (platform::ClockDiff(m_dwSecondStart, dwNow) < 0) {
        // The clock went back: the second starts again from now.
        m_dwSecondStart = dwNow;
        m_nFrame = 0;
    }
    double dDue = m_nFrame * (1000.0 / nFps);
    if (dDue > platform::ClockDiff(m_dwSecondStart, dwNow)) return false;
    if (++m_nFrame >= nFps) {
        m_nFrame = 0;
        m_dwSecondStart = dwNow;
    }
    return true;
}

int CountFramesPerSecond(int bTick)
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    return s_FpsCounter.Count(bTick, timeGetTime());
}

bool FrameRateGate(unsigned nFps)
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    return s_FrameGate.Open(nFps, timeGetTime());
}

bool LimitFrameRate(unsigned nFps, int, int)
{
    if (!s_bDeviceRunning.load() || nFps == 0) return true;
    std::lock_guard<std::mutex> lock(s_Mutex);
    return s_FrameLimiter.Pass(nFps, timeGetTime());
}

DWORD FrameRateGateWait(unsigned nFps)
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    return std::max<DWORD>(1, s_FrameGate.WaitMs(nFps, timeGetTime()));
}

DWORD LimitFrameRateWait(unsigned nFps)
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    return std::max<DWORD>(1, s_FrameLimiter.WaitMs(nFps, timeGetTime()));
}

void SetFrameLimiterDevice(int bRunning) { s_bDeviceRunning.store(bRunning ? 1 : 0); }

DWORD RetraceWaitMs(DWORD dwNow)
{
    // Retraces up to now are those with k * 1000 / RETRACE_HZ <= now; the
    // next one falls on the first millisecond at or after its exact time.
    // Where the clock wraps (every 49.7 days) one retrace comes early.
    const std::uint64_t uNext = std::uint64_t{dwNow} * RETRACE_HZ / 1000 + 1;
    const std::uint64_t uTick = (uNext * 1000 + RETRACE_HZ - 1) / RETRACE_HZ;
    return static_cast<DWORD>(uTick - dwNow);
}

void WaitForVerticalRetrace()
{
    const DWORD dwNow = timeGetTime();
    const DWORD dwRetrace = dwNow + RetraceWaitMs(dwNow);
    for (int nLeft = platform::ClockDiff(dwNow, dwRetrace); nLeft > 0;
         nLeft = platform::ClockDiff(timeGetTime(), dwRetrace))
        Sleep(static_cast<DWORD>(nLeft));
}
