#include "graphics/dd_display.h"
#include "graphics/dd_lock.h"
#include "graphics/dd_restore.h"
#include "graphics/dd_surface_pools.h"
#include "platform/gfx/bmp_builder.h"
#include "core/window_messages.h"
#include "shell/game.h"
#include "shell/shell_state.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// A blitter whose surfaces lost their memory, as the test says.
class cLostSurfaces : public cDeviceLossLink {
public:
    cLostSurfaces() { SetDeviceLossLink(this); }
    ~cLostSurfaces() override { SetDeviceLossLink(nullptr); }
    int TestCooperativeLevel() override { return DTDEVICE_OK; }
    int ResetDevice() override { return 1; }
    int IsSurfaceLost(DDSURFACEDATA* lpSD) override
    {
        return std::find(m_vecLost.begin(), m_vecLost.end(), lpSD) != m_vecLost.end() ? 1 : 0;
    }
    int RestoreSurface(DDSURFACEDATA* lpSD) override
    {
        // The memory comes back empty.
        DDFillSurfaceColor(lpSD, 0);
        std::erase(m_vecLost, lpSD);
        return 1;
    }
    std::vector<DDSURFACEDATA*> m_vecLost;
};

DWORD Pixel(DDSURFACEDATA* lpSD)
{
    cSurfaceLock lock;
    if (!lock.Lock(lpSD)) return 0xDEADBEEF;
    return reinterpret_cast<const DWORD*>(lock.m_lpBits)[0] & 0xFFFFFF;
}

// The pools of stage play on a windowed 32-bit blitter: a picture read from
// a file in each vector, an empty picture in the picture list and a message
// surface in system memory.
class PoolRestore : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<std::uint32_t> px(16 * 8, 0x336699);
        m_Dir.WriteFile("pic.bmp", testbmp::Build24(16, 8, px));
        ASSERT_TRUE(DDInit(0, &m_Window, 640, 480, 32, 0, 1, 1, 60, 0, nullptr, nullptr, 0));
        for (std::vector<DDSURFACEDATA>* pVec : {&g_CharaExcPics, &g_EffectPics, &g_SwordPics}) {
            pVec->emplace_back();
            ASSERT_EQ(DDCreateSurfaceFromFile(&pVec->back(), "pic.bmp", 1, 32, 0, 0, 0, 0, 0, 0, 0), 0);
        }
        ASSERT_TRUE(DDCreateSurfaceInList(g_SurfaceList, g_PicInfoList, 8, 8, 1, 0, 0, 0));
        ASSERT_TRUE(DDCreateSurfaceInList(Off_Msg, g_PicInfoList2, 8, 8, 1, 1, 1, 0));
        DDFillSurfaceColor(&g_SurfaceList.front(), 0x112233);
        DDFillSurfaceColor(&Off_Msg.front(), 0x445566);
    }
    void TearDown() override
    {
        for (std::vector<DDSURFACEDATA>* pVec : {&g_CharaExcPics, &g_EffectPics, &g_SwordPics}) {
            DDReleaseSurfaceVector(*pVec);
            pVec->clear();
        }
        g_CharaExcPicInfos.clear();
        g_EffectPicInfos.clear();
        g_SwordPicInfos.clear();
        DDReleaseSurfaceList(g_SurfaceList);
        DDReleaseSurfaceList(Off_Msg);
        g_SurfaceList.clear();
        g_PicInfoList.clear();
        Off_Msg.clear();
        g_PicInfoList2.clear();
        DDReleaseAll();
    }
    std::vector<DDSURFACEDATA*> Everything()
    {
        return {&g_CharaExcPics[0], &g_EffectPics[0], &g_SwordPics[0], &g_SurfaceList.front(), &Off_Msg.front()};
    }
    testenv::cTempDir m_Dir;
    testenv::cFakeWindow m_Fake;
    platform::gfx::MemoryDisplayWindow m_Window;
};

TEST_F(PoolRestore, OnlyALostPrimaryRestoresThePools)
{
    cLostSurfaces lost;
    lost.m_vecLost = Everything();
    EXPECT_EQ(g_Game.RestoreLostSurfaces(), 1);
    EXPECT_EQ(lost.m_vecLost.size(), 5u);

    lost.m_vecLost.push_back(&g_Primary);
    EXPECT_EQ(g_Game.RestoreLostSurfaces(), 1);
    EXPECT_TRUE(lost.m_vecLost.empty());
    // Pictures from files are read again; the empty one is flagged for its
    // owner to redraw; system memory is only brought back.
    for (DDSURFACEDATA* sd : {&g_CharaExcPics[0], &g_EffectPics[0], &g_SwordPics[0]}) {
        EXPECT_EQ(Pixel(sd), 0x336699u);
        EXPECT_EQ(sd->bLost, 0);
    }
    EXPECT_EQ(g_SurfaceList.front().bLost, 1);
    EXPECT_EQ(Off_Msg.front().bLost, 0);
}

TEST_F(PoolRestore, APictureThatCannotBeReadAgainFailsTheFrame)
{
    std::filesystem::remove(m_Dir.Path() / "pic.bmp");
    cLostSurfaces lost;
    lost.m_vecLost = {&g_Primary, &g_EffectPics[0], &g_SwordPics[0]};
    EXPECT_EQ(g_Game.RestoreLostSurfaces(), 0);
    // The restore stopped at the first failure; the next frame tries again.
    EXPECT_EQ(lost.m_vecLost.size(), 1u);
    EXPECT_EQ(lost.m_vecLost[0], &g_SwordPics[0]);
}

TEST_F(PoolRestore, AFailedRestoreEndsTheGameThreadAndClosesWithoutAQuestion)
{
    std::filesystem::remove(m_Dir.Path() / "pic.bmp");
    cLostSurfaces lost;
    lost.m_vecLost = {&g_Primary, &g_EffectPics[0]};
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
    }
    g_bActive = 1;
    EXPECT_EQ(GameLoop(nullptr), 1u);
    // Nothing would draw after a "no": nobody is asked.
    EXPECT_EQ(m_Fake.m_nFaultCloses, 1);
    EXPECT_EQ(m_Fake.m_nCloses, 0);
    g_bActive = 0;
}

TEST(PoolRestoreRules, RecordsWithoutABlitterSurfaceAreLeftAlone)
{
    DDSURFACEDATA none;
    EXPECT_TRUE(RestoreSurfaceData(&none));
    EXPECT_TRUE(RestoreSurfaceData(nullptr));
    std::vector<DDSURFACEDATA> vec(2);
    std::list<DDSURFACEDATA> list(2);
    EXPECT_TRUE(RestoreSurfaceVector(vec));
    EXPECT_TRUE(RestoreSurfaceList(list));
    EXPECT_EQ(vec[0].bLost, 0);
}

}  // namespace
