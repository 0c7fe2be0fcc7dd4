#include "data/command_upgrade.h"

#include "data/command.h"
#include "data/command_kinds.h"

#include <algorithm>
#include <array>
#include <boost/make_shared.hpp>

namespace {

// A parameter that the command does not have reads as 0 and is never written.
int32_t Param(const cEdCommand& c, size_t i)
{
    return i < c.m_vecParam.size() ? c.m_vecParam[i] : 0;
}

void SetParam(cEdCommand& c, size_t i, int32_t nValue)
{
    if (i < c.m_vecParam.size()) c.m_vecParam[i] = nValue;
}

// Raises a parameter by n, wrapping as the stored 32-bit value does.
void AddParam(cEdCommand& c, size_t i, int32_t n)
{
    SetParam(c, i, static_cast<int32_t>(static_cast<uint32_t>(Param(c, i)) + static_cast<uint32_t>(n)));
}

void Resize(cEdCommand& c, size_t n)
{
    c.m_vecParam.resize(n, 0);
}

// Resizes to n, moves the entries from i on up by one place (the last one
// falls off) and stores v at i.
void Insert(cEdCommand& c, size_t n, size_t i, int32_t v)
{
    Resize(c, n);
    if (i >= n) return;
    std::copy_backward(c.m_vecParam.begin() + static_cast<std::ptrdiff_t>(i), c.m_vecParam.end() - 1, c.m_vecParam.end());
    c.m_vecParam[i] = v;
}

// The character's status items from nAbove + 1 on moved up when a status was
// inserted; the system's (old subject 2) kept their places.
void ShiftStatusParams(cEdCommand& c, int32_t nAbove)
{
    if (Param(c, 0) == 0 && Param(c, 3) != 2 && Param(c, 4) > nAbove) AddParam(c, 4, 1);
    if (Param(c, 6) == 2 && Param(c, 12) != 2 && Param(c, 13) > nAbove) AddParam(c, 13, 1);
}

void Resize9(cEdCommand& c) { Resize(c, 9); }
void BgmLoopOn(cEdCommand& c)
{
    Resize(c, 2);
    SetParam(c, 1, 1);
}
void StatusItemsAbove9(cEdCommand& c) { ShiftStatusParams(c, 9); }
void StatusItemsAbove4(cEdCommand& c) { ShiftStatusParams(c, 4); }
void TargetFactionSlot(cEdCommand& c) { Insert(c, 16, 2, 0); }
void PictureSlot6(cEdCommand& c) { Insert(c, 15, 6, 1); }
void EffectRunSlot(cEdCommand& c) { Insert(c, 3, 1, 0); }
void NoParams(cEdCommand& c) { c.m_vecParam.clear(); }
void Resize4(cEdCommand& c) { Resize(c, 4); }
void Status2Items(cEdCommand& c)
{
    if (Param(c, 0) != 2 && Param(c, 1) > 5) AddParam(c, 1, 1);
}
void GraphicNumber(cEdCommand& c)
{
    if (Param(c, 0) == 3) SetParam(c, 1, static_cast<int32_t>(std::min<int64_t>(int64_t{Param(c, 1)} + 1, 119)));
}
void ShotGraphic(cEdCommand& c)
{
    if (c.m_pShot) c.m_pShot->m_nGraphic = static_cast<int16_t>(std::min(c.m_pShot->m_nGraphic + 1, 119));
}
void RushAngle(cEdCommand& c)
{
    if (!c.m_pMove) return;
    c.m_pMove->m_nAngle = 0;
    c.m_pMove->m_nAngleStep = 0;
    c.m_pMove->m_bMirrorAngle = 1;
}
void Message545(cEdCommand& c)
{
    Resize(c, 18);
    SetParam(c, 10, 1);
}
void Picture545(cEdCommand& c)
{
    Resize(c, 15);
    SetParam(c, 11, 0);
}
void Message546(cEdCommand& c)
{
    SetParam(c, 10, (Param(c, 0) == 0 || Param(c, 0) == 7) ? 1 : 0);
}
void Message547(cEdCommand& c)
{
    Resize(c, 18);
    SetParam(c, 11, 0);
    SetParam(c, 12, 0);
    SetParam(c, 13, 0);
    SetParam(c, 14, 1);
    SetParam(c, 15, 0);
}
void Picture547(cEdCommand& c)
{
    Resize(c, 15);
    SetParam(c, 12, 0);
    SetParam(c, 13, 0);
}
void Message556(cEdCommand& c)
{
    Resize(c, 18);
    SetParam(c, 16, 1);
}
void StageClearDestination(cEdCommand& c)
{
    if (Param(c, 0) > 1) AddParam(c, 0, 1);
}
void Message723(cEdCommand& c)
{
    Resize(c, 18);
    SetParam(c, 17, 0);
}
void Picture723(cEdCommand& c)
{
    Resize(c, 15);
    SetParam(c, 14, 0);
}
// Arranging knew only "ショット" before.
void ArrangeShot(cEdCommand& c)
{
    Resize(c, 5);
    SetParam(c, 0, 11);
}
void ArrangeShotIndex(cEdCommand& c)
{
    if (Param(c, 0) != 11) return;
    for (int32_t a : {1, 2, 3, 13, 14, 15, 16})
        if (Param(c, 1) > a) AddParam(c, 1, 1);
}
// "消滅" came in as flow kind 24 and item kind 9, after "ステータスの操作2"
// (23 and 8): every kind from there on was one lower before.
void RenumberKinds(cEdCommand& c)
{
    const int nAbove = c.IsItemCommand() ? 8 : 23;
    if (c.m_nKind > nAbove) c.m_nKind = static_cast<int8_t>(c.m_nKind + 1);
    const int nArrange = c.IsItemCommand() ? int{ICMD_ARRANGE} : int{CMD_ARRANGE};
    if (c.m_nKind == nArrange && Param(c, 0) > 23) AddParam(c, 0, 1);
}
void Target747(cEdCommand& c)
{
    Resize(c, 16);
    SetParam(c, 10, 0);
    SetParam(c, 11, 1);
    SetParam(c, 14, 0);
}
void FlowControl760(cEdCommand& c)
{
    Resize(c, 4);
    SetParam(c, 3, 0);
}
void FlowControlConditions(cEdCommand& c)
{
    c.m_pCondList = boost::make_shared<cCondList>();
}
// Targets 2 to 4 came in after target 1.
void TurnTargets(cEdCommand& c)
{
    if (Param(c, 0) > 3) AddParam(c, 0, 6);
}
void WarpTargets(cEdCommand& c)
{
    if (c.m_pMove && c.m_pMove->m_nTargetMode >= 2) c.m_pMove->m_nTargetMode = static_cast<uint8_t>(c.m_pMove->m_nTargetMode + 3);
}
void TargetSlot0(cEdCommand& c) { Insert(c, 16, 0, 0); }
void StatusSubjects(cEdCommand& c)
{
    if (Param(c, 0) == 0 && Param(c, 3) > 1) AddParam(c, 3, 3);
    if (Param(c, 6) == 2 && Param(c, 12) > 1) AddParam(c, 12, 3);
}
void Status2Subjects(cEdCommand& c)
{
    if (Param(c, 0) > 1) AddParam(c, 0, 3);
}
void Resize5(cEdCommand& c) { Resize(c, 5); }

// Kinds are numbered as the files of each step's time number them: before
// 734, flow kinds above 23 and item kinds above 8 were one lower.
constexpr int16_t ALL_KINDS = 0x200;  // a step for every kind of both families

struct cUpgradeStep {
    uint32_t nGate;  // applies to files below this version
    std::array<int16_t, 2> anFlowKinds;
    std::array<int16_t, 2> anItemKinds;
    void (*pfnApply)(cEdCommand&);
};

constexpr std::array<int16_t, 2> Kinds(int16_t a, int16_t b = NO_KIND) { return {a, b}; }
constexpr std::array<int16_t, 2> NONE = {NO_KIND, NO_KIND};

const cUpgradeStep s_aUpgradeSteps[] = {
    {145, Kinds(17), Kinds(2), Resize9},
    {166, Kinds(35), Kinds(20), BgmLoopOn},
    {168, Kinds(22), Kinds(7), StatusItemsAbove9},
    {189, Kinds(21), Kinds(6), TargetFactionSlot},
    {194, Kinds(31), Kinds(16), PictureSlot6},
    {195, Kinds(29, 30), Kinds(14, 15), EffectRunSlot},
    {203, Kinds(14, 15), NONE, NoParams},
    {203, Kinds(16), NONE, Resize4},
    {203, Kinds(22), Kinds(7), StatusItemsAbove4},
    {210, Kinds(23), Kinds(8), Status2Items},
    {219, Kinds(25), Kinds(10), GraphicNumber},
    {220, Kinds(11), NONE, ShotGraphic},
    {514, Kinds(5), NONE, RushAngle},
    {545, Kinds(19), Kinds(4), Message545},
    {545, Kinds(31), Kinds(16), Picture545},
    {546, Kinds(19), Kinds(4), Message546},
    {547, Kinds(19), Kinds(4), Message547},
    {547, Kinds(31), Kinds(16), Picture547},
    {556, Kinds(19), Kinds(4), Message556},
    {722, Kinds(17), Kinds(2), StageClearDestination},
    {723, Kinds(19), Kinds(4), Message723},
    {723, Kinds(31), Kinds(16), Picture723},
    {726, Kinds(37), Kinds(22), ArrangeShot},
    {727, Kinds(37), Kinds(22), ArrangeShotIndex},
    {734, Kinds(ALL_KINDS), Kinds(ALL_KINDS), RenumberKinds},
    {747, Kinds(21), Kinds(6), Target747},
    {760, Kinds(16), NONE, FlowControl760},
    {764, Kinds(16), NONE, FlowControlConditions},
    {767, Kinds(9), NONE, TurnTargets},
    {767, Kinds(20), Kinds(5), WarpTargets},
    {767, Kinds(21), Kinds(6), TargetSlot0},
    {767, Kinds(22), Kinds(7), StatusSubjects},
    {767, Kinds(23), Kinds(8), Status2Subjects},
    {820, Kinds(23), Kinds(8), Resize5},
};

bool Applies(const cUpgradeStep& step, const cEdCommand& c)
{
    const std::array<int16_t, 2>& anKinds = c.IsItemCommand() ? step.anItemKinds : step.anFlowKinds;
    for (int16_t nKind : anKinds)
        if (nKind == ALL_KINDS || nKind == c.m_nKind) return true;
    return false;
}

}  // namespace

void UpgradeCommand(cEdCommand& cmd, uint32_t nFileVersion)
{
    for (const cUpgradeStep& step : s_aUpgradeSteps)
        if (nFileVersion < step.nGate && Applies(step, cmd)) step.pfnApply(cmd);
}
