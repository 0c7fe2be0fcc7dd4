// Inheritance of property groups from palette entries, for the three
// definition classes, and the rules of the common palette.
#include "core/data_version.h"
#include "core/record_file.h"
#include "data/command_kinds.h"
#include "data/flow.h"
#include "data/palette.h"
#include "data/shot.h"
#include "data/stage_data.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Every declared member filled with one byte pattern, every string with
// three copies of it.
template <class T>
void FillFields(T& def, uint8_t byPattern)
{
    // Checks how block, character and item definitions take property groups from a palette entry
    // through InheritFromPalette, and how a common palette file is read. FillFields and GroupImage
    // work from the member list Declare returns, so one fill and one byte image serve every class,
    // while GiveLists, ListSizes and StageList are overloads reaching each class's lists. The
    // typed fixture fills stage entry 1 with 0x22 and each inheriting definition with 0x11 under a
    // cPaletteScope, so a copied group shows as a changed image. The file tests write palettes
    // with PaletteFile and read them with cEdPalette::LoadFromFile.
    cFields fields = def.Declare(DATA_VERSION_CURRENT);
    // Fills nCount * cbSize bytes at each member, so a 16-bit member filled with 0x22 reads
    // 0x2222.
    for (const RECORDFIELD& f : fields.m_vecField) std::memset(f.lpData, byPattern, static_cast<size_t>(f.nCount) * f.cbSize);
    for (const RECORDSTRING& s : fields.m_vecString) *s.lpString = std::string(3, static_cast<char>(byPattern));
}

// The declared members after the source pair, and the strings.
template <class T>
std::string GroupImage(T& def)
{
    cFields fields = def.Declare(DATA_VERSION_CURRENT);
    std::string image;
    // Starts at 2 to skip the source pair, which inheriting does not copy from the entry.
    for (size_t i = 2; i < fields.m_vecField.size(); ++i) {
        const RECORDFIELD& f = fields.m_vecField[i];
        image.append(static_cast<const char*>(f.lpData), static_cast<size_t>(f.nCount) * f.cbSize);
    }
    // The '|' after each string keeps different splits of the same text from comparing equal.
    for (const RECORDSTRING& s : fields.m_vecString) image += *s.lpString + '|';
    return image;
}

constexpr size_t GroupsOf(const cEdBlock&) { return BLOCK_INHERIT_GROUPS; }
constexpr size_t GroupsOf(const cEdChara&) { return CHARA_INHERIT_GROUPS; }
constexpr size_t GroupsOf(const cEdItem&) { return ITEM_INHERIT_GROUPS; }

// The list members: the source entry has one element in each, the
// inheriting definition none.
void GiveLists(cEdBlock& b) { b.m_vecCond.resize(1); }
void GiveLists(cEdChara& c)
{
    c.m_vecCond.resize(1);
    c.m_vecFlow.resize(1);
    c.m_vecFlow[0].m_nId = 7;
}
void GiveLists(cEdItem& i)
{
    i.m_vecCond.resize(1);
    i.m_vecCommand.resize(1);
    i.m_vecCommand[0].m_nFamily = 1;
}
size_t ListSizes(const cEdBlock& b) { return b.m_vecCond.size(); }
// Conditions weigh 10 and the other list 1, so one condition and two flows give 12 and both counts
// stay apparent in one number.
size_t ListSizes(const cEdChara& c) { return c.m_vecCond.size() * 10 + c.m_vecFlow.size(); }
size_t ListSizes(const cEdItem& i) { return i.m_vecCond.size() * 10 + i.m_vecCommand.size(); }

// The null T* only selects the overload for the class.
std::vector<cEdBlock>& StageList(cEdStage& s, cEdBlock*) { return s.m_vecPalBlock; }
std::vector<cEdChara>& StageList(cEdStage& s, cEdChara*) { return s.m_vecPalChara; }
std::vector<cEdItem>& StageList(cEdStage& s, cEdItem*) { return s.m_vecPalItem; }

template <class T>
class PaletteInheritTest : public ::testing::Test {
protected:
    // m_Lists is built from m_Stage before m_Scope takes its address, as the member order
    // requires; the scope's common side is null.
    PaletteInheritTest() : m_Lists(m_Stage.PaletteLists()), m_Scope(nullptr, &m_Lists)
    {
        std::vector<T>& list = StageList(m_Stage, static_cast<T*>(nullptr));
        // Entry 0 is the empty entry, 1 the filled source and 2 stays default, so index 3 lies
        // past the list.
        list.resize(3);
        FillFields(list[1], 0x22);
        GiveLists(list[1]);
    }

    T& Source() { return StageList(m_Stage, static_cast<T*>(nullptr))[1]; }

    // A definition of its own values naming stage entry nIndex.
    T Inheriting(int16_t nIndex, const std::vector<uint8_t>& vecFlags)
    {
        T def;
        // 0x11 differs from the source's 0x22 in every byte, so any copied member changes the
        // image.
        FillFields(def, 0x11);
        def.m_nSource = PALETTE_STAGE;
        def.m_nSourceIndex = nIndex;
        def.m_vecInherit = vecFlags;
        return def;
    }

    cEdStage m_Stage;
    cPaletteLists m_Lists;
    cPaletteScope m_Scope;
};

using DefinitionClasses = ::testing::Types<cEdBlock, cEdChara, cEdItem>;
TYPED_TEST_SUITE(PaletteInheritTest, DefinitionClasses);

TYPED_TEST(PaletteInheritTest, EveryGroupFlaggedTakesTheWholeEntry)
{
    const size_t nGroups = GroupsOf(TypeParam());
    TypeParam def = this->Inheriting(1, std::vector<uint8_t>(nGroups, 1));
    def.InheritFromPalette();
    EXPECT_EQ(GroupImage(def), GroupImage(this->Source()));
    EXPECT_EQ(ListSizes(def), ListSizes(this->Source()));
    // The definition still names the stage after inheriting.
    EXPECT_EQ(def.m_nSource, PALETTE_STAGE);
}

// Each group owns members no other group copies: leaving one group out
// leaves something of the definition's own.
TYPED_TEST(PaletteInheritTest, EachGroupAloneKeepsSomethingOwn)
{
    const size_t nGroups = GroupsOf(TypeParam());
    // Clearing one flag at a time, each run must still differ from the source in the image or in
    // the list sizes.
    for (size_t g = 0; g < nGroups; ++g) {
        std::vector<uint8_t> vecFlags(nGroups, 1);
        vecFlags[g] = 0;
        TypeParam def = this->Inheriting(1, vecFlags);
        def.InheritFromPalette();
        EXPECT_TRUE(GroupImage(def) != GroupImage(this->Source()) || ListSizes(def) != ListSizes(this->Source()))
            << "group " << g;
    }
}

TYPED_TEST(PaletteInheritTest, EntryZeroAndNamesOutsideThePaletteGiveNothing)
{
    const size_t nGroups = GroupsOf(TypeParam());
    struct cCase {
        int16_t nIndex;
        uint8_t nSourceAfter;
    };
    // Entry 0 is the empty entry; 3 is one past the list, -1 before it.
    for (const cCase& c : {cCase{0, PALETTE_STAGE}, cCase{3, PALETTE_NONE}, cCase{-1, PALETTE_NONE}}) {
        // Entry 0 leaves the definition as it was and keeps its source, while 3 and -1 lie outside
        // the list and turn the source into PALETTE_NONE.
        TypeParam def = this->Inheriting(c.nIndex, std::vector<uint8_t>(nGroups, 1));
        const std::string strOwn = GroupImage(def);
        def.InheritFromPalette();
        EXPECT_EQ(GroupImage(def), strOwn) << c.nIndex;
        EXPECT_EQ(def.m_nSource, c.nSourceAfter) << c.nIndex;
        EXPECT_EQ(ListSizes(def), 0u);
    }
}

TYPED_TEST(PaletteInheritTest, ShortFlagVectorsInheritOnlyTheGroupsTheyName)
{
    // Five zero flags name five groups and take none, and the vector keeps its five entries.
    TypeParam def = this->Inheriting(1, {0, 0, 0, 0, 0});
    const std::string strOwn = GroupImage(def);
    def.InheritFromPalette();
    EXPECT_EQ(GroupImage(def), strOwn);
    EXPECT_EQ(def.m_vecInherit.size(), 5u);
}

TEST(PaletteInheritGroups, SingleGroupsTakeOnlyTheirMembers)
{
    cEdStage stage;
    stage.m_vecPalBlock.resize(2);
    stage.m_vecPalItem.resize(2);
    stage.m_vecPalChara.resize(2);
    stage.m_vecPalBlock[1].m_nCollision = BLOCK_FATAL;
    stage.m_vecPalBlock[1].m_strName = "source";
    stage.m_vecPalItem[1].m_vecCommand.resize(3);
    stage.m_vecPalItem[1].m_nGraphic = 40;
    stage.m_vecPalChara[1].m_vecFlow.resize(2);
    stage.m_vecPalChara[1].m_nGraphic = 40;
    const cPaletteLists lists = stage.PaletteLists();
    cPaletteScope scope(nullptr, &lists);

    cEdBlock block;
    block.m_nSource = PALETTE_STAGE;
    block.m_nSourceIndex = 1;
    block.m_strName = "own";
    // Flag 6 of a block brings the collision but not the name.
    block.m_vecInherit[6] = 1;
    block.InheritFromPalette();
    EXPECT_EQ(block.m_nCollision, BLOCK_FATAL);
    EXPECT_EQ(block.m_strName, "own");

    cEdItem item;
    item.m_nSource = PALETTE_STAGE;
    item.m_nSourceIndex = 1;
    item.m_nGraphic = 5;
    // Flag 12 of an item brings the three commands but not the graphic.
    item.m_vecInherit[12] = 1;
    item.InheritFromPalette();
    EXPECT_EQ(item.m_vecCommand.size(), 3u);
    EXPECT_EQ(item.m_nGraphic, 5);

    cEdChara chara;
    chara.m_nSource = PALETTE_STAGE;
    chara.m_nSourceIndex = 1;
    chara.m_nGraphic = 5;
    // Flag 36 of a character brings the two flows but not the graphic.
    chara.m_vecInherit[36] = 1;
    chara.InheritFromPalette();
    EXPECT_EQ(chara.m_vecFlow.size(), 2u);
    EXPECT_EQ(chara.m_nGraphic, 5);
}

// The stored form of a common palette: empty body, then the three lists.
std::string PaletteFile(std::vector<cEdBlock> vecBlock, std::vector<cEdChara> vecChara, std::vector<cEdItem> vecItem)
{
    cRecordWriter w;
    // The version, two zero counts for the empty body, then each list after its count.
    w.WriteInt32(DATA_VERSION_CURRENT);
    w.WriteInt32(0);
    w.WriteInt32(0);
    // Written without validation, as another writer could have.
    auto writeList = [&w](auto& vec) {
        w.WriteInt32(static_cast<int32_t>(vec.size()));
        for (auto& def : vec) {
            // The base record fields, the position, the held item for characters only, the flags
            // and the list members, in the order the palette reader reads them.
            def.cRecord::Save(w);
            w.Write(&def.m_nX, 2);
            w.Write(&def.m_nY, 2);
            if constexpr (std::is_same_v<std::decay_t<decltype(def)>, cEdChara>) w.Write(&def.m_nHeldItem, 4);
            WriteInheritFlags(w, def.m_vecInherit);
            SaveRecordList(w, def.m_vecCond);
            if constexpr (std::is_same_v<std::decay_t<decltype(def)>, cEdChara>) WriteFlowList(w, def.m_vecFlow);
            if constexpr (std::is_same_v<std::decay_t<decltype(def)>, cEdItem>) WriteCommandList(w, def.m_vecCommand);
        }
    };
    writeList(vecBlock);
    writeList(vecChara);
    writeList(vecItem);
    return w.Data();
}

TEST(CommonPalette, EmptyFileGivesTwoDefaultEntriesPerList)
{
    testenv::cTempDir dir;
    // Version 844 and five zeros make 24 bytes, with all three list counts zero; the load still
    // gives two entries per list, entry 1 holding default values.
    const std::string strFile = testenv::cBytes().I32(844).I32(0).I32(0).I32(0).I32(0).I32(0).Data();
    ASSERT_EQ(strFile.size(), 24u);
    dir.WriteFile("CommonPalette.cplt4", strFile);
    cEdPalette palette;
    // LoadFromFile returns 1 when the file reads and 0 when it is damaged, as the last test shows.
    ASSERT_EQ(palette.LoadFromFile("CommonPalette.cplt4"), 1);
    EXPECT_EQ(palette.m_vecBlock.size(), 2u);
    EXPECT_EQ(palette.m_vecChara.size(), 2u);
    EXPECT_EQ(palette.m_vecItem.size(), 2u);
    EXPECT_EQ(palette.m_vecBlock[1].m_nPassSide, BLOCK_PASS_SIDE_NONE);
    EXPECT_EQ(palette.m_vecChara[1].m_nMaxHp, 10);
    EXPECT_EQ(palette.m_vecItem[1].m_nLayer, 6);
}

TEST(CommonPalette, EntryZeroIsAlwaysTheEmptyEntry)
{
    testenv::cTempDir dir;
    // Entry 0 is written with values of its own, which the loader replaces with the empty entry.
    std::vector<cEdBlock> vecBlock(2);
    vecBlock[0].m_strName = "solid";
    vecBlock[0].m_nGraphic = 3;
    vecBlock[0].m_nCollision = BLOCK_SOLID;
    vecBlock[0].m_nPassSide = 2;
    vecBlock[0].m_nX = 4;
    vecBlock[0].m_vecCond.emplace_back();
    std::vector<cEdChara> vecChara(2);
    vecChara[0].m_nMaxHp = 99;
    vecChara[0].m_nY = 7;
    vecChara[0].m_nHeldItem = 1;
    vecChara[0].m_vecCond.emplace_back();
    vecChara[0].m_vecFlow.emplace_back();
    std::vector<cEdItem> vecItem(2);
    vecItem[0].m_nX = 2;
    vecItem[0].m_vecCommand.emplace_back();
    dir.WriteFile("p.cplt4", PaletteFile(vecBlock, vecChara, vecItem));
    cEdPalette palette;
    ASSERT_EQ(palette.LoadFromFile("p.cplt4"), 1);
    // The empty entry, validated: without a graphic it is not solid.
    EXPECT_EQ(palette.m_vecBlock[0].m_strName, "");
    EXPECT_EQ(palette.m_vecBlock[0].m_nCollision, BLOCK_PASS);
    EXPECT_EQ(palette.m_vecBlock[0].m_nPassSide, BLOCK_PASS_SIDE_NONE);
    EXPECT_EQ(palette.m_vecBlock[0].m_nGraphic, 0);
    EXPECT_EQ(palette.m_vecChara[0].m_nMaxHp, 10);
    // Nor does it keep a position, conditions, flows or commands.
    EXPECT_EQ(palette.m_vecBlock[0].m_nX, 0);
    EXPECT_TRUE(palette.m_vecBlock[0].m_vecCond.empty());
    EXPECT_EQ(palette.m_vecChara[0].m_nY, 0);
    EXPECT_EQ(palette.m_vecChara[0].m_nHeldItem, 0);
    EXPECT_TRUE(palette.m_vecChara[0].m_vecCond.empty());
    EXPECT_TRUE(palette.m_vecChara[0].m_vecFlow.empty());
    EXPECT_EQ(palette.m_vecItem[0].m_nX, 0);
    EXPECT_TRUE(palette.m_vecItem[0].m_vecCommand.empty());
}

// Entries name earlier entries of the palette being read, which are loaded
// already, and later ones, which still hold their defaults; afterwards no
// entry keeps a flag, only the values.
TEST(CommonPalette, EntriesInheritWhileReadingAndLoseTheirFlags)
{
    testenv::cTempDir dir;
    // Of four blocks, entry 2 takes groups 0 and 3 from entry 1, and entry 1 takes group 5 from
    // entry 3, which is read after it.
    std::vector<cEdBlock> vecBlock(4);
    vecBlock[1].m_strName = "first";
    vecBlock[1].m_nGraphic = 4;
    vecBlock[1].m_nLayer = 5;
    vecBlock[2].m_nSource = PALETTE_COMMON;
    vecBlock[2].m_nSourceIndex = 1;
    vecBlock[2].m_nGraphic = 6;
    vecBlock[2].m_vecInherit[0] = 1;
    vecBlock[2].m_vecInherit[3] = 1;
    // A forward reference: entry 3 is still the default while 1.. are read.
    vecBlock[1].m_nSource = PALETTE_COMMON;
    vecBlock[1].m_nSourceIndex = 3;
    vecBlock[1].m_vecInherit[5] = 1;
    vecBlock[1].m_bOverlay = 1;
    vecBlock[1].m_nOverlay = 9;
    vecBlock[3].m_bOverlay = 1;
    vecBlock[3].m_nOverlay = 12;
    dir.WriteFile("p.cplt4", PaletteFile(vecBlock, std::vector<cEdChara>(2), std::vector<cEdItem>(2)));
    cEdPalette palette;
    ASSERT_EQ(palette.LoadFromFile("p.cplt4"), 1);
    const cEdBlock& first = palette.m_vecBlock[1];
    // Entry 1 took group 5 while entry 3 still held its default, so the overlay is 0 and not 12.
    EXPECT_EQ(first.m_bOverlay, 0);
    EXPECT_EQ(first.m_nOverlay, 0);
    const cEdBlock& second = palette.m_vecBlock[2];
    // Entry 2 took the name and layer from entry 1 as loaded, and kept its own graphic 6, which
    // groups 0 and 3 leave alone.
    EXPECT_EQ(second.m_strName, "first");
    EXPECT_EQ(second.m_nLayer, 5);
    EXPECT_EQ(second.m_nGraphic, 6);
    for (const cEdBlock& b : palette.m_vecBlock) {
        EXPECT_EQ(b.m_vecInherit.size(), static_cast<size_t>(BLOCK_INHERIT_GROUPS));
        for (uint8_t f : b.m_vecInherit) EXPECT_EQ(f, 0);
    }
    // Saved again, the flags are all zero and the values stay.
    ASSERT_EQ(palette.SaveToFile("q.cplt4"), 1);
    cEdPalette again;
    ASSERT_EQ(again.LoadFromFile("q.cplt4"), 1);
    EXPECT_EQ(again.m_vecBlock[2].m_strName, "first");
    EXPECT_EQ(again.m_vecBlock[2].m_nLayer, 5);
}

// At start-up the common palette is read while the stage in place is the
// constructed one, whose lists hold the empty entry alone. A reference out
// of its list's range becomes 1, and 1 itself is kept: a common enemy may
// summon stage character 1 and a common item may give stage item 1 of
// whichever stage is played later.
TEST(CommonPalette, ReferencesAreValidatedAgainstTheConstructedStage)
{
    testenv::cTempDir dir;
    const cEdStage savedStage = g_Stage;
    // A constructed stage holds only entry 0 in its character and item lists, the state the
    // references are checked against; the previous stage comes back at the end.
    g_Stage = cEdStage();
    ASSERT_EQ(g_Stage.m_vecPalChara.size(), 1u);
    ASSERT_EQ(g_Stage.m_vecPalItem.size(), 1u);
    struct Case {
        const char* szWhat;
        uint8_t nSource;  // 0 the common palette (two entries), 1 the stage's (one)
        int16_t nIndex;
        int16_t nWant;
    } cases[] = {
        {"common 0", 0, 0, 0},         {"common 1", 0, 1, 1},        {"common beyond", 0, 2, 1},
        {"common negative", 0, -1, 1}, {"stage 0", 1, 0, 0},         {"stage 1", 1, 1, 1},
        {"stage beyond", 1, 5, 1},     {"stage negative", 1, -3, 1},
    };
    std::vector<cEdChara> vecChara(2);
    std::vector<cEdItem> vecItem(2);
    cEdFlow& flow = vecChara[1].m_vecFlow.emplace_back();
    for (const Case& c : cases) {
        // Each case adds a summon and a give to the character's flow and a give to the item, so
        // the flow holds two commands per case and the item one.
        cEdCommand& summon = flow.m_vecCommand.emplace_back();
        summon.m_nKind = CMD_SUMMON_CHARA;
        cEdShot::Create(summon.m_pShot);
        summon.m_pShot->m_nSummonSource = c.nSource;
        summon.m_pShot->m_nSummonIndex = c.nIndex;
        cEdCommand& give = flow.m_vecCommand.emplace_back();
        give.m_nKind = CMD_GET_ITEM;
        // Parameter 0 is the source and parameter 1 the index that the check rewrites.
        give.m_vecParam = {c.nSource, c.nIndex};
        cEdCommand& itemGive = vecItem[1].m_vecCommand.emplace_back();
        itemGive.m_nFamily = 1;
        itemGive.m_nKind = ICMD_GET_ITEM;
        itemGive.m_vecParam = {c.nSource, c.nIndex};
    }
    dir.WriteFile("p.cplt4", PaletteFile(std::vector<cEdBlock>(2), vecChara, vecItem));
    cEdPalette palette;
    ASSERT_EQ(palette.LoadFromFile("p.cplt4"), 1);
    ASSERT_EQ(palette.m_vecChara[1].m_vecFlow.size(), 1u);
    const std::vector<cEdCommand>& vecFlowCmd = palette.m_vecChara[1].m_vecFlow[0].m_vecCommand;
    const std::vector<cEdCommand>& vecItemCmd = palette.m_vecItem[1].m_vecCommand;
    ASSERT_EQ(vecFlowCmd.size(), 2 * std::size(cases));
    ASSERT_EQ(vecItemCmd.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.szWhat);
        EXPECT_EQ(vecFlowCmd[2 * i].m_pShot->m_nSummonIndex, c.nWant);
        EXPECT_EQ(vecFlowCmd[2 * i + 1].m_vecParam[1], c.nWant);
        EXPECT_EQ(vecItemCmd[i].m_vecParam[1], c.nWant);
    }
    g_Stage = savedStage;
}

TEST(CommonPalette, ImpossibleListCountIsDamage)
{
    testenv::cTempDir dir;
    // A list count of 0x7fffffff with no entries after it makes LoadFromFile return 0.
    dir.WriteFile("p.cplt4", testenv::cBytes().I32(844).I32(0).I32(0).I32(0x7fffffff).Data());
    cEdPalette palette;
    EXPECT_EQ(palette.LoadFromFile("p.cplt4"), 0);
}

}  // namespace
