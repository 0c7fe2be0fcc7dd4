#pragma once
// What one player presses in the current frame and what was pressed before:
// the direction and button words a replay records, the menus' auto-repeat
// and one-shot latch, and the run-length histories stage play reads.
#include "input/input_source.h"

#include <cstdint>
#include <vector>

// Direction bits of wDir.
enum : uint16_t { INPUT_LEFT = 1, INPUT_RIGHT = 2, INPUT_UP = 4, INPUT_DOWN = 8 };
// Device flags of cInputState::PollInput.
enum : int { INPUT_DEVICE_JOYSTICK = 1, INPUT_DEVICE_KEYBOARD = 2 };

constexpr int INPUT_HISTORY_RUNS = 32;
constexpr int INPUT_DIR_KEYS = 10;
constexpr int INPUT_BUTTON_KEYS = 9;
constexpr int INPUT_BUTTONS = 8;
// Stick positions at or beyond these count as pushed.
constexpr uint32_t JOY_AXIS_LOW = 10000;
constexpr uint32_t JOY_AXIS_HIGH = 55535;

// A value and for how many consecutive frames it was held.
struct INPUTRUN {
    uint16_t wValue;
    int32_t nFrames;
};

// Whether one key was on during a run, and how many frames the run lasted.
struct KEYRUN {
    int32_t bOn;
    int32_t nFrames;
};

class cInputState {
public:
    cInputState();

    // wDir and wButton lead: they are the part of a frame a replay records.
    uint16_t wDir = 0;     // held directions: INPUT_LEFT | INPUT_RIGHT | INPUT_UP | INPUT_DOWN
    uint16_t wButton = 0;  // held buttons: bit i = button i + 1
    uint16_t wDirTrail = 0;  // raw wDir of the last four AutoRepeat calls, newest in the low nibble
    INPUTRUN aRun[2][INPUT_HISTORY_RUNS];  // history 0 of wDir, 1 of wButton
    int32_t nRunPos[2];                    // newest run of each ring
    std::vector<std::vector<KEYRUN>> vDirKeyRuns;     // ten direction keys, newest run first
    std::vector<std::vector<KEYRUN>> vButtonKeyRuns;  // nine button keys, newest run first
    int32_t nDirCode = 5;  // 1 .. 9 laid out like a telephone keypad, 5 neutral
    int32_t nRepeatH = 0;
    int32_t nRepeatV = 0;
    int32_t nRepeatDelay = 18;
    int32_t nRepeatInterval = 6;
    int32_t bLatch = 0;
    uint16_t wJoyMask[INPUT_BUTTONS];  // joystick buttons of each game button
    int32_t bJoyPresent = 0;
    int32_t nJoyRetry = 0;  // frames left before a missing joystick is asked again
    // The same for joysticks 1 and up, which only the key configuration
    // queries: each joystick keeps its own countdown, so a missing one never
    // holds back one that is plugged in.
    int32_t bJoyPresentMore[JOYSTICK_ID_COUNT - 1] = {};
    int32_t nJoyRetryMore[JOYSTICK_ID_COUNT - 1] = {};

    void SetRepeat(int nDelay, int nInterval);
    void SetJoyButtonMasks();

    // The fixed layout: arrows and Z X C V A S D F, or the joystick. Returns 0
    // and polls nothing while the key configuration is in use.
    int PollInput(int nJoyId, int nDevices, int nRetryFrames);
    // Polling through g_KeyConfig; 0 (nothing polled) while it is not in use.
    int PollInputByKeyConfig(int nPlayers, int nRetryFrames);

    static int DirCodeFromBits(const uint16_t* pDir);
    static int TestJoyAxis(const JOYINFOEX& joy, uint16_t wCode);

    void ClearDir();
    void ClearButtons();
    void ClearHistory();
    void PushHistory();
    uint16_t GetHistory(int nHistory, int nFramesAgo) const;
    void UpdateCommandHistory();
    static void RecordEdge(std::vector<KEYRUN>& vecRuns, uint16_t wValue, uint16_t wCode, int bAnyBit);
    void TrimCommandHistory();
    void Reset();

    void AutoRepeat();
    void LatchButtons(int nMask);

private:
    // Asks joystick nJoyId unless its countdown after a failure is running;
    // 1 when it answered. bPresent and nRetry are that joystick's.
    static int ReadJoystick(int nJoyId, int nRetryFrames, JOYINFOEX& joy, int32_t& bPresent, int32_t& nRetry);
};

// One state per player; only element 0, the hero's, is polled and read.
extern std::vector<cInputState> g_InputStates;
