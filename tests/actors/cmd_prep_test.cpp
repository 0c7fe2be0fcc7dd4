/*
 * Checks how loading a flow turns an editor command into a prepared instance. Each case builds a
 * cEdCommand, and Prepare runs it through LoadFlows on a throwaway cChara, then reads the first
 * instance of the first runner. The circle cases cover radius, start and end angles, sense and
 * timing under mirroring and clone steps. The homing case covers per-clone steps of the lag and
 * speed. The last test checks that ExecCommand sends flow and item kinds to entries of the shared
 * executor table and returns 0 for a kind past it.
 */
#include "actors/chara.h"
#include "actors/cmd_exec.h"

#include "play_fixture.h"

#include <vector>

namespace {

class CmdPrepTest : public PlayFixture {
protected:
    // The instance the flow loading makes of one command.
    cFlowCmdInst Prepare(const cEdCommand& cmd, int nCloneNo, int bMirrored)
    {
        // A fresh character per call keeps one case's state out of the next; clone number and
        // facing are set before LoadFlows because the expected results depend on them.
        cChara ch;
        ch.m_sCloneNo = static_cast<int16_t>(nCloneNo);
        ch.m_Def.m_nFacing = static_cast<uint8_t>(bMirrored);
        ch.m_Def.m_vecFlow.resize(1);
        ch.m_Def.m_vecFlow[0].m_vecCommand = {cmd};
        ch.LoadFlows(ch.m_Def.m_vecFlow, 0, 0);
        // Returned by value because ch is destroyed when the call ends.
        return ch.m_vecRunner[0].vecInst[0];
    }
};

TEST_F(CmdPrepTest, CircleMovesTakeRadiusAnglesAndSweep)
{
    struct Case {
        const char* name;
        // Inputs: stored start and end angles, radius parameter, time mode, time, mirrored
        // placement, the x and y mirror switches and the sense.
        int nAngle, nEnd, nParam, nMode, nTime, bMirrored, bMirrorX, bMirrorY, nDir;
        // Expected radius, angles, sense, duration in logic steps and angle per step.
        int nRadius, nStart, nEndAfter, nDirAfter, nDuration;
        double dSpeed;
    };
    // First case traced: parameter 2 gives radius 32 and parameter 25 is held at 320; time 1 is 6
    // steps, so 90 degrees over 6 steps is 15 per step; in time mode 1, speed 10 gives 1 per step
    // and so 90 steps. Mirrored placement with the x switch adds 180 to both angles and flips
    // sense 0 to 1, the y switch flips the sense without turning, and senses 2 and 3 are kept.
    const Case cases[] = {
        {"sweep over the time", 0, 90, 2, 0, 1, 0, 0, 0, 0, 32, 0, 90, 0, 6, 15},
        {"end below start", 90, 0, 2, 0, 1, 0, 0, 0, 1, 32, 90, 0, 1, 6, 15},
        {"radius clamped", 0, 90, 25, 0, 1, 0, 0, 0, 0, 320, 0, 90, 0, 6, 15},
        {"time from the speed", 0, 90, 2, 1, 1, 0, 0, 0, 0, 32, 0, 90, 0, 90, 1},
        {"mirrored placement turns by 180 and flips the sense", 0, 90, 2, 0, 1, 1, 1, 0, 0, 32, 180, 270, 1, 6, 15},
        {"both mirror switches flip twice", 0, 90, 2, 0, 1, 1, 1, 1, 0, 32, 180, 270, 0, 6, 15},
        {"mirror switches without mirrored placement", 0, 90, 2, 0, 1, 0, 1, 1, 0, 32, 0, 90, 0, 6, 15},
        {"mirrored left-hand sense turns right-hand", 0, 90, 2, 0, 1, 1, 0, 1, 1, 32, 0, 90, 0, 6, 15},
        {"sense by facing stays mirrored in x", 0, 90, 2, 0, 1, 1, 1, 0, 2, 32, 180, 270, 2, 6, 15},
        {"sense by facing stays mirrored in y", 0, 90, 2, 0, 1, 1, 0, 1, 3, 32, 0, 90, 3, 6, 15},
        {"other sense by facing stays mirrored twice", 0, 90, 2, 0, 1, 1, 1, 1, 3, 32, 180, 270, 3, 6, 15},
    };
    for (const Case& c : cases) {
        cEdCommand cmd;
        cmd.m_nKind = CMD_MOVE_CIRCLE;
        cmd.m_nTime = static_cast<int16_t>(c.nTime);
        cEdMove::Create(cmd.m_pMove);
        cEdMove& m = *cmd.m_pMove;
        m.m_nAngle = static_cast<int16_t>(c.nAngle);
        m.m_nDistance = static_cast<int16_t>(c.nEnd);
        m.m_nMoveParam = static_cast<int16_t>(c.nParam);
        m.m_nTimeMode = static_cast<uint8_t>(c.nMode);
        // Read only by the case in time mode 1.
        m.m_nSpeed = 10;
        m.m_nDirection = static_cast<uint8_t>(c.nDir);
        m.m_bMirrorX = static_cast<uint8_t>(c.bMirrorX);
        m.m_bMirrorY = static_cast<uint8_t>(c.bMirrorY);
        // Clone 0, so no per-clone step is added.
        const cFlowCmdInst inst = Prepare(cmd, 0, c.bMirrored);
        EXPECT_EQ(inst.nRadius, c.nRadius) << c.name;
        EXPECT_EQ(inst.nAngleStart, c.nStart) << c.name;
        EXPECT_EQ(inst.nAngleEnd, c.nEndAfter) << c.name;
        EXPECT_EQ(inst.cDir, c.nDirAfter) << c.name;
        EXPECT_EQ(inst.nDuration, c.nDuration) << c.name;
        EXPECT_DOUBLE_EQ(inst.dSpeed, c.dSpeed) << c.name;
    }
}

// The sense of the sweep comes from the stored start and end angles, not
// from the clone's: a clone whose angle steps carry its end past its start
// sweeps the other way round.
TEST_F(CmdPrepTest, CircleSweepTakesItsSenseFromTheStoredAngles)
{
    struct Case {
        const char* name;
        int nAngle, nEnd, nEndStep;
        int nStart, nEndAfter;
        double dSpeed;
    };
    // One clone step; 1/10 s is 6 logic steps.
    const Case cases[] = {
        {"stored end below the start, the clone's above it", 90, 0, 100, 90, 100, -10.0 / 6},
        {"stored angles equal, the clone's end above its start", 0, 0, 90, 0, 90, -90.0 / 6},
    };
    // With clone 1 the end is the stored end plus one step: 0 + 100 = 100 and 0 + 90 = 90. The
    // sign follows the stored angles, so equal stored angles sweep the same way as an end below
    // the start, giving -10/6 and -90/6 here.
    for (const Case& c : cases) {
        cEdCommand cmd;
        cmd.m_nKind = CMD_MOVE_CIRCLE;
        cmd.m_nTime = 1;
        cEdMove::Create(cmd.m_pMove);
        cEdMove& m = *cmd.m_pMove;
        m.m_nAngle = static_cast<int16_t>(c.nAngle);
        m.m_nDistance = static_cast<int16_t>(c.nEnd);
        m.m_nDistanceStep = static_cast<int16_t>(c.nEndStep);
        m.m_nMoveParam = 2;
        const cFlowCmdInst inst = Prepare(cmd, 1, 0);
        EXPECT_EQ(inst.nAngleStart, c.nStart) << c.name;
        EXPECT_EQ(inst.nAngleEnd, c.nEndAfter) << c.name;
        EXPECT_EQ(inst.nDuration, 6) << c.name;
        EXPECT_DOUBLE_EQ(inst.dSpeed, c.dSpeed) << c.name;
    }
}

TEST_F(CmdPrepTest, HomingLagAndCloneSteps)
{
    cEdCommand cmd;
    cmd.m_nKind = CMD_MOVE_HOMING;
    cmd.m_nTime = 2;
    cmd.m_nTimeFactor = 1;
    cEdMove::Create(cmd.m_pMove);
    cmd.m_pMove->m_nMoveParam = 3;
    cmd.m_pMove->m_nMoveParamStep = 2;
    cmd.m_pMove->m_nSpeed = 10;
    cmd.m_pMove->m_nSpeedStep = 5;
    // Clone 2 adds each step twice: radius 3 + 2 × 2 = 7 and speed 10 + 5 × 2 = 20, held as 2.0
    // per step.
    const cFlowCmdInst inst = Prepare(cmd, 2, 0);
    EXPECT_EQ(inst.nRadius, 7);
    EXPECT_EQ(inst.nDuration, 24);
    EXPECT_DOUBLE_EQ(inst.dSpeed, 2);
}

TEST_F(CmdPrepTest, ItemCommandsShareTheFlowExecutors)
{
    // Static so the captureless lambdas, which convert to plain function pointers, can record
    // which kind ran.
    static int s_nKind;
    // The real table is copied here and put back after the loop.
    const auto saved = g_CmdExecTable;
    for (size_t k = 0; k < g_CmdExecTable.size(); ++k) {
        // Every entry records the kind and returns 0, but each keeps its szName, so a case can
        // check by name which entry was chosen.
        g_CmdExecTable[k].pfnExec = [](cChara*, cFlowCmdInst& inst) {
            s_nKind = inst.pCmd->m_nKind;
            return 0;
        };
    }
    const struct {
        uint8_t nFamily;
        int8_t nKind;
        const char* szExecutor;
    } cases[] = {
        {FAMILY_FLOW, CMD_JUMP, "ExecJump"},
        {FAMILY_FLOW, CMD_LOOP, "NoAction"},
        {FAMILY_ITEM, ICMD_STAGE_CLEAR, "ExecStageClear"},
        {FAMILY_ITEM, ICMD_ARRANGE, "ExecArrange"},
        {FAMILY_ITEM, ICMD_CHANGE_FLOW, "NoAction"},
    };
    for (const auto& c : cases) {
        cEdCommand cmd;
        cmd.m_nFamily = c.nFamily;
        cmd.m_nKind = c.nKind;
        cFlowCmdInst inst;
        inst.pCmd = &cmd;
        s_nKind = -1;
        // The executor that runs names itself in the table.
        g_CmdExecTable[0].pfnExec = nullptr;
        ExecCommand(nullptr, inst);
        // Flow kinds index the table directly; item kinds from ICMD_STAGE_CLEAR on are shifted by
        // ITEM_KIND_OFFSET, and lower item kinds fall to CMD_NONE.
        const int nFlowKind = c.nFamily == FAMILY_FLOW ? c.nKind
                              : c.nKind >= ICMD_STAGE_CLEAR ? c.nKind + ITEM_KIND_OFFSET
                                                            : static_cast<int>(CMD_NONE);
        EXPECT_STREQ(g_CmdExecTable[static_cast<size_t>(nFlowKind)].szName, c.szExecutor);
        EXPECT_EQ(s_nKind, nFlowKind == CMD_NONE ? -1 : c.nKind);
    }
    // Restored first so the out-of-range kind meets the real table.
    g_CmdExecTable = saved;
    cEdCommand bad;
    // Kind 90 is past the table; ExecCommand returns 0 for it.
    bad.m_nKind = 90;
    cFlowCmdInst inst;
    inst.pCmd = &bad;
    EXPECT_EQ(ExecCommand(nullptr, inst), 0);
}

}  // namespace
