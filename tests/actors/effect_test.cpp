#include "actors/effect.h"

#include "actors/cmd_executors.h"
#include "actors/flow_runner.h"
#include "actors/screen_object_size.h"
#include "core/random.h"
#include "data/anime_timeline.h"
#include "data/database.h"
#include "screen_objects_fixture.h"
#include "shell/system_ini.h"

#include <climits>

namespace {

constexpr DWORD RED = 0xFFFF0000u, GREEN = 0xFF00FF00u, BLUE = 0xFF0000FFu;

// Effect.dat: entry 1 is a 32 x 32 strip of two cells of 1/10 s each,
// entry 2 a scalable 16 x 16 one, entry 3 has no frames. Entry 1's two
// pictures are 64 x 32: the first marks cell 0 red and cell 1 green, the
// second (the one for stretching) marks cell 0 blue.
class EffectTest : public ScreenObjectsFixture {
protected:
    void SetUp() override
    {
        ScreenObjectsFixture::SetUp();
        g_Database.m_vecEffect.assign(4, cEdEffect());
        cEdEffect& e = g_Database.m_vecEffect[1];
        e.m_vecFrame.assign(2, cEdEffectFrame());
        e.m_vecFrame[1].m_nCell = 1;
        cEdEffect& hit = g_Database.m_vecEffect[2];
        hit.m_nWidth = hit.m_nHeight = 16;
        hit.m_bScalable = 1;
        g_Database.m_vecEffect[3].m_vecFrame.clear();
        BuildEffectTimelines(g_EffectTimelines);
        g_EffectPics.resize(6);
        for (DDSURFACEDATA& sd : g_EffectPics) ASSERT_TRUE(DDCreateSurface(&sd, 64, 32, 1, 0, 0, 0, 0));
        SetPixelOf(&g_EffectPics[0], 3, 3, RED);
        SetPixelOf(&g_EffectPics[0], 32 + 3, 3, GREEN);
        SetPixelOf(&g_EffectPics[1], 3, 3, BLUE);
        // The camera at the map's origin of the stage proper.
        m_pScene->m_ScrollX.dPos = m_pScene->m_ScrollY.dPos = 320;
    }
    void TearDown() override
    {
        DDReleaseSurfaceVector(g_EffectPics);
        g_EffectPics.clear();
        g_EffectTimelines.clear();
        g_Database = cEdDatabase();
        g_SystemIni.m_nDDVideoStretch = 0;
        ScreenObjectsFixture::TearDown();
    }
    DWORD At(int x, int y) { return PixelOf(&g_BackBuffer, x, y) & 0xFFFFFF; }
};

TEST_F(EffectTest, PlaysItsStripOnceAndEnds)
{
    cEffect e;
    e.InitFromCommand(1, 320 + 100, 320 + 50, 32, 32, 0);
    EXPECT_EQ(e.m_bStretch, 0);
    // Two steps of six frames: the effect is over at the twelfth update.
    int nDrawn = 0;
    while (!e.UpdateDraw(&g_BackBuffer, 0)) ASSERT_LT(++nDrawn, 100);
    EXPECT_EQ(nDrawn, 11);
}

TEST_F(EffectTest, CopiesTheCellOfItsStepAndStretchesFromTheSecondPicture)
{
    cEffect e;
    e.InitFromCommand(1, 320 + 100, 320 + 50, 32, 32, 0);
    e.UpdateDraw(&g_BackBuffer, 0);
    EXPECT_EQ(At(103, 53), RED & 0xFFFFFF);
    for (int i = 0; i < 5; ++i) e.UpdateDraw(&g_BackBuffer, 0);
    EXPECT_EQ(At(103, 53), GREEN & 0xFFFFFF);

    // Twice the size: stretched from the second picture of the entry.
    cEffect big;
    big.InitFromCommand(1, 320 + 200, 320 + 50, 64, 64, 0);
    EXPECT_EQ(big.m_bStretch, 1);
    big.UpdateDraw(&g_BackBuffer, 0);
    EXPECT_EQ(At(200 + 7, 50 + 7), BLUE & 0xFFFFFF);
    // The blitter stretching in video memory takes the first picture.
    g_SystemIni.m_nDDVideoStretch = 1;
    big.m_AnimSeq.SetPattern(0, 1);
    big.UpdateDraw(&g_BackBuffer, 0);
    EXPECT_EQ(At(200 + 7, 50 + 7), RED & 0xFFFFFF);

    // Only the width decides: the same width at another height is a copy.
    cEffect tall;
    tall.InitFromCommand(1, 0, 0, 32, 48, 0);
    EXPECT_EQ(tall.m_bStretch, 0);
}

TEST_F(EffectTest, FrozenFramesStopAllButTheEffectThatStoppedTheGame)
{
    cEffect other, own;
    other.InitFromCommand(1, 420, 370, 32, 32, 0);
    own.InitFromCommand(1, 420, 370, 32, 32, 1);
    for (int i = 0; i < 6; ++i) {
        other.UpdateDraw(&g_BackBuffer, 1);
        own.UpdateDraw(&g_BackBuffer, 1);
    }
    EXPECT_EQ(other.m_AnimSeq.m_nStepIndex, 0);
    EXPECT_EQ(own.m_AnimSeq.m_nStepIndex, 1);
}

TEST_F(EffectTest, AnEntryWithoutFramesEndsAtOnce)
{
    cEffect e;
    e.InitFromCommand(3, 420, 370, 32, 32, 0);
    EXPECT_EQ(e.UpdateDraw(&g_BackBuffer, 0), 1);
}

struct HitCase {
    int nEffect;
    int nScale;
    int nSize;
    int nScatter;
};

TEST_F(EffectTest, HitEffectsAtTheOverlapOfTheBoxes)
{
    cRectD victim, attacker;
    victim.dRight = victim.dBottom = 31;
    attacker.dLeft = 16;
    attacker.dTop = 8;
    attacker.dRight = 47;
    attacker.dBottom = 39;
    // Overlap (16, 8)-(31, 31): a w x h effect has its corner at
    // (16 + 8 - w / 2, 8 + 12 - h / 2) before the random move.
    const HitCase cases[] = {{2, 3, 48, 12}, {2, 1, 16, 4}, {1, 3, 32, 4}, {2, 0, 16, 0}};
    for (const HitCase& c : cases) {
        for (int i = 0; i < 40; ++i) {
            cEffect e;
            e.InitHit(static_cast<int16_t>(c.nEffect), victim, attacker, static_cast<int8_t>(c.nScale));
            EXPECT_EQ(e.m_nWidth, c.nSize);
            EXPECT_EQ(e.m_bStretch, c.nSize > g_Database.m_vecEffect[c.nEffect].m_nWidth ? 1 : 0);
            const double dx = e.m_dX - (24 - c.nSize / 2), dy = e.m_dY - (20 - c.nSize / 2);
            EXPECT_LE(std::abs(dx), c.nScatter) << c.nEffect << " " << c.nScale;
            EXPECT_LE(std::abs(dy), c.nScatter) << c.nEffect << " " << c.nScale;
        }
    }
    // Boxes apart: around the map's origin, in its margin.
    attacker.dLeft = 100;
    attacker.dRight = 120;
    cEffect e;
    e.InitHit(2, victim, attacker, 0);
    EXPECT_EQ(e.m_dX, -8);
    EXPECT_EQ(e.m_dY, -8);
}

TEST(PercentSize, RoundsHalfAwayFromZero)
{
    EXPECT_EQ(PercentSize(33, 50), 17);
    EXPECT_EQ(PercentSize(33, 150), 50);
    EXPECT_EQ(PercentSize(21, 150), 32);
    EXPECT_EQ(PercentSize(32, 100), 32);
    EXPECT_EQ(PercentSize(33, -50), -17);
    EXPECT_EQ(PercentSize(2000000000, 2000000000), INT_MAX);
}

// The effect command: parameters effect, position, cell x, cell y, offset
// x, offset y, size, stop.
class EffectCommandTest : public EffectTest {
protected:
    int Run(std::vector<int32_t> vecParam)
    {
        m_Cmd.m_nKind = CMD_PLAY_EFFECT;
        m_Cmd.m_vecParam = std::move(vecParam);
        m_Inst.pCmd = &m_Cmd;
        return ExecEffect(&m_Hero, m_Inst);
    }
    cEdCommand m_Cmd;
    cFlowCmdInst m_Inst;
    cComChara m_Hero;
};

TEST_F(EffectCommandTest, StartsEffectsByPositionAndSizeAndEndsThemAll)
{
    m_pScene->m_ScrollX.dPos = 330.5;
    m_pScene->m_ScrollY.dPos = 320;
    m_Hero.m_rcScreen = {100, 60, 132, 108};
    m_Hero.m_nDrawW = 32;
    m_Hero.m_nDrawH = 48;
    g_Database.m_vecEffect[1].m_nWidth = 33;
    Run({1, 0, 0, 0, 4, 5, 50, 0});
    Run({1, 1, 0, 0, 0, 0, 100, 0});
    Run({1, 3, 2, 3, 1, 1, 100, 0});
    Run({1, 4, 2, 3, 1, 1, 100, 0});
    ASSERT_EQ(m_pScene->m_lstEffect.size(), 4u);
    auto it = m_pScene->m_lstEffect.begin();
    EXPECT_EQ(it->m_nWidth, 17);
    EXPECT_EQ(it->m_nHeight, 16);
    EXPECT_DOUBLE_EQ(it->m_dX, 4 + 330.5 + 320 - 8);
    EXPECT_DOUBLE_EQ(it->m_dY, 5 + 320 + 240 - 8);
    ++it;
    EXPECT_DOUBLE_EQ(it->m_dX, 100 + 16 + 330.5 - 16);
    EXPECT_DOUBLE_EQ(it->m_dY, 60 + 24 + 320 - 16);
    ++it;
    EXPECT_DOUBLE_EQ(it->m_dX, 330.5 + 64 + 1);
    EXPECT_DOUBLE_EQ(it->m_dY, 96 + 320 + 1);
    ++it;
    EXPECT_DOUBLE_EQ(it->m_dX, 32 * 12 + 1);
    EXPECT_DOUBLE_EQ(it->m_dY, 32 * 13 + 1);
    Run({0, 0, 0, 0, 0, 0, 100, 0});
    EXPECT_TRUE(m_pScene->m_lstEffect.empty());
}

TEST_F(EffectCommandTest, AnEffectThatStopsTheGameIsWaitedFor)
{
    int nWaits = 0;
    SetWaitRunner([&](cPlayScene& scene, int bRanking) {
        ++nWaits;
        EXPECT_EQ(bRanking, 0);
        EXPECT_EQ(scene.m_PauseWait.nKind, PAUSEWAIT_EFFECT);
        EXPECT_EQ(scene.m_PauseWait.bWaitKey, 0);
        EXPECT_EQ(scene.m_PauseWait.nFrames, 12);
        // The frozen frames animate this effect until it ends.
        for (int i = 0; i < scene.m_PauseWait.nFrames; ++i) scene.DrawEffects(&g_BackBuffer, 1);
    });
    Run({1, 0, 0, 0, 0, 0, 100, 1});
    SetWaitRunner(nullptr);
    EXPECT_EQ(nWaits, 1);
    EXPECT_TRUE(m_pScene->m_lstEffect.empty());
}

}  // namespace
