// The world map driven with a scripted keyboard on a small map written by
// the test: walking and what stops it, which entry of a node counts, the
// question and the stage start, auto-save, the menu and the way back from
// an abandoned stage; and the map with a stage's information as presented
// on the device and the 8-bit blitter.
#include "frontend_fixture.h"

#include "data/stage_data.h"
#include "data/world_map.h"
#include "frontend/world_map_scene.h"

using namespace fetest;

namespace {

// The map (x right, y down), walker usually starting at S (2, 2):
//
//   y=1   . N .        N: a node with no valid entry unless C7 = 1 (then a path)
//   y=2   W S B        W: a wall entry   B: a blocked tile with a node like N
//   y=3   . K A .      K: a stage asked for   A: a stage started on arrival
//   y=5   . . . . . X  X: two entries, the first needing world 5
enum : int { NODE_WALL, NODE_NONE, NODE_BLOCKED, NODE_ASK, NODE_AUTO, NODE_TWO };

cEdWorldStage Entry(int32_t nKind, int32_t nWorld, int32_t bAsk, const char* szFile)
{
    cEdWorldStage e;
    e.m_nKind = nKind;
    e.m_nClearFlag = nWorld;
    e.m_bManualEntry = bAsk;
    e.m_bReenterable = 0;
    e.m_strStageFile = szFile;
    e.m_strExtra = "caption";
    return e;
}

cEdWorldNode Node(int32_t x, int32_t y, std::vector<cEdWorldStage> vecEntry)
{
    cEdWorldNode node;
    node.m_nX = x;
    node.m_nY = y;
    node.m_vecStage = std::move(vecEntry);
    return node;
}

cEdWorldStage NeedsVar7(int32_t nKind)
{
    cEdWorldStage e = Entry(nKind, 0, 0, "");
    e.m_nVarNo = 7;
    e.m_nVarValue = 1;
    return e;
}

void BuildMap()
{
    cEdWorldMap& map = g_WorldMap;
    map = cEdWorldMap();
    ASSERT_EQ(map.SetSize(12, 10), 1);
    map.m_vecTile.resize(2);
    map.m_vecTile[1].m_bBlocked = 1;
    map.m_vecTile[1].m_nCell = 1;
    map.m_vecCell[static_cast<size_t>(map.CellIndex(3, 2))] = 1;
    map.m_vecNode = {
        Node(1, 2, {Entry(WORLDSTAGE_WALL, 0, 0, "")}),
        Node(2, 1, {NeedsVar7(WORLDSTAGE_PATH)}),
        Node(3, 2, {NeedsVar7(WORLDSTAGE_PATH)}),
        Node(2, 3, {Entry(WORLDSTAGE_STAGE, 2, 1, "data\\stg4\\ask.stg4")}),
        Node(3, 3, {Entry(WORLDSTAGE_STAGE, 1, 0, "data\\stg4\\auto.stg4")}),
        Node(5, 5, {[] {
                        cEdWorldStage e = Entry(WORLDSTAGE_STAGE, 3, 1, "data\\stg4\\five.stg4");
                        e.m_nNeedClear = 5;
                        return e;
                    }(),
                    Entry(WORLDSTAGE_STAGE, 4, 1, "data\\stg4\\other.stg4")}),
    };
}

class WorldMapScene : public cFrontEndTest {
protected:
    explicit WorldMapScene(TestMode mode = {1, 32, 1}) : cFrontEndTest(mode) {}

    void SetUp() override
    {
        cFrontEndTest::SetUp();
        BuildMap();
        m_Dir.WriteFile("data/stg4/auto.stg4_844", PlayableStage());
        m_Dir.WriteFile("data/stg4/ask.stg4_844", PlayableStage());
        g_Game.m_nGameMode = MODE_STORY;
        g_Game.m_nPrevScene = SCENE_WORLDMAP_MENU;
        Place(2, 2);
    }

    cWorldMapScene* Map() const { return static_cast<cWorldMapScene*>(g_Game.m_pWorldMap); }
    static void Place(int32_t x, int32_t y)
    {
        g_PlayRecord.m_nMapX = x;
        g_PlayRecord.m_nMapY = y;
    }
    void Open(int nState = cWorldMapScene::STATE_CURSOR) { StartScene(SCENE_WORLDMAP, nState); }
    static int Col() { return g_CursorStack.pCur->nCol; }
    static int Row() { return g_CursorStack.pCur->nRow; }
    static const cEdWorldStage* EntryOf(int nNode, int nEntry = 0)
    {
        return &g_WorldMap.m_vecNode[static_cast<size_t>(nNode)].m_vecStage[static_cast<size_t>(nEntry)];
    }
};

class WorldMapGolden : public WorldMapScene, public ::testing::WithParamInterface<TestMode> {
protected:
    WorldMapGolden() : WorldMapScene(GetParam()) {}
};

}  // namespace

TEST_P(WorldMapGolden, StageInformationMatchesItsPicture)
{
    g_System.m_bMapShowHiScore = 1;
    g_PlayRecord.RecordStageResult("data\\stg4\\ask.", "data\\stg4\\ask.", 0, 0, 0, 1234);
    Open();
    Press({VK_DOWN});
    ASSERT_EQ(Map()->m_pStage, EntryOf(NODE_ASK));
    ASSERT_EQ(Map()->m_nBest, 1234);
    ExpectGoldenFrame("WorldMap", 176, 128, 256, 192);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, WorldMapGolden, ::testing::Values(TestMode{1, 32, 1}, TestMode{0, 8, 0}),
                         [](const ::testing::TestParamInfo<TestMode>& info) { return ModeName(info.param); });

TEST_F(WorldMapScene, WalkingStopsAtWallsBlockedTilesAndTheEdge)
{
    struct Case {
        int32_t x, y;
        std::vector<int> vecHeld;
        int32_t nVar7;
        int32_t nWantX, nWantY, nWantDir;
    };
    const Case cases[] = {
        {2, 2, {VK_LEFT}, 0, 2, 2, WALK_LEFT},             // a wall entry
        {2, 2, {VK_RIGHT}, 0, 2, 2, WALK_RIGHT},           // a blocked tile whose node has no valid entry
        {2, 2, {VK_RIGHT}, 1, 3, 2, WALK_RIGHT},           // the same node as a path
        {2, 2, {VK_RIGHT, VK_DOWN}, 1, 3, 2, WALK_RIGHT},  // right before down
        {2, 2, {VK_RIGHT, VK_DOWN}, 0, 2, 2, WALK_RIGHT},  // right is tried alone, even when refused
        {2, 2, {VK_UP, VK_LEFT}, 0, 2, 2, WALK_LEFT},      // left before up
        {2, 2, {VK_UP}, 0, 2, 1, WALK_UP},                 // a node without a valid entry on open ground
        {2, 2, {VK_DOWN}, 0, 2, 3, WALK_DOWN},             // onto a stage that waits for a button
        {0, 6, {VK_LEFT}, 0, 0, 6, WALK_LEFT},             // the map's edges
        {11, 9, {VK_DOWN}, 0, 11, 9, WALK_DOWN},
        {11, 9, {VK_UP}, 0, 11, 8, WALK_UP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " keys " << c.vecHeld.size() << " C7=" << c.nVar7);
        g_PlayRecord.m_vecVar[7] = c.nVar7;
        Place(c.x, c.y);
        Open();
        Press(c.vecHeld);
        EXPECT_EQ(CurrentState(), cWorldMapScene::STATE_CURSOR);
        EXPECT_EQ(Col(), c.nWantX);
        EXPECT_EQ(Row(), c.nWantY);
        EXPECT_EQ(Map()->m_nWalkDir, c.nWantDir);
        EXPECT_EQ(Map()->m_nScrollX, c.nWantX - 9);
        EXPECT_EQ(Map()->m_nScrollY, c.nWantY - 7);
        EXPECT_EQ(g_CursorStack.pCur->nX, 288);
        EXPECT_EQ(g_CursorStack.pCur->nY, 224);
    }
}

TEST_F(WorldMapScene, TheFirstEntryWhoseConditionsHoldCounts)
{
    struct Case {
        int nNode;
        int32_t bWorld5, nVar7;
        int nWantEntry;  // -1: none
    };
    const Case cases[] = {
        {NODE_TWO, 0, 0, 1},
        {NODE_TWO, 1, 0, 0},
        {NODE_NONE, 0, 0, -1},
        {NODE_NONE, 0, 1, 0},
        {NODE_WALL, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nNode * 100 + c.bWorld5 * 10 + c.nVar7);
        const cEdWorldNode& node = g_WorldMap.m_vecNode[static_cast<size_t>(c.nNode)];
        g_PlayRecord.m_vecWorldClear[5] = c.bWorld5;
        g_PlayRecord.m_vecVar[7] = c.nVar7;
        Place(node.m_nX, node.m_nY);
        Open();
        EXPECT_EQ(Map()->m_pNode, &node);
        EXPECT_EQ(Map()->m_pStage, c.nWantEntry < 0 ? nullptr : EntryOf(c.nNode, c.nWantEntry));
        // Only a stage entry takes the decide button; nothing else is entered.
        Press({KEY_DECIDE});
        const bool bStage = c.nWantEntry >= 0 && Map()->m_pStage->m_nKind == WORLDSTAGE_STAGE;
        EXPECT_EQ(CurrentState(), bStage ? cWorldMapScene::STATE_CONFIRM : cWorldMapScene::STATE_CURSOR);
    }
}

TEST_F(WorldMapScene, AStageOnTheWayAsksAtOnceAndStepsBackWhenDeclined)
{
    Place(4, 3);
    Open();
    Press({VK_LEFT});
    EXPECT_EQ(CurrentState(), cWorldMapScene::STATE_CONFIRM);
    EXPECT_EQ(g_PlayRecord.m_nMapX, 3);
    Tick();  // the question's first frame loads the stage
    EXPECT_EQ(Map()->m_bLoaded, 1);
    EXPECT_EQ(g_CursorStack.pCur->nRow, 1);  // on "no"
    m_vecSounds.clear();
    Press({KEY_DECIDE});
    EXPECT_EQ(m_vecSounds, std::vector<int>{1});
    EXPECT_EQ(CurrentState(), cWorldMapScene::STATE_CURSOR);
    EXPECT_EQ(g_CursorStack.Levels(), 1);
    EXPECT_EQ(Col(), 4);
    EXPECT_EQ(Row(), 3);
}

TEST_F(WorldMapScene, YesStartsTheStageWithTheLivesOfTheStoryRules)
{
    struct Case {
        int32_t bNoLimit, bKeepLives, nStartLives, nLives;
        int32_t nWantLivesStart;
    };
    const Case cases[] = {
        {1, 0, 3, 5, LIVES_UNLIMITED},
        {0, 1, 3, 5, 6},
        {0, 0, 3, 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bNoLimit * 10 + c.bKeepLives);
        g_System.m_vecNoLivesLimit[MODE_STORY] = c.bNoLimit;
        g_System.m_bKeepLives = c.bKeepLives;
        g_System.m_vecStartLives[MODE_STORY] = c.nStartLives;
        g_PlayRecord.m_nLives = c.nLives;
        g_PlayRecord.SetMapStage(nullptr);
        Place(2, 2);
        Open();
        Press({VK_DOWN});  // onto the stage asked for
        Press({KEY_DECIDE});
        ASSERT_EQ(CurrentState(), cWorldMapScene::STATE_CONFIRM);
        Press({VK_UP});
        Press({KEY_DECIDE});
        EXPECT_EQ(CurrentState(), cWorldMapScene::STATE_LEAVE);
        const cPlayRecord& rec = g_PlayRecord;
        EXPECT_EQ(rec.GetMapStage(), EntryOf(NODE_ASK));
        EXPECT_EQ(rec.m_strStageFile, "data\\stg4\\ask.");
        EXPECT_EQ(rec.m_nWorld, 2);
        EXPECT_EQ(rec.m_nStageNo, 1);
        EXPECT_EQ(rec.m_nLivesStart, c.nWantLivesStart);
        EXPECT_EQ(rec.m_nMapState, WALK_DOWN);
        EXPECT_EQ(rec.m_nMapX, 2);
        EXPECT_EQ(rec.m_nMapY, 3);
        RunToLeave();
        EXPECT_EQ(g_Game.m_nScene, SCENE_STAGE);
        EXPECT_EQ(g_Game.m_nPrevScene, SCENE_WORLDMAP);
    }
}

TEST_F(WorldMapScene, AClearedStageThatCannotBePlayedAgainTakesNoButton)
{
    Place(2, 3);
    g_PlayRecord.m_vecWorldClear[2] = 1;
    Open();
    m_vecSounds.clear();
    Press({KEY_DECIDE});
    EXPECT_EQ(CurrentState(), cWorldMapScene::STATE_CURSOR);
    EXPECT_TRUE(m_vecSounds.empty());
    g_WorldMap.m_vecNode[NODE_ASK].m_vecStage[0].m_bReenterable = 1;
    Press({KEY_DECIDE});
    EXPECT_EQ(CurrentState(), cWorldMapScene::STATE_CONFIRM);
}

TEST_F(WorldMapScene, ArrivingOnAStageThatStartsAtOnce)
{
    struct Case {
        int nPrevScene;
        int32_t bReturnToMap;
        int nWantScene;
        int nWantState;  // of the world map, once it takes input
        int32_t nWantX;  // the walker's cell
    };
    const Case cases[] = {
        {SCENE_TITLE, 0, SCENE_STAGE, -1, 3},                                        // started without a key
        {SCENE_WORLDMAP_MENU, 0, SCENE_WORLDMAP, cWorldMapScene::STATE_CONFIRM, 3},  // asked, not started
        {SCENE_STAGE, 1, SCENE_WORLDMAP, cWorldMapScene::STATE_CURSOR, 4},  // abandoned: back where it came from
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nPrevScene);
        Place(3, 3);
        g_PlayRecord.m_nReturnX = 4;
        g_PlayRecord.m_nReturnY = 3;
        g_PlayRecord.m_bReturnToMap = c.bReturnToMap;
        g_PlayRecord.SetMapStage(nullptr);
        g_Game.DeleteScenes();
        g_Game.m_nScene = SCENE_WORLDMAP;
        g_Game.m_nPrevScene = c.nPrevScene;
        for (int i = 0; i < 80 && g_Game.m_nScene == SCENE_WORLDMAP; ++i) Tick();
        EXPECT_EQ(g_Game.m_nScene, c.nWantScene);
        EXPECT_EQ(g_PlayRecord.m_bReturnToMap, 0);
        if (c.nWantScene != SCENE_WORLDMAP) {
            EXPECT_EQ(g_PlayRecord.GetMapStage(), EntryOf(NODE_AUTO));
            EXPECT_EQ(g_PlayRecord.m_nReturnX, 3);
            continue;
        }
        EXPECT_EQ(CurrentState(), c.nWantState);
        // The question's cursor sits on its own level above the walker's.
        const cCursorPos& walker = g_CursorStack.Levels() == 2 ? *g_CursorStack.pPrev : *g_CursorStack.pCur;
        EXPECT_EQ(walker.nCol, c.nWantX);
        EXPECT_EQ(g_PlayRecord.GetMapStage(), nullptr);
    }
}

TEST_F(WorldMapScene, ComingBackFromAStageSavesToTheRunsSlot)
{
    struct Case {
        int nPrevScene;
        int32_t bAutoSave;
        bool bBlocked;  // a folder stands where the slot's file goes
        bool bWantSaved;
        std::vector<int> vecWantSounds;
    };
    const Case cases[] = {
        {SCENE_STAGE, 1, false, true, {}},
        {SCENE_STAGE, 0, false, false, {}},
        {SCENE_WORLDMAP_MENU, 1, false, false, {}},
        {SCENE_TITLE, 1, false, false, {}},
        // A save that cannot be written sounds as the menu's failed save.
        {SCENE_STAGE, 1, true, false, {3}},
    };
    const std::filesystem::path slotFile = m_Dir.Path() / "user_data" / "story" / "Story03.dat";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nPrevScene * 10 + c.bAutoSave + (c.bBlocked ? 100 : 0));
        std::filesystem::remove_all(slotFile);
        if (c.bBlocked) std::filesystem::create_directory(slotFile);
        const size_t nLog = m_Dir.ReadFile("Report_Game.txt").size();
        g_PlayRecord.m_nSaveSlot = 2;
        g_PlayRecord.m_bAutoSave = c.bAutoSave;
        g_Game.DeleteScenes();
        g_Game.m_nScene = SCENE_WORLDMAP;
        g_Game.m_nPrevScene = c.nPrevScene;
        m_vecSounds.clear();
        Tick();
        EXPECT_EQ(std::filesystem::is_regular_file(slotFile), c.bWantSaved);
        EXPECT_EQ(m_vecSounds, c.vecWantSounds);
        EXPECT_EQ(m_Dir.ReadFile("Report_Game.txt").substr(nLog).find("user_data\\story\\Story03.dat") !=
                      std::string::npos,
                  c.bBlocked);
    }
    std::filesystem::remove_all(slotFile);
}

TEST_F(WorldMapScene, ButtonTwoOpensTheMenuWithTheWalkerKept)
{
    Open();
    Press({VK_UP});
    m_vecSounds.clear();
    Press({KEY_CANCEL});
    EXPECT_EQ(m_vecSounds, std::vector<int>{4});
    EXPECT_EQ(g_PlayRecord.m_nMapX, 2);
    EXPECT_EQ(g_PlayRecord.m_nMapY, 1);
    RunToLeave();
    EXPECT_EQ(g_Game.m_nScene, SCENE_WORLDMAP_MENU);
    EXPECT_EQ(m_vecBgmSlots.front(), SCENEBGM_WORLDMAP);
    EXPECT_EQ(m_Fake.m_nCloses, 0);
}
