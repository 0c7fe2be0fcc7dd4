// Every way out of the program while a worker thread is busy in a long frame
// or a long stage load, as on a loaded machine under a sanitizer: nothing is
// released under the thread.
#include "player_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

using namespace apptest;

TEST(PlayerShutdown, EveryCloseWaitsForASlowFrame)
{
    struct Case {
        const char* szName;
        std::vector<std::string> vecArgs;
        const char* szAction;  // a line for the player, or null for SIGTERM
        const char* szLogLine;
        bool bReleased;
    };
    // A frame that ends within the wait is waited for, however much a busy
    // machine slows it: thirty seconds leave a margin no load eats, and the
    // close spends only what the frame takes.
    const std::vector<std::string> vecEndingFrame{"--frame-ms", "700", "--exit-wait-ms", "30000"};
    const Case cases[] = {
        {"close box", vecEndingFrame, "close", "Shutdown complete", true},
        {"Escape", vecEndingFrame, "escape", "Shutdown complete", true},
        {"termination signal", vecEndingFrame, nullptr, "Shutdown complete", true},
        // A second in all is what a thread that does not end is given.
        {"a frame that outlasts the wait", {"--frame-ms", "6000"}, nullptr, "did not end within 1000 ms", false},
        {"a frame that outlasts a shorter wait", {"--frame-ms", "6000", "--exit-wait-ms", "500"}, nullptr,
         "nothing is released under it", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        testenv::cTempDir dir;
        CopySampleGame(dir, true, true);
        cPlayerProcess player(SLOW_PLAYER_EXE, c.vecArgs);
        ASSERT_TRUE(WaitForLog(dir, "slow frame begins", 60s)) << ReadLog(dir);
        if (c.szAction) {
            player.Send(c.szAction);
        } else {
            player.Terminate();
        }
        EXPECT_EQ(player.Wait(60s), 0);
        const std::string log = ReadLog(dir);
        EXPECT_NE(log.find(c.szLogLine), std::string::npos) << log;
        EXPECT_EQ(log.find("Shutdown complete") != std::string::npos, c.bReleased) << log;
        EXPECT_FALSE(HasSanitizerReport(player.Stderr())) << player.Stderr();
    }
}

TEST(PlayerShutdown, ASecondPlayerEndsTheFirstOnlyWhenAPersonSaysSo)
{
    struct Case {
        const char* szName;
        bool bStopFirst;
        const char* szSecondExe;
        std::vector<std::string> vecSecondArgs;
        std::vector<std::string> vecSecondEnv;
        int nFirstStatus;  // -1: still running
        bool bSecondStarts;
    };
    const Case cases[] = {
        {"yes, against a first player at ease", false, SLOW_PLAYER_EXE, {"--answer", "yes"}, {}, 0, true},
        {"yes, against a stopped first player", true, SLOW_PLAYER_EXE, {"--answer", "yes"}, {}, -SIGKILL, true},
        {"a question nobody can see", false, PLAYER_EXE, {}, {}, -1, false},
        {"a question nobody can see, first player stopped", true, PLAYER_EXE, {}, {}, -1, false},
        {"no display to ask on", false, PLAYER_EXE, {}, {"SDL_VIDEODRIVER=x11"}, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        testenv::cTempDir first;
        CopySampleGame(first, true, true);
        const std::string strRuntime = first.Path().string();
        cPlayerProcess a(PLAYER_EXE, {}, strRuntime);
        ASSERT_TRUE(WaitForLog(first, "Start-up complete", 60s)) << ReadLog(first);
        if (c.bStopFirst) a.Signal(SIGSTOP);

        testenv::cTempDir second;
        CopySampleGame(second, true, true);
        cPlayerProcess b(c.szSecondExe, c.vecSecondArgs, strRuntime, c.vecSecondEnv);
        if (c.bSecondStarts) {
            EXPECT_EQ(a.Wait(60s), c.nFirstStatus);
            if (c.nFirstStatus == 0) {
                EXPECT_NE(ReadLog(first).find("Shutdown complete"), std::string::npos) << ReadLog(first);
            }
            ASSERT_TRUE(WaitForLog(second, "Start-up complete", 60s)) << ReadLog(second);
            b.Terminate();
            EXPECT_EQ(b.Wait(60s), 0);
        } else {
            // Whoever started it learns why nothing happened, in one line.
            EXPECT_EQ(b.Wait(60s), 1);
            const std::string strErr = b.Stderr();
            EXPECT_NE(strErr.find("already running"), std::string::npos) << strErr;
            EXPECT_EQ(std::count(strErr.begin(), strErr.end(), '\n'), 1) << strErr;
            EXPECT_EQ(ReadLog(second).find("Start-up complete"), std::string::npos) << ReadLog(second);
            EXPECT_EQ(a.Wait(0s), -1);
            if (c.bStopFirst) a.Signal(SIGCONT);
            a.Terminate();
            EXPECT_EQ(a.Wait(60s), 0);
        }
        EXPECT_FALSE(HasSanitizerReport(a.Stderr())) << a.Stderr();
        EXPECT_FALSE(HasSanitizerReport(b.Stderr())) << b.Stderr();
    }
}

TEST(PlayerShutdown, ASecondCopyThatDoesNotStartLeavesTheReportLogAlone)
{
    testenv::cTempDir dir;
    CopySampleGame(dir, true, true);
    cPlayerProcess first(PLAYER_EXE, {});
    ASSERT_TRUE(WaitForLog(dir, "Start-up complete", 60s)) << ReadLog(dir);
    const std::string strLog = ReadLog(dir);
    // Nobody sees the question: the second copy ends at once, in the same folder.
    cPlayerProcess second(PLAYER_EXE, {});
    EXPECT_EQ(second.Wait(60s), 1);
    EXPECT_EQ(ReadLog(dir).substr(0, strLog.size()), strLog);
    first.Terminate();
    EXPECT_EQ(first.Wait(60s), 0);
}

TEST(PlayerShutdown, APlayerStartsWhereNoLockCanBeMade)
{
    testenv::cTempDir dir;
    CopySampleGame(dir, true, true);
    for (const char* szRuntime : {"missing-folder", "read-only"}) {
        SCOPED_TRACE(szRuntime);
        const std::filesystem::path runtime = dir.Path() / szRuntime;
        if (std::string(szRuntime) == "read-only") {
            if (::geteuid() == 0) continue;
            std::filesystem::create_directories(runtime);
            std::filesystem::permissions(runtime, std::filesystem::perms::owner_read |
                                                      std::filesystem::perms::owner_exec);
        }
        cPlayerProcess player(PLAYER_EXE, {}, runtime.string());
        ASSERT_TRUE(WaitForLog(dir, "Start-up complete", 60s)) << ReadLog(dir);
        EXPECT_NE(ReadLog(dir).find("cannot be made"), std::string::npos) << ReadLog(dir);
        player.Terminate();
        EXPECT_EQ(player.Wait(60s), 0);
        EXPECT_EQ(player.Stderr().find("二重起動"), std::string::npos) << player.Stderr();
    }
}

TEST(PlayerShutdown, AStartUpEndedDuringASlowStageLoad)
{
    testenv::cTempDir dir;
    CopySampleGame(dir, true, true);
    cPlayerProcess player(SLOW_PLAYER_EXE, {"--load-ms", "700", "data/stg4/Free.stg4"});
    ASSERT_TRUE(WaitForLog(dir, "slow load begins", 60s)) << ReadLog(dir);
    player.Terminate();
    EXPECT_EQ(player.Wait(60s), 1);
    const std::string log = ReadLog(dir);
    EXPECT_NE(log.find("Start-up failed"), std::string::npos) << log;
    EXPECT_NE(log.find("Shutdown complete"), std::string::npos) << log;
    // A load stopped by the close tells nobody.
    EXPECT_EQ(log.find("の読み込みに失敗しました"), std::string::npos) << log;
    EXPECT_FALSE(HasSanitizerReport(player.Stderr())) << player.Stderr();
}

TEST(PlayerShutdown, AfterTheStartUpDialogEscapeLeavesTheTitleAndTheCloseBoxCloses)
{
    testenv::cTempDir dir;
    CopySampleGame(dir, true, true);
    // The drawing mode is asked for at every start.
    dir.WriteFile("System.ini", "Direct3D=2\nWindowMode=1\nExit\n");
    cPlayerProcess player(SLOW_PLAYER_EXE, {});
    ASSERT_TRUE(WaitForLog(dir, "Start-up complete", 60s)) << ReadLog(dir);
    player.Send("escape");
    EXPECT_FALSE(WaitForLog(dir, "Shutdown complete", 5s)) << ReadLog(dir);
    player.Send("close");
    EXPECT_EQ(player.Wait(60s), 0);
    EXPECT_NE(ReadLog(dir).find("Shutdown complete"), std::string::npos) << ReadLog(dir);
}

TEST(PlayerShutdown, ATerminationSignalEndsThePlayerWhateverIsOnTheScreen)
{
    struct Case {
        const char* szName;
        const char* szAnswer;
        const char* szStage;
        bool bAskFirst;  // the quit question is opened first
        int nSignal;
    };
    const Case cases[] = {
        {"Ctrl-C with a message window open, questions answered no", "no", "data/stg4/Talk.stg4", false, SIGINT},
        {"Ctrl-C with the quit question open", "never", "data/stg4/Free.stg4", true, SIGINT},
        {"termination with the quit question open over a message window", "never", "data/stg4/Talk.stg4", true,
         SIGTERM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        testenv::cTempDir dir;
        CopySampleGame(dir, true, true);
        // In a window the player asks before it quits.
        dir.WriteFile("System.ini", "WindowMode=1\nExit\n");
        cPlayerProcess player(SLOW_PLAYER_EXE, {"--answer", c.szAnswer, c.szStage});
        ASSERT_TRUE(WaitForLog(dir, "Start-up complete", 60s)) << ReadLog(dir);
        // The talk's window opens a few frames into the stage (the stage
        // loads after the start-up).
        std::this_thread::sleep_for(4s);
        if (c.bAskFirst) {
            // The close box asks; Escape no longer does, since the start-up
            // dialog has run.
            player.Send("close");
            ASSERT_TRUE(WaitForLog(dir, "question shown", 30s)) << ReadLog(dir);
        }
        player.Signal(c.nSignal);
        EXPECT_EQ(player.Wait(60s), 0);
        EXPECT_NE(ReadLog(dir).find("Shutdown complete"), std::string::npos) << ReadLog(dir);
        EXPECT_FALSE(HasSanitizerReport(player.Stderr())) << player.Stderr();
    }
}

TEST(PlayerShutdown, AFaultThatEndsTheGameThreadClosesWithoutAsking)
{
    testenv::cTempDir dir;
    CopySampleGame(dir, true, true);
    // In a window the player asks before it quits, and this person would say no.
    dir.WriteFile("System.ini", "WindowMode=1\nExit\n");
    cPlayerProcess player(SLOW_PLAYER_EXE, {"--answer", "no", "--faulty-stage", "data/stg4/Free.stg4"});
    // Its status says that a failure ended it.
    EXPECT_GT(player.Wait(60s), 0);
    const std::string log = ReadLog(dir);
    EXPECT_NE(log.find("a fault in the stage"), std::string::npos) << log;
    EXPECT_EQ(log.find("question shown"), std::string::npos) << log;
    EXPECT_NE(log.find("Shutdown complete"), std::string::npos) << log;
    EXPECT_FALSE(HasSanitizerReport(player.Stderr())) << player.Stderr();
}
