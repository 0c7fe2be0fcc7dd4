/*
 * Drives surface restoration after a device loss through a scripted loss link that exists for each
 * test's lifetime. cLostDevice answers the cooperative-level query, counts resets, reports the
 * surfaces listed in m_vecLost as lost and refills restored ones with zero. The device fixture
 * makes a file-backed render target, an empty render target and a system-memory surface, then
 * checks how each comes back (reloaded from the file, flagged lost, or untouched) and when a retry
 * is needed. The last test checks that the blitter restores only once the primary is lost.
 */
#include "text_fixture.h"

#include "graphics/dd_pictures.h"
#include "graphics/dd_restore.h"
#include "platform/gfx/bmp_builder.h"

namespace {

// A device or blitter that lost its memory, as the test says.
class cLostDevice : public cDeviceLossLink {
public:
    // Installed on construction and removed on destruction, so each test's loss behaviour ends
    // with the object.
    cLostDevice() { SetDeviceLossLink(this); }
    ~cLostDevice() override { SetDeviceLossLink(nullptr); }
    // The level starts at DTDEVICE_NOTRESET, so by default a restore has to reset the device.
    int TestCooperativeLevel() override { return m_nLevel; }
    int ResetDevice() override
    {
        ++m_nResets;
        // m_bResetWorks lets a test make the reset fail and leave the restore pending.
        return m_bResetWorks;
    }
    int IsSurfaceLost(DDSURFACEDATA* lpSD) override
    {
        for (DDSURFACEDATA* p : m_vecLost)
            if (p == lpSD) return 1;
        return 0;
    }
    int RestoreSurface(DDSURFACEDATA* lpSD) override
    {
        // The memory comes back empty.
        DDFillSurfaceColor(lpSD, 0);
        // Erasing the entry makes a later IsSurfaceLost on the same record report it as present
        // again.
        std::erase(m_vecLost, lpSD);
        return 1;
    }
    int m_nLevel = DTDEVICE_NOTRESET;
    int m_bResetWorks = 1;
    int m_nResets = 0;
    std::vector<DDSURFACEDATA*> m_vecLost;
};

class DeviceRestore : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The picture is a single colour, so any pixel read after reloading should be 0x336699.
        std::vector<std::uint32_t> px(16 * 8, 0x336699);
        m_Dir.WriteFile("pic.bmp", testbmp::Build24(16, 8, px));
        ASSERT_TRUE(m_Display.Open());
        ASSERT_EQ(DDCreateSurfaceFromFile(&m_File, "pic.bmp", 1, 32, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0, 0, 0, 0), 0);
        ASSERT_TRUE(DDCreateSurface(&m_Empty, 8, 8, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
        ASSERT_TRUE(DDCreateSurface(&m_System, 8, 8, 0, 1, DTMEMORYTYPE_SYSTEM, 0, 0));
        DDFillSurface(&m_Empty, 20);
        DDFillSurface(&m_System, 30);
        // The system surface's value is kept to check afterwards that the reset left system memory
        // as it was.
        m_dwSystem = PixelOf(&m_System, 1, 1);
    }
    void TearDown() override
    {
        DDReleaseSurface(&m_File);
        DDReleaseSurface(&m_Empty);
        DDReleaseSurface(&m_System);
    }
    testenv::cTempDir m_Dir;
    cDisplay m_Display{TestMode{1, 32, 1}};
    DDSURFACEDATA m_File, m_Empty, m_System;
    DWORD m_dwSystem = 0;
};

TEST_F(DeviceRestore, ADeviceThatLostNothingKeepsItsSurfaces)
{
    cLostDevice lost;
    lost.m_nLevel = DTDEVICE_OK;
    EXPECT_EQ(DDRestoreSurface(), 1);
    EXPECT_NE(m_Empty.lpDT->lpTexture, nullptr);
    EXPECT_EQ(m_Empty.bLost, 0);
    EXPECT_EQ(lost.m_nResets, 0);
    // The renderer itself never reports a loss.
    SetDeviceLossLink(nullptr);
    EXPECT_EQ(DDRestoreSurface(), 1);
    EXPECT_NE(m_File.lpDT->lpTexture, nullptr);
}

TEST_F(DeviceRestore, AResetRemakesSurfacesAndFlagsTheEmptyOnes)
{
    cLostDevice lost;
    EXPECT_EQ(DDRestoreSurface(), 1);
    EXPECT_EQ(lost.m_nResets, 1);
    ASSERT_NE(m_File.lpDT->lpTexture, nullptr);
    EXPECT_EQ(m_File.bLost, 0);
    // Only the colour bits are compared; the top byte is left out.
    EXPECT_EQ(PixelOf(&m_File, 3, 3) & 0xFFFFFF, 0x336699u);
    EXPECT_EQ(m_File.lpDT->bColorKey, 1);
    ASSERT_NE(m_Empty.lpDT->lpTexture, nullptr);
    // The empty render target has no file to reload, so it comes back flagged lost and filled with
    // dwTransmitBack.
    EXPECT_EQ(m_Empty.bLost, 1);
    EXPECT_EQ(PixelOf(&m_Empty, 1, 1), g_lpDTCon->dwTransmitBack);
    EXPECT_EQ(PixelOf(&m_System, 1, 1), m_dwSystem);
    ASSERT_NE(g_BackBuffer.lpDT->lpSurface, nullptr);
}

TEST_F(DeviceRestore, ADeviceNotYetResettableIsTriedAgainLater)
{
    cLostDevice lost;
    lost.m_nLevel = DTDEVICE_LOST;
    // DTDEVICE_LOST means the device cannot be reset yet. The restore returns 0 without calling
    // ResetDevice and leaves the video surfaces without textures until a later call.
    EXPECT_EQ(DDRestoreSurface(), 0);
    EXPECT_EQ(m_Empty.lpDT->lpTexture, nullptr);
    EXPECT_EQ(m_File.lpDT->lpTexture, nullptr);
    EXPECT_NE(m_System.lpDT->lpTexture, nullptr);
    EXPECT_EQ(lost.m_nResets, 0);
    // Drawing meanwhile finds no surface and draws nothing.
    EXPECT_EQ(DDBlt(&g_BackBuffer, 0, 0, 8, 8, &m_File, 0, 0, 1), 0);
    lost.m_bResetWorks = 0;
    lost.m_nLevel = DTDEVICE_NOTRESET;
    // A failed reset also returns 0; the next call, with a working reset, completes.
    EXPECT_EQ(DDRestoreSurface(), 0);
    lost.m_bResetWorks = 1;
    EXPECT_EQ(DDRestoreSurface(), 1);
    EXPECT_NE(m_File.lpDT->lpTexture, nullptr);
}

TEST_F(DeviceRestore, FontsRedrawTheirGlyphSheets)
{
    cFakeGlyphScope glyphs;
    Font font;
    ASSERT_EQ(font.Create("ＭＳ ゴシック", 0, 16, 16, 16, 241, nullptr, 1, 240, nullptr, 1), 1);
    DDSURFACEDATA* sheet = &font.m_lpFastFont_Half->sheet;
    // The sheet's key value is the one a fill with 0 produces. 'A' is 65 = 4 x 16 + 1, so it sits
    // in column 1, row 4 of 16-pixel cells.
    const DWORD dwKey = FilledValue(sheet, 0, 0, 0);
    ASSERT_TRUE(Inked(sheet, 16 * 1 + 2, 16 * 4 + 1, dwKey));  // 'A' = 0x41
    cLostDevice lost;
    EXPECT_EQ(DDRestoreSurface(), 1);
    EXPECT_EQ(sheet->bLost, 0);
    EXPECT_TRUE(Inked(sheet, 16 * 1 + 2, 16 * 4 + 1, dwKey));
    // The full-width sheet made with the font is restored as well.
    EXPECT_EQ(font.m_lpFastFont_FullAdd->sheet.bLost, 0);
    font.ReleaseSurfaces();
}

TEST(BlitterRestore, OnlyALostPrimaryStartsTheRestore)
{
    testenv::cTempDir dir;
    std::vector<std::uint32_t> px(16 * 8, 0x336699);
    dir.WriteFile("bmp/Block.bmp", testbmp::Build24(16, 8, px));
    testenv::cFakeWindow fake;
    platform::gfx::MemoryDisplayWindow window;
    ASSERT_TRUE(DDInit(0, &window, 640, 480, 32, 0, 1, 1, 60, 0, g_Picture, g_BmpFileTable, PICTURE_COUNT));
    SetTestColours();
    const int rows[] = {2, 65, 67};
    ASSERT_TRUE(DDLoadPictures(g_Picture, rows, 3));
    cLostDevice lost;
    // All three pictures report lost, but the primary does not yet.
    lost.m_vecLost = {&g_Picture[2], &g_Picture[67], &g_Picture[65]};
    EXPECT_EQ(DDRestore(), 1);
    EXPECT_EQ(lost.m_vecLost.size(), 3u);  // the primary was not lost: nothing done
    lost.m_vecLost.push_back(&g_Primary);
    // Once the primary is in the list, one DDRestore restores every listed surface, emptying the
    // list.
    EXPECT_EQ(DDRestore(), 1);
    EXPECT_TRUE(lost.m_vecLost.empty());
    // Video memory: a file picture is read again, an empty one flagged;
    // system memory is only restored.
    EXPECT_EQ(PixelOf(&g_Picture[2], 2, 2), 0x336699u);
    EXPECT_EQ(g_Picture[2].bLost, 0);
    EXPECT_EQ(g_Picture[67].bLost, 1);
    EXPECT_EQ(g_Picture[65].bLost, 0);
    // After the restore the loss link no longer lists the picture, so it is reported as not lost.
    EXPECT_EQ(DDIsSurfaceLost(&g_Picture[2]), 0);
    DDReleaseAll();
}

}  // namespace
