// Every way out of the program while a worker thread is busy in a long frame
// or a long stage load, as on a loaded machine under a sanitizer: nothing is
// released under the thread.
#include "player_process.h"

#include <gtest/gtest.h>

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
    const Case cases[] = {
        {"close box", {"--frame-ms", "1500"}, "close", "Shutdown complete", true},
        {"Escape", {"--frame-ms", "1500"}, "escape", "Shutdown complete", true},
        {"termination signal", {"--frame-ms", "1500"}, nullptr, "Shutdown complete", true},
        {"a frame that outlasts the wait", {"--frame-ms", "6000", "--exit-wait-ms", "500"}, nullptr,
         "nothing is released under it", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        testenv::cTempDir dir;
        CopySampleGame(dir, true, true);
        cPlayerProcess player(SLOW_PLAYER_EXE, c.vecArgs);
        ASSERT_TRUE(WaitForLog(dir, "Start-up complete", 60s)) << ReadLog(dir);
        // The first frame is under way.
        std::this_thread::sleep_for(300ms);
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

TEST(PlayerShutdown, ASecondPlayerEndsTheFirstAndRunsInItsPlace)
{
    struct Case {
        const char* szName;
        const char* szFirstExe;
        std::vector<std::string> vecFirstArgs;
    };
    const Case cases[] = {
        {"a first player at ease", PLAYER_EXE, {}},
        {"a first player in a slow frame", SLOW_PLAYER_EXE, {"--frame-ms", "800"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        testenv::cTempDir first;
        CopySampleGame(first, true, true);
        const std::string strRuntime = first.Path().string();
        cPlayerProcess a(c.szFirstExe, c.vecFirstArgs, strRuntime);
        ASSERT_TRUE(WaitForLog(first, "Start-up complete", 60s)) << ReadLog(first);

        testenv::cTempDir second;
        CopySampleGame(second, true, true);
        // Without a display the restart question is answered yes.
        cPlayerProcess b(PLAYER_EXE, {}, strRuntime);
        EXPECT_EQ(a.Wait(60s), 0);
        EXPECT_NE(ReadLog(first).find("Shutdown complete"), std::string::npos) << ReadLog(first);
        EXPECT_FALSE(HasSanitizerReport(a.Stderr())) << a.Stderr();
        ASSERT_TRUE(WaitForLog(second, "Start-up complete", 60s)) << ReadLog(second);
        b.Terminate();
        EXPECT_EQ(b.Wait(60s), 0);
    }
}

TEST(PlayerShutdown, AStartUpEndedDuringASlowStageLoad)
{
    testenv::cTempDir dir;
    CopySampleGame(dir, true, true);
    cPlayerProcess player(SLOW_PLAYER_EXE, {"--load-ms", "1500", "data/stg4/Free.stg4"});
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
