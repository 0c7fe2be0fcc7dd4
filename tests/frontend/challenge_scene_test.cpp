// The challenge select driven with a scripted keyboard: the worlds listed,
// paging, the ranking panel and its kinds, the ranking of the world under
// the cursor, and starting a world's first stage.
#include "frontend_fixture.h"

#include "data/ranking.h"
#include "data/stage_data.h"
#include "frontend/challenge_scene.h"
#include "frontend/menu_common.h"
#include "graphics/font.h"
#include "shell/app_startup.h"

using namespace fetest;

namespace {

constexpr int KEY_PANEL = 'C', KEY_KIND = 'V';

class ChallengeScene : public cFrontEndTest {
protected:
    void SetUp() override
    {
        cFrontEndTest::SetUp();
        g_Game.m_nGameMode = MODE_CHALLENGE;
        g_Game.m_bRankingOn = 1;
        std::filesystem::create_directories(m_Dir.Path() / "data" / "stg4");
    }

    cChallengeScene* Challenge() const { return static_cast<cChallengeScene*>(g_Game.m_pChallenge); }

    // A challenge of that many worlds, the first nUnlocked open.
    void SetWorlds(int nWorlds, int nUnlocked, bool bAllOpen)
    {
        g_System.m_nChallengeWorlds = nWorlds;
        g_System.m_bAllWorldsOpen = bAllOpen ? 1 : 0;
        g_PlayRecord.m_vecWorldResult.assign(static_cast<size_t>(nWorlds), cWorldResult{});
        g_PlayRecord.m_nUnlockedWorlds = nUnlocked;
    }

    void Open() { StartScene(SCENE_CHALLENGE, cChallengeScene::STATE_SELECT); }

    // A ranking file of world n whose best score is the value.
    static void WriteRanking(int nWorld, int32_t nBest)
    {
        cPlayRecord rec;
        rec.SetStageFile(ChallengeStageFile(nWorld).c_str(), 0, 0, 0);
        cRanking ranking;
        ranking.m_vecTable[RANKING_SCORE].Insert("abc", nBest);
        ASSERT_EQ(ranking.SaveFile(MODE_CHALLENGE, rec.m_strStageFile.c_str(), 0, 0, 0), 1);
    }
};

// The ranking panel drawn with the game fonts the player makes at start-up,
// in the faces installed on this machine.
class ChallengePanel : public ChallengeScene {
protected:
    void SetUp() override
    {
        ChallengeScene::SetUp();
        std::copy(std::begin(g_FontTable), std::end(g_FontTable), std::begin(m_SavedFontTable));
        ASSERT_TRUE(CreateGameFonts());
    }
    void TearDown() override
    {
        DDReleaseFontSurfaces();
        for (Font& f : g_Font) {
            f.lpFont.reset();
            f.lpWindowPic = f.lpSymbolPic = nullptr;
        }
        std::copy(std::begin(m_SavedFontTable), std::end(m_SavedFontTable), std::begin(g_FontTable));
        ChallengeScene::TearDown();
    }

    DDFONTINFO m_SavedFontTable[3];
};

}  // namespace

TEST_F(ChallengeScene, WorldsListedAndCursorMoves)
{
    struct Case {
        int nWorlds, nUnlocked;
        bool bAllOpen;
        std::vector<int> vecKeys;
        int nWantListed;
        int nWantRow, nWantScroll;
    };
    const Case cases[] = {
        {5, 1, false, {VK_DOWN}, 1, 0, 0},          // one unlocked world: the cursor stays on it
        {5, 1, false, {VK_UP}, 1, 0, 0},
        {5, 1, true, {VK_DOWN, VK_DOWN}, 5, 2, 0},  // every world open
        {25, 1, true, {VK_RIGHT}, 25, 9, 9},        // a page: worlds 10 to 19, the cursor on world 10
        {25, 1, true, {VK_RIGHT, VK_RIGHT, VK_RIGHT}, 25, 24, 15},
        {25, 25, false, {VK_RIGHT, VK_LEFT}, 25, 0, 0},
        {3, 9, false, {VK_DOWN, VK_DOWN, VK_DOWN}, 3, 2, 0},  // never more than the worlds kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nWorlds * 100 + static_cast<int>(c.vecKeys.size()));
        SetWorlds(c.nWorlds, c.nUnlocked, c.bAllOpen);
        Open();
        for (int nKey : c.vecKeys) Press({nKey});
        EXPECT_EQ(Challenge()->m_nWorlds, c.nWantListed);
        EXPECT_EQ(g_CursorStack.pCur->nRow, c.nWantRow);
        EXPECT_EQ(Challenge()->m_nScroll, c.nWantScroll);
        EXPECT_EQ(Challenge()->m_nVisible, std::min(10, c.nWantListed - c.nWantScroll));
        EXPECT_EQ(g_CursorStack.pCur->nY, 160 + 32 * (c.nWantRow - c.nWantScroll));
    }
}

TEST_F(ChallengeScene, AnEmptyListTakesNoDecide)
{
    SetWorlds(0, 1, false);
    Open();
    EXPECT_EQ(Challenge()->m_nWorlds, 0);
    m_vecSounds.clear();
    Press({KEY_DECIDE});
    EXPECT_TRUE(m_vecSounds.empty());
    EXPECT_EQ(CurrentState(), cChallengeScene::STATE_SELECT);
    EXPECT_TRUE(m_Fake.m_vecBoxes.empty());
    Press({KEY_CANCEL});
    RunToLeave();
    EXPECT_EQ(g_Game.m_nScene, SCENE_TITLE);
    EXPECT_EQ(g_Game.m_nPrevScene, SCENE_CHALLENGE);
}

TEST_F(ChallengeScene, RankingPanelFollowsItsSwitches)
{
    struct Case {
        int bRanking;
        std::vector<uint8_t> vecKinds;
        int nKey;
        int32_t bShownBefore;
        int32_t bWantShown;
        int32_t nWantKind;
        std::vector<int> vecWantSounds;
    };
    const Case cases[] = {
        {1, {1, 1, 0, 0, 0}, KEY_PANEL, 0, 1, RANKING_SCORE, {6}},
        {1, {1, 1, 0, 0, 0}, KEY_PANEL, 1, 0, RANKING_SCORE, {6}},
        {0, {1, 1, 0, 0, 0}, KEY_PANEL, 1, 0, RANKING_SCORE, {}},  // ranking off: the panel goes away silently
        {0, {1, 1, 0, 0, 0}, KEY_PANEL, 0, 0, RANKING_SCORE, {}},
        {1, {1, 0, 1, 0, 0}, KEY_KIND, 1, 1, RANKING_CLEAR_TIME, {6}},
        {1, {1, 0, 0, 0, 0}, KEY_KIND, 1, 1, RANKING_SCORE, {}},  // one kind: nothing to step to
        {0, {1, 1, 0, 0, 0}, KEY_KIND, 0, 0, RANKING_SCORE, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bRanking * 100 + c.nKey + c.bShownBefore * 1000);
        SetWorlds(3, 3, false);
        g_System.m_vecRankingSetting[MODE_CHALLENGE].m_bRanking = c.bRanking;
        g_System.m_vecRankingSetting[MODE_CHALLENGE].m_vecKind = c.vecKinds;
        g_PlayRecord.m_bShowRanking = c.bShownBefore;
        g_PlayRecord.m_nRankKind = RANKING_SCORE;
        Open();
        m_vecSounds.clear();
        Press({c.nKey});
        EXPECT_EQ(g_PlayRecord.m_bShowRanking, c.bWantShown);
        EXPECT_EQ(g_PlayRecord.m_nRankKind, c.nWantKind);
        EXPECT_EQ(m_vecSounds, c.vecWantSounds);
    }
}

TEST_F(ChallengeScene, TheRankingOfTheWorldUnderTheCursorIsRead)
{
    std::filesystem::create_directories(m_Dir.Path() / "user_data" / "challenge");
    WriteRanking(1, 111);
    WriteRanking(2, 222);
    SetWorlds(3, 3, false);
    Open();
    EXPECT_EQ(g_Ranking.m_vecTable[RANKING_SCORE].m_vecEntry[0].m_nValue, 111);
    Press({VK_DOWN});
    EXPECT_EQ(g_Ranking.m_vecTable[RANKING_SCORE].m_vecEntry[0].m_nValue, 222);
    Press({VK_DOWN});  // no file: the empty ranking
    EXPECT_EQ(g_Ranking.m_vecTable[RANKING_SCORE].m_vecEntry[0].m_bUsed, 0);
    EXPECT_EQ(g_PlayRecord.m_strStageFile, "data\\stg4\\c03.");
}

TEST_F(ChallengeScene, ChoosingAWorldStartsItsFirstStage)
{
    m_Dir.WriteFile("data/stg4/c02-1.stg4_844", PlayableStage());
    g_System.m_vecNoLivesLimit[MODE_CHALLENGE] = 0;
    g_System.m_vecStartLives[MODE_CHALLENGE] = 4;
    SetWorlds(12, 12, false);
    g_Game.m_nChallengeRow = 1;
    Open();
    EXPECT_EQ(g_CursorStack.pCur->nRow, 1);
    m_vecSounds.clear();
    Press({KEY_DECIDE});
    EXPECT_EQ(m_vecSounds, std::vector<int>{1});
    EXPECT_EQ(CurrentState(), cChallengeScene::STATE_LEAVE);
    const cPlayRecord& rec = g_PlayRecord;
    EXPECT_EQ(rec.m_nWorld, 2);
    EXPECT_EQ(rec.m_nStageNo, 1);
    EXPECT_EQ(rec.m_nLivesStart, 4);
    EXPECT_EQ(rec.m_nLives, 3);
    EXPECT_EQ(rec.m_bStageSeries, 1);
    EXPECT_EQ(rec.m_strStageFile, "data\\stg4\\c02.");
    EXPECT_EQ(rec.GetMapStage(), nullptr);
    EXPECT_EQ(g_PlayerChara.m_strName, "hero");
    RunToLeave();
    EXPECT_EQ(g_Game.m_nScene, SCENE_STAGE);
    EXPECT_EQ(g_Game.m_nPrevScene, SCENE_CHALLENGE);
    EXPECT_EQ(g_Game.m_nChallengeRow, 1);

    // Coming back, the list opens on the world played.
    g_Game.m_nScene = SCENE_CHALLENGE;
    Open();
    EXPECT_EQ(g_CursorStack.pCur->nRow, 1);
}

TEST_F(ChallengeScene, AMissingWorldFileIsReportedAndTheListStays)
{
    g_System.m_vecNoLivesLimit[MODE_CHALLENGE] = 1;
    SetWorlds(2, 2, false);
    Open();
    m_vecSounds.clear();
    Press({KEY_DECIDE});
    EXPECT_EQ(m_vecSounds, std::vector<int>{3});
    EXPECT_EQ(CurrentState(), cChallengeScene::STATE_SELECT);
    ASSERT_FALSE(m_Fake.m_vecBoxes.empty());
    EXPECT_NE(m_Fake.m_vecBoxes.back().find("c01-1.stg4"), std::string::npos);
    EXPECT_EQ(m_Fake.m_nCloses, 0);
}

TEST_F(ChallengeScene, ProgressOfFewerWorldsListsEveryWorldOfTheGame)
{
    std::filesystem::create_directories(m_Dir.Path() / "user_data" / "challenge");
    g_System.m_nChallengeWorlds = 3;
    cPlayRecord saved;
    saved.Validate();
    saved.m_vecWorldResult[1].m_bCleared = 1;
    saved.m_vecWorldResult[1].m_nBest = 700;
    saved.m_nUnlockedWorlds = 3;
    ASSERT_EQ(saved.SaveChallenge(), 1);

    struct Case {
        int bAllOpen;
        int nWantListed;
    };
    const Case cases[] = {{1, 5}, {0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bAllOpen);
        g_System.m_nChallengeWorlds = 5;
        g_System.m_bAllWorldsOpen = c.bAllOpen;
        g_PlayRecord = cPlayRecord();
        ASSERT_EQ(g_PlayRecord.LoadChallenge(), 1);
        ASSERT_EQ(g_PlayRecord.m_vecWorldResult.size(), 5u);
        EXPECT_EQ(g_PlayRecord.m_vecWorldResult[1].m_bCleared, 1);
        EXPECT_EQ(g_PlayRecord.m_vecWorldResult[1].m_nBest, 700);
        EXPECT_EQ(g_PlayRecord.m_vecWorldResult[4].m_bCleared, 0);
        Open();
        EXPECT_EQ(Challenge()->m_nWorlds, c.nWantListed);
        for (int i = 0; i < 6; ++i) Press({VK_DOWN});
        EXPECT_EQ(g_CursorStack.pCur->nRow, c.nWantListed - 1);
    }
}

TEST_F(ChallengePanel, ClearTimesStartInTheValueColumnUnlessTheyWouldReachTheFrame)
{
    // Progress that shows the clear-time ranking, world 1 cleared.
    SetWorlds(2, 2, false);
    g_System.m_vecRankingSetting[MODE_CHALLENGE].m_bRanking = 1;
    g_System.m_vecRankingSetting[MODE_CHALLENGE].m_vecKind = {1, 0, 1, 0, 0};
    g_PlayRecord.m_vecWorldResult[0].m_bCleared = 1;
    g_PlayRecord.m_bShowRanking = 1;
    g_PlayRecord.m_nRankKind = RANKING_CLEAR_TIME;
    ASSERT_EQ(g_PlayRecord.SaveChallenge(), 1);
    g_PlayRecord = cPlayRecord();
    ASSERT_EQ(g_PlayRecord.LoadChallenge(), 1);

    // The table's corner is the panel's place; the box lies one pixel in
    // and is 270 wide, so the frame around it takes the column x + 271.
    // Times start at x + 144 in 16-pixel cells: eight characters end in the
    // cell that holds the frame, whose glyphs leave it whole; a time of a
    // hundred minutes or more would run through the frame, so it ends in
    // that cell too.
    struct Row {
        int32_t nTime;
        const char* szText;
        int nStart;  // from the table's corner
    };
    const Row rows[] = {
        {6543, "01:05.43", 144},
        {599999, "99:59.99", 144},
        {600000, "100:00.00", 128},
        {59999999, "9999:59.99", 112},
    };
    {
        cPlayRecord rec;
        rec.SetStageFile(ChallengeStageFile(1).c_str(), 0, 0, 0);
        cRanking ranking;
        for (const Row& r : rows) ranking.m_vecTable[RANKING_CLEAR_TIME].Insert("abc", r.nTime);
        ASSERT_EQ(ranking.SaveFile(MODE_CHALLENGE, rec.m_strStageFile.c_str(), 0, 0, 0), 1);
    }
    Open();
    for (size_t i = 0; i < std::size(rows); ++i)
        ASSERT_EQ(g_Ranking.m_vecTable[RANKING_CLEAR_TIME].m_vecEntry[i].m_nValue, rows[i].nTime);

    const int x = g_ChallengePos.x, y = g_ChallengePos.y;
    const int nFrameX = x + 271;
    // Everything right of the name column up to the frame's outer edge.
    const int nFrom = x + 112, nTo = nFrameX + 1;
    DDSURFACEDATA* lpBack = &g_BackBuffer;
    const DWORD dwFrame = PixelOf(lpBack, nFrameX, y + 16 * 15);
    std::vector<std::vector<DWORD>> shown;
    for (size_t i = 0; i < std::size(rows); ++i)
        for (int dy = 0; dy < 16; ++dy) {
            shown.emplace_back();
            for (int px = nFrom; px < nTo; ++px)
                shown.back().push_back(PixelOf(lpBack, px, y + 16 * static_cast<int>(i + 1) + dy));
        }

    // Each time drawn alone by the same font at the left of a plain strip
    // gives its glyphs' pixels.
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].szText);
        DDFillRect(lpBack, 0, 0, 640, 16, 3);
        const DWORD dwPlain = PixelOf(lpBack, 639, 0);
        g_Font[1].DrawText(lpBack, 0, 0, rows[i].szText);
        DWORD dwText = dwPlain;
        for (int px = 0; px < 160 && dwText == dwPlain; ++px)
            for (int dy = 0; dy < 16 && dwText == dwPlain; ++dy) dwText = PixelOf(lpBack, px, dy);
        ASSERT_NE(dwText, dwPlain);
        ASSERT_NE(dwText, dwFrame);
        const int nStart = x + rows[i].nStart;
        int nInk = 0;
        for (int dy = 0; dy < 16; ++dy) {
            const std::vector<DWORD>& line = shown[i * 16 + static_cast<size_t>(dy)];
            EXPECT_EQ(line.back(), dwFrame) << "the frame at line " << dy;
            for (int px = nFrom; px < nTo; ++px) {
                const int u = px - nStart;
                const bool bWant = u >= 0 && u < 160 && PixelOf(lpBack, u, dy) == dwText;
                nInk += bWant;
                EXPECT_EQ(line[static_cast<size_t>(px - nFrom)] == dwText, bWant) << px - x << "," << dy;
            }
        }
        EXPECT_GT(nInk, 0);
    }
}
