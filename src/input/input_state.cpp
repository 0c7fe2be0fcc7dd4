/*
 * Holds the shared player states and the plain helpers of cInputState. A new state starts with
 * empty histories and each game button mapped to the same-numbered joystick button.
 * DirCodeFromBits and TestJoyAxis turn direction bits or stick positions into the keypad code and
 * axis tests used by polling.
 */
#include "input/input_state.h"

#include "input/key_config.h"

#include <algorithm>

std::vector<cInputState> g_InputStates(1);

cInputState::cInputState()
{
    ClearHistory();
    TrimCommandHistory();
    SetJoyButtonMasks();
}

void cInputState::SetRepeat(int nDelay, int nInterval)
{
    nRepeatDelay = nDelay;
    // The interval divides the held frames; a repeat every frame is the least.
    nRepeatInterval = std::max(nInterval, 1);
}

void cInputState::SetJoyButtonMasks()
{
    for (int i = 0; i < INPUT_BUTTONS; ++i) wJoyMask[i] = static_cast<uint16_t>(1u << i);
}

int cInputState::DirCodeFromBits(const uint16_t* pDir)
{
    if (pDir == nullptr) return 5;
    const uint16_t w = *pDir;
    // Left beats right and up beats down: left, right and up give 4 - 3 = 1. No direction gives 5.
    int nCode = (w & INPUT_LEFT) ? 4 : (w & INPUT_RIGHT) ? 6 : 5;
    if (w & INPUT_UP) {
        nCode -= 3;
    } else if (w & INPUT_DOWN) {
        nCode += 3;
    }
    return nCode;
}

int cInputState::TestJoyAxis(const JOYINFOEX& joy, uint16_t wCode)
{
    switch (wCode) {
    case JOY_CODE_LEFT: return joy.dwXpos <= JOY_AXIS_LOW;
    case JOY_CODE_RIGHT: return joy.dwXpos >= JOY_AXIS_HIGH;
    case JOY_CODE_UP: return joy.dwYpos <= JOY_AXIS_LOW;
    case JOY_CODE_DOWN: return joy.dwYpos >= JOY_AXIS_HIGH;
    // Button-mask codes fall through to 0; only the four axis codes are tested here.
    default: return 0;
    }
}

void cInputState::ClearDir()
{
    wDir = 0;
    nDirCode = 5;
}

void cInputState::ClearButtons() { wButton = 0; }

void cInputState::Reset()
{
    // Repeat counters, latch, direction trail and joystick countdowns keep their values.
    ClearHistory();
    TrimCommandHistory();
    ClearDir();
    ClearButtons();
}
