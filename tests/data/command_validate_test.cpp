// Validation of commands against the loaded database and the palettes.
#include "core/report_log.h"
#include "data/command.h"
#include "data/command_kinds.h"
#include "data/database.h"
#include "data/flow.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Gives the database lists fixed sizes for one test and restores them after.
class cDatabaseSizes {
public:
    // The whole global database is copied into m_Saved before any list is resized, so the
    // destructor can put it back. The list sizes are distinct (3 to 11), so each clamp case shows
    // which list it was checked against.
    cDatabaseSizes() : m_Saved(g_Database)
    {
        g_Database.m_vecAnimeSet.resize(3);
        g_Database.m_vecAnime.resize(4);
        g_Database.m_vecBmpCharaExc.resize(5);
        g_Database.m_vecSwordType.resize(3);
        g_Database.m_vecEffect.resize(6);
        g_Database.m_vecCharaEffect.resize(7);
        g_Database.m_vecScrEffect.resize(8);
        g_Database.m_vecPicture.resize(9);
        g_Database.m_vecSound.resize(10);
        g_Database.m_vecBgm.resize(11);
        // Sword types 0 to 2 get swing parts with these durations. Their sums are 2, 12000 and 7,
        // which SwordTakesItsTypesSwingTime relies on.
        SetSwing(0, {2});
        SetSwing(1, {5000, 4000, 3000});
        SetSwing(2, {3, 4});
    }
    // The saved copy is assigned back when the object goes out of scope, so changes a test makes
    // to g_Database are undone even when an ASSERT returns early.
    ~cDatabaseSizes() { g_Database = m_Saved; }

    // Replaces the parts of sword type nType with one part per duration, in order. nType is used
    // with operator[], so it must be below the current sword-type count.
    static void SetSwing(size_t nType, std::initializer_list<int32_t> durations)
    {
        std::vector<cEdSwordPart>& parts = g_Database.m_vecSwordType[nType].m_vecPart;
        parts.clear();
        for (int32_t d : durations) {
            parts.emplace_back();
            parts.back().m_nDuration = d;
        }
    }

private:
    cEdDatabase m_Saved;
};

// nKind is taken as int and narrowed to int8_t, so the tests can pass table counts, 0x7F or -0x80
// as raw kind bytes.
cEdCommand Command(uint8_t nFamily, int nKind, std::vector<int32_t> vecParam)
{
    cEdCommand cmd;
    cmd.m_nFamily = nFamily;
    cmd.m_nKind = static_cast<int8_t>(nKind);
    cmd.m_vecParam = std::move(vecParam);
    return cmd;
}

// Counts newline characters in the report log, so tests compare line counts before and after
// rather than the log text.
size_t ReportLines(const testenv::cTempDir& dir)
{
    std::string strLog = dir.ReadFile("log.txt");
    return static_cast<size_t>(std::count(strLog.begin(), strLog.end(), '\n'));
}

}  // namespace

// The parameters are cut or zero-padded to the length the kind table gives for the kind: CMD_JUMP
// goes from 7 values to 5 and from 3 to 5 with zeros. The kind itself stays unchanged. Family 7 is
// looked up in the item table, so ICMD_CHANGE_FLOW gets its two zeros there.
TEST(CommandValidate, ParametersSizedByTheKindTable)
{
    cDatabaseSizes db;
    struct cCase {
        uint8_t nFamily;
        int nKind;
        std::vector<int32_t> vecIn, vecOut;
    };
    const cCase aCases[] = {
        {0, CMD_JUMP, {1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5}},
        {0, CMD_JUMP, {1, 2, 3}, {1, 2, 3, 0, 0}},
        {0, CMD_WAIT, {1, 2}, {}},
        {0, CMD_MESSAGE, {}, std::vector<int32_t>(18, 0)},
        {0, CMD_LOOP, {3, 2, 1}, {3, 2}},
        {1, ICMD_CHANGE_FLOW, {1}, {1, 0}},
        {1, ICMD_STATUS2, std::vector<int32_t>(9, 2), std::vector<int32_t>(5, 2)},
        // Any family other than 0 is an item command.
        {7, ICMD_CHANGE_FLOW, {}, {0, 0}},
    };
    for (const cCase& c : aCases) {
        SCOPED_TRACE(c.nKind);
        cEdCommand cmd = Command(c.nFamily, c.nKind, c.vecIn);
        ValidateCmdParams(cmd);
        EXPECT_EQ(cmd.m_vecParam, c.vecOut);
        EXPECT_EQ(cmd.m_nKind, c.nKind);
    }
}

// Against the lists set up by cDatabaseSizes, an index equal to the list size or below zero is out
// of range. For example, picture 5 of 5 character pictures becomes 1, and animation 4 of 4 becomes
// 1. An animation set out of range becomes 0 instead of 1. The graphic check applies only when the
// first value is 4; source 3 keeps 99 unchecked. Music 0 is kept, while music 11 of 11 becomes 1.
TEST(CommandValidate, DatabaseReferencesAreClamped)
{
    cDatabaseSizes db;
    struct cCase {
        const char* szWhat;
        uint8_t nFamily;
        int nKind;
        std::vector<int32_t> vecIn, vecOut;
    };
    const cCase aCases[] = {
        {"character picture at the count", 0, CMD_CHANGE_GRAPHIC, {4, 5, 2}, {4, 1, 2}},
        {"character picture negative", 1, ICMD_CHANGE_GRAPHIC, {4, -1, 2}, {4, 1, 2}},
        {"character picture in range", 0, CMD_CHANGE_GRAPHIC, {4, 4, 2}, {4, 4, 2}},
        {"other graphic sources unchecked", 0, CMD_CHANGE_GRAPHIC, {3, 99, 2}, {3, 99, 2}},
        {"animation set beyond", 0, CMD_CHANGE_ANIMESET, {3}, {0}},
        {"animation set in range", 1, ICMD_CHANGE_ANIMESET, {2}, {2}},
        {"animation", 0, CMD_PLAY_ANIME, {4}, {1}},
        {"effect -1", 0, CMD_PLAY_EFFECT, {-1, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0}},
        {"item effect in range", 1, ICMD_PLAY_EFFECT, {5, 0, 0, 0, 0, 0, 0, 0}, {5, 0, 0, 0, 0, 0, 0, 0}},
        {"character effect", 0, CMD_CHARA_EFFECT, {7, 1, 2}, {1, 1, 2}},
        {"screen effect", 1, ICMD_SCREEN_EFFECT, {8, 1, 2}, {1, 1, 2}},
        {"picture", 0, CMD_SHOW_PICTURE, {9}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"sound", 1, ICMD_PLAY_SOUND, {INT32_MIN}, {1}},
        {"music", 0, CMD_PLAY_BGM, {11, 1}, {1, 1}},
        {"music 0 stops", 0, CMD_PLAY_BGM, {0, 1}, {0, 1}},
    };
    for (const cCase& c : aCases) {
        SCOPED_TRACE(c.szWhat);
        cEdCommand cmd = Command(c.nFamily, c.nKind, c.vecIn);
        ValidateCmdParams(cmd);
        EXPECT_EQ(cmd.m_vecParam, c.vecOut);
    }
}

// The reset value 1 does not depend on the list's size: an effect list of one entry and an empty
// music list both turn the bad index into 1.
TEST(CommandValidate, ResetToOneHoldsInAListOfOneEntry)
{
    cDatabaseSizes db;
    g_Database.m_vecEffect.resize(1);
    g_Database.m_vecBgm.clear();
    cEdCommand effect = Command(0, CMD_PLAY_EFFECT, {5});
    ValidateCmdParams(effect);
    EXPECT_EQ(effect.m_vecParam[0], 1);
    cEdCommand bgm = Command(1, ICMD_PLAY_BGM, {1, 1});
    ValidateCmdParams(bgm);
    EXPECT_EQ(bgm.m_vecParam[0], 1);
}

// The animation and sound carried by every command are checked too, but they reset to 0. So 4 of 4
// animations, 10 of 10 sounds and negative values all become 0, while 3 and 9 stay.
TEST(CommandValidate, AnimationAndSoundOfEveryCommand)
{
    cDatabaseSizes db;
    struct cCase {
        int16_t nAnime, nSound, nAnimeOut, nSoundOut;
    };
    const cCase aCases[] = {{3, 9, 3, 9}, {4, 10, 0, 0}, {-1, -5, 0, 0}, {0, 0, 0, 0}};
    for (const cCase& c : aCases) {
        cEdCommand cmd = Command(0, CMD_WAIT, {});
        cmd.m_nAnime = c.nAnime;
        cmd.m_nSound = c.nSound;
        ValidateCmdParams(cmd);
        EXPECT_EQ(cmd.m_nAnime, c.nAnimeOut);
        EXPECT_EQ(cmd.m_nSound, c.nSoundOut);
    }
}

// The shot's trajectory picks a sword type. The command's time becomes the sum of that type's
// swing durations, capped at 9999. Type 2 gives 3 + 4 = 7. Types 3 and 255 are past the three
// types, so they fall back to type 0 and its time of 2.
TEST(CommandValidate, SwordTakesItsTypesSwingTime)
{
    cDatabaseSizes db;
    struct cCase {
        uint8_t nType;
        uint8_t nTypeOut;
        int16_t nTime;
    };
    // Type 1 lasts 12000 tenths: the time stops at 9999.
    const cCase aCases[] = {{2, 2, 7}, {1, 1, 9999}, {3, 0, 2}, {255, 0, 2}};
    for (const cCase& c : aCases) {
        SCOPED_TRACE(c.nType);
        cEdCommand sword = Command(0, CMD_SWORD, {});
        cEdShot::Create(sword.m_pShot);
        sword.m_pShot->m_nTrajectory = c.nType;
        sword.m_nTime = 77;
        ValidateCmdParams(sword);
        EXPECT_EQ(sword.m_pShot->m_nTrajectory, c.nTypeOut);
        EXPECT_EQ(sword.m_nTime, c.nTime);
    }

    // Without sword types, or without its shot part, the time stays.
    g_Database.m_vecSwordType.clear();
    cEdCommand sword = Command(0, CMD_SWORD, {});
    cEdShot::Create(sword.m_pShot);
    sword.m_pShot->m_nTrajectory = 1;
    sword.m_nTime = 77;
    ValidateCmdParams(sword);
    EXPECT_EQ(sword.m_pShot->m_nTrajectory, 0);
    EXPECT_EQ(sword.m_nTime, 77);
    // A sword command without a shot part keeps its time, and validation does not create the part.
    cEdCommand bare = Command(0, CMD_SWORD, {});
    bare.m_nTime = 77;
    ValidateCmdParams(bare);
    EXPECT_EQ(bare.m_nTime, 77);
    EXPECT_FALSE(bare.m_pShot);
}

// A kind at or past its table's count, or a negative kind byte, becomes kind 0 with no parameters,
// and each such command adds one line to the report log. Family 3 is read with the item table,
// where 30 is out of range.
TEST(CommandValidate, KindOutsideTheTableBecomesTheEmptyKind)
{
    cDatabaseSizes db;
    testenv::cTempDir dir;
    // The report log must open before the first count, so that nBefore and the later counts read
    // the same file in the temporary directory.
    ASSERT_EQ(CreateReportLog("log.txt"), 1);
    const size_t nBefore = ReportLines(dir);
    struct cCase {
        uint8_t nFamily;
        int nKind;
    };
    const cCase aCases[] = {{0, CMD_KIND_COUNT}, {0, 0x7F}, {0, -0x80}, {0, -1}, {1, ICMD_KIND_COUNT}, {3, 30}};
    for (const cCase& c : aCases) {
        SCOPED_TRACE(c.nKind);
        cEdCommand cmd = Command(c.nFamily, c.nKind, {1, 2, 3});
        ValidateCmdParams(cmd);
        EXPECT_EQ(cmd.m_nKind, 0);
        EXPECT_TRUE(cmd.m_vecParam.empty());
    }
    EXPECT_EQ(ReportLines(dir), nBefore + std::size(aCases));

    // The last kind of each table is still a kind.
    cEdCommand loop = Command(0, CMD_LOOP, {});
    ValidateCmdParams(loop);
    EXPECT_EQ(loop.m_nKind, CMD_LOOP);
    cEdCommand itemLoop = Command(1, ICMD_LOOP, {});
    ValidateCmdParams(itemLoop);
    EXPECT_EQ(itemLoop.m_nKind, ICMD_LOOP);
    EXPECT_EQ(ReportLines(dir), nBefore + std::size(aCases));
}

// Validation also descends into each nested flow of the command, here the second of two. The inner
// jump is cut to 5 values, and the animation -4 becomes 1.
TEST(CommandValidate, NestedFlowsAreValidatedToo)
{
    cDatabaseSizes db;
    cEdCommand change = Command(1, ICMD_CHANGE_FLOW, {});
    change.m_vecFlow.resize(2);
    change.m_vecFlow[1].m_vecCommand.push_back(Command(0, CMD_JUMP, {1, 2, 3, 4, 5, 6, 7}));
    change.m_vecFlow[1].m_vecCommand.push_back(Command(0, CMD_PLAY_ANIME, {-4}));
    ValidateCmdParams(change);
    EXPECT_EQ(change.m_vecFlow[1].m_vecCommand[0].m_vecParam, (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(change.m_vecFlow[1].m_vecCommand[1].m_vecParam, (std::vector<int32_t>{1}));
}

// ValidateRefs checks indexes against the counts of the common and stage palettes. The stage
// palette holds a single item, so its edge cases can be tested.
TEST(CommandValidateRefs, PaletteReferencesAreClamped)
{
    cPaletteRefCounts palettes;
    palettes.common = {.nBlocks = 3, .nCharas = 4, .nItems = 5};
    palettes.stage = {.nBlocks = 6, .nCharas = 7, .nItems = 1};

    struct cShotCase {
        const char* szWhat;
        int nKind;
        uint8_t nItemSource;
        int16_t nItemIndex;
        uint8_t nSummonSource;
        int16_t nSummonIndex;
        uint8_t nItemSourceOut;
        int16_t nItemIndexOut;
        int16_t nSummonIndexOut;
    };
    // Item source 1 is checked against the common palette's items and source 2 against the stage
    // palette's. An index out of range resets both the source and the index to 0. Summon source 0
    // uses the common palette and 1 the stage palette, with the list chosen by kind; a bad summon
    // index becomes 1. Item sources 0 and 3, and summon source 2, are left as they are.
    const cShotCase aShots[] = {
        {"shot item of the common palette in range", CMD_SHOT, 1, 4, 0, 99, 1, 4, 99},
        {"shot item of the common palette beyond", CMD_SHOT, 1, 5, 0, 99, 0, 0, 99},
        {"sword item of the stage palette negative", CMD_SWORD, 2, -1, 0, 99, 0, 0, 99},
        {"no item source", CMD_SHOT, 0, 99, 0, 99, 0, 99, 99},
        {"unknown item source", CMD_SHOT, 3, 99, 0, 99, 3, 99, 99},
        {"block of the common palette", CMD_SUMMON_BLOCK, 0, 99, 0, 3, 0, 99, 1},
        {"block of the stage palette in range", CMD_SUMMON_BLOCK, 0, 99, 1, 5, 0, 99, 5},
        {"character of the stage palette", CMD_SUMMON_CHARA, 0, 99, 1, -2, 0, 99, 1},
        {"item of the common palette", CMD_SUMMON_ITEM, 0, 99, 0, 5, 0, 99, 1},
        {"item of a one-entry stage palette", CMD_SUMMON_ITEM, 0, 99, 1, 5, 0, 99, 1},
        {"unknown summon source", CMD_SUMMON_CHARA, 0, 99, 2, 99, 0, 99, 99},
    };
    for (const cShotCase& c : aShots) {
        SCOPED_TRACE(c.szWhat);
        cEdCommand cmd = Command(0, c.nKind, {});
        cEdShot::Create(cmd.m_pShot);
        cmd.m_pShot->m_nItemSource = c.nItemSource;
        cmd.m_pShot->m_nItemIndex = c.nItemIndex;
        cmd.m_pShot->m_nSummonSource = c.nSummonSource;
        cmd.m_pShot->m_nSummonIndex = c.nSummonIndex;
        cmd.ValidateRefs(palettes);
        EXPECT_EQ(cmd.m_pShot->m_nItemSource, c.nItemSourceOut);
        EXPECT_EQ(cmd.m_pShot->m_nItemIndex, c.nItemIndexOut);
        EXPECT_EQ(cmd.m_pShot->m_nSummonIndex, c.nSummonIndexOut);
    }

    struct cGetItemCase {
        uint8_t nFamily;
        std::vector<int32_t> vecIn, vecOut;
    };
    // The first parameter picks the palette (0 common, 1 stage) and the second is the item index,
    // which resets to 1 when out of range. In {1, 1}, index 1 stands in the one-entry stage list.
    // Source 2 and a command with no index value are left unchanged.
    const cGetItemCase aGetItems[] = {
        {0, {0, 5}, {0, 1}}, {0, {0, 4}, {0, 4}}, {1, {1, 1}, {1, 1}}, {1, {0, -1}, {0, 1}}, {0, {2, 99}, {2, 99}},
        {0, {0}, {0}},
    };
    for (const cGetItemCase& c : aGetItems) {
        cEdCommand cmd = Command(c.nFamily, c.nFamily == 0 ? int{CMD_GET_ITEM} : int{ICMD_GET_ITEM}, c.vecIn);
        cmd.ValidateRefs(palettes);
        EXPECT_EQ(cmd.m_vecParam, c.vecOut);
    }

    // Item commands are checked only for "アイテムの取得"; a command without
    // its shot part is left alone.
    cEdCommand itemKind11 = Command(1, CMD_SHOT, {4, 99, 0});
    cEdShot::Create(itemKind11.m_pShot);
    itemKind11.m_pShot->m_nItemSource = 1;
    itemKind11.m_pShot->m_nItemIndex = 99;
    itemKind11.ValidateRefs(palettes);
    EXPECT_EQ(itemKind11.m_pShot->m_nItemIndex, 99);
    cEdCommand bare = Command(0, CMD_SUMMON_CHARA, {});
    bare.ValidateRefs(palettes);
    EXPECT_FALSE(bare.m_pShot);

    // Nested flows get the same pass.
    cEdCommand change = Command(1, ICMD_CHANGE_FLOW, {0, 0});
    change.m_vecFlow.resize(1);
    change.m_vecFlow[0].m_vecCommand.push_back(Command(0, CMD_GET_ITEM, {0, 7}));
    change.ValidateRefs(palettes);
    EXPECT_EQ(change.m_vecFlow[0].m_vecCommand[0].m_vecParam[1], 1);
}
