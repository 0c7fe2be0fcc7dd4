#include "pixel_fixture.h"

#include "graphics/dd_shape_blits.h"

#include <cmath>
#include <functional>

namespace {

// A source whose every pixel tells where it sits, in the low byte too
// (never a transparent value where the tests look), and a destination of
// the background, both size x size; on the device render targets, so the
// device may draw. Values are cut to the depth's pixel size.
struct cPictures {
    cTestSurface src, dst;
    int n;
    DWORD dwMask = g_nBpp == 8 ? 0xFFu : g_nBpp == 16 ? 0xFFFFu : 0xFFFFFFFFu;
    explicit cPictures(int size, int nDTMemType = DTMEMORYTYPE_VIDEO_RT)
        : src(size, size, nDTMemType), dst(size, size, nDTMemType), n(size)
    {
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) src.Set(x, y, At(x, y));
        dst.Fill(Background());
    }
    DWORD At(int x, int y) const
    {
        const auto u = static_cast<DWORD>(x), v = static_cast<DWORD>(y);
        return (0xFF010000u | v << 8 | ((v << 4 | u) & 0xFF)) & dwMask;
    }
    DWORD Background() const { return 0xFF0F0F0Fu & dwMask; }
    // The destination as it should be: each pixel from the source pixel
    // the mapping names, or the background.
    std::vector<DWORD> Expected(const std::function<bool(int, int, int*, int*)>& from)
    {
        std::vector<DWORD> out;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                int sx = 0, sy = 0;
                out.push_back(from(x, y, &sx, &sy) ? At(sx, sy) : Background());
            }
        return out;
    }
    std::vector<DWORD> Drawn() { return Grid(&dst.sd, n, n); }
};

class Shapes : public ::testing::TestWithParam<TestMode> {
protected:
    void SetUp() override
    {
        m_pDisplay = std::make_unique<cDisplay>(GetParam());
        ASSERT_TRUE(m_pDisplay->Open());
    }
    std::unique_ptr<cDisplay> m_pDisplay;
};

INSTANTIATE_TEST_SUITE_P(Modes, Shapes, ::testing::Values(TestMode{1, 32, 1}, TestMode{0, 32, 1}),
                         [](const auto& info) { return ModeName(info.param); });

TEST_P(Shapes, CircleSpansAtSmallRadii)
{
    // Offsets from the centre (32, 32): rows first..last each drawn over
    // the columns left..right.
    struct Rows {
        int first, last, left, right;
    };
    const struct Case {
        const char* szName;
        int r, nBand, halfW, halfH;
        std::vector<Rows> rows;
    } cases[] = {
        {"radius 1 draws nothing", 1, 1, 64, 64, {}},
        {"radius 2: three rows of 2", 2, 1, 64, 64, {{-1, 1, -1, 0}}},
        {"halfH cuts the rows", 3, 1, 64, 1, {{-1, 0, -2, 1}}},
        {"halfW cuts the columns", 3, 1, 1, 64, {{-2, 2, -1, 0}}},
        {"bands as wide as their middle row", 4, 2, 64, 64, {{-4, -3, -2, 1}, {-2, 1, -3, 2}, {2, 3, -2, 1}}},
        {"a band past halfH moves inside", 4, 3, 64, 2, {{-2, 1, -3, 2}}},
        {"no band", 4, 0, 64, 64, {}},
        // With halfH 0 or less single rows are all skipped, and the first
        // band not skipped is moved up to end at halfH, drawn as wide as
        // the circle at its middle row; the band after it ends the walk.
        {"halfH 0, single rows", 10, 1, 64, 0, {}},
        {"halfH 0, bands of 4", 10, 4, 64, 0, {{-4, -1, -9, 8}}},
        {"halfH -1, bands of 4", 10, 4, 64, -1, {{-5, -2, -9, 8}}},
        {"halfH -3: the band past -halfH ends the walk", 10, 4, 64, -3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        cPictures p(64);
        EXPECT_EQ(DDBltCircle(&p.dst.sd, 32, 32, c.halfW, c.halfH, c.r, c.nBand, &p.src.sd, 32, 32, 0), 1);
        EXPECT_EQ(p.Drawn(), p.Expected([&](int x, int y, int* sx, int* sy) {
            *sx = x;
            *sy = y;
            for (const Rows& r : c.rows)
                if (y - 32 >= r.first && y - 32 <= r.last && x - 32 >= r.left && x - 32 <= r.right) return true;
            return false;
        }));
    }
}

TEST_P(Shapes, LensAtDepthZeroShowsTheCentreInsideTheRim)
{
    cPictures p(16);
    EXPECT_EQ(DDBltLens(&p.dst.sd, 8, 8, 3, 0, &p.src.sd, 7, 6, 0, 0), 1);
    EXPECT_EQ(p.Drawn(), p.Expected([](int x, int y, int* sx, int* sy) {
        const int u = x - 8, v = y - 8, q = u * u + v * v;
        if (q > 9) return false;
        // On the rim the sphere's height is 0 and the point stays.
        *sx = 7 + (q == 9 ? u : 0);
        *sy = 6 + (q == 9 ? v : 0);
        return true;
    }));
}

TEST_P(Shapes, LensOffsetsAreTruncatedTowardZero)
{
    // r 4, depth 2: R = trunc(sqrt(20)) = 4; along the row through the
    // centre the offset is trunc(u x 2 / sqrt(16 - u x u) + 0.5).
    cPictures p(16);
    DDBltLens(&p.dst.sd, 8, 8, 4, 2, &p.src.sd, 8, 8, 0, 0);
    const int want[9] = {-4, -1, 0, 0, 0, 1, 1, 2, 4};  // u = -4 .. 4
    for (int u = -4; u <= 4; ++u) EXPECT_EQ(p.dst.Get(8 + u, 8), p.At(8 + want[u + 4], 8)) << u;
}

TEST_P(Shapes, LensWithoutADiscDrawsNothing)
{
    const struct {
        int r, nDepth;
    } cases[] = {{0, 0}, {0, 5}, {3, -1}, {-1, 0}};
    for (const auto& c : cases) {
        cPictures p(16);
        EXPECT_EQ(DDBltLens(&p.dst.sd, 8, 8, c.r, c.nDepth, &p.src.sd, 8, 8, 1, 1), 1);
        EXPECT_EQ(p.Drawn(), std::vector<DWORD>(256, p.Background())) << c.r << "," << c.nDepth;
    }
}

TEST(ShapeBlits, LensSkipsWhatEachBackEndCannotShow)
{
    const struct Case {
        const char* szName;
        TestMode mode;
        int bClear;
        DWORD dwHole;       // the source pixel put at the centre
        DWORD dwAtCentre;   // what the destination's centre becomes
        DWORD dwAtCorner;   // the square's corner, outside the disc
        DWORD dwOffSource;  // a disc pixel whose source point is outside the source
    } cases[] = {
        {"device keeps pixels of alpha 0", {1, 32, 1}, 0, 0x00FFFFFF, 0xFF0F0F0F, 0xFF0F0F0F, 0xFF0F0F0F},
        {"device clears with bClear", {1, 32, 1}, 1, 0x00FFFFFF, 0, 0, 0},
        {"blitter skips the transparent value", {0, 32, 1}, 1, Rgb888(KEY_R, KEY_G, KEY_B), 0xFF0F0F0F, 0xFF0F0F0F,
         0xFF0F0F0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        cDisplay display(c.mode);
        ASSERT_TRUE(display.Open());
        cPictures p(16);
        p.src.Set(1, 1, c.dwHole);
        // Depth 0: the whole disc but the rim shows source pixel (1, 1); the
        // rim's points left of it lie outside the source.
        DDBltLens(&p.dst.sd, 8, 8, 3, 0, &p.src.sd, 1, 1, 0, c.bClear);
        EXPECT_EQ(p.dst.Get(8, 8), c.dwAtCentre);
        EXPECT_EQ(p.dst.Get(5, 5), c.dwAtCorner);
        EXPECT_EQ(p.dst.Get(5, 8), c.dwOffSource);
    }
}

// Rotation of a 4 x 4 picture about its centre (2, 2) onto (8, 8).
struct TurnCase {
    const char* szName;
    TestMode mode;
    int nDTMemType;  // render target: the device draws; system memory: the CPU
    int nAngle;
    // Where source pixel (i, j) lands.
    int ax, ai, aj, by, bi, bj;  // x = ax + ai * i + aj * j, y = by + bi * i + bj * j
};

class Turn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(Turn, LandsWhereTheWayTurnsIt)
{
    const TurnCase& c = GetParam();
    cDisplay display(c.mode);
    ASSERT_TRUE(display.Open());
    cPictures p(16, c.nDTMemType);
    if (g_lpDevice) g_lpDevice->ResetStats();
    EXPECT_EQ(DDBltRotate(&p.dst.sd, 8, 8, 4, 4, 2, 2, c.nAngle, &p.src.sd, 0, 0, 0), 1);
    if (g_lpDevice) {
        EXPECT_EQ(g_lpDevice->Stats().drawCalls, c.nDTMemType == DTMEMORYTYPE_VIDEO_RT ? 1 : 0);
    }
    EXPECT_EQ(p.Drawn(), p.Expected([&](int x, int y, int* sx, int* sy) {
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i)
                if (x == c.ax + c.ai * i + c.aj * j && y == c.by + c.bi * i + c.bj * j) {
                    *sx = i;
                    *sy = j;
                    return true;
                }
        return false;
    }));
}

// At 90 degrees the top row becomes the right column (clockwise); the
// CPU's corners at w - 1 put it one column further right than the device.
INSTANTIATE_TEST_SUITE_P(
    Ways, Turn,
    ::testing::Values(TurnCase{"Device0", {1, 32, 1}, DTMEMORYTYPE_VIDEO_RT, 0, 6, 1, 0, 6, 0, 1},
                      TurnCase{"Device90", {1, 32, 1}, DTMEMORYTYPE_VIDEO_RT, 90, 9, 0, -1, 6, 1, 0},
                      TurnCase{"Device360", {1, 32, 1}, DTMEMORYTYPE_VIDEO_RT, 360, 6, 1, 0, 6, 0, 1},
                      TurnCase{"DeviceCpu0", {1, 32, 1}, DTMEMORYTYPE_SYSTEM, 0, 6, 1, 0, 6, 0, 1},
                      TurnCase{"DeviceCpu90", {1, 32, 1}, DTMEMORYTYPE_SYSTEM, 90, 10, 0, -1, 6, 1, 0},
                      TurnCase{"Device16Cpu90", {1, 16, 1}, DTMEMORYTYPE_SYSTEM, 90, 10, 0, -1, 6, 1, 0},
                      TurnCase{"Blitter0", {0, 32, 1}, 0, 0, 6, 1, 0, 6, 0, 1},
                      TurnCase{"Blitter90", {0, 32, 1}, 0, 90, 10, 0, -1, 6, 1, 0},
                      TurnCase{"BlitterMinus90", {0, 32, 1}, 0, -90, 6, 0, 1, 10, -1, 0},
                      TurnCase{"Blitter8At180", {0, 8, 0}, 0, 180, 10, -1, 0, 10, 0, -1}),
    [](const auto& info) { return std::string(info.param.szName); });

TEST(ShapeBlits, CpuRotationAtAnyAngleTakesThePixelItsWayBackNames)
{
    // The way back written out pixel by pixel over the whole destination:
    // (X, Y) relative to the pivot turned by -angle in 1/1024 steps (at
    // these angles the scan box around the turned corners holds them all).
    cDisplay display(TestMode{0, 32, 1});
    ASSERT_TRUE(display.Open());
    const int w = 13, h = 9, cx = 6, cy = 4, x = 20, y = 18, sx = 3, sy = 2;
    cPictures p(40);
    for (int nAngle : {17, 30, 45, 123, 210, -60, 300, 700}) {
        SCOPED_TRACE(nAngle);
        p.dst.Fill(p.Background());
        DDBltRotate(&p.dst.sd, x, y, w, h, cx, cy, nAngle, &p.src.sd, sx, sy, 0);
        const double t = nAngle * 0.017453292519943278;
        const auto C2 = static_cast<long long>(std::cos(-t) * 1024);
        const auto S2 = static_cast<long long>(std::sin(-t) * 1024);
        int drawn = 0;
        EXPECT_EQ(p.Drawn(), p.Expected([&](int px, int py, int* psx, int* psy) {
            const long long dX = px - x, dY = py - y;
            const long long u = cx + ((C2 * dX - S2 * dY) >> 10), v = cy + ((S2 * dX + C2 * dY) >> 10);
            if (u < 0 || v < 0 || u >= w || v >= h) return false;
            *psx = static_cast<int>(sx + u);
            *psy = static_cast<int>(sy + v);
            ++drawn;
            return true;
        }));
        EXPECT_GT(drawn, w * h * 9 / 10);
    }
}

TEST(ShapeBlits, RotationKeysOnTheTransparentValue)
{
    cDisplay display(TestMode{0, 16, 0});
    ASSERT_TRUE(display.Open());
    cTestSurface src(2, 1), dst(4, 4);
    src.Set(0, 0, g_dwTransmit);
    src.Set(1, 0, 0x1234);
    dst.Fill(0x0F0F);
    DDBltRotate(&dst.sd, 2, 2, 2, 1, 1, 0, 0, &src.sd, 0, 0, 1);
    EXPECT_EQ(dst.Get(1, 2), 0x0F0Fu);
    EXPECT_EQ(dst.Get(2, 2), 0x1234u);
    DDBltRotate(&dst.sd, 2, 2, 2, 1, 1, 0, 0, &src.sd, 0, 0, 0);
    EXPECT_EQ(dst.Get(1, 2), g_dwTransmit);
}

TEST(ShapeBlits, FlushOfTheSpriteQueueTellsWhetherEveryRunWasDrawn)
{
    cDisplay display(TestMode{1, 32, 1});
    ASSERT_TRUE(display.Open());
    cPictures p(8);
    DDBeginSpriteQueue(0);
    EXPECT_EQ(DDFlushSpriteQueue(), 1);
    DDBeginSpriteQueue(0);
    DDBlt(&p.dst.sd, 0, 0, 4, 4, &p.src.sd, 0, 0, 0);
    // A destination that stopped being a render target cannot be drawn.
    p.dst.sd.lpDT->bRenderTarget = 0;
    EXPECT_EQ(DDFlushSpriteQueue(), 0);
    p.dst.sd.lpDT->bRenderTarget = 1;
    EXPECT_EQ(p.dst.Get(0, 0), p.Background());
}

}  // namespace
