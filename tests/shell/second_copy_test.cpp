/*
 * Tests how a second start of the player settles with a first copy that holds the single-instance
 * lock named "game-player". Each case points XDG_RUNTIME_DIR at a fresh temporary folder, starts a
 * first copy as a child process and scripts the question's answer. It then checks the outcome,
 * whether the lock is owned and how the child ended, and kills and reaps any child still running.
 * The other tests cover a runtime folder that cannot hold the lock and the language the question's
 * buttons speak.
 */
#include "core/data_version.h"
#include "core/report_log.h"
#include "data/system_record.h"
#include "platform/win/message_box.h"
#include "platform/win/single_instance.h"
#include "shell/second_copy.h"
#include "shell/system_ini.h"
#include "support/test_env.h"

#include "support/first_copy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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
        // A stopped first copy cannot end by itself, so after a yes it is expected to die by
        // SIGKILL.
        if (c.bStopFirst) ::kill(first, SIGSTOP);

        platform::ScriptedBoxResponder responder;
        platform::BoxResponder* pPrevious = nullptr;
        // Without an answer no responder is installed. The expected outcome is then Unasked, and
        // the first copy keeps running, whether it was stopped or not.
        if (c.answer) {
            responder.Push(*c.answer);
            pPrevious = platform::SetBoxResponder(&responder);
        }
        SingleInstanceLock lock("game-player");
        EXPECT_EQ(SettleSecondCopy(lock), c.outcome);
        if (c.answer) platform::SetBoxResponder(pPrevious);
        // The lock is owned exactly when Starts says the outcome lets the player start.
        EXPECT_EQ(lock.Owned(), Starts(c.outcome));

        int status = 0;
        if (c.nFirstEndedBy >= 0) {
            ASSERT_EQ(::waitpid(first, &status, 0), first);
            EXPECT_EQ(WIFSIGNALED(status) ? WTERMSIG(status) : 0, c.nFirstEndedBy);
        } else {
            // WNOHANG gives 0 while the child still runs. The child is then killed and reaped, so
            // it neither holds the lock nor lingers.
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
    // Exactly one newline: the report adds a single line to the log.
    EXPECT_EQ(std::count(strLog.begin(), strLog.end(), '\n'), 1) << strLog;
}

// The question comes before start-up reads the game's settings: the copy
// reads the game's language itself, from System.ini over the defaults of
// the system record's key table, and the buttons speak it. Without a system
// record the language is not known, and the buttons speak the language the
// boxes speak until start-up has read it.
TEST(SecondCopy, TheQuestionsButtonsSpeakTheGamesLanguage)
{
    using platform::BoxLanguage;
    struct Case {
        const char* szName;
        bool bSystemRecord;
        int nEnglishDefault;  // of the key table
        const char* szIni;    // null: no System.ini
        BoxLanguage language;
    };
    const Case cases[] = {
        {"English=1", true, 0, "English=1\nExit\n", BoxLanguage::English},
        {"English=0", true, 0, "Direct3D=1\nEnglish=0\nExit\n", BoxLanguage::Japanese},
        {"no System.ini: the key table's default, English", true, 1, nullptr, BoxLanguage::English},
        {"no System.ini: the key table's default, Japanese", true, 0, nullptr, BoxLanguage::Japanese},
        {"a System.ini without its Exit line: the defaults", true, 0, "English=1\n", BoxLanguage::Japanese},
        {"no system record yet", false, 0, "English=1\nExit\n", BoxLanguage::Japanese},
    };
    // The language boxes speak before start-up, which the case without a system record expects
    // even though its System.ini says English=1.
    platform::SetBoxLanguage(BoxLanguage::Japanese);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        cTempDir dir;
        if (c.bSystemRecord) {
            std::filesystem::create_directories(dir.Path() / "data");
            cEdSystem system;
            // The key table's English default, used when System.ini is absent or lacks its Exit
            // line, as in the fifth case, whose English=1 is ignored.
            system.m_vecIniKey[INI_ENGLISH].m_nDefault = c.nEnglishDefault;
            const int32_t nVersion = g_nDataVersion;
            // The record is saved under the current data version, and the global is put back at
            // once.
            g_nDataVersion = DATA_VERSION_CURRENT;
            const int bSaved = system.SaveToFile("data\\System.dat");
            g_nDataVersion = nVersion;
            ASSERT_EQ(bSaved, 1);
        }
        if (c.szIni) dir.WriteFile("System.ini", c.szIni);
        ::setenv("XDG_RUNTIME_DIR", dir.Path().c_str(), 1);
        pid_t first = testenv::StartFirstCopy("game-player");
        ASSERT_GT(first, 0);

        platform::ScriptedBoxResponder responder;
        // A no makes the second copy quit and leaves the first running for the kill below.
        responder.Push(BoxAnswer::No);
        platform::BoxResponder* pPrevious = platform::SetBoxResponder(&responder);
        SingleInstanceLock lock("game-player");
        EXPECT_EQ(SettleSecondCopy(lock), SecondCopy::Quit);
        platform::SetBoxResponder(pPrevious);
        const std::vector<platform::BoxRequest> shown = responder.Shown();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].language, c.language);
        // Asking read nothing into the game's own settings.
        EXPECT_EQ(g_SystemIni.m_nEnglish, 0);

        ::kill(first, SIGKILL);
        int status = 0;
        ::waitpid(first, &status, 0);
        ::unsetenv("XDG_RUNTIME_DIR");
    }
}
