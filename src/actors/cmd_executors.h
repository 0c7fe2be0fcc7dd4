#pragma once
// The executors of the command kinds beyond movement, one logic step each.

class cChara;
class cFlowCmdInst;

// Shots, swords and summons.
int ExecShot(cChara* pChara, cFlowCmdInst& inst);
int ExecSword(cChara* pChara, cFlowCmdInst& inst);
int ExecSummonBlock(cChara* pChara, cFlowCmdInst& inst);
int ExecSummonChara(cChara* pChara, cFlowCmdInst& inst);
int ExecSummonItem(cChara* pChara, cFlowCmdInst& inst);

// Flow operations, stage clear, game waits, warps, targets, statuses 2 and vanishing.
int ExecFlowOp(cChara* pChara, cFlowCmdInst& inst);
int ExecStageClear(cChara* pChara, cFlowCmdInst& inst);
int ExecGameWait(cChara* pChara, cFlowCmdInst& inst);
int ExecWarp(cChara* pChara, cFlowCmdInst& inst);
int ExecSetTarget(cChara* pChara, cFlowCmdInst& inst);
int ExecStatusOp2(cChara* pChara, cFlowCmdInst& inst);
int ExecVanish(cChara* pChara, cFlowCmdInst& inst);

// Messages, effects and pictures.
int ExecMessage(cChara* pChara, cFlowCmdInst& inst);
int ExecEffect(cChara* pChara, cFlowCmdInst& inst);
int ExecPicture(cChara* pChara, cFlowCmdInst& inst);

// Status operations and item taking.
int ExecStatusOp(cChara* pChara, cFlowCmdInst& inst);
int ExecGetItem(cChara* pChara, cFlowCmdInst& inst);

// Graphics, animation sets, animations, background, sound and music.
int ExecChangeGraphic(cChara* pChara, cFlowCmdInst& inst);
int ExecChangeAnimeSet(cChara* pChara, cFlowCmdInst& inst);
int ExecAnime(cChara* pChara, cFlowCmdInst& inst);
int ExecBackground(cChara* pChara, cFlowCmdInst& inst);
int ExecSound(cChara* pChara, cFlowCmdInst& inst);
int ExecBgm(cChara* pChara, cFlowCmdInst& inst);

// Character effects.
int ExecCharaEffect(cChara* pChara, cFlowCmdInst& inst);

// Screen effects, screen colour, code and arrange.
int ExecScreenEffect(cChara* pChara, cFlowCmdInst& inst);
int ExecScreenColor(cChara* pChara, cFlowCmdInst& inst);
int ExecCode(cChara* pChara, cFlowCmdInst& inst);
int ExecArrange(cChara* pChara, cFlowCmdInst& inst);
