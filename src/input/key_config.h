#pragma once
// The key configuration: which keyboard key, joystick axis or joystick
// button stands for each direction and button. It is read once at start-up
// from "user_data\KeyConfig.dat", the raw 108-byte image of cKeyConfig, and
// never written by the player.
#include "input/input_source.h"

#include <cstddef>
#include <cstdint>

constexpr int KEY_CONFIG_ENTRIES = 12;  // left, right, up, down, buttons 1 to 8
constexpr int KEY_CONFIG_FIRST_BUTTON = 4;
constexpr int KEY_CONFIG_FILE_SIZE = 108;
// The joysticks a configuration may query; the devices answer to no more.
constexpr int KEY_CONFIG_MAX_JOYSTICKS = JOYSTICK_ID_COUNT;

// nDevice of a keyboard entry; any other value is a joystick index.
constexpr int32_t KEY_DEVICE_KEYBOARD = 8;
// Joystick codes of the stick's directions; any other joystick code is a
// mask of joystick buttons.
enum : uint16_t { JOY_CODE_LEFT = 256, JOY_CODE_RIGHT = 512, JOY_CODE_UP = 1024, JOY_CODE_DOWN = 2048 };

struct KEYCONFIGENTRY {
    int32_t nDevice;
    uint16_t wCode;  // keyboard: a virtual-key code; joystick: an axis code or a button mask
    uint16_t wPadding;
};

class cKeyConfig {
public:
    // The defaults, so a file too short to hold every field keeps them for
    // the fields it lacks.
    cKeyConfig();

    KEYCONFIGENTRY aEntries[KEY_CONFIG_ENTRIES];
    int32_t nEntries;    // entries in use; buttons are entries 4 .. nEntries - 1
    int32_t nJoysticks;  // joysticks to query
    int32_t bUse;        // 0: the fixed layout polls instead
};

static_assert(sizeof(cKeyConfig) == KEY_CONFIG_FILE_SIZE);
static_assert(offsetof(cKeyConfig, nEntries) == 96);
static_assert(offsetof(cKeyConfig, nJoysticks) == 100);
static_assert(offsetof(cKeyConfig, bUse) == 104);

extern cKeyConfig g_KeyConfig;

// Reads the file over *pConfig; 0 when it cannot be opened. A shorter file
// fills what it holds. The entry count is clamped to the 12 entries and the
// joystick count to KEY_CONFIG_MAX_JOYSTICKS, with a report log line.
int ReadKeyConfig(const char* szPath, cKeyConfig* pConfig);
// Every entry on the keyboard (the arrows, then Z X C V A S D F), 12 entries,
// one joystick, not in use.
void SetDefaultKeyConfig(cKeyConfig* pConfig);
