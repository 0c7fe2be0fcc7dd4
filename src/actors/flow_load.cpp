// Loading a character's flows into runners and command instances, the
// instance preparation of the move and jump kinds, the animation lead-ins,
// and the removal and replacement of flows at run time.
#include "actors/chara.h"

#include "core/checked_access.h"
#include "data/anime_timeline.h"
#include "data/database.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "graphics/dd_trunc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

int LogicSteps()
{
    return g_Stage.m_nLogicSteps;
}

void PrepMoveTiming(cFlowCmdInst& inst, cChara& chara)
{
    // m_nTimeMode: 0 speed and time as given, 1 speed from the distance
    // and time, 2 time from the distance and speed.
    if (inst.pCmd->m_pMove->m_nTimeMode != 0) CalcMoveTiming(inst, *inst.pCmd, chara.m_sCloneNo);
}

void PrepMoveHoming(cFlowCmdInst& inst, cChara& chara)
{
    const cEdMove& move = *inst.pCmd->m_pMove;
    // m_nMoveParam is the homing lag.
    inst.nRadius = (move.m_nMoveParamStep * chara.m_sCloneNo + move.m_nMoveParam) * LogicSteps();
    PrepMoveTiming(inst, chara);
}

void PrepMoveCircle(cFlowCmdInst& inst, cChara& chara)
{
    const cEdMove& move = *inst.pCmd->m_pMove;
    const int c = chara.m_sCloneNo;
    // Mirroring swaps the two fixed senses (0 and 1) once for each mirrored
    // axis; the senses that follow the facing (2 and 3) stay.
    const auto swapSense = [&inst] {
        if (inst.cDir == 0 || inst.cDir == 1) inst.cDir = static_cast<int8_t>(1 - inst.cDir);
    };
    int m = 0;
    if (chara.IsPlacedMirrored()) {
        if (move.m_bMirrorX) {
            m = 180;
            swapSense();
        }
        if (move.m_bMirrorY) swapSense();
    }
    inst.nRadius = std::clamp(move.m_nMoveParamStep * c + move.m_nMoveParam, 0, 20) * 16 * LogicSteps();
    inst.nAngleStart = (move.m_nAngleStep * c + move.m_nAngle + m) * LogicSteps();
    inst.nAngleEnd = (move.m_nDistanceStep * c + move.m_nDistance + m) * LogicSteps();
    // The sense of the sweep comes from the stored angles; a clone whose
    // angle steps carry its end past its start sweeps the other way round.
    const int nSweep =
        move.m_nDistance > move.m_nAngle ? inst.nAngleEnd - inst.nAngleStart : inst.nAngleStart - inst.nAngleEnd;
    const double S = g_Stage.m_dSpeedScale;
    if (move.m_nTimeMode == 0) {
        if (inst.nDuration != 0) inst.dSpeed = nSweep / static_cast<double>(inst.nDuration) / S;
    } else if (move.m_nTimeMode == 1) {
        if (inst.dSpeed != 0) inst.nDuration = std::abs(DDTruncToInt(nSweep / inst.dSpeed / S));
    }
}

void PrepJump(cFlowCmdInst& inst, cChara& chara)
{
    cEdCommand& cmd = *inst.pCmd;
    const int8_t nHeight = cmd.m_vecParam.empty() ? 0 : static_cast<int8_t>(CheckedAt(cmd.m_vecParam, 2));
    inst.dSpeed = chara.JumpSpeedForHbl(nHeight);
    cmd.m_nTime = static_cast<int16_t>(chara.JumpTimeTenths(nHeight));
    inst.nDuration = cmd.m_nTime * LogicSteps() * 6;
}

// Frames of an Anime.dat entry before its first held frame.
int LeadInFrames(int nAnime)
{
    const std::vector<cEdAnime>& list = g_Database.m_vecAnime;
    if (list.empty()) return 0;
    int nTenths = 0;
    for (const cEdAnimeFrame& frame : CheckedAt(list, nAnime).m_vecFrame) {
        if (frame.m_bUninterruptible) break;
        nTenths += frame.m_nDuration;
    }
    return nTenths * 6;
}

void ScheduleLeadIns(cFlowRunner& runner)
{
    runner.vecLeadIn.clear();
    const int nSteps = LogicSteps() > 0 ? LogicSteps() : 1;
    int t = 0;
    for (const cFlowCmdInst& inst : runner.vecInst) {
        const cEdCommand& cmd = *inst.pCmd;
        // The move part's m_nAnime 2 (その他): the move's animation is the command's own.
        if (cmd.m_nAnime != 0 && (!cmd.m_pMove || cmd.m_pMove->m_nAnime == 2)) {
            const int L = LeadInFrames(cmd.m_nAnime);
            const int A = L * nSteps;
            cAnimLeadIn leadIn;
            leadIn.nAnime = cmd.m_nAnime;
            leadIn.nHold = static_cast<int16_t>(cmd.m_nTime * 6);
            leadIn.bExtend = !(cmd.m_nFamily == FAMILY_FLOW && (cmd.m_nKind == CMD_JUMP || cmd.m_nKind == CMD_SWORD));
            if (A <= t) {
                leadIn.nStart = leadIn.nStart2 = t - A;
                leadIn.nLeadIn = static_cast<int16_t>(L);
            } else {
                leadIn.nSkip = static_cast<int16_t>(std::min((A - t) / nSteps, L));
                leadIn.nLeadIn = static_cast<int16_t>(L - leadIn.nSkip);
            }
            runner.vecLeadIn.push_back(leadIn);
        }
        if (!cmd.m_bTogether) t += inst.nDuration;
    }
}

// The first step of an animation that its command waits on; end() when it
// has none.
cAnimTimeline::iterator FirstHeldStep(cAnimTimeline& pattern)
{
    return std::find_if(pattern.begin(), pattern.end(),
                        [](const cAnimStep& step) { return step.nValue >= 0 && step.bUninterruptible; });
}

}  // namespace

const CmdPrepFunc g_CmdPrepTable[CMD_KIND_COUNT] = {
    nullptr,         nullptr,        PrepMoveTiming, PrepMoveTiming, PrepMoveCircle, PrepMoveTiming,
    PrepMoveHoming,  PrepMoveTiming, nullptr,        nullptr,        PrepJump,
};

void CalcMoveTiming(cFlowCmdInst& inst, const cEdCommand& cmd, int16_t nCloneNo)
{
    const cEdMove& move = *cmd.m_pMove;
    double D = move.m_nDistanceStep * nCloneNo + move.m_nDistance;
    // m_nDistanceUnit 1 counts dots, otherwise half-blocks.
    if (move.m_nDistanceUnit != 1) D *= 16;
    // A move without duration or speed keeps what it has.
    if (move.m_nTimeMode == 1) {
        if (inst.nDuration != 0) inst.dSpeed = D / inst.nDuration;
    } else if (move.m_nTimeMode == 2) {
        if (inst.dSpeed == 0) return;
        inst.nDuration = DDTruncToInt(D / inst.dSpeed);
        if (!g_System.m_nRule695 && inst.nDuration < 0) inst.nDuration = -inst.nDuration;
    }
}

int cChara::LoadFlows(std::vector<cEdFlow>& flows, int bAdd, unsigned nPos)
{
    for (cEdFlow& flow : flows) ExpandLoops(flow.m_vecCommand);
    std::vector<cEdFlow>& own = m_Def.m_vecFlow;
    const size_t nGiven = flows.size();
    size_t a = 0;
    if (!bAdd) {
        if (&flows != &own) own = flows;
        m_vecRunner.assign(nGiven, cFlowRunner{});
    } else if (nPos < own.size()) {
        own.insert(own.begin() + nPos, flows.begin(), flows.end());
        m_vecRunner.insert(m_vecRunner.begin() + nPos, nGiven, cFlowRunner{});
        a = nPos;
    } else {
        a = m_vecRunner.size();
        own.insert(own.end(), flows.begin(), flows.end());
        m_vecRunner.resize(a + nGiven);
    }
    const double S = g_Stage.m_dSpeedScale;
    const int c = m_sCloneNo;
    for (size_t j = 0; j < nGiven; ++j) {
        cFlowRunner& r = m_vecRunner[j + a];
        cEdFlow& flow = own[j + a];
        r.nIndex = static_cast<int>(j + a);
        r.pFlow = &flow;
        r.nKey = m_nRunnerSerial++;
        r.vecKeyCond.clear();
        for (cEdKeyCond& k : flow.m_vecKeyCond) r.vecKeyCond.push_back(&k);
        r.vecInst.assign(flow.m_vecCommand.size(), cFlowCmdInst{});
        for (size_t i = 0; i < flow.m_vecCommand.size(); ++i) {
            cEdCommand& cmd = flow.m_vecCommand[i];
            cFlowCmdInst& inst = r.vecInst[i];
            inst.pCmd = &cmd;
            inst.nDuration = (cmd.m_nTimeFactor * c + cmd.m_nTime) * LogicSteps() * 6;
            if (cmd.m_pMove) {
                const cEdMove& move = *cmd.m_pMove;
                inst.dSpeed = (move.m_nSpeedStep * c + move.m_nSpeed) * 0.1 / S;
                if (move.m_bInertia) inst.dMaxSpeed = move.m_nMaxSpeed * 0.1 / S;
                inst.cDir = static_cast<int8_t>(move.m_nDirection);
            }
            const bool bPrepared = cmd.m_nFamily == FAMILY_FLOW && cmd.m_nKind >= 0 && cmd.m_nKind < CMD_KIND_COUNT;
            const CmdPrepFunc pfnPrep = bPrepared ? g_CmdPrepTable[cmd.m_nKind] : nullptr;
            // The move kinds prepare their move part; a kind stored without
            // one has nothing to prepare.
            if (pfnPrep && (cmd.m_pMove || cmd.m_nKind == CMD_JUMP)) pfnPrep(inst, *this);
        }
        // Keys held while flows are added do not fire them at once.
        if (bAdd) r.bKeyLatched = flow.m_bKeyHold ? 0 : 1;
    }
    if (bAdd) RelinkFlowRunners();
    for (size_t j = 0; j < nGiven; ++j) ScheduleLeadIns(m_vecRunner[j + a]);
    return static_cast<int>(nGiven);
}

void cChara::RelinkFlowRunners()
{
    std::vector<cEdFlow>& own = m_Def.m_vecFlow;
    for (size_t i = 0; i < m_vecRunner.size(); ++i) {
        cFlowRunner& r = m_vecRunner[i];
        r.nIndex = static_cast<int>(i);
        if (i >= own.size()) {
            r.pFlow = nullptr;
            continue;
        }
        cEdFlow& flow = own[i];
        r.pFlow = &flow;
        r.vecKeyCond.resize(flow.m_vecKeyCond.size());
        for (size_t k = 0; k < flow.m_vecKeyCond.size(); ++k) r.vecKeyCond[k] = &flow.m_vecKeyCond[k];
        r.vecInst.resize(flow.m_vecCommand.size());
        for (size_t k = 0; k < flow.m_vecCommand.size(); ++k) r.vecInst[k].pCmd = &flow.m_vecCommand[k];
    }
}

void cChara::CopyRunners(const std::vector<cFlowRunner>& other)
{
    m_vecRunner = other;
    RelinkFlowRunners();
}

void cChara::RemoveFlowAnimes(int nKey)
{
    m_listAttached.remove_if([nKey](const cAttachedEffect& e) { return e.nKey == nKey; });
}

void cChara::DeleteFlow(int i)
{
    if (i < 0 || static_cast<size_t>(i) >= m_vecRunner.size()) return;
    cFlowRunner& r = m_vecRunner[static_cast<size_t>(i)];
    r.Stop(this);
    RemoveFlowAnimes(r.nKey);
    if (r.nIndex >= 0 && static_cast<size_t>(r.nIndex) < m_Def.m_vecFlow.size()) {
        m_Def.m_vecFlow.erase(m_Def.m_vecFlow.begin() + r.nIndex);
    }
    m_vecRunner.erase(m_vecRunner.begin() + i);
    RelinkFlowRunners();
}

int cChara::SwitchFlowSet(uint8_t nGroup)
{
    if (nGroup == 0) {
        for (cFlowRunner& r : m_vecRunner) r.Stop(this);
        m_vecRunner.clear();
        m_Def.m_vecFlow.clear();
        m_listAttached.clear();
        return 0;
    }
    int nFirst = -1;
    for (size_t i = 0; i < m_vecRunner.size();) {
        const cFlowRunner& r = m_vecRunner[i];
        if (!r.pFlow || r.pFlow->m_nGroup != nGroup) {
            ++i;
            continue;
        }
        if (nFirst < 0) nFirst = static_cast<int>(i);
        DeleteFlow(static_cast<int>(i));
    }
    return nFirst;
}

void cChara::StartLeadIns()
{
    for (cFlowRunner& runner : m_vecRunner) {
        // A flow stopped for good is over: its animations went with the
        // stop, and its frame, which no longer moves, makes none again.
        if (!runner.bRunning || runner.bPaused || runner.bStoppedForGood) continue;
        StartLeadIns(runner);
    }
}

void cChara::StartLeadIns(cFlowRunner& runner)
{
    runner.bLeadInsDue = 0;
    for (const cAnimLeadIn& leadIn : runner.vecLeadIn) {
        if (leadIn.nStart != runner.nFrames || g_AnimeTimelines.empty()) continue;
        cAttachedEffect effect;
        effect.seq.m_vecPattern.push_back(CheckedAt(g_AnimeTimelines, leadIn.nAnime));
        effect.bPriority = 1;
        effect.nAge = leadIn.nLeadIn;
        effect.nReserve = leadIn.nHold;
        effect.nKey = runner.nKey;
        effect.seq.SetPattern(0, 1);
        const cAnimTimeline::iterator held = FirstHeldStep(effect.seq.m_vecPattern[0]);
        if (leadIn.nSkip && held != effect.seq.m_vecPattern[0].end()) {
            // The flow started too late for the whole wind-up: the frames
            // it missed are passed over step by step, so the held step
            // still comes when its command starts.
            effect.seq.Skip(leadIn.nSkip);
        } else if (leadIn.nSkip) {
            // Without a held step the whole animation leads in, and a
            // flow that starts with its command would show none of it:
            // only its first step is cut short, and the rest plays while
            // the command runs, as games made so far are seen.
            effect.seq.m_nCount += leadIn.nSkip;
        }
        if (leadIn.nHold > 1 && leadIn.bExtend && held != effect.seq.m_vecPattern[0].end())
            held->nFrames += leadIn.nHold - 1;
        m_listAttached.push_back(std::move(effect));
    }
}
