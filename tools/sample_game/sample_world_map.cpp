#include "sample_world_map.h"

#include "data/path_table.h"
#include "game_files.h"
#include "sample_names.h"
#include "sample_palette.h"
#include "sample_stages.h"

#include <cstring>
#include <iterator>

namespace {

constexpr int32_t MAP_W = 20, MAP_H = 15;

// "~" sea, ":" sand, "." grass, "T" forest, "^" mountains, "=" road, "b" bridge.
const char* const c_aMapRows[MAP_H] = {
    "~~~~~~~~~~~~~~~~~~~~",
    "~::::::::::::::::::~",
    "~:..........~.^^..:~",
    "~:.TT.......~T.^^.:~",
    "~:.T........~.T.^.:~",
    "~:..........~.....:~",
    "~:..........~.....:~",
    "~:==========b===..:~",
    "~:..........~.....:~",
    "~:..........~.....:~",
    "~:....TT....~...^.:~",
    "~:.TT..TT...~..^^.:~",
    "~:..........~.....:~",
    "~::::::::::::::::::~",
    "~~~~~~~~~~~~~~~~~~~~",
};

struct cTileKind {
    char ch;
    const char* szName;
    int32_t bBlocked;
};

// In the order of SampleMapChip: tile kind i shows map chip i. Only the road
// and the bridge can be walked, so the walker keeps to the paths.
const cTileKind c_aTiles[CHIP_COUNT] = {
    {'.', "草原", 1}, {'=', "道", 0}, {'~', "海", 1}, {'T', "森", 1}, {'^', "山", 1}, {'b', "橋", 0}, {':', "砂浜", 1},
};

int32_t TileOf(char ch)
{
    for (int32_t i = 0; i < CHIP_COUNT; ++i)
        if (c_aTiles[i].ch == ch) return i;
    throw cGenerateError("the world map holds an unknown map sign");
}

struct cNodePlace {
    int32_t nX;
    int32_t nY;
    int nWorld;
};
const cNodePlace c_aNodes[] = {{5, 7, 1}, {10, 7, 2}, {15, 7, 3}};
constexpr int32_t START_X = 2, START_Y = 7;

const cStageLayout& FirstStageOfWorld(int nWorld)
{
    for (const cStageLayout& layout : SampleStageLayouts())
        if (layout.nSet == STAGESET_STORY && layout.nWorld == nWorld && layout.nStage == 1) return layout;
    throw cGenerateError("a story world has no first stage");
}

cEdWorldNode Node(const cNodePlace& place, int nLastWorld)
{
    const cStageLayout& layout = FirstStageOfWorld(place.nWorld);
    cEdWorldNode node;
    node.m_nX = place.nX;
    node.m_nY = place.nY;
    node.m_strName = layout.szTitle;
    cEdWorldStage& stage = node.m_vecStage[0];
    stage.m_nKind = WORLDSTAGE_STAGE;
    stage.m_nIcon = (place.nWorld - 1) % WORLD_ICON_ROWS;
    stage.m_nClearFlag = place.nWorld;
    stage.m_bReenterable = 1;
    stage.m_strExtra = layout.szTitle;
    stage.m_strStageFile = StageLookupName(layout);
    if (place.nWorld == 1) return node;
    // Later worlds ask before they start, wait for the world before them and
    // stand as a wall until then; the last one ends the story.
    stage.m_bManualEntry = 1;
    stage.m_nNeedClear = place.nWorld - 1;
    if (place.nWorld == nLastWorld) stage.m_nAfterClear = AFTERCLEAR_TITLE;
    cEdWorldStage wall;
    wall.m_nKind = WORLDSTAGE_WALL;
    node.m_vecStage.push_back(wall);
    return node;
}

}  // namespace

cEdWorldMap BuildWorldMap()
{
    cEdWorldMap map;
    map.m_strName = "サンプルの島";
    // A new map is already of this size; resizing would only copy its cells.
    if (map.m_nWidth != MAP_W || map.m_nHeight != MAP_H) map.SetSize(MAP_W, MAP_H);
    map.m_nStartX = START_X;
    map.m_nStartY = START_Y;
    map.m_nBackColor = Shade(ROW_BLUE, 8);
    map.m_bBackPicture = 0;
    map.m_strBackPicture = WORLD_BACK_PICTURE;
    for (const cTileKind& t : c_aTiles) {
        cEdWorldTile tile;
        tile.m_strName = t.szName;
        tile.m_bBlocked = t.bBlocked;
        tile.m_nCell = static_cast<int32_t>(&t - c_aTiles);
        map.m_vecTile.push_back(tile);
    }
    for (int32_t y = 0; y < MAP_H; ++y) {
        if (std::strlen(c_aMapRows[y]) != static_cast<size_t>(MAP_W)) throw cGenerateError("a world map row has the wrong width");
        for (int32_t x = 0; x < MAP_W; ++x) map.m_vecCell[static_cast<size_t>(map.CellIndex(x, y))] = TileOf(c_aMapRows[y][x]);
    }
    const int nLastWorld = c_aNodes[std::size(c_aNodes) - 1].nWorld;
    for (const cNodePlace& place : c_aNodes) map.m_vecNode.push_back(Node(place, nLastWorld));
    return map;
}

void WriteWorldMap()
{
    cEdWorldMap map = BuildWorldMap();
    SaveRecordFile(map, g_PathTable[PATH_WORLD_MAP]);
}
