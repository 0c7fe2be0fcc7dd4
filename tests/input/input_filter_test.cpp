#include "input/input_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs raw direction words through AutoRepeat and returns what it reports.
std::vector<uint16_t> Repeat(cInputState& s, const std::vector<uint16_t>& vecRaw)
{
    std::vector<uint16_t> vecOut;
    for (uint16_t w : vecRaw) {
        s.wDir = w;
        s.AutoRepeat();
        vecOut.push_back(s.wDir);
    }
    return vecOut;
}

// Frame n of a hold is reported when n is 0, or from the delay on at every
// multiple of the interval.
bool Reported(int n) { return n == 0 || (n >= 18 && n % 6 == 0); }

}  // namespace

TEST(AutoRepeat, HeldDirectionRepeatsAfterTheDelayAtTheInterval)
{
    cInputState s;
    s.SetRepeat(18, 6);
    const std::vector<uint16_t> vecOut = Repeat(s, std::vector<uint16_t>(50, INPUT_RIGHT));
    for (int n = 0; n < 50; ++n) EXPECT_EQ(vecOut[n], Reported(n) ? INPUT_RIGHT : 0) << n;
}

TEST(AutoRepeat, EachAxisCountsOnItsOwnAndRestartsOnAChange)
{
    cInputState s;
    s.SetRepeat(18, 6);
    // Right from frame 0, up added at frame 10, right turned to left at 30.
    std::vector<uint16_t> vecRaw;
    for (int n = 0; n < 60; ++n) {
        uint16_t w = n < 30 ? INPUT_RIGHT : INPUT_LEFT;
        if (n >= 10) w |= INPUT_UP;
        vecRaw.push_back(w);
    }
    const std::vector<uint16_t> vecOut = Repeat(s, vecRaw);
    for (int n = 0; n < 60; ++n) {
        const uint16_t wH = n < 30 ? (Reported(n) ? INPUT_RIGHT : 0) : (Reported(n - 30) ? INPUT_LEFT : 0);
        const uint16_t wV = n >= 10 && Reported(n - 10) ? INPUT_UP : 0;
        EXPECT_EQ(vecOut[n], wH | wV) << n;
    }
}

TEST(AutoRepeat, ReleaseAndPressAgainReportsAtOnce)
{
    cInputState s;
    const std::vector<uint16_t> vecOut = Repeat(s, {INPUT_DOWN, INPUT_DOWN, 0, INPUT_DOWN, INPUT_DOWN});
    EXPECT_EQ(vecOut, (std::vector<uint16_t>{INPUT_DOWN, 0, 0, INPUT_DOWN, 0}));
    // The trail keeps the raw words of the last four frames, newest lowest.
    EXPECT_EQ(s.wDirTrail, 0x8088);
}

TEST(AutoRepeat, AZeroIntervalRepeatsEveryFrameAfterTheDelay)
{
    cInputState s;
    s.SetRepeat(3, 0);
    EXPECT_EQ(s.nRepeatInterval, 1);
    EXPECT_EQ(Repeat(s, std::vector<uint16_t>(5, INPUT_LEFT)),
              (std::vector<uint16_t>{INPUT_LEFT, 0, 0, INPUT_LEFT, INPUT_LEFT}));
    // Written directly, a zero interval must not divide by zero either.
    s.nRepeatInterval = 0;
    EXPECT_EQ(Repeat(s, {INPUT_LEFT}), (std::vector<uint16_t>{INPUT_LEFT}));
}

TEST(LatchButtons, OnePressIsReportedForExactlyOneFrame)
{
    struct Case {
        const char* szName;
        int nMask;
        std::vector<uint16_t> vecIn;
        std::vector<uint16_t> vecOut;
    };
    const Case cases[] = {
        // Button 1, then 2 while 1 is held: only the first press counts
        // until every button is released.
        {"second press while held", 0, {1, 1, 3, 2, 0, 2, 2}, {1, 0, 0, 0, 0, 2, 0}},
        // Buttons pressed in the same frame are all reported.
        {"pressed together", 0, {3, 3, 0, 1}, {3, 0, 0, 1}},
        // Button 3 lies outside the mask and passes through untouched.
        {"outside the mask", 3, {4, 5, 5, 4, 1}, {4, 5, 4, 4, 1}},
        {"mask of four", 15, {16, 8, 24, 16, 8}, {16, 8, 16, 16, 8}},
    };
    for (const Case& c : cases) {
        cInputState s;
        std::vector<uint16_t> vecOut;
        for (uint16_t w : c.vecIn) {
            s.wButton = w;
            s.LatchButtons(c.nMask);
            vecOut.push_back(s.wButton);
        }
        EXPECT_EQ(vecOut, c.vecOut) << c.szName;
    }
}

TEST(LatchButtons, TheLatchOpensOnlyWhenNoMaskedButtonIsHeld)
{
    cInputState s;
    s.wButton = 1;
    s.LatchButtons(3);
    EXPECT_EQ(s.bLatch, 1);
    s.wButton = 4;  // only an unmasked button
    s.LatchButtons(3);
    EXPECT_EQ(s.bLatch, 0);
}
