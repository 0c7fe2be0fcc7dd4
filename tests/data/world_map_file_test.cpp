// The world map: its file, the grid's size rule, repairs of damaged grids,
// validation, the upgrades of old files and the look-ups the scenes use.
#include "core/data_version.h"
#include "data/world_map.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

namespace {

using testenv::cBytes;
using testenv::cTempDir;

// Appends another buffer's raw bytes and returns b, so calls can be chained.
cBytes& Add(cBytes& b, const cBytes& more) { return b.Raw(more.Data().data(), more.Data().size()); }

// A stage entry as version 844 writes it.
cBytes StageEntry(int32_t nKind, const std::string& strFile, int32_t bCourse = 0, int32_t nA = 1, int32_t nB = 0)
{
    // A stage entry as the loader reads it: a field count of 14, then the kind, ten condition
    // fields, the course flag, course A and course B.
    cBytes b;
    b.I32(14).I32(nKind);
    for (int i = 0; i < 10; ++i) b.I32(0);
    // The course A default of 1 matches what the default entry writes.
    b.I32(bCourse).I32(nA).I32(nB);
    // Two strings follow the fields: an empty one and the stage file name.
    b.I32(2).Str("").Str(strFile);
    return b;
}

// A node: a field count of 2 with x and y, one string holding the name, then the count of entries
// and the entries themselves.
cBytes Node(int32_t x, int32_t y, const std::string& strName, const std::vector<cBytes>& vecEntries)
{
    cBytes b;
    b.I32(2).I32(x).I32(y).I32(1).Str(strName).I32(static_cast<int32_t>(vecEntries.size()));
    for (const cBytes& e : vecEntries) Add(b, e);
    return b;
}

// A map body with the given layout values and the tile, cell and node lists.
cBytes MapFile(int32_t nVersion, int32_t w, int32_t h, int32_t nPitch, int32_t nShift, int32_t nTiles,
               const std::vector<int32_t>& vecCells, const std::vector<cBytes>& vecNodes = {})
{
    // A full map body, where the layout values, pitch and shift included, are written exactly as
    // given. This lets tests store grids that break the size rule.
    cBytes b;
    // Version, a field count of 8, then width, height, pitch, shift and four fixed fields.
    b.I32(nVersion).I32(8).I32(w).I32(h).I32(nPitch).I32(nShift).I32(9).I32(7).I32(16).I32(0);
    b.I32(2).Str("ワールド").Str("");
    b.I32(nTiles);
    // Each tile has three fields, the first being 40 + i, followed by two strings. The 811 test
    // reads that first field back as m_nExtra.
    for (int i = 0; i < nTiles; ++i) b.I32(3).I32(40 + i).I32(0).I32(i).I32(2).Str("t").Str("");
    b.I32(static_cast<int32_t>(vecCells.size()));
    for (int32_t n : vecCells) b.I32(n);
    b.I32(static_cast<int32_t>(vecNodes.size()));
    for (const cBytes& n : vecNodes) Add(b, n);
    // The closing 0 is the count of the second node list, which the default map writes as 1.
    b.I32(0);
    return b;
}

// Writes the bytes to the temporary directory and loads them by the relative name. Returns
// LoadFromFile's result, where 1 is accepted and 0 refused.
int LoadMap(cEdWorldMap& map, const cTempDir& dir, const cBytes& file)
{
    dir.WriteFile("WorldMap.dat", file.Data());
    return map.LoadFromFile("WorldMap.dat");
}

TEST(WorldMapFile, DefaultMapIsWrittenByteForByte)
{
    cTempDir dir;
    cEdWorldMap map;
    ASSERT_EQ(map.SaveToFile("WorldMap.dat"), 1);

    cBytes expected;
    // The default header: version 844, 20 by 15, pitch 32 (the smallest power of two at least 20)
    // and shift 5.
    expected.I32(844).I32(8).I32(20).I32(15).I32(32).I32(5).I32(9).I32(7).I32(16).I32(0);
    expected.I32(2).Str("ワールド").Str("");
    // No tiles, then 480 cells, which is 15 rows of pitch 32.
    expected.I32(0).I32(480);
    for (int i = 0; i < 480; ++i) expected.I32(0);
    // No nodes, then one extra node.
    expected.I32(0).I32(1);
    // The extra node: its body, then one default entry (course A is 1).
    expected.I32(2).I32(0).I32(0).I32(1).Str("デフォルト").I32(1);
    cBytes defaultEntry;
    // 14 fields, the first 11 of them, kind and conditions, zero.
    defaultEntry.I32(14);
    for (int i = 0; i < 11; ++i) defaultEntry.I32(0);
    // Course flag 0, course A 1, course B 0, then two empty strings.
    defaultEntry.I32(0).I32(1).I32(0).I32(2).Str("").Str("");
    Add(expected, defaultEntry);
    EXPECT_EQ(dir.ReadFile("WorldMap.dat"), expected.Data());
}

TEST(WorldMapFile, EveryMemberAndListSurvivesARoundTrip)
{
    cTempDir dir;
    cEdWorldMap map;
    // Width 6 gives pitch 8 and 32 cells.
    ASSERT_EQ(map.SetSize(6, 4), 1);
    map.m_nStartX = 2;
    map.m_nStartY = 3;
    map.m_nBackColor = 40;
    map.m_bBackPicture = 1;
    map.m_strName = "島";
    map.m_strBackPicture = "bmp\\back\\sea.bmp";
    map.m_vecTile.resize(3);
    map.m_vecTile[2].m_bBlocked = 1;
    map.m_vecTile[2].m_nCell = 7;
    map.m_vecTile[2].m_strName = "岩";
    // CellIndex maps (x, y) to the vector slot, so the test does not hard-code the pitch.
    map.m_vecCell[static_cast<size_t>(map.CellIndex(5, 3))] = 2;
    cEdWorldNode node;
    node.m_nX = 5;
    node.m_nY = 3;
    node.m_strName = "城";
    node.m_vecStage[0].m_nKind = WORLDSTAGE_STAGE;
    node.m_vecStage[0].m_nAfterClear = AFTERCLEAR_NEXT_ROUND;
    node.m_vecStage[0].m_nNeedTotal = 300;
    node.m_vecStage[0].m_bCourse = 1;
    node.m_vecStage[0].m_nCourseA = 7;
    node.m_vecStage[0].m_nCourseB = 2;
    node.m_vecStage[0].m_strStageFile = "castle-1.stg4";
    // A second entry with no file, so the entry count and a kind other than stage are both carried
    // through.
    node.m_vecStage.emplace_back().m_nKind = WORLDSTAGE_WALL;
    map.m_vecNode.push_back(node);
    ASSERT_EQ(map.SaveToFile("WorldMap.dat"), 1);

    cEdWorldMap back;
    ASSERT_EQ(back.LoadFromFile("WorldMap.dat"), 1);
    EXPECT_EQ(back.m_nWidth, 6);
    // The pitch is not set by the test. It comes back as 8 for width 6.
    EXPECT_EQ(back.m_nPitch, 8);
    EXPECT_EQ(back.m_nStartX, 2);
    EXPECT_EQ(back.m_nBackColor, 40);
    EXPECT_EQ(back.m_bBackPicture, 1);
    EXPECT_EQ(back.m_strName, "島");
    EXPECT_EQ(back.m_strBackPicture, "bmp\\back\\sea.bmp");
    ASSERT_EQ(back.m_vecTile.size(), 3u);
    EXPECT_EQ(back.m_vecTile[2].m_nCell, 7);
    // The whole cell vector is compared, padding included.
    EXPECT_EQ(back.m_vecCell, map.m_vecCell);
    ASSERT_EQ(back.m_vecNode.size(), 1u);
    ASSERT_EQ(back.m_vecNode[0].m_vecStage.size(), 2u);
    const cEdWorldStage& e = back.m_vecNode[0].m_vecStage[0];
    EXPECT_EQ(e.m_nAfterClear, AFTERCLEAR_NEXT_ROUND);
    EXPECT_EQ(e.m_nNeedTotal, 300);
    EXPECT_EQ(e.m_nCourseA, 7);
    EXPECT_EQ(e.m_nCourseB, 2);
    EXPECT_EQ(e.m_strStageFile, "castle-1.stg4");
    EXPECT_EQ(back.m_vecNode[0].m_vecStage[1].m_nKind, WORLDSTAGE_WALL);
    // The extra-node list is checked as well: it comes back holding the one default node.
    ASSERT_EQ(back.m_vecExtraNode.size(), 1u);
    EXPECT_EQ(back.m_vecExtraNode[0].m_strName, "デフォルト");
}

// Declare reports which fields a version reads: 10 below 209, 11 from 209, and 14 from 758. The
// string count is 2 at every gate.
TEST(WorldMapFile, StageEntryFieldsAppearAtTheirGates)
{
    cEdWorldStage e;
    const struct {
        uint32_t nVersion;
        size_t nFields;
    } c_aCases[] = {{208, 10}, {209, 11}, {757, 11}, {758, 14}, {844, 14}};
    for (const auto& c : c_aCases) {
        // Declare is called on one default entry for each version, so only the version changes the
        // count.
        cFields fields = e.Declare(c.nVersion);
        EXPECT_EQ(fields.m_vecField.size(), c.nFields) << c.nVersion;
        EXPECT_EQ(fields.m_vecString.size(), 2u);
    }
}

TEST(WorldMapFile, OldStageEntriesLoadWithoutTheirLaterConditions)
{
    cTempDir dir;
    cBytes old;
    // A 10-field entry as files older than 209 store it.
    old.I32(10);
    // The first field is 1, which loads back as WORLDSTAGE_PATH.
    for (int i = 0; i < 10; ++i) old.I32(i == 0 ? 1 : 0);
    old.I32(2).Str("x").Str("old.stg4");
    cEdWorldMap map;
    // Version 208 makes the loader read only 10 fields, so the strings that follow are found in
    // place.
    ASSERT_EQ(LoadMap(map, dir, MapFile(208, 20, 15, 32, 5, 10, std::vector<int32_t>(480, 0), {Node(1, 1, "n", {old})})), 1);
    ASSERT_EQ(map.m_vecNode.size(), 1u);
    const cEdWorldStage& e = map.m_vecNode[0].m_vecStage[0];
    EXPECT_EQ(e.m_nKind, WORLDSTAGE_PATH);
    // Fields the old file lacks keep their defaults: need total 0 and course A 1.
    EXPECT_EQ(e.m_nNeedTotal, 0);
    EXPECT_EQ(e.m_nCourseA, 1);
    EXPECT_EQ(e.m_strStageFile, "old.stg4");
}

// Below 812 the tile list always comes out as the ten standard tiles, whatever count the file
// gave.
TEST(WorldMapFile, FilesBefore812GetTheTenStandardTiles)
{
    cTempDir dir;
    cEdWorldMap map;
    ASSERT_EQ(LoadMap(map, dir, MapFile(811, 20, 15, 32, 5, 3, std::vector<int32_t>(480, 0))), 1);
    // The file held 3 tiles, and loading brings the list up to 10.
    ASSERT_EQ(map.m_vecTile.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const cEdWorldTile& t = map.m_vecTile[static_cast<size_t>(i)];
        EXPECT_EQ(t.m_nCell, i);
        // The first five tiles are blocked, even where the file stored 0 for that field.
        EXPECT_EQ(t.m_bBlocked, i < 5 ? 1 : 0);
        EXPECT_EQ(t.m_strName, i < 5 ? "移動不可" : "移動可");
        EXPECT_TRUE(t.m_strExtra.empty());
        // The tiles the file had keep what it said of them.
        EXPECT_EQ(t.m_nExtra, i < 3 ? 40 + i : 0);
    }

    // From 812 on, the file's own 3 tiles stand.
    cEdWorldMap now;
    ASSERT_EQ(LoadMap(now, dir, MapFile(812, 20, 15, 32, 5, 3, std::vector<int32_t>(480, 0))), 1);
    EXPECT_EQ(now.m_vecTile.size(), 3u);
}

// The pitch is the smallest power of two at least the width, and the cell count is pitch times
// height. For example, width 33 gives pitch 64 and shift 6, and two rows give 128 cells.
TEST(WorldMapGrid, SizeRule)
{
    const struct {
        int32_t w, h, nPitch, nShift;
        size_t nCells;
    } c_aCases[] = {{20, 15, 32, 5, 480}, {1, 1, 1, 0, 1}, {33, 2, 64, 6, 128}, {32, 1, 32, 5, 32}, {2, 3, 2, 1, 6}};
    // Each case starts from a fresh map, so no earlier size carries over.
    for (const auto& c : c_aCases) {
        cEdWorldMap map;
        ASSERT_EQ(map.SetSize(c.w, c.h), 1);
        // Width 1 gives pitch 1 and shift 0. Width 32, already a power of two, keeps pitch 32.
        EXPECT_EQ(map.m_nPitch, c.nPitch) << c.w;
        EXPECT_EQ(map.m_nPitch_Shift, c.nShift) << c.w;
        EXPECT_EQ(map.m_vecCell.size(), c.nCells) << c.w;
    }
}

// Zero or negative sides, and a side one past WORLD_MAP_MAX_SIDE, are refused.
TEST(WorldMapGrid, SizesOutsideTheGridAreRefused)
{
    // Each case tries one bad side, with the other side valid.
    for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-1, 5}, {5, -3}, {WORLD_MAP_MAX_SIDE + 1, 1}}) {
        cEdWorldMap map;
        EXPECT_EQ(map.SetSize(w, h), 0);
        // A refused size leaves the 20 by 15 default and its 480 cells.
        EXPECT_EQ(map.m_nWidth, 20);
        EXPECT_EQ(map.m_vecCell.size(), 480u);
    }
}

// Cells are kept by their (x, y) position, not by their slot, across a change of pitch.
TEST(WorldMapGrid, ResizingKeepsTheCellsThatStayInside)
{
    cEdWorldMap map;
    for (int32_t y = 0; y < 15; ++y)
        for (int32_t x = 0; x < 20; ++x) map.m_vecCell[static_cast<size_t>(map.CellIndex(x, y))] = 100 * y + x;

    cEdWorldMap small = map;
    // The copy is resized, and the original map is left to test growth.
    ASSERT_EQ(small.SetSize(10, 10), 1);
    // Width 10 gives pitch 16, so every kept cell moves to a new slot.
    EXPECT_EQ(small.m_nPitch, 16);
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 10; ++x) EXPECT_EQ(small.m_vecCell[static_cast<size_t>(small.CellIndex(x, y))], 100 * y + x);

    // Growth to 40 by 20 gives pitch 64. Cells outside the old 20 by 15 read 0.
    ASSERT_EQ(map.SetSize(40, 20), 1);
    EXPECT_EQ(map.m_nPitch, 64);
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 40; ++x)
            EXPECT_EQ(map.m_vecCell[static_cast<size_t>(map.CellIndex(x, y))], (x < 20 && y < 15) ? 100 * y + x : 0);
}

// Validate clamps the start point, resets cells that name no tile, and drops nodes off the grid.
TEST(WorldMapGrid, ValidateRepairsStartCellsAndNodes)
{
    cEdWorldMap map;
    map.m_vecTile.resize(4);
    // 25 lies past the last column, 19, and is clamped there.
    map.m_nStartX = 25;
    map.m_nStartY = 3;
    // -1 and 4 are outside the tile range 0 to 3, so both reset to 0. Cell 3 stays.
    map.m_vecCell[static_cast<size_t>(map.CellIndex(1, 0))] = -1;
    map.m_vecCell[static_cast<size_t>(map.CellIndex(2, 0))] = 4;
    map.m_vecCell[static_cast<size_t>(map.CellIndex(3, 0))] = 3;
    // Padding is not part of the grid.
    map.m_vecCell[20] = 99;
    // (20, 1), (20, 2) and (3, 15) lie off the 20 by 15 grid, while (19, 14) and (4, 4) lie on it.
    for (auto [x, y] : {std::pair{20, 1}, {20, 2}, {19, 14}, {3, 15}, {4, 4}}) {
        cEdWorldNode& node = map.m_vecNode.emplace_back();
        node.m_nX = x;
        node.m_nY = y;
    }
    map.Validate();
    EXPECT_EQ(map.m_nStartX, 19);
    EXPECT_EQ(map.m_nStartY, 3);
    EXPECT_EQ(map.m_vecCell[static_cast<size_t>(map.CellIndex(1, 0))], 0);
    EXPECT_EQ(map.m_vecCell[static_cast<size_t>(map.CellIndex(2, 0))], 0);
    EXPECT_EQ(map.m_vecCell[static_cast<size_t>(map.CellIndex(3, 0))], 3);
    // Slot 20 is column 20 of row 0, beyond width 20 but within pitch 32, so Validate leaves it.
    EXPECT_EQ(map.m_vecCell[20], 99);
    // Only the two nodes on the grid remain, in their original order.
    ASSERT_EQ(map.m_vecNode.size(), 2u);
    EXPECT_EQ(map.m_vecNode[0].m_nX, 19);
    EXPECT_EQ(map.m_vecNode[1].m_nX, 4);
}

// A grid stored at a pitch the rule does not give is relaid at the rule's pitch, reading each row
// at its stored offset.
TEST(WorldMapGrid, AGridNotFollowingTheRuleIsRebuiltKeepingItsCells)
{
    cTempDir dir;
    // Rows stored at a pitch of 20 (shift 4 claimed), 300 cells.
    std::vector<int32_t> vecCells(300, 0);
    // Slot 43 in the file is (3, 2) at pitch 20.
    vecCells[3 + 2 * 20] = 1;
    // (19, 14), the last cell of the grid, must also survive.
    vecCells[19 + 14 * 20] = 1;
    cEdWorldMap map;
    // The stored pitch is 20 and the shift 4, so they disagree with each other and with the rule's
    // 32.
    ASSERT_EQ(LoadMap(map, dir, MapFile(844, 20, 15, 20, 4, 2, vecCells)), 1);
    // The layout is rebuilt to the rule: pitch 32, shift 5, 480 cells.
    EXPECT_EQ(map.m_nPitch, 32);
    EXPECT_EQ(map.m_nPitch_Shift, 5);
    ASSERT_EQ(map.m_vecCell.size(), 480u);
    EXPECT_EQ(map.m_vecCell[static_cast<size_t>(map.CellIndex(3, 2))], 1);
    EXPECT_EQ(map.m_vecCell[static_cast<size_t>(map.CellIndex(19, 14))], 1);
    EXPECT_EQ(map.m_vecCell[static_cast<size_t>(map.CellIndex(4, 2))], 0);

    // Too few cells at the right pitch: the missing ones are tile 0.
    std::vector<int32_t> vecShort(40, 1);
    // 40 cells at pitch 32 fill row 0 and columns 0 to 7 of row 1.
    cEdWorldMap shortMap;
    ASSERT_EQ(LoadMap(shortMap, dir, MapFile(844, 20, 15, 32, 5, 2, vecShort)), 1);
    ASSERT_EQ(shortMap.m_vecCell.size(), 480u);
    // (7, 1) is slot 39, the last cell stored, and (8, 1) is the first missing cell.
    EXPECT_EQ(shortMap.m_vecCell[static_cast<size_t>(shortMap.CellIndex(7, 1))], 1);
    EXPECT_EQ(shortMap.m_vecCell[static_cast<size_t>(shortMap.CellIndex(8, 1))], 0);
}

TEST(WorldMapGrid, TheStoredShiftAddressesTheCellsWhateverThePitchSays)
{
    // Cell (x, y) lies at x + (y << shift); the pitch field is not read for it.
    struct Case {
        int32_t nPitch, nShift;
    };
    // Each pitch disagrees with its shift, and {0, 7} stores no usable pitch at all.
    const Case cases[] = {{64, 5}, {16, 5}, {32, 6}, {64, 6}, {0, 7}};
    constexpr int32_t W = 20, H = 15, TILES = 7;
    // A pattern that varies with both x and y, so a cell read from the wrong slot lands on a
    // different tile.
    auto tileOf = [](int32_t x, int32_t y) { return (x * 3 + y * 5) % TILES; };
    cTempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nPitch * 100 + c.nShift);
        // 15 rows of 2^shift slots, the size a grid addressed by that shift needs.
        std::vector<int32_t> vecCells(static_cast<size_t>(H) << c.nShift, 0);
        for (int32_t y = 0; y < H; ++y)
            for (int32_t x = 0; x < W; ++x) vecCells[static_cast<size_t>(x + (y << c.nShift))] = tileOf(x, y);
        cEdWorldMap map;
        // The loads succeed: a pitch that disagrees with the shift is not a reason to refuse the
        // file.
        ASSERT_EQ(LoadMap(map, dir, MapFile(844, W, H, c.nPitch, c.nShift, TILES, vecCells)), 1);
        int nWrong = 0;
        for (int32_t y = 0; y < H; ++y)
            for (int32_t x = 0; x < W; ++x)
                nWrong += map.GetTileAt(x, y) == &map.m_vecTile[static_cast<size_t>(tileOf(x, y))] ? 0 : 1;
        EXPECT_EQ(nWrong, 0);
    }
}

TEST(WorldMapGrid, AWideGridStoredByTheRuleLoadsAsStored)
{
    // 1100 columns: pitch 2048 (shift 11), two rows of it.
    cTempDir dir;
    // Width 1100 gives pitch 2048, the smallest power of two at least 1100.
    std::vector<int32_t> vecCells(2 * 2048, 0);
    // Slot 1099 is the last column of row 0.
    vecCells[1099] = 1;
    // 5 + 2048 is (5, 1).
    vecCells[5 + 2048] = 1;
    cEdWorldMap map;
    // A file that follows the rule loads without a rebuild, so the pitch and cell count come back
    // as stored.
    ASSERT_EQ(LoadMap(map, dir, MapFile(844, 1100, 2, 2048, 11, 2, vecCells)), 1);
    EXPECT_EQ(map.m_nWidth, 1100);
    EXPECT_EQ(map.m_nPitch, 2048);
    EXPECT_EQ(map.m_vecCell.size(), 4096u);
    // The far column is found, so the shift of 11 is applied without truncation.
    EXPECT_EQ(map.GetTileAt(1099, 0), &map.m_vecTile[1]);
    EXPECT_EQ(map.GetTileAt(5, 1), &map.m_vecTile[1]);
    EXPECT_EQ(map.GetTileAt(6, 1), &map.m_vecTile[0]);
}

TEST(WorldMapFile, DamagedFilesAreRefusedWithoutHarm)
{
    cTempDir dir;
    // A valid file that the cuts below are taken from.
    const cBytes good = MapFile(844, 20, 15, 32, 5, 2, std::vector<int32_t>(480, 0), {Node(1, 1, "n", {StageEntry(0, "a.stg4")})});
    std::vector<std::string> vecBad;
    // Cut at every few bytes.
    for (size_t n = 4; n < good.Data().size(); n += 37) vecBad.push_back(good.Data().substr(0, n));
    // Width 0 is refused.
    vecBad.push_back(MapFile(844, 0, 15, 1, 0, 0, {}).Data());
    vecBad.push_back(MapFile(844, 20, -2, 32, 5, 0, {}).Data());
    // A 100000 by 100000 grid goes past the largest side allowed.
    vecBad.push_back(MapFile(844, 100000, 100000, 131072, 17, 0, {}).Data());
    cBytes hugeCount;
    // A header whose tile count is 0x7fffffff, with no tile data after it.
    hugeCount.I32(844).I32(8).I32(20).I32(15).I32(32).I32(5).I32(9).I32(7).I32(16).I32(0).I32(2).Str("").Str("").I32(0x7fffffff);
    vecBad.push_back(hugeCount.Data());
    testenv::cFakeWindow window;
    for (const std::string& strBad : vecBad) {
        dir.WriteFile("WorldMap.dat", strBad);
        cEdWorldMap map;
        // Every damaged file is refused with 0.
        EXPECT_EQ(map.LoadFromFile("WorldMap.dat"), 0) << strBad.size();
    }
}

TEST(WorldMapLookup, NodesTilesAndEntries)
{
    cEdWorldMap map;
    // With no tiles, even an in-grid cell yields nullptr.
    EXPECT_EQ(map.GetTileAt(0, 0), nullptr) << "a map without tiles has no tile to show";
    map.m_vecTile.resize(2);
    map.m_vecTile[1].m_bBlocked = 1;
    map.m_vecCell[static_cast<size_t>(map.CellIndex(4, 5))] = 1;
    ASSERT_NE(map.GetTileAt(4, 5), nullptr);
    EXPECT_EQ(map.GetTileAt(4, 5)->m_bBlocked, 1);
    EXPECT_EQ(map.GetTileAt(0, 0), &map.m_vecTile[0]);
    // Column 20 and column -1 are off the 20-wide grid, so both yield nullptr.
    EXPECT_EQ(map.GetTileAt(20, 0), nullptr);
    EXPECT_EQ(map.GetTileAt(-1, 0), nullptr);

    for (int i = 0; i < 3; ++i) {
        cEdWorldNode& node = map.m_vecNode.emplace_back();
        // Nodes 0 and 1 share (3, 4), and node 2 sits at (7, 4).
        node.m_nX = i == 2 ? 7 : 3;
        node.m_nY = 4;
        node.m_strName = std::to_string(i);
    }
    ASSERT_NE(map.FindNode(3, 4), nullptr);
    // Of two nodes on one cell, the first in the list is found.
    EXPECT_EQ(map.FindNode(3, 4)->m_strName, "0") << "the first node on a cell";
    EXPECT_EQ(map.GetNodeAt(cMapPos{7, 4}), &map.m_vecNode[2]);
    // (4, 3) holds no node, which shows that the arguments are x then y.
    EXPECT_EQ(map.FindNode(4, 3), nullptr);
}

TEST(WorldMapLookup, StageEntriesNameTheirStagesAsThePlayRecordDoes)
{
    cEdWorldMap map;
    cEdWorldNode& node = map.m_vecNode.emplace_back();
    node.m_vecStage[0].m_strStageFile = "abc-1.stg4";
    cEdWorldStage& plain = node.m_vecStage.emplace_back();
    plain.m_strStageFile = "xyz.stg4";
    cEdWorldStage& course = node.m_vecStage.emplace_back();
    course.m_strStageFile = "crs.stg4";
    course.m_bCourse = 1;
    course.m_nCourseA = 7;
    course.m_nCourseB = 2;
    cEdWorldStage& path = node.m_vecStage.emplace_back();
    path.m_nKind = WORLDSTAGE_PATH;
    path.m_strStageFile = "road.stg4";

    // The "-1" before the extension is dropped when an entry is named, so "abc-1.stg4" answers to
    // "abc.".
    EXPECT_EQ(map.HasStageEntry("abc.", 0, 0, 0), 1);
    // The full name with the suffix does not match.
    EXPECT_EQ(map.HasStageEntry("abc-1.", 0, 0, 0), 0);
    EXPECT_EQ(map.HasStageEntry("xyz.", 0, 0, 0), 1);
    // The name must end with the dot: "xyz" alone does not match.
    EXPECT_EQ(map.HasStageEntry("xyz", 0, 0, 0), 0);
    // A course entry matches only with the flag set and both course numbers equal.
    EXPECT_EQ(map.HasStageEntry("crs.", 1, 7, 2), 1);
    EXPECT_EQ(map.HasStageEntry("crs.", 1, 7, 3), 0);
    // A course entry does not answer to the plain name.
    EXPECT_EQ(map.HasStageEntry("crs.", 0, 0, 0), 0);
    EXPECT_EQ(map.HasStageEntry("abc.", 1, 1, 0), 0);
    // Entries of other kinds are skipped even when their file name matches.
    EXPECT_EQ(map.HasStageEntry("road.", 0, 0, 0), 0) << "only stage entries count";
}

TEST(WorldMapLookup, ANodeTakesItsFirstEntryWhoseConditionsHold)
{
    cEdWorldNode node;
    node.m_vecStage.assign(4, cEdWorldStage());
    // Entries 0 to 2 each need one condition, and entry 3 needs none.
    node.m_vecStage[0].m_nNeedClear = 5;
    node.m_vecStage[1].m_nVarNo = 3;
    node.m_vecStage[1].m_nVarCompare = VARCMP_AT_LEAST;
    node.m_vecStage[1].m_nVarValue = 10;
    node.m_vecStage[2].m_nNeedTotal = 500;
    std::vector<int32_t> vecClear(1000, 0), vecVar(1001, 0);
    // With nothing met, only entry 3 qualifies.
    EXPECT_EQ(node.SelectStage(vecClear, vecVar, 0), &node.m_vecStage[3]);
    // A total of exactly 500 meets entry 2's need of 500, and entry 2 comes first.
    EXPECT_EQ(node.SelectStage(vecClear, vecVar, 500), &node.m_vecStage[2]);
    vecVar[3] = 10;
    EXPECT_EQ(node.SelectStage(vecClear, vecVar, 0), &node.m_vecStage[1]);
    vecClear[5] = 1;
    EXPECT_EQ(node.SelectStage(vecClear, vecVar, 0), &node.m_vecStage[0]);
    node.m_vecStage.resize(3);
    // Empty flag and variable lists make every condition fail, so three conditioned entries give
    // nullptr.
    EXPECT_EQ(node.SelectStage({}, {}, 0), nullptr) << "flags and variables a play lacks read as 0";
}

TEST(WorldMapLookup, VariableComparisons)
{
    const struct {
        int32_t nVar, nCompare, nValue, nResult;
    } c_aCases[] = {
        {5, VARCMP_EQUAL, 5, 1},        {5, VARCMP_NOT_EQUAL, 5, 0},   {5, VARCMP_AT_LEAST, 5, 1},
        {4, VARCMP_AT_LEAST, 5, 0},     {5, VARCMP_AT_MOST, 5, 1},     {5, VARCMP_GREATER, 5, 0},
        {4, VARCMP_LESS, 5, 1},         {-9, VARCMP_DIVIDES, 3, 1},    {7, VARCMP_DIVIDES, 0, 1},
        {7, VARCMP_DIVIDES, 3, 0},      {7, VARCMP_NOT_DIVIDES, 3, 1}, {7, VARCMP_NOT_DIVIDES, 0, 0},
        {INT32_MIN, VARCMP_DIVIDES, -1, 1}, {1, 8, 1, 0},              {1, -1, 1, 0},
    };
    // Divisibility by 0 gives 1 for "divides" and 0 for "not divides". INT32_MIN with -1 gives 1,
    // and unknown comparison codes 8 and -1 give 0.
    for (const auto& c : c_aCases)
        EXPECT_EQ(cEdWorldStage::CompareVar(c.nVar, c.nCompare, c.nValue), c.nResult) << c.nVar << " " << c.nCompare;
}

}  // namespace
