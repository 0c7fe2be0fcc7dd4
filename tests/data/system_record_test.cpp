// The system record: its file layout, reading older files, padding short
// lists, and the queries other code makes on it.
#include "core/data_version.h"
#include "core/record_file.h"
#include "data/database.h"
#include "data/label_tables.h"
#include "data/system_record.h"
#include "data/system_texts.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <string>

namespace {

using testenv::cBytes;

// The gate of every numeric field, in file order (0: in every version).
const uint32_t c_FieldGates[73] = {
    185, 0,   838, 0,   0,   205, 170, 113, 184, 157, 821, 0,   191, 191, 0,   0,   167, 167, 188,
    224, 167, 167, 188, 224, 188, 192, 187, 187, 187, 187, 214, 261, 272, 287, 515, 289, 757, 525,
    555, 637, 669, 677, 695, 696, 697, 721, 728, 733, 744, 749, 752, 763, 763, 768, 773, 781, 782,
    783, 793, 805, 808, 818, 818, 819, 822, 827, 831, 833, 837, 839, 841, 670, 670,
};

size_t ExpectedFields(uint32_t nVersion)
{
    // Besides the one extra field counted only for versions 221 to 259, the count is the number of
    // gates not above nVersion. For example, version 150 passes the six 0 gates and 113, giving 7,
    // the count Version150File writes.
    size_t n = (nVersion >= 221 && nVersion <= 259) ? 1 : 0;
    for (uint32_t nGate : c_FieldGates)
        if (nVersion >= nGate) ++n;
    return n;
}

TEST(SystemRecord, FieldsDeclaredAtEveryGate)
{
    cEdSystem sys;
    for (uint32_t nGate : c_FieldGates) {
        // Each gate is checked one below itself and at itself, and a 0 gate is checked at 0 twice.
        for (uint32_t v : {nGate == 0 ? 0u : nGate - 1, nGate}) {
            cFields fields = sys.Declare(v);
            EXPECT_EQ(fields.m_vecField.size(), ExpectedFields(v)) << v;
            // Every version declares one string field.
            EXPECT_EQ(fields.m_vecString.size(), 1u);
        }
    }
    // The value files of 221 to 259 carry after the rule of 214.
    for (uint32_t v : {220u, 221u, 259u, 260u}) EXPECT_EQ(sys.Declare(v).m_vecField.size(), ExpectedFields(v)) << v;
    cFields now = sys.Declare(844);
    ASSERT_EQ(now.m_vecField.size(), 73u);
    // At 844 all 73 fields are present. Fields 27 to 29 are one byte and the rest four, matching
    // the three U8s DefaultSystemFile writes after its first 27 ints.
    for (size_t i = 0; i < now.m_vecField.size(); ++i)
        EXPECT_EQ(now.m_vecField[i].cbSize, (i >= 27 && i <= 29) ? 1 : 4) << i;
}

cBytes Cmds(std::initializer_list<const char*> texts)
{
    cBytes b;
    b.I32(static_cast<int32_t>(texts.size()));
    // Each command is an int count of 1, its enabled value 1, a string count of 1 and its text.
    for (const char* sz : texts) b.I32(1).I32(1).I32(1).Str(sz);
    return b;
}

cBytes& Add(cBytes& b, const cBytes& more)
{
    // Appends the bytes of more to b and returns b for chaining.
    return b.Raw(more.Data().data(), more.Data().size());
}

// The default System.dat, spelled out.
cBytes DefaultSystemFile()
{
    cBytes b;
    // 844, then the field count 73: 27 ints, 3 bytes and 43 more ints.
    b.I32(844).I32(73);
    const int32_t aFirst[27] = {0, 100, 0, 1, 0, 60, 0, 0, 1, 1, 1, 1, 1, 1, 40, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0};
    for (int32_t n : aFirst) b.I32(n);
    b.U8(0).U8(0).U8(0);
    b.I32(0).I32(0).I32(0).I32(0).I32(16).I32(0).I32(1);
    for (int i = 0; i < 34; ++i) b.I32(0);
    b.I32(0).I32(2);
    // One string, the empty title.
    b.I32(1).Str("");

    // The lists follow in file order, each led by its count: 25 carry flags, 25 carry resets, 5
    // status items, start lives, no-lives limits, 4 ranking settings, 29 texts, 17 sounds, scene
    // music and its loop switches, the three menus, the four ranking registration modes and 11 ini
    // keys.
    b.I32(25);
    for (int i = 0; i < 25; ++i) b.U8((i <= 1 || i == 13 || i == 14 || i == 16 || i == 17 || (i >= 19 && i <= 21)) ? 1 : 0);
    b.I32(25);
    for (int i = 0; i < 25; ++i) b.U8((i == 11 || i == 12) ? 1 : 0);
    b.I32(5);
    const std::pair<const char*, int32_t> items[] = {{"スコア", 4}, {"スコア", 3}, {"HP", 0}, {"SP", 0}, {"人", 2}};
    for (auto [szLabel, nDigits] : items) b.I32(6).I32(1).I32(1).I32(nDigits).I32(0).I32(0).I32(0).I32(1).Str(szLabel);
    b.I32(4).I32(5).I32(5).I32(5).I32(99);
    b.I32(4).I32(1).I32(1).I32(1).I32(1);
    b.I32(4);
    // One int field for whether the mode ranks, no strings, then five kind bytes. The fourth mode
    // is off with all of its kinds off.
    for (uint8_t on : {1, 1, 1, 0}) b.I32(1).I32(on).I32(0).I32(5).U8(on).U8(on).U8(on).U8(on).U8(on);
    b.I32(29);
    for (const char* sz : g_DefaultSystemTexts) b.Str(sz);
    b.I32(17);
    for (int i = 0; i < 17; ++i) b.Str("");
    b.I32(4).I32(0).I32(0).I32(0).I32(0);
    b.I32(4).U8(1).U8(1).U8(1).U8(1);
    Add(b, Cmds({"はじめから", "つづきから", "チャレンジ", "フリー", "リプレイ", "オプション", "しゅうりょう"}));
    Add(b, Cmds({"セーブ", "オートセーブ", "もどる", "タイトルへ"}));
    Add(b, Cmds({"BGM", "SE", "ランキング登録", "ランキング登録名", "もどる", ""}));
    b.I32(4).Str("手動登録（登録名入力）").Str("手動登録（登録名固定）").Str("自動登録（登録名入力）").Str("自動登録（登録名固定）");
    b.I32(11);
    const std::tuple<int32_t, const char*, int32_t> keys[] = {
        {0, "Direct3D", 2},      {0, "WindowMode", 0},      {0, "Bpp", 0},       {0, "VSync", 2},
        {0, "D3D_FontCache", 0}, {0, "DD_FontCache", 1},    {0, "DD_VideoStretch", 0}, {0, "ShowFps", 1},
        {1, "FreeStage", 0},     {0, "English", 0},         {0, "Midi_DirectMusic", 1},
    };
    // Each key is two int fields, its type and its default, followed by two strings, the key and
    // an empty value.
    for (auto [nType, szKey, nDefault] : keys) b.I32(2).I32(nType).I32(nDefault).I32(2).Str(szKey).Str("");
    return b;
}

class SystemFile : public ::testing::Test {
protected:
    testenv::cTempDir m_Dir;
    testenv::cFakeWindow m_Window;
};

TEST_F(SystemFile, DefaultRecordWrittenAndReadBackByteForByte)
{
    cEdSystem sys;
    // SaveToFile on a new record must produce exactly the bytes spelled out above.
    ASSERT_EQ(sys.SaveToFile("System.dat"), 1);
    const std::string strFile = m_Dir.ReadFile("System.dat");
    EXPECT_EQ(strFile, DefaultSystemFile().Data());

    cEdSystem again;
    // The title and the text list are spoiled first, so the reload must replace them rather than
    // keep them.
    again.m_strTitle = "old";
    again.m_vecText.clear();
    ASSERT_EQ(again.LoadFromFile("System.dat"), 1);
    ASSERT_EQ(again.SaveToFile("Again.dat"), 1);
    EXPECT_EQ(m_Dir.ReadFile("Again.dat"), strFile);
    EXPECT_EQ(again.m_strTitle, "");
}

TEST_F(SystemFile, NewerFileIsRefused)
{
    // Version 845 is one above the current version.
    m_Dir.WriteFile("System.dat", cBytes().I32(845).I32(0).I32(0).Data());
    cEdSystem sys;
    sys.m_strTitle = "kept";
    EXPECT_EQ(sys.LoadFromFile("System.dat"), 0);
    // The version error flag is raised and the record is left as it was.
    EXPECT_EQ(g_bVersionError, 1);
    EXPECT_EQ(sys.m_strTitle, "kept");
}

// A System.dat of version 150: seven fields, the title and the ten lists that
// version held.
cBytes Version150File()
{
    cBytes b;
    b.I32(150).I32(7).I32(300).I32(0).I32(1).I32(1).I32(0).I32(12).I32(0);
    b.I32(1).Str("Old Game");
    b.I32(25);
    for (int i = 0; i < 25; ++i) b.U8(static_cast<uint8_t>(100 + i));
    b.I32(5);
    // Old status items carry three ints and one label.
    for (int i = 0; i < 5; ++i) b.I32(3).I32(1).I32(0).I32(i).I32(1).Str(std::string("item") + std::to_string(i));
    b.I32(4).I32(3).I32(3).I32(3).I32(9);
    b.I32(12);
    for (int i = 0; i < 12; ++i) b.Str(std::string("t") + std::to_string(i));
    b.I32(17);
    for (int i = 0; i < 17; ++i) b.Str(i == 3 ? "wave\\jump.wav" : "");
    b.I32(4).I32(1).I32(0).I32(0).I32(0);
    Add(b, Cmds({"a", "b", "c", "d", "e", "f", "g"}));
    Add(b, Cmds({"セーブ", "もどる", "タイトルへ"}));
    Add(b, Cmds({"1", "2", "3", "4", "5", "6"}));
    b.I32(6);
    b.I32(2).I32(0).I32(0).I32(2).Str("WindowMode").Str("");
    b.I32(2).I32(0).I32(0).I32(2).Str("Bpp").Str("");
    b.I32(2).I32(0).I32(3).I32(2).Str("VSync").Str("");
    b.I32(2).I32(0).I32(1).I32(2).Str("ShowFps").Str("");
    b.I32(2).I32(1).I32(0).I32(2).Str("FreeStage").Str("");
    b.I32(2).I32(0).I32(7).I32(2).Str("Retired").Str("");
    return b;
}

TEST_F(SystemFile, Version150FileIsBroughtUpToDate)
{
    m_Dir.WriteFile("System.dat", Version150File().Data());
    cEdSystem sys;
    ASSERT_EQ(sys.LoadFromFile("System.dat"), 1);

    EXPECT_EQ(sys.m_strTitle, "Old Game");
    EXPECT_EQ(sys.m_nExtraLifeScore, 300);
    EXPECT_EQ(sys.m_bKeepTestPlayFlows, 1);
    EXPECT_EQ(sys.m_nChallengeWorlds, 12);
    EXPECT_EQ(sys.m_bAllWorldsOpen, 0);

    // Carry-over flags pass the insertions at 16, 14 and 9.
    std::vector<uint8_t> flags;
    // The old flags 100 to 124 become 100 to 108, a 0 at 9, 109 to 113, a 0 at 15, 114 and 115, a
    // 1 at 18, then 116 to 121. The flags 122 to 124 fall off the end so the list stays at 25.
    for (int i = 0; i <= 8; ++i) flags.push_back(static_cast<uint8_t>(100 + i));
    flags.push_back(0);
    for (int i = 9; i <= 13; ++i) flags.push_back(static_cast<uint8_t>(100 + i));
    flags.push_back(0);
    flags.push_back(114);
    flags.push_back(115);
    flags.push_back(1);
    for (int i = 16; i <= 21; ++i) flags.push_back(static_cast<uint8_t>(100 + i));
    EXPECT_EQ(sys.m_vecCarryFlag, flags);
    EXPECT_EQ(sys.m_vecCarryReset, std::vector<uint8_t>(25, 0));

    // The twelve old texts stay in order, with two inserted after t7, and the rest are filled from
    // the defaults up to 29.
    const std::vector<std::string> texts = {
        "t0", "t1", "t2", "t3", "t4", "t5", "t6", "t7", "残りHP", "残りSP", "t8", "t9", "t10", "t11",
        "オートセーブＯＮ", "オートセーブＯＦＦ", "保存先が不明です！一度は「セーブ」して下さい！",
        "", "", "", "", "", "マップへ戻る", "リトライ", "マップへ戻る", "", "", "", ""};
    EXPECT_EQ(sys.m_vecText, texts);

    ASSERT_EQ(sys.m_vecMapCmd.size(), 4u);
    EXPECT_EQ(sys.m_vecMapCmd[1].m_strText, "オートセーブ");
    EXPECT_EQ(sys.m_vecMapCmd[1].m_bEnabled, 1);
    EXPECT_EQ(sys.m_vecMapCmd[3].m_strText, "タイトルへ");

    // The six old keys are replaced by the eleven current ones, and "Retired" is gone. Direct3D
    // gets a default of 1 here, against 2 in a new record.
    ASSERT_EQ(sys.m_vecIniKey.size(), 11u);
    const char* const keys[] = {"Direct3D", "WindowMode", "Bpp", "VSync", "D3D_FontCache", "DD_FontCache",
                                "DD_VideoStretch", "ShowFps", "FreeStage", "English", "Midi_DirectMusic"};
    const int32_t defaults[] = {1, 0, 0, 2, 0, 1, 0, 1, 0, 0, 1};
    for (size_t i = 0; i < 11; ++i) {
        EXPECT_EQ(sys.m_vecIniKey[i].m_strKey, keys[i]) << i;
        EXPECT_EQ(sys.m_vecIniKey[i].m_nDefault, defaults[i]) << i;
    }
    EXPECT_EQ(sys.m_vecIniKey[8].m_nType, INIKEY_STRING);

    ASSERT_EQ(sys.m_vecStatusItem.size(), 5u);
    EXPECT_EQ(sys.m_vecStatusItem[4].m_strLabel, "item4");
    EXPECT_EQ(sys.m_vecStatusItem[0].m_bShowValue, 1);
    // Items gain settings the old layout lacked: item 0 shows its value, item 2 gets a low level
    // of 33 and item 3 a percentage low level, while item 1's level stays 0.
    EXPECT_EQ(sys.m_vecStatusItem[2].m_nLowLevel, 33);
    EXPECT_EQ(sys.m_vecStatusItem[3].m_bLowPercent, 1);
    EXPECT_EQ(sys.m_vecStatusItem[1].m_nLowLevel, 0);

    EXPECT_EQ(sys.m_vecNoLivesLimit, (std::vector<int32_t>{0, 0, 0, 1}));
    EXPECT_EQ(sys.m_vecStartLives, (std::vector<int32_t>{3, 3, 3, 9}));
    EXPECT_EQ(sys.m_vecSceneBgmLoop, (std::vector<uint8_t>{1, 1, 1, 1}));
    EXPECT_EQ(sys.m_vecSceneBgm, (std::vector<int32_t>{1, 0, 0, 0}));
    EXPECT_EQ(sys.m_vecSystemSound[3], "wave\\jump.wav");
    ASSERT_EQ(sys.m_vecRankingSetting.size(), 4u);
    EXPECT_EQ(sys.m_vecRankingSetting[0].m_vecKind, (std::vector<uint8_t>{1, 1, 1, 0, 0}));
    // Story ranking keeps kinds 0 to 2 on, so three count.
    EXPECT_EQ(sys.CountRankingKinds(MODE_STORY), 3);
    EXPECT_EQ(sys.m_vecRankRegMode.size(), 4u);

    EXPECT_EQ(sys.m_bExtraLife, 1);
    EXPECT_EQ(sys.m_bPauseKey, 1);
    EXPECT_EQ(sys.m_nFontFace, 60);
    EXPECT_EQ(sys.m_bTitleMenuPicWidth, 0);
    EXPECT_EQ(sys.m_bStorySlots, 0);
    EXPECT_EQ(sys.m_bStoryContinue, 0);
    EXPECT_EQ(sys.m_byColorKeyG, 177);
    EXPECT_EQ(sys.m_bPaletteCycle, 1);
    EXPECT_EQ(sys.m_nRule637, 1);
    EXPECT_EQ(sys.m_nRule833, 0);
    EXPECT_EQ(sys.m_nRule272, 0);
    EXPECT_EQ(sys.m_nRule841, 1);
    EXPECT_EQ(sys.m_nDepthDD, 2);
}

TEST_F(SystemFile, ShortListsArePaddedWithTheDefaultsAndLongOnesKept)
{
    // The saved lists are made shorter than the defaults, except for the 30 carry flags, and two
    // of them are emptied.
    cEdSystem src;
    src.m_vecText.assign(3, "x");
    src.m_vecIniKey.clear();
    src.m_vecStatusItem.resize(2);
    src.m_vecTitleCmd.resize(1);
    src.m_vecRankingSetting.resize(1);
    src.m_vecRankingSetting[0].m_vecKind = {1, 1};
    src.m_vecSystemSound.clear();
    src.m_vecCarryFlag.assign(30, 1);
    src.m_vecSceneBgmLoop.clear();
    ASSERT_EQ(src.SaveToFile("System.dat"), 1);

    cEdSystem sys;
    ASSERT_EQ(sys.LoadFromFile("System.dat"), 1);
    const cEdSystem def;
    // Short lists are filled out from the tail of the default list: text 2 stays "x", while texts
    // 3 to 28 are the defaults.
    ASSERT_EQ(sys.m_vecText.size(), 29u);
    EXPECT_EQ(sys.m_vecText[2], "x");
    EXPECT_EQ(sys.m_vecText[3], def.m_vecText[3]);
    EXPECT_EQ(sys.m_vecText[28], "F3キーでランキングへ登録");
    ASSERT_EQ(sys.m_vecIniKey.size(), 11u);
    EXPECT_EQ(sys.m_vecIniKey[10].m_strKey, "Midi_DirectMusic");
    ASSERT_EQ(sys.m_vecStatusItem.size(), 5u);
    EXPECT_EQ(sys.m_vecStatusItem[4].m_strLabel, "人");
    ASSERT_EQ(sys.m_vecTitleCmd.size(), 7u);
    EXPECT_EQ(sys.m_vecTitleCmd[6].m_strText, "しゅうりょう");
    ASSERT_EQ(sys.m_vecRankingSetting.size(), 4u);
    // A ranking with two kinds gets zeros up to five. The padded settings of modes 1 to 3 come
    // from the defaults, where mode 3 is off.
    EXPECT_EQ(sys.m_vecRankingSetting[0].m_vecKind, (std::vector<uint8_t>{1, 1, 0, 0, 0}));
    EXPECT_EQ(sys.m_vecRankingSetting[3].m_bRanking, 0);
    EXPECT_EQ(sys.m_vecSystemSound.size(), 17u);
    // Longer lists are not cut.
    EXPECT_EQ(sys.m_vecCarryFlag.size(), 30u);
    EXPECT_EQ(sys.m_vecSceneBgmLoop, (std::vector<uint8_t>{1, 1, 1, 1}));
}

TEST_F(SystemFile, DamagedListsFailTheLoadButLeaveAFullRecord)
{
    struct DamageCase {
        const char* szWhat;
        cBytes tail;
    };
    // Each file has version 844, no fields and the title "t", followed by damage where the
    // carry-flag list should begin.
    const DamageCase cases[] = {
        {"impossible count", cBytes().I32(0x7FFFFFFF)},
        {"negative count", cBytes().I32(-4)},
        {"ends inside the list", cBytes().I32(25).U8(1)},
        {"ends before the list", cBytes()},
    };
    for (const DamageCase& c : cases) {
        cBytes b;
        b.I32(844).I32(0).I32(1).Str("t");
        Add(b, c.tail);
        m_Dir.WriteFile("System.dat", b.Data());
        cEdSystem sys;
        sys.m_vecText.clear();
        sys.m_vecIniKey.clear();
        EXPECT_EQ(sys.LoadFromFile("System.dat"), 0) << c.szWhat;
        // Even a failed load leaves each of these lists at its full default length.
        EXPECT_EQ(sys.m_vecText.size(), 29u) << c.szWhat;
        EXPECT_EQ(sys.m_vecIniKey.size(), 11u) << c.szWhat;
        EXPECT_GE(sys.m_vecCarryFlag.size(), 25u) << c.szWhat;
    }
}

// The most memory the process has held so far, in bytes.
long PeakMemory()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss counts kilobytes, hence the factor of 1024.
    return usage.ru_maxrss * 1024L;
}

TEST_F(SystemFile, AStringLongerThanTheFileFailsTheLoadWithoutTakingMemory)
{
    cBytes b;
    b.I32(844).I32(0).I32(1).Str("t");
    // Empty carry, reset, status, lives, limit and ranking lists, then a
    // text list whose one string claims almost 2 GB.
    for (int i = 0; i < 6; ++i) b.I32(0);
    // Only four bytes follow the string's length, so the read must fail before it reserves that
    // much.
    b.I32(1).I32(0x7FFFFFF0).Raw("text", 4);
    m_Dir.WriteFile("System.dat", b.Data());
    cEdSystem sys;
    const long nBefore = PeakMemory();
    EXPECT_EQ(sys.LoadFromFile("System.dat"), 0);
    // Peak memory may rise by less than 64 MiB, so the length must be checked against the bytes
    // left before any allocation.
    EXPECT_LT(PeakMemory() - nBefore, 64L << 20);
}

TEST(SystemRecord, SceneMusicNamingNoEntryBecomesNone)
{
    const size_t nBgms = g_Database.m_vecBgm.size();
    ASSERT_GE(nBgms, 2u);
    cEdSystem sys;
    // On save, the out-of-range values -1 and nBgms become 0 and the last valid index stays. Save
    // changes the record itself.
    sys.m_vecSceneBgm = {-1, static_cast<int32_t>(nBgms), static_cast<int32_t>(nBgms) - 1, 0};
    cRecordWriter writer;
    sys.Save(writer);
    EXPECT_EQ(sys.m_vecSceneBgm, (std::vector<int32_t>{0, 0, static_cast<int32_t>(nBgms) - 1, 0}));
}

TEST(SystemRecord, ShownMenuEntries)
{
    std::vector<cCmd> menu(5);
    menu[0].m_bEnabled = 0;
    menu[2].m_bEnabled = 0;
    // Entries 1, 3 and 4 are enabled.
    EXPECT_EQ(CountEnabledCmds(menu), 3);
    struct CmdCase {
        int32_t n;
        int32_t nIndex;
    };
    // GetCmdNum maps the nth enabled entry to its index, and a number past the last one or a
    // negative number gives 0.
    for (CmdCase c : {CmdCase{0, 1}, CmdCase{1, 3}, CmdCase{2, 4}, CmdCase{3, 0}, CmdCase{-1, 0}})
        EXPECT_EQ(cCmd::GetCmdNum(c.n, menu), c.nIndex) << c.n;

    testenv::cFakeWindow window;
    for (cCmd& cmd : menu) cmd.m_bEnabled = 0;
    EXPECT_EQ(CountEnabledCmds(menu), 0);
    // With no entry enabled, the result is 0 as well.
    EXPECT_EQ(cCmd::GetCmdNum(0, menu), 0);
    // The developer's box stays hidden while the debug log is off.
    EXPECT_TRUE(window.m_vecBoxes.empty());
}

TEST(SystemRecord, RankingKindsOfAMode)
{
    cEdSystem sys;
    // A new record counts five story kinds and none for replay.
    EXPECT_EQ(sys.CountRankingKinds(MODE_STORY), 5);
    EXPECT_EQ(sys.CountRankingKinds(MODE_REPLAY), 0);
    sys.m_vecRankingSetting[MODE_FREE].m_vecKind = {0, 2, 0, 1, 0};
    // A kind counts when it is non-zero, so the 2 counts once. With ranking off, the mode has no
    // kinds.
    EXPECT_EQ(sys.CountRankingKinds(MODE_FREE), 2);
    sys.m_vecRankingSetting[MODE_FREE].m_bRanking = 0;
    EXPECT_EQ(sys.CountRankingKinds(MODE_FREE), 0);
}

TEST(SystemRecord, LowStatusLevels)
{
    // g_System is saved and restored because the test edits its HP item.
    cEdSystem saved = g_System;
    cEdStatusItem& hp = g_System.m_vecStatusItem[STATUS_HP];
    struct LowCase {
        int32_t bPercent;
        int32_t nLevel;
        int32_t nValue;
        int32_t nMax;
        int32_t bLow;
    };
    // In absolute mode a value equal to the level is low. In percent mode 33 of 100 at 33 is low,
    // and 1 of 3 is low at 34 but not at 33. With a maximum of 0, only a negative value counts as
    // low.
    const LowCase cases[] = {
        {0, 10, 10, 100, 1}, {0, 10, 11, 100, 0}, {1, 33, 33, 100, 1}, {1, 33, 34, 100, 0},
        {1, 34, 1, 3, 1},    {1, 33, 1, 3, 0},    {1, 33, 0, 0, 0},    {1, 33, 5, 0, 0},
        {1, 33, -1, 0, 1},
    };
    for (const LowCase& c : cases) {
        hp.m_bLowPercent = c.bPercent;
        hp.m_nLowLevel = c.nLevel;
        EXPECT_EQ(IsStatusLow(STATUS_HP, c.nValue, c.nMax), c.bLow) << c.nLevel << " " << c.nValue << "/" << c.nMax;
    }
    g_System = saved;
}

TEST(SystemRecord, TextBlocksAreCentred)
{
    // Each later call changes one argument from the first. Switching the last argument from 1 to 0
    // moves the left edge from 256 to 264, and a third argument of 0 instead of 2 moves it to 312.
    EXPECT_EQ(GetTextBlockLeft(320, TEXT_SAVE, 2, 1), 256);
    EXPECT_EQ(GetTextBlockLeft(320, TEXT_SAVE, 2, 0), 264);
    EXPECT_EQ(GetTextBlockLeft(304, TEXT_ENTER_STAGE, 2, 1), 240);
    EXPECT_EQ(GetTextBlockLeft(320, TEXT_SAVE, 0, 1), 312);
}

TEST(SystemRecord, FontFaceOfANewRecord)
{
    cEdSystem sys;
    // A new record's font face has a name. Index 121 is the last named one, and 122, -1 and the
    // entry at FONT_FACES all give an empty name.
    EXPECT_STREQ(GetFontFaceName(sys.m_nFontFace), "ＭＳ Ｐゴシック");
    EXPECT_STREQ(GetFontFaceName(121), "Sydnie");
    EXPECT_STREQ(GetFontFaceName(122), "");
    EXPECT_STREQ(GetFontFaceName(-1), "");
    EXPECT_STREQ(g_FontFaceNames[FONT_FACES], "");
}

}  // namespace
