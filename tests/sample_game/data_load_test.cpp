// The sample game's data files load back through the player's own loaders,
// with nothing reported, and every stage the game names can be played.
#include "core/format.h"
#include "data/database.h"
#include "data/palette.h"
#include "data/path_table.h"
#include "data/stage_loader.h"
#include "data/system_record.h"
#include "data/world_map.h"
#include "sample_chara_states.h"
#include "sample_game_fixture.h"
#include "sample_shots.h"
#include "sample_solid_objects.h"
#include "sample_stages.h"
#include "shell/system_ini.h"

namespace {

// Loads the stage as the scenes do and checks that it can be played.
void ExpectPlayableStage(const std::string& strName, int bResolveName)
{
    SCOPED_TRACE(strName);
    // The result is written to g_StageInfo and g_PlayerChara. Callers pass 0 with plain file paths
    // and 1 with names built the way the scenes build them.
    ASSERT_EQ(LoadStage(strName.c_str(), bResolveName, &g_StageInfo, &g_PlayerChara), 1);
    // A stage counts as playable if it has a player character and that character is under player
    // control.
    EXPECT_TRUE(g_Stage.HasPlayerChara());
    EXPECT_EQ(g_PlayerChara.m_nControl, CONTROL_PLAYER);
}

// The database is loaded and its tables built before the system record, the world map and the
// common palette. An ASSERT here returns only from this helper, so the calling test carries on
// after a load failure.
void LoadGameData()
{
    ASSERT_EQ(g_Database.LoadFiles(), 1);
    BuildDatabaseTables();
    ASSERT_EQ(g_System.LoadFromFile(g_PathTable[PATH_SYSTEM].c_str()), 1);
    ASSERT_EQ(g_WorldMap.LoadFromFile(g_PathTable[PATH_WORLD_MAP].c_str()), 1);
    ASSERT_EQ(g_CommonPalette.LoadFromFile(g_PathTable[PATH_COMMON_PALETTE].c_str()), 1);
}

}  // namespace

TEST_F(SampleGame, DataLoadsWithoutReport)
{
    g_Database = cEdDatabase();
    g_CommonPalette = cEdPalette();
    LoadGameData();
    EXPECT_EQ(g_System.m_strTitle, "サンプルゲーム");
    EXPECT_EQ(g_Database.m_vecAnimeSet.size(), 5u);
    EXPECT_EQ(g_Database.m_vecSwordType.size(), 2u);
    EXPECT_EQ(g_Database.m_vecSwordType[1].m_vecPart.size(), 3u);
    EXPECT_EQ(g_Database.m_vecBgm.size(), 7u);
    // One entry for each index from 0 through PALCHARA_LONE_BIRD.
    EXPECT_EQ(g_CommonPalette.m_vecChara.size(), static_cast<size_t>(PALCHARA_LONE_BIRD + 1));
    EXPECT_EQ(g_WorldMap.m_vecNode.size(), 3u);

    // The defaults come from the system record's key list. Read then fills in the values from
    // System.ini.
    cSystemIni ini;
    ini.SetDefaults(g_System.m_vecIniKey);
    ASSERT_EQ(ini.Read("System.ini", g_System.m_vecIniKey), 1);
    EXPECT_EQ(ini.m_nDirect3D, 1);
    EXPECT_EQ(ini.m_nWindowMode, 1);

    // Every sample layout, plus the lift and state stages, is loaded by file path with no name
    // resolution.
    for (const cStageLayout& layout : SampleStageLayouts()) ExpectPlayableStage(StageFilePath(layout), 0);
    ExpectPlayableStage(LiftStagePath(), 0);
    ExpectPlayableStage(StateStagePath(), 0);

    // "Nothing reported" means no message boxes, no window closes and an empty report log.
    EXPECT_TRUE(m_Window.m_vecBoxes.empty());
    EXPECT_EQ(m_Window.m_nCloses, 0);
    EXPECT_EQ(ReportLog(), "");
}

TEST_F(SampleGame, ScenesFindTheirStages)
{
    LoadGameData();
    // The challenge select's names, world by world.
    for (int nWorld = 1; nWorld <= g_System.m_nChallengeWorlds; ++nWorld) {
        std::string strName;
        Format(strName, "%s%02d-1.%s", g_PathTable[PATH_CHALLENGE_STAGE_PREFIX].c_str(), nWorld,
               g_ExtTable[EXT_STG4].c_str());
        ExpectPlayableStage(strName, 1);
    }
    // Every stage entry of the world map.
    for (const cEdWorldNode& node : g_WorldMap.m_vecNode)
        for (const cEdWorldStage& entry : node.m_vecStage)
            if (entry.m_nKind == WORLDSTAGE_STAGE) ExpectPlayableStage(entry.m_strStageFile, 1);
    // The next stage of the first story world's series.
    ExpectPlayableStage("data\\stg4\\s01-2.stg4", 1);
    EXPECT_EQ(ReportLog(), "");
}

TEST_F(SampleGame, PlacedCharactersTakeTheirPaletteEntries)
{
    LoadGameData();
    for (const cStageLayout& layout : SampleStageLayouts()) {
        SCOPED_TRACE(layout.szTitle);
        ASSERT_EQ(LoadStage(StageFilePath(layout).c_str(), 0, &g_StageInfo, &g_PlayerChara), 1);
        // The hero walks, jumps, swings the sword and shoots by keys.
        ASSERT_EQ(g_PlayerChara.m_vecFlow.size(), 5u);
        for (const cEdFlow& flow : g_PlayerChara.m_vecFlow) EXPECT_EQ(flow.m_vecKeyCond.size(), 1u);
        size_t nEnemies = 0, nGoals = 0;
        for (const cEdChara& c : g_Stage.m_vecChara) {
            // Only computer-controlled characters count as enemies. Each one needs at least one
            // flow and no held item.
            if (c.m_nControl != CONTROL_COMPUTER) continue;
            ++nEnemies;
            EXPECT_FALSE(c.m_vecFlow.empty());
            EXPECT_EQ(c.m_nHeldItem, HELD_ITEM_NONE);
        }
        // The goal is found by the item's name. Each layout must have exactly one.
        for (const cEdItem& item : g_Stage.m_vecItem)
            if (item.m_strName == "ゴール") ++nGoals;
        EXPECT_GT(nEnemies, 0u);
        EXPECT_EQ(nGoals, 1u);
        EXPECT_EQ(g_Stage.m_nHeight, 15);
        EXPECT_FALSE(g_Stage.m_vecBlock.empty());
    }
}

TEST_F(SampleGame, TheWorldMapWalkerKeepsToThePaths)
{
    LoadGameData();
    const cEdWorldMap& map = g_WorldMap;
    // Cells outside the map are never walkable. Inside, a cell is walkable when the tile it
    // references is not blocked.
    auto walkable = [&map](int32_t x, int32_t y) {
        if (x < 0 || y < 0 || x >= map.m_nWidth || y >= map.m_nHeight) return false;
        const int32_t nTile = map.m_vecCell[static_cast<size_t>(map.CellIndex(x, y))];
        return !map.m_vecTile[static_cast<size_t>(nTile)].m_bBlocked;
    };
    // Only road and bridge cells can be entered: grass, sand, sea, forest and
    // mountains are off the paths.
    for (int32_t y = 0; y < map.m_nHeight; ++y) {
        for (int32_t x = 0; x < map.m_nWidth; ++x) {
            // Every walkable cell must use the road or the bridge tile.
            if (!walkable(x, y)) continue;
            const std::string& strName =
                map.m_vecTile[static_cast<size_t>(map.m_vecCell[static_cast<size_t>(map.CellIndex(x, y))])].m_strName;
            EXPECT_TRUE(strName == "道" || strName == "橋") << x << "," << y;
        }
    }
    // Every node can still be reached from the start along the paths.
    std::vector<char> vecSeen(static_cast<size_t>(map.m_nWidth * map.m_nHeight), 0);
    std::vector<std::pair<int32_t, int32_t>> vecTodo = {{map.m_nStartX, map.m_nStartY}};
    // Without this check, a blocked start would still be marked seen, and the fill would spread
    // from it.
    ASSERT_TRUE(walkable(map.m_nStartX, map.m_nStartY));
    while (!vecTodo.empty()) {
        const auto [x, y] = vecTodo.back();
        vecTodo.pop_back();
        char& seen = vecSeen[static_cast<size_t>(y * map.m_nWidth + x)];
        // A cell can be pushed by several neighbours. It is marked when popped, and any repeat is
        // skipped here.
        if (seen) continue;
        seen = 1;
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
            if (walkable(x + dx, y + dy)) vecTodo.push_back({x + dx, y + dy});
    }
    // A node left unmarked could not be reached from the start. The failure message reports its x
    // and y.
    for (const cEdWorldNode& node : map.m_vecNode)
        EXPECT_TRUE(vecSeen[static_cast<size_t>(node.m_nY * map.m_nWidth + node.m_nX)]) << node.m_nX << "," << node.m_nY;
}
