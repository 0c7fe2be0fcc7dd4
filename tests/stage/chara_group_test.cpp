// Placed characters and groups: the placement facing mirrors the members'
// angles and offsets, whatever the size of the group; members that would lie
// outside the map are left out and take no number.
#include "actors/play_fixture.h"

#include "actors/cmd_exec.h"
#include "data/chara_def.h"

#include <vector>

namespace {

class CharaGroupTest : public PlayFixture {
protected:
    struct cPlacer : cPlayScene {
        static void Place(cPlayScene& scene) { (scene.*(&cPlacer::PlaceComCharas))(); }
    };

    // A flying character placed at cell (8, 5) with its group of nMore
    // further members 40 pixels apart, flowing straight "上" at an angle
    // that mirrors.
    static cEdChara Placement(int nFacing, int nMore, int nAngle)
    {
        cEdChara def;
        def.m_nControl = CONTROL_COMPUTER;
        def.m_nX = 8;
        def.m_nY = 5;
        def.m_nFacing = static_cast<uint8_t>(nFacing);
        def.m_nProp6 = static_cast<uint8_t>(nMore);
        def.m_nGroupStepX = 40;
        def.m_bMirrorX = 1;
        def.m_nFlying = 1;
        cEdCommand cmd;
        cmd.m_nKind = CMD_MOVE_LINE;
        cmd.m_nTime = 10;
        cEdMove::Create(cmd.m_pMove);
        cmd.m_pMove->m_nDirection = 6;  // 上
        cmd.m_pMove->m_nAngle = static_cast<int16_t>(nAngle);
        cmd.m_pMove->m_bMirrorAngle = 1;
        cmd.m_pMove->m_nSpeed = 20;
        cEdFlow flow;
        flow.m_nTrigger = 0;
        flow.m_vecCommand = {cmd};
        def.m_vecFlow = {flow};
        return def;
    }
};

int Sign(double v) { return v > 1e-9 ? 1 : v < -1e-9 ? -1 : 0; }

TEST_F(CharaGroupTest, FacingMirrorsEveryMemberAndTheGroupSizeMirrorsNone)
{
    // "上" at angle a moves at (a + 90) degrees: x = -v cos(a + 90). A
    // character placed facing right takes 360 - a, and its members lie on
    // the other side of the first.
    struct Case {
        int nFacing, nMore, nAngle;
        int nStartAngle, nSignX, nSignY, nMemberSide;
    } cases[] = {
        {0, 0, 30, 30, 1, -1, 0},   {0, 1, 30, 30, 1, -1, 1},   {0, 2, 30, 30, 1, -1, 1},
        {1, 0, 30, 330, -1, -1, 0}, {1, 2, 30, 330, -1, -1, -1}, {0, 2, 90, 90, 1, 0, 1},
        {1, 0, 90, 270, -1, 0, 0},  {1, 2, 0, 0, 0, -1, -1},
    };
    for (const Case& c : cases) {
        g_Stage.m_vecChara = {Placement(c.nFacing, c.nMore, c.nAngle)};
        g_ComCharas.clear();
        cPlacer::Place(*m_pScene);
        ASSERT_EQ(g_ComCharas.size(), static_cast<size_t>(c.nMore + 1)) << c.nFacing << " " << c.nMore;
        const double dFirstX = g_ComCharas.front().m_dX;
        int i = 0;
        for (cComChara& ch : g_ComCharas) {
            ASSERT_FALSE(ch.m_vecRunner.empty());
            cFlowCmdInst& inst = ch.m_vecRunner[0].vecInst[0];
            ExecCommand(&ch, inst);
            EXPECT_EQ(inst.nAngle, c.nStartAngle) << c.nFacing << " " << c.nMore << " member " << i;
            EXPECT_EQ(Sign(inst.dStepX), c.nSignX) << c.nFacing << " " << c.nMore << " member " << i;
            EXPECT_EQ(Sign(inst.dStepY), c.nSignY) << c.nFacing << " " << c.nMore << " member " << i;
            EXPECT_EQ(ch.m_dX - dFirstX, c.nMemberSide * 40.0 * i) << "member " << i;
            ++i;
        }
    }
}

TEST_F(CharaGroupTest, MembersOutsideTheMapAreDroppedAndTheOthersNumberedWithoutGaps)
{
    // Four members 40 pixels apart from stage cell 27 of a map 1280 pixels
    // wide (x about 1190, 1230, 1270, 1310): the last two reach past the
    // map and are dropped. A second group placed after them numbers on from
    // the first.
    cEdChara def = Placement(0, 3, 0);
    def.m_nX = 27;
    cEdChara other = Placement(0, 1, 0);
    other.m_nX = 2;
    g_Stage.m_vecChara = {def, other};
    g_ComCharas.clear();
    cPlacer::Place(*m_pScene);
    std::vector<int> vecNo;
    std::vector<double> vecX;
    for (const cComChara& c : g_ComCharas) {
        vecNo.push_back(c.m_nObjNo);
        vecX.push_back(c.m_dX);
        EXPECT_LT(c.m_dRight, 1280);
    }
    EXPECT_EQ(vecNo, (std::vector<int>{0, 1, 2, 3}));
    ASSERT_EQ(vecX.size(), 4u);
    EXPECT_GT(vecX[0], 1150);
    EXPECT_EQ(vecX[1] - vecX[0], 40);
    EXPECT_LT(vecX[2], 500);
    EXPECT_EQ(vecX[3] - vecX[2], 40);
    EXPECT_EQ(m_pScene->m_nNextCharaNo, 4);
}

}  // namespace
