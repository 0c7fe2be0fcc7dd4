/*
 * Checks the record file format through cRecord subclasses: SaveToFile writes a 32-bit version
 * (844 in these tests) and then the declared fields and strings, and LoadFromFile reads them back,
 * refusing newer versions and damaged images. A record lists its members in DeclareFields for a
 * given version, and that one list drives saving, loading, Clear and CopyFrom. Members gated on a
 * version are left out for older files. Each test runs in a fresh temporary folder, using relative
 * file names, with a fake main window that counts close requests. Expected images are built field
 * by field with testenv::cBytes.
 */
#include "core/data_version.h"
#include "core/main_window_link.h"
#include "core/record.h"
#include "core/report_log.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cstring>

#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// The example record of the format: a 32-bit member, a two-element 16-bit
// member and two strings; version 801 added a byte and a double, version 840
// a third string.
class cSample : public cRecord {
public:
    // The field order here is the file order. For a version 800 file the byte and the double are
    // not declared, so they are neither read nor changed. From 801 on they sit between the 16-bit
    // pair and the strings, and m_strZ is read only from 840 on.
    void DeclareFields(cFields& f, uint32_t nVersion) override
    {
        f.AddField4(&m_nA);
        f.AddField2(m_awB, 2);
        if (nVersion > 800) {
            f.AddField1(&m_byC);
            f.AddField8(&m_dD);
        }
        f.AddStrings(&m_strX);
        f.AddStrings(&m_strY);
        if (nVersion > 839) f.AddStrings(&m_strZ);
    }
    // Defaults differ from zero so a test can tell an untouched member from one that was read or
    // cleared.
    int32_t m_nA = 1;
    int16_t m_awB[2] = {2, 3};
    uint8_t m_byC = 9;
    double m_dD = 0.5;
    std::string m_strX = "ab";
    std::string m_strY;
    std::string m_strZ = "z";
};

// A record with a list of sub-records after its body.
class cHolder : public cRecord {
public:
    void DeclareFields(cFields& f, uint32_t) override { f.AddField4(&m_nTag); }
    // The base Load reads the declared body first, so the list must follow it in the file; Save
    // keeps the same order.
    void Load(cRecordReader& file) override
    {
        cRecord::Load(file);
        LoadRecordList(file, m_vecItem);
    }
    void Save(cRecordWriter& file) override
    {
        cRecord::Save(file);
        SaveRecordList(file, m_vecItem);
    }
    int32_t m_nTag = 7;
    // Three default samples, so a saved holder carries three nested records.
    std::vector<cSample> m_vecItem = std::vector<cSample>(3);
};

// Each test gets its own temporary folder, where the relative file names below resolve, and a fake
// main window whose close counters the tests read.
class RecordFile : public ::testing::Test {
protected:
    testenv::cTempDir m_Dir;
    testenv::cFakeWindow m_Window;
};

// Byte image of a default cSample body without the leading version: field count 4, the four fixed
// members, then string count 3 and the three strings.
testenv::cBytes CurrentSample()
{
    testenv::cBytes b;
    b.I32(4).I32(1).I16(2).I16(3).U8(9).F64(0.5).I32(3).Str("ab").Str("").Str("z");
    return b;
}

}  // namespace

TEST_F(RecordFile, WritesAndReadsTheCurrentLayoutByteForByte)
{
    cSample rec;
    // SaveToFile and LoadFromFile return 1 on success and 0 on failure, as the failing cases below
    // show.
    ASSERT_EQ(rec.SaveToFile("r.dat"), 1);
    testenv::cBytes want;
    // The header is the version the file is written at; 844 is above both gates, so every member
    // is present.
    want.I32(844).Raw(CurrentSample().Data().data(), CurrentSample().Data().size());
    EXPECT_EQ(m_Dir.ReadFile("r.dat"), want.Data());

    testenv::cBytes other;
    // Every member differs from its default, including 200 in the unsigned byte, so each read is
    // visible.
    other.I32(844).I32(4).I32(-4).I16(7).I16(-8).U8(200).F64(2.25).I32(3).Str("cd").Str("e").Str("");
    m_Dir.WriteFile("o.dat", other.Data());
    cSample in;
    ASSERT_EQ(in.LoadFromFile("o.dat"), 1);
    EXPECT_EQ(in.m_nA, -4);
    EXPECT_EQ(in.m_awB[0], 7);
    EXPECT_EQ(in.m_awB[1], -8);
    EXPECT_EQ(in.m_byC, 200);
    EXPECT_EQ(in.m_dD, 2.25);
    EXPECT_EQ(in.m_strX, "cd");
    EXPECT_EQ(in.m_strY, "e");
    EXPECT_EQ(in.m_strZ, "");
    // A good load asks for no close of the main window; compare the surplus-field case below.
    EXPECT_EQ(m_Window.m_nCloses, 0);
}

// The format's own example, byte for byte: a 32-bit member holding 1, a
// two-element 16-bit member holding {2, 3}, the strings "ab" and "".
TEST_F(RecordFile, WritesTheFormatExampleExactly)
{
    class cExample : public cRecord {
    public:
        void DeclareFields(cFields& f, uint32_t) override
        {
            f.AddField4(&m_nOne);
            f.AddField2(m_anPair, 2);
            f.AddStrings(&m_strAb);
            f.AddStrings(&m_strEmpty);
        }
        int32_t m_nOne = 1;
        int16_t m_anPair[2] = {2, 3};
        std::string m_strAb = "ab";
        std::string m_strEmpty;
    };
    const unsigned char abWant[] = {0x4C, 0x03, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
                                    0x02, 0x00, 0x03, 0x00, 0x02, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00,
                                    0x61, 0x62, 0x00, 0x01, 0x00, 0x00, 0x00};
    cExample rec;
    ASSERT_EQ(rec.SaveToFile("example.dat"), 1);
    EXPECT_EQ(m_Dir.ReadFile("example.dat"), std::string(reinterpret_cast<const char*>(abWant), sizeof(abWant)));

    // Every member is first set away from the saved value, so each expectation proves a read.
    // m_strEmpty starts as "x" to show that an empty string is read as empty and not skipped.
    cExample back;
    back.m_nOne = 0;
    back.m_anPair[0] = back.m_anPair[1] = 0;
    back.m_strAb.clear();
    back.m_strEmpty = "x";
    ASSERT_EQ(back.LoadFromFile("example.dat"), 1);
    EXPECT_EQ(back.m_nOne, 1);
    EXPECT_EQ(back.m_anPair[0], 2);
    EXPECT_EQ(back.m_anPair[1], 3);
    EXPECT_EQ(back.m_strAb, "ab");
    EXPECT_EQ(back.m_strEmpty, "");
}

TEST_F(RecordFile, RefusesNewerFilesAndLeavesTheRecord)
{
    // 845 is one above the written version. 0xFFFFFFFF would read as -1 if taken as signed, so its
    // refusal shows the version is compared as unsigned.
    for (uint32_t nVersion : {845u, 0xFFFFFFFFu}) {
        testenv::cBytes b;
        b.I32(static_cast<int32_t>(nVersion)).Raw(CurrentSample().Data().data(), CurrentSample().Data().size());
        m_Dir.WriteFile("new.dat", b.Data());
        cSample rec;
        rec.m_nA = 42;
        // Reset each round so the expectation sees only this load's report.
        g_bVersionError = 0;
        EXPECT_EQ(rec.LoadFromFile("new.dat"), 0) << nVersion;
        EXPECT_EQ(g_bVersionError, 1);
        // A refused file changes no member.
        EXPECT_EQ(rec.m_nA, 42);
    }
    // A missing file leaves the version error as it was.
    cSample rec;
    g_bVersionError = 1;
    EXPECT_EQ(rec.LoadFromFile("missing.dat"), 0);
    EXPECT_EQ(g_bVersionError, 1);
}

TEST_F(RecordFile, OlderFileKeepsDefaultsAndSavesInTheCurrentLayout)
{
    testenv::cBytes old;
    // A version 800 file: two fields (no byte, no double) and two strings (no m_strZ).
    old.I32(800).I32(2).I32(11).I16(12).I16(13).I32(2).Str("p").Str("q");
    m_Dir.WriteFile("old.dat", old.Data());
    cSample rec;
    ASSERT_EQ(rec.LoadFromFile("old.dat"), 1);
    // Loading records the file's version in g_nFileVersion.
    EXPECT_EQ(g_nFileVersion, 800);
    EXPECT_EQ(rec.m_nA, 11);
    // Members gated above 800 keep their defaults.
    EXPECT_EQ(rec.m_byC, 9);
    EXPECT_EQ(rec.m_dD, 0.5);
    EXPECT_EQ(rec.m_strZ, "z");
    ASSERT_EQ(rec.SaveToFile("again.dat"), 1);
    testenv::cBytes want;
    // Saving always writes the current layout; the kept defaults fill the places the old file
    // lacked.
    want.I32(844).I32(4).I32(11).I16(12).I16(13).U8(9).F64(0.5).I32(3).Str("p").Str("q").Str("z");
    EXPECT_EQ(m_Dir.ReadFile("again.dat"), want.Data());
}

TEST_F(RecordFile, StringsCutAtNulAndLoseCarriageReturns)
{
    cSample rec;
    // A three-byte string with a NUL in the middle.
    rec.m_strX = std::string("a\0b", 3);
    rec.m_strY = "";
    ASSERT_EQ(rec.SaveToFile("s.dat"), 1);
    // Saving cuts the member itself at the NUL, not only the bytes written.
    EXPECT_EQ(rec.m_strX, "a");
    testenv::cBytes want;
    want.I32(844).I32(4).I32(1).I16(2).I16(3).U8(9).F64(0.5).I32(3).Str("a").I32(1).Str("z");
    EXPECT_EQ(m_Dir.ReadFile("s.dat"), want.Data());

    // CRs go from every declared string, also those the file does not cover.
    testenv::cBytes crlf;
    // Field count 0 and string count 1: the file covers only m_strX.
    crlf.I32(844).I32(0).I32(1).Str("x\r\ny");
    m_Dir.WriteFile("cr.dat", crlf.Data());
    cSample in;
    in.m_strZ = "\rq\r";
    ASSERT_EQ(in.LoadFromFile("cr.dat"), 1);
    EXPECT_EQ(in.m_strX, "x\ny");
    EXPECT_EQ(in.m_strZ, "q");
}

TEST_F(RecordFile, ClearAtVersionZeroTouchesOnlyUngatedMembers)
{
    cSample rec;
    // Clear declares fields at g_nDataVersion. At 0 neither gate is met, so m_byC, m_dD and m_strZ
    // are not declared and keep 9, 0.5 and "z".
    g_nDataVersion = 0;
    rec.Clear();
    // Restored at once so the second Clear and later tests see the current version.
    g_nDataVersion = DATA_VERSION_CURRENT;
    EXPECT_EQ(rec.m_nA, 0);
    EXPECT_EQ(rec.m_awB[1], 0);
    EXPECT_EQ(rec.m_strX, "");
    EXPECT_EQ(rec.m_byC, 9);
    EXPECT_EQ(rec.m_strZ, "z");
    // At the current version every member is declared, so every member is cleared.
    rec.Clear();
    EXPECT_EQ(rec.m_byC, 0);
    EXPECT_EQ(rec.m_strZ, "");
}

TEST_F(RecordFile, CopiesAreIndependentAndCopyFromTakesDeclaredMembers)
{
    cHolder a;
    a.m_vecItem[1].m_strX = "one";
    // Copying a holder copies its item vector, so changing b's items leaves a's alone.
    cHolder b = a;
    b.m_vecItem[1].m_strX = "two";
    b.m_vecItem[1].m_nA = 99;
    EXPECT_EQ(a.m_vecItem[1].m_strX, "one");
    cSample s;
    // CopyFrom takes the declared members of another record of the same type.
    s.CopyFrom(b.m_vecItem[1]);
    EXPECT_EQ(s.m_nA, 99);
    EXPECT_EQ(s.m_strX, "two");
}

TEST_F(RecordFile, NestedListsRoundTrip)
{
    cHolder h;
    h.m_vecItem[2].m_nA = 5;
    ASSERT_EQ(h.SaveToFile("h.dat"), 1);
    cHolder in;
    // Emptied first, so the size check shows that the list count in the file rebuilt all three
    // items.
    in.m_vecItem.clear();
    ASSERT_EQ(in.LoadFromFile("h.dat"), 1);
    ASSERT_EQ(in.m_vecItem.size(), 3u);
    EXPECT_EQ(in.m_vecItem[2].m_nA, 5);
}

TEST_F(RecordFile, EveryTruncationFailsWithoutCrashing)
{
    cHolder h;
    ASSERT_EQ(h.SaveToFile("full.dat"), 1);
    std::string full = m_Dir.ReadFile("full.dat");
    // Every prefix shorter than the full file, from empty up to one byte short, must fail without
    // reading past the end.
    for (size_t n = 0; n < full.size(); ++n) {
        m_Dir.WriteFile("cut.dat", full.substr(0, n));
        cHolder in;
        EXPECT_EQ(in.LoadFromFile("cut.dat"), 0) << "length " << n;
    }
}

TEST_F(RecordFile, ImpossibleCountsAndLengthsFail)
{
    cHolder h;
    ASSERT_EQ(h.SaveToFile("full.dat"), 1);
    const std::string full = m_Dir.ReadFile("full.dat");
    // Offsets of the holder's string count, its list count, the first item's
    // field count and the first item's first string length.
    const size_t holderStrings = 4 + 4 + 4;
    const size_t listCount = holderStrings + 4;
    const size_t itemFields = listCount + 4;
    // Worked: 12 is the version, field count and m_nTag; 16 is after the string count, and 20 is
    // after the list count. Adding 4 for the item's field count, 4 for m_nA, 4 for the pair, 1, 8,
    // and 4 for its string count gives 45.
    const size_t itemFirstString = itemFields + 4 + 4 + 4 + 1 + 8 + 4;
    for (size_t at : {holderStrings, listCount, itemFields, itemFirstString}) {
        // -1 is a negative count or length, and 0x7FFFFFFF is far beyond the file's size; both
        // must fail.
        for (int32_t bad : {-1, 0x7FFFFFFF}) {
            std::string image = full;
            std::memcpy(image.data() + at, &bad, 4);
            m_Dir.WriteFile("bad.dat", image);
            cHolder in;
            EXPECT_EQ(in.LoadFromFile("bad.dat"), 0) << "offset " << at << " value " << bad;
        }
    }
    std::string zeroLen = full;
    int32_t zero = 0;
    // A zero string length is refused as well.
    std::memcpy(zeroLen.data() + itemFirstString, &zero, 4);
    m_Dir.WriteFile("zero.dat", zeroLen);
    cHolder in;
    EXPECT_EQ(in.LoadFromFile("zero.dat"), 0);
}

TEST_F(RecordFile, SurplusFieldsReportCloseAndFail)
{
    // The report log is opened so the error line can be checked.
    ASSERT_EQ(CreateReportLog("log.txt"), 1);
    testenv::cBytes b;
    // Field count 5 against four declared fields; the surplus fifth value is 77.
    b.I32(844).I32(5).I32(1).I16(2).I16(3).U8(9).F64(0.5).I32(77).I32(0);
    m_Dir.WriteFile("surplus.dat", b.Data());
    cSample rec;
    EXPECT_EQ(rec.LoadFromFile("surplus.dat"), 0);
    EXPECT_EQ(rec.m_nA, 1);
    // A surplus field asks the main window to close once. The logged line names index 4, the first
    // field past the four declared.
    EXPECT_EQ(m_Window.m_nCloses, 1);
    EXPECT_NE(m_Dir.ReadFile("log.txt").find("err V[4] ( 4 , "), std::string::npos);

    // A record that declares nothing meets any field as surplus, without throwing.
    testenv::cBytes none;
    none.I32(844).I32(1).I32(3).I32(0);
    m_Dir.WriteFile("none.dat", none.Data());
    cRecord empty;
    // cRecord itself declares no fields.
    EXPECT_EQ(empty.LoadFromFile("none.dat"), 0);
}

TEST_F(RecordFile, OpenRefusesShortFilesAndFoldersAndNamesErr)
{
    // Two bytes cannot hold the 32-bit version.
    m_Dir.WriteFile("short.dat", std::string("\x4C\x03", 2));
    std::filesystem::create_directory("folder.dat");
    cSample rec;
    EXPECT_EQ(rec.LoadFromFile("short.dat"), 0);
    EXPECT_EQ(rec.LoadFromFile("folder.dat"), 0);
    EXPECT_EQ(rec.SaveToFile("folder.dat"), 0);
    // An empty name does not fail: the record is saved to a file named err.
    ASSERT_EQ(rec.SaveToFile(""), 1);
    EXPECT_TRUE(std::filesystem::exists("err"));
    // A null name also loads, here after err was written.
    EXPECT_EQ(rec.LoadFromFile(nullptr), 1);
}

TEST_F(RecordFile, FailedSaveKeepsThePreviousFile)
{
    cSample rec;
    // The backslash acts as a folder separator. The missing folder makes the save fail, and the
    // file count at the end shows that nothing was created.
    EXPECT_EQ(rec.SaveToFile("no_such_folder\\x.dat"), 0);
    ASSERT_EQ(rec.SaveToFile("keep.dat"), 1);
    const std::string before = m_Dir.ReadFile("keep.dat");
    // A file-size limit below the record's size makes the write fail, for
    // root too (a full disk does the same).
    struct rlimit old {};
    // The old limit is kept so it can be restored after the save.
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    small.rlim_cur = 16;
    // Going past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process; with the signal
    // ignored, the write fails instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    rec.m_nA = 1234;
    const int nResult = rec.SaveToFile("keep.dat");
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(nResult, 0);
    // The failed save leaves the earlier file unchanged.
    EXPECT_EQ(m_Dir.ReadFile("keep.dat"), before);
    size_t nFiles = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(m_Dir.Path())) ++nFiles;
    EXPECT_EQ(nFiles, 1u);  // no temporary file is left behind
}
