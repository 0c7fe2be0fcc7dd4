#include "actors/key_match.h"

#include "actors/chara.h"
#include "actors/player_chara.h"
#include "data/system_record.h"
#include "stage/play_scene.h"

#include <algorithm>

namespace {

// A direction key seen by a character facing left: left and right and the
// diagonals swap sides.
int MirrorKey(int nKey)
{
    static constexpr int MIRROR[INPUT_DIR_KEYS] = {0, 2, 1, 3, 4, 7, 8, 5, 6, 9};
    return nKey < INPUT_DIR_KEYS ? MIRROR[nKey] : nKey;
}

}  // namespace

cKeyMatcher::cKeyMatcher(const cInputState& input, int bFacingLeft) : m_Input(input), m_bFacingLeft(bFacingLeft)
{
    for (int i = 0; i < KEY_COND_KEYS; ++i) m_aCursor[i] = cKeyCursor{0, Run(i, 0).nFrames};
}

const std::vector<KEYRUN>* cKeyMatcher::List(int nKey) const
{
    const auto& lists = nKey < INPUT_DIR_KEYS ? m_Input.vDirKeyRuns : m_Input.vButtonKeyRuns;
    const size_t i = static_cast<size_t>(nKey < INPUT_DIR_KEYS ? nKey : nKey - INPUT_DIR_KEYS);
    return i < lists.size() ? &lists[i] : nullptr;
}

KEYRUN cKeyMatcher::Run(int nKey, int p) const
{
    const std::vector<KEYRUN>* pList = List(nKey);
    if (!pList || p < 0 || static_cast<size_t>(p) >= pList->size()) return KEYRUN{0, 0};
    return (*pList)[static_cast<size_t>(p)];
}

int cKeyMatcher::RunCount(int nKey) const
{
    const std::vector<KEYRUN>* pList = List(nKey);
    return pList ? static_cast<int>(std::min<size_t>(pList->size(), INPUT_HISTORY_RUNS)) : 0;
}

int JudgeKeyRun(int bOn, int f, const cEdKeyCond& K, int nState)
{
    if (nState == KEY_PRESSED) {
        if (!bOn) return 0;
        return K.m_bAnyHold ? f > 0 : K.m_nHoldMin <= f && f <= K.m_nHoldMax;
    }
    if (nState == KEY_RELEASED) return !bOn && f > 0;
    return 0;
}

int cKeyMatcher::JudgeKeyStep(const cEdKeyCond& K, int* pSpan) const
{
    int nHits = 0;
    int nMisses = 0;
    int nSpan = 0;
    const size_t nKeys = std::min<size_t>(K.m_vecKeyState.size(), KEY_COND_KEYS);
    for (size_t i = 0; i < nKeys; ++i) {
        const int nState = K.m_vecKeyState[i];
        if (nState == KEY_ANY) continue;
        int nKey = static_cast<int>(i);
        if (K.m_bRelative && m_bFacingLeft) nKey = MirrorKey(nKey);
        const cKeyCursor& cur = m_aCursor[nKey];
        if (!JudgeKeyRun(Run(nKey, cur.p).bOn, cur.f, K, nState)) {
            ++nMisses;
            continue;
        }
        if (nHits == 0 || K.m_nMode == KEYCOND_ONE) nSpan = cur.f;
        else if (K.m_nMode == KEYCOND_ALL) nSpan = std::min(nSpan, cur.f);
        else if (K.m_nMode == KEYCOND_ANY) nSpan = std::max(nSpan, cur.f);
        ++nHits;
    }
    *pSpan = nSpan;
    if (K.m_nMode == KEYCOND_ALL && nMisses) return 0;
    if (K.m_nMode == KEYCOND_ANY && !nHits) return 0;
    if (K.m_nMode == KEYCOND_ONE && nHits != 1) return 0;
    return 1;
}

void cKeyMatcher::ShiftKeyCursors(int d)
{
    // The cursors stop at the oldest and the newest run of their lists, so
    // runs of no frames (a history just reset) end every walk.
    for (int i = 0; i < KEY_COND_KEYS; ++i) {
        cKeyCursor& cur = m_aCursor[i];
        const int nLast = RunCount(i) - 1;
        cur.f += d;
        if (d <= 0) {
            while (cur.f <= 0) {
                if (cur.p >= nLast) {
                    cur.f = 0;
                    break;
                }
                ++cur.p;
                cur.f += Run(i, cur.p).nFrames;
            }
        } else {
            while (cur.f > Run(i, cur.p).nFrames) {
                if (cur.p <= 0) {
                    cur.f = Run(i, 0).nFrames;
                    break;
                }
                --cur.p;
                cur.f -= Run(i, cur.p).nFrames;
            }
        }
    }
}

int JudgeKeyConds(const cFlowRunner& runner, const std::vector<cEdKeyCond*>& K, int T)
{
    const int n = static_cast<int>(K.size());
    if (n == 0 || g_Players.empty() || !g_Players.front().m_pInput) return 0;
    const cChara* pCur = g_pPlayScene->m_pCurChara;
    cKeyMatcher m(*g_Players.front().m_pInput, pCur && pCur->m_nDir == 0);
    int s = 0;
    if (!m.JudgeKeyStep(*K[static_cast<size_t>(n - 1)], &s)) return 0;
    const bool bRepeat = runner.pFlow && runner.pFlow->m_bKeyHold;
    if (bRepeat && runner.bKeyHeld) return 1;
    for (int k = n - 1;;) {
        if (k == 0) return 1;
        m.ShiftKeyCursors(-s);
        --k;
        const cEdKeyCond& step = *K[static_cast<size_t>(k)];
        if (m.JudgeKeyStep(step, &s)) continue;
        if (T == 0) return 0;
        bool bFound = false;
        for (int t = 0; t < T && !bFound; ++t) {
            m.ShiftKeyCursors(-1);
            bFound = m.JudgeKeyStep(step, &s) != 0;
        }
        if (bFound) continue;
        m.ShiftKeyCursors(T + 1);
        if (!m.JudgeKeyStep(step, &s)) return 0;
        int nNextSpan = 0;
        if (!g_System.m_nRule669 && m.JudgeKeyStep(*K[static_cast<size_t>(k + 1)], &nNextSpan)) return 0;
    }
}

int CheckKeyConds(cFlowRunner& runner, cChara& chara)
{
    if (runner.vecKeyCond.empty()) return 1;
    const cEdFlow* pFlow = runner.pFlow;
    const int T = pFlow ? pFlow->m_nKeyWindow : 0;
    if (pFlow && pFlow->m_bKeyHold) {
        const int r = JudgeKeyConds(runner, runner.vecKeyCond, T);
        runner.bKeyHeld = r;
        return r;
    }
    runner.bKeyHeld = 0;
    const int r = JudgeKeyConds(runner, runner.vecKeyCond, T);
    if (!r) {
        runner.bKeyLatched = 0;
        return 0;
    }
    int nResult = 1;
    if (runner.bKeyLatched) {
        // The keys must be let go before the flow fires again; meanwhile an
        // always-flow holds its group.
        nResult = 0;
        if (pFlow && pFlow->m_nTrigger == TRIG_ALWAYS && pFlow->m_nGroup > 0 && pFlow->m_nGroup < FLOW_GROUPS) {
            chara.m_vecGroupRunning[pFlow->m_nGroup] = 1;
            chara.m_vecGroupFinished[pFlow->m_nGroup] = 1;
            chara.m_bGroupRelease = 1;
        }
    }
    runner.bKeyLatched = 1;
    return nResult;
}

int KeyCondHoldsNow(const cInputState& input, const cEdKeyCond& K)
{
    const cKeyMatcher m(input, 0);
    int nHits = 0;
    int nMisses = 0;
    const size_t nKeys = std::min<size_t>(K.m_vecKeyState.size(), KEY_COND_KEYS);
    for (size_t i = 0; i < nKeys; ++i) {
        const int nState = K.m_vecKeyState[i];
        if (nState == KEY_ANY) continue;
        const int bOn = m.Run(static_cast<int>(i), 0).bOn;
        const bool bTrue = nState == KEY_PRESSED ? bOn != 0 : nState == KEY_RELEASED && bOn == 0;
        bTrue ? ++nHits : ++nMisses;
    }
    if (K.m_nMode == KEYCOND_ALL) return nMisses == 0;
    if (K.m_nMode == KEYCOND_ANY) return nHits > 0;
    if (K.m_nMode == KEYCOND_ONE) return nHits == 1;
    return 1;
}

int InputDirIndex(const cInputState& input)
{
    for (size_t i = 0; i + 1 < INPUT_DIR_KEYS && i < input.vDirKeyRuns.size(); ++i) {
        if (!input.vDirKeyRuns[i].empty() && input.vDirKeyRuns[i].front().bOn) return static_cast<int>(i);
    }
    return 0;
}
