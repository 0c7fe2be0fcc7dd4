#include "shell/dialog_menu_keys.h"

#include "input/input_state.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr uint16_t BUTTON_1 = 1;
constexpr uint16_t BUTTON_2 = 2;

}  // namespace

platform::ui::MenuKeys ReadJoystickMenuKeys()
{
    // A probe of the hero's joystick, with its button masks; the game's own
    // state is left as the suspended game thread holds it.
    cInputState probe;
    if (!g_InputStates.empty()) std::copy(std::begin(g_InputStates[0].wJoyMask), std::end(g_InputStates[0].wJoyMask),
                                          std::begin(probe.wJoyMask));
    probe.bJoyPresent = 1;
    if (!probe.PollInput(0, INPUT_DEVICE_JOYSTICK, 0)) return {};
    platform::ui::MenuKeys keys;
    keys.bUp = (probe.wDir & INPUT_UP) != 0;
    keys.bDown = (probe.wDir & INPUT_DOWN) != 0;
    keys.bDecide = (probe.wButton & BUTTON_1) != 0;
    keys.bCancel = (probe.wButton & BUTTON_2) != 0;
    return keys;
}
