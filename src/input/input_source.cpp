/*
 * Routes every keyboard and joystick read through an atomic pointer to the current cInputSource.
 * The pointer starts at a built-in device source that asks the platform layer. SetInputSource
 * swaps another source in or out, and the free functions forward to whichever source is current.
 */
#include "input/input_source.h"

#include "platform/win/joystick.h"
#include "platform/win/key_state.h"

#include <atomic>

namespace {

// The keyboard table and joysticks the window thread keeps current.
class cDeviceInput : public cInputSource {
public:
    int16_t GetAsyncKeyState(int nVirtKey) override { return platform::AsyncKeyState(nVirtKey); }

    uint32_t joyGetPosEx(uint32_t uJoyId, JOYINFOEX* pInfo) override
    {
        // A null info or an id of 16 or more gives JOYERR_PARMS and leaves *pInfo untouched.
        if (pInfo == nullptr || uJoyId >= static_cast<uint32_t>(JOYSTICK_ID_COUNT)) return JOYERR_PARMS;
        platform::JoystickPosition pos;
        if (!platform::QueryJoystick(static_cast<int>(uJoyId), pos)) return JOYERR_UNPLUGGED;
        if (pInfo->dwFlags & JOY_RETURNX) pInfo->dwXpos = pos.x;
        if (pInfo->dwFlags & JOY_RETURNY) pInfo->dwYpos = pos.y;
        if (pInfo->dwFlags & JOY_RETURNBUTTONS) pInfo->dwButtons = pos.buttons;
        return JOYERR_NOERROR;
    }

    void BeginPoll() override { platform::BeginKeyPoll(); }
};

cDeviceInput s_Devices;
std::atomic<cInputSource*> s_pSource{&s_Devices};

}  // namespace

cInputSource* SetInputSource(cInputSource* pSource)
{
    cInputSource* pOld = s_pSource.exchange(pSource ? pSource : &s_Devices);
    // The built-in devices are reported as null, the same value that restores them.
    return pOld == &s_Devices ? nullptr : pOld;
}

cInputSource& GetInputSource() { return *s_pSource.load(); }

void BeginInputPoll() { GetInputSource().BeginPoll(); }

int16_t GetAsyncKeyState(int nVirtKey) { return GetInputSource().GetAsyncKeyState(nVirtKey); }

uint32_t joyGetPosEx(uint32_t uJoyId, JOYINFOEX* pInfo) { return GetInputSource().joyGetPosEx(uJoyId, pInfo); }
