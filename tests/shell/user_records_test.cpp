/*
 * Checks the byte layout of the user-data records and how window placement is kept on screen. Each
 * file holds the int32 844, a field count, the int32 fields, a string count and the strings. So
 * Option.dat holds four fields (0, 1, 7, 0) and one string, "aaa", and Boot.dat holds two fields
 * (1, 0) and no strings.
 */
#include "shell/user_records.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

TEST(UserRecords, FreshFilesHoldTheDefaults)
{
    testenv::cTempDir dir;
    cOptionData opt;
    // Saving into a folder that does not exist returns 0 and creates no folder. The save succeeds
    // only once the folder is made.
    ASSERT_EQ(opt.SaveToFile("user_data\\Option.dat"), 0);  // no folder yet
    std::filesystem::create_directory("user_data");
    ASSERT_EQ(opt.SaveToFile("user_data\\Option.dat"), 1);
    testenv::cBytes want;
    want.I32(844).I32(4).I32(0).I32(1).I32(7).I32(0).I32(1).Str("aaa");
    EXPECT_EQ(dir.ReadFile("user_data/Option.dat"), want.Data());

    cBootData boot;
    ASSERT_EQ(boot.SaveToFile("user_data\\Boot.dat"), 1);
    testenv::cBytes bootWant;
    bootWant.I32(844).I32(2).I32(1).I32(0).I32(0);
    EXPECT_EQ(dir.ReadFile("user_data/Boot.dat"), bootWant.Data());

    // m_nDrawMode is set to 0 beforehand, so the check shows that a failed load leaves fields as
    // they were rather than resetting them.
    cBootData missing;
    missing.m_nDrawMode = 0;
    EXPECT_EQ(missing.LoadFromFile("user_data\\none.dat"), 0);
    EXPECT_EQ(missing.m_nDrawMode, 0);
}

TEST(UserRecords, WindowPlacementStaysOnTheScreen)
{
    struct Case {
        int x, y, w, h;
        int wantX, wantY, wantW, wantH;
    };
    // The cases fix these results on a 1920 x 1080 screen. x 5000 becomes 1820 (1920 - 100), y
    // 5000 with height 0 becomes 980, y -1 becomes 0, and height 99999 becomes 1080. Width 10
    // rises to 100, while width 0 stays 0.
    const Case cases[] = {
        {-50, 5000, 0, 0, 0, 980, 0, 0},
        {200, 100, 640, 480, 200, 100, 640, 480},
        {5000, -1, 10, 99999, 1820, 0, 100, 1080},
    };
    for (const Case& c : cases) {
        cWindowData w;
        w.Set(c.x, c.y, c.w, c.h, 1);
        w.ClampTo(1920, 1080);
        EXPECT_EQ(w.m_nX, c.wantX);
        EXPECT_EQ(w.m_nY, c.wantY);
        EXPECT_EQ(w.m_nWidth, c.wantW);
        EXPECT_EQ(w.m_nHeight, c.wantH);
        // Clamping never touches the maximised flag.
        EXPECT_EQ(w.m_bMaximized, 1);
    }

    testenv::cTempDir dir;
    testenv::cBytes file;
    // The record stores x = -50, and loading it yields x = 0. The other fields (y 7, width 320)
    // pass through unchanged.
    file.I32(844).I32(5).I32(-50).I32(7).I32(320).I32(240).I32(0).I32(0);
    dir.WriteFile("Window.dat", file.Data());
    cWindowData loaded;
    ASSERT_EQ(loaded.LoadFromFile("Window.dat"), 1);
    EXPECT_EQ(loaded.m_nX, 0);
    EXPECT_EQ(loaded.m_nY, 7);
    EXPECT_EQ(loaded.m_nWidth, 320);
}
