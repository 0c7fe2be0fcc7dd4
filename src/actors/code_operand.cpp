// The words of a statement as operands: variables, the statuses of a
// character, the values of the running game and constants, with the range
// an assignment is clamped to and what an assignment brings with it.
#include "actors/chara.h"
#include "actors/code_interp.h"
#include "actors/code_words.h"
#include "actors/player_chara.h"
#include "core/message_box.h"
#include "core/text_number.h"
#include "data/play_record.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "graphics/dd_pictures.h"
#include "stage/play_scene.h"

#include <cstdint>
#include <cstring>

namespace {

// Indices into g_Picture that are handed to MakeSightMask when a player-controlled character's
// sight is assigned.
constexpr int PICTURE_SIGHT_MASK = 65;
constexpr int PICTURE_SIGHT_CIRCLE = 66;
// A lives count of exactly this value is read as unlimited: MakeSysValue then clamps every
// assignment to this same value, so "life" cannot change, and reads it as 0 or as
// UNLIMITED_LIVES_SHOWN depending on g_System.m_nRule819.
constexpr int UNLIMITED_LIVES = 999999;
constexpr int UNLIMITED_LIVES_SHOWN = 100;

// Where a status lives in a character and the range an assignment keeps;
// HP and SP are kept inside the character's maxima at the time of reading.
struct cCodeStatusDef {
    // Returns the address of the status inside the given character, or null when it has none,
    // which MakeStatus turns into an error; the HP and SP rows carry a maximum of 0 that
    // MakeStatus always replaces.
    void* (*pfnStore)(cChara& c);
    int nWidth;
    int nMin;
    int nMax;
};

// The words v1 to v8 reach m_vecVar[1] to m_vecVar[8], and index 0 is never used here; with a
// vector of size 5, v4 is found and v5 gives null.
template <int N>
void* CharaVar(cChara& c)
{
    return c.m_vecVar.size() > N ? &c.m_vecVar[N] : nullptr;
}

// Row i serves the word at index i of g_CodeStatuses, so both must keep the same order, e.g. "hp"
// at index 8 reaches m_nHp; the static_assert in code_words.cpp checks only that the counts agree.
const cCodeStatusDef s_StatusDefs[CODESTATUS_COUNT] = {
    {CharaVar<1>, CODEWIDTH_32, CODE_VALUE_MIN, CODE_VALUE_MAX},
    {CharaVar<2>, CODEWIDTH_32, CODE_VALUE_MIN, CODE_VALUE_MAX},
    {CharaVar<3>, CODEWIDTH_32, CODE_VALUE_MIN, CODE_VALUE_MAX},
    {CharaVar<4>, CODEWIDTH_32, CODE_VALUE_MIN, CODE_VALUE_MAX},
    {CharaVar<5>, CODEWIDTH_32, CODE_VALUE_MIN, CODE_VALUE_MAX},
    {CharaVar<6>, CODEWIDTH_32, CODE_VALUE_MIN, CODE_VALUE_MAX},
    {CharaVar<7>, CODEWIDTH_32, CODE_VALUE_MIN, CODE_VALUE_MAX},
    {CharaVar<8>, CODEWIDTH_32, CODE_VALUE_MIN, CODE_VALUE_MAX},
    {[](cChara& c) -> void* { return &c.m_nHp; }, CODEWIDTH_32, 0, 0},
    {[](cChara& c) -> void* { return &c.m_nSp; }, CODEWIDTH_32, 0, 0},
    {[](cChara& c) -> void* { return &c.m_Def.m_nMaxHp; }, CODEWIDTH_32, 1, CODE_VALUE_MAX},
    {[](cChara& c) -> void* { return &c.m_Def.m_nMaxSp; }, CODEWIDTH_32, 1, CODE_VALUE_MAX},
    {[](cChara& c) -> void* { return &c.m_Def.m_nCid; }, CODEWIDTH_8, 0, 99},
    {[](cChara& c) -> void* { return &c.m_Def.m_nZ; }, CODEWIDTH_8, 0, 7},
    {[](cChara& c) -> void* { return &c.m_Def.m_nMark; }, CODEWIDTH_16, 0, 119},
    {[](cChara& c) -> void* { return &c.m_Def.m_nSight; }, CODEWIDTH_8, 0, 40},
    {[](cChara& c) -> void* { return &c.m_Def.m_nPower; }, CODEWIDTH_32, CODE_VALUE_MIN, CODE_VALUE_MAX},
    {[](cChara& c) -> void* { return &c.m_Def.m_nImp; }, CODEWIDTH_8, -20, 20},
    {[](cChara& c) -> void* { return &c.m_Def.m_nDef; }, CODEWIDTH_32, 0, CODE_VALUE_MAX},
    {[](cChara& c) -> void* { return &c.m_Def.m_nImpd; }, CODEWIDTH_8, 0, 20},
    {[](cChara& c) -> void* { return &c.m_Def.m_nStop; }, CODEWIDTH_16, 0, 200},
    {[](cChara& c) -> void* { return &c.m_Def.m_nGetScore; }, CODEWIDTH_32, CODE_VALUE_MIN, CODE_VALUE_MAX},
};

// Reads a signed value of the given width; 8- and 16-bit values are sign-extended, and any width
// other than the two narrow ones reads 32 bits.
int ReadStore(const void* pStore, int nWidth)
{
    if (nWidth == CODEWIDTH_8) {
        int8_t n;
        std::memcpy(&n, pStore, sizeof n);
        return n;
    }
    if (nWidth == CODEWIDTH_16) {
        int16_t n;
        std::memcpy(&n, pStore, sizeof n);
        return n;
    }
    int32_t n;
    std::memcpy(&n, pStore, sizeof n);
    return n;
}

// The character an object names: false when it names an empty target slot
// (or a hero that is not there); "sys" names none.
bool ResolveObject(int nObject, cChara* pChara, cChara** ppOwner)
{
    *ppOwner = nullptr;
    if (nObject == CODEOBJ_SYS) return true;
    if (nObject == CODEOBJ_MY) {
        *ppOwner = pChara;
        return true;
    }
    if (nObject == CODEOBJ_PL) {
        if (g_Players.empty()) return false;
        *ppOwner = &g_Players.front();
        return true;
    }
    // "tg" and "tg1" both name slot 0, and tg2 to tg4 name slots 1 to 3, e.g. tg3 (object 4) gives
    // slot 4 - 2 = 2.
    const size_t nSlot = nObject == CODEOBJ_TG ? 0 : static_cast<size_t>(nObject - CODEOBJ_TG1);
    // A null pointer in the target list is an empty slot; no box is shown here, but
    // EvalStatement's Fail still marks the run as failed.
    if (!pChara || nSlot >= pChara->m_vecTarget.size() || !pChara->m_vecTarget[nSlot]) return false;
    *ppOwner = pChara->m_vecTarget[nSlot];
    return true;
}

// The word's first letter picks the store: 'C' the common variables of the play record, otherwise
// the play scene's stage variables, which do not exist outside a stage; the rest of the word is
// the index, so "S12" is stage variable 12. Width and range keep the defaults of a freshly reset
// operand.
bool MakeVariable(cCodeOperand& op, const std::string& strWord)
{
    const int n = Atoi(strWord.substr(1));
    std::vector<int32_t>* pVec = nullptr;
    if (strWord[0] == 'C') {
        pVec = &g_PlayRecord.m_vecVar;
    } else if (g_pPlayScene) {
        pVec = &g_pPlayScene->m_vecStageVar;
    }
    // A negative index, one past the end or a missing scene all fail with the same box.
    if (!pVec || n < 0 || static_cast<size_t>(n) >= pVec->size()) {
        ShowErrorBoxF("変数 %s は存在しません！", strWord.c_str());
        return false;
    }
    op.m_nKind = CODEOPERAND_VARIABLE;
    op.m_pStore = &(*pVec)[static_cast<size_t>(n)];
    op.m_nValue = (*pVec)[static_cast<size_t>(n)];
    return true;
}

// Fails when the object names no character ("sys") or when the status has no place in it; the
// value is read now, so later assignments in the same statement do not change this operand.
bool MakeStatus(cCodeOperand& op, int nStatus, cChara* pOwner, const std::string& strWord)
{
    void* pStore = pOwner ? s_StatusDefs[nStatus].pfnStore(*pOwner) : nullptr;
    if (!pStore) {
        ShowErrorBoxF("ステータス %s を持つキャラがいません！", strWord.c_str());
        return false;
    }
    const cCodeStatusDef& def = s_StatusDefs[nStatus];
    op.m_nKind = CODEOPERAND_STATUS;
    op.m_nStatus = nStatus;
    op.m_pOwner = pOwner;
    op.m_pStore = pStore;
    op.m_nWidth = def.nWidth;
    op.m_nValue = ReadStore(pStore, def.nWidth);
    op.m_nMin = def.nMin;
    op.m_nMax = def.nMax;
    // HP and SP are kept inside the owner's current maxima: with a maximum HP of 50, "hp = 80"
    // stores 50.
    if (nStatus == CODESTATUS_HP) op.m_nMax = pOwner->m_Def.m_nMaxHp;
    if (nStatus == CODESTATUS_SP) op.m_nMax = pOwner->m_Def.m_nMaxSp;
    return true;
}

// Every system value is global; the owner is recorded only for the operand's completeness. Only
// "time" needs a running scene.
bool MakeSysValue(cCodeOperand& op, int nSys, cChara* pOwner)
{
    op.m_nKind = CODEOPERAND_SYSVALUE;
    op.m_nSysValue = nSys;
    op.m_pOwner = pOwner;
    int32_t* pStore = nullptr;
    switch (nSys) {
    case CODESYS_TIME:
        if (g_pPlayScene) pStore = &g_pPlayScene->m_nTimeLeft;
        op.m_nMin = 0;
        op.m_nMax = 999;
        break;
    case CODESYS_SCRLX:
    case CODESYS_SCRLY:
        pStore = nSys == CODESYS_SCRLX ? &g_Stage.m_nAutoScrollX : &g_Stage.m_nAutoScrollY;
        op.m_nMin = -480;
        op.m_nMax = 480;
        break;
    case CODESYS_SCORE:
        pStore = &g_PlayRecord.m_nStageScore;
        op.m_nMin = 0;
        op.m_nMax = CODE_VALUE_MAX;
        break;
    // nSys comes from the five-word table, so only "life" reaches this case.
    default:
        pStore = &g_PlayRecord.m_nLives;
        op.m_nMin = 0;
        op.m_nMax = 99;
        break;
    }
    if (!pStore) {
        ShowErrorBoxF("%s はステージの外では使えません！", g_CodeSystemValues[nSys]);
        return false;
    }
    op.m_pStore = pStore;
    op.m_nValue = *pStore;
    if (nSys == CODESYS_LIFE && *pStore == UNLIMITED_LIVES) {
        op.m_nMin = op.m_nMax = UNLIMITED_LIVES;
        op.m_nValue = g_System.m_nRule819 ? 0 : UNLIMITED_LIVES_SHOWN;
    }
    return true;
}

}  // namespace

// The cast keeps the low bits of the width; the narrow rows of s_StatusDefs have ranges that fit
// their widths, so a value clamped by Apply is stored unchanged.
void cCodeOperand::Store(int nValue) const
{
    if (m_nWidth == CODEWIDTH_8) {
        const int8_t n = static_cast<int8_t>(nValue);
        std::memcpy(m_pStore, &n, sizeof n);
    } else if (m_nWidth == CODEWIDTH_16) {
        const int16_t n = static_cast<int16_t>(nValue);
        std::memcpy(m_pStore, &n, sizeof n);
    } else {
        const int32_t n = nValue;
        std::memcpy(m_pStore, &n, sizeof n);
    }
}

// Words are tried in a fixed order: operator, then the object (operators ignore it), variable,
// status, system value and finally a constant. An object that resolves to no character fails even
// a variable or constant word written after it.
bool MakeCodeOperand(cCodeOperand& op, const std::string& strWord, int nObject, cChara* pChara)
{
    op = cCodeOperand();
    const int nOp = FindCodeWord(g_CodeOperators, strWord.c_str());
    if (nOp >= 0) {
        op.m_nKind = CODEOPERAND_OPERATOR;
        op.m_nOp = nOp;
        return true;
    }
    cChara* pOwner = nullptr;
    if (!ResolveObject(nObject, pChara, &pOwner)) return false;
    // Only the first letter is compared, and case counts, so "C5" and "S0" are variables while
    // lowercase words such as "sp", "stop" or "score" go on to the later tables.
    if (FindCodeWord(g_CodeVariables, strWord.substr(0, 1).c_str()) >= 0) return MakeVariable(op, strWord);
    const int nStatus = FindCodeWord(g_CodeStatuses, strWord.c_str());
    if (nStatus >= 0) return MakeStatus(op, nStatus, pOwner, strWord);
    const int nSys = FindCodeWord(g_CodeSystemValues, strWord.c_str());
    if (nSys >= 0) return MakeSysValue(op, nSys, pOwner);
    op.m_nValue = Atoi(strWord);
    return true;
}

// Runs after Apply has stored the clamped value. Changes of the executing character's own HP are
// left to RunCode, which starts its gauges; only another character's HP falling to 0 or below asks
// the scene to check deaths.
void FollowCodeAssignment(const cCodeOperand& op, cChara* pChara)
{
    if (op.m_nKind == CODEOPERAND_SYSVALUE && g_pPlayScene) {
        if (op.m_nSysValue == CODESYS_SCRLX) {
            g_pPlayScene->m_ScrollX.SetSpeed(g_Stage.m_nScrollModeX, g_Stage.m_nAutoScrollX);
        } else if (op.m_nSysValue == CODESYS_SCRLY) {
            g_pPlayScene->m_ScrollY.SetSpeed(g_Stage.m_nScrollModeY, g_Stage.m_nAutoScrollY);
        }
        return;
    }
    if (op.m_nKind != CODEOPERAND_STATUS) return;
    cChara& owner = *op.m_pOwner;
    switch (op.m_nStatus) {
    case CODESTATUS_HP:
        if (&owner != pChara && owner.m_nHp <= 0 && g_pPlayScene) g_pPlayScene->m_bCheckDeaths = 1;
        break;
    // The current value is kept between 1 and the new maximum: HP 80 with "mhp = 50" becomes 50,
    // and an HP of 0 becomes 1.
    case CODESTATUS_MHP: ClampInt(&owner.m_nHp, 1, owner.m_Def.m_nMaxHp); break;
    case CODESTATUS_MSP: ClampInt(&owner.m_nSp, 1, owner.m_Def.m_nMaxSp); break;
    case CODESTATUS_SIGHT:
        // Only a player-controlled character turns its sight into pixels and rebuilds the sight
        // mask.
        if (owner.m_Def.m_nControl == CONTROL_PLAYER) {
            owner.m_nSight = cChara::HblToPixels(static_cast<int8_t>(owner.m_Def.m_nSight));
            if (g_pPlayScene) g_pPlayScene->MakeSightMask(&g_Picture[PICTURE_SIGHT_MASK], &g_Picture[PICTURE_SIGHT_CIRCLE]);
        }
        break;
    default: break;
    }
}
