/*
 * Keeps a player's input history in two forms, each updated once per frame. PushHistory adds the
 * current wDir and wButton to two 32-entry rings of (value, frames) runs, and GetHistory walks a
 * ring back from its newest run to find the value held a given number of frames ago.
 * UpdateCommandHistory feeds ten direction keys and nine button keys to RecordEdge, which keeps
 * each key's on/off runs newest first. ClearHistory and TrimCommandHistory empty the two forms.
 */
#include "input/input_state.h"

#include <algorithm>
#include <climits>

namespace {

struct KEYCODE {
    uint16_t wCode;
    int bAnyBit;
};

// The direction keys of vDirKeyRuns: no direction, the four single
// directions, the four diagonals, any direction.
constexpr KEYCODE DIR_KEYS[INPUT_DIR_KEYS] = {
    {0, 0}, {1, 0}, {2, 0}, {4, 0}, {8, 0}, {5, 0}, {9, 0}, {6, 0}, {10, 0}, {15, 1},
};

// The button keys of vButtonKeyRuns: no button, then each button whatever
// else is held.
constexpr KEYCODE BUTTON_KEYS[INPUT_BUTTON_KEYS] = {
    {0, 0}, {1, 1}, {2, 1}, {4, 1}, {8, 1}, {16, 1}, {32, 1}, {64, 1}, {128, 1},
};

// The mask wraps only because INPUT_HISTORY_RUNS is a power of two (32); -1 becomes 31.
int RingIndex(int nIndex) { return nIndex & (INPUT_HISTORY_RUNS - 1); }

void CountFrame(int32_t& nFrames)
{
    // A run held past INT_MAX frames stops counting there instead of overflowing.
    if (nFrames != INT_MAX) ++nFrames;
}

void RecordKeys(std::vector<std::vector<KEYRUN>>& vecLists, const KEYCODE* pKeys, int nKeys, uint16_t wValue)
{
    const size_t nLists = std::min(vecLists.size(), static_cast<size_t>(nKeys));
    for (size_t i = 0; i < nLists; ++i) {
        cInputState::RecordEdge(vecLists[i], wValue, pKeys[i].wCode, pKeys[i].bAnyBit);
    }
}

}  // namespace

void cInputState::ClearHistory()
{
    for (auto& ring : aRun) {
        for (INPUTRUN& run : ring) run = {0, 0};
    }
    nRunPos[0] = 0;
    nRunPos[1] = 0;
}

void cInputState::PushHistory()
{
    const uint16_t wValues[2] = {wDir, wButton};
    for (int h = 0; h < 2; ++h) {
        INPUTRUN& newest = aRun[h][RingIndex(nRunPos[h])];
        if (wValues[h] == newest.wValue) {
            CountFrame(newest.nFrames);
            continue;
        }
        nRunPos[h] = RingIndex(nRunPos[h] + 1);
        aRun[h][nRunPos[h]] = {wValues[h], 1};
    }
}

uint16_t cInputState::GetHistory(int nHistory, int nFramesAgo) const
{
    if (nHistory != 0 && nHistory != 1) return 0;
    int nPos = RingIndex(nRunPos[nHistory]);
    // The walk subtracts whole runs until one covers the frame. With a newest run of 2 frames and
    // an earlier run of 5, frames ago 0 and 1 land in the newest run; frame 2 leaves 1 to go and
    // lands in the earlier one. Runs of 0 frames are always passed over.
    int64_t nToGo = static_cast<int64_t>(nFramesAgo) + 1;
    for (int i = 0; i < INPUT_HISTORY_RUNS; ++i) {
        const INPUTRUN& run = aRun[nHistory][nPos];
        if (nToGo <= run.nFrames) break;
        nToGo -= run.nFrames;
        nPos = RingIndex(nPos - 1);
    }
    return aRun[nHistory][nPos].wValue;
}

void cInputState::RecordEdge(std::vector<KEYRUN>& vecRuns, uint16_t wValue, uint16_t wCode, int bAnyBit)
{
    // An exact key such as {5, 0} is on only for left and up alone; an any-bit key such as {15, 1}
    // is on for any held direction.
    const int32_t bOn = bAnyBit ? (wValue & wCode) != 0 : wValue == wCode;
    if (!vecRuns.empty() && vecRuns.front().bOn == bOn) {
        CountFrame(vecRuns.front().nFrames);
        return;
    }
    vecRuns.insert(vecRuns.begin(), KEYRUN{bOn, 1});
    // A new edge drops the oldest run, so TrimCommandHistory's 32 blank runs give way one per
    // edge.
    if (vecRuns.size() > static_cast<size_t>(INPUT_HISTORY_RUNS)) vecRuns.pop_back();
}

void cInputState::UpdateCommandHistory()
{
    RecordKeys(vDirKeyRuns, DIR_KEYS, INPUT_DIR_KEYS, wDir);
    RecordKeys(vButtonKeyRuns, BUTTON_KEYS, INPUT_BUTTON_KEYS, wButton);
}

void cInputState::TrimCommandHistory()
{
    const std::vector<KEYRUN> vecEmpty(INPUT_HISTORY_RUNS, KEYRUN{0, 0});
    vDirKeyRuns.assign(INPUT_DIR_KEYS, vecEmpty);
    vButtonKeyRuns.assign(INPUT_BUTTON_KEYS, vecEmpty);
}
