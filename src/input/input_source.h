#pragma once
// Where input polling reads the keyboard and the joysticks: the devices, or
// a source installed in their place (a test's scripted input, for one).
#include <cstdint>

// A joystick reading: the stick in the range 0 .. 65535 (left and up at 0)
// and the held buttons, bit i for button i + 1.
struct JOYINFOEX {
    uint32_t dwSize = sizeof(JOYINFOEX);
    uint32_t dwFlags = 0;  // which of the fields below to fill
    uint32_t dwXpos = 0;
    uint32_t dwYpos = 0;
    uint32_t dwButtons = 0;
};

enum : uint32_t { JOY_RETURNX = 0x01, JOY_RETURNY = 0x02, JOY_RETURNBUTTONS = 0x80 };
enum : uint32_t { JOYERR_NOERROR = 0, JOYERR_PARMS = 165, JOYERR_UNPLUGGED = 167 };

// Joystick ids the devices answer to: 0 .. JOYSTICK_ID_COUNT - 1.
constexpr int JOYSTICK_ID_COUNT = 16;

class cInputSource {
public:
    virtual ~cInputSource() = default;
    // The high bit (0x8000) is set while the key of that virtual-key code is held.
    virtual int16_t GetAsyncKeyState(int nVirtKey) = 0;
    // Fills the fields of *pInfo that its dwFlags ask for; JOYERR_NOERROR
    // when the joystick answered, otherwise an error and *pInfo unchanged.
    virtual uint32_t joyGetPosEx(uint32_t uJoyId, JOYINFOEX* pInfo) = 0;
    // A poll of the game's input begins; the keyboard holds a key tapped
    // since the previous poll as down for this one.
    virtual void BeginPoll() {}
};

// Installs a source; null restores the devices. Returns the previous source
// (null for the devices).
cInputSource* SetInputSource(cInputSource* pSource);
cInputSource& GetInputSource();

// The current source's answers.
void BeginInputPoll();
int16_t GetAsyncKeyState(int nVirtKey);
uint32_t joyGetPosEx(uint32_t uJoyId, JOYINFOEX* pInfo);
