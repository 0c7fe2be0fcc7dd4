// Stage files: the layout, the reader with its upgrades, the trailer check.
#include "core/data_version.h"
#include "core/record_file.h"
#include "core/report_log.h"
#include "data/stage_data.h"
#include "data/stage_file.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

using testenv::cBytes;

// The smallest stage file: the head with an empty text, no ranking kinds,
// the five rules and eight empty lists, then the trailer.
std::string EmptyStageFile(int32_t nVersion, uint32_t nTrailer)
{
    // Values are written end to end with no padding, so the offsets traced below match the ones
    // WrittenHeadHasItsFixedOffsets reads back.
    cBytes b;
    b.I32(nVersion).I32(98);
    // From offset 8: entries 0, 3, 12 and 14 land on width 30, height 20, fps 50 and time limit
    // 300, and the gravity double after the twenty ints sits at offset 88.
    const int32_t aFirst[20] = {30, 0, 0, 20, 0, 0, 0, 0, 0, 0, 0, 0, 50, 1, 300, 30, 0, 0, 0, 0};
    for (int32_t n : aFirst) b.I32(n);
    b.F64(0.5);
    // From offset 96: entry 0 is the judge level 12 and entry 1 the contact judges 2.
    const int32_t aSecond[14] = {12, 2, 0, 1, 0, 1, 0, 0, 1, 0, 0, 1, 1, 1};
    for (int32_t n : aSecond) b.I32(n);
    // The 49 box values 100 to 148 start at offsets 152 to 344, so the first and the last can be
    // told apart.
    for (int i = 0; i < 49; ++i) b.I32(100 + i);
    // Camera X and Y go to 348 and 352. The 99 at 356 and the five 99.0 doubles from 360 are
    // derived values that the load replaces, so a value that was not replaced would show in the
    // result.
    b.I32(3).I32(4).I32(99);
    for (int i = 0; i < 5; ++i) b.F64(99.0);
    // The last of these six, at offset 420, is the computer's invincible time 7.
    b.I32(99).I32(1).I32(30).I32(0).I32(30).I32(7);
    b.I32(1).I32(1);
    b.I32(0);
    // Each of the five rules is a count of 8, eight copies of its own index and a 0, so rule 3
    // reads back a top margin of 3.
    for (int r = 0; r < 5; ++r) {
        b.I32(8);
        for (int i = 0; i < 8; ++i) b.I32(r);
        b.I32(0);
    }
    // Each of the eight lists that follow gets a count of 0.
    for (int i = 0; i < 8; ++i) b.I32(0);
    // The trailer is copied raw so that a case can put any 32-bit value there, damaged ones
    // included.
    b.Raw(&nTrailer, 4);
    return b.Data();
}

class StageFile : public ::testing::Test {
protected:
    // Each test needs the report log, and a failure to create it ends the test before any file is
    // written.
    void SetUp() override { ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1); }

    testenv::cTempDir m_Dir;
    testenv::cFakeWindow m_Window;
};

TEST_F(StageFile, EmptyStageFileIsReadAndItsListsFilled)
{
    const std::string strFile = EmptyStageFile(844, STAGE_TRAILER);
    // 672 is the sum traced through EmptyStageFile: 436 bytes of head, 200 for the five rules, 32
    // for the eight counts and 4 for the trailer.
    ASSERT_EQ(strFile.size(), 672u);
    m_Dir.WriteFile("empty.stg4_844", strFile);
    EXPECT_EQ(CheckStageFile("empty.stg4_844"), 1);
    cEdStage stage;
    ASSERT_EQ(stage.LoadFromFile("empty.stg4_844"), 1);
    EXPECT_EQ(stage.m_nWidth, 30);
    EXPECT_EQ(stage.m_nHeight, 20);
    EXPECT_EQ(stage.m_nFps, 50);
    EXPECT_EQ(stage.m_nTimeLimit, 300);
    EXPECT_DOUBLE_EQ(stage.m_dGravity, 0.5);
    EXPECT_EQ(stage.m_nJudgeLevel, 12);
    EXPECT_EQ(stage.m_nContactJudges, 2);
    EXPECT_EQ(stage.m_anBox[0], 100);
    EXPECT_EQ(stage.m_anBox[48], 148);
    EXPECT_EQ(stage.m_nCameraX, 3);
    EXPECT_EQ(stage.m_nCameraY, 4);
    EXPECT_EQ(stage.m_nComInvincibleTime, 7);
    // The stored derived values are recomputed from the level.
    EXPECT_EQ(stage.m_nLogicSteps, 2);
    EXPECT_DOUBLE_EQ(stage.m_dSpeedLimit, 60.0);
    // Rule 3 was written with every value 3, so the top margin reading 3 shows that the rule was
    // read from its own place.
    EXPECT_EQ(stage.m_aOutRule[3].m_nTopMargin, 3);
    // The file's lists are empty, yet each palette comes back with two entries, so the load adds
    // them. Background layers, variable names and ranking kinds stay empty.
    EXPECT_EQ(stage.m_vecPalBlock.size(), 2u);
    EXPECT_EQ(stage.m_vecPalChara.size(), 2u);
    EXPECT_EQ(stage.m_vecPalItem.size(), 2u);
    EXPECT_TRUE(stage.m_vecBgLayer.empty());
    EXPECT_TRUE(stage.m_vecVarName.empty());
    EXPECT_TRUE(stage.m_vecRankingKind.empty());
    // The stage has no characters, so it has no player.
    EXPECT_EQ(stage.HasPlayerChara(), 0);
}

TEST_F(StageFile, WrittenHeadHasItsFixedOffsets)
{
    cEdStage stage;
    stage.m_nWidth = 41;
    stage.m_nAutoScrollY = 42;
    stage.m_dGravity = 0.25;
    stage.m_nJudgeLevel = 3;
    stage.m_bShowGameOver = 0;
    stage.m_anBox[0] = 43;
    stage.m_anBox[48] = 44;
    stage.m_nCameraX = 45;
    stage.m_nComInvincibleTime = 46;
    stage.m_strText = "abc";
    cRecordWriter w;
    // Save writes from the 98 onward and leaves the version word to the caller, which is why every
    // offset below counts it.
    w.WriteInt32(844);
    stage.Save(w);
    const std::string& s = w.Data();
    // Both readers copy from an absolute offset into the written bytes, so they rely on Save
    // having written at least that far.
    auto i32 = [&s](size_t n) {
        int32_t v = 0;
        std::memcpy(&v, s.data() + n, 4);
        return v;
    };
    auto f64 = [&s](size_t n) {
        double v = 0;
        std::memcpy(&v, s.data() + n, 8);
        return v;
    };
    EXPECT_EQ(i32(0), 844);
    EXPECT_EQ(i32(4), 98);
    EXPECT_EQ(i32(8), 41);
    EXPECT_EQ(i32(84), 42);
    EXPECT_DOUBLE_EQ(f64(88), 0.25);
    EXPECT_EQ(i32(96), 3);
    // m_bShowGameOver was set to 0 and sits at 148, just before the boxes start at 152.
    EXPECT_EQ(i32(148), 0);
    EXPECT_EQ(i32(152), 43);
    // Box 48 is at 152 + 48 × 4 = 344.
    EXPECT_EQ(i32(344), 44);
    EXPECT_EQ(i32(348), 45);
    EXPECT_EQ(i32(356), 3);  // logic steps of level 3
    // Five doubles follow from 360. The first and the fifth, at 392, are derived from level 3 as
    // well.
    EXPECT_DOUBLE_EQ(f64(360), 3.0);
    EXPECT_DOUBLE_EQ(f64(392), 6.0);  // step speed limit
    EXPECT_EQ(i32(400), 24);
    EXPECT_EQ(i32(420), 46);
    // 428 holds the text length 4, which counts the terminating zero of "abc" written at 432.
    EXPECT_EQ(i32(424), 1);
    EXPECT_EQ(i32(428), 4);
    EXPECT_EQ(s.substr(432, 4), std::string("abc\0", 4));
    uint32_t nTrailer = 0;
    // The trailer is always the last four bytes, whatever the text length.
    std::memcpy(&nTrailer, s.data() + s.size() - 4, 4);
    EXPECT_EQ(nTrailer, STAGE_TRAILER);
}

struct cCheckCase {
    const char* szWhat;
    int32_t nVersion;
    uint32_t nTrailer;
    int nResult;
};

TEST_F(StageFile, TrailerIsCheckedFrom174)
{
    // The cases sit on both sides of version 174. From 174 on, a wrong trailer counts as damage,
    // while version 173 passes with any trailer.
    const cCheckCase aCases[] = {
        {"current, intact", 844, STAGE_TRAILER, 1},
        {"current, damaged", 844, 0x075BCD14, 0},
        {"first checked version, damaged", 174, 0, 0},
        {"first checked version, intact", 174, STAGE_TRAILER, 1},
        {"last unchecked version", 173, 0, 1},
    };
    for (const cCheckCase& c : aCases) {
        // The fake window is reset for each case, so boxes and closes are counted for that case
        // only.
        m_Window.m_vecBoxes.clear();
        m_Window.m_nCloses = 0;
        m_Dir.WriteFile("s.stg4_000", EmptyStageFile(c.nVersion, c.nTrailer));
        EXPECT_EQ(CheckStageFile("s.stg4_000"), c.nResult) << c.szWhat;
        // A damaged file shows exactly one error box naming the file and closes once.
        if (c.nResult == 0) {
            ASSERT_EQ(m_Window.m_vecBoxes.size(), 1u) << c.szWhat;
            EXPECT_EQ(m_Window.m_vecBoxes[0], "エラー|ステージファイル s.stg4_000 が破損しています！");
            EXPECT_EQ(m_Window.m_nCloses, 1) << c.szWhat;
        } else {
            EXPECT_TRUE(m_Window.m_vecBoxes.empty()) << c.szWhat;
        }
    }
    // Missing and too new files are left to the load to report.
    EXPECT_EQ(CheckStageFile("missing.stg4_000"), 1);
    m_Dir.WriteFile("new.stg4_000", EmptyStageFile(845, 0));
    EXPECT_EQ(CheckStageFile("new.stg4_000"), 1);
    // Too short to hold a trailer at all.
    m_Dir.WriteFile("short.stg4_000", cBytes().I32(844).I16(1).Data());
    EXPECT_EQ(CheckStageFile("short.stg4_000"), 0);
}

TEST_F(StageFile, Version173ReadsPastAWrongTrailer)
{
    cEdStage source;
    source.m_nWidth = 25;
    // Save writes the layout of g_nDataVersion, so the version is set to 173 for the write and
    // restored right after.
    const int32_t nCurrent = g_nDataVersion;
    g_nDataVersion = 173;
    cRecordWriter w;
    w.WriteInt32(173);
    source.Save(w);
    g_nDataVersion = nCurrent;
    std::string strFile = w.Data();
    // The trailer that Save wrote is overwritten with 0. For version 173 neither the check nor
    // LoadFromFile looks at it.
    strFile.replace(strFile.size() - 4, 4, cBytes().I32(0).Data());
    m_Dir.WriteFile("s.stg4_000", strFile);
    EXPECT_EQ(CheckStageFile("s.stg4_000"), 1);
    cEdStage stage;
    EXPECT_EQ(stage.LoadFromFile("s.stg4_000"), 1);
    EXPECT_EQ(stage.m_nWidth, 25);
    EXPECT_EQ(stage.m_vecPalItem.size(), 2u);
}

// A stage written in the layout of an older version, then read back.
cEdStage ReadAs(int32_t nVersion, cEdStage& source)
{
    // g_nDataVersion chooses the layout Save writes and g_nFileVersion the one Load reads. Both
    // are set to nVersion so the bytes are read as written, and g_nFileVersion is left at nVersion
    // afterwards.
    const int32_t nCurrent = g_nDataVersion;
    g_nDataVersion = nVersion;
    cRecordWriter w;
    source.Save(w);
    g_nDataVersion = nCurrent;
    g_nFileVersion = nVersion;
    cEdStage stage;
    // No version word is written or read here, unlike a file on disk.
    cRecordReader file(w.Data());
    stage.Load(file);
    EXPECT_FALSE(file.Failed()) << nVersion;
    // Files before the trailer was introduced end before it.
    EXPECT_EQ(file.Remaining(), static_cast<uint32_t>(nVersion) < STAGE_TRAILER_VERSION ? 4u : 0u);
    return stage;
}

struct cStageUpgradeCase {
    int32_t nVersion;
    const char* szWhat;
    std::function<bool(const cEdStage&)> check;
};

class StageUpgrade : public ::testing::TestWithParam<cStageUpgradeCase> {};

TEST_P(StageUpgrade, AppliesBelowItsGateOnly)
{
    // Each source value differs from what the matching upgrade writes, so a case shows plainly
    // whether that upgrade ran.
    cEdStage source;
    source.m_anBox[BOX_PLAYER_C_W] = 20;
    source.m_anBox[BOX_PLAYER_C_H] = 28;
    source.m_anBox[BOX_PLAYER_D_W] = 5;
    source.m_anBox[BOX_PLAYER_D_H] = 5;
    source.m_anBox[BOX_PLAYER_C_BOTTOM] = 1;
    source.m_anBox[BOX_PLAYER_D_BOTTOM] = 1;
    source.m_anBox[BOX_CHARA_A_W] = 10;
    source.m_anBox[BOX_CHARA_A_H] = 10;
    source.m_bBgmLoop = 0;
    source.m_bShowStart = 1;
    source.m_vecVarName.resize(3);
    source.m_vecVarName[0].m_strName = "v0";
    const cStageUpgradeCase& c = GetParam();
    EXPECT_TRUE(c.check(ReadAs(c.nVersion, source))) << c.szWhat;
}

// Cases come in pairs. The first is the last version that gets the upgrade, and the second the
// first version that keeps the stored value.
const cStageUpgradeCase s_aStageUpgrades[] = {
    {154, "boxes D copied from C, centred",
     [](const cEdStage& s) {
         // At version 154 the D boxes take the C sizes 20 and 28, and both bottom offsets become
         // 0.
         return s.m_anBox[BOX_PLAYER_D_W] == 20 && s.m_anBox[BOX_PLAYER_D_H] == 28 &&
                s.m_anBox[BOX_PLAYER_C_BOTTOM] == 0 && s.m_anBox[BOX_PLAYER_D_BOTTOM] == 0;
     }},
    {155, "boxes D kept",
     [](const cEdStage& s) { return s.m_anBox[BOX_PLAYER_D_W] == 5 && s.m_anBox[BOX_PLAYER_D_BOTTOM] == 1; }},
    {165, "music loops", [](const cEdStage& s) { return s.m_bBgmLoop == 1; }},
    {166, "music loop as stored", [](const cEdStage& s) { return s.m_bBgmLoop == 0; }},
    {180, "no HP and SP rankings",
     [](const cEdStage& s) { return s.m_vecRankingKind == std::vector<int32_t>{1, 1, 1, 0, 0}; }},
    {181, "rankings as stored", [](const cEdStage& s) { return s.m_vecRankingKind == std::vector<int32_t>(5, 1); }},
    {199, "character boxes A and B set",
     [](const cEdStage& s) {
         // Version 199 replaces the character A size of 10 by 10 with 16 by 30, and it also sets B
         // and player list 5, which the source left unset.
         return s.m_anBox[BOX_CHARA_A_W] == 16 && s.m_anBox[BOX_CHARA_A_H] == 30 && s.m_anBox[BOX_CHARA_B_H] == 30 &&
                s.m_anBox[BOX_CHARA_B_BOTTOM] == 1 && s.m_anBox[BOX_PLAYER_LIST_5] == 5;
     }},
    {200, "character boxes as stored",
     [](const cEdStage& s) { return s.m_anBox[BOX_CHARA_A_W] == 10 && s.m_anBox[BOX_PLAYER_LIST_5] == 0; }},
    {224, "no start caption", [](const cEdStage& s) { return s.m_bShowStart == 0; }},
    {225, "start caption as stored", [](const cEdStage& s) { return s.m_bShowStart == 1; }},
    {753, "room for 1000 variable names",
     [](const cEdStage& s) { return s.m_vecVarName.size() == 1000 && s.m_vecVarName[0].m_strName == "v0"; }},
    {754, "variable names as stored", [](const cEdStage& s) { return s.m_vecVarName.size() == 3; }},
};

// Lets gtest print a case as its version and description.
void PrintTo(const cStageUpgradeCase& c, std::ostream* os) { *os << "version " << c.nVersion << ": " << c.szWhat; }

INSTANTIATE_TEST_SUITE_P(Gates, StageUpgrade, ::testing::ValuesIn(s_aStageUpgrades), [](const auto& info) {
    // Test names are built from the version and the description through CaseName.
    return testenv::CaseName("v" + std::to_string(info.param.nVersion) + " " + info.param.szWhat);
});

TEST(StageFileMembers, OlderFilesKeepTheDefaultsOfANewStage)
{
    // A version-182 file has no status switch: a fresh stage's value holds,
    // not the one of whatever stage was read before.
    cEdStage source;
    cEdStage stage = ReadAs(182, source);
    EXPECT_EQ(stage.m_bShowStatus, 1);
    EXPECT_EQ(stage.m_bBgmContinue, 0);
}

TEST(StageFileMembers, BackgroundLayerLayoutsOfOldVersions)
{
    cEdBgLayer layer;
    layer.m_bShow = 0;
    layer.m_bFill = 1;
    layer.m_nFillColor = 33;
    layer.m_strPicture = "bg.bmp";
    layer.m_dScrollX = 0.5;
    layer.m_dDriftX = 2.0;
    // Three layouts are tested. m_dScrollX is read from 61 on and is 0.1 before that, m_bShow and
    // m_dDriftX are read from 62 on and are 1 and 0.0 before that. The fill colour and the picture
    // are read in all three, and every layout must be consumed exactly.
    for (int32_t nVersion : {60, 61, 62}) {
        const int32_t nCurrent = g_nDataVersion;
        g_nDataVersion = nVersion;
        cRecordWriter w;
        layer.Save(w);
        g_nDataVersion = nCurrent;
        g_nFileVersion = nVersion;
        cRecordReader file(w.Data());
        cEdBgLayer loaded;
        loaded.Load(file);
        ASSERT_FALSE(file.Failed()) << nVersion;
        EXPECT_EQ(file.Remaining(), 0u) << nVersion;
        EXPECT_EQ(loaded.m_nFillColor, 33) << nVersion;
        EXPECT_EQ(loaded.m_strPicture, "bg.bmp") << nVersion;
        EXPECT_EQ(loaded.m_bShow, nVersion > 61 ? 0 : 1) << nVersion;
        EXPECT_DOUBLE_EQ(loaded.m_dScrollX, nVersion > 60 ? 0.5 : 0.1) << nVersion;
        EXPECT_DOUBLE_EQ(loaded.m_dDriftX, nVersion > 61 ? 2.0 : 0.0) << nVersion;
    }
}

// A stage with a little of everything, for round trips and damage.
cEdStage FilledStage()
{
    cEdStage stage;
    stage.m_strText = "memo";
    stage.m_vecPalBlock.resize(3);
    stage.m_vecPalBlock[2].m_nGraphic = 4;
    stage.m_vecPalBlock[2].m_strName = "wall";
    stage.m_vecPalChara.resize(2);
    stage.m_vecPalChara[1].m_nMaxHp = 70;
    stage.m_vecPalItem.resize(2);
    stage.m_vecBlock.resize(2);
    stage.m_vecBlock[1].m_nGraphic = 2;
    // Block 1 takes its definition from stage palette entry 2 and inherits its first setting, so a
    // load can fill in what that entry holds.
    stage.m_vecBlock[1].m_nSource = PALETTE_STAGE;
    stage.m_vecBlock[1].m_nSourceIndex = 2;
    stage.m_vecBlock[1].m_vecInherit[0] = 1;
    stage.m_vecChara.resize(1);
    stage.m_vecChara[0].m_nControl = CONTROL_PLAYER;
    stage.m_vecChara[0].m_nGraphic = 1;
    stage.m_vecChara[0].m_vecFlow.resize(1);
    stage.m_vecChara[0].m_vecFlow[0].m_nId = 4;
    stage.m_vecChara[0].m_vecFlow[0].m_vecCommand.resize(2);
    stage.m_vecItem.resize(1);
    stage.m_vecItem[0].m_vecCommand.resize(1);
    stage.m_vecBgLayer.resize(2);
    stage.m_vecBgLayer[1].m_strPicture = "sky.bmp";
    stage.m_vecVarName.resize(2);
    stage.m_vecVarName[1].m_strName = "coins";
    return stage;
}

TEST(StageFileRoundTrip, DefinitionsInheritFromTheStageBeingRead)
{
    cEdStage source = FilledStage();
    cEdStage stage = ReadAs(844, source);
    EXPECT_EQ(stage.m_vecPalBlock[2].m_strName, "wall");
    EXPECT_EQ(stage.m_vecBlock[1].m_nSource, PALETTE_STAGE);
    EXPECT_EQ(stage.m_vecBlock[1].m_vecInherit[0], 1);
    EXPECT_EQ(stage.m_strText, "memo");
    ASSERT_EQ(stage.m_vecBlock.size(), 2u);
    // The source never named block 1. The name "wall" comes from palette entry 2 through the
    // inheritance set up in FilledStage.
    EXPECT_EQ(stage.m_vecBlock[1].m_strName, "wall");
    EXPECT_EQ(stage.m_vecPalChara[1].m_nMaxHp, 70);
    ASSERT_EQ(stage.m_vecChara.size(), 1u);
    EXPECT_EQ(stage.m_vecChara[0].m_vecFlow[0].m_vecCommand.size(), 2u);
    EXPECT_EQ(stage.m_vecBgLayer[1].m_strPicture, "sky.bmp");
    EXPECT_EQ(stage.m_vecVarName[1].m_strName, "coins");
}

TEST(StageFileRoundTrip, PaletteEntryZeroIsNeverTakenFromTheFile)
{
    cEdStage source = FilledStage();
    // Entry 0 of each palette is changed in the source, yet the loaded entries keep the values of
    // a new stage: an empty name, graphic 0 and 10 maximum HP.
    source.m_vecPalBlock[0].m_strName = "changed";
    source.m_vecPalBlock[0].m_nGraphic = 9;
    source.m_vecPalChara[0].m_nMaxHp = 55;
    cEdStage stage = ReadAs(844, source);
    EXPECT_EQ(stage.m_vecPalBlock[0].m_strName, "");
    EXPECT_EQ(stage.m_vecPalBlock[0].m_nGraphic, 0);
    EXPECT_EQ(stage.m_vecPalChara[0].m_nMaxHp, 10);
}

TEST(StageFileRoundTrip, ReplayKeepsTheSettingsAsLoaded)
{
    cEdStage stage = FilledStage();
    cEdStage settings;
    // settings is a copy of the stage as loaded, without its definitions. The changes made after
    // it stand for play altering the stage.
    settings.CopySettingsFrom(stage);
    settings.ClearDefinitions();
    stage.m_nWidth = 999;  // changed during play
    stage.m_vecBgLayer.clear();
    cRecordWriter w;
    // SaveForReplay takes the settings from settings and the definitions from the stage. The
    // reread width is therefore 0 and there are 2 layers, as in the copy, while the blocks and the
    // character come from the stage.
    stage.SaveForReplay(w, settings);
    // The replay record has no version word, so the file version is set by hand.
    g_nFileVersion = 844;
    cRecordReader file(w.Data());
    cEdStage replayed;
    replayed.Load(file);
    ASSERT_FALSE(file.Failed());
    EXPECT_EQ(replayed.m_nWidth, 0);
    EXPECT_EQ(replayed.m_vecBgLayer.size(), 2u);
    EXPECT_EQ(replayed.m_vecBlock.size(), 2u);
    EXPECT_EQ(replayed.m_vecChara.size(), 1u);
}

// What a valid file stores comes back byte for byte: ranking switches and
// background layers in any number, a carried item that names no item.
TEST(StageFileRoundTrip, StoredCountsAndCarriedItemsAreKept)
{
    cEdStage source;
    source.m_vecRankingKind = {1, 0, 1};
    source.m_vecBgLayer.resize(11);
    source.m_vecBgLayer[10].m_strPicture = "far.bmp";
    source.m_vecItem.resize(1);
    source.m_vecChara.resize(1);
    // Held item 6 names no item, since the stage holds only one, yet it is kept as stored.
    source.m_vecChara[0].m_nHeldItem = 6;
    // Both globals are set to the current version, so the write and the read use one layout and
    // the rewrite can be compared byte for byte.
    g_nDataVersion = DATA_VERSION_CURRENT;
    cRecordWriter w;
    source.Save(w);
    g_nFileVersion = DATA_VERSION_CURRENT;
    cRecordReader file(w.Data());
    cEdStage stage;
    stage.Load(file);
    ASSERT_FALSE(file.Failed());
    EXPECT_EQ(stage.m_vecRankingKind, (std::vector<int32_t>{1, 0, 1}));
    EXPECT_EQ(stage.m_vecBgLayer.size(), 11u);
    EXPECT_EQ(stage.m_vecChara[0].m_nHeldItem, 6);
    cRecordWriter again;
    stage.Save(again);
    EXPECT_EQ(again.Data(), w.Data());
}

TEST(StageFileDamage, EveryTruncationFailsTheRead)
{
    cEdStage source = FilledStage();
    cRecordWriter w;
    source.Save(w);
    const std::string& strFull = w.Data();
    // Every prefix from 0 bytes up to one byte short of the full record must fail. The full length
    // itself is not tried.
    for (size_t n = 0; n < strFull.size(); ++n) {
        g_nFileVersion = 844;
        cRecordReader file(strFull.substr(0, n));
        cEdStage stage;
        stage.Load(file);
        EXPECT_TRUE(file.Failed()) << n;
    }
}

TEST(StageFileDamage, CancelledReadFails)
{
    cEdStage source = FilledStage();
    cRecordWriter w;
    source.Save(w);
    int nAsked = 0;
    // The callback answers true from its fourth call on.
    const cReadCancel cancel = [&nAsked] { return ++nAsked > 3; };
    g_nFileVersion = 844;
    cRecordReader file(w.Data());
    cEdStage stage;
    stage.Read(file, &cancel);
    EXPECT_TRUE(file.Failed());
    // nAsked is exactly 4, so Read stops at the first true answer and asks no more.
    EXPECT_EQ(nAsked, 4);
}

}  // namespace
