#include "shell/present_mode.h"

#include <gtest/gtest.h>

namespace {

struct PresentCase {
    int bWindowed, bVSync, nMonitorHz, nFrameRate;
    int bExpected;
};

TEST(PresentMode, WindowCopiesFullScreenFlipsOnlyWithRetraceAtTheGamesRate)
{
    const PresentCase cases[] = {
        {1, 1, 60, 60, 1},   // a window always copies
        {1, 0, 60, 60, 1},
        {0, 0, 60, 60, 1},   // full screen without vertical sync copies
        {0, 0, 120, 60, 1},
        {0, 1, 60, 60, 0},   // retrace at the game's rate: flip
        {0, 1, 75, 60, 0},   // faster monitor: flip
        {0, 1, 59, 60, 1},   // slower monitor than the game: copy
        {0, 1, 0, 60, 1},    // frequency unknown: copy
        {0, 1, 60, 120, 1},  // a 120-frame stage on a 60 Hz monitor: copy
    };
    for (const PresentCase& c : cases)
        EXPECT_EQ(ChooseBltPresent(c.bWindowed, c.bVSync, c.nMonitorHz, c.nFrameRate), c.bExpected)
            << "windowed " << c.bWindowed << " vsync " << c.bVSync << " monitor " << c.nMonitorHz << " fps "
            << c.nFrameRate;
}

}  // namespace
