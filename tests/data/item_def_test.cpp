// Item definitions: the stored form, validation and palette look-ups.
#include "core/data_version.h"
#include "data/database.h"
#include "data/item_def.h"
#include "data/palette.h"
#include "data/stage_data.h"

#include <gtest/gtest.h>

namespace {

// Saves and loads item definitions under chosen data versions and checks the round trip, the byte
// position of the popup switch, the range checks Save applies and a graphic renumbering for old
// files. SavedAs swaps the global data version in for one Save and restores it, and LoadAs sets
// the global file version and requires the whole body to be read. The palette look-up tests
// install lists through cPaletteScope, and without a scope they reach the program-wide palettes.
template <class T>
std::string SavedAs(T& rec, int32_t nVersion)
{
    const int32_t nCurrent = g_nDataVersion;
    g_nDataVersion = nVersion;
    cRecordWriter w;
    rec.Save(w);
    // Restored so later tests write with the version they began with.
    g_nDataVersion = nCurrent;
    return w.Data();
}

template <class T>
bool LoadAs(T& rec, int32_t nVersion, const std::string& strBody)
{
    g_nFileVersion = nVersion;
    cRecordReader file(strBody);
    rec.Load(file);
    return !file.Failed() && file.Remaining() == 0;
}

TEST(ItemDef, RoundTripKeepsCellFlagsConditionsAndCommands)
{
    cEdItem item;
    item.m_strName = "coin";
    item.m_nX = 9;
    item.m_nY = 10;
    item.m_bPopup = 0;
    item.m_nPickUp = PICKUP_NEVER;
    item.m_nScale = 3;
    item.m_vecInherit[4] = 1;
    item.m_vecCond.resize(2);
    item.m_vecCommand.resize(1);
    item.m_vecCommand[0].m_nFamily = 1;
    // Saved and loaded at 844, each field set above must come back unchanged, the two list sizes
    // included.
    const std::string strSaved = SavedAs(item, 844);
    cEdItem loaded;
    ASSERT_TRUE(LoadAs(loaded, 844, strSaved));
    EXPECT_EQ(loaded.m_strName, "coin");
    EXPECT_EQ(loaded.m_nX, 9);
    EXPECT_EQ(loaded.m_nY, 10);
    EXPECT_EQ(loaded.m_bPopup, 0);
    EXPECT_EQ(loaded.m_nPickUp, PICKUP_NEVER);
    EXPECT_EQ(loaded.m_nScale, 3);
    EXPECT_EQ(loaded.m_vecInherit[4], 1);
    EXPECT_EQ(loaded.m_vecCond.size(), 2u);
    ASSERT_EQ(loaded.m_vecCommand.size(), 1u);
    EXPECT_EQ(loaded.m_vecCommand[0].m_nFamily, 1);
}

// The pick-up notice switch is stored before the pick-up kind.
TEST(ItemDef, PopupIsStoredBeforePickUp)
{
    cEdItem item;
    // 0x5A is no plain boolean value, so finding it pins this exact byte.
    item.m_bPopup = 0x5A;
    item.m_nPickUp = PICKUP_ALWAYS;
    cRecordWriter w;
    // cRecord::Save writes only the base record fields, so the offset below counts from the start
    // of that record.
    item.cRecord::Save(w);
    // Field count, then source (1), index (2), cond mode, once, params (2+2),
    // graphic (2), kind, sub (2), layer, hidden, overlay switch, overlay (2).
    const size_t nPopup = 4 + 1 + 2 + 1 + 1 + 2 + 2 + 2 + 1 + 2 + 1 + 1 + 1 + 2;
    // The sum is 23, so the popup switch is byte 23 and the pick-up kind byte 24.
    EXPECT_EQ(static_cast<uint8_t>(w.Data()[nPopup]), 0x5A);
    EXPECT_EQ(static_cast<uint8_t>(w.Data()[nPopup + 1]), PICKUP_ALWAYS);
}

TEST(ItemDef, ValidationKeepsScaleAndSoundInRange)
{
    cEdItem item;
    item.m_nScale = 0;
    // A sound index equal to the list size is one past the end; Save sets it to 0 and raises scale
    // 0 to 1, while the last valid index passes Validate unchanged.
    item.m_nSound = static_cast<int16_t>(g_Database.m_vecSound.size());
    const std::string strSaved = SavedAs(item, 844);
    EXPECT_EQ(item.m_nScale, 1);
    EXPECT_EQ(item.m_nSound, 0);
    item.m_nSound = static_cast<int16_t>(g_Database.m_vecSound.size() - 1);
    item.Validate();
    EXPECT_EQ(item.m_nSound, static_cast<int16_t>(g_Database.m_vecSound.size() - 1));
}

TEST(ItemDef, ShotSheetGraphicMovesBelow219)
{
    cEdItem item;
    item.m_nGraphicKind = GRAPHIC_SHOT;
    item.m_nGraphic = 40;
    cEdItem old;
    // A shot graphic 40 saved and loaded at 218 comes back as 41; at 219 it stays 40.
    ASSERT_TRUE(LoadAs(old, 218, SavedAs(item, 218)));
    EXPECT_EQ(old.m_nGraphic, 41);
    cEdItem current;
    ASSERT_TRUE(LoadAs(current, 219, SavedAs(item, 219)));
    EXPECT_EQ(current.m_nGraphic, 40);
}

TEST(GetPaletteItem, ResolvesSourceAndIndexByTheirLowBits)
{
    cEdPalette common;
    common.m_vecItem.resize(3);
    cEdStage stage;
    stage.m_vecPalItem.resize(2);
    const cPaletteLists commonLists = common.Lists();
    const cPaletteLists stageLists = stage.PaletteLists();
    cPaletteScope scope(&commonLists, &stageLists);
    struct cCase {
        int nSource;
        int nIndex;
        const cEdItem* pExpected;
    };
    // Source 1 is the common list and 2 the stage list; any other source, an index at or past a
    // list's size and a negative index give null. Only low bits count, so 0x101 acts as source 1
    // and 0x10001 as index 1.
    const cCase aCases[] = {
        {1, 1, &common.m_vecItem[1]},
        {1, 3, nullptr},
        {2, 1, &stage.m_vecPalItem[1]},
        {2, 2, nullptr},
        {0, 1, nullptr},
        {3, 1, nullptr},
        {1, -1, nullptr},
        {0x101, 2, &common.m_vecItem[2]},
        {2, 0x10001, &stage.m_vecPalItem[1]},
    };
    for (const cCase& c : aCases) EXPECT_EQ(GetPaletteItem(c.nSource, c.nIndex), c.pExpected) << c.nSource << "," << c.nIndex;
}

TEST(GetPaletteItem, DefaultsToTheProgramWidePalettes)
{
    ASSERT_GE(g_CommonPalette.m_vecItem.size(), 1u);
    // With no scope installed, look-ups go to g_CommonPalette and g_Stage, whose entry 0 the test
    // requires.
    EXPECT_EQ(GetPaletteItem(1, 0), &g_CommonPalette.m_vecItem[0]);
    EXPECT_EQ(GetPaletteItem(2, 0), &g_Stage.m_vecPalItem[0]);
}

}  // namespace
