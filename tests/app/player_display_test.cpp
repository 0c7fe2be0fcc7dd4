// The display under the window fails while the player runs, on a virtual
// X display of the test's own: the window is destroyed from outside, or the
// display goes away altogether.
#include "data/stage_data.h"
#include "player_process.h"
#include "virtual_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace apptest;

namespace {

class PlayerDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(XVFB)) GTEST_SKIP() << "no virtual X server (" << XVFB << ")";
        ASSERT_FALSE(m_Display.Name().empty());
        CopySampleGame(m_Dir, true, true);
        // SDL asks the session bus about input methods; without one, the bus
        // library keeps a failed attempt that a leak check would report.
        m_Dir.WriteFile("leaks.supp", "leak:libdbus-1.so\n");
    }
    std::vector<std::string> Environment() const
    {
        // A session bus that is not there: without any, the bus library
        // would fork a launcher for one from the player, whose threads may
        // hold locks the forked copy then waits for forever.
        return {"SDL_VIDEODRIVER=x11", "DISPLAY=" + m_Display.Name(),
                "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (m_Dir.Path() / "no-session-bus").string(),
                "LSAN_OPTIONS=suppressions=" + (m_Dir.Path() / "leaks.supp").string()};
    }
    testenv::cTempDir m_Dir;
    cVirtualDisplay m_Display;
};

}  // namespace

TEST_F(PlayerDisplay, AWindowDestroyedFromOutsideClosesInOrder)
{
    cPlayerProcess player(SLOW_PLAYER_EXE, {"--frame-ms", "500"}, "", Environment());
    ASSERT_TRUE(WaitForLog(m_Dir, "slow frame begins", 120s)) << ReadLog(m_Dir);
    ASSERT_GE(DestroyShownWindows(m_Display.Name()), 1);
    EXPECT_EQ(player.Wait(60s), 0);
    EXPECT_NE(ReadLog(m_Dir).find("Shutdown complete"), std::string::npos) << ReadLog(m_Dir);
    EXPECT_NE(player.Stderr().find("destroyed from outside"), std::string::npos) << player.Stderr();
    EXPECT_FALSE(HasSanitizerReport(player.Stderr())) << player.Stderr();
}

TEST_F(PlayerDisplay, ALostDisplayEndsTheProgramWithoutACrash)
{
    cPlayerProcess player(PLAYER_EXE, {}, "", Environment());
    ASSERT_TRUE(WaitForLog(m_Dir, "Start-up complete", 120s)) << ReadLog(m_Dir);
    m_Display.Kill();
    EXPECT_EQ(player.Wait(60s), 1);
    EXPECT_NE(ReadLog(m_Dir).find("the connection to the display was lost"), std::string::npos) << ReadLog(m_Dir);
    EXPECT_FALSE(HasSanitizerReport(player.Stderr())) << player.Stderr();
}

namespace {

// Waits until a window of that title is on the screen.
bool WaitForWindow(const std::string& strDisplay, const std::string& strTitle, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        for (const std::string& s : ShownWindowTitles(strDisplay))
            if (s == strTitle) return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

}  // namespace

TEST_F(PlayerDisplay, AQuestionOnTheScreenEndsWithThePlayer)
{
    struct Case {
        const char* szName;
        bool bSecondCopy;  // the question of a second copy, else the quit question
        int nSignal;
        bool bToGroup;  // Ctrl-C in a terminal reaches the whole process group
    };
    const Case cases[] = {
        {"the quit question, termination request", false, SIGTERM, false},
        {"the quit question, Ctrl-C", false, SIGINT, true},
        {"a second copy's question, termination request", true, SIGTERM, false},
        {"a second copy's question, Ctrl-C", true, SIGINT, true},
    };
    // A stage in a window: Escape asks before the player quits.
    m_Dir.WriteFile("System.ini", "Direct3D=1\nWindowMode=1\nExit\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // The running copy of a second copy's case needs no screen.
        cPlayerProcess first(c.bSecondCopy ? PLAYER_EXE : SLOW_PLAYER_EXE, {"data/stg4/Free.stg4"}, "",
                             c.bSecondCopy ? std::vector<std::string>{} : Environment(), true);
        ASSERT_TRUE(WaitForLog(m_Dir, "Start-up complete", 120s)) << ReadLog(m_Dir);
        std::optional<cPlayerProcess> second;
        cPlayerProcess* pAsking = &first;
        std::string strTitle = u8"終了確認";
        if (c.bSecondCopy) {
            second.emplace(PLAYER_EXE, std::vector<std::string>{}, "", Environment(), true);
            pAsking = &*second;
            strTitle = u8"二重起動";
        } else {
            first.Send("escape");
        }
        ASSERT_TRUE(WaitForWindow(m_Display.Name(), strTitle, 60s)) << pAsking->Stderr();

        if (c.bToGroup) {
            pAsking->SignalGroup(c.nSignal);
        } else {
            pAsking->Signal(c.nSignal);
        }
        EXPECT_EQ(pAsking->Wait(60s), 0);
        // Nothing of it is left, on the screen or among the processes.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!pAsking->GroupGone() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(50ms);
        EXPECT_TRUE(pAsking->GroupGone());
        EXPECT_TRUE(ShownWindowTitles(m_Display.Name()).empty());
        EXPECT_FALSE(HasSanitizerReport(pAsking->Stderr())) << pAsking->Stderr();
        if (c.bSecondCopy) {
            // The running copy goes on.
            EXPECT_EQ(first.Wait(0s), -1);
            first.Terminate();
            EXPECT_EQ(first.Wait(60s), 0);
        }
        std::filesystem::remove(m_Dir.Path() / "Report_Game.txt");
    }
}

TEST_F(PlayerDisplay, StartedOutsideAGameFolderThePlayerShowsItsMessageAlone)
{
    testenv::cTempDir empty;
    cPlayerProcess player(PLAYER_EXE, {}, "", Environment(), true);
    ASSERT_TRUE(WaitForWindow(m_Display.Name(), u8"エラー", 60s));
    // The message and no empty game window behind it.
    EXPECT_EQ(ShownWindowTitles(m_Display.Name()).size(), 1u);
    EXPECT_NE(player.Stderr().find("--game"), std::string::npos) << player.Stderr();
    player.Terminate();
    EXPECT_EQ(player.Wait(60s), 1);
    EXPECT_TRUE(ShownWindowTitles(m_Display.Name()).empty());
}

namespace {

bool WaitForNoWindow(const std::string& strDisplay, const std::string& strTitle, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        const auto titles = ShownWindowTitles(strDisplay);
        if (std::find(titles.begin(), titles.end(), strTitle) == titles.end()) return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

// The one window shown is the game's: it is given the keyboard, as a person
// clicking it would, and its title is returned in strGame.
void GiveTheGameTheKeyboard(const std::string& strDisplay, std::string& strGame)
{
    const std::vector<std::string> titles = ShownWindowTitles(strDisplay);
    ASSERT_EQ(titles.size(), 1u);
    strGame = titles[0];
    ASSERT_TRUE(FocusWindow(strDisplay, strGame));
    ASSERT_TRUE(WaitForFocus(strDisplay, strGame, 60s));
}

}  // namespace

// The display has none of the X server's own fonts and no window manager:
// each box still shows, holds the keyboard, and takes its answer from it.
TEST_F(PlayerDisplay, EveryBoxShowsAndTakesItsAnswerFromTheKeyboard)
{
    enum class Box { Quit, Error, SecondCopy };
    struct Case {
        const char* szName;
        Box box;
        const char* szKey;
        bool bYes;  // the key answers yes (or OK)
    };
    const Case cases[] = {
        {"the quit question, Enter", Box::Quit, "Return", true},
        {"the quit question, Escape", Box::Quit, "Escape", false},
        {"an error, Enter", Box::Error, "Return", true},
        {"a second copy's question, Enter", Box::SecondCopy, "Return", true},
        {"a second copy's question, Escape", Box::SecondCopy, "Escape", false},
    };
    // A stage in a window: closing asks first.
    m_Dir.WriteFile("System.ini", "Direct3D=1\nWindowMode=1\nExit\n");
    const std::string strQuit = u8"終了確認";
    const std::string strSecond = u8"二重起動";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        if (c.box == Box::Error) {
            // Started outside a game folder.
            testenv::cTempDir empty;
            cPlayerProcess player(PLAYER_EXE, {}, m_Dir.Path().string(), Environment());
            ASSERT_TRUE(WaitForFocus(m_Display.Name(), u8"エラー", 60s)) << player.Stderr();
            ASSERT_TRUE(PressKey(m_Display.Name(), c.szKey));
            EXPECT_EQ(player.Wait(60s), 1);
        } else if (c.box == Box::Quit) {
            cPlayerProcess player(SLOW_PLAYER_EXE, {"data/stg4/Free.stg4"}, "", Environment());
            ASSERT_TRUE(WaitForLog(m_Dir, "Start-up complete", 120s)) << ReadLog(m_Dir);
            player.Send("escape");
            ASSERT_TRUE(WaitForFocus(m_Display.Name(), strQuit, 60s)) << player.Stderr();
            ASSERT_TRUE(PressKey(m_Display.Name(), c.szKey));
            if (!c.bYes) {
                // The game goes on, and asks again at the next close.
                ASSERT_TRUE(WaitForNoWindow(m_Display.Name(), strQuit, 60s));
                EXPECT_EQ(player.Wait(0s), -1);
                player.Send("close");
                ASSERT_TRUE(WaitForFocus(m_Display.Name(), strQuit, 60s)) << player.Stderr();
                ASSERT_TRUE(PressKey(m_Display.Name(), "Return"));
            }
            EXPECT_EQ(player.Wait(60s), 0);
            EXPECT_NE(ReadLog(m_Dir).find("Shutdown complete"), std::string::npos) << ReadLog(m_Dir);
        } else {
            // The running copy needs no screen; the second plays another folder.
            cPlayerProcess first(PLAYER_EXE, {});
            ASSERT_TRUE(WaitForLog(m_Dir, "Start-up complete", 120s)) << ReadLog(m_Dir);
            testenv::cTempDir other;
            CopySampleGame(other, true, true);
            cPlayerProcess second(PLAYER_EXE, {"--game", other.Path().string()}, m_Dir.Path().string(),
                                  Environment());
            ASSERT_TRUE(WaitForFocus(m_Display.Name(), strSecond, 60s)) << second.Stderr();
            ASSERT_TRUE(PressKey(m_Display.Name(), c.szKey));
            if (c.bYes) {
                EXPECT_EQ(first.Wait(60s), 0);
                ASSERT_TRUE(WaitForLog(other, "Start-up complete", 120s)) << ReadLog(other);
                second.Terminate();
                EXPECT_EQ(second.Wait(60s), 0);
            } else {
                EXPECT_EQ(second.Wait(60s), 0);
                EXPECT_EQ(first.Wait(0s), -1);
                first.Terminate();
                EXPECT_EQ(first.Wait(60s), 0);
            }
        }
        EXPECT_TRUE(ShownWindowTitles(m_Display.Name()).empty());
        std::filesystem::remove(m_Dir.Path() / "Report_Game.txt");
    }
}

namespace {

// A copy of the sample game's free stage, wider than play can hold.
void WriteStageTooLargeForPlay(const std::string& strPath)
{
    cEdStage stage;
    ASSERT_EQ(stage.LoadFromFile("data\\stg4\\Free.stg4_844"), 1);
    stage.m_nWidth = (1 << 20) + 1;
    ASSERT_EQ(stage.SaveToFile(strPath.c_str()), 1);
}

}  // namespace

// A stage named at start whose set-up fails, in a window: its box says why,
// and once it is answered the program ends, asking nothing more, with a
// status other than 0.
TEST_F(PlayerDisplay, AStageThatCannotBeSetUpEndsTheProgramOnceItsBoxIsAnswered)
{
    struct Case {
        const char* szName;
        const char* szIni;
        bool bTooLarge;  // a stage too large for play, else a picture of play missing
    };
    const Case cases[] = {
        {"a picture of play missing, device way", "Direct3D=1\nWindowMode=1\nExit\n", false},
        {"a picture of play missing, blitter way", "Direct3D=0\nWindowMode=1\nExit\n", false},
        {"a stage too large for play", "Direct3D=1\nWindowMode=1\nExit\n", true},
    };
    const std::string strQuit = u8"終了確認";
    const std::filesystem::path picture = m_Dir.Path() / "bmp" / "Character1.bmp";
    const std::filesystem::path kept = m_Dir.Path() / "Character1.bmp.kept";
    std::filesystem::rename(picture, kept);
    ASSERT_NO_FATAL_FAILURE(WriteStageTooLargeForPlay("data\\stg4\\Huge.stg4"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        m_Dir.WriteFile("System.ini", c.szIni);
        if (c.bTooLarge) std::filesystem::copy_file(kept, picture);
        cPlayerProcess player(PLAYER_EXE, {c.bTooLarge ? "data/stg4/Huge.stg4" : "data/stg4/Free.stg4"}, "",
                              Environment());
        ASSERT_TRUE(WaitForFocus(m_Display.Name(), u8"エラー", 120s)) << player.Stderr() << ReadLog(m_Dir);
        // The box is the stage's: start-up went through.
        EXPECT_NE(ReadLog(m_Dir).find("Start-up complete"), std::string::npos) << ReadLog(m_Dir);
        ASSERT_TRUE(PressKey(m_Display.Name(), "Return"));
        // The program ends; no question comes first.
        bool bAsked = false;
        int nExit = -1;
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (nExit == -1 && !bAsked && std::chrono::steady_clock::now() < deadline) {
            const std::vector<std::string> titles = ShownWindowTitles(m_Display.Name());
            bAsked = std::find(titles.begin(), titles.end(), strQuit) != titles.end();
            nExit = player.Wait(1s);
        }
        EXPECT_FALSE(bAsked);
        // It ends by itself, and its status says that a failure ended it.
        EXPECT_GT(nExit, 0);
        EXPECT_NE(ReadLog(m_Dir).find("Shutdown complete"), std::string::npos) << ReadLog(m_Dir);
        EXPECT_TRUE(ShownWindowTitles(m_Display.Name()).empty());
        EXPECT_FALSE(HasSanitizerReport(player.Stderr())) << player.Stderr();
        if (c.bTooLarge) std::filesystem::remove(picture);
        std::filesystem::remove(m_Dir.Path() / "Report_Game.txt");
    }
}

// Escape held down in a stage in a window: the server repeats it, and the
// repeats answer nothing. One question stands until a new press answers it.
TEST_F(PlayerDisplay, AHeldEscapeLeavesOneQuestion)
{
    m_Dir.WriteFile("System.ini", "Direct3D=1\nWindowMode=1\nExit\n");
    const std::string strQuit = u8"終了確認";
    cPlayerProcess player(SLOW_PLAYER_EXE, {"data/stg4/Free.stg4"}, "", Environment());
    ASSERT_TRUE(WaitForLog(m_Dir, "Start-up complete", 120s)) << ReadLog(m_Dir);
    std::string strGame;
    ASSERT_NO_FATAL_FAILURE(GiveTheGameTheKeyboard(m_Display.Name(), strGame));

    // The question takes five of the repeats and stays.
    EXPECT_EQ(HoldKeyOnWindow(m_Display.Name(), "Escape", strQuit, 5, 60s), 5);
    const std::vector<std::string> after = ShownWindowTitles(m_Display.Name());
    EXPECT_EQ(std::count(after.begin(), after.end(), strQuit), 1);
    EXPECT_EQ(player.Wait(0s), -1);

    // A new press answers "no": the game goes on and has the keyboard back.
    ASSERT_TRUE(PressKey(m_Display.Name(), "Escape"));
    ASSERT_TRUE(WaitForNoWindow(m_Display.Name(), strQuit, 60s));
    EXPECT_TRUE(WaitForFocus(m_Display.Name(), strGame, 60s));
    EXPECT_EQ(player.Wait(0s), -1);
    player.Send("close");
    ASSERT_TRUE(WaitForFocus(m_Display.Name(), strQuit, 60s)) << player.Stderr();
    ASSERT_TRUE(PressKey(m_Display.Name(), "Return"));
    EXPECT_EQ(player.Wait(60s), 0);
    EXPECT_FALSE(HasSanitizerReport(player.Stderr())) << player.Stderr();
}

// A second copy asks before it has a window of its own, in another process;
// however its question ends, the running copy has the keyboard again and
// takes keys as before, with no window manager to hand it back.
TEST_F(PlayerDisplay, AfterASecondCopysQuestionTheRunningCopyHasTheKeyboardAgain)
{
    struct Case {
        const char* szName;
        bool bCtrlC;  // ended by Ctrl-C in its terminal, else answered "no" by Escape
    };
    const Case cases[] = {
        {"answered no", false},
        {"ended by Ctrl-C", true},
    };
    m_Dir.WriteFile("System.ini", "Direct3D=1\nWindowMode=1\nExit\n");
    const std::string strQuit = u8"終了確認";
    const std::string strSecond = u8"二重起動";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        cPlayerProcess first(SLOW_PLAYER_EXE, {"data/stg4/Free.stg4"}, "", Environment());
        ASSERT_TRUE(WaitForLog(m_Dir, "Start-up complete", 120s)) << ReadLog(m_Dir);
        std::string strGame;
        ASSERT_NO_FATAL_FAILURE(GiveTheGameTheKeyboard(m_Display.Name(), strGame));

        testenv::cTempDir other;
        CopySampleGame(other, true, true);
        cPlayerProcess second(PLAYER_EXE, {"--game", other.Path().string()}, m_Dir.Path().string(), Environment(),
                              true);
        ASSERT_TRUE(WaitForFocus(m_Display.Name(), strSecond, 60s)) << second.Stderr();
        if (c.bCtrlC) {
            second.SignalGroup(SIGINT);
        } else {
            ASSERT_TRUE(PressKey(m_Display.Name(), "Escape"));
        }
        EXPECT_EQ(second.Wait(60s), 0);

        EXPECT_TRUE(WaitForFocus(m_Display.Name(), strGame, 60s));
        // As a person sees it: Escape asks the running copy's question.
        ASSERT_TRUE(PressKey(m_Display.Name(), "Escape"));
        ASSERT_TRUE(WaitForFocus(m_Display.Name(), strQuit, 60s)) << first.Stderr();
        ASSERT_TRUE(PressKey(m_Display.Name(), "Return"));
        EXPECT_EQ(first.Wait(60s), 0);
        EXPECT_TRUE(ShownWindowTitles(m_Display.Name()).empty());
        std::filesystem::remove(m_Dir.Path() / "Report_Game.txt");
    }
}

namespace {

// The file chooser stands over the game window: its list, empty in a
// folder without replays, shows the dialogs' plain grey across the middle
// of the client area.
bool ChooserShown(const std::string& strDisplay, unsigned long window)
{
    const ClientPicture picture = TakeClientPicture(strDisplay, window);
    if (picture.width != 640 || picture.height != 480) return false;
    for (int y : {150, 230, 310})
        for (int x : {100, 220, 340, 460, 540})
            if (picture.pixels[static_cast<size_t>(y) * 640 + x] != 0xF0F0F0) return false;
    return true;
}

template <typename Pred>
bool WaitUntil(Pred pred, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (pred()) return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

}  // namespace

// In a frame of a window manager, once a dialog has run (here the replay
// save of F1), Escape answers nothing: the save dialog neither closes nor
// forgets the name typed after it, and the close box's question waits for
// its answer.
TEST_F(PlayerDisplay, UnderAWindowManagerEscapeAnswersNothingOnceADialogHasRun)
{
    if (!std::filesystem::exists(FRAMING_WM)) GTEST_SKIP() << "no framing window manager (" << FRAMING_WM << ")";
    cWindowManager wm(m_Display.Name());
    ASSERT_TRUE(wm.WaitUntilManaging(60));
    m_Dir.WriteFile("System.ini", "Direct3D=1\nWindowMode=1\nExit\n");
    cPlayerProcess player(SLOW_PLAYER_EXE, {"data/stg4/Free.stg4"}, "", Environment());
    ASSERT_TRUE(WaitForLog(m_Dir, "Start-up complete", 120s)) << ReadLog(m_Dir);
    std::vector<unsigned long> windows;
    ASSERT_TRUE(WaitUntil([&] { return (windows = ManagedWindows(m_Display.Name())).size() == 1; }, 60s));
    const unsigned long game = windows[0];
    const std::string strGame = ManagedWindowTitle(m_Display.Name(), game);
    FocusManagedWindow(m_Display.Name(), game);
    ASSERT_TRUE(WaitForFocus(m_Display.Name(), strGame, 60s));

    // The stage's first frames have nothing to save yet: F1 until it asks.
    ASSERT_TRUE(WaitUntil(
        [&] {
            PressKey(m_Display.Name(), "F1");
            for (int i = 0; i < 10; ++i) {
                if (ChooserShown(m_Display.Name(), game)) return true;
                std::this_thread::sleep_for(100ms);
            }
            return false;
        },
        120s));
    ASSERT_TRUE(PressKey(m_Display.Name(), "Escape"));
    for (const char* szKey : {"z", "z", "z", "Return"}) {
        ASSERT_TRUE(PressKey(m_Display.Name(), szKey));
    }
    EXPECT_TRUE(WaitUntil([&] { return std::filesystem::exists(m_Dir.Path() / "user_data/rpl4/zzz.rpl4_844"); }, 60s));
    ASSERT_TRUE(WaitUntil([&] { return !ChooserShown(m_Display.Name(), game); }, 60s));

    const std::string strQuit = u8"終了確認";
    player.Send("close");
    ASSERT_TRUE(WaitForFocus(m_Display.Name(), strQuit, 60s)) << player.Stderr();
    ASSERT_TRUE(PressKey(m_Display.Name(), "Escape"));
    ASSERT_TRUE(PressKey(m_Display.Name(), "Return"));
    EXPECT_EQ(player.Wait(60s), 0);
    EXPECT_NE(ReadLog(m_Dir).find("Shutdown complete"), std::string::npos) << ReadLog(m_Dir);
    EXPECT_FALSE(HasSanitizerReport(player.Stderr())) << player.Stderr();
}
