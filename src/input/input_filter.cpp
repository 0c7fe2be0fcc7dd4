#include "input/input_state.h"

namespace {

constexpr uint16_t HORIZONTAL = INPUT_LEFT | INPUT_RIGHT;
constexpr uint16_t VERTICAL = INPUT_UP | INPUT_DOWN;

// One axis of the auto-repeat: a change on the axis reports at once; a held
// direction reports again after the delay and then every interval.
void RepeatAxis(uint16_t& wDir, uint16_t wPrevious, uint16_t wAxis, int32_t& nHeld, int32_t nDelay, int32_t nInterval)
{
    if ((wDir & wAxis) != (wPrevious & wAxis)) {
        nHeld = 0;
        return;
    }
    nHeld = static_cast<int32_t>(static_cast<uint32_t>(nHeld) + 1);
    const uint32_t uInterval = nInterval != 0 ? static_cast<uint32_t>(nInterval) : 1;
    if (nHeld < nDelay || static_cast<uint32_t>(nHeld) % uInterval != 0) wDir &= static_cast<uint16_t>(~wAxis);
}

}  // namespace

void cInputState::AutoRepeat()
{
    const uint16_t wPrevious = wDirTrail & 0xF;
    wDirTrail = static_cast<uint16_t>((wDirTrail << 4) | wDir);
    RepeatAxis(wDir, wPrevious, HORIZONTAL, nRepeatH, nRepeatDelay, nRepeatInterval);
    RepeatAxis(wDir, wPrevious, VERTICAL, nRepeatV, nRepeatDelay, nRepeatInterval);
}

void cInputState::LatchButtons(int nMask)
{
    const uint16_t wMask = nMask == 0 ? 0xFF : static_cast<uint16_t>(nMask & 0xFF);
    const uint16_t wEntry = wButton;
    for (int b = 0; b < INPUT_BUTTONS; ++b) {
        const uint16_t wBit = static_cast<uint16_t>(1u << b);
        if (!(wMask & wBit)) continue;
        if (bLatch == 1 && (wButton & wBit)) wButton &= static_cast<uint16_t>(~wBit);
        if ((wButton & wBit) && bLatch == 0) {
            // The first press: every button held this frame is reported once.
            bLatch = 1;
            return;
        }
    }
    if (wEntry & wMask) {
        wButton &= static_cast<uint16_t>(~wMask);
    } else {
        bLatch = 0;
    }
}
