#pragma once
// A freshly generated sample game in a folder of its own, entered for the
// test, with the report log beside it so every load can be checked for
// reports.
#include "core/report_log.h"
#include "platform/win/host_path.h"
#include "sample_game.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class SampleGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::optional<std::string> log = platform::GamePath(m_Dir.Path() / "Report_Game.txt");
        ASSERT_TRUE(log.has_value());
        ASSERT_EQ(CreateReportLog(log->c_str()), 1);
        std::string strError;
        ASSERT_EQ(GenerateSampleGame(m_Dir.Path() / "game", strError), 1) << strError;
        std::filesystem::current_path(m_Dir.Path() / "game");
    }

    // What the loaders wrote to the report log so far.
    std::string ReportLog() const { return m_Dir.ReadFile("Report_Game.txt"); }

    testenv::cTempDir m_Dir;
    testenv::cFakeWindow m_Window;
};
