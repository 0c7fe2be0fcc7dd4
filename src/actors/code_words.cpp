/*
 * Defines the keyword tables that FindCodeWord searches and the level of each operator;
 * FindCodeWord stops at the empty entry, so every table must end with one, and the static_asserts
 * tie the table lengths to the enums.
 */
#include "actors/code_words.h"

#include <cstring>

const char* const g_CodeFunctions[] = {"rand", ""};
const char* const g_CodeOperators[] = {"=", "+", "-", "*", "/", "%", ""};
const char* const g_CodeObjects[] = {"my", "tg", "tg1", "tg2", "tg3", "tg4", "pl", "sys", ""};
const char* const g_CodeVariables[] = {"C", "S", ""};
const char* const g_CodeStatuses[] = {"v1",   "v2",  "v3",   "v4",    "v5",    "v6",  "v7",  "v8",
                                      "hp",   "sp",  "mhp",  "msp",   "cid",   "z",   "mark", "sight",
                                      "power", "imp", "def", "impd", "stop", "getsc", ""};
const char* const g_CodeSystemValues[] = {"time", "scrlx", "scrly", "score", "life", ""};
// "=" is applied last, "+" and "-" in the middle and "*", "/", "%" first, so "1 + 2 * 3" gives 7.
const int g_CodePrecedence[] = {2, 1, 1, 0, 0, 0};

static_assert(sizeof(g_CodeStatuses) / sizeof(g_CodeStatuses[0]) == CODESTATUS_COUNT + 1);
static_assert(sizeof(g_CodeSystemValues) / sizeof(g_CodeSystemValues[0]) == CODESYS_COUNT + 1);
static_assert(sizeof(g_CodePrecedence) / sizeof(g_CodePrecedence[0]) + 1 ==
              sizeof(g_CodeOperators) / sizeof(g_CodeOperators[0]));

int FindCodeWord(const char* const* table, const char* szWord)
{
    for (int i = 0; table[i][0] != '\0'; ++i) {
        if (std::strcmp(table[i], szWord) == 0) return i;
    }
    return -1;
}
