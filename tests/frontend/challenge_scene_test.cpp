// The challenge select driven with a scripted keyboard: the worlds listed,
// paging, the ranking panel and its kinds, the ranking of the world under
// the cursor, and starting a world's first stage.
#include "frontend_fixture.h"

#include "data/ranking.h"
#include "data/stage_data.h"
#include "frontend/challenge_scene.h"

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
