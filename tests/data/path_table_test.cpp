/*
 * Checks the fixed path and extension tables against the entries the program reads. It then runs
 * CreateDefaultData once per case in a fresh temporary directory, with a fake window giving the
 * answer to any question. Each case compares the return value, the number of boxes shown and what
 * ends up under data.
 */
#include "data/path_table.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

TEST(PathTable, EntriesTheProgramReads)
{
    EXPECT_EQ(g_PathTable[PATH_SYSTEM], "data\\System.dat");
    EXPECT_EQ(g_PathTable[PATH_CHALLENGE], "user_data\\challenge\\Challenge.dat");
    // Two past the story ranking entry is the free ranking folder, kept with its trailing
    // separator.
    EXPECT_EQ(g_PathTable[PATH_RANKING_STORY + 2], "user_data\\free\\");
    EXPECT_EQ(g_PathTable[PATH_WINDOW], "user_data\\Window.dat");
    EXPECT_EQ(g_ExtTable[EXT_RKG], "rkg");
}

TEST(PathTable, CreateDefaultDataCases)
{
    namespace fs = std::filesystem;
    struct Case {
        bool bData, bDefault;
        int nAnswer;
        int nWant;
        size_t nBoxes;
        bool bDataAfter;
    };
    // Columns: data/System.dat present, default folder present, the answer given, the expected
    // return, boxes shown, and whether data exists afterwards.
    const Case cases[] = {
        {true, true, IDYES, 1, 0, true},    // data present: nothing asked or copied
        {false, false, IDYES, 0, 0, false}, // neither: 0 without a question
        {false, true, IDNO, 0, 1, false},   // the user declines
        {false, true, IDYES, 1, 1, true},   // copied whole
    };
    for (const Case& c : cases) {
        testenv::cTempDir dir;
        testenv::cFakeWindow window;
        window.m_nAnswer = c.nAnswer;
        if (c.bData) dir.WriteFile("data/System.dat", "mine");
        if (c.bDefault) {
            dir.WriteFile("default/System.dat", "default");
            dir.WriteFile("default/database/Bgm.dat", "bgm");
        }
        EXPECT_EQ(CreateDefaultData(), c.nWant);
        EXPECT_EQ(window.m_vecBoxes.size(), c.nBoxes);
        // data is checked relative to the working directory, the same place the case's files were
        // written, so each case starts empty.
        EXPECT_EQ(fs::is_directory("data"), c.bDataAfter);
        if (c.bData) {
            EXPECT_EQ(dir.ReadFile("data/System.dat"), "mine");
        } else if (c.bDataAfter) {
            // A file from default's database subfolder shows the copy reaches below the top level.
            EXPECT_EQ(dir.ReadFile("data/database/Bgm.dat"), "bgm");
        }
    }
}
