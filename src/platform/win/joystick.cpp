/*
 * The window thread owns the open SDL devices. Each sample builds a fresh list of positions from
 * the attached ones and swaps it in under the mutex, and queries from any thread copy from that
 * list. Indexes therefore count attached devices in open order, and a detached device shifts the
 * later ones down.
 */
#include "platform/win/joystick.h"

#include <SDL.h>

#include <mutex>
#include <vector>

namespace platform {
namespace {

constexpr int AXIS_COUNT = 6;
constexpr int BUTTON_BITS = 32;

std::mutex s_Mutex;
std::vector<JoystickPosition> s_Positions;
// Window thread only.
std::vector<SDL_Joystick*> s_Devices;

}  // namespace

std::uint32_t AxisToJoystickRange(std::int16_t value)
{
    // Shifting by 32768 maps -32768..32767 to 0..65535, so SDL's 0 reads 32768.
    return static_cast<std::uint32_t>(static_cast<int>(value) + 32768);
}

std::uint32_t HatToPov(std::uint8_t hat)
{
    switch (hat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    // Centred, or any other mix of bits, reads as 65535.
    default: return 65535;
    }
}

bool QueryJoystick(int index, JoystickPosition& out)
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    if (index < 0 || static_cast<size_t>(index) >= s_Positions.size()) return false;
    out = s_Positions[static_cast<size_t>(index)];
    return true;
}

int JoystickCount()
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    return static_cast<int>(s_Positions.size());
}

void OpenJoysticks()
{
    // Reopening from scratch drops the handles of removed devices and picks up new ones; the
    // sample that follows lets queries see them at once.
    CloseJoysticks();
    int n = SDL_NumJoysticks();
    for (int i = 0; i < n; ++i) {
        if (SDL_Joystick* pJoy = SDL_JoystickOpen(i)) s_Devices.push_back(pJoy);
    }
    SampleJoysticks();
}

void SampleJoysticks()
{
    std::vector<JoystickPosition> positions;
    positions.reserve(s_Devices.size());
    for (SDL_Joystick* pJoy : s_Devices) {
        if (!SDL_JoystickGetAttached(pJoy)) continue;
        JoystickPosition p;
        std::uint32_t* axes[AXIS_COUNT] = {&p.x, &p.y, &p.z, &p.r, &p.u, &p.v};
        int nAxes = SDL_JoystickNumAxes(pJoy);
        // Axes beyond six are ignored, and missing ones keep the centre 32767.
        for (int a = 0; a < AXIS_COUNT && a < nAxes; ++a) *axes[a] = AxisToJoystickRange(SDL_JoystickGetAxis(pJoy, a));
        int nButtons = SDL_JoystickNumButtons(pJoy);
        // Only the first 32 buttons fit the bit mask.
        p.buttonCount = static_cast<std::uint32_t>(nButtons < BUTTON_BITS ? nButtons : BUTTON_BITS);
        for (std::uint32_t b = 0; b < p.buttonCount; ++b) {
            if (SDL_JoystickGetButton(pJoy, static_cast<int>(b))) p.buttons |= 1u << b;
        }
        if (SDL_JoystickNumHats(pJoy) > 0) p.pov = HatToPov(SDL_JoystickGetHat(pJoy, 0));
        positions.push_back(p);
    }
    std::lock_guard<std::mutex> lock(s_Mutex);
    s_Positions = std::move(positions);
}

void CloseJoysticks()
{
    for (SDL_Joystick* pJoy : s_Devices) SDL_JoystickClose(pJoy);
    s_Devices.clear();
    std::lock_guard<std::mutex> lock(s_Mutex);
    s_Positions.clear();
}

}  // namespace platform
