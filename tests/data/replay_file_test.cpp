// Replay files: the default name, writing and reading a replay with its
// stage and play record, old replays, and the replays that are refused.
#include "core/data_version.h"
#include "core/local_time.h"
#include "core/path_util.h"
#include "core/record_file.h"
#include "core/report_log.h"
#include "data/direction_code.h"
#include "data/play_record.h"
#include "data/replay_file.h"
#include "data/replay_log.h"
#include "data/stage_data.h"
#include "platform/win/host_path.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>

namespace {

using testenv::cTempDir;

// A fixed SYSTEMTIME whose year, month, day, hour and minute must appear in the replay names
// below.
const SYSTEMTIME c_May1st = {2024, 5, 3, 1, 13, 7, 0, 0};

// Paths treated as existing by MakeReplayPathStr's check. They are relative to the game folder,
// even though the name returned is absolute.
std::set<std::string> s_Taken;
int IsTaken(const char* szPath) { return s_Taken.count(szPath) ? 1 : 0; }

// True when s ends in strEnd; used because replay paths begin with the test folder's absolute
// path.
bool EndsWith(const std::string& s, const std::string& strEnd)
{
    return s.size() >= strEnd.size() && s.compare(s.size() - strEnd.size(), strEnd.size(), strEnd) == 0;
}

TEST(ReplayPath, DefaultNamesAreDatedAndNumbered)
{
    cTempDir dir;
    // The name is the stage name with its course part, then "__", year, "__", month and day, "__",
    // hour and minute, and the extension "rpl4_844".
    const std::string strPlain = "user_data\\rpl4\\abc_c007_2__2024__05_01__13_07.rpl4_844";
    std::string strPath;
    s_Taken.clear();
    ASSERT_EQ(MakeReplayPathStr(strPath, "data\\stg4\\abc.", 1, 7, 2, c_May1st, &IsTaken), 1);
    EXPECT_TRUE(platform::IsAbsoluteGamePath(strPath)) << strPath;
    EXPECT_TRUE(EndsWith(strPath, "\\" + strPlain)) << strPath;

    s_Taken = {strPlain};
    MakeReplayPathStr(strPath, "data\\stg4\\abc.", 1, 7, 2, c_May1st, &IsTaken);
    // When the plain name is taken, " (2)" goes before the extension.
    EXPECT_TRUE(EndsWith(strPath, "\\user_data\\rpl4\\abc_c007_2__2024__05_01__13_07 (2).rpl4_844")) << strPath;

    s_Taken.insert("user_data\\rpl4\\abc_c007_2__2024__05_01__13_07 (2).rpl4_844");
    s_Taken.insert("user_data\\rpl4\\abc_c007_2__2024__05_01__13_07 (3).rpl4_844");
    MakeReplayPathStr(strPath, "data\\stg4\\abc.", 1, 7, 2, c_May1st, &IsTaken);
    // Numbering continues past each taken name: with (2) and (3) taken as well, the name gets (4).
    EXPECT_TRUE(EndsWith(strPath, "(4).rpl4_844")) << strPath;

    // Past 999 the numbering goes on rather than offer a taken name.
    s_Taken = {"user_data\\rpl4\\x__2024__05_01__13_07.rpl4_844"};
    for (int n = 2; n <= 999; ++n) s_Taken.insert("user_data\\rpl4\\x__2024__05_01__13_07 (" + std::to_string(n) + ").rpl4_844");
    MakeReplayPathStr(strPath, "x.", 0, 0, 0, c_May1st, &IsTaken);
    EXPECT_TRUE(EndsWith(strPath, "x__2024__05_01__13_07 (1000).rpl4_844")) << strPath;

    s_Taken.clear();
    MakeReplayPathStr(strPath, "data\\stg4\\plain.", 0, 7, 2, c_May1st, &IsTaken);
    EXPECT_TRUE(EndsWith(strPath, "\\user_data\\rpl4\\plain__2024__05_01__13_07.rpl4_844")) << strPath;

    // An empty key still gives an absolute path, though none that contains "rpl4".
    MakeReplayPathStr(strPath, "", 0, 0, 0, c_May1st, &IsTaken);
    EXPECT_TRUE(platform::IsAbsoluteGamePath(strPath));
    EXPECT_EQ(strPath.find("rpl4"), std::string::npos);
}

// Stands in for the local clock, so the name built from the time is fixed.
void May1st(SYSTEMTIME* p) { *p = c_May1st; }

TEST(ReplayPath, TheWindowThreadsNameTakesTheCourseClockAndDisk)
{
    cTempDir dir;
    // The clock source and g_PlayRecord are global, so both are put back at the end of the test.
    SetLocalTimeSource(&May1st);
    const cPlayRecord saved = g_PlayRecord;
    // The course part of the name comes from the play record, not from the path passed in.
    g_PlayRecord.SetStageFile("data\\stg4\\abc.stg4_844", 1, 7, 2);
    // A file already on disk under the plain name makes MakeReplayPath choose " (2)".
    dir.WriteFile("user_data/rpl4/abc_c007_2__2024__05_01__13_07.rpl4_844", "x");
    char szPath[MAX_PATH] = {};
    EXPECT_EQ(MakeReplayPath(szPath, g_PlayRecord.m_strStageFile.c_str()), 1);
    EXPECT_TRUE(EndsWith(szPath, "\\user_data\\rpl4\\abc_c007_2__2024__05_01__13_07 (2).rpl4_844")) << szPath;
    g_PlayRecord = saved;
    SetLocalTimeSource(nullptr);
}

class ReplayFile : public ::testing::Test {
protected:
    // Two characters, of which only the second is the player, with a maximum HP of 33. The
    // settings copy the stage, then lose its definitions and get a time limit of 90 that the stage
    // itself lacks. The log gets a seed and three recorded inputs, and the record gets a score and
    // one variable.
    void SetUp() override
    {
        m_Stage.m_nWidth = 40;
        m_Stage.m_nHeight = 20;
        m_Stage.m_strText = "stage";
        m_Stage.m_vecChara.resize(2);
        m_Stage.m_vecChara[0].m_nGraphic = 2;
        m_Stage.m_vecChara[1].m_nControl = CONTROL_PLAYER;
        m_Stage.m_vecChara[1].m_nGraphic = 1;
        m_Stage.m_vecChara[1].m_nMaxHp = 33;
        m_Settings.CopySettingsFrom(m_Stage);
        m_Settings.ClearDefinitions();
        m_Settings.m_nTimeLimit = 90;
        m_Log.m_nSeed = 4242;
        const uint16_t aw1[2] = {2, 0}, aw2[2] = {2, 1}, aw3[2] = {8, 1};
        m_Log.Record(aw1);
        m_Log.Record(aw2);
        m_Log.Record(aw3);
        m_Record.m_nScore = 750;
        m_Record.m_vecVar[3] = 9;
    }

    // What a reader is handed before it reads: must stay so on refusal.
    struct cTargets {
        cEdStage stage;
        cEdStage settings;
        cReplayLog log;
        cPlayRecord record;
        cTargets()
        {
            stage.m_strText = "before";
            settings.m_nTimeLimit = 11;
            log.m_nSeed = 5;
            record.m_nScore = 3;
        }
        void ExpectUnchanged() const
        {
            EXPECT_EQ(stage.m_strText, "before");
            EXPECT_TRUE(stage.m_vecChara.empty());
            EXPECT_EQ(settings.m_nTimeLimit, 11);
            EXPECT_EQ(log.m_nSeed, 5);
            EXPECT_TRUE(log.m_vecDir.empty());
            EXPECT_EQ(record.m_nScore, 3);
        }
    };

    cTempDir m_Dir;
    cEdStage m_Stage;
    cEdStage m_Settings;
    cReplayLog m_Log;
    cPlayRecord m_Record;
};

TEST_F(ReplayFile, AReplayComesBackWithItsStageLogAndRecord)
{
    ASSERT_EQ(m_Log.WriteReplay("a.rpl4_844", m_Stage, m_Settings, m_Record), 1);
    cTargets t;
    ASSERT_EQ(t.log.ReadReplay("a.rpl4_844", t.stage, t.settings, t.record), 1);
    EXPECT_EQ(t.stage.m_nWidth, 40);
    EXPECT_EQ(t.stage.m_nTimeLimit, 90) << "the stage is written with the settings as loaded";
    ASSERT_EQ(t.stage.FindPlayerChara(), 1);
    EXPECT_EQ(t.stage.m_vecChara[1].m_nMaxHp, 33);
    // The stage read back takes the replay's file name as its own.
    EXPECT_EQ(t.stage.m_strFileName, "a.rpl4_844");
    EXPECT_EQ(t.settings.m_nTimeLimit, 90);
    EXPECT_EQ(t.settings.m_nWidth, 40);
    // The settings were saved without definitions, so they come back without characters.
    EXPECT_TRUE(t.settings.m_vecChara.empty());
    EXPECT_EQ(t.log.m_nSeed, 4242);
    EXPECT_EQ(t.log.m_vecDir, m_Log.m_vecDir);
    EXPECT_EQ(t.log.m_vecButtonRun, m_Log.m_vecButtonRun);
    // A log read from a file starts at its first direction.
    EXPECT_EQ(t.log.m_nDirPos, 0);
    EXPECT_EQ(t.record.m_nScore, 750);
    EXPECT_EQ(t.record.m_vecVar[3], 9);
}

TEST_F(ReplayFile, OldReplaysHoldNoPlayRecord)
{
    // A replay of version 172: the stage without its trailer, then the log.
    g_nDataVersion = 172;
    cRecordWriter stage;
    m_Stage.SaveForReplay(stage, m_Settings);
    cRecordWriter log;
    m_Log.Save(log);
    g_nDataVersion = DATA_VERSION_CURRENT;
    cRecordWriter file;
    file.WriteInt32(172);
    // The stage is copied without its last four bytes, the trailer that files of this version
    // lack.
    file.Write(stage.Data().data(), stage.Data().size() - 4);
    file.Write(log.Data().data(), log.Data().size());
    m_Dir.WriteFile("old.rpl4_172", file.Data());

    cTargets t;
    ASSERT_EQ(t.log.ReadReplay("old.rpl4_172", t.stage, t.settings, t.record), 1);
    EXPECT_EQ(t.log.m_nSeed, 4242);
    EXPECT_EQ(t.stage.FindPlayerChara(), 1);
    EXPECT_EQ(t.record.m_nScore, 3) << "the record keeps what it held";
}

// The window thread reads the replay; the game thread plays it and asks for
// direction codes by the replay's version, not by what it last read itself.
TEST_F(ReplayFile, DirectionCodesFollowTheVersionTheReplayWasReadWith)
{
    g_nDataVersion = 777;
    ASSERT_EQ(m_Log.WriteReplay("old.rpl4_777", m_Stage, m_Settings, m_Record), 1);
    g_nDataVersion = DATA_VERSION_CURRENT;
    // While the query answers 1 the game counts as playing a replay, so direction codes follow the
    // replay's version. It is cleared at the end because it is global.
    SetReplayPlaybackQuery(+[] { return 1; });
    cTargets t;
    int nRead = 0;
    // The read runs on a thread of its own, like the window thread, into the global g_ReplayLog.
    std::thread reader([&] { nRead = g_ReplayLog.ReadReplay("old.rpl4_777", t.stage, t.settings, t.record); });
    reader.join();
    ASSERT_EQ(nRead, 1);
    // The global file version is set to the current one, so a result that follows 777 can only
    // come from the replay log.
    g_nFileVersion = DATA_VERSION_CURRENT;
    // Up to 777 the flag counts as set: choice 9 is the front.
    EXPECT_EQ(GetDirectionCode(9, 0, 0), 0);
    cReplayLog copy;
    copy.CopyFrom(g_ReplayLog);
    // CopyFrom carries the version the replay was read with.
    EXPECT_EQ(copy.m_nFileVersion, 777);
    // A log cleared for recording is of the current version again.
    g_ReplayLog.Clear();
    EXPECT_EQ(GetDirectionCode(9, 0, 0), 2);
    SetReplayPlaybackQuery(nullptr);
}

TEST_F(ReplayFile, RefusedReplaysChangeNothing)
{
    testenv::cFakeWindow window;
    ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1);
    ASSERT_EQ(m_Log.WriteReplay("good.rpl4_844", m_Stage, m_Settings, m_Record), 1);
    const std::string strGood = m_Dir.ReadFile("good.rpl4_844");

    cEdStage noPlayer = m_Stage;
    // The only player made a computer: the replay is written but refused on read.
    noPlayer.m_vecChara[1].m_nControl = CONTROL_COMPUTER;
    ASSERT_EQ(m_Log.WriteReplay("noplayer.rpl4_844", noPlayer, m_Settings, m_Record), 1);
    cReplayLog badLog;
    badLog.CopyFrom(m_Log);
    // An extra run in one stream leaves it out of step with the others.
    badLog.m_vecDirRun.push_back(4);
    ASSERT_EQ(badLog.WriteReplay("streams.rpl4_844", m_Stage, m_Settings, m_Record), 1);
    // Cut short by nine bytes at the end.
    m_Dir.WriteFile("short.rpl4_844", strGood.substr(0, strGood.size() - 9));
    // Only the first third of the file, which ends within the stage.
    m_Dir.WriteFile("stageonly.rpl4_844", strGood.substr(0, strGood.size() / 3));
    std::string strNew = strGood;
    // Raises the low byte of the leading version word by one, so the file claims version 845.
    strNew[0] = 0x4d;
    m_Dir.WriteFile("new.rpl4_845", strNew);

    for (const char* szFile : {"noplayer.rpl4_844", "streams.rpl4_844", "short.rpl4_844", "stageonly.rpl4_844",
                               "new.rpl4_845", "missing.rpl4_844"}) {
        const size_t nBoxes = window.m_vecBoxes.size();
        cTargets t;
        EXPECT_EQ(t.log.ReadReplay(szFile, t.stage, t.settings, t.record), 0) << szFile;
        t.ExpectUnchanged();
        // Each refusal shows exactly one message box.
        EXPECT_EQ(window.m_vecBoxes.size(), nBoxes + 1) << szFile << ": the user is told";
        EXPECT_EQ(window.m_nCloses, 0) << szFile << ": the program goes on";
    }
}

// A replay whose stage stores a width and a height near the smallest int
// (what fuzzing the replay reader found): the sizes are kept as stored and
// each scroll limit is pulled to its bound, which lies below every int and
// so stops at the smallest one.
TEST_F(ReplayFile, AStageSizeNearTheSmallestIntIsReadWithItsLimitsAtTheirEnd)
{
    m_Stage.m_nScrollLeft = 3;
    m_Stage.m_nScrollRight = 4;
    m_Stage.m_nScrollTop = 5;
    m_Stage.m_nScrollBottom = 6;
    m_Settings.CopySettingsFrom(m_Stage);
    m_Settings.ClearDefinitions();
    ASSERT_EQ(m_Log.WriteReplay("good.rpl4_844", m_Stage, m_Settings, m_Record), 1);
    std::string strFile = m_Dir.ReadFile("good.rpl4_844");
    // The version, the stage's field count, then the width and, three ints
    // on, the height.
    const size_t nWidthAt = 8, nHeightAt = 20;
    const auto At = [&strFile](size_t n) {
        int32_t v = 0;
        std::memcpy(&v, strFile.data() + n, 4);
        return v;
    };
    ASSERT_EQ(At(nWidthAt), 40);
    ASSERT_EQ(At(nHeightAt), 20);
    const int32_t nWidth = INT32_MIN, nHeight = INT32_MIN + 10;
    std::memcpy(strFile.data() + nWidthAt, &nWidth, 4);
    std::memcpy(strFile.data() + nHeightAt, &nHeight, 4);
    m_Dir.WriteFile("fuzzed.rpl4_844", strFile);

    cTargets t;
    ASSERT_EQ(t.log.ReadReplay("fuzzed.rpl4_844", t.stage, t.settings, t.record), 1);
    EXPECT_EQ(t.stage.m_nWidth, INT32_MIN);
    EXPECT_EQ(t.stage.m_nHeight, INT32_MIN + 10);
    EXPECT_EQ(t.stage.m_nScrollLeft, INT32_MIN);
    EXPECT_EQ(t.stage.m_nScrollRight, INT32_MIN);
    EXPECT_EQ(t.stage.m_nScrollTop, INT32_MIN);
    // The bottom limit is one below the height, INT32_MIN + 9. The right limit would be one below
    // INT32_MIN, so it stops at INT32_MIN.
    EXPECT_EQ(t.stage.m_nScrollBottom, INT32_MIN + 9);
    EXPECT_EQ(t.settings.m_nScrollLeft, INT32_MIN);
    EXPECT_EQ(t.log.m_vecDir, m_Log.m_vecDir);
}

TEST_F(ReplayFile, AReplayThatCannotBeWrittenReportsIt)
{
    // "taken" is made a folder by writing a file into it, so a replay cannot be written under that
    // name.
    m_Dir.WriteFile("taken/keep", "x");
    EXPECT_EQ(m_Log.WriteReplay("taken", m_Stage, m_Settings, m_Record), 0);
    // The folder "nofolder" does not exist, so the write fails.
    EXPECT_EQ(m_Log.WriteReplay("nofolder\\a.rpl4_844", m_Stage, m_Settings, m_Record), 0);
}

}  // namespace
