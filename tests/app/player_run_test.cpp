/*
 * Runs the built player as a child process against a fresh copy of the sample game in a temporary
 * folder, then checks what it leaves behind: its exit status, the report log, its standard output
 * and error, and the files it writes. Most tests wait for "Start-up complete" in the log before
 * acting, end the player with Terminate and expect status 0. Failures at start-up must end on
 * their own with status 1, and command-line errors with 2. Table tests repeat the same steps in a
 * new folder for each case, and SCOPED_TRACE names the case in any failure.
 */
#include "player_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

using namespace apptest;
namespace fs = std::filesystem;

// The baseline run: start, wait for the start-up line in the log, let it run, end it with
// Terminate, and expect a clean status 0 with the shutdown line logged.
TEST(PlayerRun, StartsOnTheSampleGameAndEndsCleanlyOnSigterm)
{
    testenv::cTempDir dir;
    CopySampleGame(dir, true, true);
    cPlayerProcess player(PLAYER_EXE, {});
    ASSERT_TRUE(player.Started());
    ASSERT_TRUE(WaitForLog(dir, "Start-up complete", 30s)) << ReadLog(dir);
    // Two seconds of running make the termination arrive after frames have been drawn, not during
    // start-up.
    std::this_thread::sleep_for(2s);
    player.Terminate();
    EXPECT_EQ(player.Wait(30s), 0);
    const std::string log = ReadLog(dir);
    // rfind with position 0 matches only at the very start, so this checks that the version line
    // is the first line of the log, with Windows line endings.
    EXPECT_EQ(log.rfind("App : ver 844\r\n", 0), 0u);
    EXPECT_NE(log.find("Mode : Window"), std::string::npos);
    EXPECT_NE(log.find("Shutdown complete"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(dir.Path() / "user_data" / "rpl4"));
    // The whole error stream is compared, so any extra line, such as one from the sound library,
    // fails this test.
    EXPECT_EQ(player.Stderr(), "player: no sound device, sound is off (audio driver dummy plays nowhere)\n");
}

TEST(PlayerRun, SoundProbingLeavesOneLineOfItsOwnAtMost)
{
    testenv::cTempDir dir;
    CopySampleGame(dir, true, true);
    // The sound library's own probing would print a line for every device it
    // cannot open; the leak check is off for that library's caches.
    cPlayerProcess player(PLAYER_EXE, {}, "", {"SDL_AUDIODRIVER=alsa", "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_TRUE(WaitForLog(dir, "Start-up complete", 30s)) << ReadLog(dir);
    player.Terminate();
    EXPECT_EQ(player.Wait(30s), 0);
    const std::string err = player.Stderr();
    // No diagnostics from the ALSA library may get through, and allowing at most one newline
    // leaves room only for the player's own notice.
    EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << err;
    EXPECT_LE(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// SDL's disk driver writes what the sound device plays (32-bit floats) to a
// file: the title scene's music must be in it.
TEST(PlayerRun, TheTitleMusicReachesTheSoundDevice)
{
    testenv::cTempDir dir;
    CopySampleGame(dir, true, true);
    const fs::path out = dir.Path() / "device.raw";
    cPlayerProcess player(PLAYER_EXE, {}, "", {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + out.string()});
    ASSERT_TRUE(player.Started());
    ASSERT_TRUE(WaitForLog(dir, "Start-up complete", 30s)) << ReadLog(dir);
    std::this_thread::sleep_for(3s);
    player.Terminate();
    EXPECT_EQ(player.Wait(30s), 0);
    const std::string raw = dir.ReadFile("device.raw");
    // Integer division drops a trailing partial float, and memcpy copies only whole samples, read
    // in the machine's own float layout.
    std::vector<float> samples(raw.size() / sizeof(float));
    std::memcpy(samples.data(), raw.data(), samples.size() * sizeof(float));
    size_t nLoud = 0;
    for (float f : samples)
        if (std::fabs(f) > 0.1f) ++nLoud;
    // More than a twentieth of the samples must exceed 0.1 in magnitude: of 200000 recorded
    // samples, at least 10001 must be loud, so a few clicks in near silence do not pass.
    EXPECT_GT(nLoud, samples.size() / 20) << samples.size() << " samples recorded";
}

TEST(PlayerRun, StartUpFailureTable)
{
    struct Case {
        const char* szName;
        bool bData, bDefault;
        const char* szIni;  // null: the sample game's System.ini
        std::vector<std::string> vecArgs;
        const char* szLogLine;  // null: no report log is written
        bool bRuns;        // start-up completes
        bool bNoGameHere;  // the folder holds no game: the error stream says how to name one
    };
    // When the System.ini text is set, it replaces the sample game's file. 4294967328 is 2^32 +
    // 32, so a parser that wrapped it to 32 bits would see a depth of 32 and start; the case
    // expects the same rejection as a depth of 24.
    const Case cases[] = {
        {"no data, no default", false, false, nullptr, {}, nullptr, false, true},
        {"data made from default", false, true, nullptr, {}, "Start-up complete", true, false},
        {"System.ini without Exit", true, true, "Direct3D=1\nWindowMode=1\n", {}, "System.ini の読み込みに失敗しました！", true, false},
        {"a depth of 24", true, true, "Direct3D=1\nWindowMode=1\nBpp=24\nExit\n", {}, "画面モードが不正です！", false, false},
        {"a depth beyond the int range", true, true, "Direct3D=1\nWindowMode=1\nBpp=4294967328\nExit\n", {},
         "画面モードが不正です！", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        testenv::cTempDir dir;
        CopySampleGame(dir, c.bData, c.bDefault);
        if (c.szIni) dir.WriteFile("System.ini", c.szIni);
        // The names in the folder before the run, used below to prove that a failed start with no
        // game adds nothing.
        std::set<std::string> before;
        for (const auto& entry : fs::directory_iterator(dir.Path())) before.insert(entry.path().filename().string());
        cPlayerProcess player(PLAYER_EXE, c.vecArgs);
        ASSERT_TRUE(player.Started());
        if (c.bRuns) {
            ASSERT_TRUE(WaitForLog(dir, "Start-up complete", 30s)) << ReadLog(dir);
            player.Terminate();
            EXPECT_EQ(player.Wait(30s), 0);
        } else {
            // A start that fails must end by itself with status 1, without any signal being sent.
            EXPECT_EQ(player.Wait(30s), 1);
        }
        if (c.szLogLine) {
            EXPECT_NE(ReadLog(dir).find(c.szLogLine), std::string::npos) << ReadLog(dir);
        } else {
            EXPECT_FALSE(fs::exists(dir.Path() / "Report_Game.txt"));
        }
        // The hint about --game must appear exactly when the folder holds no game, and in no other
        // case.
        EXPECT_EQ(player.Stderr().find("--game FOLDER") != std::string::npos, c.bNoGameHere) << player.Stderr();
        if (c.bNoGameHere) {
            // The message still reaches the person, and the player writes
            // nothing here (the output files are the test's).
            EXPECT_NE(player.Stderr().find(u8"「data」フォルダの作成に失敗"), std::string::npos) << player.Stderr();
            std::set<std::string> after;
            for (const auto& entry : fs::directory_iterator(dir.Path()))
                if (entry.path().filename().string().rfind("player_std", 0) != 0)
                    after.insert(entry.path().filename().string());
            EXPECT_EQ(after, before);
        }
    }
}

TEST(PlayerRun, CommandLineTable)
{
    struct Case {
        std::vector<std::string> vecArgs;
        int nStatus;
        bool bUsageOnStdout;  // else on standard error
    };
    // Asking for help ends with 0 and prints to standard output. A bad option, --game with no
    // folder, or two stage files end with 2 and print to standard error. In every case the same
    // usage text is checked.
    const Case cases[] = {
        {{"--help"}, 0, true},
        {{"-h"}, 0, true},
        {{"--no-such-option"}, 2, false},
        {{"--game"}, 2, false},
        {{"a.stg4", "b.stg4"}, 2, false},
    };
    for (const Case& c : cases) {
        // The first argument names the case; every case has at least one.
        SCOPED_TRACE(c.vecArgs[0]);
        testenv::cTempDir dir;
        cPlayerProcess player(PLAYER_EXE, c.vecArgs);
        ASSERT_TRUE(player.Started());
        EXPECT_EQ(player.Wait(30s), c.nStatus);
        const std::string usage = c.bUsageOnStdout ? player.Stdout() : player.Stderr();
        EXPECT_NE(usage.find("usage: player [--game FOLDER]"), std::string::npos) << usage;
        // The keys the README names, and the README itself.
        for (const char* szKey : {"arrow keys", "Z, X", "C, V, A, S, D, F", "Space", "F1, F2", "F3", "Escape",
                                  "close box", "Ctrl-C", "README"})
            EXPECT_NE(usage.find(szKey), std::string::npos) << szKey << "\n" << usage;
        // Nothing of a game is touched: no report log where it was started.
        EXPECT_FALSE(fs::exists(dir.Path() / "Report_Game.txt"));
    }
}

TEST(PlayerRun, AStageNamedOnTheCommandLineThatCannotBeRead)
{
    // The sample game's free stage, as the generator wrote it.
    const std::string stage = [] {
        // The folder lives only inside the lambda and gets the game data without the default copy;
        // only the bytes of the stage file are kept.
        testenv::cTempDir tmp;
        CopySampleGame(tmp, true, false);
        return tmp.ReadFile("data/stg4/Free.stg4_844");
    }();
    // The file must be large enough that half of it is a real truncation and that bytes 0 and 1
    // exist to overwrite.
    ASSERT_GT(stage.size(), 100u);
    std::string newer = stage;
    // The first two bytes are set to 900 in little-endian order, 0x84 then 0x03; the expected log
    // line shows that the player reads them as the file's data version.
    newer[0] = static_cast<char>(900 & 0xFF);
    newer[1] = static_cast<char>(900 >> 8);

    struct Case {
        const char* szName;
        const char* szFile;  // null: none is written
        std::string strBytes;
        int nStatus;  // 0: the title runs until it is ended
        std::vector<std::string> vecLog;
        const char* szStderr;  // UTF-8
    };
    const Case cases[] = {
        {"missing", nullptr, "", 0, {"「data\\stg4\\gone.stg4」の読み込みに失敗しました！"},
         u8"data\\stg4\\gone.stg4: no such stage file; starting at the title"},
        {"zero bytes", "data/stg4/gone.stg4", "", 1,
         {"LoadStage : data\\stg4\\gone.stg4 : the file is empty",
          "ステージファイル data\\stg4\\gone.stg4 の読み込みに失敗しました！", "Start-up failed"},
         u8"[エラー] ステージファイル data\\stg4\\gone.stg4 の読み込みに失敗しました！"},
        {"truncated", "data/stg4/gone.stg4", stage.substr(0, stage.size() / 2), 1,
         {"ステージファイル data\\stg4\\gone.stg4 が破損しています！", "Start-up failed"},
         u8"[エラー] ステージファイル data\\stg4\\gone.stg4 が破損しています！"},
        {"too new", "data/stg4/gone.stg4", newer, 1,
         {"LoadStage : data\\stg4\\gone.stg4 : its data version 900 is newer than this player's 844",
          "ステージファイル data\\stg4\\gone.stg4 の読み込みに失敗しました！", "Start-up failed"},
         u8"[エラー] ステージファイル data\\stg4\\gone.stg4 の読み込みに失敗しました！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        testenv::cTempDir dir;
        CopySampleGame(dir, true, true);
        if (c.szFile) dir.WriteFile(c.szFile, c.strBytes);
        // Every case names the same relative path; only what sits there, if anything, changes.
        cPlayerProcess player(PLAYER_EXE, {"data/stg4/gone.stg4"});
        ASSERT_TRUE(player.Started());
        // Only the missing-file case carries on to the title, so only it must be ended by
        // Terminate.
        if (c.nStatus == 0) {
            ASSERT_TRUE(WaitForLog(dir, "Start-up complete", 30s)) << ReadLog(dir);
            player.Terminate();
        }
        EXPECT_EQ(player.Wait(30s), c.nStatus);
        const std::string log = ReadLog(dir);
        // Each expected line may sit anywhere in the log; their order is not checked.
        for (const std::string& line : c.vecLog) EXPECT_NE(log.find(line), std::string::npos) << line;
        EXPECT_NE(player.Stderr().find(c.szStderr), std::string::npos) << player.Stderr();
    }
}

TEST(PlayerRun, ADrawingModeLeftToTheUserIsAskedForAndKept)
{
    testenv::cTempDir dir;
    CopySampleGame(dir, true, true);
    // Direct3D=2 leaves the drawing mode to the user, so the start-up dialog is shown.
    dir.WriteFile("System.ini", "Direct3D=2\nWindowMode=1\nExit\n");
    {
        // Without a display the start-up dialog is answered with Enter: Start.
        cPlayerProcess player(PLAYER_EXE, {});
        ASSERT_TRUE(WaitForLog(dir, "Start-up complete", 30s)) << ReadLog(dir);
        player.Terminate();
        EXPECT_EQ(player.Wait(30s), 0);
    }
    testenv::cBytes boot;
    // Five 32-bit values, as the first run must have written them after the dialog.
    boot.I32(844).I32(2).I32(1).I32(0).I32(0);
    EXPECT_EQ(dir.ReadFile("user_data/Boot.dat"), boot.Data());

    testenv::cBytes stored;
    // This record differs from the one above in its third and fourth values, so any rewrite by the
    // second run would show.
    stored.I32(844).I32(2).I32(0).I32(1).I32(0);
    dir.WriteFile("user_data/Boot.dat", stored.Data());
    // Without this, the wait below could match the first run's start-up line at once.
    std::filesystem::remove(dir.Path() / "Report_Game.txt");
    cPlayerProcess again(PLAYER_EXE, {});
    ASSERT_TRUE(WaitForLog(dir, "Start-up complete", 30s)) << ReadLog(dir);
    again.Terminate();
    EXPECT_EQ(again.Wait(30s), 0);
    EXPECT_EQ(dir.ReadFile("user_data/Boot.dat"), stored.Data());  // not asked, not written
}

// Without any display the game would run where nobody sees it; a video
// driver named on purpose runs, headless or not.
TEST(PlayerRun, WithoutADisplayThePlayerSaysSoUnlessADriverIsNamed)
{
    struct Case {
        const char* szName;
        std::vector<std::string> vecEnv;
        bool bStarts;
    };
    // The empty values clear both variables for the child, so only a named video driver decides
    // whether it starts.
    const Case cases[] = {
        {"no display and no driver named", {"SDL_VIDEODRIVER=", "WAYLAND_DISPLAY="}, false},
        {"the offscreen driver named", {"SDL_VIDEODRIVER=offscreen", "WAYLAND_DISPLAY="}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        testenv::cTempDir dir;
        CopySampleGame(dir, true, true);
        cPlayerProcess player(PLAYER_EXE, {}, "", c.vecEnv);
        if (c.bStarts) {
            ASSERT_TRUE(WaitForLog(dir, "Start-up complete", 60s)) << ReadLog(dir);
            player.Terminate();
            EXPECT_EQ(player.Wait(60s), 0);
            continue;
        }
        EXPECT_EQ(player.Wait(60s), 1);
        const std::string strErr = player.Stderr();
        EXPECT_NE(strErr.find("no display"), std::string::npos) << strErr;
        // Exactly one line: the player's message and nothing more from any library.
        EXPECT_EQ(std::count(strErr.begin(), strErr.end(), '\n'), 1) << strErr;
        // The player gives up before any report log is written.
        EXPECT_FALSE(fs::exists(dir.Path() / "Report_Game.txt"));
        // The lock was let go: the next copy starts without asking.
        cPlayerProcess next(PLAYER_EXE, {});
        ASSERT_TRUE(WaitForLog(dir, "Start-up complete", 60s)) << ReadLog(dir) << next.Stderr();
        next.Terminate();
        EXPECT_EQ(next.Wait(60s), 0);
    }
}

TEST(PlayerRun, StoppedInTheStartUpDialogThePlayerEndsWithoutAFailure)
{
    testenv::cTempDir dir;
    CopySampleGame(dir, true, true);
    dir.WriteFile("System.ini", "Direct3D=2\nWindowMode=1\nExit\n");
    // The slow player's --stop-start-up option answers the start-up dialog with its stop button.
    cPlayerProcess player(SLOW_PLAYER_EXE, {"--stop-start-up"});
    ASSERT_TRUE(player.Started());
    EXPECT_EQ(player.Wait(30s), 0);
    const std::string log = ReadLog(dir);
    EXPECT_EQ(log.find("Start-up complete"), std::string::npos) << log;
    EXPECT_NE(log.find("Shutdown complete"), std::string::npos) << log;
    // Stopping at the dialog writes no boot record, unlike the Start answer in the test above.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "user_data/Boot.dat"));
}
