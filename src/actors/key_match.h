#pragma once
// Matching a flow's key sequence against the hero's key histories: each of
// the nineteen keys (ten direction lists, nine button lists) has a list of
// runs, newest first; a cursor per key walks back through them while the
// steps of the sequence are matched from the newest to the oldest.
#include "data/key_cond.h"
#include "input/input_state.h"

#include <vector>

class cChara;
class cFlowRunner;

struct cKeyCursor {
    int p;  // run index, 0 the newest
    int f;  // frames of that run at or before the cursor
};

class cKeyMatcher {
public:
    // Cursors at the newest frame of each key's history.
    explicit cKeyMatcher(const cInputState& input, int bFacingLeft);

    // Whether step K holds at the cursors; *pSpan gets its span.
    int JudgeKeyStep(const cEdKeyCond& K, int* pSpan) const;
    // Moves every cursor d frames (back when d <= 0, forward otherwise).
    void ShiftKeyCursors(int d);

    // Run p of key i, {0, 0} beyond its list.
    KEYRUN Run(int nKey, int p) const;

    cKeyCursor m_aCursor[KEY_COND_KEYS];

private:
    // The run list of key i; null when the history has no such list.
    const std::vector<KEYRUN>* List(int nKey) const;
    int RunCount(int nKey) const;

    const cInputState& m_Input;
    int m_bFacingLeft;
};

int JudgeKeyRun(int bOn, int f, const cEdKeyCond& K, int nState);
// The key conditions of the flow against the hero's input, with the flow's
// tolerance and repeat mode.
int JudgeKeyConds(const cFlowRunner& runner, const std::vector<cEdKeyCond*>& K, int T);
// The repeat and edge modes around JudgeKeyConds; chara owns the runner.
int CheckKeyConds(cFlowRunner& runner, cChara& chara);
// The combination mode over the current state of the tested keys.
int KeyCondHoldsNow(const cInputState& input, const cEdKeyCond& K);
// The current direction as a direction-list index (0 none, 1 left, 2 right,
// 3 up, 4 down, 5 up-left, 6 down-left, 7 up-right, 8 down-right).
int InputDirIndex(const cInputState& input);
