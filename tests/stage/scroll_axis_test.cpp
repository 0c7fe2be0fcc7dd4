#include "data/stage_data.h"
#include "stage/scroll_axis.h"

#include <gtest/gtest.h>

namespace {

// An axis over nMin .. nMax with the screen size nView.
cScrollAxis Axis(int nMin, int nMax, int nView, double dPos)
{
    cScrollAxis a;
    a.nMin = nMin;
    a.nMax = nMax;
    a.nView = nView;
    a.dPos = dPos;
    return a;
}

TEST(ScrollAxis, ClampKeepsTheScreenInsideTheRange)
{
    struct Case {
        int nMin, nMax, nView;
        double dPos, dWant;
        int bAtLimit;
    } cases[] = {
        {320, 1600, 640, 100.0, 320.0, 1},   // before the start
        {320, 1600, 640, 320.0, 320.0, 1},   // exactly at the start counts as stopped
        {320, 1600, 640, 500.5, 500.5, 0},   // inside
        {320, 1600, 640, 959.9, 959.9, 0},   // the screen's edge just before the end
        {320, 1600, 640, 960.0, 960.0, 1},   // the screen's edge on the end
        {320, 1600, 640, 2000.0, 960.0, 1},  // beyond the end
        {320, 700, 640, 500.0, 320.0, 1},    // a range shorter than the screen stays at its start
    };
    for (const Case& c : cases) {
        cScrollAxis a = Axis(c.nMin, c.nMax, c.nView, c.dPos);
        a.Clamp();
        EXPECT_EQ(a.dPos, c.dWant) << c.dPos;
        EXPECT_EQ(a.bAtLimit, c.bAtLimit) << c.dPos;
    }
}

TEST(ScrollAxis, GeometryOfBothAxes)
{
    struct Case {
        int nAxis, nBlocks, nExtent;
        int nCells, nStride, nShift, nEnd, nView, nExtentWant;
    } cases[] = {
        // The map spans the stage with its margins whatever smaller extent
        // the stage carries (0 in most stages).
        {0, 12, 0, 32, 32, 5, 704, 640, 1024},     // 12 + 19 = 31: five bits
        {0, 13, 0, 33, 64, 6, 736, 640, 1056},     // 13 + 19 = 32: six bits
        {0, 1, 0, 21, 32, 5, 352, 640, 672},       // 1 + 19 = 20
        {0, 0, 5, 20, 32, 5, 320, 640, 645},       // an empty stage still has its margins
        {0, 12, 2000, 32, 32, 5, 704, 640, 2640},  // a larger extent is kept, plus 640
        {1, 15, 100, 35, 35, 0, 800, 480, 1120},
        {1, 15, 1000, 35, 35, 0, 800, 480, 1640},  // the vertical axis adds 640 as well
    };
    for (const Case& c : cases) {
        cScrollAxis a;
        a.SetGeometry(c.nAxis, c.nBlocks, c.nExtent);
        EXPECT_EQ(a.nCells, c.nCells) << c.nBlocks;
        EXPECT_EQ(a.nStride, c.nStride) << c.nBlocks;
        EXPECT_EQ(a.nShift, c.nShift) << c.nBlocks;
        EXPECT_EQ(a.nBase, 320);
        EXPECT_EQ(a.nEnd, c.nEnd) << c.nBlocks;
        EXPECT_EQ(a.nView, c.nView);
        EXPECT_EQ(a.nExtent, c.nExtentWant);
    }
}

TEST(ScrollAxis, RangeFromTheStageLimits)
{
    struct Case {
        int a, b, bLow, bHigh, nMin, nMax;
    } cases[] = {
        {0, 0, 0, 0, 320, 1600},   // no limits: the stage proper
        {3, 0, 1, 0, 416, 1600},   // first cell shown 3
        {0, 29, 0, 1, 320, 1280},  // last cell shown 29 ends at its right edge
        {10, 4, 1, 1, 640, 640},   // a last cell before the first gives no range
        {-2147483647 - 1, 2147483647, 1, 1, -2147483647 - 1, 2147483647},  // limits from a damaged file saturate
    };
    for (const Case& c : cases) {
        cScrollAxis ax;
        ax.SetGeometry(0, 40, 0);
        ax.SetRange(c.a, c.b, c.bLow, c.bHigh);
        EXPECT_EQ(ax.nMin, c.nMin) << c.a << "," << c.b;
        EXPECT_EQ(ax.nMax, c.nMax) << c.a << "," << c.b;
    }
}

TEST(ScrollAxis, AutomaticScrollSharesTheSpeedOverTheSteps)
{
    const double dScale = g_Stage.m_dSpeedScale;
    g_Stage.m_dSpeedScale = 4;
    cScrollAxis a;
    a.SetGeometry(0, 100, 0);
    a.SetRange(0, 0, 0, 0);
    a.dPos = 320;
    EXPECT_EQ(a.SetSpeed(1, 30), 0);
    EXPECT_EQ(a.dSpeed, 30 * 0.1 / 4);
    EXPECT_EQ(a.bAutoScroll, 1);
    a.Advance();
    EXPECT_EQ(a.dPos, 320 + 30 * 0.1 / 4);
    a.SetSpeed(0, 30);
    EXPECT_EQ(a.dSpeed, 0.0);
    EXPECT_EQ(a.bAutoScroll, 0);
    // Scrolling backwards stops at the start.
    a.SetSpeed(1, -480);
    for (int i = 0; i < 10; ++i) a.Advance();
    EXPECT_EQ(a.dPos, 320.0);
    EXPECT_EQ(a.bAtLimit, 1);
    g_Stage.m_dSpeedScale = dScale;
}

}  // namespace
