// The play record's file: its fields at their gates, older saves and their
// upgrades, round trips, the lists kept at the sizes the system indexes, the
// map stage that is never stored, and damaged files.
#include "core/data_version.h"
#include "core/report_log.h"
#include "data/play_record.h"
#include "data/system_record.h"
#include "data/world_map.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>

namespace {

using testenv::cBytes;
using testenv::cTempDir;

// The declared numbers and strings of the record in file order, each with
// the first version that has it (0: every version).
const struct {
    const char* szName;
    // A field whose nFrom is above the save's version is left out of the file entirely, not
    // written as zero.
    uint32_t nFrom;
} c_aFields[] = {
    {"Carried", 0},      {"MapX", 0},         {"MapY", 0},          {"MapStage", 0},     {"Round", 0},
    {"Course", 758},     {"CourseA", 758},    {"CourseB", 758},     {"World", 0},        {"StageNo", 0},
    {"LivesStart", 0},   {"Lives", 0},        {"StageScore", 0},    {"Score", 0},        {"Total", 0},
    {"TimeLeftSum", 0},  {"ClearTimeSum", 0}, {"HpLeftSum", 182},   {"SpLeftSum", 182},  {"StageSeries", 0},
    {"CurBgm", 0},       {"CurBgmLoop", 166}, {"MapState", 194},    {"ReturnToMap", 190}, {"ReturnX", 191},
    {"ReturnY", 191},    {"Unlocked", 0},     {"SaveSlot", 0},      {"AutoSave", 169},   {"ShowRanking", 0},
    {"RankKind", 0},     {"StartPos", 678},   {"StartX", 678},      {"StartY", 678},     {"StartDir", 679},
};
const struct {
    const char* szName;
    uint32_t nFrom;
} c_aStrings[] = {{"StageFile", 0}, {"StageKey", 724}, {"RankName", 0}};

// A save of the version: the body from named values (others 0), the save
// time, the carry flags (from 501), no carry-over, the stage results given,
// no world results, then the cleared worlds and the variables.
struct cSaveImage {
    // The defaults give a current save; the older-save test lowers the version to drop gated
    // fields and the carry flags.
    uint32_t nVersion = 844;
    std::map<std::string, int32_t> mapField;
    std::map<std::string, std::string> mapString;
    std::vector<int32_t> vecCarryFlag = std::vector<int32_t>(25, 0);
    // A lone zero is an empty stage-result count; tests swap in a count followed by its entries.
    cBytes stageResults = cBytes().I32(0);
    std::vector<int32_t> vecWorldClear = std::vector<int32_t>(1000, 0);
    // 1001 variables against 1000 cleared-world flags, the sizes the record keeps after loading.
    std::vector<int32_t> vecVar = std::vector<int32_t>(1001, 0);

    // Lays the image out in file order, each list led by its count: version, field count and
    // values, string count and strings, eight 16-bit save-time parts, carry flags from 501, a zero
    // carry-over count, the stage results, a zero world-result count, then the cleared worlds and
    // the variables.
    std::string Bytes() const
    {
        cBytes b;
        b.I32(static_cast<int32_t>(nVersion));
        size_t nFields = 0;
        // The count must match the values that follow; e.g. version 181 writes 22 of the 35
        // fields, leaving out the 13 gated at 182 or later.
        for (const auto& f : c_aFields) nFields += nVersion >= f.nFrom ? 1 : 0;
        b.I32(static_cast<int32_t>(nFields));
        for (const auto& f : c_aFields) {
            if (nVersion < f.nFrom) continue;
            auto it = mapField.find(f.szName);
            b.I32(it == mapField.end() ? 0 : it->second);
        }
        size_t nStrings = 0;
        for (const auto& s : c_aStrings) nStrings += nVersion >= s.nFrom ? 1 : 0;
        b.I32(static_cast<int32_t>(nStrings));
        for (const auto& s : c_aStrings) {
            if (nVersion < s.nFrom) continue;
            auto it = mapString.find(s.szName);
            b.Str(it == mapString.end() ? "" : it->second);
        }
        // The parts are read in SYSTEMTIME order: the record below reads year 2009 from the first
        // part and minute 5 from the sixth.
        b.I16(2009).I16(3).I16(6).I16(7).I16(14).I16(5).I16(0).I16(0);
        // Saves before 501 hold no carry flags; loading fills them in, as the upgrade cases expect
        // all 25 to be set to 1.
        if (nVersion >= 501) {
            b.I32(static_cast<int32_t>(vecCarryFlag.size()));
            for (int32_t n : vecCarryFlag) b.I32(n);
        }
        // Carry-over count zero, yet a loaded record still ends with one entry.
        b.I32(0);
        b.Raw(stageResults.Data().data(), stageResults.Data().size());
        // World-result count zero; the record sizes its results to the game's challenge worlds
        // instead.
        b.I32(0);
        b.I32(static_cast<int32_t>(vecWorldClear.size()));
        for (int32_t n : vecWorldClear) b.I32(n);
        b.I32(static_cast<int32_t>(vecVar.size()));
        for (int32_t n : vecVar) b.I32(n);
        return b.Data();
    }
};

class PlayRecordFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests change the system and map globals, so copies are taken here and put back in
        // TearDown.
        m_SavedSystem = g_System;
        m_SavedMap = g_WorldMap;
        // Three challenge worlds fix the expected world-result count at 3.
        g_System.m_nChallengeWorlds = 3;
    }
    void TearDown() override
    {
        g_System = m_SavedSystem;
        g_WorldMap = m_SavedMap;
    }

    int Load(cPlayRecord& rec, const std::string& strBytes)
    {
        // The file is written through m_Dir and loaded by the same relative name, so both refer to
        // the temporary directory.
        m_Dir.WriteFile("save.dat", strBytes);
        return rec.LoadFromFile("save.dat");
    }

    cTempDir m_Dir;
    cEdSystem m_SavedSystem;
    cEdWorldMap m_SavedMap;
};

TEST_F(PlayRecordFile, FieldsAppearAtTheirGates)
{
    cPlayRecord rec;
    // Each gate and the version just below it, so a field appearing one version early or late
    // changes a count.
    for (uint32_t v : {0u, 165u, 166u, 168u, 169u, 181u, 182u, 189u, 190u, 191u, 193u, 194u, 677u, 678u, 679u, 723u, 724u,
                       757u, 758u, 844u}) {
        size_t nFields = 0, nStrings = 0;
        for (const auto& f : c_aFields) nFields += v >= f.nFrom ? 1 : 0;
        for (const auto& s : c_aStrings) nStrings += v >= s.nFrom ? 1 : 0;
        // Declare lists the fields a save of version v holds; its counts must equal the table's
        // for every version.
        cFields fields = rec.Declare(v);
        EXPECT_EQ(fields.m_vecField.size(), nFields) << v;
        EXPECT_EQ(fields.m_vecString.size(), nStrings) << v;
    }
    // 35 numbers plus 3 strings make up a current save.
    EXPECT_EQ(rec.Declare(844).m_vecField.size() + rec.Declare(844).m_vecString.size(), 38u);
}

TEST_F(PlayRecordFile, ACurrentSaveIsReadMemberForMember)
{
    cSaveImage img;
    img.mapField = {{"MapX", 4}, {"MapY", 5}, {"Round", 2}, {"Course", 1}, {"CourseA", 7}, {"CourseB", 2},
                    {"World", 3}, {"Lives", 4}, {"Score", 1200}, {"Total", 900}, {"HpLeftSum", 31}, {"CurBgm", 6},
                    {"CurBgmLoop", 1}, {"Unlocked", 2}, {"SaveSlot", 8}, {"AutoSave", 1}, {"RankKind", 3},
                    {"StartPos", 1}, {"StartX", 12}, {"StartDir", 1}};
    img.mapString = {{"StageFile", "data\\stg4\\abc."}, {"StageKey", "data\\stg4\\abc_c007_2."}, {"RankName", "ヨシ"}};
    img.vecCarryFlag[3] = 1;
    img.vecWorldClear[0] = 1;
    img.vecWorldClear[7] = 1;
    img.vecVar[1000] = -5;
    // One stage result: its numbers, then the stage name and the key; the record keeps the key and
    // a best of 450.
    img.stageResults = cBytes().I32(1).I32(4).I32(1).I32(7).I32(2).I32(450).I32(2).Str("abc.").Str("abc_c007_2.");
    cPlayRecord rec;
    ASSERT_EQ(Load(rec, img.Bytes()), 1);
    EXPECT_EQ(rec.m_nMapX, 4);
    EXPECT_EQ(rec.m_nRound, 2);
    EXPECT_EQ(rec.m_nCourseA, 7);
    EXPECT_EQ(rec.m_nLives, 4);
    EXPECT_EQ(rec.m_nScore, 1200);
    EXPECT_EQ(rec.m_nHpLeftSum, 31);
    EXPECT_EQ(rec.m_nSaveSlot, 8);
    EXPECT_EQ(rec.m_nRankKind, 3);
    EXPECT_EQ(rec.m_nStartDir, 1);
    EXPECT_EQ(rec.m_strStageKey, "data\\stg4\\abc_c007_2.");
    EXPECT_EQ(rec.m_strRankName, "ヨシ");
    // The save time comes from the eight 16-bit parts written by cSaveImage.
    EXPECT_EQ(rec.m_stSaveTime.wYear, 2009);
    EXPECT_EQ(rec.m_stSaveTime.wMinute, 5);
    EXPECT_EQ(rec.m_vecCarryFlag[3], 1);
    EXPECT_EQ(rec.m_vecWorldClear[7], 1);
    EXPECT_EQ(rec.m_vecVar[1000], -5);
    ASSERT_EQ(rec.m_vecStageResult.size(), 1u);
    EXPECT_EQ(rec.m_vecStageResult[0].m_strKey, "abc_c007_2.");
    EXPECT_EQ(rec.m_vecStageResult[0].m_nBest, 450);
    EXPECT_EQ(rec.m_vecWorldResult.size(), 3u) << "one result per challenge world";
    // No carry-over was stored, yet one entry is present after loading.
    EXPECT_EQ(rec.m_vecCarryOver.size(), 1u);
}

TEST_F(PlayRecordFile, OlderSavesAreUpgradedAtTheirGates)
{
    // Per version: the expected loop flag, the carry flag value, the first cleared-world flag, and
    // whether the key comes from StageFile.
    const struct {
        uint32_t nVersion;
        int32_t bCurBgmLoop;
        int32_t nCarryFlag;
        int32_t nWorldClear0;
        bool bKeyFromFile;
    } c_aCases[] = {
        {160, 1, 1, 1, true}, {165, 1, 1, 1, true}, {166, 0, 1, 1, true}, {500, 0, 1, 1, true},
        {501, 0, 0, 1, true}, {723, 0, 0, 1, true}, {724, 0, 0, 1, false}, {803, 0, 0, 1, false},
        {804, 0, 0, 0, false},
    };
    // Before 166 no loop flag is stored and it reads back 1; before 501 every carry flag becomes
    // 1; before 804 world 0 is marked cleared though the file holds 0; before 724 the key is
    // copied from StageFile.
    for (const auto& c : c_aCases) {
        cSaveImage img;
        img.nVersion = c.nVersion;
        // Gated fields get nonzero values, so a field read before its gate would show up.
        img.mapField = {{"HpLeftSum", 9}, {"ReturnToMap", 1}, {"ReturnX", 3}, {"MapState", 4}, {"AutoSave", 1}};
        img.mapString = {{"StageFile", "abc."}, {"StageKey", "other."}};
        img.vecWorldClear.assign(1000, 0);
        // Only 10 variables are in the file, to show that the record still ends with 1001.
        img.vecVar.assign(10, 0);
        cPlayRecord rec;
        // Preset values prove that loading overwrites them rather than leaving them in place.
        rec.m_strStageKey = "stale.";
        rec.m_bCurBgmLoop = 0;
        ASSERT_EQ(Load(rec, img.Bytes()), 1) << c.nVersion;
        EXPECT_EQ(rec.m_bCurBgmLoop, c.bCurBgmLoop) << c.nVersion;
        EXPECT_EQ(rec.m_vecCarryFlag, std::vector<int32_t>(25, c.nCarryFlag)) << c.nVersion;
        EXPECT_EQ(rec.m_vecWorldClear[0], c.nWorldClear0) << c.nVersion;
        EXPECT_EQ(rec.m_strStageKey, c.bKeyFromFile ? "abc." : "other.") << c.nVersion;
        EXPECT_EQ(rec.m_nHpLeftSum, c.nVersion < 182 ? 0 : 9) << c.nVersion;
        EXPECT_EQ(rec.m_bReturnToMap, c.nVersion < 190 ? 0 : 1) << c.nVersion;
        // ReturnX arrives at 191, so version 190 still reads 0 here while ReturnToMap already
        // reads 1.
        EXPECT_EQ(rec.m_nReturnX, c.nVersion <= 190 ? 0 : 3) << c.nVersion;
        EXPECT_EQ(rec.m_nMapState, c.nVersion < 194 ? 0 : 4) << c.nVersion;
        EXPECT_EQ(rec.m_bAutoSave, c.nVersion < 169 ? 0 : 1) << c.nVersion;
        // Every save holds the 1000 variables, whatever its version stored.
        ASSERT_EQ(rec.m_vecVar.size(), 1001u) << c.nVersion;
        EXPECT_EQ(rec.m_vecVarSnapshot.size(), 1001u) << c.nVersion;
    }
}

TEST_F(PlayRecordFile, OldStageResultsAreKnownByTheirName)
{
    cSaveImage img;
    img.nVersion = 758;
    // A version-758 stage result holds a single string, and that name becomes the key.
    img.stageResults = cBytes().I32(1).I32(1).I32(120).I32(1).Str("abc.");
    cPlayRecord rec;
    ASSERT_EQ(Load(rec, img.Bytes()), 1);
    ASSERT_EQ(rec.m_vecStageResult.size(), 1u);
    EXPECT_EQ(rec.m_vecStageResult[0].m_strKey, "abc.");
    EXPECT_EQ(rec.m_vecStageResult[0].m_nBest, 120);
    // GetStageBest finds the upgraded result by that name.
    EXPECT_EQ(rec.GetStageBest("abc."), 120);
}

TEST_F(PlayRecordFile, EverythingSurvivesARoundTrip)
{
    cPlayRecord rec;
    rec.m_nMapX = 3;
    rec.m_nLives = 7;
    rec.m_nScore = 4321;
    rec.m_nClearTimeSum = 9999;
    rec.m_strStageFile = "data\\stg4\\s.";
    rec.m_strRankName = "ABC";
    rec.m_nStartDir = 1;
    rec.m_vecCarryFlag[21] = 1;
    // Two carry-over entries, so the second one's values must be written and read back, not just
    // the default first entry.
    rec.ResizeCarryOver(2);
    rec.m_vecCarryOver[1].m_nCarryHp = 17;
    rec.m_vecCarryOver[1].m_Chara.m_nMaxHp = 55;
    rec.m_vecCarryOver[1].m_Chara.m_nPower = 4;
    // Adds 300 to the total, which the reload reads back as m_nTotal.
    rec.RecordStageResult("s.", "s.", 0, 0, 0, 300);
    // Sizes the world results to the three challenge worlds before index 2 is written.
    rec.Validate();
    rec.m_vecWorldResult[2].m_bCleared = 1;
    rec.m_vecWorldResult[2].m_nBest = 800;
    rec.m_vecWorldClear[999] = 1;
    rec.m_vecVar[1] = 42;
    rec.m_stSaveTime.wYear = 2024;
    // The reload goes into a fresh record, so every matching value came from the file.
    ASSERT_EQ(rec.SaveToFile("save.dat"), 1);

    cPlayRecord back;
    ASSERT_EQ(back.LoadFromFile("save.dat"), 1);
    EXPECT_EQ(back.m_nMapX, 3);
    EXPECT_EQ(back.m_nLives, 7);
    EXPECT_EQ(back.m_nScore, 4321);
    EXPECT_EQ(back.m_nClearTimeSum, 9999);
    EXPECT_EQ(back.m_strStageFile, "data\\stg4\\s.");
    EXPECT_EQ(back.m_strRankName, "ABC");
    EXPECT_EQ(back.m_nStartDir, 1);
    EXPECT_EQ(back.m_vecCarryFlag, rec.m_vecCarryFlag);
    ASSERT_EQ(back.m_vecCarryOver.size(), 2u);
    EXPECT_EQ(back.m_vecCarryOver[1].m_nCarryHp, 17);
    EXPECT_EQ(back.m_vecCarryOver[1].m_Chara.m_nMaxHp, 55);
    EXPECT_EQ(back.m_vecCarryOver[1].m_Chara.m_nPower, 4);
    EXPECT_EQ(back.GetStageBest("s."), 300);
    EXPECT_EQ(back.m_nTotal, 300);
    ASSERT_EQ(back.m_vecWorldResult.size(), 3u);
    EXPECT_EQ(back.m_vecWorldResult[2].m_nBest, 800);
    EXPECT_EQ(back.m_vecWorldClear[999], 1);
    EXPECT_EQ(back.m_vecVar[1], 42);
    EXPECT_EQ(back.m_stSaveTime.wYear, 2024);
}

TEST_F(PlayRecordFile, TheMapStageIsNeverStoredNorTakenFromAFile)
{
    cEdWorldStage entry;
    entry.m_nAfterClear = AFTERCLEAR_TITLE;
    cPlayRecord rec;
    // SetMapStage keeps a pointer, and GetAfterClear reads through it.
    rec.SetMapStage(&entry);
    EXPECT_EQ(rec.GetAfterClear(), AFTERCLEAR_TITLE);
    ASSERT_EQ(rec.SaveToFile("save.dat"), 1);
    const std::string strBytes = m_Dir.ReadFile("save.dat");
    int32_t nStored = -1;
    // Version, field count, then the carried switch, the map column and row.
    std::memcpy(&nStored, strBytes.data() + 4 + 4 + 12, 4);
    // Zero although a stage is set: the pointer is not written.
    EXPECT_EQ(nStored, 0);
    EXPECT_EQ(rec.GetMapStage(), &entry) << "saving keeps the reference";

    cSaveImage img;
    // A nonzero MapStage value in the file must not become a reference.
    img.mapField = {{"MapStage", 0x12345678}};
    cPlayRecord loaded;
    ASSERT_EQ(Load(loaded, img.Bytes()), 1);
    EXPECT_EQ(loaded.GetMapStage(), nullptr);
    // With no map stage, the after-clear choice is AFTERCLEAR_NONE.
    EXPECT_EQ(loaded.GetAfterClear(), AFTERCLEAR_NONE);
    cPlayRecord entered;
    entered.SetMapStage(&entry);
    ASSERT_EQ(Load(entered, img.Bytes()), 1);
    EXPECT_EQ(entered.GetMapStage(), &entry) << "loading leaves the reference as it was";
}

TEST_F(PlayRecordFile, ValidateKeepsTheRecordInsideWhatTheSystemIndexes)
{
    // The map is 20 wide and 15 high and starts at (9, 7), so MapX 20 is one past the last column.
    g_WorldMap.SetSize(20, 15);
    g_WorldMap.m_nStartX = 9;
    g_WorldMap.m_nStartY = 7;
    const struct {
        int32_t nChallengeWorlds;
        size_t nResults;
        int32_t nUnlocked;
    } c_aWorlds[] = {{3, 3, 3}, {0, 0, 0}, {-4, 0, 0}, {5000, 999, 50}, {60, 60, 50}};
    for (const auto& c : c_aWorlds) {
        g_System.m_nChallengeWorlds = c.nChallengeWorlds;
        cPlayRecord rec;
        rec.m_nUnlockedWorlds = 50;
        rec.m_nMapX = 20;
        rec.m_nMapY = -1;
        rec.m_nRankKind = 7;
        // Every list is set to a wrong size, so Validate must restore all four.
        rec.m_vecVar.resize(4);
        rec.m_vecWorldClear.clear();
        rec.m_vecCarryFlag.resize(2);
        rec.m_vecCarryOver.clear();
        rec.Validate();
        EXPECT_EQ(rec.m_vecWorldResult.size(), c.nResults) << c.nChallengeWorlds;
        EXPECT_EQ(rec.m_nUnlockedWorlds, c.nUnlocked) << c.nChallengeWorlds;
        // MapX 20 lies outside the 20-wide map and goes back to the start column 9.
        EXPECT_EQ(rec.m_nMapX, 9);
        EXPECT_EQ(rec.m_nMapY, -1) << "only too large positions are reset";
        EXPECT_EQ(rec.m_nRankKind, 0);
        EXPECT_EQ(rec.m_vecVar.size(), 1001u);
        EXPECT_EQ(rec.m_vecWorldClear.size(), 1000u);
        EXPECT_EQ(rec.m_vecCarryFlag.size(), 25u);
        // An empty carry-over list grows to one entry.
        EXPECT_EQ(rec.m_vecCarryOver.size(), 1u);
    }
}

// The progress of a run as the game saves it: seven open worlds of eight, a
// total of 4321, the best of world 2, cleared world flags 3 and 999, and
// variables 5 and 1000.
cPlayRecord Progress()
{
    // The caller sets eight challenge worlds before calling, so that SizeWorldResults creates the
    // index 1 written below.
    cPlayRecord rec;
    rec.m_nUnlockedWorlds = 7;
    rec.m_nTotal = 4321;
    // Score 77 tells a loaded score apart from the 5 preset before loading.
    rec.m_nScore = 77;
    rec.SizeWorldResults();
    rec.m_vecWorldResult[1].m_bCleared = 1;
    rec.m_vecWorldResult[1].m_nBest = 600;
    rec.m_vecWorldClear[3] = rec.m_vecWorldClear[999] = 1;
    rec.m_vecVar[5] = 55;
    rec.m_vecVar[1000] = 99;
    return rec;
}

TEST_F(PlayRecordFile, ProgressThatEndsEarlyIsReadAsFarAsItGoes)
{
    testenv::cFakeWindow window;
    // The report log must exist for the damaged-file lines counted below.
    ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1);
    g_System.m_nChallengeWorlds = 8;
    // The save folders are made up front for SaveChallenge and for the story-slot copy written
    // later.
    std::filesystem::create_directories(m_Dir.Path() / "user_data" / "story");
    std::filesystem::create_directories(m_Dir.Path() / "user_data" / "challenge");
    cPlayRecord progress = Progress();
    ASSERT_EQ(progress.SaveChallenge(), 1);
    const std::string strWhole = m_Dir.ReadFile("user_data/challenge/Challenge.dat");
    // The file ends with the variables: a count and 1001 values.
    const size_t nVars = strWhole.size() - 4 - 4 * 1001;

    struct Case {
        const char* szName;
        std::string strFile;
        int nWant;  // 1 read, 0 refused
        int32_t nVar5, nVar1000, nClear999;
    };
    std::string strHugeCount = strWhole;
    const int32_t nHuge = 0x40000000;
    // Overwrites the variable count with one far beyond the bytes left.
    std::memcpy(&strHugeCount[nVars], &nHuge, 4);
    // One byte short cuts off the last variable, which reads as 0. Cutting two bytes before the
    // variable count ends inside cleared-world flag 999, which reads 0, and leaves both variable
    // presets. Sixteen bytes stop inside the record's own numbers, so the load is refused. The
    // oversized count still reads every value.
    const Case cases[] = {
        {"whole", strWhole, 1, 55, 99, 1},
        {"one byte short", strWhole.substr(0, strWhole.size() - 1), 1, 55, 0, 1},
        {"ends in the cleared worlds", strWhole.substr(0, nVars - 2), 1, -1, -2, 0},
        {"a count past the end", strHugeCount, 1, 55, 99, 1},
        {"ends in the record's own numbers", strWhole.substr(0, 16), 0, -1, -2, 0},
    };
    const struct {
        const char* szFile;
        const char* szLogName;
        std::function<int(cPlayRecord&)> load;
    } files[] = {
        {"user_data/challenge/Challenge.dat", "user_data\\challenge\\Challenge.dat",
         [](cPlayRecord& r) { return r.LoadChallenge(); }},
        {"user_data/story/Story03.dat", "user_data\\story\\Story03.dat",
         [](cPlayRecord& r) { return r.LoadFromSlot(2); }},
    };
    for (const Case& c : cases) {
        for (const auto& f : files) {
            SCOPED_TRACE(std::string(c.szName) + " " + f.szFile);
            const std::string strCopy = std::string(f.szFile) + ".damaged";
            // Removes the copy left by the previous iteration, so the existence check below is
            // about this load only.
            std::filesystem::remove(m_Dir.Path() / strCopy);
            m_Dir.WriteFile(f.szFile, c.strFile);
            const std::string strLogBefore = m_Dir.ReadFile("Report_Game.txt");

            cPlayRecord rec;
            rec.m_nScore = 5;
            // Presets that show whether the load reached the variables.
            rec.m_vecVar[5] = -1;
            rec.m_vecVar[1000] = -2;
            ASSERT_EQ(f.load(rec), c.nWant);
            // A refused load leaves the defaults: one unlocked world, a total of 0, no world
            // results, and the preset score 5.
            EXPECT_EQ(rec.m_nUnlockedWorlds, c.nWant ? 7 : 1);
            EXPECT_EQ(rec.m_nTotal, c.nWant ? 4321 : 0);
            EXPECT_EQ(rec.m_nScore, c.nWant ? 77 : 5);
            // A load that succeeds sizes the results to the eight challenge worlds.
            ASSERT_EQ(rec.m_vecWorldResult.size(), c.nWant ? 8u : 0u);
            if (c.nWant) {
                EXPECT_EQ(rec.m_vecWorldResult[1].m_nBest, 600);
            }
            ASSERT_EQ(rec.m_vecVar.size(), 1001u);
            EXPECT_EQ(rec.m_vecVar[5], c.nVar5);
            EXPECT_EQ(rec.m_vecVar[1000], c.nVar1000);
            ASSERT_EQ(rec.m_vecWorldClear.size(), 1000u);
            EXPECT_EQ(rec.m_vecWorldClear[999], c.nClear999);
            EXPECT_EQ(rec.m_vecWorldClear[3], c.nWant);

            // A damaged file is named once in the report log, and its bytes
            // are kept beside it before a save can write over them.
            const std::string strNewLog = m_Dir.ReadFile("Report_Game.txt").substr(strLogBefore.size());
            // Any case that differs from the whole file counts as damaged, including the oversized
            // count that still reads fully.
            const bool bDamaged = c.strFile != strWhole;
            EXPECT_EQ(std::count(strNewLog.begin(), strNewLog.end(), '\n'), bDamaged ? 1 : 0) << strNewLog;
            EXPECT_EQ(strNewLog.find(f.szLogName) != std::string::npos, bDamaged) << strNewLog;
            ASSERT_EQ(std::filesystem::exists(m_Dir.Path() / strCopy), bDamaged);
            if (bDamaged) {
                EXPECT_EQ(m_Dir.ReadFile(strCopy), c.strFile);
            }
        }
    }

    // A file newer than the program is refused, as before, and left alone.
    std::string strNew = strWhole;
    // Only the version's first byte changes and the rest of the file is intact, so the refusal
    // comes from the version alone.
    strNew[0] = 0x4d;
    m_Dir.WriteFile("user_data/challenge/Challenge.dat", strNew);
    std::filesystem::remove(m_Dir.Path() / "user_data/challenge/Challenge.dat.damaged");
    cPlayRecord rec;
    EXPECT_EQ(rec.LoadChallenge(), 0);
    EXPECT_EQ(rec.m_nUnlockedWorlds, 1);
    // No .damaged copy is made: a refused newer file is not treated as damaged.
    EXPECT_FALSE(std::filesystem::exists(m_Dir.Path() / "user_data/challenge/Challenge.dat.damaged"));
}

}  // namespace

TEST_F(PlayRecordFile, WorldResultsFollowTheWorldsOfTheGame)
{
    // Results saved by a game of nSaved worlds, read and saved again by a
    // game of nGame.
    struct Case {
        int32_t nSaved, nGame;
    };
    // The reading game has more, fewer, and the same number of worlds as the writing one.
    const Case cases[] = {{3, 5}, {5, 3}, {4, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nSaved) + " saved, " + std::to_string(c.nGame) + " in the game");
        g_System.m_nChallengeWorlds = c.nSaved;
        cPlayRecord saved;
        // Validate sizes the results to nSaved, so every index written below exists.
        saved.Validate();
        for (int32_t i = 0; i < c.nSaved; ++i) {
            saved.m_vecWorldResult[static_cast<size_t>(i)].m_bCleared = 1;
            saved.m_vecWorldResult[static_cast<size_t>(i)].m_nBest = 100 * (i + 1);
        }
        ASSERT_EQ(saved.SaveToFile("save.dat"), 1);
        const std::string strSaved = m_Dir.ReadFile("save.dat");

        g_System.m_nChallengeWorlds = c.nGame;
        cPlayRecord back;
        ASSERT_EQ(back.LoadFromFile("save.dat"), 1);
        // The results follow the reading game's count: extra worlds read as uncleared with a best
        // of 0, and surplus saved ones are dropped.
        ASSERT_EQ(back.m_vecWorldResult.size(), static_cast<size_t>(c.nGame));
        for (int32_t i = 0; i < c.nGame; ++i) {
            const cWorldResult& result = back.m_vecWorldResult[static_cast<size_t>(i)];
            EXPECT_EQ(result.m_bCleared, i < c.nSaved ? 1 : 0) << i;
            EXPECT_EQ(result.m_nBest, i < c.nSaved ? 100 * (i + 1) : 0) << i;
        }
        ASSERT_EQ(back.SaveToFile("save.dat"), 1);
        // With equal counts, the re-save reproduces the file byte for byte.
        if (c.nSaved == c.nGame) {
            EXPECT_EQ(m_Dir.ReadFile("save.dat"), strSaved);
        }

        // Read by a game of more worlds: the file holds no result past the
        // worlds of the game that wrote it.
        g_System.m_nChallengeWorlds = 9;
        cPlayRecord wide;
        ASSERT_EQ(wide.LoadFromFile("save.dat"), 1);
        ASSERT_EQ(wide.m_vecWorldResult.size(), 9u);
        // Worlds beyond nGame were not in the re-saved file and read as zero.
        for (size_t i = static_cast<size_t>(c.nGame); i < 9; ++i) {
            EXPECT_EQ(wide.m_vecWorldResult[i].m_bCleared, 0) << i;
            EXPECT_EQ(wide.m_vecWorldResult[i].m_nBest, 0) << i;
        }
    }
}
