// The textual pass of the statement language: groups in parentheses and
// calls of "rand" are evaluated from left to right, inner ones first, and
// their values are written back into the text as decimal numbers before
// the statement's own words are read.
#include "actors/chara.h"
#include "actors/code_interp.h"
#include "actors/code_words.h"
#include "core/message_box.h"
#include "core/random.h"

#include <string>
#include <vector>

int g_bCodeError = 0;

namespace {

// The position of the ")" that closes the "(" at p, or npos.
size_t FindClosing(const std::string& t, size_t p)
{
    int nDepth = 0;
    for (size_t i = p + 1; i < t.size(); ++i) {
        if (t[i] == '(') {
            ++nDepth;
        } else if (t[i] == ')') {
            if (nDepth == 0) return i;
            --nDepth;
        }
    }
    return std::string::npos;
}

// The text between the parentheses cut at its commas that are not inside
// nested parentheses.
std::vector<std::string> SplitArguments(const std::string& s)
{
    std::vector<std::string> vecPiece(1);
    int nDepth = 0;
    for (char c : s) {
        if (c == '(') ++nDepth;
        if (c == ')') --nDepth;
        if (c == ',' && nDepth == 0) {
            vecPiece.emplace_back();
        } else {
            vecPiece.back() += c;
        }
    }
    return vecPiece;
}

int ParseCodeAt(const std::string& strText, cChara* pChara, int nDepth);

// A call of a function: 1 with its value in *pValue, 0 when the text fails.
int CallFunction(const std::string& strName, const std::string& strArgs, cChara* pChara, int nDepth, int* pValue)
{
    std::vector<int> vecArg;
    for (const std::string& piece : SplitArguments(strArgs)) {
        if (!piece.empty()) vecArg.push_back(ParseCodeAt(piece, pChara, nDepth + 1));
    }
    if (vecArg.size() != 2) {
        ShowErrorBoxF("関数 %s の引数が不正です！", strName.c_str());
        g_bCodeError = 1;
        return 0;
    }
    *pValue = RandomRange(vecArg[0], vecArg[1]);
    return 1;
}

int ParseCodeAt(const std::string& strText, cChara* pChara, int nDepth)
{
    if (nDepth > CODE_MAX_NESTING) {
        ShowErrorBoxF("括弧の入れ子が深すぎます！");
        g_bCodeError = 1;
        return 0;
    }
    std::string t = strText;
    size_t p = 0;
    size_t w = 0;
    while (p < t.size()) {
        if (t[p] == ' ') {
            w = ++p;
            continue;
        }
        if (t[p] != '(') {
            ++p;
            continue;
        }
        const size_t nClose = FindClosing(t, p);
        if (nClose == std::string::npos) {
            ShowErrorBoxF("\")\"が見つかりません！");
            g_bCodeError = 1;
            return 0;
        }
        const std::string strInner = t.substr(p + 1, nClose - p - 1);
        if (p == w) {
            const int v = ParseCodeAt(strInner, pChara, nDepth + 1);
            t = t.substr(0, p) + std::to_string(v) + t.substr(nClose + 1);
            continue;
        }
        std::string strWord = t.substr(w, p - w);
        strWord = strWord.substr(0, strWord.find(')'));
        if (FindCodeWord(g_CodeFunctions, strWord.c_str()) < 0) {
            ++p;
            continue;
        }
        int v = 0;
        if (!CallFunction(strWord, strInner, pChara, nDepth, &v)) return 0;
        t = t.substr(0, w) + std::to_string(v) + t.substr(nClose + 1);
        p = w;
    }
    return EvalStatement(t, pChara);
}

}  // namespace

int ParseCode(const std::string& strText, cChara* pChara) { return ParseCodeAt(strText, pChara, 0); }

int RunCode(const std::string& strText, cChara* pChara)
{
    g_bCodeError = 0;
    const int nOldHp = pChara ? pChara->m_nHp : 0;
    const int nOldSp = pChara ? pChara->m_nSp : 0;
    ParseCode(strText, pChara);
    if (g_bCodeError) return 0;
    if (pChara) {
        if (pChara->m_nHp != nOldHp) pChara->StartHpGauge(pChara->m_nHp - nOldHp);
        if (pChara->m_nSp != nOldSp) pChara->StartSpGauge(pChara->m_nSp - nOldSp);
    }
    return 1;
}

int ClampInt(int* p, int lo, int hi)
{
    if (*p < lo) *p = lo;
    if (*p > hi) *p = hi;
    return *p;
}
