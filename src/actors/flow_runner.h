#pragma once
// The running state of a character's flows: one runner per flow, one
// command instance per command, and the animations scheduled to lead into
// commands. Runners point into the character's own copy of its flows; every
// change of the flow list is followed by cChara::RelinkFlowRunners.
#include "data/command_kinds.h"
#include "data/flow.h"

#include <cstdint>
#include <list>
#include <vector>

class cChara;

// A point of a homing move's delay queue.
struct cDelayPoint {
    double dX;
    double dY;
};

class cFlowCmdInst {
public:
    // Starts the command: its steps counted from its duration, the pending
    // arrange entries of the current runner taken.
    void Reset();
    // One execution; 1 when the command has finished.
    int Step();

    cEdCommand* pCmd = nullptr;
    int bDone = 0;
    int nDuration = 0;
    int nRemain = 0;
    int8_t cDir = 0;
    int nOfsX = 0;
    int nOfsY = 0;
    double dSpeed = 0;
    int nAngle = 0;
    int nRadius = 0;
    int nAngleStart = 0;
    int nAngleEnd = 0;
    std::list<cDelayPoint> lstDelay;
    double dStepX = 0;
    double dStepY = 0;
    int nFaceReq = 0;
    int nStepCount = 0;
    int bStarted = 0;
    double dPhaseX = 0;
    double dPhaseY = 0;
    double dMaxSpeed = 0;
    int nPrevDir = 0;
};

// An animation started early enough that its held step is reached when its
// command starts.
struct cAnimLeadIn {
    int nStart = 0;
    int nStart2 = 0;
    int16_t nAnime = 0;
    int16_t nSkip = 0;
    int16_t nLeadIn = 0;
    int16_t nHold = 0;
    int bExtend = 0;
};

// An arrange entry: the parameters of the アレンジ command that made it.
using cArrangeEntry = std::vector<int32_t>;

class cFlowRunner {
public:
    void Start();
    void Stop(cChara* pOwner);
    void StopForGood(cChara* pOwner);
    // One logic step of the running flow; 1 when it finished.
    int Step();
    void Pause() { bPaused = 1; }
    void Resume() { bPaused = 0; }

    int nIndex = 0;
    int nKey = 0;
    cEdFlow* pFlow = nullptr;
    uint8_t cCondLatch = 0;
    std::vector<cEdKeyCond*> vecKeyCond;
    int bKeyHeld = 0;
    int bKeyLatched = 0;
    std::vector<cFlowCmdInst> vecInst;
    std::vector<cAnimLeadIn> vecLeadIn;
    int bRunning = 0;
    int bPaused = 0;
    int bStoppedForGood = 0;
    int bDeleted = 0;
    int nCmdIndex = 0;
    int nFrames = 0;
    int nInputDir = 0;
    int bFired = 0;
    int bStarted = 0;
    int bMsgOpen = 0;
    int bChanged = 0;
    std::list<cArrangeEntry> lstArrange;
    // Started since its lead-ins were last made: the flow step makes them
    // before the flow first steps.
    int bLeadInsDue = 0;
};

// Loop commands expanded until none is left. Loops repeat their blocks in
// full; only a list that would outgrow memory is cut, at this many
// commands, with a line in the report log.
constexpr int64_t MAX_EXPANDED_COMMANDS = 2000000;
void ExpandLoops(std::vector<cEdCommand>& vecCmd);

// The command-instance preparation of a kind, run when flows are loaded.
using CmdPrepFunc = void (*)(cFlowCmdInst& inst, cChara& chara);
extern const CmdPrepFunc g_CmdPrepTable[CMD_KIND_COUNT];
void CalcMoveTiming(cFlowCmdInst& inst, const cEdCommand& cmd, int16_t nCloneNo);
