// Rankings: the file, old files, padding, where a result enters, and the
// path of a stage's ranking in each game mode.
#include "core/path_util.h"
#include "core/report_log.h"
#include "data/game_modes.h"
#include "data/ranking.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using testenv::cBytes;
using testenv::cTempDir;

// How a file stores an empty name: its length 1 alone, or the length 1
// and one zero byte.
enum EmptyName { EMPTY_LENGTH_ONLY, EMPTY_WITH_ZERO };

// Builds one ranking table in the bytes of a file: four header words with the sort flag second and
// the row count fourth, then per row the words 2, used, value, 1, and the name. Rows past vecUsed
// are free with value 0 and an empty name. With EMPTY_WITH_ZERO a zero byte follows each empty
// name, so a used row with name "" gets one too.
cBytes Table(int32_t bHighFirst, const std::vector<std::pair<std::string, int32_t>>& vecUsed, int nRows,
             EmptyName nEmpty = EMPTY_LENGTH_ONLY)
{
    cBytes b;
    b.I32(1).I32(bHighFirst).I32(0).I32(nRows);
    for (int i = 0; i < nRows; ++i) {
        const bool bUsed = static_cast<size_t>(i) < vecUsed.size();
        b.I32(2).I32(bUsed ? 1 : 0).I32(bUsed ? vecUsed[static_cast<size_t>(i)].second : 0);
        const std::string strName = bUsed ? vecUsed[static_cast<size_t>(i)].first : "";
        b.I32(1).Str(strName);
        if (strName.empty() && nEmpty == EMPTY_WITH_ZERO) b.U8(0);
    }
    return b;
}

// Wraps tables into a whole file: the version word, two zero words, the table count, then the
// tables' bytes back to back in the order given.
cBytes RankingFile(int32_t nVersion, const std::vector<cBytes>& vecTables)
{
    cBytes b;
    b.I32(nVersion).I32(0).I32(0).I32(static_cast<int32_t>(vecTables.size()));
    for (const cBytes& t : vecTables) b.Raw(t.Data().data(), t.Data().size());
    return b;
}

// Marks the first vecValues.size() rows used with those values and leaves names empty. It indexes
// rows without growing the table, so callers pass at most the default twenty values.
cRankingTable MakeTable(int32_t bHighFirst, const std::vector<int32_t>& vecValues)
{
    cRankingTable t;
    t.m_bHighFirst = bHighFirst;
    for (size_t i = 0; i < vecValues.size(); ++i) {
        t.m_vecEntry[i].m_bUsed = 1;
        t.m_vecEntry[i].m_nValue = vecValues[i];
    }
    return t;
}

// A fresh cRanking saves as version 844 with five tables of twenty free rows, and only the third
// sorts low-first.
TEST(RankingFile, DefaultRankingIsWrittenByteForByte)
{
    cTempDir dir;
    cRanking ranking;
    ASSERT_EQ(ranking.SaveToFile("r.rkg"), 1);
    const cBytes expected = RankingFile(844, {Table(1, {}, 20), Table(1, {}, 20), Table(0, {}, 20), Table(1, {}, 20),
                                              Table(1, {}, 20)});
    EXPECT_EQ(dir.ReadFile("r.rkg"), expected.Data());
    // An empty name is its length word alone.
    const std::string strRow = cBytes().I32(2).I32(0).I32(0).I32(1).I32(1).Data();
    EXPECT_NE(expected.Data().find(strRow), std::string::npos);
}

// With key "data\\stg4\\abc." in free mode the save lands in user_data\\free\\abc.rkg (see the
// path test), so that folder is made before saving.
TEST(RankingFile, ResultsSurviveARoundTrip)
{
    cTempDir dir;
    std::filesystem::create_directories(dir.Path() / "user_data" / "free");
    cRanking ranking;
    ranking.m_vecTable[RANKING_SCORE].Insert("ABC", 500);
    // An empty name on a used row must come back used, with its value intact.
    ranking.m_vecTable[RANKING_CLEAR_TIME].Insert("", 6543);
    ASSERT_EQ(ranking.SaveFile(MODE_FREE, "data\\stg4\\abc.", 0, 0, 0), 1);
    cRanking back;
    ASSERT_EQ(back.LoadFile(MODE_FREE, "data\\stg4\\abc.", 0, 0, 0), 1);
    ASSERT_EQ(back.m_vecTable.size(), 5u);
    EXPECT_EQ(back.m_vecTable[RANKING_SCORE].m_vecEntry[0].m_strName, "ABC");
    EXPECT_EQ(back.m_vecTable[RANKING_SCORE].m_vecEntry[0].m_nValue, 500);
    EXPECT_EQ(back.m_vecTable[RANKING_CLEAR_TIME].m_vecEntry[0].m_bUsed, 1);
    EXPECT_EQ(back.m_vecTable[RANKING_CLEAR_TIME].m_vecEntry[0].m_nValue, 6543);
    // The clear time table keeps its low-first order across the save and the load.
    EXPECT_EQ(back.m_vecTable[RANKING_CLEAR_TIME].m_bHighFirst, 0);
    // A table given no result stays all free after the round trip.
    EXPECT_EQ(back.m_vecTable[RANKING_HP_LEFT].m_vecEntry[0].m_bUsed, 0);
}

TEST(RankingFile, EmptyNamesReadInEitherFormAndAreWrittenAsTheirLengthAlone)
{
    const std::vector<std::pair<std::string, int32_t>> vecUsed = {{"A", 900}, {"", 700}, {"BC", 500}};
    auto file = [&](EmptyName nEmpty) {
        std::vector<cBytes> vecTables;
        // Five tables of twenty rows whose first three rows are used, with the third table
        // low-first as in the default ranking; only nEmpty changes between the two files.
        for (int32_t bHighFirst : {1, 1, 0, 1, 1}) vecTables.push_back(Table(bHighFirst, vecUsed, 20, nEmpty));
        return RankingFile(844, vecTables).Data();
    };
    const std::string strLengthOnly = file(EMPTY_LENGTH_ONLY);
    for (EmptyName nEmpty : {EMPTY_LENGTH_ONLY, EMPTY_WITH_ZERO}) {
        SCOPED_TRACE(nEmpty == EMPTY_WITH_ZERO ? "length and zero byte" : "length alone");
        cTempDir dir;
        testenv::cFakeWindow window;
        // The file is written straight into user_data/free, the place free mode reads key "names."
        // from.
        dir.WriteFile("user_data/free/names.rkg", file(nEmpty));
        cRanking ranking;
        ASSERT_EQ(ranking.LoadFile(MODE_FREE, "names.", 0, 0, 0), 1);
        // A file in either form loads without closing the program.
        EXPECT_EQ(window.m_nCloses, 0);
        ASSERT_EQ(ranking.m_vecTable.size(), 5u);
        for (const cRankingTable& table : ranking.m_vecTable) {
            ASSERT_EQ(table.m_vecEntry.size(), 20u);
            for (size_t i = 0; i < vecUsed.size(); ++i) {
                EXPECT_EQ(table.m_vecEntry[i].m_bUsed, 1) << i;
                EXPECT_EQ(table.m_vecEntry[i].m_strName, vecUsed[i].first) << i;
                EXPECT_EQ(table.m_vecEntry[i].m_nValue, vecUsed[i].second) << i;
            }
            EXPECT_EQ(table.m_vecEntry[19].m_bUsed, 0);
        }
        // The low-first flag of the third table is read from the file rather than reset.
        EXPECT_EQ(ranking.m_vecTable[2].m_bHighFirst, 0);
        ASSERT_EQ(ranking.SaveFile(MODE_FREE, "names.", 0, 0, 0), 1);
        // Whichever form was read, saving writes each empty name as its length word alone, so both
        // passes must give the bytes of the length-only file.
        EXPECT_EQ(dir.ReadFile("user_data/free/names.rkg"), strLengthOnly);
    }
}

TEST(RankingFile, OldFilesGetTheTablesOfTheLaterKinds)
{
    cTempDir dir;
    // A version 180 file with three tables: the first is low-first and holds one row, the third is
    // high-first.
    dir.WriteFile("user_data/challenge/abc.rkg",
                  RankingFile(180, {Table(0, {{"A", 10}}, 20), Table(0, {}, 20), Table(1, {}, 20)}).Data());
    cRanking ranking;
    ASSERT_EQ(ranking.LoadFile(MODE_CHALLENGE, "abc.", 0, 0, 0), 1);
    ASSERT_EQ(ranking.m_vecTable.size(), 5u);
    EXPECT_EQ(ranking.m_vecTable[0].m_bHighFirst, 0) << "tables the file holds keep their order";
    EXPECT_EQ(ranking.m_vecTable[0].m_vecEntry[0].m_strName, "A");
    // The third table keeps the flag stored in the file, even though a fresh ranking has it
    // low-first.
    EXPECT_EQ(ranking.m_vecTable[2].m_bHighFirst, 1);
    // The tables of the fourth and fifth kind, absent from the file, are added high-first with
    // twenty free rows.
    for (size_t k : {3u, 4u}) {
        EXPECT_EQ(ranking.m_vecTable[k].m_bHighFirst, 1);
        ASSERT_EQ(ranking.m_vecTable[k].m_vecEntry.size(), 20u);
        for (const cRankingEntry& row : ranking.m_vecTable[k].m_vecEntry) EXPECT_EQ(row.m_bUsed, 0);
    }

    // Six tables in an old file: the sixth goes.
    dir.WriteFile("user_data/challenge/six.rkg", RankingFile(180, std::vector<cBytes>(6, Table(0, {}, 20))).Data());
    // Reloading into the same object also checks that the earlier tables are replaced rather than
    // added to.
    ASSERT_EQ(ranking.LoadFile(MODE_CHALLENGE, "six.", 0, 0, 0), 1);
    EXPECT_EQ(ranking.m_vecTable.size(), 5u);
}

TEST(RankingFile, LaterFilesKeepTheirTablesAndRowsByteForByte)
{
    cTempDir dir;
    // A version 844 file whose tables hold three, twenty-five and zero rows and which has only
    // four tables; none of this is padded or trimmed on load.
    const std::string strFile =
        RankingFile(844, {Table(1, {{"A", 9}}, 3), Table(1, {}, 25), Table(0, {}, 0), Table(1, {}, 20)}).Data();
    dir.WriteFile("user_data/free/four.rkg", strFile);
    cRanking ranking;
    ASSERT_EQ(ranking.LoadFile(MODE_FREE, "four.", 0, 0, 0), 1);
    ASSERT_EQ(ranking.m_vecTable.size(), 4u);
    EXPECT_EQ(ranking.m_vecTable[0].m_vecEntry.size(), 3u);
    EXPECT_EQ(ranking.m_vecTable[1].m_vecEntry.size(), 25u);
    EXPECT_TRUE(ranking.m_vecTable[2].m_vecEntry.empty());
    EXPECT_EQ(ranking.m_vecTable[0].m_vecEntry[0].m_strName, "A");
    // In the three-row high-first table holding 9, a result of 1 enters below it at row 1.
    EXPECT_EQ(ranking.m_vecTable[0].FindRow(1), 1);
    // The missing table of the fifth kind reads as twenty free rows.
    EXPECT_EQ(ranking.TableOf(RANKING_SP_LEFT).m_vecEntry.size(), 20u);
    EXPECT_EQ(ranking.TableOf(RANKING_SP_LEFT).FindRow(5), 0);
    // A kind outside the tables also reads as a table of free rows, where 5 enters at the top.
    EXPECT_EQ(ranking.TableOf(-1).FindRow(5), 0);
    // Table 0 holds 9 at row 0, so 5 in this high-first table enters at row 1.
    EXPECT_EQ(ranking.TableOf(0).FindRow(5), 1);
    ASSERT_EQ(ranking.SaveFile(MODE_FREE, "four.", 0, 0, 0), 1);
    // Saving writes back the same four tables with their own row counts, so the file is unchanged
    // byte for byte.
    EXPECT_EQ(dir.ReadFile("user_data/free/four.rkg"), strFile);
}

TEST(RankingFile, MissingDamagedOrTooNewFilesGiveTheDefaultRanking)
{
    cTempDir dir;
    testenv::cFakeWindow window;
    const std::string strGood = RankingFile(844, std::vector<cBytes>(5, Table(1, {{"Z", 3}}, 20))).Data();
    // The bad files: the first forty bytes alone, the whole file less two bytes, version 845 in
    // place of 844, and a header that claims 0x7fffffff tables and has none.
    std::vector<std::string> vecBad = {strGood.substr(0, 40), strGood.substr(0, strGood.size() - 2),
                                       cBytes().I32(845).Data() + strGood.substr(4),
                                       cBytes().I32(844).I32(0).I32(0).I32(0x7fffffff).Data()};
    for (const std::string& strBad : vecBad) {
        dir.WriteFile("user_data/story/bad.rkg", strBad);
        cRanking ranking;
        // A result put in beforehand must be gone after the failed load, proving the ranking is
        // reset and not merely left as it was.
        ranking.m_vecTable[0].Insert("X", 1);
        EXPECT_EQ(ranking.LoadFile(MODE_STORY, "bad.", 0, 0, 0), 0) << strBad.size();
        ASSERT_EQ(ranking.m_vecTable.size(), 5u);
        EXPECT_EQ(ranking.m_vecTable[0].m_vecEntry[0].m_bUsed, 0);
    }
    cRanking ranking;
    EXPECT_EQ(ranking.LoadFile(MODE_STORY, "none.", 0, 0, 0), 0);
    // Replay mode has no ranking path, so both load and save fail there.
    EXPECT_EQ(ranking.LoadFile(MODE_REPLAY, "bad.", 0, 0, 0), 0);
    EXPECT_EQ(ranking.SaveFile(MODE_REPLAY, "bad.", 0, 0, 0), 0);
}

TEST(RankingFile, ADamagedFileIsKeptBesideItBeforeTheNextSaveReplacesIt)
{
    cTempDir dir;
    testenv::cFakeWindow window;
    ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1);
    std::filesystem::create_directories(dir.Path() / "user_data" / "story");
    cRanking ranked;
    ranked.m_vecTable[RANKING_SCORE].Insert("abc", 900);
    ranked.m_vecTable[RANKING_CLEAR_TIME].Insert("def", 6000);
    // A real ranking is saved first, so the damaged file below is a true file cut short by two
    // bytes.
    ASSERT_EQ(ranked.SaveFile(MODE_STORY, "stage.", 0, 0, 0), 1);
    const std::string strWhole = dir.ReadFile("user_data/story/stage.rkg");
    const std::string strCut = strWhole.substr(0, strWhole.size() - 2);
    dir.WriteFile("user_data/story/stage.rkg", strCut);
    // Counts the lines of the report log, so the test can see how many lines each load adds.
    auto logLines = [&dir] {
        const std::string strLog = dir.ReadFile("Report_Game.txt");
        return std::count(strLog.begin(), strLog.end(), '\n');
    };
    const auto nLinesBefore = logLines();

    // Shown twice, as the world map shows a stage each time the walker comes
    // back to it: one copy and one line naming the file.
    for (int i = 0; i < 2; ++i) {
        cRanking ranking;
        EXPECT_EQ(ranking.LoadFile(MODE_STORY, "stage.", 0, 0, 0), 0);
        EXPECT_EQ(ranking.m_vecTable[RANKING_SCORE].m_vecEntry[0].m_bUsed, 0);
    }
    // The copy holds the damaged bytes as they were, beside the file under the suffix .damaged.
    EXPECT_EQ(dir.ReadFile("user_data/story/stage.rkg.damaged"), strCut);
    // Two failed loads of the same bytes add only one line to the log.
    EXPECT_EQ(logLines(), nLinesBefore + 1);
    EXPECT_NE(dir.ReadFile("Report_Game.txt").find("user_data\\story\\stage.rkg"), std::string::npos);

    // The run's result replaces the file; the copy keeps the earlier ranks.
    cRanking ranking;
    // The load fails and leaves the default ranking, so the save below holds only "ghi".
    ranking.LoadFile(MODE_STORY, "stage.", 0, 0, 0);
    ranking.m_vecTable[RANKING_SCORE].Insert("ghi", 100);
    ASSERT_EQ(ranking.SaveFile(MODE_STORY, "stage.", 0, 0, 0), 1);
    // Saving over the damaged file leaves the earlier copy as it was.
    EXPECT_EQ(dir.ReadFile("user_data/story/stage.rkg.damaged"), strCut);

    // Other damaged bytes later get a copy of their own.
    const std::string strSecond = dir.ReadFile("user_data/story/stage.rkg").substr(0, 30);
    dir.WriteFile("user_data/story/stage.rkg", strSecond);
    EXPECT_EQ(ranking.LoadFile(MODE_STORY, "stage.", 0, 0, 0), 0);
    EXPECT_EQ(dir.ReadFile("user_data/story/stage.rkg.damaged"), strCut);
    // Since .damaged already holds other bytes, the new ones go to .damaged2 and the first copy
    // stays.
    EXPECT_EQ(dir.ReadFile("user_data/story/stage.rkg.damaged2"), strSecond);
    EXPECT_EQ(logLines(), nLinesBefore + 2);
}

TEST(RankingTable, WhereAResultEnters)
{
    // Each case gives the sort order, the used values from row 0 down, the result to place, and
    // the row FindRow must return, -1 when it ranks nowhere.
    const struct {
        int32_t bHighFirst;
        std::vector<int32_t> vecUsed;
        int32_t nValue;
        int nRow;
    } c_aCases[] = {
        {1, {}, 12345, 0},
        {1, {500, 300, 300}, 300, 3},
        {1, {500, 300, 300}, 301, 1},
        {1, {500, 300, 300}, 500, 1},
        {1, {500, 300, 300}, 501, 0},
        {0, {600, 700}, 600, 1},
        {0, {600, 700}, 599, 0},
        {0, {600, 700}, 701, 2},
        {1, std::vector<int32_t>(20, 100), 100, -1},
        {1, std::vector<int32_t>(20, 100), 101, 0},
        {0, std::vector<int32_t>(20, 100), 100, -1},
    };
    // For example {500, 300, 300} high-first with 300 gives row 3, since a result goes below every
    // equal value, while 301 gives row 1, just under 500. In {600, 700} low-first, 600 gives row 1
    // and 701 gives row 2.
    for (const auto& c : c_aCases) {
        const cRankingTable t = MakeTable(c.bHighFirst, c.vecUsed);
        EXPECT_EQ(t.FindRow(c.nValue), c.nRow) << c.nValue << " among " << c.vecUsed.size();
    }
}

TEST(RankingTable, InsertingKeepsTwentyRowsAndDropsTheLast)
{
    cRankingTable t = MakeTable(1, {500, 300, 300});
    // Among 500, 300, 300 a new 300 goes below both equal values, at row 3.
    t.Insert("NEW", 300);
    ASSERT_EQ(t.m_vecEntry.size(), 20u);
    EXPECT_EQ(t.m_vecEntry[3].m_strName, "NEW") << "an equal value enters below";
    EXPECT_EQ(t.m_vecEntry[3].m_bUsed, 1);
    // A new top result moves every row down one, so "NEW" passes from row 3 to row 4.
    t.Insert("TOP", 900);
    EXPECT_EQ(t.m_vecEntry[0].m_strName, "TOP");
    EXPECT_EQ(t.m_vecEntry[4].m_strName, "NEW");

    cRankingTable full = MakeTable(1, std::vector<int32_t>(20, 100));
    full.m_vecEntry[19].m_strName = "LAST";
    // In twenty rows of 100 high-first, 50 has no row, so FindRow gives -1 and Insert leaves the
    // table as it was.
    full.Insert("LOW", 50);
    EXPECT_EQ(full.m_vecEntry.size(), 20u);
    EXPECT_EQ(full.m_vecEntry[19].m_strName, "LAST") << "a result that ranks nowhere changes nothing";
    // 150 enters at row 0; the rows shift down and the old row 19, "LAST", falls off, so row 19
    // now holds a row with an empty name.
    full.Insert("HIGH", 150);
    EXPECT_EQ(full.m_vecEntry.size(), 20u);
    EXPECT_EQ(full.m_vecEntry[0].m_strName, "HIGH");
    EXPECT_EQ(full.m_vecEntry[19].m_strName, "");

    cRankingTable empty;
    // A table with no rows: FindRow gives -1 and Insert neither adds a row nor fails.
    empty.m_vecEntry.clear();
    EXPECT_EQ(empty.FindRow(1), -1);
    empty.Insert("X", 1);
    EXPECT_TRUE(empty.m_vecEntry.empty());
}

TEST(RankingPath, EachModeHasItsFolder)
{
    // Each case gives the mode, the stage key, the course flag and its two numbers, and the path
    // expected, relative to the game folder.
    const struct {
        int nMode;
        const char* szKey;
        int bCourse, nA, nB;
        const char* szPath;
    } c_aCases[] = {
        {MODE_FREE, "data\\stg4\\abc.", 0, 0, 0, "user_data\\free\\abc.rkg"},
        {MODE_STORY, "data\\stg4\\abc.", 0, 0, 0, "user_data\\story\\abc.rkg"},
        {MODE_CHALLENGE, "data\\stg4\\abc.", 0, 0, 0, "user_data\\challenge\\abc.rkg"},
        {MODE_STORY, "abc.", 1, 7, 2, "user_data\\story\\abc_c007_2.rkg"},
        {MODE_CHALLENGE, "abc.", 1, 7, 2, "user_data\\challenge\\abc.rkg"},
        {MODE_STORY, nullptr, 0, 0, 0, "user_data\\story\\rkg"},
    };
    for (const auto& c : c_aCases) {
        char szPath[MAX_PATH] = {};
        ASSERT_EQ(MakeRankingPath(szPath, c.nMode, c.szKey, c.bCourse, c.nA, c.nB), 1);
        EXPECT_STREQ(szPath, c.szPath);
    }
    // On failure the buffer must keep what it held.
    char szPath[MAX_PATH] = "unchanged";
    EXPECT_EQ(MakeRankingPath(szPath, MODE_REPLAY, "abc.", 0, 0, 0), 0);
    EXPECT_EQ(MakeRankingPath(szPath, -1, "abc.", 0, 0, 0), 0);
    EXPECT_STREQ(szPath, "unchanged");
}

}  // namespace
