/*
 * Tests ExecStageClear and ExecGameWait against the play scene. StageClearTest resets the global
 * play record to stage 4 and clears the world map before each test. Its Run pads the parameters to
 * nine and runs a stage-clear command of the flow or item family. The stage-clear tests read where
 * the next stage was set, the map and start positions kept in the play record, and the fake
 * window's message boxes. GameWaitTest swaps in a wait runner that records each pause the scene
 * asks for, so the game wait is checked without running frames.
 */
#include "actors/cmd_executors.h"
#include "data/command.h"
#include "data/play_record.h"
#include "data/world_map.h"
#include "shell/shell_state.h"
#include "stage/pause_wait.h"
#include "support/test_env.h"

#include "play_fixture.h"

#include <climits>
#include <string>

namespace {

class StageClearTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        g_PlayRecord = cPlayRecord();
        g_PlayRecord.m_nStageNo = 4;
        g_WorldMap = cEdWorldMap();
    }

    int Run(const std::vector<int32_t>& vecParam, const char* szText = "", uint8_t nFamily = FAMILY_FLOW)
    {
        cEdCommand cmd;
        cmd.m_nFamily = nFamily;
        // The family decides which kind constant the command carries.
        cmd.m_nKind = static_cast<int8_t>(nFamily == FAMILY_FLOW ? int{CMD_STAGE_CLEAR} : int{ICMD_STAGE_CLEAR});
        cmd.m_vecParam = vecParam;
        // Missing parameters read as 0, so a case lists only its leading ones.
        cmd.m_vecParam.resize(9, 0);
        cmd.m_strText = szText;
        cFlowCmdInst inst;
        inst.pCmd = &cmd;
        return ExecStageClear(nullptr, inst);
    }

    testenv::cFakeWindow m_Window;
};

TEST_F(StageClearTest, TheNextStage)
{
    struct Case {
        const char* name;
        std::vector<int32_t> params;
        const char* szText;
        int nResult, nNext;
        const char* szPath;
    };
    // Mode 0 goes to stage 4 + 1 = 5, and mode 1 to the number in the second parameter. Mode 2
    // keeps the path up to and including its last dot, and the number is 4. Mode 3 sets 0, and
    // mode 4 leaves both fields alone. Every case returns 1 and sets the goal.
    const Case cases[] = {
        {"the next stage", {0}, "", 1, 5, ""},
        {"by number", {1, 9}, "", 1, 9, ""},
        {"by path, without the extension", {2}, "data\\stg4\\Next.stg4_844", 1, 4, "data\\stg4\\Next."},
        {"by a path already ending in a dot", {2}, "data\\stg4\\Next.", 1, 4, "data\\stg4\\Next."},
        {"world clear", {3}, "", 1, 0, ""},
        {"a mode outside the table keeps the next stage", {4}, "", 1, -1, "old"},
    };
    for (const Case& k : cases) {
        // Reset before each case so a field the command leaves alone shows as -1 and "old".
        m_pScene->m_nGoal = 0;
        m_pScene->m_nNextStage = -1;
        m_pScene->m_strNextStage = "old";
        EXPECT_EQ(Run(k.params, k.szText), k.nResult) << k.name;
        EXPECT_EQ(m_pScene->m_nNextStage, k.nNext) << k.name;
        EXPECT_EQ(m_pScene->m_strNextStage, k.szPath) << k.name;
        EXPECT_EQ(m_pScene->m_nGoal, k.nResult ? STEP_CLEAR : 0) << k.name;
    }
    // No case here reports anything.
    EXPECT_TRUE(m_Window.m_vecBoxes.empty());
}

TEST_F(StageClearTest, AnEmptyPathIsReportedAndKeepsTheStage)
{
    // Mode 2 with empty text still returns 1, but shows one box and keeps the current stage number
    // 4 with an empty path.
    EXPECT_EQ(Run({2}), 1);
    ASSERT_EQ(m_Window.m_vecBoxes.size(), 1u);
    EXPECT_NE(m_Window.m_vecBoxes[0].find("ステージファイル  が不正です。"), std::string::npos);
    EXPECT_EQ(m_pScene->m_nNextStage, 4);
    EXPECT_EQ(m_pScene->m_strNextStage, "");
}

TEST_F(StageClearTest, AnItemsClearIsItsResultOnly)
{
    // An item-family clear sets the next stage to 5 but leaves the goal at 0.
    EXPECT_EQ(Run({0}, "", FAMILY_ITEM), 1);
    EXPECT_EQ(m_pScene->m_nGoal, 0);
    EXPECT_EQ(m_pScene->m_nNextStage, 5);
}

TEST_F(StageClearTest, WorldMapPositionAndStartPosition)
{
    struct Case {
        int x, y, nMapX, nMapY;
    } cases[] = {{3, 4, 3, 4}, {20, 15, 19, 14}, {25, -2, 19, 0}};
    for (const Case& k : cases) {
        // Set to 7 each time to show that the command resets it to 0.
        g_PlayRecord.m_nMapState = 7;
        Run({0, 0, 1, k.x, k.y});
        EXPECT_EQ(g_PlayRecord.m_nMapX, k.nMapX) << k.x;
        EXPECT_EQ(g_PlayRecord.m_nMapY, k.nMapY) << k.y;
        EXPECT_EQ(g_PlayRecord.m_nMapState, 0);
    }
    cEdChara def;
    def.m_nControl = CONTROL_PLAYER;
    cPlayerChara& hero = g_Players.emplace_back();
    hero.Init(0, def, 500, 500);
    hero.m_nDir = 0;
    // The sixth parameter turns the start position on at 12,7; with the hero facing 0, direction
    // parameter 2 gives 0, while parameter 1 gives 1.
    Run({0, 0, 0, 0, 0, 1, 12, 7, 2});
    EXPECT_EQ(g_PlayRecord.m_bStartPos, 1);
    EXPECT_EQ(g_PlayRecord.m_nStartX, 12);
    EXPECT_EQ(g_PlayRecord.m_nStartY, 7);
    EXPECT_EQ(g_PlayRecord.m_nStartDir, 0);
    Run({0, 0, 0, 0, 0, 1, 12, 7, 1});
    EXPECT_EQ(g_PlayRecord.m_nStartDir, 1);
    // A clear without that switch turns the start position off again.
    Run({0});
    EXPECT_EQ(g_PlayRecord.m_bStartPos, 0);
}

class GameWaitTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        g_bActive = 1;
        // Records each pause the scene would run; no game wait here asks for the ranking.
        SetWaitRunner([this](cPlayScene& scene, int bRanking) {
            m_vecWaits.push_back(scene.m_PauseWait);
            EXPECT_EQ(bRanking, 0);
        });
    }
    void TearDown() override
    {
        SetWaitRunner(nullptr);
        PlayFixture::TearDown();
    }
    std::vector<cPauseWait> m_vecWaits;
};

TEST_F(GameWaitTest, StopsTheGameForTheTime)
{
    struct Case {
        int nTenths, nFrames;
    } cases[] = {{5, 30}, {0, 0}, {-2, 0}, {INT_MAX, INT_MAX}};
    for (const Case& k : cases) {
        m_vecWaits.clear();
        cEdCommand cmd;
        cmd.m_nKind = CMD_GAME_WAIT;
        cmd.m_vecParam = {k.nTenths};
        cFlowCmdInst inst;
        inst.pCmd = &cmd;
        ExecGameWait(nullptr, inst);
        ASSERT_EQ(m_vecWaits.size(), 1u) << k.nTenths;
        EXPECT_EQ(m_vecWaits[0].nKind, PAUSEWAIT_GAME);
        EXPECT_EQ(m_vecWaits[0].bWaitKey, 0);
        EXPECT_EQ(m_vecWaits[0].nKeyDelay, 0);
        EXPECT_EQ(m_vecWaits[0].nFrames, k.nFrames) << k.nTenths;
    }
}

}  // namespace
