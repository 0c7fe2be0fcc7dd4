/*
 * Runs the System.ini reader over a table of file texts and checks, for each, the value Read
 * returns and the Bpp, WindowMode and FreeStage it leaves. Every case writes its text to
 * System.ini in a fresh temporary folder, fills the defaults from a new cEdSystem's key table,
 * then reads with that same table. SetDefaults must come first, so a key the file never sets shows
 * its default. A second test checks that the defaults come from the key table and that the file
 * must use the table's key names.
 */
#include "data/system_record.h"
#include "shell/system_ini.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// One row of the table. nResult is Read's expected return, and the other fields are the values
// expected afterwards. A null szFreeStage stands for 259 's' characters (see the check at the end
// of ReadsTheFile).
struct IniCase {
    const char* szName;
    std::string strText;
    int nResult;
    int nBpp;
    int nWindowMode;
    const char* szFreeStage;
};

// Makes gtest print only the case name rather than the struct's bytes.
void PrintTo(const IniCase& c, std::ostream* os) { *os << c.szName; }

class SystemIni : public ::testing::TestWithParam<IniCase> {};

// Used as both key and value in the long-key case, which still expects the Bpp line after it to be
// read.
const std::string kLong(3000, 'x');

// The table fixes these rules. Read returns 1 only when an "Exit" line ends in a line feed. A CR
// before the line feed stays in the value. The last assignment of a key wins, and "= 5" gives 0.
// Numbers saturate, so 4294967328 gives INT_MAX. A FreeStage value is taken only when it is 2 to
// 259 bytes long.
const IniCase kCases[] = {
    {"plain", "Bpp=32\nWindowMode=1\nExit\n", 1, 32, 1, ""},
    {"crlf keeps the cr", "Bpp=16\r\nFreeStage=data\\stg4\\a.stg4\r\nExit\r\n", 1, 16, 0, "data\\stg4\\a.stg4\r"},
    {"blanks in key", "B pp = 8\nExit\n", 1, 0, 0, ""},
    {"comment after value", "Bpp=32 // depth\nExit\n", 1, 32, 0, ""},
    {"blank after equals gives 0", "WindowMode=1\nWindowMode= 5\nExit\n", 1, 0, 0, ""},
    {"a number beyond the int range holds at its top", "Bpp=4294967328\nWindowMode=99999999999\nExit\n", 1, INT_MAX,
     INT_MAX, ""},
    {"a number below the int range holds at its bottom", "Bpp=-4294967264\nExit\n", 1, INT_MIN, 0, ""},
    {"wrong case ignored", "bpp=32\nExit\n", 1, 0, 0, ""},
    {"unknown key ignored", "Colour=3\nBpp=16\nExit\n", 1, 16, 0, ""},
    {"exit without line feed fails", "Bpp=32\nExit", 0, 32, 0, ""},
    {"no exit fails", "Bpp=32\n", 0, 32, 0, ""},
    {"lines after exit unread", "Exit\nBpp=32\n", 1, 0, 0, ""},
    {"nul where a key starts ends well", std::string("Bpp=16\n\0Bpp=32\n", 15), 1, 16, 0, ""},
    {"nul after a value ends the value", std::string("Bpp=16\0x\nExit\n", 14), 1, 16, 0, ""},
    {"one-byte free stage ignored", "FreeStage=a\nExit\n", 1, 0, 0, ""},
    {"two-byte free stage taken", "FreeStage=ab\nExit\n", 1, 0, 0, "ab"},
    {"free stage at the path limit", "FreeStage=" + std::string(259, 's') + "\nExit\n", 1, 0, 0, nullptr},
    {"free stage over the path limit", "FreeStage=" + std::string(260, 's') + "\nExit\n", 1, 0, 0, ""},
    {"long key and value are cut", kLong + "=" + kLong + "\nBpp=16\nExit\n", 1, 16, 0, ""},
    {"file ends inside a value", "Bpp=32", 0, 32, 0, ""},
    {"empty file", "", 0, 0, 0, ""},
};

}  // namespace

TEST_P(SystemIni, ReadsTheFile)
{
    const IniCase& c = GetParam();
    testenv::cTempDir dir;
    dir.WriteFile("System.ini", c.strText);
    cEdSystem sys;
    cSystemIni ini;
    ini.SetDefaults(sys.m_vecIniKey);
    // The value Read returns is checked before the fields, which it has filled by then.
    EXPECT_EQ(ini.Read("System.ini", sys.m_vecIniKey), c.nResult);
    EXPECT_EQ(ini.m_nBpp, c.nBpp);
    EXPECT_EQ(ini.m_nWindowMode, c.nWindowMode);
    // The 259-byte case is built at run time, so its expected value is built here too.
    EXPECT_EQ(ini.m_strFreeStage, c.szFreeStage ? std::string(c.szFreeStage) : std::string(259, 's'));
}

// Each test instance is named after its case via testenv::CaseName.
INSTANTIATE_TEST_SUITE_P(Cases, SystemIni, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return testenv::CaseName(info.param.szName); });

TEST(SystemIniDefaults, ComeFromTheKeyTable)
{
    testenv::cTempDir dir;
    cEdSystem sys;
    cSystemIni ini;
    // This is set to 9 first, so the check below proves that SetDefaults overwrites it with 1.
    ini.m_nShowFps = 9;
    ini.SetDefaults(sys.m_vecIniKey);
    EXPECT_EQ(ini.m_nDirect3D, 2);
    EXPECT_EQ(ini.m_nVSync, 2);
    EXPECT_EQ(ini.m_nDDFontCache, 1);
    EXPECT_EQ(ini.m_nShowFps, 1);
    EXPECT_EQ(ini.m_nMidiDirectMusic, 1);
    EXPECT_EQ(ini.m_strFreeStage, "");
    // A file that is absent makes Read return 0.
    EXPECT_EQ(ini.Read("missing.ini", sys.m_vecIniKey), 0);

    // A renamed key in the game's table is what the file must use.
    sys.m_vecIniKey[INI_BPP].m_strKey = "Depth";
    // Under the renamed table, only Depth is a key, so Bpp=8 is skipped as an unknown key and Bpp
    // becomes 16.
    dir.WriteFile("System.ini", "Bpp=8\nDepth=16\nExit\n");
    EXPECT_EQ(ini.Read("System.ini", sys.m_vecIniKey), 1);
    EXPECT_EQ(ini.m_nBpp, 16);
}
