#include "core/frame_rate.h"
#include "core/timing.h"
#include "platform/win/clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// A clock the test moves by hand.
std::atomic<DWORD> s_dwNow{0};
DWORD FakeNow() { return s_dwNow.load(); }

class FakeClock {
public:
    explicit FakeClock(DWORD dwStart) { Set(dwStart); platform::SetMillisecondClockSource(FakeNow); }
    ~FakeClock() { platform::SetMillisecondClockSource(nullptr); }
    void Set(DWORD dwNow) { s_dwNow = dwNow; }
};

// The program-wide counters keep their state from test to test (and from
// one repeat of the tests to the next): each test takes its times from a new
// stretch of the clock, far after whatever earlier calls scheduled.
DWORD FreshEpoch()
{
    static DWORD s_dwEpoch = 0x10000000u;
    s_dwEpoch += 0x00100000u;
    return s_dwEpoch;
}

// A call at a time offset and its expected result.
struct Step {
    DWORD dwAt;
    int nExpected;
};

// Runs the steps from two bases: an ordinary one and one just below the
// clock's wrap, so the wrap cannot freeze or hurry any schedule.
template <class Counter, class Call>
void RunSteps(const std::vector<Step>& steps, Call call)
{
    for (DWORD dwBase : {DWORD{5000}, DWORD{0xFFFFFFFFu - 40}}) {
        SCOPED_TRACE(dwBase);
        Counter counter;
        for (const Step& s : steps) EXPECT_EQ(call(counter, dwBase + s.dwAt), s.nExpected) << "at +" << s.dwAt;
    }
}

TEST(CountEveryN, FiresOnEveryNthCall)
{
    CountEveryN(0, 60);
    for (int i = 1; i < 60; ++i) ASSERT_EQ(CountEveryN(1, 60), 0) << i;
    EXPECT_EQ(CountEveryN(1, 60), 1);
    EXPECT_EQ(CountEveryN(2, 60), 1);
    EXPECT_EQ(CountEveryN(1, 60), 0);
    EXPECT_EQ(CountEveryN(2, 60), 0);
    EXPECT_EQ(CountEveryN(0, 60), 0);
    EXPECT_EQ(CountEveryN(2, 60), 1);
    // n of 0 or 1 fires on every counted call.
    EXPECT_EQ(CountEveryN(1, 0), 1);
    EXPECT_EQ(CountEveryN(1, 1), 1);
}

TEST(FpsCounter, ClosingCallReportsTheWindowAndIsNotCounted)
{
    RunSteps<cFpsCounter>({{0, 0}, {500, 0}, {999, 0}, {1000, 3}, {1500, 3}, {2000, 1}, {3000, 0}},
                          [](cFpsCounter& c, DWORD dwNow) { return c.Count(1, dwNow); });
    cFpsCounter counter;
    EXPECT_EQ(counter.Count(0, 0), 0);
    counter.Count(1, 100);
    counter.Count(1, 200);
    counter.Count(1, 1100);
    // Without a tick the last result comes back, whatever the time.
    EXPECT_EQ(counter.Count(0, 99999), 2);
}

TEST(FrameGate, OpensOnceEverySpacingWithoutCatchingUp)
{
    RunSteps<cFrameGate>({{0, 1}, {1, 0}, {15, 0}, {16, 1}, {31, 0}, {32, 1}, {100, 1}, {101, 0}, {116, 1}},
                         [](cFrameGate& g, DWORD dwNow) { return g.Open(60, dwNow) ? 1 : 0; });
    cFrameGate gate;
    for (DWORD t : {0u, 0u, 1u}) EXPECT_TRUE(gate.Open(0, t));
}

TEST(FramePacing, TheWaitEndsWhenTheFrameIsDue)
{
    cFrameGate gate;
    cFrameLimiter limiter;
    EXPECT_EQ(gate.WaitMs(60, 0), 0u);
    EXPECT_EQ(limiter.WaitMs(60, 0), 0u);
    ASSERT_TRUE(gate.Open(60, 0));
    ASSERT_TRUE(limiter.Pass(60, 0));
    struct Step {
        DWORD dwNow, dwGate, dwLimiter;
    };
    // The gate is due at 16, the limiter at 16.67.
    for (const Step& s : {Step{1, 15, 16}, Step{5, 11, 12}, Step{16, 0, 1}, Step{17, 0, 0}, Step{40, 0, 0}}) {
        EXPECT_EQ(gate.WaitMs(60, s.dwNow), s.dwGate) << s.dwNow;
        EXPECT_EQ(limiter.WaitMs(60, s.dwNow), s.dwLimiter) << s.dwNow;
    }
    EXPECT_EQ(gate.WaitMs(0, 5), 0u);
    EXPECT_EQ(limiter.WaitMs(0, 5), 0u);
}

TEST(FramePacing, AClockThatGoesBackCostsNoWait)
{
    cFrameGate gate;
    cFrameLimiter limiter;
    for (DWORD t : {100000u, 100017u}) {
        ASSERT_TRUE(gate.Open(60, t));
        ASSERT_TRUE(limiter.Pass(60, t));
    }
    EXPECT_TRUE(gate.Open(60, 5));
    EXPECT_TRUE(limiter.Pass(60, 5));
    EXPECT_FALSE(gate.Open(60, 6));
    EXPECT_FALSE(limiter.Pass(60, 6));
    EXPECT_TRUE(gate.Open(60, 21));
    EXPECT_TRUE(limiter.Pass(60, 22));
}

TEST(FrameLimiter, KeepsFramesAtFixedPointsOfEachSecond)
{
    RunSteps<cFrameLimiter>({{0, 1}, {16, 0}, {17, 1}, {33, 0}, {34, 1}, {200, 1}, {200, 1}, {200, 1}},
                            [](cFrameLimiter& l, DWORD dwNow) { return l.Pass(60, dwNow) ? 1 : 0; });
    // Frames kept exactly on schedule: the 60th (due at 983.33 ms, passing
    // at 984) starts the next second at its own time.
    for (DWORD dwBase : {DWORD{0}, DWORD{0xFFFFFFFFu - 500}}) {
        cFrameLimiter limiter;
        for (int g = 0; g < 60; ++g) {
            DWORD dwDue = dwBase + static_cast<DWORD>(std::ceil(g * (1000.0 / 60)));
            if (g > 0) {
                ASSERT_FALSE(limiter.Pass(60, dwDue - 1)) << g;
            }
            ASSERT_TRUE(limiter.Pass(60, dwDue)) << g;
        }
        EXPECT_TRUE(limiter.Pass(60, dwBase + 984));
        EXPECT_FALSE(limiter.Pass(60, dwBase + 984 + 16));
        EXPECT_TRUE(limiter.Pass(60, dwBase + 984 + 17));
    }
    cFrameLimiter limiter;
    EXPECT_TRUE(limiter.Pass(0, 0));
}

TEST(TimingOnTheClock, StopwatchAndCountersReadTheMillisecondClock)
{
    FakeClock clock(0xFFFFFF00u);
    EXPECT_EQ(timeGetTime(), 0xFFFFFF00u);
    EXPECT_EQ(RestartStopwatch(), 0xFFFFFF00u);
    clock.Set(0x00000010u);
    EXPECT_EQ(GetStopwatchElapsed(0), 0x110);
    EXPECT_EQ(MeasureStopwatch(1), 0x110);
    clock.Set(0x00000020u);
    EXPECT_EQ(MeasureStopwatch(0), 0x110);
    EXPECT_EQ(GetStopwatchElapsed(1), 0x120);
    EXPECT_EQ(GetStopwatchElapsed(0), 0);

    // Whatever earlier calls left, a late gate opens and then keeps its
    // spacing.
    DWORD dwGate = FreshEpoch();
    clock.Set(dwGate);
    EXPECT_TRUE(FrameRateGate(60));
    EXPECT_FALSE(FrameRateGate(60));
    clock.Set(dwGate + 16);
    EXPECT_TRUE(FrameRateGate(60));

    // The frame counter: one call at a far time closes whatever window ran.
    DWORD dwFps = FreshEpoch();
    clock.Set(dwFps);
    CountFramesPerSecond(1);
    clock.Set(dwFps + 1000);
    int nClosed = CountFramesPerSecond(1);
    for (DWORD dt : {1u, 500u, 999u}) {
        clock.Set(dwFps + 1000 + dt);
        EXPECT_EQ(CountFramesPerSecond(1), nClosed);
    }
    clock.Set(dwFps + 2000);
    EXPECT_EQ(CountFramesPerSecond(1), 3);
    EXPECT_EQ(CountFramesPerSecond(0), 3);
}

TEST(TimingOnTheClock, LimiterPacesOnlyWhileTheDeviceRuns)
{
    DWORD dwBase = FreshEpoch();
    FakeClock clock(dwBase);
    SetFrameLimiterDevice(0);
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(LimitFrameRate(60, 0, 0));
    SetFrameLimiterDevice(1);
    // Frames late from earlier calls pass at once until the schedule holds.
    int nPassed = 0;
    while (LimitFrameRate(60, 0, 0)) ASSERT_LT(++nPassed, 200);
    clock.Set(dwBase + 16);
    EXPECT_FALSE(LimitFrameRate(60, 0, 0));
    clock.Set(dwBase + 17);
    EXPECT_TRUE(LimitFrameRate(60, 0, 0));
    EXPECT_TRUE(LimitFrameRate(0, 0, 0));
    SetFrameLimiterDevice(0);
}

}  // namespace

namespace {

// A clock that moves only by what is slept on it.
std::atomic<DWORD> s_dwSlept{0};
DWORD SleptNow() { return s_dwSlept.load(); }
void SleepOnTheClock(std::uint32_t ms) { s_dwSlept.fetch_add(ms); }

// The screen refreshes 60 times a second: retrace k at exactly k * 1000 / 60
// ms, seen on the first whole millisecond at or after it.
bool IsRetrace(DWORD t) { return std::uint64_t{t} * 60 / 1000 != (std::uint64_t{t} - 1) * 60 / 1000; }

}  // namespace

TEST(Retrace, TheNextRetraceFollowsTheScreensSixtyHertz)
{
    // Retraces fall on 0, 16.67, 33.33, 50, ... ms: seen at 0, 17, 34, 50.
    const std::vector<Step> steps = {
        {0, 17}, {1, 16}, {16, 1}, {17, 17}, {33, 1}, {34, 16}, {49, 1}, {50, 17}, {999, 1}, {1000, 17},
        {100267, 17},  // 100283.33: a retrace is never earlier than its exact time
    };
    for (const Step& s : steps) EXPECT_EQ(static_cast<int>(RetraceWaitMs(s.dwAt)), s.nExpected) << "at " << s.dwAt;
    for (DWORD t = 0; t < 3000; ++t) {
        const DWORD dwNext = t + RetraceWaitMs(t);
        ASSERT_TRUE(IsRetrace(dwNext)) << t;
        for (DWORD u = t + 1; u < dwNext; ++u) ASSERT_FALSE(IsRetrace(u)) << "skipped " << u << " from " << t;
    }
}

TEST(Retrace, WaitingEndsOnEachRetraceSixtyTimesASecondWhateverCameBefore)
{
    s_dwSlept = 100000;
    platform::SetMillisecondClockSource(SleptNow);
    platform::SetSleeper(SleepOnTheClock);
    // Waiting on a retrace goes on to the next one.
    WaitForVerticalRetrace();
    EXPECT_EQ(timeGetTime(), 100017u);
    // After a frame of 250 ms the wait ends at the first retrace after it
    // (100283.33), on the same grid as before.
    s_dwSlept += 250;
    WaitForVerticalRetrace();
    EXPECT_EQ(timeGetTime(), 100284u);
    // Three seconds of waits: one retrace each, 180 in all.
    const DWORD dwStart = timeGetTime();
    int nWaits = 0;
    for (; timeGetTime() - dwStart < 3000; ++nWaits) {
        const DWORD dwBefore = timeGetTime();
        WaitForVerticalRetrace();
        ASSERT_TRUE(IsRetrace(timeGetTime()));
        ASSERT_GE(timeGetTime() - dwBefore, 16u);
    }
    EXPECT_EQ(nWaits, 180);
    platform::SetSleeper(nullptr);
    platform::SetMillisecondClockSource(nullptr);
}
