// A statement without parentheses: its words become operands, read at once,
// then the operators are applied level by level, each level from the left.
#include "actors/code_interp.h"
#include "actors/code_words.h"
#include "core/message_box.h"
#include "data/system_record.h"

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Marks the run as failed; callers return its 0, so a failed statement yields 0.
int Fail()
{
    g_bCodeError = 1;
    return 0;
}

// Sums and products wrap as 32-bit arithmetic does.
int Wrap(int64_t n) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(n))); }

// The result of L op R into *pResult; 0 when the statement fails.
int Apply(const cCodeOperand& l, int nOp, const cCodeOperand& r, const std::string& strStatement, cChara* pChara,
          int* pResult)
{
    // Widening to 64 bits makes the sum, difference and product exact before Wrap cuts them to 32
    // bits, so 2147483647 + 1 gives -2147483648.
    const int64_t a = l.m_nValue;
    const int64_t b = r.m_nValue;
    switch (nOp) {
    case CODEOPR_ADD: *pResult = Wrap(a + b); return 1;
    case CODEOPR_SUB: *pResult = Wrap(a - b); return 1;
    case CODEOPR_MUL: *pResult = Wrap(a * b); return 1;
    case CODEOPR_DIV:
    case CODEOPR_MOD:
        if (b == 0) {
            ShowErrorBoxF("0除算が行われました！(%s)", strStatement.c_str());
            return Fail();
        }
        // In 64 bits the smallest int divided by -1 has a value; it wraps back.
        *pResult = Wrap(nOp == CODEOPR_DIV ? a / b : a % b);
        return 1;
    default: break;
    }
    // Only assignment reaches here; its left side must have a store (a variable, status or system
    // value), so a constant or the result of an earlier operation fails.
    if (!l.HasStore()) {
        ShowErrorBoxF("代入先が不正です！");
        return Fail();
    }
    // The right value is clamped into the left operand's range and that clamped value is the
    // result, so "my.z = 9" stores 7 and yields 7.
    int v = r.m_nValue;
    ClampInt(&v, l.m_nMin, l.m_nMax);
    l.Store(v);
    FollowCodeAssignment(l, pChara);
    *pResult = v;
    return 1;
}

// The first operator of the level, or the list's size.
size_t FindOperator(const std::vector<cCodeOperand>& vec, int nLevel)
{
    for (size_t i = 0; i < vec.size(); ++i) {
        if (vec[i].m_nKind == CODEOPERAND_OPERATOR && g_CodePrecedence[vec[i].m_nOp] == nLevel) return i;
    }
    return vec.size();
}

// Level 0 (*, /, %) is applied first, then level 1 (+, -), then level 2 (=), each from the
// leftmost operator, rescanning after each replacement: "S0 = 2 + 3 * 4" gives 12, then 14, then
// assigns 14.
int Reduce(std::vector<cCodeOperand>& vec, const std::string& strStatement, cChara* pChara)
{
    int nResult = 0;
    int bApplied = 0;
    for (int nLevel = 0; nLevel < CODE_LEVELS; ++nLevel) {
        for (size_t i = FindOperator(vec, nLevel); i < vec.size(); i = FindOperator(vec, nLevel)) {
            const int nOp = vec[i].m_nOp;
            // Each operator needs a non-operator on both sides; "1 + * 2" and a trailing "+" fail.
            if (i == 0 || i + 1 >= vec.size() || vec[i - 1].m_nKind == CODEOPERAND_OPERATOR ||
                vec[i + 1].m_nKind == CODEOPERAND_OPERATOR) {
                ShowErrorBoxF("演算子 \"%s\" の左右に値がありません！(%s)", g_CodeOperators[nOp], strStatement.c_str());
                return Fail();
            }
            if (!Apply(vec[i - 1], nOp, vec[i + 1], strStatement, pChara, &nResult)) return 0;
            bApplied = 1;
            const auto itFirst = vec.begin() + static_cast<std::ptrdiff_t>(i - 1);
            // Without g_System.m_nRule752 the left operand and the operator are removed and the
            // right operand becomes the result, so "1 + 2" shrinks to one element 3; with it only
            // the left operand is removed, the operator becomes the result and the right operand
            // stays after it.
            const auto itLast = itFirst + (g_System.m_nRule752 ? 2 : 3);
            *vec.erase(itFirst, itLast - 1) = cCodeOperand(nResult);
        }
    }
    // With no operator the statement's value is its last operand, and an empty statement gives 0.
    if (bApplied) return nResult;
    return vec.empty() ? 0 : vec.back().m_nValue;
}

}  // namespace

// Words are split at spaces; a prefix ending in "." that names an object applies to the next
// completed word only, after which the object falls back to "my".
int EvalStatement(const std::string& strStatement, cChara* pChara)
{
    std::vector<cCodeOperand> vec;
    std::string strWord;
    int nObject = CODEOBJ_MY;
    int nWordsSinceDot = 0;
    for (size_t i = 0; i <= strStatement.size(); ++i) {
        // One step past the end acts as a space, so the last word is completed.
        const char c = i < strStatement.size() ? strStatement[i] : ' ';
        if (c == ' ') {
            if (strWord.empty()) continue;
            cCodeOperand op;
            if (!MakeCodeOperand(op, strWord, nObject, pChara)) return Fail();
            vec.push_back(op);
            nObject = CODEOBJ_MY;
            ++nWordsSinceDot;
            strWord.clear();
        } else if (c == '.') {
            const int n = FindCodeWord(g_CodeObjects, strWord.c_str());
            if (n >= 0) {
                nObject = n;
            } else if (nWordsSinceDot == 0) {
                ShowErrorBoxF("オブジェクト \"%s.\" が認識できません！", strWord.c_str());
                return Fail();
            }
            nWordsSinceDot = 0;
            strWord.clear();
        } else {
            strWord += c;
        }
    }
    return Reduce(vec, strStatement, pChara);
}
