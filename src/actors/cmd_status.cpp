// The status operation (ステータスの操作) of flows and items, and the flow
// command that hands the hero a palette item (アイテムの取得).
#include "actors/cmd_executors.h"

#include "actors/chara.h"
#include "actors/flow_runner.h"
#include "actors/item_commands.h"
#include "actors/player_chara.h"
#include "actors/status_access.h"
#include "actors/status_ops.h"
#include "data/item_def.h"
#include "data/play_record.h"
#include "data/stage_data.h"
#include "graphics/dd_pictures.h"
#include "stage/play_scene.h"

namespace {

// Parameters of the status operation.
enum StatusOpParam : int {
    P_TARGET_KIND = 0,  // 0 a status, 1 a variable
    P_VAR_SCOPE,
    P_VAR_INDEX,
    P_OBJECT,
    // P_OBJECT is either OBJECT_SYSTEM, for the system statuses, or a character choice resolved by
    // StatusObjectChara; P_STATUS then indexes that side's status tables.
    P_STATUS,
    P_OPERATOR,
    P_OPERAND_KIND,
    // P_OPERAND_KIND through P_OPERAND_STATUS are copied one for one into a cValueSource, and
    // ReadValue turns them into the operand x.
    P_OPERAND_CONST,
    P_RANDOM_A,
    P_RANDOM_B,
    P_OPERAND_SCOPE,
    P_OPERAND_INDEX,
    P_OPERAND_OBJECT,
    P_OPERAND_STATUS,
    P_PERCENT,
    // P_HP_MODE is read only for HP and SP, which ignore P_PERCENT.
    P_HP_MODE,
    P_GAUGE,
    // When set, a target whose m_nInvincible is not 0 is left untouched.
    P_SKIP_INVINCIBLE,
};

// HpSpOperand rejects any other mode value, and the HP or SP change is then skipped.
enum HpCalcMode : int { HPMODE_PLAIN = 0, HPMODE_OF_MAX = 1, HPMODE_OF_CURRENT = 2 };

// The sight mask and its circle work picture.
constexpr int PICTURE_SIGHT_MASK = 65;
constexpr int PICTURE_SIGHT_CIRCLE = 66;

// Any index outside the list reads 0; a negative one becomes huge after the cast. For example, a
// command with five parameters reads P_PERCENT (14) as 0.
int Param(const cEdCommand& cmd, int i)
{
    return static_cast<size_t>(i) < cmd.m_vecParam.size() ? cmd.m_vecParam[static_cast<size_t>(i)] : 0;
}

// With the per-cent switch the operand is that per cent of the current value.
int64_t PercentOperand(const cEdCommand& cmd, int64_t nCurrent, int64_t x)
{
    return Param(cmd, P_PERCENT) ? PercentOf(nCurrent, x) : x;
}

int32_t Apply(const cEdCommand& cmd, int64_t v, int64_t x, const cStatusRange& range)
{
    // The operator comes from P_OPERATOR, and the status's width and bounds go with it, so every
    // operation stores an int32_t within that status's range.
    return ApplyCalcOp(Param(cmd, P_OPERATOR), v, x, range.nWidth, range.nLo, range.nHi);
}

void ChangeVariable(const cEdCommand& cmd, int32_t* pVar, int64_t x)
{
    // A null variable pointer, as the scope or index lookup may give, changes nothing.
    if (!pVar) return;
    *pVar = Apply(cmd, *pVar, PercentOperand(cmd, *pVar, x), g_aCharaStatusRange[CSTATUS_VAR]);
}

void ChangeSystemStatus(const cEdCommand& cmd, int nStatus, int64_t x)
{
    int64_t nCurrent = 0;
    // Checked before g_aSystemStatusRange is indexed.
    if (nStatus < 0 || nStatus >= SYSSTAT_COUNT) return;
    cPlayScene& scene = *g_pPlayScene;
    const cStatusRange& range = g_aSystemStatusRange[nStatus];
    switch (nStatus) {
    case SYSSTAT_TIME:
        scene.m_nTimeLeft = Apply(cmd, scene.m_nTimeLeft, PercentOperand(cmd, scene.m_nTimeLeft, x), range);
        break;
    case SYSSTAT_SCROLL_X:
    case SYSSTAT_SCROLL_Y: {
        const bool bX = nStatus == SYSSTAT_SCROLL_X;
        int32_t& nSpeed = bX ? g_Stage.m_nAutoScrollX : g_Stage.m_nAutoScrollY;
        nCurrent = nSpeed;
        nSpeed = Apply(cmd, nCurrent, PercentOperand(cmd, nCurrent, x), range);
        // The axis takes the stage's scroll mode and the new speed at once, so auto scrolling
        // follows the change without waiting.
        cScrollAxis& axis = bX ? scene.m_ScrollX : scene.m_ScrollY;
        axis.SetSpeed(bX ? g_Stage.m_nScrollModeX : g_Stage.m_nScrollModeY, nSpeed);
        break;
    }
    case SYSSTAT_SCORE: {
        int32_t& nScore = g_PlayRecord.m_nStageScore;
        nScore = Apply(cmd, nScore, PercentOperand(cmd, nScore, x), range);
        break;
    }
    case SYSSTAT_LIVES: {
        int32_t& nLives = g_PlayRecord.m_nLives;
        // Unlimited lives stay unlimited; no operation turns them into a count.
        if (nLives == LIVES_UNLIMITED) break;
        nLives = Apply(cmd, nLives, PercentOperand(cmd, nLives, x), range);
        break;
    }
    default: break;
    }
}

// The operand of HP or SP by its mode; no value for an unknown mode.
bool HpSpOperand(const cEdCommand& cmd, int64_t nMax, int64_t nCurrent, int64_t x, int64_t* pOut)
{
    switch (Param(cmd, P_HP_MODE)) {
    case HPMODE_PLAIN: *pOut = x; return true;
    case HPMODE_OF_MAX: *pOut = PercentOf(nMax, x); return true;
    case HPMODE_OF_CURRENT: *pOut = PercentOf(nCurrent, x); return true;
    default: return false;
    }
}

void ChangeCharaStatus(cChara& self, cChara& c, const cEdCommand& cmd, int nStatus, int64_t x)
{
    // Only a change to a character other than the acting one asks for the death check, and only
    // when its HP is at or below 0.
    const bool bOther = &c != &self;
    const auto markDeaths = [&] {
        if (bOther && c.m_nHp <= 0) g_pPlayScene->m_bCheckDeaths = 1;
    };
    const cStatusRange& range = g_aCharaStatusRange[nStatus];
    int64_t xs = 0;
    switch (nStatus) {
    case CSTATUS_VAR:
        ChangeVariable(cmd, IndexedVariable(c.m_vecVar, Param(cmd, P_VAR_INDEX)), x);
        return;
    case CSTATUS_HP:
        if (!HpSpOperand(cmd, c.m_Def.m_nMaxHp, c.m_nHp, x, &xs)) return;
        // ChangeHp takes a difference, not the new value: with HP 30 and Apply giving 50, it
        // receives +20.
        c.ChangeHp(Apply(cmd, c.m_nHp, xs, range) - c.m_nHp, 1, Param(cmd, P_GAUGE));
        markDeaths();
        return;
    case CSTATUS_SP:
        if (!HpSpOperand(cmd, c.m_Def.m_nMaxSp, c.m_nSp, x, &xs)) return;
        c.ChangeSp(Apply(cmd, c.m_nSp, xs, range) - c.m_nSp, Param(cmd, P_GAUGE));
        return;
    case CSTATUS_MAX_HP:
        c.m_Def.m_nMaxHp = Apply(cmd, c.m_Def.m_nMaxHp, PercentOperand(cmd, c.m_Def.m_nMaxHp, x), range);
        // Lowering the maximum pulls the current HP down with it, which can reach 0, hence the
        // death mark.
        if (c.m_nHp > c.m_Def.m_nMaxHp) c.m_nHp = c.m_Def.m_nMaxHp;
        markDeaths();
        return;
    case CSTATUS_MAX_SP:
        c.m_Def.m_nMaxSp = Apply(cmd, c.m_Def.m_nMaxSp, PercentOperand(cmd, c.m_Def.m_nMaxSp, x), range);
        if (c.m_nSp > c.m_Def.m_nMaxSp) c.m_nSp = c.m_Def.m_nMaxSp;
        return;
    default: break;
    }
    // Every status without its own case goes through the getter and setter table, indexed by the
    // same status number.
    const cCharaStatusField& field = g_aCharaStatusField[nStatus];
    const int64_t v = field.pfnGet(c);
    const int32_t n = Apply(cmd, v, PercentOperand(cmd, v, x), range);
    field.pfnSet(c, n);
    // Every character keeps its new sight for the conditions that read it;
    // only a player-controlled one sees through the sight mask.
    if (nStatus == CSTATUS_SIGHT && c.m_nControl == CONTROL_PLAYER) {
        // The new value's low byte, read as signed, becomes the pixel sight; the mask is then
        // rebuilt from the two sight pictures.
        c.m_nSight = cChara::HblToPixels(static_cast<int8_t>(n));
        g_pPlayScene->MakeSightMask(&g_Picture[PICTURE_SIGHT_MASK], &g_Picture[PICTURE_SIGHT_CIRCLE]);
    } else if (nStatus == CSTATUS_STOP) {
        // The stop value's low 16 bits, read as signed, set the friction.
        c.m_dFriction = cChara::FrictionFromStop(static_cast<int16_t>(n));
    }
}

}  // namespace

void ExecStatusOp(cChara& chara, const cEdCommand& cmd)
{
    if (!g_pPlayScene) return;
    cValueSource src;
    src.nKind = Param(cmd, P_OPERAND_KIND);
    src.nConst = Param(cmd, P_OPERAND_CONST);
    src.nRandA = Param(cmd, P_RANDOM_A);
    src.nRandB = Param(cmd, P_RANDOM_B);
    src.nScope = Param(cmd, P_OPERAND_SCOPE);
    src.nIndex = Param(cmd, P_OPERAND_INDEX);
    src.nObject = Param(cmd, P_OPERAND_OBJECT);
    src.nStatus = Param(cmd, P_OPERAND_STATUS);
    int64_t x = 0;
    // If no operand can be read, nothing changes.
    if (!ReadValue(chara, src, &x)) return;
    const int nTargetKind = Param(cmd, P_TARGET_KIND);
    if (nTargetKind == 1) {
        ChangeVariable(cmd, ScopeVariable(Param(cmd, P_VAR_SCOPE), Param(cmd, P_VAR_INDEX)), x);
        return;
    }
    // Target kinds other than 0 and 1 do nothing.
    if (nTargetKind != 0) return;
    const int nObject = Param(cmd, P_OBJECT), nStatus = Param(cmd, P_STATUS);
    if (nObject == OBJECT_SYSTEM) {
        ChangeSystemStatus(cmd, nStatus, x);
        return;
    }
    cChara* pTarget = StatusObjectChara(chara, nObject);
    // The status number is checked here because ChangeCharaStatus indexes its tables without a
    // check.
    if (!pTarget || nStatus < 0 || nStatus >= CSTATUS_COUNT) return;
    if (Param(cmd, P_SKIP_INVINCIBLE) && pTarget->m_Def.m_nInvincible != 0) return;
    ChangeCharaStatus(chara, *pTarget, cmd, nStatus, x);
}

int ExecStatusOp(cChara* pChara, cFlowCmdInst& inst)
{
    // Always returns 0, whether or not anything changed.
    if (pChara && inst.pCmd) ExecStatusOp(*pChara, *inst.pCmd);
    return 0;
}

int ExecGetItem(cChara*, cFlowCmdInst& inst)
{
    if (!inst.pCmd || !g_pPlayScene || g_Players.empty()) return 0;
    const int nPalette = Param(*inst.pCmd, 0);
    // Only palettes 0 and 1 exist; they are passed to GetPaletteItem as 1 and 2.
    if (nPalette != 0 && nPalette != 1) return 0;
    cEdItem* pItem = GetPaletteItem(nPalette + 1, Param(*inst.pCmd, 1));
    if (!pItem) return 0;
    // The item's commands act on the first player, and their result overwrites the scene's goal.
    g_pPlayScene->m_nGoal = ExecItemCommands(g_Players.front(), pItem->m_vecCommand);
    return 0;
}
