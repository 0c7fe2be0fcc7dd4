// The geometry of the play screen: background layer phases and tiling, and
// where the status bar puts its items.
#include "data/stage_data.h"
#include "data/system_items.h"
#include "stage/bg_layer_tiles.h"
#include "stage/status_bar_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

cScrollAxis Axis(double dPos)
{
    cScrollAxis a;
    a.dPos = dPos;
    a.nMarginCells = MAP_MARGIN_CELLS;
    return a;
}

TEST(BgLayerPhase, RoundsTheCameraAcrossAndTruncatesItDown)
{
    struct Case {
        double dPos, dRate, dDrift;
        int bDrift, bHorizontal, nWant;
    } cases[] = {
        {10.5, 1.0, 0, 0, 1, 11 - 320},         // horizontal: the camera is rounded
        {10.5, 1.0, 0, 0, 0, 10 - 320},         // vertical: truncated
        {420.0, 0.1, 0, 0, 1, 10},              // the factor scales the camera past the margin
        {420.0, 0.5, 0, 0, 0, 50},
        {330.0, 0.1, 0, 0, 1, 1},               // (330 - 320) x 0.1 = 1
        {420.0, 0.1, 25.5, 1, 1, 125},          // a drifting layer: camera plus drift
        {420.25, 0.1, 25.5, 1, 0, 125},
    };
    for (const Case& c : cases) {
        cEdBgLayer layer;
        layer.m_dScrollX = layer.m_dScrollY = c.dRate;
        layer.m_bDriftX = layer.m_bDriftY = c.bDrift;
        layer.m_dDriftX = layer.m_dDriftY = c.dDrift;
        EXPECT_EQ(BgLayerPhase(Axis(c.dPos), layer, c.bHorizontal), c.nWant)
            << c.dPos << " rate " << c.dRate << " horizontal " << c.bHorizontal;
    }
}

TEST(BgLayerTiles, CoverTheScreenOnceFromThePhase)
{
    struct Case {
        int px, py, w, h;
    } cases[] = {
        {0, 0, 640, 480},     // one tile
        {-50, 30, 300, 200},  // negative phase wraps into the picture
        {1234, -7, 64, 32},   // many small tiles
        {5, 5, 1, 1},         // single pixels
    };
    for (const Case& c : cases) {
        std::vector<std::vector<int>> cover(480, std::vector<int>(640, 0));
        int nFirstSx = -1, nFirstSy = -1;
        ForEachBgTile(c.px, c.py, c.w, c.h, [&](const cBgTile& t) {
            if (nFirstSx < 0) {
                nFirstSx = t.sx;
                nFirstSy = t.sy;
            }
            EXPECT_EQ(t.sx + t.w, c.w);
            EXPECT_EQ(t.sy + t.h, c.h);
            for (int y = t.y; y < std::min(480, t.y + t.h); ++y)
                for (int x = t.x; x < std::min(640, t.x + t.w); ++x) ++cover[y][x];
        });
        EXPECT_EQ(nFirstSx, ((c.px % c.w) + c.w) % c.w);
        EXPECT_EQ(nFirstSy, ((c.py % c.h) + c.h) % c.h);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                ASSERT_EQ(cover[y][x], 1) << "tile phase " << c.px << "," << c.py << " at " << x << "," << y;
    }
    int nTiles = 0;
    ForEachBgTile(0, 0, 0, 100, [&](const cBgTile&) { ++nTiles; });
    EXPECT_EQ(nTiles, 0);
}

cEdStatusItem Item(int bShow, int bIcon, const char* szLabel, int nDigits)
{
    cEdStatusItem item;
    item.m_bShow = bShow;
    item.m_bIcon = bIcon;
    item.m_strLabel = szLabel;
    item.m_nDigits = nDigits;
    return item;
}

TEST(StatusBarLayout, SharesTheFreeWidthBetweenTheShownItems)
{
    // Only the lives, with an icon and 3 digits: (638 - 64) / 2.
    std::vector<cEdStatusItem> items(5, Item(0, 1, "", 3));
    items[4] = Item(1, 1, "", 3);
    cStatusBarLayout layout = LayoutStatusBar(items);
    EXPECT_EQ(layout.nShown, 1);
    EXPECT_EQ(layout.anX[4], 287);

    // All five: labels are 16 pixels a character, gauges 50 wide; hidden
    // items take no room.
    items = {Item(1, 0, "SCORE", 6), Item(1, 1, "", 6), Item(1, 0, "HP", 0), Item(0, 1, "", 0), Item(1, 1, "", 2)};
    const int w[] = {80 + 96, 16 + 96, 32 + 50, 0, 16 + 32};
    const int nGap = (638 - (w[0] + w[1] + w[2] + w[4])) / 5;
    layout = LayoutStatusBar(items);
    EXPECT_EQ(layout.nShown, 4);
    EXPECT_EQ(layout.anX[0], nGap);
    EXPECT_EQ(layout.anX[1], nGap + w[0] + nGap);
    EXPECT_EQ(layout.anX[2], layout.anX[1] + w[1] + nGap);
    EXPECT_EQ(layout.anX[4], layout.anX[2] + w[2] + nGap);

    // No item shown: nothing to lay out.
    EXPECT_EQ(LayoutStatusBar(std::vector<cEdStatusItem>(5, Item(0, 1, "", 3))).nShown, 0);
    EXPECT_EQ(LayoutStatusBar({}).nShown, 0);
}

}  // namespace
