#pragma once
// The code-execution command's statement language: one statement of integer
// words over the common and stage variables, the statuses of a character,
// of its targets and of the hero, and five values of the running game, with
// four arithmetic operators, the remainder and assignment on three levels,
// groups in parentheses and the function "rand". Every error shows a box
// and makes the run fail; what was assigned before it stays assigned.
#include <string>
#include <vector>

class cChara;

enum CodeOperandKind : int {
    CODEOPERAND_CONST = 0,
    CODEOPERAND_VARIABLE = 1,
    CODEOPERAND_STATUS = 2,
    CODEOPERAND_SYSVALUE = 3,
    CODEOPERAND_OPERATOR = 4,
};

// Storage widths of an operand.
enum CodeWidth : int {
    CODEWIDTH_8 = 0,
    CODEWIDTH_16 = 2,
    CODEWIDTH_32 = 4,
};

constexpr int CODE_VALUE_MIN = -999999;
constexpr int CODE_VALUE_MAX = 999999;
// Groups and calls nest at most this deep; deeper is an error of the text.
constexpr int CODE_MAX_NESTING = 64;

// One element of a statement's operand list.
class cCodeOperand {
public:
    cCodeOperand() = default;
    // A constant or the result of an operation.
    explicit cCodeOperand(int nValue) : m_nKind(CODEOPERAND_CONST), m_nValue(nValue) {}

    int HasStore() const { return m_pStore != nullptr; }
    // Writes the value at the operand's width.
    void Store(int nValue) const;

    int m_nKind = CODEOPERAND_CONST;
    int m_nValue = 0;
    void* m_pStore = nullptr;
    int m_nWidth = CODEWIDTH_32;
    int m_nOp = 0;
    int m_nMin = CODE_VALUE_MIN;
    int m_nMax = CODE_VALUE_MAX;
    int m_nStatus = 0;
    int m_nSysValue = 0;
    cChara* m_pOwner = nullptr;
};

// Set by every error of a run; cleared when a run starts.
extern int g_bCodeError;

// Runs the text for the character: 1 when it ran without error. HP and SP
// changes of the executing character start its gauges.
int RunCode(const std::string& strText, cChara* pChara);
// The value of a text with its groups and calls; 0 after an error.
int ParseCode(const std::string& strText, cChara* pChara);
// The value of a statement without parentheses; 0 after an error.
int EvalStatement(const std::string& strStatement, cChara* pChara);
int ClampInt(int* p, int lo, int hi);

// The operand a completed word stands for, read with the object nObject
// (an index of g_CodeObjects); false when the statement fails.
bool MakeCodeOperand(cCodeOperand& op, const std::string& strWord, int nObject, cChara* pChara);
// What an assignment to the operand brings with it (deaths to judge, HP
// and SP kept inside a new maximum, the sight, the scroll speeds).
void FollowCodeAssignment(const cCodeOperand& op, cChara* pChara);
