/*
 * Checks the video memory report for each back end, DDLoadBlendTable reading blend files of
 * various lengths from a temporary folder, and the surface pools with their creation records. The
 * files are written with forward slashes but loaded through backslash paths. The pool test expects
 * empty pools when it starts, so it clears everything it fills before it ends.
 */
#include "display_fixture.h"

#include "graphics/dd_blend_table.h"
#include "graphics/dd_surface_pools.h"

#include <algorithm>
#include <vector>

namespace {

// A blend table that is not all one value: byte i is i * 7 + 3.
std::string TableBytes(size_t n)
{
    std::string s(n, '\0');
    // Each byte is i × 7 + 3 cut to 8 bits, so neighbouring bytes differ and a shifted or partial
    // read does not match.
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i * 7 + 3);
    return s;
}

bool SameBytes(const std::vector<BYTE>& table, const std::string& bytes)
{
    // Each char is cast to BYTE before the comparison, so bytes above 127 compare by value.
    return table.size() == bytes.size() && std::equal(table.begin(), table.end(), bytes.begin(),
                                                       [](BYTE a, char b) { return a == static_cast<BYTE>(b); });
}

}  // namespace

TEST(VideoMemory, ZeroWithoutABlitterAndWholeMegabytesWithOne)
{
    // -1 is used as a marker to show the call wrote 0. Zero is expected both before any display
    // opens and in device mode.
    int nTotal = -1, nFree = -1;
    GetVideoMemoryMB(&nTotal, &nFree);
    EXPECT_EQ(nTotal, 0);
    EXPECT_EQ(nFree, 0);

    {
        cDisplay device(TestMode{1, 32, 1});
        ASSERT_TRUE(device.Open());
        nTotal = nFree = -1;
        GetVideoMemoryMB(&nTotal, &nFree);
        EXPECT_EQ(nTotal, 0);
        EXPECT_EQ(nFree, 0);
    }
    cDisplay blitter(TestMode{0, 16, 1});
    ASSERT_TRUE(blitter.Open());
    GetVideoMemoryMB(&nTotal, &nFree);
    EXPECT_GT(nTotal, 0);
    EXPECT_GE(nFree, 0);
    EXPECT_LE(nFree, nTotal);
    // Callers that want one figure pass null for the other.
    int nOnlyFree = -1;
    GetVideoMemoryMB(nullptr, &nOnlyFree);
    EXPECT_EQ(nOnlyFree, nFree);
}

TEST(BlendTable, OneReadFillsWhatTheFileHolds)
{
    testenv::cTempDir dir;
    const std::string whole = TableBytes(65536);
    dir.WriteFile("bmp/hbt/hbt00.dat", whole);
    dir.WriteFile("bmp/hbt/hbt01.dat", TableBytes(100));
    dir.WriteFile("bmp/hbt/hbt02.dat", TableBytes(65537));
    dir.WriteFile("bmp/hbt/hbt03.dat", "");
    cDisplay display(TestMode{0, 8, 0});
    ASSERT_TRUE(display.Open());

    // The table is prefilled with 0xEE so that bytes the read never reached can be seen: the
    // 100-byte file fills only the first 100.
    std::vector<BYTE> table(65536, 0xEE);
    ASSERT_EQ(DDLoadBlendTable(table.data(), "bmp\\hbt\\hbt01.dat"), 1);
    EXPECT_TRUE(SameBytes(std::vector<BYTE>(table.begin(), table.begin() + 100), TableBytes(100)));
    EXPECT_TRUE(std::all_of(table.begin() + 100, table.end(), [](BYTE b) { return b == 0xEE; }));
    // A longer file gives its first 65536 bytes; an empty one changes nothing.
    for (const char* szFile : {"bmp\\hbt\\hbt02.dat", "bmp\\hbt\\hbt03.dat", "bmp\\hbt\\hbt00.dat"}) {
        SCOPED_TRACE(szFile);
        ASSERT_EQ(DDLoadBlendTable(table.data(), szFile), 1);
        EXPECT_TRUE(SameBytes(table, whole));
    }

    // A missing file or a folder leaves the table as it was.
    for (const char* szBad : {"bmp\\hbt\\hbt99.dat", "bmp\\hbt", ""}) {
        SCOPED_TRACE(szBad);
        EXPECT_EQ(DDLoadBlendTable(table.data(), szBad), 0);
        EXPECT_TRUE(SameBytes(table, whole));
    }
    // A null table fails with 0 even though the file exists.
    EXPECT_EQ(DDLoadBlendTable(nullptr, "bmp\\hbt\\hbt00.dat"), 0);
}

TEST(BlendTable, TheDeviceNeedsNoFile)
{
    testenv::cTempDir dir;
    cDisplay display(TestMode{1, 32, 1});
    ASSERT_TRUE(display.Open());
    std::vector<BYTE> table(65536, 0xEE);
    // In device mode the call returns 1 without touching the table, though the temporary folder
    // has no such file.
    EXPECT_EQ(DDLoadBlendTable(table.data(), "bmp\\hbt\\hbt00.dat"), 1);
    EXPECT_TRUE(std::all_of(table.begin(), table.end(), [](BYTE b) { return b == 0xEE; }));
}

TEST(SurfacePools, StartEmptyAndKeepTheirCreationRecordsInStep)
{
    EXPECT_TRUE(g_CharaExcPics.empty() && g_CharaExcPicInfos.empty());
    EXPECT_TRUE(g_SwordPics.empty() && g_SwordPicInfos.empty());
    EXPECT_TRUE(g_EffectPics.empty() && g_EffectPicInfos.empty());
    EXPECT_TRUE(g_SurfaceList.empty() && g_PicInfoList.empty());
    EXPECT_TRUE(Off_Msg.empty() && g_PicInfoList2.empty());

    cDisplay display(TestMode{0, 16, 1});
    ASSERT_TRUE(display.Open());
    // The two surfaces differ in width (64 and 32) and in the third flag (1 and 0).
    ASSERT_TRUE(DDCreateSurfaceInList(Off_Msg, g_PicInfoList2, 64, 16, 1, 1, 1, 0));
    ASSERT_TRUE(DDCreateSurfaceInList(Off_Msg, g_PicInfoList2, 32, 16, 0, 1, 1, 0));
    ASSERT_TRUE(DDCreateSurfaceInVector(g_EffectPics, g_EffectPicInfos, 32, 32, 1, 1, 1, 0));
    EXPECT_EQ(Off_Msg.size(), g_PicInfoList2.size());
    EXPECT_EQ(g_EffectPics.size(), g_EffectPicInfos.size());

    // A message window that closes takes its creation record with it.
    DDSURFACEDATA* lpFirst = &Off_Msg.front();
    EXPECT_EQ(DDRemoveSurfaceFromList(Off_Msg, g_PicInfoList2, lpFirst), 1);
    ASSERT_EQ(Off_Msg.size(), 1u);
    ASSERT_EQ(g_PicInfoList2.size(), 1u);
    EXPECT_EQ(Off_Msg.front().nWidth, 32);
    // The surviving record is the second one's: width 32, with bColorKey taken from that 0 flag.
    EXPECT_EQ(g_PicInfoList2.front().bColorKey, 0);

    // The surfaces are released first, then every container is cleared, so the pools are empty
    // again for whatever runs next.
    DDReleaseSurfaceList(Off_Msg);
    DDReleaseSurfaceVector(g_EffectPics);
    Off_Msg.clear();
    g_PicInfoList2.clear();
    g_EffectPics.clear();
    g_EffectPicInfos.clear();
}
