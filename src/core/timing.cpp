/*
 * Backs the Windows-style timing calls with the platform millisecond clock and sleep, and keeps
 * two pieces of program-wide state, each behind its own mutex: one stopwatch and one every-n
 * counter. Every thread shares the single stopwatch, so a start or restart on one thread moves the
 * reference point that the elapsed and measure calls on all others read against.
 */
#include "core/timing.h"

#include "platform/win/clock.h"
#include "platform/win/thread_control.h"

#include <mutex>

namespace {

struct Stopwatch {
    std::mutex mutex;
    DWORD dwStart = 0;
    int nLast = 1;
};
Stopwatch s_Stopwatch;

std::mutex s_EveryNMutex;
unsigned s_nEveryN = 0;

}  // namespace

DWORD timeGetTime() { return platform::MillisecondClock(); }

UINT timeBeginPeriod(UINT) { return 0; }

UINT timeEndPeriod(UINT) { return 0; }

void Sleep(DWORD dwMilliseconds) { platform::SleepMs(dwMilliseconds); }

DWORD StartStopwatch()
{
    std::lock_guard<std::mutex> lock(s_Stopwatch.mutex);
    s_Stopwatch.dwStart = timeGetTime();
    return s_Stopwatch.dwStart;
}

DWORD RestartStopwatch() { return StartStopwatch(); }

int GetStopwatchElapsed(int bRestart)
{
    std::lock_guard<std::mutex> lock(s_Stopwatch.mutex);
    DWORD dwNow = timeGetTime();
    // ClockDiff takes the signed difference, so a span across the clock's wrap still comes out as
    // the small positive count.
    int nElapsed = platform::ClockDiff(s_Stopwatch.dwStart, dwNow);
    if (bRestart) s_Stopwatch.dwStart = dwNow;
    return nElapsed;
}

int MeasureStopwatch(int bMeasure)
{
    std::lock_guard<std::mutex> lock(s_Stopwatch.mutex);
    if (bMeasure) s_Stopwatch.nLast = platform::ClockDiff(s_Stopwatch.dwStart, timeGetTime());
    return s_Stopwatch.nLast;
}

int CountEveryN(int nMode, unsigned n)
{
    std::lock_guard<std::mutex> lock(s_EveryNMutex);
    if (nMode == 0) {
        s_nEveryN = 0;
        return 0;
    }
    if (nMode == 2) return s_nEveryN == 0 ? 1 : 0;
    // With n = 3, counting calls give 0, 0, 1 and then start over; an n of 0 or 1 gives 1 on every
    // call.
    if (++s_nEveryN >= n) {
        s_nEveryN = 0;
        return 1;
    }
    return 0;
}
