#pragma once
// The executors of the move, turn and jump kinds: one logic step each.
class cChara;
class cFlowCmdInst;

int ExecMoveStraight(cChara* pChara, cFlowCmdInst& inst);
int ExecMoveGroundTurn(cChara* pChara, cFlowCmdInst& inst);
int ExecMoveCircle(cChara* pChara, cFlowCmdInst& inst);
int ExecMoveCharge(cChara* pChara, cFlowCmdInst& inst);
int ExecMoveHoming(cChara* pChara, cFlowCmdInst& inst);
int ExecMoveAvoidOffscreen(cChara* pChara, cFlowCmdInst& inst);
int ExecMoveStop(cChara* pChara, cFlowCmdInst& inst);
int ExecTurn(cChara* pChara, cFlowCmdInst& inst);
int ExecJump(cChara* pChara, cFlowCmdInst& inst);
