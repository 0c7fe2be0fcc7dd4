#include "actors/player_chara.h"

#include "actors/flow_runner.h"
#include "input/input_state.h"
#include "play_fixture.h"

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int KEY_JUMP = 11;
constexpr double RIDING = 1.0199999809265137;

class PlayerJumpTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        m_Input.TrimCommandHistory();
        m_Hero = cPlayerChara();
        m_Inst = cFlowCmdInst();
        m_Flow = cEdFlow();
        m_Hero.m_pInput = &m_Input;
        m_Hero.m_nControl = 0;
        m_Hero.m_bAirborne = 0;
        cEdKeyCond k;
        k.m_vecKeyState[KEY_JUMP] = KEY_PRESSED;
        m_Flow.m_vecKeyCond.push_back(k);
        m_Runner.pFlow = &m_Flow;
        m_pScene->m_pCurRunner = &m_Runner;
        m_Cmd.m_vecParam = {1, 0, 4, 0, 0};
        m_Inst.pCmd = &m_Cmd;
        m_Inst.dSpeed = m_Hero.JumpSpeedForHbl(4);
    }

    // One logic step per character of the script: 'H' the jump key held,
    // '.' released. The vertical speed after each step.
    std::vector<double> Run(const std::string& script)
    {
        std::vector<double> out;
        for (char c : script) {
            m_Input.wButton = c == 'H' ? 1 : 0;
            m_Input.UpdateCommandHistory();
            m_Hero.m_bJumpDone = 0;
            m_Hero.Jump(&m_Inst);
            out.push_back(m_Hero.m_dSpeedY);
        }
        return out;
    }

    cInputState m_Input;
    cPlayerChara m_Hero;
    cEdFlow m_Flow;
    cFlowRunner m_Runner;
    cEdCommand m_Cmd;
    cFlowCmdInst m_Inst;
};

TEST_F(PlayerJumpTest, HeldAndReleasedKeysShapeTheRise)
{
    const double v = m_Inst.dSpeed;
    ASSERT_LT(v, 0);
    const int L = FramesToApex(v);
    ASSERT_GT(L, 3);
    struct Case {
        std::string script;
        std::vector<double> speeds;
    } cases[] = {
        {"...", {0, 0, 0}},
        {"HHH", {v, v, v}},
        // Let go on the second step: the rise is cut once.
        {"H...", {v, 0.3 * v, 0.3 * v, 0.3 * v}},
        {"HH.H", {v, v, 0.3 * v, 0.3 * v}},
        // Held to the hold limit: the rise is over and letting go cuts nothing.
        {std::string(static_cast<size_t>(L), 'H') + "..", std::vector<double>(static_cast<size_t>(L) + 2, v)},
    };
    for (const Case& c : cases) {
        SetUp();
        EXPECT_EQ(Run(c.script), c.speeds) << c.script;
    }
}

TEST_F(PlayerJumpTest, RidingJumpWaitsForTheFramesLastStepAndIsStronger)
{
    // Logic steps of a frame are numbered from 1; the riding jump belongs to
    // the last of them, whatever the judge level.
    for (int nLevel : {1, 2, 10}) {
        SetUp();
        g_Stage.SetJudgeLevel(nLevel);
        m_Inst.dSpeed = m_Hero.JumpSpeedForHbl(4);
        m_Hero.m_bOnObj = 1;
        std::vector<double> speeds, expected(static_cast<size_t>(nLevel), 0.0);
        expected.back() = RIDING * m_Inst.dSpeed;
        for (int k = 1; k <= nLevel; ++k) {
            m_pScene->m_nStepNo = k;
            speeds.push_back(Run("H").back());
        }
        EXPECT_EQ(speeds, expected) << "judge level " << nLevel;
        EXPECT_EQ(m_Inst.bStarted, 1) << "judge level " << nLevel;
        EXPECT_EQ(m_Hero.m_bOnObj, 0) << "judge level " << nLevel;
    }
}

TEST_F(PlayerJumpTest, SpeedModeHeightIsTruncatedAsAWhole)
{
    // Fast at 4 (a tenth of 40), slow at 0: heights run between the fast and
    // the slow height in proportion to the run-up.
    struct Case {
        int nFast, nSlow;
        double dAccel;
        int nHeight;
    } cases[] = {
        {2, 10, 0.0, 10},  {2, 10, 4.0, 2},   {2, 10, 5.0, 2},   {2, 10, 0.75, 8},
        {2, 10, -0.75, 8}, {2, 10, 3.25, 3},  {10, 2, 0.75, 3},  {10, 2, 2.0, 6},
    };
    for (const Case& c : cases) {
        SetUp();
        m_Cmd.m_vecParam = {2, 40, c.nFast, 0, c.nSlow};
        m_Hero.m_dAccelX = c.dAccel;
        EXPECT_EQ(Run("H"), std::vector<double>{m_Hero.JumpSpeedForHeight(c.nHeight * 16.0)})
            << c.nFast << " " << c.nSlow << " " << c.dAccel;
    }
}

TEST_F(PlayerJumpTest, NoJumpWhileLockedAirborneOrFlying)
{
    for (int nWhich = 0; nWhich < 4; ++nWhich) {
        SetUp();
        if (nWhich == 0) m_Hero.m_bHitCeiling = 1;
        if (nWhich == 1) m_Hero.m_bAirborne = 1;
        if (nWhich == 2) m_Hero.m_bFly = 1;
        if (nWhich == 3) m_Hero.m_bNoJump = 1;
        EXPECT_EQ(Run("HH"), (std::vector<double>{0, 0})) << nWhich;
    }
}

TEST_F(PlayerJumpTest, HeightModeZeroJumpsAgainOnEveryLanding)
{
    m_Cmd.m_vecParam[0] = 0;
    m_Flow.m_vecKeyCond.clear();
    const double v = m_Inst.dSpeed;
    EXPECT_EQ(Run("."), std::vector<double>{v});
    // Landed: the instance may start again.
    m_Hero.m_bOnObj = 1;
    m_Hero.m_dSpeedY = 0;
    Run(".");
    EXPECT_EQ(m_Inst.bStarted, 0);
    m_Hero.m_bOnObj = 0;
    EXPECT_EQ(Run("."), std::vector<double>{v});
}

class PlayerCameraTest : public PlayFixture {
protected:
    cPlayerChara Hero(int bFly)
    {
        cPlayerChara h;
        h.m_nWidth = 16;
        h.m_nHeight = 24;
        h.m_bFly = bFly;
        return h;
    }
};

TEST_F(PlayerCameraTest, CameraFollowsWithinTheScrollRangeAndTheHeroStaysInItsRange)
{
    m_pScene->m_ScrollX.nBase = 320;
    m_pScene->m_ScrollX.nEnd = 2000;
    m_pScene->m_ScrollX.nMin = 400;
    m_pScene->m_ScrollX.nMax = 1500;
    struct Case {
        int bFly;
        int bAuto;
        double x;
        double dCamera;
        double dX;
    } cases[] = {
        {0, 0, 1000, 1000 - 312, 1000},
        {0, 0, 100, 400, 320},          // ground: the area's left edge
        {1, 0, 100, 400, 400},          // flying: the scroll range
        {0, 0, 1990, 1500 - 640, 1984},  // ground: the area's right edge
        {1, 0, 1990, 1500 - 640, 1484},
        {0, 1, 1000, 555, 1000},        // automatic scroll: the camera stays
    };
    for (const Case& c : cases) {
        cPlayerChara h = Hero(c.bFly);
        m_pScene->m_ScrollX.bAutoScroll = c.bAuto;
        m_pScene->m_ScrollX.dPos = 555;
        h.m_dX = c.x;
        h.ClampXToMap();
        EXPECT_EQ(m_pScene->m_ScrollX.dPos, c.dCamera) << c.x << " fly " << c.bFly;
        EXPECT_EQ(h.m_dX, c.dX) << c.x << " fly " << c.bFly;
        EXPECT_EQ(h.m_dRight, h.m_dX + 15);
    }
}

TEST_F(PlayerCameraTest, TouchedItemsAreTakenOnce)
{
    cPlayerChara h;
    EXPECT_EQ(h.IsNewTouch(7), 1);
    h.m_listTouched = {7, 3, 7};
    EXPECT_EQ(h.IsNewTouch(7), 0);
    h.ForgetTouch(7);
    EXPECT_EQ(h.IsNewTouch(7), 1);
    EXPECT_EQ(h.IsNewTouch(3), 0);
}

TEST_F(PlayerCameraTest, FlightChangesTheBoxesAndStopsOnLanding)
{
    cPlayerChara h;
    h.m_nScaleWait = 0;
    h.m_dSpeedX = h.m_dSpeedY = 3;
    h.SetFlight(1, 0, 1, 1);
    EXPECT_EQ(h.m_bFly, 1);
    EXPECT_EQ(h.m_nWidth, g_Stage.m_anBox[BOX_PLAYER_B_W]);
    EXPECT_EQ(h.m_nHeight, g_Stage.m_anBox[BOX_PLAYER_B_H]);
    EXPECT_EQ(h.m_BodyBox.nW, g_Stage.m_anBox[BOX_PLAYER_D_W]);
    EXPECT_EQ(h.m_nScaleWait, 2);
    EXPECT_EQ(h.m_bResizePending, 1);
    EXPECT_EQ(h.m_dSpeedX, 3);
    h.SetFlight(0, 0, 0, 0);
    EXPECT_EQ(h.m_bFly, 0);
    EXPECT_EQ(h.m_nHeight, g_Stage.m_anBox[BOX_PLAYER_A_H]);
    EXPECT_EQ(h.m_nDrawOfsY, 32 - g_Stage.m_anBox[BOX_PLAYER_A_H]);
    EXPECT_EQ(h.m_dSpeedX, 0);
    EXPECT_EQ(h.m_dSpeedY, 0);
    // The view holds the four boxes, largest first.
    ASSERT_EQ(h.m_vecHitBoxView.size(), 4u);
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_GE(h.m_vecHitBoxView[i - 1].w * h.m_vecHitBoxView[i - 1].h,
                  h.m_vecHitBoxView[i].w * h.m_vecHitBoxView[i].h);
    }
}

TEST_F(PlayerCameraTest, ResizedHeroPlacesItsBoxesAndTheCameraFollows)
{
    m_pScene->m_ScrollX.nBase = 320;
    m_pScene->m_ScrollX.nEnd = 2000;
    m_pScene->m_ScrollX.nMin = 400;
    m_pScene->m_ScrollX.nMax = 1500;
    m_pScene->m_ScrollX.bAutoScroll = 0;
    m_pScene->m_ScrollX.dPos = 555;
    cPlayerChara h;
    h.SetFlight(0, 0, 0, 0);
    h.m_dX = 1000;
    h.m_dY = 600;
    h.SetScale(2, 1, 0);
    const cHitBox& body = h.m_BodyBox;
    EXPECT_EQ(body.nW, 2 * body.nBaseW);
    EXPECT_EQ(body.rc.dRight - body.rc.dLeft + 1, body.nW);
    EXPECT_EQ(body.rc.dLeft, static_cast<int>(h.m_dX) + body.nOfsX);
    EXPECT_EQ(body.rc.dBottom - body.rc.dTop + 1, body.nH);
    // The camera keeps the resized hero horizontally centred.
    EXPECT_EQ(m_pScene->m_ScrollX.dPos, h.m_dX - (320 - h.m_nWidth / 2));
}

TEST_F(PlayerCameraTest, EachBoxOfTheHeroTakesItsOwnPreset)
{
    // Every preset a size of its own, so each box tells where it came from.
    const std::pair<int, int> sizes[] = {
        {BOX_PLAYER_C_W, 14}, {BOX_PLAYER_C_H, 22}, {BOX_PLAYER_E_W, 12}, {BOX_PLAYER_E_H, 8},
        {BOX_PLAYER_F_W, 20}, {BOX_PLAYER_F_H, 18}, {BOX_SHOT_A_W, 6},    {BOX_SHOT_A_H, 4},
        {BOX_ITEM_W, 28},     {BOX_ITEM_H, 26},     {BOX_PLAYER_C_BOTTOM, 0},
    };
    for (const auto& [nBox, nValue] : sizes) g_Stage.m_anBox[static_cast<size_t>(nBox)] = nValue;
    // By hit-box kind: the box against characters; the box against shots is
    // always box E and the pick-up box always box F. Kind 2, the shots'
    // range against characters, is the size of the hero's own shots.
    const struct {
        uint8_t nKind;
        int nBodyW, nBodyH;
    } cases[] = {{0, 14, 22}, {1, 12, 8}, {2, 6, 4}, {3, 32, 32}};
    for (const auto& c : cases) {
        cEdChara def;
        def.m_nHitRange = c.nKind;
        cPlayerChara h;
        h.Init(1, def, 0, 0);
        EXPECT_EQ(h.m_BodyBox.nW, c.nBodyW) << "kind " << int{c.nKind};
        EXPECT_EQ(h.m_BodyBox.nH, c.nBodyH) << "kind " << int{c.nKind};
        EXPECT_EQ(h.m_AttackBox.nW, 12) << "kind " << int{c.nKind};
        EXPECT_EQ(h.m_AttackBox.nH, 8) << "kind " << int{c.nKind};
        EXPECT_EQ(h.m_ItemBox.nW, 20) << "kind " << int{c.nKind};
        EXPECT_EQ(h.m_ItemBox.nH, 18) << "kind " << int{c.nKind};
    }
}

TEST_F(PlayerCameraTest, HitBoxColourGroupsOutsideTheEightStayWithinThePalette)
{
    // Visual box, item box, box against characters, box against shots.
    const struct {
        int nGroup;
        int nColor;
    } cases[] = {{-5, 208}, {0, 208}, {3, 220}, {7, 236}, {8, 236}, {INT32_MAX, 236}, {INT32_MIN, 208}};
    for (const auto& c : cases) {
        for (int nList = 0; nList < 4; ++nList) g_Stage.m_anBox[static_cast<size_t>(BOX_PLAYER_LIST_5 + nList)] = c.nGroup;
        cPlayerChara h;
        h.RebuildHitBoxView();
        ASSERT_EQ(h.m_vecHitBoxView.size(), 4u);
        for (const cHitRect& box : h.m_vecHitBoxView) EXPECT_EQ(box.nColor, c.nColor) << c.nGroup << " kind " << box.nKind;
    }
}

}  // namespace
