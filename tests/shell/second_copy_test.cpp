#include "core/report_log.h"
#include "platform/win/message_box.h"
#include "platform/win/single_instance.h"
#include "shell/second_copy.h"
#include "support/test_env.h"

#include "support/first_copy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::BoxAnswer;
using platform::SingleInstanceLock;
using testenv::cTempDir;

}  // namespace

TEST(SecondCopy, TheAnswerDecidesAndOnlyAYesEndsTheFirstCopy)
{
    struct Case {
        const char* szName;
        std::optional<BoxAnswer> answer;  // none: nobody can see the question
        bool bStopFirst;
        SecondCopy outcome;
        int nFirstEndedBy;  // the signal that killed it; 0: it ended by itself; -1: still running
    };
    const Case cases[] = {
        {"yes, against a first copy at ease", BoxAnswer::Yes, false, SecondCopy::TookOver, 0},
        {"yes, against a stopped first copy", BoxAnswer::Yes, true, SecondCopy::TookOver, SIGKILL},
        {"no", BoxAnswer::No, false, SecondCopy::Quit, -1},
        {"a question nobody can see", std::nullopt, false, SecondCopy::Unasked, -1},
        {"a question nobody can see, first copy stopped", std::nullopt, true, SecondCopy::Unasked, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        cTempDir dir;
        ::setenv("XDG_RUNTIME_DIR", dir.Path().c_str(), 1);
        pid_t first = testenv::StartFirstCopy("game-player");
        ASSERT_GT(first, 0);
        if (c.bStopFirst) ::kill(first, SIGSTOP);

        platform::ScriptedBoxResponder responder;
        platform::BoxResponder* pPrevious = nullptr;
        if (c.answer) {
            responder.Push(*c.answer);
            pPrevious = platform::SetBoxResponder(&responder);
        }
        SingleInstanceLock lock("game-player");
        EXPECT_EQ(SettleSecondCopy(lock), c.outcome);
        if (c.answer) platform::SetBoxResponder(pPrevious);
        EXPECT_EQ(lock.Owned(), Starts(c.outcome));

        int status = 0;
        if (c.nFirstEndedBy >= 0) {
            ASSERT_EQ(::waitpid(first, &status, 0), first);
            EXPECT_EQ(WIFSIGNALED(status) ? WTERMSIG(status) : 0, c.nFirstEndedBy);
        } else {
            EXPECT_EQ(::waitpid(first, &status, WNOHANG), 0);
            ::kill(first, SIGKILL);
            ::waitpid(first, &status, 0);
        }
        ::unsetenv("XDG_RUNTIME_DIR");
    }
}

TEST(SecondCopy, WithoutAUsableRuntimeFolderThePlayerStartsAndSaysWhy)
{
    cTempDir dir;
    ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1);
    ::setenv("XDG_RUNTIME_DIR", (dir.Path() / "missing").c_str(), 1);
    platform::ScriptedBoxResponder responder;
    platform::BoxResponder* pPrevious = platform::SetBoxResponder(&responder);
    SingleInstanceLock lock("game-player");
    const SecondCopy outcome = SettleSecondCopy(lock);
    EXPECT_EQ(outcome, SecondCopy::NoLock);
    EXPECT_TRUE(Starts(outcome));
    ReportSecondCopy(outcome, lock);
    platform::SetBoxResponder(pPrevious);
    ::unsetenv("XDG_RUNTIME_DIR");
    // Nobody is told that a copy runs: there is no way to know.
    EXPECT_TRUE(responder.Shown().empty());
    const std::string strLog = dir.ReadFile("Report_Game.txt");
    EXPECT_NE(strLog.find("cannot be made"), std::string::npos) << strLog;
    EXPECT_EQ(std::count(strLog.begin(), strLog.end(), '\n'), 1) << strLog;
}
