#include "input/input_state.h"

#include "input/key_codes.h"
#include "input/key_config.h"

#include <climits>

namespace {

struct KEYPART {
    int nVirtKey;
    uint16_t wBit;
    int nCodeStep;  // change of nDirCode
};

// The arrows of the fixed layout; opposite arrows held together both show
// in wDir and cancel in nDirCode.
constexpr KEYPART DIR_KEYS[] = {
    {VK_LEFT, INPUT_LEFT, -1},
    {VK_RIGHT, INPUT_RIGHT, +1},
    {VK_UP, INPUT_UP, -3},
    {VK_DOWN, INPUT_DOWN, +3},
};

// Buttons 1 to 8 of the fixed layout.
constexpr int BUTTON_KEYS[INPUT_BUTTONS] = {'Z', 'X', 'C', 'V', 'A', 'S', 'D', 'F'};

bool IsKeyHeld(int nVirtKey) { return (GetAsyncKeyState(nVirtKey) & 0x8000) != 0; }

}  // namespace

int cInputState::ReadJoystick(int nJoyId, int nRetryFrames, JOYINFOEX& joy, int32_t& bPresent, int32_t& nRetry)
{
    if (bPresent == 0 && nRetry > 0) {
        --nRetry;
        return 0;
    }
    joy = JOYINFOEX{};
    joy.dwFlags = JOY_RETURNX | JOY_RETURNY | JOY_RETURNBUTTONS;
    if (nJoyId < 0 || joyGetPosEx(static_cast<uint32_t>(nJoyId), &joy) != JOYERR_NOERROR) {
        bPresent = 0;
        // With 60 retry frames, 120 polls pass before the next attempt.
        nRetry = nRetryFrames > INT_MAX / 2 ? INT_MAX : 2 * nRetryFrames;
        return 0;
    }
    bPresent = 1;
    return 1;
}

int cInputState::PollInput(int nJoyId, int nDevices, int nRetryFrames)
{
    if (g_KeyConfig.bUse) return 0;
    BeginInputPoll();

    bool bStickDir = false;
    bool bStickButton = false;
    JOYINFOEX joy;
    if (ReadJoystick(nJoyId, nRetryFrames, joy, bJoyPresent, nJoyRetry) && (nDevices & INPUT_DEVICE_JOYSTICK)) {
        nDirCode = 5;
        wDir = 0;
        if (joy.dwXpos <= JOY_AXIS_LOW) {
            nDirCode = 4;
            wDir = INPUT_LEFT;
        } else if (joy.dwXpos >= JOY_AXIS_HIGH) {
            nDirCode = 6;
            wDir = INPUT_RIGHT;
        }
        if (joy.dwYpos <= JOY_AXIS_LOW) {
            nDirCode -= 3;
            wDir |= INPUT_UP;
        } else if (joy.dwYpos >= JOY_AXIS_HIGH) {
            nDirCode += 3;
            wDir |= INPUT_DOWN;
        }
        bStickDir = nDirCode != 5;
        wButton = 0;
        for (int i = 0; i < INPUT_BUTTONS; ++i) {
            if (wJoyMask[i] & joy.dwButtons) wButton |= static_cast<uint16_t>(1u << i);
        }
        bStickButton = wButton != 0;
    }

    if (!(nDevices & INPUT_DEVICE_KEYBOARD)) {
        // Without the keyboard, what the stick did not give this frame is
        // released rather than left over from an earlier frame.
        if (!bStickDir) ClearDir();
        if (!bStickButton) ClearButtons();
        return 1;
    }

    if (!bStickDir) {
        ClearDir();
        for (const KEYPART& key : DIR_KEYS) {
            if (!IsKeyHeld(key.nVirtKey)) continue;
            wDir |= key.wBit;
            nDirCode += key.nCodeStep;
        }
    }
    if (!bStickButton) {
        ClearButtons();
        for (int i = 0; i < INPUT_BUTTONS; ++i) {
            if (IsKeyHeld(BUTTON_KEYS[i])) wButton |= static_cast<uint16_t>(1u << i);
        }
    }
    return 1;
}
