/*
 * Implements the character base shared by computer and player characters. Construction sizes the
 * target, flow-group and variable vectors. Copying carries every field, then re-points the flow
 * runners at the copy's own flows. SetUp resets the per-placement state from a definition. HP and
 * SP changes clamp to the definition's maxima and start gauge animations, and cell and centre
 * placement set m_dX and m_dY, then call clamp hooks that this base leaves as no-ops.
 */
#include "actors/chara.h"
#include "actors/chara_step.h"

#include "core/checked_access.h"
#include "data/database.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "stage/play_scene.h"

// Each vector starts at its fixed size: four empty target slots, 27 group flags with entry 0
// unused, and nine variables.
cChara::cChara()
    : m_vecTarget(TARGET_SLOTS, nullptr),
      m_vecGroupRunning(FLOW_GROUPS, 0),
      m_vecGroupFinished(FLOW_GROUPS, 0),
      m_vecGroupStarted(FLOW_GROUPS, 0),
      m_vecVar(CHARA_VARS, 0)
{
}

cChara::cChara(const cChara& other) : cActor(other)
{
    CopyCharaFields(other);
    // The copied runners still refer to other's flows, so they are re-pointed at this copy's own
    // m_Def before the copy links back.
    RelinkFlowRunners();
    // A copy that lives on (a character appended to its list) is known to
    // its targets and parent, so their going clears its links too.
    LinkBack();
}

// Assignment goes through CopyFrom, which, unlike the copy constructor, never calls LinkBack, so
// the referrer lists of the new targets and parent are not updated; self-assignment is skipped.
cChara& cChara::operator=(const cChara& other)
{
    if (this != &other) CopyFrom(other);
    return *this;
}

cChara::~cChara()
{
    // With m_bNoUnlink set, the character is destroyed without removing its links from other
    // characters and shots.
    if (!m_bNoUnlink) UnlinkAll();
}

void cChara::CopyCharaFields(const cChara& other)
{
    // Pointers (targets, parent, floor blocks) and the referrer lists are copied as they are, so
    // the copy refers to the same characters and blocks as other; a field added to cChara must
    // also be added here or copies lose it.
    m_vecTarget = other.m_vecTarget;
    m_pParent = other.m_pParent;
    m_vecRef = other.m_vecRef;
    m_vecRef2 = other.m_vecRef2;
    m_bReportToParent = other.m_bReportToParent;
    m_nReportFlowId = other.m_nReportFlowId;
    m_Def = other.m_Def;
    m_nRunnerSerial = other.m_nRunnerSerial;
    m_vecRunner = other.m_vecRunner;
    m_vecGroupRunning = other.m_vecGroupRunning;
    m_vecGroupFinished = other.m_vecGroupFinished;
    m_vecGroupStarted = other.m_vecGroupStarted;
    m_bGroupRelease = other.m_bGroupRelease;
    m_bFlowDelete = other.m_bFlowDelete;
    m_dHomeX = other.m_dHomeX;
    m_dHomeY = other.m_dHomeY;
    m_bAnimReq = other.m_bAnimReq;
    m_nAnimReq = other.m_nAnimReq;
    m_nAnimPriority = other.m_nAnimPriority;
    m_dImpulseX = other.m_dImpulseX;
    m_dImpulseY = other.m_dImpulseY;
    m_bImpulse = other.m_bImpulse;
    m_dPrevImpulseY = other.m_dPrevImpulseY;
    m_bNoGravity = other.m_bNoGravity;
    m_nLastHitSide = other.m_nLastHitSide;
    m_bAirborne = other.m_bAirborne;
    m_bHitCeiling = other.m_bHitCeiling;
    m_bFalling = other.m_bFalling;
    m_nJumpWork = other.m_nJumpWork;
    m_bJumpLock = other.m_bJumpLock;
    m_nAirCount = other.m_nAirCount;
    m_pFloor = other.m_pFloor;
    m_pFloorCur = other.m_pFloorCur;
    m_pFloorPrev = other.m_pFloorPrev;
    m_nScaleWait = other.m_nScaleWait;
    m_bPinX = other.m_bPinX;
    m_bPinY = other.m_bPinY;
    m_nPinX = other.m_nPinX;
    m_nPinY = other.m_nPinY;
    m_bDying = other.m_bDying;
    m_nDeathFrames = other.m_nDeathFrames;
    m_bHitLeft = other.m_bHitLeft;
    m_bHitRight = other.m_bHitRight;
    m_bHitUp = other.m_bHitUp;
    m_bHitDown = other.m_bHitDown;
    m_bLandedOnObj = other.m_bLandedOnObj;
    m_bOnObj = other.m_bOnObj;
    m_nOnObjNo = other.m_nOnObjNo;
    m_rcWork = other.m_rcWork;
    m_rcPrev = other.m_rcPrev;
    m_nHp = other.m_nHp;
    m_HpGauge = other.m_HpGauge;
    m_nSp = other.m_nSp;
    m_SpGauge = other.m_SpGauge;
    m_vecVar = other.m_vecVar;
    m_nInvincible = other.m_nInvincible;
    m_listGuard = other.m_listGuard;
    m_listAttached = other.m_listAttached;
    m_EffectRun = other.m_EffectRun;
    m_bVanish = other.m_bVanish;
    m_bActive = other.m_bActive;
    m_nSight = other.m_nSight;
    m_bHidden = other.m_bHidden;
    m_BodyBox = other.m_BodyBox;
    m_AttackBox = other.m_AttackBox;
}

void cChara::CopyFrom(const cChara& other)
{
    // The base state comes first, then cChara's own fields; the relink must follow the copy of
    // m_Def and m_vecRunner that it depends on.
    CopyState(other);
    CopyCharaFields(other);
    RelinkFlowRunners();
}

cItem* cChara::GetHeldItem()
{
    // The base character carries no item, so Die hands nothing to the hero unless a derived class
    // returns one.
    return nullptr;
}

int cChara::ClampXToMap()
{
    // The base clamps and moves nothing and reports 0; the cell and centre setters still call
    // these hooks, so only derived classes keep a character inside the map.
    return 0;
}

int cChara::ClampYToMap()
{
    return 0;
}

int cChara::MoveX()
{
    return 0;
}

int cChara::MoveY()
{
    return 0;
}

int cChara::UpdateFlows(int)
{
    // The base has no flow update; Die still calls it with 1 right after firing the death trigger.
    return 0;
}

void cChara::Jump(cFlowCmdInst*) {}

void cChara::SetUp(const cEdChara* pDef, double dHomeX, double dHomeY, int nCloneNo)
{
    m_sCloneNo = static_cast<int16_t>(nCloneNo);
    // Links are dropped by clearing the vectors here, without touching the referrer lists of other
    // characters.
    m_vecRef.clear();
    m_vecRef2.clear();
    m_vecTarget.assign(TARGET_SLOTS, nullptr);
    m_pParent = nullptr;
    m_nRunnerSerial = 0;

    m_vecGroupRunning.assign(FLOW_GROUPS, 0);
    m_vecGroupFinished.assign(FLOW_GROUPS, 0);
    m_vecGroupStarted.assign(FLOW_GROUPS, 0);
    m_bGroupRelease = 0;
    m_bFlowDelete = 0;
    m_dHomeX = dHomeX;
    m_dHomeY = dHomeY;

    m_dImpulseX = m_dImpulseY = m_dPrevImpulseY = 0;
    m_bImpulse = 0;
    m_bNoGravity = 0;
    m_nLastHitSide = -1;
    // A fresh placement starts airborne with no floor block, matching the member defaults.
    m_bAirborne = 1;
    m_bHitCeiling = m_bFalling = 0;
    m_nJumpWork = 0;
    m_bJumpLock = 0;
    m_nAirCount = 0;
    m_pFloor = m_pFloorCur = m_pFloorPrev = nullptr;
    m_nScaleWait = 0;
    ClearContactFlags();
    m_bLandedOnObj = m_bOnObj = 0;
    m_nOnObjNo = 0;

    // With a null pDef, HP and SP stay 0, and the m_Def already held supplies the scroll sync,
    // sight, friction, effect and animation set below.
    m_nHp = m_nSp = 0;
    m_HpGauge = cGauge{};
    m_SpGauge = cGauge{};
    m_vecVar.assign(CHARA_VARS, 0);

    if (pDef) {
        m_Def = *pDef;
        m_nHp = m_Def.m_nMaxHp;
        m_nSp = m_Def.m_nMaxSp;
    }

    m_bVanish = 0;
    m_bHidden = 0;
    m_bScrollSync = m_Def.m_bScrollSync;
    // Sight is stored in half-blocks of 16 pixels and read as a signed byte: a stored 5 gives 80
    // pixels, and a stored 250 becomes -6 and gives -96.
    m_nSight = HblToPixels(static_cast<int8_t>(m_Def.m_nSight));
    m_dFriction = FrictionFromStop(m_Def.m_nStop);

    m_EffectRun = cCharaEffect{};
    // Effect number 0 means the definition has no character effect to start.
    if (m_Def.m_nCharaEffect != 0) m_EffectRun.Start(m_Def.m_nCharaEffect, m_Def.m_nCharaEffectOpt, m_Def.m_nCharaEffectOpt2);

    m_nInvincible = 0;
    m_listGuard.clear();
    // Forcing rebuilds the timelines even when the set number already equals the one in m_Def.
    SetAnimSet(m_Def.m_nAnimeSet, 1);
    m_listAttached.clear();
    m_bReportToParent = 0;
    m_nReportFlowId = 0;
}

double cChara::FrictionFromStop(int16_t n)
{
    // The stop value is in hundredths, divided by the stage's squared step count: a stop of 50
    // with a scale of 4 gives 0.5 / 4 = 0.125.
    const double dScale = g_Stage.m_dStepsSquared;
    // A stage whose judge values were never derived has no scale yet.
    return dScale > 0 ? n * 0.01 / dScale : n * 0.01;
}

void cChara::SetBodyHitBox(int bBottomAligned, int w, int h)
{
    SetCellBox(m_BodyBox, w, h, m_nDrawOfsX, m_nDrawOfsY, bBottomAligned);
}

int cChara::ChangeHp(int nDelta, int bForce, int bShowGauge)
{
    // An invincible definition ignores damage and zero changes unless bForce is set; healing still
    // applies.
    if (!bForce && nDelta <= 0 && m_Def.m_nInvincible) return 0;
    const int nMax = m_Def.m_nMaxHp;
    // Healing is cut to the room left: with a maximum of 100 and HP 90, +30 becomes +10.
    if (nDelta > 0 && nDelta > nMax - m_nHp) nDelta = nMax - m_nHp;
    m_nHp += nDelta;
    // HP that was already above the maximum and took less damage than the excess is brought back
    // down here.
    if (m_nHp > nMax) m_nHp = nMax;
    // Only this path returns 1, and HP is stored as 0; no gauge starts for a fatal change.
    if (m_nHp <= 0) {
        m_nHp = 0;
        return 1;
    }
    // nDelta is the change after the heal cut, so the gauge shows only what was applied.
    if (bShowGauge) StartHpGauge(nDelta);
    return 0;
}

void cChara::ChangeSp(int nDelta, int bShowGauge)
{
    const int nMax = m_Def.m_nMaxSp;
    // SP has no death result; it is clamped to 0 .. max, and with a maximum of 0 or less the value
    // still changes but no gauge starts.
    if (nDelta > 0 && nDelta > nMax - m_nSp) nDelta = nMax - m_nSp;
    m_nSp += nDelta;
    if (m_nSp > nMax) m_nSp = nMax;
    if (m_nSp < 0) m_nSp = 0;
    if (nMax <= 0) return;
    if (bShowGauge) StartSpGauge(nDelta);
}

namespace {

// A gauge shares out a change over its frames; with no maximum there is no
// gauge to show it on.
void StartGauge(cGauge& gauge, int nDelta, int nValue, int nMax)
{
    if (nDelta == 0 || nMax <= 0) return;
    gauge.nFrames = GAUGE_FRAMES;
    // Widths are in the 50-pixel bar: HP 30 of 100 gives nWidth 15, and a change of -20 gives
    // dChange -10 and dStep -1/6 pixel a frame; the product is taken in long long so a large value
    // times 50 cannot overflow.
    gauge.nWidth = static_cast<int>(static_cast<long long>(nValue) * GAUGE_WIDTH / nMax);
    gauge.dChange = static_cast<double>(nDelta) * GAUGE_WIDTH / nMax;
    gauge.dStep = gauge.dChange * (1.0 / 60);
}

}  // namespace

void cChara::StartHpGauge(int nDelta)
{
    StartGauge(m_HpGauge, nDelta, m_nHp, m_Def.m_nMaxHp);
}

void cChara::StartSpGauge(int nDelta)
{
    StartGauge(m_SpGauge, nDelta, m_nSp, m_Def.m_nMaxSp);
}

void cChara::SetCell(int nCol, int nRow, int bKeepDrawBottom)
{
    SetCellX(nCol);
    SetCellY(nRow, bKeepDrawBottom);
}

void cChara::SetCellX(int nCol)
{
    // Columns count from inside the scroll margin at 32 pixels a cell: column 2 with a 3-cell
    // margin and a base offset of 4 gives x = 164.5.
    m_dX = (nCol + g_pPlayScene->m_ScrollX.nMarginCells) * 32 + m_nBaseDrawOfsX + 0.5;
    // The placement is made at scale 1, then shifted from scale 1 to the current scale, the same
    // new-then-old order that AlignYOnScale takes.
    KeepCenterX(Scale(), 1);
    ClampXToMap();
}

void cChara::SetCellY(int nRow, int bKeepDrawBottom)
{
    // Unlike x, the row position gets no half-pixel offset.
    m_dY = (nRow + g_pPlayScene->m_ScrollY.nMarginCells) * 32 + m_nBaseDrawOfsY;
    AlignYOnScale(Scale(), 1, bKeepDrawBottom);
    ClampYToMap();
}

void cChara::AlignYOnScale(int nNew, int nOld, int bKeepDrawBottom)
{
    // Shifts by the growth d = nNew - nOld: scale 1 to 3 with a base drawing height of 32 and a
    // base offset of 8 moves y by -2*32 + 2*8 = -48 when anchored at the drawing bottom, or by -2
    // times the base height otherwise.
    const int d = nNew - nOld;
    if (d == 0) return;
    int bDrawBottom = bKeepDrawBottom;
    // With m_nRule831 set, the caller's choice is overridden: the bottom anchor is used only when
    // m_nRule261 is 0.
    if (g_System.m_nRule831) bDrawBottom = g_System.m_nRule261 == 0;
    if (bDrawBottom) {
        m_dY = m_dY - d * m_nBaseDrawH + d * m_nBaseDrawOfsY;
    } else {
        m_dY = m_dY - d * m_nBaseHeight;
    }
    ClampYToMap();
}

void cChara::SetCenter(int nCX, int nCY)
{
    SetCenterX(nCX);
    SetCenterY(nCY);
}

void cChara::SetCenter(int nCX, int nCY, cFlowCmdInst* pInst)
{
    SetCenter(nCX, nCY);
    // The overloads that take a command instance also zero both of its step speeds, even when only
    // one axis was placed.
    pInst->dStepX = pInst->dStepY = 0;
}

void cChara::SetCenterX(int nCX)
{
    // Only the drawing centre is moved, by its difference from the target; size and offsets are
    // unchanged.
    m_dX += nCX - DrawCenterX();
    ClampXToMap();
}

void cChara::SetCenterX(int nCX, cFlowCmdInst* pInst)
{
    SetCenterX(nCX);
    pInst->dStepX = pInst->dStepY = 0;
}

void cChara::SetCenterY(int nCY)
{
    m_dY += nCY - DrawCenterY();
    ClampYToMap();
}

void cChara::SetCenterY(int nCY, cFlowCmdInst* pInst)
{
    SetCenterY(nCY);
    pInst->dStepX = pInst->dStepY = 0;
}

void cChara::SetAnimSet(int16_t nSet, int bForce)
{
    // The set is one of the definition's statuses: drawing takes its offsets
    // from there and the stage end carries it on.
    if (!bForce && nSet == m_Def.m_nAnimeSet) return;
    // The set number is written back before the rebuild; with no anime sets in the database, the
    // sequence is left empty.
    m_Def.m_nAnimeSet = nSet;
    m_AnimSeq.Clear();
    const std::vector<cEdAnimeSet>& sets = g_Database.m_vecAnimeSet;
    if (!sets.empty()) {
        // CheckedAt guards the set index. Each anime becomes one pattern whose frame durations are
        // multiplied by 6 and which is closed by a restart step, so durations 2 and 3 give steps
        // of 12 and 18, then the restart.
        for (const cEdAnime& anime : CheckedAt(sets, nSet).m_vecAnime) {
            cAnimTimeline pattern;
            for (const cEdAnimeFrame& frame : anime.m_vecFrame) {
                pattern.push_back(cAnimStep{frame.m_nCell, frame.m_nDuration * 6, 1});
            }
            pattern.push_back(cAnimStep{ANIMSTEP_RESTART, 0, 1});
            m_AnimSeq.m_vecPattern.push_back(std::move(pattern));
        }
    }
    // Playback begins again at the first step of the sequence.
    m_AnimSeq.m_nStepIndex = 0;
    m_AnimSeq.m_nCount = 0;
}

void cChara::SavePrevRect()
{
    // Keeps all four edges so that RestorePrevRect can undo a move completely; left and top hold
    // m_dX and m_dY.
    m_rcPrev.dLeft = m_dX;
    m_rcPrev.dTop = m_dY;
    m_rcPrev.dRight = m_dRight;
    m_rcPrev.dBottom = m_dBottom;
}

void cChara::RestorePrevRect()
{
    m_dX = m_rcPrev.dLeft;
    m_dY = m_rcPrev.dTop;
    m_dRight = m_rcPrev.dRight;
    m_dBottom = m_rcPrev.dBottom;
}
