/*
 * Checks path helpers on game-style paths: backslash separators, Shift-JIS names whose second byte
 * can be 0x5C, extensions with numbered suffixes, and conversion between relative, absolute and
 * host forms. Tests that need a game folder create a temporary folder first and build the expected
 * absolute forms from CurrentGameFolder. HostPath maps a game path onto the entries on disk,
 * matching names without regard to letter case.
 */
#include "core/path_util.h"
#include "platform/win/host_path.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(PathUtil, StripDirectoryKeepsDoubleByteBackslashes)
{
    struct Case {
        const char* szIn;
        const char* szWant;
    };
    // "dir\\" has nothing after its last separator and stays whole; in the double-byte cases 0x5C
    // is the second byte of one character and is not split at, while a real backslash before it
    // is.
    const Case cases[] = {
        {"bmp\\chara\\a.bmp", "a.bmp"},
        {"dir\\", "dir\\"},
        {"\x95\x5C" "a.bmp", "\x95\x5C" "a.bmp"},
        {"x\\\x95\x5C" "a.bmp", "\x95\x5C" "a.bmp"},
        {"a", "a"},
        {"", ""},
    };
    for (const Case& c : cases) {
        char buf[MAX_PATH];
        std::strcpy(buf, c.szIn);
        StripDirectory(buf);
        EXPECT_STREQ(buf, c.szWant) << c.szIn;
    }
}

TEST(PathUtil, ExtensionsAndNumberedNames)
{
    char buf[MAX_PATH];
    // The last dot counts even with a separator after it, so everything past it, b\c included,
    // gives way to the new extension.
    EXPECT_EQ(ChangeExtension(buf, "a.b\\c", "x"), 1);
    EXPECT_STREQ(buf, "a.x");
    EXPECT_EQ(ChangeExtension(buf, "s.stg4_123", "stg4"), 1);
    EXPECT_STREQ(buf, "s.stg4");
    // With no dot the name is copied unchanged and 0 returned; a null extension drops the dot as
    // well.
    EXPECT_EQ(ChangeExtension(buf, "name", "x"), 0);
    EXPECT_STREQ(buf, "name");
    EXPECT_EQ(ChangeExtension(buf, "a.txt", nullptr), 1);
    EXPECT_STREQ(buf, "a");

    std::string s = "dir\\f.rkg";
    EXPECT_EQ(RemoveExtensionStr(s), 1);
    EXPECT_EQ(s, "dir\\f");
    // The first call removed the extension, so the second finds none and returns 0.
    EXPECT_EQ(RemoveExtensionStr(s), 0);
    EXPECT_EQ(GetExtension(buf, "x.rpl4_844"), 1);
    EXPECT_STREQ(buf, "rpl4_844");
    std::strcpy(buf, "keep");
    // With no extension the buffer keeps its old contents.
    EXPECT_EQ(GetExtension(buf, "none"), 0);
    EXPECT_STREQ(buf, "keep");

    EXPECT_EQ(MakeNumberedName(buf, "replay.rpl4_844", 2), 1);
    // The number goes in as " (2)" just before the dot; a name without an extension gets nothing
    // and returns 0.
    EXPECT_STREQ(buf, "replay (2).rpl4_844");
    EXPECT_EQ(MakeNumberedName(buf, "noext", 2), 0);
}

TEST(PathUtil, FindLastNumberedFileTakesTheNewest)
{
    testenv::cTempDir dir;
    // The two files differ in letter case; the higher number wins although the pattern names 123,
    // and the result keeps the pattern's own case.
    dir.WriteFile("data/stg4/s.stg4_700", "x");
    dir.WriteFile("data/stg4/S.STG4_844", "x");
    char buf[MAX_PATH];
    ASSERT_EQ(FindLastNumberedFile(buf, "data\\stg4\\s.stg4_123", "stg4"), 1);
    EXPECT_STREQ(buf, "data\\stg4\\s.stg4_844");
    std::strcpy(buf, "keep");
    EXPECT_EQ(FindLastNumberedFile(buf, "data\\stg4\\none.stg4_1", "stg4"), 0);
    EXPECT_STREQ(buf, "keep");
}

TEST(PathUtil, AbsoluteAndRelativeFormsRoundTrip)
{
    testenv::cTempDir dir;
    std::string p = "data\\System.dat";
    ASSERT_EQ(MakeAbsolutePathStr(p), 1);
    ASSERT_TRUE(platform::IsAbsoluteGamePath(p));
    // The folder part varies, so only the last 16 characters, \data\System.dat, are compared.
    EXPECT_EQ(p.substr(p.size() - 16), "\\data\\System.dat");
    ASSERT_EQ(MakeRelativePathStr(p), 1);
    EXPECT_EQ(p, "data\\System.dat");

    std::string up = *platform::CurrentGameFolder();
    // A sibling of the game folder comes back with one .. step.
    up = up.substr(0, up.rfind('\\')) + "\\other\\f.txt";
    ASSERT_EQ(MakeRelativePathStr(up), 1);
    EXPECT_EQ(up, "..\\other\\f.txt");
}

TEST(PathUtil, AbsolutePathsLoseTheirDotParts)
{
    testenv::cTempDir dir;
    const std::string cwd = *platform::CurrentGameFolder();
    const std::string parent = cwd.substr(0, cwd.rfind('\\'));
    struct Case {
        std::string relative, absolute;
    };
    // Each . is dropped, each .. removes the part before it, forward and doubled slashes become
    // one backslash, a trailing separator stays, and a path that reduces to nothing gives the
    // folder with no trailing backslash.
    const Case cases[] = {
        {"a\\.\\b\\..\\c.txt", cwd + "\\a\\c.txt"},
        {".\\Report_Game.txt", cwd + "\\Report_Game.txt"},
        {"..\\x.txt", parent + "\\x.txt"},
        {"a/./b//c", cwd + "\\a\\b\\c"},
        {"a\\b\\", cwd + "\\a\\b\\"},
        {"a\\..", cwd},
        {".", cwd},
        // 0x95 0x5C is one character: its second byte is no separator.
        {"\x95\x5C\\..\\f", cwd + "\\f"},
        {"\x95\x5C\\.", cwd + "\\\x95\x5C"},
        {"d\\\x95\x5C.txt", cwd + "\\d\\\x95\x5C.txt"},
    };
    for (const Case& c : cases) {
        std::string p = c.relative;
        // The string form and the fixed-buffer form must agree on every case.
        ASSERT_EQ(MakeAbsolutePathStr(p), 1) << c.relative;
        EXPECT_EQ(p, c.absolute) << c.relative;
        char buf[MAX_PATH];
        std::strcpy(buf, c.relative.c_str());
        ASSERT_EQ(MakeAbsolutePath(buf), 1) << c.relative;
        EXPECT_EQ(std::string(buf), c.absolute) << c.relative;
    }
    // Above the root is the root.
    std::string deep;
    // Forty .. steps climb above any folder, and the result stops at the root, leaving \x.
    for (int i = 0; i < 40; ++i) deep += "..\\";
    deep += "x";
    ASSERT_EQ(MakeAbsolutePathStr(deep), 1);
    EXPECT_EQ(deep, "\\x");
    // An absolute path is kept as it is.
    std::string kept = "\\a\\.\\b";
    ASSERT_EQ(MakeAbsolutePathStr(kept), 1);
    EXPECT_EQ(kept, "\\a\\.\\b");
}

TEST(HostPath, SeparatorsNamesAndLetterCase)
{
    testenv::cTempDir dir;
    dir.WriteFile("Data/Stg4/Stage.stg4_844", "x");
    dir.WriteFile(u8"bmp/表.bmp", "x");
    // The names on disk decide the case of the result: every part, extension included, comes out
    // as stored.
    auto p = platform::HostPath("data\\stg4\\stage.STG4_844");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->generic_string(), "Data/Stg4/Stage.stg4_844");
    // 0x95 0x5C is one character, not a separator.
    auto q = platform::HostPath("bmp\\\x95\x5C.bmp");
    ASSERT_TRUE(q);
    EXPECT_EQ(q->generic_string(), u8"bmp/表.bmp");
    // A path to nothing on disk is still mapped, in the case it was given.
    auto n = platform::HostPath("new\\file.dat");
    ASSERT_TRUE(n);
    EXPECT_EQ(n->generic_string(), "new/file.dat");
    // A lead byte 0x81 at the end has no second byte, and the mapping fails.
    EXPECT_FALSE(platform::HostPath("bad\x81"));
}
