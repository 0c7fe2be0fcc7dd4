#pragma once
// Joystick positions as the game reads them: axes from 0 to 65535 with the
// centre at 32767, button i held as bit i, the point-of-view hat in
// hundredths of a degree clockwise from forward (65535 when centred). The
// window thread samples the devices; any thread may query.
#include <cstdint>

namespace platform {

struct JoystickPosition {
    std::uint32_t x = 32767, y = 32767, z = 32767, r = 32767, u = 32767, v = 32767;
    std::uint32_t buttons = 0;
    std::uint32_t buttonCount = 0;
    std::uint32_t pov = 65535;
};

// False when no joystick of that number is connected.
bool QueryJoystick(int index, JoystickPosition& out);
int JoystickCount();

// SDL's axis value (-32768..32767) in the game's range.
std::uint32_t AxisToJoystickRange(std::int16_t value);
// SDL's hat bits as a point-of-view angle.
std::uint32_t HatToPov(std::uint8_t hat);

// Window thread: reopens every connected device (at start and when one is
// added or removed), samples the open ones, closes all.
void OpenJoysticks();
void SampleJoysticks();
void CloseJoysticks();

}  // namespace platform
