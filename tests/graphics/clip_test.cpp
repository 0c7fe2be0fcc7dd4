/*
 * Checks DDClipBlt against tables of rectangles: some cases must come out the same on both back
 * ends, and others differ between the device and the blitter. It also checks DDMirrorCell on alias
 * surfaces. Which back end runs is chosen only by whether g_lpDTCon is set. cDeviceContext sets it
 * for as long as it lives, and the blitter test expects it to be null when it starts.
 */
#include "display_fixture.h"

namespace {

// Input rectangles, the expected result, and the clipped rectangles. For example, "left of the
// screen" has x -10 and w 32, so 10 columns are cut: x becomes 0, w becomes 22, and the source
// moves right to sx 10, sw 22.
struct ClipCase {
    const char* name;
    int x, y, w, h, sx, sy, sw, sh;
    int result;
    int ox, oy, ow, oh, osx, osy, osw, osh;  // after clipping (when result is 1)
};

// Destination 640 x 480, source 256 x 256.
const ClipCase BOTH[] = {
    {"left of the screen", -10, 0, 32, 32, 0, 0, 32, 32, 1, 0, 0, 22, 32, 10, 0, 22, 32},
    {"left of the source", 100, 0, 32, 32, -10, 0, 32, 32, 1, 100, 0, 22, 32, 0, 0, 22, 32},
    {"past the right", 630, 470, 32, 32, 0, 0, 32, 32, 1, 630, 470, 10, 10, 0, 0, 10, 10},
    {"past the source", 0, 0, 32, 32, 240, 250, 32, 32, 1, 0, 0, 16, 6, 240, 250, 16, 6},
    {"wholly off", 700, 0, 32, 32, 0, 0, 32, 32, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"empty", 0, 0, 0, 32, 0, 0, 0, 32, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// Stretch case: the source is 256 wide, so sx 240 with sw 26 keeps 16 source columns, and the
// destination width shrinks in proportion, 52 × 16 / 26 = 32. A mirrored blit has a negative sw.
// On the device, a stretch hanging off the left of the screen is left unclipped.
const ClipCase DEVICE[] = {
    {"stretch past the source", 5, 5, 52, 20, 240, 0, 26, 10, 1, 5, 5, 32, 20, 240, 0, 16, 10},
    {"mirrored", 0, 0, 32, 32, 64, 0, -32, 32, 1, 0, 0, 32, 32, 64, 0, -32, 32},
    {"mirrored past the source", 0, 0, 32, 32, 270, 0, -32, 32, 1, 0, 0, 18, 32, 256, 0, -18, 32},
    {"stretch left of the screen stays", -16, 0, 64, 32, 0, 0, 32, 32, 1, -16, 0, 64, 32, 0, 0, 32, 32},
};

// The blitter does clip stretches. At scale 2 (64 / 32), cutting the 16 destination columns left
// of the screen drops 8 source columns: x 0, w 48, sx 8, sw 24.
const ClipCase BLITTER[] = {
    {"stretch left of the screen", -16, 0, 64, 32, 0, 0, 32, 32, 1, 0, 0, 48, 32, 8, 0, 24, 32},
    {"stretch past the right", 620, 0, 64, 32, 0, 0, 32, 32, 1, 620, 0, 20, 32, 0, 0, 10, 32},
    {"mirrored reaches the blit reversed", 0, 0, 32, 32, 64, 0, -32, 32, 1, 0, 0, 32, 32, 64, 0, -32, 32},
};

// Only the widths and heights of the two surfaces are set for the clip.
void Check(const ClipCase& c, const char* backEnd)
{
    DDSURFACEDATA dst, src;
    dst.nWidth = 640;
    dst.nHeight = 480;
    src.nWidth = src.nHeight = 256;
    int x = c.x, y = c.y, w = c.w, h = c.h, sx = c.sx, sy = c.sy, sw = c.sw, sh = c.sh;
    const int r = DDClipBlt(&dst, &x, &y, &w, &h, &src, &sx, &sy, &sw, &sh);
    EXPECT_EQ(r, c.result) << backEnd << ": " << c.name;
    // The expected output fields only mean something when the result is 1, so nothing more is
    // compared otherwise.
    if (r != 1 || c.result != 1) return;
    EXPECT_EQ((std::vector<int>{x, y, w, h, sx, sy, sw, sh}),
              (std::vector<int>{c.ox, c.oy, c.ow, c.oh, c.osx, c.osy, c.osw, c.osh}))
        << backEnd << ": " << c.name;
}

// The clip and the cell mirroring read only which back end runs.
struct cDeviceContext {
    DTCONTEXT con;
    // Points the global at a local context and clears it on destruction, so later tests see no
    // device.
    cDeviceContext() { g_lpDTCon = &con; }
    ~cDeviceContext() { g_lpDTCon = nullptr; }
};

}  // namespace

TEST(ClipBlt, OnTheDevice)
{
    cDeviceContext device;
    for (const ClipCase& c : BOTH) Check(c, "device");
    for (const ClipCase& c : DEVICE) Check(c, "device");
}

TEST(ClipBlt, OnTheBlitter)
{
    ASSERT_EQ(g_lpDTCon, nullptr);
    for (const ClipCase& c : BOTH) Check(c, "blitter");
    for (const ClipCase& c : BLITTER) Check(c, "blitter");
}

TEST(MirrorCell, AliasCellsAreReadBackwards)
{
    // An alias with nMirrorW 32 has a source run inside a 32-wide cell turned into a backward
    // read. For example, sx 64 with sw 32 becomes sx 96 with sw -32.
    DDSURFACEDATA base, alias;
    alias.lpAlias = &base;
    alias.nMirrorW = 32;
    struct Case {
        int sx, sw, osx, osw;
    } cases[] = {
        {64, 32, 96, -32},   // a whole cell
        {70, 20, 90, -20},   // part of a cell: 70 + 32 - 12
        {0, 64, 0, 64},      // wider than a cell: left alone
    };
    {
        cDeviceContext device;
        for (const Case& c : cases) {
            int sx = c.sx, sy = 0, sw = c.sw, sh = 16;
            DDMirrorCell(&alias, &sx, &sy, &sw, &sh);
            EXPECT_EQ(sx, c.osx) << c.sx << "," << c.sw;
            EXPECT_EQ(sw, c.osw) << c.sx << "," << c.sw;
            EXPECT_EQ(sy, 0);
            EXPECT_EQ(sh, 16);
        }
        // With nMirrorH also set, rows are flipped in the same way: sy 16 with sh 16 becomes sy 32
        // with sh -16.
        alias.nMirrorH = 16;
        int sx = 0, sy = 16, sw = 32, sh = 16;
        DDMirrorCell(&alias, &sx, &sy, &sw, &sh);
        EXPECT_EQ(sy, 32);
        EXPECT_EQ(sh, -16);
        sx = 64, sw = 32;
        DDMirrorCell(&base, &sx, &sy, &sw, &sh);  // not an alias
        EXPECT_EQ(sx, 64);
    }
    // g_lpDTCon is null again outside the block, so the blitter runs and the alias is left as it
    // is.
    int sx = 64, sy = 0, sw = 32, sh = 16;
    DDMirrorCell(&alias, &sx, &sy, &sw, &sh);  // the blitter mirrors nothing at draw time
    EXPECT_EQ(sx, 64);
    EXPECT_EQ(sw, 32);
}
