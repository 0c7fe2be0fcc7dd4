// Block definitions: the stored form, the shot-sheet upgrade and validation.
#include "core/data_version.h"
#include "data/block_def.h"
#include "data/palette.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

namespace {

// Writes the record as a writer of that data version would.
template <class T>
std::string SavedAs(T& rec, int32_t nVersion)
{
    // Swaps in the wanted g_nDataVersion only around Save, then restores it, so later writes keep
    // the current layout.
    const int32_t nCurrent = g_nDataVersion;
    g_nDataVersion = nVersion;
    cRecordWriter w;
    rec.Save(w);
    g_nDataVersion = nCurrent;
    return w.Data();
}

template <class T>
bool LoadAs(T& rec, int32_t nVersion, const std::string& strBody)
{
    // Succeeds only if nothing failed and every byte was used. A layout that reads too little
    // therefore fails as surely as one that reads too much.
    g_nFileVersion = nVersion;
    cRecordReader file(strBody);
    rec.Load(file);
    return !file.Failed() && file.Remaining() == 0;
}

TEST(BlockDef, StoredFormIsBodyCellFlagsAndConditions)
{
    cEdBlock block;
    block.m_strName = "ab";
    block.m_nGraphic = 7;
    block.m_nActionValue = 0x01020304;
    block.m_nX = 3;
    block.m_nY = -2;
    block.m_vecCond.resize(1);
    const std::string strSaved = SavedAs(block, 844);
    testenv::cBytes expected;
    // The numeric part: a count of 18 fields, 11 on this line and 7 on the next. The graphic 7 is
    // the sixth field, and the action value is the only 32-bit one.
    expected.I32(18).U8(0).I16(0).U8(0).U8(0).I16(7).U8(0).I16(0).U8(0).U8(0).U8(0).I16(0);
    expected.U8(BLOCK_SOLID).U8(255).U8(0).I32(0x01020304).U8(0).I16(0).U8(0);
    // Then one string (the name), the cell X and Y as 16-bit values, a count of 11 flag bytes and
    // a condition count of 1.
    expected.I32(1).Str("ab").I16(3).I16(-2).I32(11);
    for (int i = 0; i < 11; ++i) expected.U8(0);
    expected.I32(1);
    // Only the prefix is compared, because the single condition's body follows it.
    EXPECT_EQ(strSaved.substr(0, expected.Data().size()), expected.Data());

    cEdBlock loaded;
    ASSERT_TRUE(LoadAs(loaded, 844, strSaved));
    EXPECT_EQ(loaded.m_strName, "ab");
    EXPECT_EQ(loaded.m_nActionValue, 0x01020304);
    EXPECT_EQ(loaded.m_nX, 3);
    EXPECT_EQ(loaded.m_nY, -2);
    EXPECT_EQ(loaded.m_vecCond.size(), 1u);
}

TEST(BlockDef, DefaultsAreTheEmptyPaletteEntry)
{
    cEdBlock block;
    block.m_strName = std::string("x");
    block.m_nCollision = BLOCK_FATAL;
    block.m_vecInherit.clear();
    // Reset restores the defaults on fields changed earlier and refills the cleared inheritance
    // flags to their full size.
    block.Reset();
    EXPECT_EQ(block.m_strName, "");
    EXPECT_EQ(block.m_nCollision, BLOCK_SOLID);
    EXPECT_EQ(block.m_nPassSide, BLOCK_PASS_SIDE_NONE);
    EXPECT_EQ(block.m_vecInherit, std::vector<uint8_t>(BLOCK_INHERIT_GROUPS, 0));
}

// One upgrade case: the file version, the graphic kind, the stored second graphic and the value
// expected after loading.
struct cShotSheetCase {
    int32_t nVersion;
    uint8_t nKind;
    int16_t nSub;
    int16_t nExpected;
};

class BlockShotSheetUpgrade : public ::testing::TestWithParam<cShotSheetCase> {};

TEST_P(BlockShotSheetUpgrade, MovesTheSecondGraphicBelow219)
{
    const cShotSheetCase& c = GetParam();
    cEdBlock block;
    block.m_nGraphic = 1;
    block.m_nGraphicKind = c.nKind;
    block.m_nGraphicSub = c.nSub;
    const std::string strSaved = SavedAs(block, c.nVersion);
    cEdBlock loaded;
    ASSERT_TRUE(LoadAs(loaded, c.nVersion, strSaved));
    EXPECT_EQ(loaded.m_nGraphicSub, c.nExpected);
}

// gtest prints a failing case with this rather than as raw bytes.
void PrintTo(const cShotSheetCase& c, std::ostream* os)
{
    *os << "version " << c.nVersion << ", kind " << int{c.nKind} << ", graphic " << c.nSub << " -> " << c.nExpected;
}

// Names each instance after its version, kind and graphic.
std::string ShotSheetCaseName(const ::testing::TestParamInfo<cShotSheetCase>& info)
{
    const cShotSheetCase& c = info.param;
    return testenv::CaseName("v" + std::to_string(c.nVersion) + " kind" + std::to_string(c.nKind) + " graphic" +
                             std::to_string(c.nSub));
}

// Before 219, a shot-kind second graphic under 119 moves up by one (118 → 119, 5 → 6). The value
// 119, block graphics and files of version 219 stay as stored.
INSTANTIATE_TEST_SUITE_P(Gate, BlockShotSheetUpgrade,
                         ::testing::Values(cShotSheetCase{218, GRAPHIC_SHOT, 118, 119},
                                           cShotSheetCase{218, GRAPHIC_SHOT, 119, 119},
                                           cShotSheetCase{218, GRAPHIC_SHOT, 5, 6},
                                           cShotSheetCase{218, GRAPHIC_BLOCK, 5, 5},
                                           cShotSheetCase{219, GRAPHIC_SHOT, 5, 5}),
                         ShotSheetCaseName);

TEST(BlockDef, BlockWithoutGraphicIsNeverSolid)
{
    cEdBlock block;
    block.m_nGraphic = 0;
    block.m_nCollision = BLOCK_FATAL;
    block.m_nAttr = 1;
    // Built by hand: a stored graphic of 0, with collision BLOCK_FATAL and the last numeric field,
    // the attribute, set to 1.
    const std::string strSaved = testenv::cBytes()
                                     .I32(18)
                                     .U8(0).I16(0).U8(0).U8(0).I16(0).U8(0).I16(0).U8(0).U8(0).U8(0).I16(0)
                                     .U8(BLOCK_FATAL).U8(255).U8(0).I32(0).U8(0).I16(0).U8(1)
                                     .I32(1).I32(1).I16(0).I16(0).I32(0).I32(0)
                                     .Data();
    cEdBlock loaded;
    ASSERT_TRUE(LoadAs(loaded, 844, strSaved));
    // With no graphic, loading turns the collision into BLOCK_PASS and the attribute into 0.
    EXPECT_EQ(loaded.m_nCollision, BLOCK_PASS);
    EXPECT_EQ(loaded.m_nAttr, 0);
}

TEST(BlockDef, ReferencesOutsideThePalettesAreDropped)
{
    // The palettes in scope: the common one and g_Stage's, two entries each.
    cEdBlock block;
    block.m_nGraphic = 1;
    block.m_nSource = PALETTE_COMMON;
    block.m_nSourceIndex = 50;
    block.m_nItemSource = PALETTE_STAGE;
    block.m_nItemIndex = -1;
    // Index 50 is past the two common entries and −1 is below every entry, so both references fall
    // back to source 0, index 0.
    block.Validate();
    block.ValidateItemRef();
    EXPECT_EQ(block.m_nSource, 0);
    EXPECT_EQ(block.m_nSourceIndex, 0);
    EXPECT_EQ(block.m_nItemSource, 0);
    EXPECT_EQ(block.m_nItemIndex, 0);

    block.m_nItemSource = PALETTE_COMMON;
    // The last common item is in range, so the reference is kept.
    block.m_nItemIndex = static_cast<int16_t>(g_CommonPalette.m_vecItem.size() - 1);
    block.ValidateItemRef();
    EXPECT_EQ(block.m_nItemSource, PALETTE_COMMON);
}

TEST(BlockDef, DamagedFlagCountFailsTheRead)
{
    cEdBlock block;
    std::string strSaved = SavedAs(block, 844);
    // The flag count sits after the body and the cell.
    const size_t nFlagCount = strSaved.size() - 4 - 11 - 4;
    // A count of 1 << 30 flags is far more than the bytes left, so the read must fail rather than
    // follow the count.
    strSaved.replace(nFlagCount, 4, testenv::cBytes().I32(1 << 30).Data());
    cRecordReader file(strSaved);
    g_nFileVersion = 844;
    cEdBlock loaded;
    loaded.Load(file);
    EXPECT_TRUE(file.Failed());
}

}  // namespace
