#pragma once
// The keyword tables of the statement language, each ended by an empty
// string; a word matches an entry only when it is equal to it, case included.

enum CodeObject : int {
    CODEOBJ_MY = 0,
    CODEOBJ_TG = 1,
    CODEOBJ_TG1 = 2,
    CODEOBJ_TG4 = 5,
    CODEOBJ_PL = 6,
    CODEOBJ_SYS = 7,
};

enum CodeOperator : int {
    CODEOPR_ASSIGN = 0,
    CODEOPR_ADD = 1,
    CODEOPR_SUB = 2,
    CODEOPR_MUL = 3,
    CODEOPR_DIV = 4,
    CODEOPR_MOD = 5,
};

enum CodeStatus : int {
    CODESTATUS_V1 = 0,
    CODESTATUS_V8 = 7,
    CODESTATUS_HP = 8,
    CODESTATUS_SP = 9,
    CODESTATUS_MHP = 10,
    CODESTATUS_MSP = 11,
    CODESTATUS_SIGHT = 15,
    CODESTATUS_COUNT = 22,
};

enum CodeSysValue : int {
    CODESYS_TIME = 0,
    CODESYS_SCRLX = 1,
    CODESYS_SCRLY = 2,
    CODESYS_SCORE = 3,
    CODESYS_LIFE = 4,
    CODESYS_COUNT = 5,
};

constexpr int CODE_LEVELS = 3;

extern const char* const g_CodeFunctions[];
extern const char* const g_CodeOperators[];
extern const char* const g_CodeObjects[];
extern const char* const g_CodeVariables[];
extern const char* const g_CodeStatuses[];
extern const char* const g_CodeSystemValues[];
// The level of each operator, in the operator table's order; level 0 is
// applied first.
extern const int g_CodePrecedence[];

// The index of the word in a table, or -1.
int FindCodeWord(const char* const* table, const char* szWord);
