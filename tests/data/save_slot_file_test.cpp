// Story save slots: file names, saving and loading a slot, and the scan
// that tells which slots hold a save.
#include "core/local_time.h"
#include "core/path_util.h"
#include "data/play_record.h"
#include "data/save_slots.h"
#include "data/system_record.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using testenv::cTempDir;

// The clock source always returns one fixed time, so the save times checked below are known in
// advance.
void March7th2009(SYSTEMTIME* p) { *p = SYSTEMTIME{2009, 3, 6, 7, 14, 5, 30, 0}; }

class SaveSlots : public ::testing::Test {
protected:
    // SetUp saves the slot list and the system record and installs the fixed clock before the
    // story folder is made, so every save in a test is stamped with the fixed time.
    void SetUp() override
    {
        m_SavedSlots = g_SaveSlots;
        m_SavedSystem = g_System;
        SetLocalTimeSource(&March7th2009);
        // Start-up makes the folders of the user data.
        std::filesystem::create_directories(m_Dir.Path() / "user_data" / "story");
    }
    void TearDown() override
    {
        SetLocalTimeSource(nullptr);
        g_SaveSlots = m_SavedSlots;
        g_System = m_SavedSystem;
    }

    cTempDir m_Dir;
    std::vector<cSaveSlot> m_SavedSlots;
    cEdSystem m_SavedSystem;
};

TEST_F(SaveSlots, EachSlotHasItsFile)
{
    const struct {
        int nSlot;
        const char* szPath;
    } c_aCases[] = {{0, "user_data\\story\\Story01.dat"},
                    {8, "user_data\\story\\Story09.dat"},
                    {9, "user_data\\story\\Story10.dat"},
                    {98, "user_data\\story\\Story99.dat"}};
    // Slot indexes count from 0 and file numbers from 1 in two digits: 0 gives Story01, 8 gives
    // Story09, 9 gives Story10 and 98 gives Story99. The character-buffer form and the string form
    // must agree.
    for (const auto& c : c_aCases) {
        char szPath[MAX_PATH] = {};
        MakeStoryPath(szPath, c.nSlot);
        EXPECT_STREQ(szPath, c.szPath);
        EXPECT_EQ(MakeStoryPathStr(c.nSlot), c.szPath);
    }
    EXPECT_EQ(g_SaveSlots.size(), 99u);
}

TEST_F(SaveSlots, ASavedSlotLoadsBackWithTheStoryLivesRule)
{
    // The first entries of both lists decide this load. The start lives of 6 differ from the other
    // entries, so a loaded 6 shows which entry was used.
    g_System.m_vecNoLivesLimit = {0, 0, 0, 0};
    g_System.m_vecStartLives = {6, 5, 5, 5};
    cPlayRecord rec;
    rec.m_nScore = 1234;
    rec.m_nLives = LIVES_UNLIMITED;
    rec.m_nSaveSlot = 4;
    // A successful save stamps the record with the clock time and marks the slot in g_SaveSlots as
    // existing with that same time.
    ASSERT_EQ(rec.SaveToSlot(4), 1);
    EXPECT_EQ(rec.m_stSaveTime.wYear, 2009);
    EXPECT_EQ(g_SaveSlots[4].m_bExists, 1);
    EXPECT_EQ(g_SaveSlots[4].m_stSaveTime.wMinute, 5);

    cPlayRecord back;
    ASSERT_EQ(back.LoadFromSlot(4), 1);
    EXPECT_EQ(back.m_nScore, 1234);
    EXPECT_EQ(back.m_nSaveSlot, 4);
    EXPECT_EQ(back.m_stSaveTime.wDay, 7);
    // With the limit off, a record saved with unlimited lives loads with the start lives of 6.
    EXPECT_EQ(back.m_nLives, 6);

    // Once the limit is on, the same file loads with unlimited lives both now and at the start.
    g_System.m_vecNoLivesLimit = {1, 0, 0, 0};
    ASSERT_EQ(back.LoadFromSlot(4), 1);
    EXPECT_EQ(back.m_nLives, LIVES_UNLIMITED);
    EXPECT_EQ(back.m_nLivesStart, LIVES_UNLIMITED);
}

TEST_F(SaveSlots, AFailedSaveLeavesTheSlotListAsItWas)
{
    // A folder named Story06.dat makes the write for slot 5 fail, so SaveToSlot returns 0 and the
    // slot stays marked absent.
    m_Dir.WriteFile("user_data/story/Story06.dat/keep", "x");
    cPlayRecord rec;
    g_SaveSlots[5].m_bExists = 0;
    EXPECT_EQ(rec.SaveToSlot(5), 0);
    EXPECT_EQ(g_SaveSlots[5].m_bExists, 0);
    // An index below 0 or at SAVE_SLOTS is refused with 0.
    EXPECT_EQ(rec.SaveToSlot(-1), 0);
    EXPECT_EQ(rec.SaveToSlot(SAVE_SLOTS), 0);
}

TEST_F(SaveSlots, LoadingAMissingSlotChangesNothing)
{
    cPlayRecord rec;
    rec.m_nScore = 9;
    // A slot with no file and an index past the list both return 0, and the record keeps its score
    // of 9.
    EXPECT_EQ(rec.LoadFromSlot(3), 0);
    EXPECT_EQ(rec.LoadFromSlot(120), 0);
    EXPECT_EQ(rec.m_nScore, 9);
}

TEST_F(SaveSlots, TheScanTellsUsedFreeAndUnreadableSlots)
{
    // In the freshly made folder, the scan finds no slot in use.
    std::vector<cSaveSlot> vecSlots(SAVE_SLOTS);
    ScanSaveSlots(vecSlots);
    for (const cSaveSlot& slot : vecSlots) EXPECT_EQ(slot.m_bExists, 0);

    cPlayRecord rec;
    ASSERT_EQ(rec.SaveToSlot(2), 1);
    // Index 2 (Story03) holds a real save. Indexes 4 and 5 (Story05, Story06) hold short files,
    // and index 7 (Story08) holds a copy of Story03 cut three bytes short.
    m_Dir.WriteFile("user_data/story/Story05.dat", std::string("\x4c\x03\x00\x00\x01", 5));
    m_Dir.WriteFile("user_data/story/Story06.dat", std::string("\x4d\x03\x00\x00", 4));
    // A save a few bytes short (a folder copied from another machine).
    const std::string strSave = m_Dir.ReadFile("user_data/story/Story03.dat");
    m_Dir.WriteFile("user_data/story/Story08.dat", strSave.substr(0, strSave.size() - 3));
    // The flag is set with no file behind it, so the scan must clear a slot as well as set one.
    vecSlots[10].m_bExists = 1;
    ScanSaveSlots(vecSlots);
    EXPECT_EQ(vecSlots[2].m_bExists, 1);
    EXPECT_EQ(vecSlots[2].m_bReadable, 1);
    EXPECT_EQ(vecSlots[2].m_stSaveTime.wYear, 2009);
    EXPECT_EQ(vecSlots[2].m_stSaveTime.wHour, 14);
    // A damaged or too new save still holds the slot.
    EXPECT_EQ(vecSlots[4].m_bExists, 1);
    EXPECT_EQ(vecSlots[4].m_bReadable, 0);
    EXPECT_EQ(vecSlots[5].m_bExists, 1);
    EXPECT_EQ(vecSlots[5].m_bReadable, 0);
    EXPECT_EQ(vecSlots[10].m_bExists, 0);
    // Index 3 (Story04) was never written, so it reads as free.
    EXPECT_EQ(vecSlots[3].m_bExists, 0);
    // It is read as far as it goes, its save time included, and continues.
    EXPECT_EQ(vecSlots[7].m_bExists, 1);
    EXPECT_EQ(vecSlots[7].m_bReadable, 1);
    EXPECT_EQ(vecSlots[7].m_stSaveTime.wYear, 2009);
    EXPECT_EQ(vecSlots[7].m_stSaveTime.wMinute, 5);
    // The scan only looks: it neither names nor copies the file.
    EXPECT_FALSE(std::filesystem::exists(m_Dir.Path() / "user_data" / "story" / "Story08.dat.damaged"));
}

}  // namespace
