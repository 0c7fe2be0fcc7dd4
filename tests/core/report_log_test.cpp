/*
 * Tests the report log, the debug log and the system report. Lines are printf-formatted, ended
 * with CRLF and appended to the file that CreateReportLog opened, whose path stays global between
 * calls. The write functions return 1 when a line was written and 0 otherwise. Each test works in
 * its own temporary folder, and the fake window records message boxes and close requests.
 */
#include "core/report_log.h"
#include "core/system_report.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <thread>

TEST(ReportLog, AppendsLinesWithCrLfAndNeverRecreatesTheFile)
{
    testenv::cTempDir dir;
    ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1);
    EXPECT_EQ(WriteReportLog("App : ver %s", "844"), 1);
    // The argument is copied as text, so the %d inside it is not formatted again.
    EXPECT_EQ(WriteReportLog("%s", "100%d"), 1);
    EXPECT_EQ(dir.ReadFile("Report_Game.txt"), "App : ver 844\r\n100%d\r\n");
    std::filesystem::remove("Report_Game.txt");
    // With the file gone, writes return 0 and do not recreate it, echoed or not.
    EXPECT_EQ(WriteReportLog("lost"), 0);
    EXPECT_EQ(WriteReportLogEcho("lost"), 0);
    EXPECT_FALSE(std::filesystem::exists("Report_Game.txt"));
    // A failed create keeps the path of the last log that opened.
    EXPECT_EQ(CreateReportLog("no_such_folder\\log.txt"), 0);
    EXPECT_EQ(GetReportLogPath(), "Report_Game.txt");
}

TEST(ReportLog, LongLineIsWrittenWhole)
{
    testenv::cTempDir dir;
    ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1);
    // 6000 characters, so the line must not be cut at any fixed buffer size below that.
    const std::string strLong(6000, 'a');
    EXPECT_EQ(WriteReportLog("%s|%d", strLong.c_str(), 7), 1);
    EXPECT_EQ(dir.ReadFile("Report_Game.txt"), strLong + "|7\r\n");
}

TEST(ReportLog, BoxLineGoesToTheLogAndTheUser)
{
    testenv::cTempDir dir;
    testenv::cFakeWindow window;
    ASSERT_EQ(CreateReportLog("log.txt"), 1);
    // One call both appends the line to the log and shows one message box.
    EXPECT_EQ(WriteReportLogBox("%s の読み込みに失敗…", "data\\System.dat"), 1);
    ASSERT_EQ(window.m_vecBoxes.size(), 1u);
    // The fake window stores a box as caption, '|' and text; the log gets only the text.
    EXPECT_EQ(window.m_vecBoxes[0], "エラー|data\\System.dat の読み込みに失敗…");
    EXPECT_EQ(dir.ReadFile("log.txt"), "data\\System.dat の読み込みに失敗…\r\n");
}

TEST(ReportLog, DebugLogOffWritesNothingButCloseStillPosts)
{
    testenv::cTempDir dir;
    testenv::cFakeWindow window;
    SetDebugLog(0, "DI_Voru.txt");
    // Switched off, the debug write reports 0 and creates no file.
    EXPECT_EQ(WriteDebugLogF("x %d", 1), 0);
    // A close request is still posted with the debug log off.
    WriteDebugLogClose("fatal %s", "x");
    EXPECT_EQ(window.m_nCloses, 1);
    EXPECT_FALSE(std::filesystem::exists("DI_Voru.txt"));

    // Switched on, the first write empties the file and later ones append.
    dir.WriteFile("DI_Voru.txt", "old\r\n");
    // The file is filled beforehand so that the emptying on the first write can be seen.
    SetDebugLog(1, "DI_Voru.txt");
    WriteDebugLog("a");
    WriteDebugLog("b");
    // Switched off again before the file is read.
    SetDebugLog(0, "DI_Voru.txt");
    EXPECT_EQ(dir.ReadFile("DI_Voru.txt"), "a\r\nb\r\n");
}

TEST(ReportLog, LinesFromManyThreadsStayWhole)
{
    testenv::cTempDir dir;
    ASSERT_EQ(CreateReportLog("log.txt"), 1);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            // %03d and one-digit thread numbers give every line the same length.
            for (int i = 0; i < 50; ++i) WriteReportLog("thread %d line %03d %s", t, i, "xxxxxxxxxxxxxxxxxxxx");
        });
    for (auto& th : threads) th.join();
    std::string log = dir.ReadFile("log.txt");
    size_t nLines = 0;
    for (size_t pos = 0; (pos = log.find("\r\n", pos)) != std::string::npos; pos += 2) ++nLines;
    // Worked: 4 threads by 50 lines is 200 CRLF ends. Because all lines are equally long, the
    // total size matches only if no line was split or merged.
    EXPECT_EQ(nLines, 200u);
    EXPECT_EQ(log.size(), 200u * std::string("thread 0 line 000 xxxxxxxxxxxxxxxxxxxx\r\n").size());
}

TEST(ReportLog, SystemReportWritesItsSevenLines)
{
    testenv::cTempDir dir;
    ASSERT_EQ(CreateReportLog("log.txt"), 1);
    EXPECT_EQ(ReportSystemInfo(), 1);
    std::string log = dir.ReadFile("log.txt");
    // Only the keys are checked; the values depend on the machine.
    for (const char* key : {"OS : ", "CPU : ", "Mem Total : ", "Mem Free : ", "Vir Total : ", "Vir Free : ", "HD Free : "})
        EXPECT_NE(log.find(key), std::string::npos) << key;
    // The test expects fixed answers here: 1 for version 6.0 and 9 for the display driver version.
    EXPECT_EQ(IsWindowsVersionAtLeast(6, 0), 1);
    EXPECT_EQ(GetDisplayDDIVersion(), 9);
}

TEST(SystemReport, TheSystemIsNamedByItsKernel)
{
    struct Case {
        const char* szKernel;
        const char* szRelease;
        const char* szName;
    };
    // Worked from the first case: the release's first number, 6, becomes the PID and its third
    // number, 44, the Build. "5.10" has no third number, so Build is 0, and an empty release gives
    // 0 for both.
    const Case cases[] = {
        {"Linux", "6.18.44-fc-v1607", "Linux 6.18.44-fc-v1607 PID 6 Build 44"},
        {"Linux", "5.10", "Linux 5.10 PID 5 Build 0"},
        {"Linux", "", "Linux  PID 0 Build 0"},
    };
    for (const Case& c : cases) {
        platform::OsInfo os;
        os.kernel = c.szKernel;
        os.release = c.szRelease;
        EXPECT_EQ(SystemVersionName(os), c.szName);
    }
}
