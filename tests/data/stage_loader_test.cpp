// Loading a stage for play on the loading thread while the caller serves
// its messages; refused stages leave the stage in play as it was.
#include "core/data_version.h"
#include "core/record_file.h"
#include "core/report_log.h"
#include "core/thread.h"
#include "core/timing.h"
#include "core/window_messages.h"
#include "data/stage_loader.h"
#include "platform/win/window_registry.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// A stage file: two characters before the player, who is the third.
std::string StageFile(bool bWithPlayer, int32_t nWidth = 33)
{
    // The width varies so a test can tell which file was loaded. The name "hero" and held item 0
    // go to the third character, which is a player only when bWithPlayer is set.
    cEdStage stage;
    stage.m_nWidth = nWidth;
    stage.m_strText = "loaded";
    stage.m_vecItem.resize(1);
    stage.m_vecChara.resize(3);
    stage.m_vecChara[0].m_nGraphic = 2;
    stage.m_vecChara[1].m_nControl = CONTROL_PLAYER;
    stage.m_vecChara[2].m_nControl = bWithPlayer ? CONTROL_PLAYER : CONTROL_COMPUTER;
    stage.m_vecChara[2].m_nGraphic = 5;
    stage.m_vecChara[2].m_strName = "hero";
    stage.m_vecChara[2].m_nHeldItem = 0;
    cRecordWriter w;
    // Unlike the records written in the stage file tests, this file on disk starts with the
    // current version word.
    w.WriteInt32(DATA_VERSION_CURRENT);
    stage.Save(w);
    return w.Data();
}

class StageLoader : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1);
        // The globals get marker values so a test can check that a refused load left them
        // unchanged.
        g_Stage = cEdStage();
        g_Stage.m_strText = "previous";
        g_Stage.m_strFileName = "previous.stg4_844";
        g_StageInfo = cEdStage();
        g_StageInfo.m_strText = "previous";
        g_PlayerChara = cEdChara();
        g_PlayerChara.m_strName = "previous hero";
    }
    // The start hook is a process-wide setting, so it is cleared to keep it from holding later
    // loads.
    void TearDown() override { SetStageLoadStartHook(nullptr); }

    void ExpectPreviousStage()
    {
        EXPECT_EQ(g_Stage.m_strText, "previous");
        EXPECT_EQ(g_Stage.m_strFileName, "previous.stg4_844");
        EXPECT_EQ(g_StageInfo.m_strText, "previous");
        EXPECT_EQ(g_PlayerChara.m_strName, "previous hero");
    }

    testenv::cTempDir m_Dir;
    testenv::cFakeWindow m_Window;
};

TEST_F(StageLoader, LoadedStageBecomesTheStageInPlay)
{
    m_Dir.WriteFile("data/stg4/one.stg4_844", StageFile(true));
    // A load without resolving fills three globals: the full stage, its settings without
    // characters or palettes, and the player character.
    ASSERT_EQ(LoadStage("data\\stg4\\one.stg4_844", 0, &g_StageInfo, &g_PlayerChara), 1);
    EXPECT_TRUE(m_Window.m_vecBoxes.empty());
    EXPECT_EQ(g_Stage.m_strText, "loaded");
    EXPECT_EQ(g_Stage.m_strFileName, "data\\stg4\\one.stg4_844");
    EXPECT_EQ(g_Stage.m_bLoaded, 1);
    EXPECT_EQ(g_Stage.m_bResolveName, 0);
    EXPECT_EQ(g_Stage.m_vecChara.size(), 3u);
    EXPECT_EQ(g_StageInfo.m_strText, "loaded");
    EXPECT_EQ(g_StageInfo.m_nWidth, 33);
    EXPECT_TRUE(g_StageInfo.m_vecChara.empty());
    EXPECT_TRUE(g_StageInfo.m_vecPalBlock.empty());
    EXPECT_EQ(g_PlayerChara.m_strName, "hero");
    EXPECT_EQ(g_PlayerChara.m_nHeldItem, 0);
}

TEST_F(StageLoader, NumberedNamesResolveToTheNewestFile)
{
    // Two numbered files and a text file share the base name, and the file numbered 300 is the
    // highest.
    m_Dir.WriteFile("data/stg4/w1.stg4_100", StageFile(true, 100));
    m_Dir.WriteFile("data/stg4/w1.stg4_300", StageFile(true, 300));
    m_Dir.WriteFile("data/stg4/w1.txt", "not a stage");
    std::string strPath;
    // With resolving on, the extension of the given name is ignored and the highest-numbered
    // .stg4_ file is chosen. The text file is skipped.
    ASSERT_EQ(ResolveStagePath(strPath, "data\\stg4\\w1.rpl4_844", 1), 1);
    EXPECT_EQ(strPath, "data\\stg4\\w1.stg4_300");
    // No w2 file exists: resolving fails, while without resolving the name comes back as given.
    EXPECT_EQ(ResolveStagePath(strPath, "data\\stg4\\w2.stg4_844", 1), 0);
    ASSERT_EQ(ResolveStagePath(strPath, "data\\stg4\\w2.stg4_844", 0), 1);
    EXPECT_EQ(strPath, "data\\stg4\\w2.stg4_844");

    // A null player pointer leaves g_PlayerChara alone.
    ASSERT_EQ(LoadStage("data\\stg4\\w1.xyz", 1, &g_StageInfo, nullptr), 1);
    EXPECT_EQ(g_Stage.m_nWidth, 300);
    EXPECT_EQ(g_Stage.m_bResolveName, 1);
    EXPECT_EQ(g_PlayerChara.m_strName, "previous hero");
}

TEST_F(StageLoader, NoNumberedFileIsRefusedSilently)
{
    // With resolving on and no numbered file, the load fails without any box.
    EXPECT_EQ(LoadStage("data\\stg4\\none.stg4_844", 1, &g_StageInfo, &g_PlayerChara), 0);
    EXPECT_TRUE(m_Window.m_vecBoxes.empty());
    ExpectPreviousStage();
}

struct cRefusal {
    const char* szWhat;
    std::string strFile;
    const char* szBox;
    int nCloses;
};

TEST_F(StageLoader, RefusedStagesLeaveTheStageInPlay)
{
    std::string strDamaged = StageFile(true);
    // Zeroing the last byte changes the trailer only.
    strDamaged[strDamaged.size() - 1] = 0;
    // Intact trailer, but a ranking-kind count (after the 7-byte text) the
    // file cannot hold.
    std::string strUnreadable = StageFile(true);
    // The count sits at 432 + 7 = 439, and 1 << 29 four-byte kinds would need 2 GB.
    strUnreadable.replace(439, 4, testenv::cBytes().I32(1 << 29).Data());
    std::string strTooNew = StageFile(true);
    // The version word 844 is 0x034C, so setting its first byte to 0x4D makes it 845.
    strTooNew[0] = 0x4D;
    const cRefusal aCases[] = {
        {"damaged trailer", strDamaged, "エラー|ステージファイル s.stg4_844 が破損しています！", 1},
        {"unreadable", strUnreadable, "エラー|ステージファイル s.stg4_844 の読み込みに失敗しました！", 0},
        {"too new", strTooNew, "エラー|ステージファイル s.stg4_844 の読み込みに失敗しました！", 0},
        {"no player", StageFile(false), "エラー|主人公が配置されていないのでプレイできません！", 1},
    };
    // Each refusal shows one box. The damaged-trailer and no-player cases also count one close,
    // and the read failures count none.
    for (const cRefusal& c : aCases) {
        m_Window.m_vecBoxes.clear();
        m_Window.m_nCloses = 0;
        m_Dir.WriteFile("s.stg4_844", c.strFile);
        EXPECT_EQ(LoadStage("s.stg4_844", 0, &g_StageInfo, &g_PlayerChara), 0) << c.szWhat;
        ASSERT_EQ(m_Window.m_vecBoxes.size(), 1u) << c.szWhat;
        EXPECT_EQ(m_Window.m_vecBoxes[0], c.szBox) << c.szWhat;
        EXPECT_EQ(m_Window.m_nCloses, c.nCloses) << c.szWhat;
        ExpectPreviousStage();
    }
    m_Window.m_vecBoxes.clear();
    // A missing file is refused by the load with the read-failure box, not by the trailer check.
    EXPECT_EQ(LoadStage("missing.stg4_844", 0, &g_StageInfo, &g_PlayerChara), 0);
    ASSERT_EQ(m_Window.m_vecBoxes.size(), 1u);
    EXPECT_EQ(m_Window.m_vecBoxes[0], "エラー|ステージファイル missing.stg4_844 の読み込みに失敗しました！");
    ExpectPreviousStage();
}

TEST_F(StageLoader, EmptyStageFileIsRefusedForItsMissingPlayer)
{
    testenv::cBytes b;
    // The settings are all zero apart from a gravity of 0.4, in the same 672-byte shape as
    // EmptyStageFile. The trailer check passes, so the only box is the one for the missing player.
    b.I32(844).I32(98);
    for (int i = 0; i < 20; ++i) b.I32(0);
    b.F64(0.4);
    for (int i = 0; i < 14 + 49 + 3; ++i) b.I32(0);
    for (int i = 0; i < 5; ++i) b.F64(0);
    for (int i = 0; i < 6; ++i) b.I32(0);
    b.I32(1).I32(1).I32(0);
    for (int r = 0; r < 5; ++r) {
        b.I32(8);
        for (int i = 0; i < 8; ++i) b.I32(0);
        b.I32(0);
    }
    for (int i = 0; i < 8; ++i) b.I32(0);
    b.I32(123456789);
    ASSERT_EQ(b.Data().size(), 672u);
    m_Dir.WriteFile("empty.stg4_844", b.Data());
    EXPECT_EQ(LoadStage("empty.stg4_844", 0, &g_StageInfo, &g_PlayerChara), 0);
    ASSERT_EQ(m_Window.m_vecBoxes.size(), 1u);
    EXPECT_EQ(m_Window.m_vecBoxes[0], "エラー|主人公が配置されていないのでプレイできません！");
    ExpectPreviousStage();
}

std::atomic<bool> s_bServed{false};
std::atomic<bool> s_bSeenByLoader{false};

// Holds the load until the caller has served its window's message.
void HoldUntilServed(const cReadCancel& cancelled)
{
    // Polls once a millisecond for at most 5000 rounds and stops early once the message has been
    // served or the load is cancelled. The flag it keeps shows whether serving happened while the
    // load was held.
    for (int i = 0; i < 5000 && !s_bServed && !cancelled(); ++i) Sleep(1);
    s_bSeenByLoader = s_bServed.load();
}

// Holds the load until it is asked to stop.
void HoldUntilCancelled(const cReadCancel& cancelled)
{
    // Waits in the same way but only for the cancel, then records whether it came.
    for (int i = 0; i < 5000 && !cancelled(); ++i) Sleep(1);
    s_bSeenByLoader = cancelled();
}

TEST_F(StageLoader, CallerServesItsMessagesWhileTheFileIsRead)
{
    m_Dir.WriteFile("s.stg4_844", StageFile(true));
    s_bServed = false;
    s_bSeenByLoader = false;
    // The window's procedure marks the message as served. The message is posted before the load,
    // so only LoadStage pumping messages while the hook holds the loading thread can serve it.
    const platform::WindowId window = platform::RegisterWindow([](uint32_t uMsg, uintptr_t, intptr_t) -> intptr_t {
        if (uMsg == WM_USER + 50) s_bServed = true;
        return 0;
    });
    ASSERT_EQ(PostMessageA(window, WM_USER + 50, 0, 0), 1);
    SetStageLoadStartHook(HoldUntilServed);
    EXPECT_EQ(LoadStage("s.stg4_844", 0, &g_StageInfo, &g_PlayerChara), 1);
    platform::UnregisterWindow(window);
    EXPECT_TRUE(s_bSeenByLoader.load());
    EXPECT_EQ(g_Stage.m_strText, "loaded");
}

TEST_F(StageLoader, QuitDuringTheLoadStopsItAndSurvives)
{
    m_Dir.WriteFile("s.stg4_844", StageFile(true));
    s_bSeenByLoader = false;
    SetStageLoadStartHook(HoldUntilCancelled);
    // The quit message is queued before the load. LoadStage must notice it, cancel the loader and
    // fail without a box.
    PostQuitMessage(3);
    EXPECT_EQ(LoadStage("s.stg4_844", 0, &g_StageInfo, &g_PlayerChara), 0);
    EXPECT_TRUE(s_bSeenByLoader.load());
    EXPECT_TRUE(m_Window.m_vecBoxes.empty());
    ExpectPreviousStage();
    MSG msg;
    // The quit, with its code 3, is still in the queue afterwards, so the caller's own loop can
    // still end on it.
    ASSERT_EQ(PeekMessageA(&msg, 0, 0, 0, PM_REMOVE), 1);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
    // The cancelled loading thread has finished, and no thread is left running.
    EXPECT_EQ(CountThreadsLeftRunning(), 0);
}

}  // namespace
