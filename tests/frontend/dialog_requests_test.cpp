// The window thread's dialog requests answered by a scripted user: a stage
// opened, a replay saved and opened again, a name entered, each with the
// game thread held while the dialog runs.
#include "frontend_fixture.h"

#include "core/thread.h"
#include "core/timing.h"
#include "data/game_link.h"
#include "data/replay_log.h"
#include "data/stage_data.h"
#include "frontend/name_dialog.h"
#include "frontend/run_start.h"
#include "platform/ui/dialog_host.h"
#include "platform/win/key_state.h"
#include "shell/main_window.h"
#include "shell/system_ini.h"
#include "shell/user_records.h"

#include <atomic>

namespace {

namespace fs = std::filesystem;
using platform::ui::FileChooser;
using platform::ui::Form;

// Ticks counted by Ticker on the game thread and read by the test thread while it runs, hence
// atomic. It is never reset, so the tests only compare values read a short time apart.
std::atomic<int> s_nTicks{0};

// Body of the game thread for the hold test: each pass adds one tick and sleeps about a
// millisecond, so the count only grows while the thread runs. It returns once a WM_QUIT message is
// found in its own queue.
unsigned Ticker(void*)
{
    MSG msg;
    // The WM_QUIT..WM_QUIT filter with PM_REMOVE looks at and removes only that message; any other
    // message stays queued and does not end the loop.
    while (!PeekMessageA(&msg, 0, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        ++s_nTicks;
        Sleep(1);
    }
    return 0;
}

// Runs the main window's dialog handlers on the test thread, in a temp folder, with every dialog
// answered by scripts pushed onto m_User in the order the dialogs will open.
class DialogRequests : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp stops the test before any dialog runs.
        ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1);
        // The folders must exist before the files below are written into them.
        for (const char* szFolder : {"data/stg4", "user_data/rpl4"}) fs::create_directories(szFolder);
        // The stage folder gets one loadable stage, a file with a replay extension and a text
        // file. The listing test expects the first two in the stage dialog and notes.txt left out.
        m_Dir.WriteFile("data/stg4/free.stg4_844", fetest::PlayableStage());
        m_Dir.WriteFile("data/stg4/other.rpl4_844", "x");
        m_Dir.WriteFile("data/stg4/notes.txt", "x");
        RegisterFrontEndScenes();
        // These globals keep their values from test to test, so each one is reset to its default.
        // TearDown resets g_SystemIni again after the English cases.
        g_System = cEdSystem();
        g_SystemIni = cSystemIni();
        g_PlayRecord = cPlayRecord();
        g_Game.m_nPlayType = 0;
        // Every dialog opened from now on is answered by m_User. The previous responder is kept so
        // TearDown can put it back.
        m_pOld = platform::ui::SetDialogResponder(&m_User);
    }
    void TearDown() override
    {
        platform::ui::SetDialogResponder(m_pOld);
        // Ends the game thread that the hold test starts with thGame.Start.
        thGame.Exit();
        g_SystemIni = cSystemIni();
        // The name-entry test points this at a string local to its loop, so it is cleared before
        // that string is gone.
        g_pRankingEntryName = nullptr;
    }
    // Sends the request as the game thread would and returns its result.
    static int Ask(UINT uMsg, WPARAM wParam = 0)
    {
        // Both flags are cleared first, so a handler that never answers shows up as done == 0 and
        // not as a stale 1 from an earlier request.
        g_bRequestDone = 0;
        g_bRequestResult = 0;
        // WindowProc is called directly on the test thread, so the whole dialog, with its scripted
        // user, has run by the time it returns.
        g_MainWindow.WindowProc(uMsg, wParam, 0);
        EXPECT_EQ(g_bRequestDone.load(), 1);
        return g_bRequestResult.load();
    }
    // Gives the file names the chooser lists, in its own order, leaving folders out; the tests
    // compare this order exactly.
    static std::vector<std::string> Files(const FileChooser& chooser)
    {
        std::vector<std::string> names;
        for (const auto& e : chooser.Entries())
            if (!e.bFolder) names.push_back(e.name);
        return names;
    }

    testenv::cTempDir m_Dir;
    testenv::cFakeWindow m_Fake;
    // Answers dialogs in order from the scripts pushed with PushFile and PushForm.
    platform::ui::ScriptedDialogResponder m_User;
    platform::ui::DialogResponder* m_pOld = nullptr;
};

}  // namespace

// The title, and the words of the dialog (here what it says of a name that
// is not there, or of one that is there already), follow System.ini's
// English.
TEST_F(DialogRequests, EachFileRequestShowsItsFolderFilterAndTitle)
{
    // Two replays under different extensions: the open dialogs are expected to list both, the save
    // dialog only the .rpl4_844 one.
    m_Dir.WriteFile("user_data/rpl4/old.rpl4_840", "x");
    m_Dir.WriteFile("user_data/rpl4/new.rpl4_844", "x");
    // The save dialog's offered name is built from this stage file, so it is expected to begin
    // with "free".
    g_PlayRecord.SetStageFile("data\\stg4\\free.stg4_844", 0, 0, 0);
    struct Case {
        UINT uMsg;
        int bEnglish;
        const char* szTitle;
        const char* szFolder;
        std::vector<std::string> vecFiles;
        const char* szTyped;  // then confirmed
        const char* szSays;
    };
    // Each request is run once with Japanese and once with English. The opens are given a missing
    // name, so the dialog answers with its not-found message; the save is given an existing name,
    // so it asks whether to overwrite.
    const Case cases[] = {
        {WM_OPENSTAGE, 0, u8"ステージファイルの読み込み", "stg4", {"free.stg4_844", "other.rpl4_844"},
         "gone.stg4_844", u8"gone.stg4_844\nファイルが見つかりません。\nファイル名を確認してください。"},
        {WM_OPENREPLAY, 0, u8"リプレイファイルの読み込み", "rpl4", {"new.rpl4_844", "old.rpl4_840"},
         "gone.rpl4_844", u8"gone.rpl4_844\nファイルが見つかりません。\nファイル名を確認してください。"},
        {WM_SAVEREPLAY, 0, u8"リプレイファイルの保存", "rpl4", {"new.rpl4_844"},
         "new.rpl4_844", u8"new.rpl4_844 は既に存在します。\n上書きしますか？"},
        {WM_OPENSTAGE, 1, "load stage file", "stg4", {"free.stg4_844", "other.rpl4_844"},
         "gone.stg4_844", "gone.stg4_844\nFile not found.\nCheck the file name."},
        {WM_OPENREPLAY, 1, "load replay file", "rpl4", {"new.rpl4_844", "old.rpl4_840"},
         "gone.rpl4_844", "gone.rpl4_844\nFile not found.\nCheck the file name."},
        {WM_SAVEREPLAY, 1, "save replay file", "rpl4", {"new.rpl4_844"},
         "new.rpl4_844", "new.rpl4_844 already exists.\nDo you want to replace it?"},
    };
    for (const Case& c : cases) {
        // The language is set before Ask, so the title and message strings must be chosen when the
        // dialog opens.
        g_SystemIni.m_nEnglish = c.bEnglish;
        std::string strTitle, strFolder, strName, strSays;
        std::vector<std::string> vecFiles;
        // The script records the dialog's setup before typing, because typing changes Name. The
        // overwrite answer only matters for the save case, and Cancel then closes the dialog, so
        // every case ends with a result of 0.
        m_User.PushFile([&](FileChooser& chooser) {
            strTitle = chooser.Setup().title;
            strFolder = chooser.Folder().filename().string();
            strName = chooser.Name();
            vecFiles = Files(chooser);
            chooser.SetName(c.szTyped);
            chooser.Confirm();
            strSays = chooser.Message();
            chooser.AnswerOverwrite(false);
            chooser.Cancel();
        });
        EXPECT_EQ(Ask(c.uMsg), 0) << c.szTitle;  // cancelled
        EXPECT_EQ(strTitle, c.szTitle);
        EXPECT_EQ(strSays, c.szSays) << c.szTitle;
        EXPECT_EQ(strFolder, c.szFolder) << c.szTitle;
        EXPECT_EQ(vecFiles, c.vecFiles) << c.szTitle;
        // Saving offers a name made from the stage under the data version's extension.
        if (c.uMsg == WM_SAVEREPLAY) {
            // rfind with position 0 returns 0 only when the name begins with "free".
            EXPECT_EQ(strName.rfind("free", 0), 0u) << strName;
        }
        if (c.uMsg == WM_SAVEREPLAY) {
            EXPECT_EQ(fs::path(strName).extension(), ".rpl4_844");
        }
    }
}

TEST_F(DialogRequests, ChosenStageIsOpenedForFreePlay)
{
    // Chooses the stage written in SetUp, which PlayableStage builds with one player character
    // named "hero".
    m_User.PushFile([](FileChooser& chooser) {
        chooser.SetName("free.stg4_844");
        chooser.Confirm();
    });
    // 1 means a file was chosen and opened: world 1 is expected for free play, and the stage keeps
    // its path with backslashes as given by the data folder.
    EXPECT_EQ(Ask(WM_OPENSTAGE), 1);
    EXPECT_EQ(g_PlayRecord.m_nWorld, 1);
    EXPECT_EQ(g_PlayerChara.m_strName, "hero");
    EXPECT_EQ(g_Stage.m_strFileName, "data\\stg4\\free.stg4_844");
}

TEST_F(DialogRequests, AChosenFileItsLoaderRefusesEndsTheProgram)
{
    // A replay as the player writes it, then spoilt in two ways; a stage of
    // a later data version than this player's.
    ASSERT_EQ(StartStageFile("data\\stg4\\free.stg4_844", 0), 1);
    g_ReplayLog.Clear();
    const uint16_t aw[2] = {1, 0};
    g_ReplayLog.Record(aw);
    // The replay is written by the player's own writer, so its bytes are valid before they are
    // spoilt below.
    ASSERT_EQ(g_ReplayLog.WriteReplay("user_data\\rpl4\\good.rpl4_844", g_Stage, g_StageInfo, g_PlayRecord2), 1);
    const std::string replay = m_Dir.ReadFile("user_data/rpl4/good.rpl4_844");
    // Writes 900 into the first two bytes, low byte first: 900 is 0x0384, so 0x84 and then 0x03.
    // The bytes after them are left as they were.
    auto newer = [](std::string bytes) {
        bytes[0] = static_cast<char>(900 & 0xFF);
        bytes[1] = static_cast<char>(900 >> 8);
        return bytes;
    };
    // Half of a valid replay, so the loader runs out of data.
    m_Dir.WriteFile("user_data/rpl4/cut.rpl4_844", replay.substr(0, replay.size() / 2));
    m_Dir.WriteFile("user_data/rpl4/newer.rpl4_844", newer(replay));
    m_Dir.WriteFile("data/stg4/newer.stg4_844", newer(fetest::PlayableStage()));
    m_Dir.WriteFile("data/stg4/junk.stg4_844", "not a stage");
    struct Case {
        UINT uMsg;
        const char* szName;
    };
    const Case cases[] = {
        {WM_OPENREPLAY, "cut.rpl4_844"},
        {WM_OPENREPLAY, "newer.rpl4_844"},
        {WM_OPENSTAGE, "newer.stg4_844"},
        {WM_OPENSTAGE, "junk.stg4_844"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // The window counters are reset per case so each case's single message box and close are
        // counted alone. m_nFaultCloses is not reset and is expected to stay 0 throughout.
        m_Fake.m_nCloses = 0;
        m_Fake.m_nFailureCloses = 0;
        m_Fake.m_vecBoxes.clear();
        m_User.PushFile([&](FileChooser& chooser) {
            chooser.SetName(c.szName);
            // Confirm must report Chosen: the loader's refusal comes after the dialog has closed,
            // not inside it.
            ASSERT_EQ(chooser.Confirm(), FileChooser::Outcome::Chosen);
        });
        // The choice was made: the result says so, the loader's message
        // is shown and the program is asked to close.
        EXPECT_EQ(Ask(c.uMsg), 1);
        EXPECT_EQ(m_Fake.m_vecBoxes.size(), 1u);
        EXPECT_EQ(m_Fake.m_nCloses, 1);
        EXPECT_EQ(m_Fake.m_nFailureCloses, 1);
        EXPECT_EQ(m_Fake.m_nFaultCloses, 0);
    }
    // A cancelled dialog closes nothing.
    m_Fake.m_nCloses = 0;
    m_User.PushFile([](FileChooser& chooser) { chooser.Cancel(); });
    EXPECT_EQ(Ask(WM_OPENREPLAY), 0);
    EXPECT_EQ(m_Fake.m_nCloses, 0);
}

TEST_F(DialogRequests, AReplayThatCannotBeWrittenSaysSoAndTheRunGoesOn)
{
    // A running stage with one recorded frame gives the save something to write.
    ASSERT_EQ(StartStageFile("data\\stg4\\free.stg4_844", 0), 1);
    g_ReplayLog.Clear();
    const uint16_t aw[2] = {1, 0};
    g_ReplayLog.Record(aw);
    // The folder goes away once the name is chosen, before the replay is written.
    m_User.PushFile([](FileChooser& chooser) {
        // The folder is removed only after Confirm has fixed the name, so the failure happens
        // while writing, not while choosing.
        ASSERT_EQ(chooser.Confirm(), FileChooser::Outcome::Chosen);
        fs::remove_all("user_data/rpl4");
    });
    // The result is still 1 because a name was chosen. The failure is shown in one message box,
    // and, unlike a refused load, nothing is closed.
    EXPECT_EQ(Ask(WM_SAVEREPLAY, 0), 1);
    EXPECT_FALSE(fs::exists("user_data/rpl4"));
    EXPECT_EQ(m_Fake.m_vecBoxes.size(), 1u);
    EXPECT_EQ(m_Fake.m_nCloses, 0);
}

TEST_F(DialogRequests, SavedReplayIsPlayedBackFromItsFile)
{
    ASSERT_EQ(StartStageFile("data\\stg4\\free.stg4_844", 0), 1);
    g_ReplayLog.Clear();
    // Five frames holding i / 2 = 0, 0, 1, 1, 2, which form three runs of equal value; the
    // reloaded log is expected to hold three entries.
    for (uint16_t i = 0; i < 5; ++i) {
        const uint16_t aw[2] = {static_cast<uint16_t>(i / 2), 0};
        g_ReplayLog.Record(aw);
    }
    g_ReplayLog.m_nSeed = 1234;
    fs::path saved;
    m_User.PushFile([&](FileChooser& chooser) {
        ASSERT_EQ(chooser.Confirm(), FileChooser::Outcome::Chosen);
        // No name is typed, so the file is saved under the dialog's offered name. Chosen gives
        // that path for the checks below.
        saved = *chooser.Chosen();
    });
    ASSERT_EQ(Ask(WM_SAVEREPLAY, 0), 1);
    ASSERT_TRUE(fs::exists(saved));

    // Saving again under the same name asks first; no keeps the file.
    const auto before = fs::last_write_time(saved);
    m_User.PushFile([&](FileChooser& chooser) {
        chooser.SetName(saved.filename().string());
        // An existing name makes Confirm stop at AskOverwrite. Answering no makes the request
        // return 0 and leaves the file's write time unchanged.
        ASSERT_EQ(chooser.Confirm(), FileChooser::Outcome::AskOverwrite);
        chooser.AnswerOverwrite(false);
    });
    EXPECT_EQ(Ask(WM_SAVEREPLAY, 0), 0);
    EXPECT_EQ(fs::last_write_time(saved), before);

    // The log is cleared so that the seed and entries checked below can only come from the file.
    g_ReplayLog.Clear();
    m_User.PushFile([&](FileChooser& chooser) {
        chooser.SetName(saved.filename().string());
        chooser.Confirm();
    });
    ASSERT_EQ(Ask(WM_OPENREPLAY), 1);
    EXPECT_EQ(g_ReplayLog.m_nSeed, 1234);
    EXPECT_EQ(g_ReplayLog.m_vecDir.size(), 3u);
}

TEST_F(DialogRequests, NameEntryStoresWhatWasTyped)
{
    struct Case {
        const char* szName;
        int nPlayType;
        bool bRanking;
        std::vector<std::string> vecTyped;
        std::string strOption, strRanking;
        std::string strShownFirst;
    };
    // With PLAY_OPTION the typed text goes to the option name, compared byte for byte with the
    // given string. With a ranking string bound it goes there and the option name stays "aaa".
    // With neither, nothing shown and nothing changed.
    const Case cases[] = {
        {"from the options", PLAY_OPTION, false, {u8"山", u8"田", u8"太", u8"郎"}, "\x8E\x52\x93\x63\x91\xBE", "", "aaa"},
        {"for a ranking entry", PLAY_FREE, true, {"x", "y"}, "aaa", "xy", "abc"},
        {"nothing bound", PLAY_FREE, false, {"x"}, "aaa", "", ""},
    };
    for (const Case& c : cases) {
        g_OptionData.m_strPlayerName = "aaa";
        std::string strRanking = "abc";
        // The pointer is to a string local to this loop; TearDown clears it.
        g_pRankingEntryName = c.bRanking ? &strRanking : nullptr;
        g_Game.m_nPlayType = c.nPlayType;
        std::string strShown;
        int nStart = -1, nEnd = -1;
        // The script reads the text and selection as the dialog opens, types each piece, then
        // sends key 0x0D, after which the typed text is expected to be stored.
        m_User.PushForm([&](Form& form) {
            form.GetText(IDC_NAME_EDIT, strShown);
            form.GetSel(IDC_NAME_EDIT, nStart, nEnd);
            for (const std::string& s : c.vecTyped) form.TypeText(s);
            form.KeyDown(0x0D);
        });
        // Cleared so the check below shows this request set it.
        g_bNameEntryDone = 0;
        g_MainWindow.WindowProc(WM_NAMEENTRY, 0, 0);
        EXPECT_EQ(g_bNameEntryDone.load(), 1) << c.szName;
        EXPECT_EQ(strShown, c.strShownFirst) << c.szName;
        EXPECT_EQ(nStart, 0) << c.szName;  // shown selected
        // The whole shown text is expected to be selected, from 0 to its length in bytes.
        EXPECT_EQ(nEnd, static_cast<int>(c.strShownFirst.size())) << c.szName;
        EXPECT_EQ(g_OptionData.m_strPlayerName, c.strOption) << c.szName;
        // Only the ranking case binds a string to check.
        if (c.bRanking) {
            EXPECT_EQ(strRanking, c.strRanking) << c.szName;
        }
    }
}

TEST_F(DialogRequests, EnglishNameCaption)
{
    // English together with PLAY_OPTION selects the caption that is checked, leading spaces
    // included.
    g_SystemIni.m_nEnglish = 1;
    g_Game.m_nPlayType = PLAY_OPTION;
    std::string strCaption;
    m_User.PushForm([&](Form& form) { form.GetText(IDC_NAME_CAPTION, strCaption); });
    g_MainWindow.WindowProc(WM_NAMEENTRY, 0, 0);
    EXPECT_EQ(strCaption, "     Name");
}

TEST_F(DialogRequests, GameThreadIsHeldWhileTheDialogRuns)
{
    // The game thread runs Ticker; the wait for three ticks makes sure it is running before the
    // dialog opens.
    ASSERT_EQ(thGame.Start(Ticker, nullptr), 1);
    while (s_nTicks.load() < 3) Sleep(1);
    int nOpened = 0, nLater = 0;
    // Ticks are read as the dialog opens and 50 ms later; a thread left running would add many
    // ticks in that time at one per millisecond.
    m_User.PushFile([&](FileChooser&) {
        nOpened = s_nTicks.load();
        Sleep(50);
        nLater = s_nTicks.load();
    });
    Ask(WM_OPENSTAGE);
    // A tick already past its safe point may still count, then no more.
    EXPECT_LE(nLater, nOpened + 1);
    // The game thread goes on after the dialog.
    const int nAfter = s_nTicks.load();
    while (s_nTicks.load() <= nAfter) Sleep(1);
}

TEST_F(DialogRequests, OnePressOfTheReplayKeySavesOneReplay)
{
    ASSERT_EQ(StartStageFile("data\\stg4\\free.stg4_844", 0), 1);
    // Replay saving is switched on and one frame is recorded, so the replay key has something to
    // save.
    g_System.m_bReplay = 1;
    g_ReplayLog.Clear();
    const uint16_t aw[2] = {1, 0};
    g_ReplayLog.Record(aw);
    cGameLink* pOldLink = SetGameLink(nullptr);  // the keyboard's own table
    // Requests sent by CheckReplayKeys go through g_hWnd, so a window forwarding to the main
    // window's handler is registered and the old handle kept for the end.
    const HWND hOld = g_hWnd.load();
    g_hWnd = platform::RegisterWindow([](std::uint32_t uMsg, std::uintptr_t w, std::intptr_t l) -> std::intptr_t {
        return g_MainWindow.WindowProc(uMsg, w, l);
    });
    // The user saves at once, typing a key the game also knows.
    auto save = [](FileChooser& chooser) {
        platform::SetKeyDown('Z', true);
        platform::SetKeyDown('Z', false);
        chooser.Confirm();
    };
    // Steps: d F1 down, u F1 up, f one frame of play; then whether that
    // frame asked for a save ('S') or not ('.').
    struct Case {
        const char* szName;
        const char* szSteps;
        const char* szFrames;
    };
    const Case cases[] = {
        {"a tap saves once", "df uf f", "S.."},
        {"held on, no second save", "df f f f uf", "S...."},
        {"released and pressed again, a second", "df uf df f", "S.S."},
    };
    // Worked case "df uf f": F1 down with a frame gives S, F1 up with a frame gives '.', and one
    // more frame gives '.', so "S..". Spaces are skipped.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // The key table is cleared so one case's F1 state does not carry into the next.
        platform::ClearKeyTable();
        platform::ui::ScriptedDialogResponder user;
        // A new responder per case, with two saves pushed, enough for the most saves any case
        // expects.
        for (int i = 0; i < 2; ++i) user.PushFile(save);
        platform::ui::SetDialogResponder(&user);
        std::string frames;
        int nSaves = 0;
        for (const char* p = c.szSteps; *p; ++p) {
            // 'd' and 'u' only change key 0x70's state; only an 'f' step runs a frame.
            if (*p == 'd' || *p == 'u') platform::SetKeyDown(0x70, *p == 'd');
            if (*p != 'f') continue;
            // Each frame starts a key poll before the replay keys are checked, as a game frame
            // would.
            platform::BeginKeyPoll();
            const int bSaved = CheckReplayKeys();
            nSaves += bSaved;
            frames += bSaved ? 'S' : '.';
            // The key typed in the dialog stays there.
            EXPECT_GE(platform::AsyncKeyState('Z'), 0);
        }
        // m_User is put back before this case's local responder goes out of scope.
        platform::ui::SetDialogResponder(&m_User);
        EXPECT_EQ(frames, c.szFrames);
        // Every save showed exactly one dialog.
        EXPECT_EQ(user.Shown().size(), static_cast<size_t>(nSaves));
    }
    // Cleanup restores the window handle and game link changed at the start of the test.
    platform::ClearKeyTable();
    platform::UnregisterWindow(g_hWnd);
    g_hWnd = hOld;
    SetGameLink(pOldLink);
}
