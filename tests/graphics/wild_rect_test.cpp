/*
 * Calls every blit, stretch, fill, pixel and circle routine with each pair of values from a list
 * of extreme and ordinary ints, on four modes, a 64 x 48 display and 16 x 16 surfaces. Nothing is
 * asserted about the pixels: a failure shows as a crash or a sanitizer report.
 */
#include "display_fixture.h"

#include <climits>

// Rectangles from damaged data: whatever the numbers, no call reads or
// writes outside a surface (the sanitizer build checks the memory side).
TEST(WildRectangles, NothingLandsOutsideASurface)
{
    const int values[] = {INT_MIN, INT_MIN + 1, -1000000000, -33, -1, 0, 1, 31, 1000000000, INT_MAX - 1, INT_MAX};
    for (const TestMode m : {TestMode{1, 32, 1}, TestMode{1, 16, 0}, TestMode{0, 8, 0}, TestMode{0, 32, 1}}) {
        cDisplay display(m, 64, 48);
        ASSERT_TRUE(display.Open()) << ModeName(m);
        DDSURFACEDATA src, sys;
        ASSERT_TRUE(DDCreateSurface(&src, 16, 16, 1, 0, 0, 0, 0));
        ASSERT_TRUE(DDCreateSurface(&sys, 16, 16, 1, 1, DTMEMORYTYPE_SYSTEM, 0, 0));
        for (int a : values) {
            for (int b : values) {
                // a and b swap places across the calls, so each argument meets every value with
                // every other.
                DDBlt(&g_BackBuffer, a, b, b, a, &src, a, b, 1);
                DDBlt(&sys, b, a, a, 8, &src, b, 3, 0);
                DDBltStretch(&g_BackBuffer, a, 3, b, 9, &src, b, a, a, b, 1);
                DDBltStretch(&sys, 3, a, 12, b, &src, 2, b, a, 7, 0);
                DDBltStretch(&g_BackBuffer, 3, 3, 12, 12, &sys, a, 2, b, 7, 1);
                DDFillRect(&g_BackBuffer, a, b, b, a, 7);
                DDFillRectColor(&sys, b, a, a, b, 0xFF123456);
                DDSetPixel(&src, a, b, 3);
            }
            DDCircle(&sys, a, 8, 40, 5);
        }
        DDReleaseSurface(&src);
        DDReleaseSurface(&sys);
    }
}
