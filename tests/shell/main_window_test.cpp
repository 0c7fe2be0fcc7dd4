#include "audio/ds_sound.h"
#include "core/report_log.h"
#include "core/thread.h"
#include "core/timing.h"
#include "data/database.h"
#include "data/play_record.h"
#include "data/replay_requests.h"
#include "data/test_play_flag.h"
#include "core/main_window_service_link.h"
#include "platform/win/message_box.h"
#include "platform/win/messages.h"
#include "platform/win/window_registry.h"
#include "shell/game.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"
#include "shell/system_ini.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace {

std::mutex s_Mutex;
std::vector<std::string> s_Ended;

// A worker that waits for its WM_QUIT and writes down that it ended.
template <int N>
unsigned Worker(void*)
{
    MSG msg;
    while (GetMessageA(&msg, 0, 0, 0)) {
    }
    std::lock_guard<std::mutex> lock(s_Mutex);
    s_Ended.push_back(std::to_string(N));
    return 0;
}

class WindowProc : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(CreateReportLog("log.txt"), 1);
        s_Ended.clear();
        g_bTestPlay = 0;
        g_bWindowMode = 1;
        g_bRunning = 0;
        g_Game.m_nScene = SCENE_TITLE;
    }
    void TearDown() override
    {
        for (cThread* p : {&thLoadStage, &thPause, &thRanking, &thGame}) p->Exit();
        SetPauseCloseHandler(nullptr);
    }
    // The window goes; the exit status its WM_QUIT carries (-1 for none).
    static int QuitStatusAfterDestroy()
    {
        g_MainWindow.WindowProc(WM_DESTROY, 0, 0);
        MSG msg;
        if (PeekMessageA(&msg, 0, WM_QUIT, WM_QUIT, PM_REMOVE) != 1) return -1;
        return static_cast<int>(msg.wParam);
    }
    testenv::cTempDir m_Dir;
    testenv::cFakeWindow m_Window;
};

}  // namespace

TEST_F(WindowProc, CloseConfirmationTable)
{
    struct Case {
        int bTestPlay, bWindowMode, nScene, nAnswer;
        WPARAM wParam;
        bool bAsked, bClosed;
    };
    const Case cases[] = {
        {0, 1, SCENE_TITLE, IDNO, 0, false, true},    // the title closes at once
        {0, 1, SCENE_WORLDMAP, IDNO, 0, true, false}, // elsewhere the user is asked
        {0, 1, SCENE_STAGE, IDYES, 0, true, true},
        {0, 0, SCENE_STAGE, IDNO, 0, false, true},    // full screen never asks
        {1, 1, SCENE_STAGE, IDNO, 0, false, true},    // nor does test play
        {0, 1, SCENE_STAGE, IDNO, platform::kCloseBySignal, false, true},  // nor Ctrl-C
        {0, 1, SCENE_STAGE, IDNO, platform::kCloseByFault, false, true},   // nor a thread a fault ended
        {0, 1, SCENE_STAGE, IDNO, platform::kCloseByChoice, false, true},  // nor the end chosen in a menu
        // A failure the game has reported asks where any close asks.
        {0, 1, SCENE_TITLE, IDNO, platform::kCloseByFailure, false, true},
        {0, 1, SCENE_WORLDMAP, IDNO, platform::kCloseByFailure, true, false},
        {0, 1, SCENE_STAGE, IDYES, platform::kCloseByFailure, true, true},
        {0, 0, SCENE_STAGE, IDNO, platform::kCloseByFailure, false, true},
        {1, 1, SCENE_STAGE, IDNO, platform::kCloseByFailure, false, true},
    };
    for (const Case& c : cases) {
        g_bTestPlay = c.bTestPlay;
        g_bWindowMode = c.bWindowMode;
        g_Game.m_nScene = c.nScene;
        m_Window.m_nAnswer = c.nAnswer;
        m_Window.m_vecBoxes.clear();
        ASSERT_EQ(thGame.Start(Worker<4>, nullptr), 1);
        g_MainWindow.WindowProc(WM_CLOSE, c.wParam, 0);
        EXPECT_EQ(!m_Window.m_vecBoxes.empty(), c.bAsked) << c.nScene;
        EXPECT_EQ(!thGame.m_hThread, c.bClosed) << c.nScene;
        thGame.Exit();
    }
    g_Game.m_nScene = SCENE_TITLE;
}

TEST_F(WindowProc, ThreadsEndInTheirOrder)
{
    ASSERT_EQ(thGame.Start(Worker<4>, nullptr), 1);
    ASSERT_EQ(thRanking.Start(Worker<3>, nullptr), 1);
    ASSERT_EQ(thLoadStage.Start(Worker<1>, nullptr), 1);
    g_MainWindow.WindowProc(WM_CLOSE, 0, 0);
    const std::vector<std::string> want{"1", "3", "4"};
    EXPECT_EQ(s_Ended, want);
}

TEST_F(WindowProc, CloseWhilePauseThreadRunsIsHandedToThePlayScene)
{
    // A message window is open on a stage: the close goes to the play scene,
    // whose next frame closes again; a close once decided is not asked again.
    struct Case {
        const char* szName;
        WPARAM wParam;
        int nAnswer;
        int nAborts;
        size_t nQuestions;
    };
    const Case cases[] = {
        {"termination signal", platform::kCloseBySignal, IDNO, 1, 0},
        {"Escape, answered yes", 0, IDYES, 1, 1},
        {"Escape, answered no", 0, IDNO, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        s_Ended.clear();
        g_Game.m_nScene = SCENE_STAGE;
        m_Window.m_nAnswer = c.nAnswer;
        m_Window.m_vecBoxes.clear();
        int nAborts = 0;
        SetPauseCloseHandler([&] { ++nAborts; });
        ASSERT_EQ(thGame.Start(Worker<4>, nullptr), 1);
        ASSERT_EQ(thPause.Start(Worker<2>, nullptr), 1);
        g_MainWindow.WindowProc(WM_CLOSE, c.wParam, 0);
        EXPECT_EQ(nAborts, c.nAborts);
        EXPECT_TRUE(static_cast<bool>(thGame.m_hThread));
        if (c.nAborts) {
            thPause.Wait();
            EXPECT_EQ(s_Ended, std::vector<std::string>{"2"});
            // The play scene's own close after the abort.
            g_MainWindow.WindowProc(WM_CLOSE, 0, 0);
            EXPECT_FALSE(thGame.m_hThread);
        }
        EXPECT_EQ(m_Window.m_vecBoxes.size(), c.nQuestions);
        thPause.Exit();
        thGame.Exit();
    }
    g_Game.m_nScene = SCENE_TITLE;
}

// The exit status tells whoever started the program whether a failure
// ended it: 1 after a close for a fault, or for a failure the game has
// reported once its question (where it is asked) is answered yes; 0 after
// any close a person asked for or agreed to, also when the close was
// handed to the play scene while a command waited and the scene's own
// close followed.
TEST_F(WindowProc, TheQuitStatusSaysWhetherAFailureEndedTheProgram)
{
    struct Case {
        const char* szName;
        WPARAM wParam;
        int nScene;
        bool bCommandWaits;
        int nStatus;
    };
    const Case cases[] = {
        {"a fault", platform::kCloseByFault, SCENE_STAGE, false, 1},
        {"Escape, answered yes", 0, SCENE_STAGE, false, 0},
        {"the end chosen in the pause menu", platform::kCloseByChoice, SCENE_STAGE, false, 0},
        {"termination signal", platform::kCloseBySignal, SCENE_STAGE, false, 0},
        {"a fault while a command waits", platform::kCloseByFault, SCENE_STAGE, true, 1},
        {"termination signal while a command waits", platform::kCloseBySignal, SCENE_STAGE, true, 0},
        {"the title's quit", 0, SCENE_TITLE, false, 0},
        {"a failure on the title", platform::kCloseByFailure, SCENE_TITLE, false, 1},
        {"a failure on the world map, answered yes", platform::kCloseByFailure, SCENE_WORLDMAP, false, 1},
        {"a failure while a command waits, answered yes", platform::kCloseByFailure, SCENE_STAGE, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        g_Game.m_nScene = c.nScene;
        m_Window.m_nAnswer = IDYES;
        SetPauseCloseHandler([] {});
        ASSERT_EQ(thGame.Start(Worker<4>, nullptr), 1);
        if (c.bCommandWaits) {
            ASSERT_EQ(thPause.Start(Worker<2>, nullptr), 1);
        }
        g_MainWindow.WindowProc(WM_CLOSE, c.wParam, 0);
        if (c.bCommandWaits) {
            thPause.Wait();
            g_MainWindow.WindowProc(WM_CLOSE, 0, 0);
        }
        EXPECT_FALSE(thGame.m_hThread);
        EXPECT_EQ(QuitStatusAfterDestroy(), c.nStatus);
        thPause.Exit();
    }
    g_Game.m_nScene = SCENE_TITLE;
}

// A "no" to the question after a failure plays on and decides nothing: the
// close that ends the program later decides its status.
TEST_F(WindowProc, AfterAFailureAnsweredNoTheCloseThatEndsTheProgramDecidesItsStatus)
{
    struct Close {
        WPARAM wParam;
        int nAnswer;
    };
    struct Case {
        const char* szName;
        Close first;  // answered no: the program goes on
        Close last;   // answered yes: the program ends
        int nStatus;
    };
    const Case cases[] = {
        {"a failure, then Escape", {platform::kCloseByFailure, IDNO}, {0, IDYES}, 0},
        {"a failure, then another", {platform::kCloseByFailure, IDNO}, {platform::kCloseByFailure, IDYES}, 1},
        {"Escape, then a failure", {0, IDNO}, {platform::kCloseByFailure, IDYES}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        g_Game.m_nScene = SCENE_WORLDMAP;
        m_Window.m_vecBoxes.clear();
        ASSERT_EQ(thGame.Start(Worker<4>, nullptr), 1);
        m_Window.m_nAnswer = c.first.nAnswer;
        g_MainWindow.WindowProc(WM_CLOSE, c.first.wParam, 0);
        EXPECT_EQ(m_Window.m_vecBoxes.size(), 1u);
        EXPECT_TRUE(static_cast<bool>(thGame.m_hThread));
        m_Window.m_nAnswer = c.last.nAnswer;
        g_MainWindow.WindowProc(WM_CLOSE, c.last.wParam, 0);
        EXPECT_EQ(m_Window.m_vecBoxes.size(), 2u);
        EXPECT_FALSE(thGame.m_hThread);
        EXPECT_EQ(QuitStatusAfterDestroy(), c.nStatus);
        thGame.Exit();
    }
    g_Game.m_nScene = SCENE_TITLE;
}

TEST_F(WindowProc, WindowPlacementIsSavedOnlyWhileRunningInAWindow)
{
    g_SystemIni.m_nWindowMode = 1;
    g_MainWindow.WindowProc(WM_CLOSE, 0, 0);
    EXPECT_FALSE(std::filesystem::exists("user_data/Window.dat"));
    g_SystemIni.m_nWindowMode = 0;
}

TEST_F(WindowProc, RequestsAreAnsweredOnEveryPath)
{
    for (UINT uMsg : {WM_OPENSTAGE, WM_OPENREPLAY, WM_SAVEREPLAY}) {
        g_bRequestDone = 0;
        g_bRequestResult = 1;
        g_MainWindow.WindowProc(uMsg, 0, 0);
        EXPECT_EQ(g_bRequestDone.load(), 1) << uMsg;
        EXPECT_EQ(g_bRequestResult.load(), 0) << uMsg;
    }
    g_bNameEntryDone = 0;
    g_MainWindow.WindowProc(WM_NAMEENTRY, 0, 0);
    EXPECT_EQ(g_bNameEntryDone.load(), 1);

    // Music is off (the manager is not initialised): the stage entry is
    // still recorded.
    g_Database.m_vecBgm.resize(8);
    g_MainWindow.WindowProc(WM_PLAYBGM, 4, 7);
    EXPECT_EQ(g_PlayRecord.m_nCurBgm, 7);
    g_MainWindow.WindowProc(WM_PLAYBGM, 5, 3);
    EXPECT_EQ(g_PlayRecord.m_nCurBgm, 7);
    g_Database.m_vecBgm.clear();
}

TEST_F(WindowProc, ABadSoundIndexIsLoggedClosesAndPlaysEntryZero)
{
    g_SoundList.clear();
    g_SoundList.resize(17);
    g_MainWindow.WindowProc(WM_PLAYSOUND, 3, 0);
    EXPECT_EQ(m_Window.m_nCloses, 0);
    g_MainWindow.WindowProc(WM_PLAYSOUND, 40, 0);
    EXPECT_EQ(m_Window.m_nCloses, 1);
    EXPECT_NE(m_Dir.ReadFile("log.txt").find("err V[40] ( 17 , "), std::string::npos);
    g_SoundList.clear();
}

TEST_F(WindowProc, EscapeAsksForTheCloseAndDestroyQuits)
{
    // A window of this thread stands for the main window, so what Escape
    // posts to it can be taken from this thread's queue.
    const HWND hWnd = platform::RegisterWindow([](std::uint32_t, std::uintptr_t, std::intptr_t) { return 0; });
    g_MainWindow.m_hWnd = hWnd;
    g_MainWindow.WindowProc(WM_KEYDOWN, 'A', 0);
    g_MainWindow.WindowProc(WM_KEYDOWN, 0x1B, 0);
    MSG msg;
    ASSERT_EQ(PeekMessageA(&msg, 0, 0, 0, PM_REMOVE), 1);
    EXPECT_EQ(msg.hwnd, hWnd);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_CLOSE));
    EXPECT_EQ(PeekMessageA(&msg, 0, 0, 0, PM_REMOVE), 0) << "only Escape asks";
    platform::UnregisterWindow(hWnd);
    g_MainWindow.m_hWnd = 0;

    g_MainWindow.WindowProc(WM_ACTIVATEAPP, 0, 0);
    EXPECT_EQ(g_bActive.load(), 0);
    g_MainWindow.WindowProc(WM_ACTIVATEAPP, 1, 0);
    EXPECT_EQ(g_bActive.load(), 1);
    g_MainWindow.WindowProc(WM_DESTROY, 0, 0);
    EXPECT_EQ(g_hWnd.load(), 0u);
    ASSERT_EQ(PeekMessageA(&msg, 0, 0, 0, PM_REMOVE), 1);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
}

// The quit question in either language, as the box shows it: the text, the
// caption and the buttons speak the game's language.
TEST(QuitQuestion, SpeaksTheGamesLanguage)
{
    struct Case {
        int bEnglish;
        platform::BoxLanguage language;
        const char* szText;
        const char* szCaption;
    };
    const Case cases[] = {
        {0, platform::BoxLanguage::Japanese, u8"終了しますか？\n", u8"終了確認"},
        {1, platform::BoxLanguage::English, "Would you like to quit?\n", "End confirmation"},
    };
    cMainWindowServiceLink link;
    cMainWindowLink* pPreviousLink = SetMainWindowLink(&link);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szCaption);
        platform::ScriptedBoxResponder responder;
        platform::BoxResponder* pPrevious = platform::SetBoxResponder(&responder);
        // As start-up sets it from System.ini.
        platform::SetBoxLanguage(c.language);
        responder.Push(platform::BoxAnswer::Yes);
        EXPECT_EQ(ConfirmQuit(c.bEnglish), 1);
        platform::SetBoxResponder(pPrevious);
        platform::SetBoxLanguage(platform::BoxLanguage::Japanese);
        const auto shown = responder.Shown();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, c.szText);
        EXPECT_EQ(shown[0].caption, c.szCaption);
        EXPECT_EQ(shown[0].buttons, platform::BoxButtons::YesNo);
        EXPECT_EQ(shown[0].language, c.language);
    }
    SetMainWindowLink(pPreviousLink);
}
