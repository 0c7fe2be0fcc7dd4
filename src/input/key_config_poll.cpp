#include "input/input_state.h"

#include "input/key_config.h"

#include <algorithm>

namespace {

// The joysticks of one poll: which answered this frame, and their readings.
struct JOYREADINGS {
    int nCount = 0;
    bool bRead[KEY_CONFIG_MAX_JOYSTICKS] = {};
    JOYINFOEX joy[KEY_CONFIG_MAX_JOYSTICKS];
};

// An entry is pressed by its keyboard key, or by its joystick when that
// joystick answered this frame: the stick pushed the way a stick code names,
// or a button sharing a bit with the code (a stick code too, so button 9 also
// presses the entry for left). A device index outside the configured
// joysticks never reads as pressed.
bool IsEntryPressed(const KEYCONFIGENTRY& entry, const JOYREADINGS& readings)
{
    if (entry.nDevice == KEY_DEVICE_KEYBOARD) return (GetAsyncKeyState(entry.wCode) & 0x8000) != 0;
    if (entry.nDevice < 0 || entry.nDevice >= readings.nCount || !readings.bRead[entry.nDevice]) return false;
    const JOYINFOEX& joy = readings.joy[entry.nDevice];
    return cInputState::TestJoyAxis(joy, entry.wCode) != 0 || (joy.dwButtons & entry.wCode) != 0;
}

}  // namespace

int cInputState::PollInputByKeyConfig(int nPlayers, int nRetryFrames)
{
    const cKeyConfig& config = g_KeyConfig;
    if (!config.bUse) return 0;
    BeginInputPoll();

    JOYREADINGS readings;
    readings.nCount = std::clamp(config.nJoysticks, 0, KEY_CONFIG_MAX_JOYSTICKS);
    for (int j = 0; j < readings.nCount; ++j) {
        int32_t& bPresent = j == 0 ? bJoyPresent : bJoyPresentMore[j - 1];
        int32_t& nRetry = j == 0 ? nJoyRetry : nJoyRetryMore[j - 1];
        readings.bRead[j] = ReadJoystick(j, nRetryFrames, readings.joy[j], bPresent, nRetry) != 0;
    }

    // The file holds one player's block, so only player 0 is configured.
    if (nPlayers < 1) return 1;
    const KEYCONFIGENTRY* pEntries = config.aEntries;
    ClearDir();
    wButton = 0;
    if (IsEntryPressed(pEntries[0], readings)) {
        wDir |= INPUT_LEFT;
        nDirCode -= 1;
    } else if (IsEntryPressed(pEntries[1], readings)) {
        wDir |= INPUT_RIGHT;
        nDirCode += 1;
    }
    if (IsEntryPressed(pEntries[2], readings)) {
        wDir |= INPUT_UP;
        nDirCode -= 3;
    } else if (IsEntryPressed(pEntries[3], readings)) {
        wDir |= INPUT_DOWN;
        nDirCode += 3;
    }
    const int nEntries = std::clamp(config.nEntries, 0, KEY_CONFIG_ENTRIES);
    for (int k = 0; k + KEY_CONFIG_FIRST_BUTTON < nEntries; ++k) {
        if (IsEntryPressed(pEntries[KEY_CONFIG_FIRST_BUTTON + k], readings)) wButton |= static_cast<uint16_t>(1u << k);
    }
    return 1;
}
