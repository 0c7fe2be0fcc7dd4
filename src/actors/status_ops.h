#pragma once
// The status machinery shared by the status operation of flows and items and
// the status condition: the statuses of characters and of the system, where
// a value of an operation or a condition is read from, the calculation
// operators and the per-cent rule. The operators work at the target's
// width and clamp to its range.
#include "actors/int_calc.h"

#include <cstdint>
#include <vector>

class cChara;

// The operator of a status operation.
enum CalcOp : int {
    CALC_SET = 0,
    CALC_ADD = 1,
    CALC_SUB = 2,
    CALC_MUL = 3,
    CALC_DIV = 4,
    CALC_MOD = 5,
    CALC_PERCENT = 6,
};

// The width a status is stored at: its operand is cut to it first.
enum StatusWidth : int {
    WIDTH_INT = 0,
    WIDTH_8 = 8,
    WIDTH_16 = 16,
};

// Operand kinds and the objects a status belongs to.
enum OperandKind : int { OPERAND_CONST = 0, OPERAND_RANDOM = 1, OPERAND_STATUS = 2, OPERAND_VAR = 3 };
enum StatusObject : int { OBJECT_SELF = 0, OBJECT_SYSTEM = 5 };

// Character statuses and system statuses.
enum StatusKind : int {
    CSTATUS_VAR = 0,
    CSTATUS_HP = 1,
    CSTATUS_SP = 2,
    CSTATUS_MAX_HP = 3,
    CSTATUS_MAX_SP = 4,
    CSTATUS_SIGHT = 8,
    CSTATUS_STOP = 13,
    CSTATUS_COUNT = 15,
};
enum SystemStatus : int {
    SYSSTAT_TIME = 0,
    SYSSTAT_SCROLL_X = 1,
    SYSSTAT_SCROLL_Y = 2,
    SYSSTAT_SCORE = 3,
    SYSSTAT_LIVES = 4,
    SYSSTAT_COUNT = 5,
};

// Width and range of a status.
struct cStatusRange {
    int nWidth;
    int32_t nLo;
    int32_t nHi;
};
extern const cStatusRange g_aCharaStatusRange[CSTATUS_COUNT];
extern const cStatusRange g_aSystemStatusRange[SYSSTAT_COUNT];

// x cut to the width: 8 and 16 bits keep the low bits as a signed value; an
// int saturates at the 32-bit bounds.
int64_t CutToWidth(int64_t x, int nWidth);
// v op x at the width (x cut to it first), clamped to lo..hi. Sums,
// differences, products and per cents are held at the width and wrap there
// before the clamp; a product that overflowed the width saturates by the
// signs of v and x. Division and remainder by 0 and unknown operators leave
// v (clamped).
int32_t ApplyCalcOp(int nOp, int64_t v, int64_t x, int nWidth, int32_t nLo, int32_t nHi);

// Where a value is read from: a constant, a random number between two
// bounds, a status of a character or of the system, or a variable.
struct cValueSource {
    int nKind = OPERAND_CONST;
    int32_t nConst = 0;
    int32_t nRandA = 0;
    int32_t nRandB = 0;
    int nScope = 0;
    int nIndex = 0;
    int nObject = 0;
    int nStatus = 0;
};
// 1 and *pOut when the value can be read: an empty target slot, a status
// outside the tables or the sight of a computer character make it 0.
int ReadValue(cChara& self, const cValueSource& src, int64_t* pOut);

// The character an object names: the character itself or one of its
// targets; null for an empty slot or an object that names no character.
cChara* StatusObjectChara(cChara& self, int nObject);
// A common (scope 0) or stage (scope 1) variable; null for another scope.
// A bad index follows the checked-access rule; an empty list gives null.
int32_t* ScopeVariable(int nScope, int nIndex);
int32_t* IndexedVariable(std::vector<int32_t>& vars, int nIndex);
// A character status as stored (8- and 16-bit ones as signed values); 0
// and no value for a status outside the tables or a missing variable.
int ReadCharaStatus(cChara& c, int nStatus, int nIndex, int64_t* pOut);
// A character status as the operand of an operation or a condition reads
// it: a computer character has no sight to give, and reading how easily it
// stops brings its friction up to date.
int ReadCharaOperand(cChara& c, int nStatus, int nIndex, int64_t* pOut);
// A system status as the operand of an operation reads it: no time while
// there is no time limit, unlimited lives as 100 (or 0 by the system's rule).
int ReadSystemStatus(int nStatus, int64_t* pOut);

class cEdCommand;
// The status operation of a command (flow kind ステータスの操作 and the item
// kind of the same name) for the executing character.
void ExecStatusOp(cChara& chara, const cEdCommand& cmd);
