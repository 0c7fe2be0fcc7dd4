#pragma once
// The arrangeable parameters of the command kinds: per unified kind (kind +
// 15 x family) the parameters an アレンジ command can change, with the
// editor's label, the range a changed value is kept in and the field of the
// command it stands for, and the access to those fields.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class cEdCommand;
class cEdMove;
class cEdShot;

constexpr int ARRANGE_KINDS = 40;
// What a formation- or trajectory-specific parameter accepts when the
// shot vocabulary has no row for it.
constexpr int32_t ARRANGE_SHOT_KIND_MAX = 2147483647;

// The parameters of an arrange entry (the アレンジ command's own).
enum ArrangeEntryParam : int {
    ARRANGE_KIND = 0,
    ARRANGE_NUMBER = 1,
    ARRANGE_OPERATION = 2,
    ARRANGE_VAR_KIND = 3,
    ARRANGE_VAR_NUMBER = 4,
    ARRANGE_ENTRY_PARAMS = 5,
};

enum ArrangeOperation : int32_t {
    ARRANGEOP_SET = 0,
    ARRANGEOP_ADD = 1,
    ARRANGEOP_SUB = 2,
    ARRANGEOP_MUL = 3,
    ARRANGEOP_DIV = 4,
    ARRANGEOP_MOD = 5,
    ARRANGEOP_PERCENT = 6,
};

enum ArrangeVarKind : int32_t {
    ARRANGEVAR_COMMON = 0,
    ARRANGEVAR_STAGE = 1,
    ARRANGEVAR_CHARA = 2,
};

class cArrangeDef {
public:
    // A null label assigns the empty string.
    void Set(const char* szLabel, int nMin, int nMax);

    std::string strLabel;
    int nMin = 0;
    int nMax = 0;
};

// Getter (out value, parameter number, command) and setter (value,
// parameter number, command): a parameter number the kind does not list, or
// a field of a part the command lacks, does nothing (the getter leaves the
// value as it was and reports 0).
using ArrangeGetter = int (*)(int* pValue, int nNumber, const cEdCommand& cmd);
using ArrangeSetter = int (*)(int nValue, int nNumber, cEdCommand& cmd);

extern std::vector<std::vector<cArrangeDef>> g_ArrangeDefs;
extern const std::array<ArrangeGetter, ARRANGE_KINDS> g_ArrangeGetters;
extern const std::array<ArrangeSetter, ARRANGE_KINDS> g_ArrangeSetters;

// Fills g_ArrangeDefs; run once at start-up.
void BuildArrangeDefs();

// The unified kind of a command.
int UnifiedKind(const cEdCommand& cmd);
// The range of parameter nNumber of the command: from the shot vocabulary
// for the formation- and trajectory-specific parameters of a shot part,
// otherwise the definition's; false when the kind does not list the
// parameter.
bool ArrangeRange(const cEdCommand& cmd, int nNumber, int* pMin, int* pMax);
