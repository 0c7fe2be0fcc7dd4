#include "core/report_log.h"
#include "input/input_state.h"
#include "input/key_codes.h"
#include "input/key_config.h"
#include "scripted_input.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr uint32_t C = 32767;
const char* const KEY_CONFIG_PATH = "user_data\\KeyConfig.dat";

struct cEntry {
    int32_t nDevice;
    uint16_t wCode;
};

// The file image: twelve entries, then the counts and the use flag.
std::string KeyConfigImage(const std::vector<cEntry>& vecEntries, int32_t nEntries, int32_t nJoysticks, int32_t bUse)
{
    testenv::cBytes bytes;
    for (size_t i = 0; i < 12; ++i) {
        const cEntry e = i < vecEntries.size() ? vecEntries[i] : cEntry{8, 0};
        bytes.I32(e.nDevice).I16(static_cast<int16_t>(e.wCode)).I16(0x5A5A);
    }
    bytes.I32(nEntries).I32(nJoysticks).I32(bUse);
    return bytes.Data();
}

const std::vector<cEntry> KEYBOARD_ENTRIES = {
    {8, 'J'}, {8, 'L'}, {8, 'I'}, {8, 'K'}, {8, '1'}, {8, '2'}, {8, '3'}, {8, '4'}, {8, '5'}, {8, '6'}, {8, '7'}, {8, '8'},
};

class KeyConfig : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(CreateReportLog("Report_Game.txt"), 1); }
    void TearDown() override { SetDefaultKeyConfig(&g_KeyConfig); }

    // Writes the file, reads it into g_KeyConfig, and expects it read.
    void Load(const std::string& strImage)
    {
        m_Dir.WriteFile("user_data/KeyConfig.dat", strImage);
        SetDefaultKeyConfig(&g_KeyConfig);
        ASSERT_EQ(ReadKeyConfig(KEY_CONFIG_PATH, &g_KeyConfig), 1);
    }
    // One poll through the configuration.
    void Poll(const std::vector<int>& vecKeys)
    {
        m_Input.Hold(vecKeys);
        ASSERT_EQ(m_State.PollInputByKeyConfig(1, 60), 1);
    }
    std::string Log() const { return m_Dir.ReadFile("Report_Game.txt"); }

    testenv::cTempDir m_Dir;
    testenv::cScriptedInput m_Input;
    cInputState m_State;
};

}  // namespace

TEST_F(KeyConfig, AMissingFileLeavesTheDefaultsAndTheFixedLayout)
{
    cKeyConfig config;
    config.bUse = 7;
    EXPECT_EQ(ReadKeyConfig(KEY_CONFIG_PATH, &config), 0);
    EXPECT_EQ(config.bUse, 7);

    SetDefaultKeyConfig(&config);
    const uint16_t wCodes[12] = {37, 39, 38, 40, 'Z', 'X', 'C', 'V', 'A', 'S', 'D', 'F'};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(config.aEntries[i].nDevice, 8);
        EXPECT_EQ(config.aEntries[i].wCode, wCodes[i]);
    }
    EXPECT_EQ(config.nEntries, 12);
    EXPECT_EQ(config.nJoysticks, 1);
    EXPECT_EQ(config.bUse, 0);

    // Not in use: the configuration polls nothing and the fixed layout runs.
    m_Input.Hold({VK_LEFT, VK_RIGHT});
    EXPECT_EQ(m_State.PollInputByKeyConfig(1, 60), 0);
    EXPECT_EQ(m_State.wDir, 0);
    EXPECT_EQ(m_State.PollInput(0, 3, 60), 1);
    EXPECT_EQ(m_State.wDir, 3);
}

TEST_F(KeyConfig, KeyboardEntriesDecideWithLeftAndUpWinning)
{
    Load(KeyConfigImage(KEYBOARD_ENTRIES, 12, 1, 1));
    EXPECT_EQ(g_KeyConfig.aEntries[0].wCode, 'J');
    EXPECT_EQ(m_State.PollInput(0, 3, 60), 0);

    struct Case {
        std::vector<int> vecKeys;
        uint16_t wDir, wButton;
        int nDirCode;
    };
    const Case cases[] = {
        {{'J', 'L'}, 1, 0, 4},
        {{'I', 'K'}, 4, 0, 2},
        {{'L', 'K'}, 10, 0, 9},
        {{'1', '8'}, 0, 0x81, 5},
        {{VK_LEFT, 'Z'}, 0, 0, 5},  // the fixed layout's keys mean nothing now
    };
    for (const Case& c : cases) {
        Poll(c.vecKeys);
        EXPECT_EQ(m_State.wDir, c.wDir);
        EXPECT_EQ(m_State.wButton, c.wButton);
        EXPECT_EQ(m_State.nDirCode, c.nDirCode);
    }
}

TEST_F(KeyConfig, JoystickAxesAndButtonsOfSeveralJoysticks)
{
    // Directions on joystick 0's stick, buttons 1 and 2 on its buttons,
    // button 3 on joystick 1's button 1, button 4 on the keyboard.
    Load(KeyConfigImage({{0, 256}, {0, 512}, {0, 1024}, {0, 2048}, {0, 1}, {0, 6}, {1, 1}, {8, 'Q'}}, 8, 2, 1));
    struct Case {
        uint32_t x, y, buttons0, buttons1;
        std::vector<int> vecKeys;
        uint16_t wDir, wButton;
        int nDirCode;
    };
    const Case cases[] = {
        {C, C, 0, 0, {}, 0, 0, 5},
        {10000, 10000, 0, 0, {}, 5, 0, 1},
        {10001, 10001, 0, 0, {}, 0, 0, 5},
        {55535, 55535, 0, 0, {}, 10, 0, 9},
        {C, 0, 1, 0, {}, 4, 1, 2},
        {C, C, 4, 0, {}, 0, 2, 5},  // any bit of the entry's mask
        {C, C, 0, 1, {'Q'}, 0, 12, 5},
        {C, C, 1, 1, {}, 0, 5, 5},
    };
    for (const Case& c : cases) {
        m_Input.Plug(0, c.x, c.y, c.buttons0);
        m_Input.Plug(1, C, C, c.buttons1);
        Poll(c.vecKeys);
        EXPECT_EQ(m_State.wDir, c.wDir) << c.x << "," << c.y;
        EXPECT_EQ(m_State.wButton, c.wButton) << c.buttons0 << "," << c.buttons1;
        EXPECT_EQ(m_State.nDirCode, c.nDirCode);
    }
}

TEST_F(KeyConfig, AStickCodeIsAlsoPressedByTheButtonsSharingItsBit)
{
    // The four stick codes as directions and again as buttons 1 to 4; the
    // stick stays centred while joystick buttons 9 to 12 are held.
    Load(KeyConfigImage({{0, 256}, {0, 512}, {0, 1024}, {0, 2048}, {0, 256}, {0, 512}, {0, 1024}, {0, 2048}}, 8, 1, 1));
    struct Case {
        uint32_t buttons;
        uint16_t wDir, wButton;
        int nDirCode;
    };
    const Case cases[] = {
        {0x100, 1, 1, 4},  // button 9: left
        {0x200, 2, 2, 6},  // button 10: right
        {0x400, 4, 4, 2},  // button 11: up
        {0x800, 8, 8, 8},  // button 12: down
        {0x300, 1, 3, 4},  // left wins over right
        {0x0FF, 0, 0, 5},  // buttons 1 to 8 share no bit with a stick code
    };
    for (const Case& c : cases) {
        m_Input.Plug(0, C, C, c.buttons);
        Poll({});
        EXPECT_EQ(m_State.wDir, c.wDir) << c.buttons;
        EXPECT_EQ(m_State.wButton, c.wButton) << c.buttons;
        EXPECT_EQ(m_State.nDirCode, c.nDirCode) << c.buttons;
    }
}

TEST_F(KeyConfig, TheEntryCountLimitsTheButtons)
{
    struct Case {
        int32_t nEntries, nStored;
        uint16_t wButton;
    };
    const Case cases[] = {{8, 8, 0x0F}, {12, 12, 0xFF}, {4, 4, 0}, {99, 12, 0xFF}, {-5, 0, 0}};
    for (const Case& c : cases) {
        Load(KeyConfigImage(KEYBOARD_ENTRIES, c.nEntries, 1, 1));
        EXPECT_EQ(g_KeyConfig.nEntries, c.nStored) << c.nEntries;
        Poll({'J', '1', '2', '3', '4', '5', '6', '7', '8'});
        EXPECT_EQ(m_State.wButton, c.wButton) << c.nEntries;
        // The directions never depend on the count.
        EXPECT_EQ(m_State.wDir, 1) << c.nEntries;
    }
    EXPECT_NE(Log().find("エントリー数 99 は範囲外のため 12 にしました"), std::string::npos);
}

TEST_F(KeyConfig, AJoystickOutsideTheCountNeverReadsAsPressed)
{
    struct Case {
        int32_t nJoysticks, nStored;
        int32_t nDevice;
        bool bPressed;
    };
    const Case cases[] = {
        {1, 1, 0, true}, {1, 1, 1, false}, {1, 1, -1, false}, {1, 1, 9, false},
        {0, 0, 0, false}, {1000, 16, 15, true}, {1000, 16, 16, false}, {-3, 0, 0, false},
    };
    for (const Case& c : cases) {
        Load(KeyConfigImage({{8, 'J'}, {8, 'L'}, {8, 'I'}, {8, 'K'}, {c.nDevice, 1}}, 5, c.nJoysticks, 1));
        EXPECT_EQ(g_KeyConfig.nJoysticks, c.nStored);
        for (uint32_t id = 0; id < 20; ++id) m_Input.Plug(id, C, C, 1);
        m_State.bJoyPresent = 1;
        Poll({});
        EXPECT_EQ(m_State.wButton, c.bPressed ? 1 : 0) << c.nJoysticks << " " << c.nDevice;
    }
    EXPECT_NE(Log().find("ジョイスティック数 1000 は範囲外のため 16 にしました"), std::string::npos);
}

TEST_F(KeyConfig, AShortFileFillsWhatItHolds)
{
    // Six entries: the rest, the counts and the use flag keep the defaults.
    const std::string strImage = KeyConfigImage(KEYBOARD_ENTRIES, 12, 1, 1).substr(0, 48);
    Load(strImage);
    EXPECT_EQ(g_KeyConfig.aEntries[5].wCode, '2');
    EXPECT_EQ(g_KeyConfig.aEntries[6].wCode, 'C');
    EXPECT_EQ(g_KeyConfig.nEntries, 12);
    EXPECT_EQ(g_KeyConfig.bUse, 0);
    EXPECT_NE(Log().find("48 バイトしかありません"), std::string::npos);

    // An empty file reads as a file with nothing in it.
    Load("");
    EXPECT_EQ(g_KeyConfig.aEntries[0].wCode, VK_LEFT);

    // A longer file gives its first 108 bytes.
    Load(KeyConfigImage(KEYBOARD_ENTRIES, 12, 1, 1) + std::string(20, '\x7F'));
    EXPECT_EQ(g_KeyConfig.bUse, 1);
}

TEST_F(KeyConfig, EachJoystickKeepsItsOwnRetryCountdown)
{
    // Button 1 on joystick 1 while joystick 0 is missing, then button 2 on
    // joystick 0 while joystick 1 is missing: the plugged one is read every
    // frame and the missing one once every 121 frames.
    Load(KeyConfigImage({{8, 'J'}, {8, 'L'}, {8, 'I'}, {8, 'K'}, {1, 1}, {0, 1}}, 6, 2, 1));
    m_Input.Plug(1, C, C, 1);
    for (int nFrame = 0; nFrame < 200; ++nFrame) {
        Poll({});
        EXPECT_EQ(m_State.wButton, 1) << nFrame;
    }
    EXPECT_EQ(m_Input.Queries(0), 2);
    EXPECT_EQ(m_Input.Queries(1), 200);

    cInputState fresh;
    m_Input.Unplug(1);
    m_Input.Plug(0, C, C, 1);
    for (int nFrame = 0; nFrame < 200; ++nFrame) {
        ASSERT_EQ(fresh.PollInputByKeyConfig(1, 60), 1);
        EXPECT_EQ(fresh.wButton, 2) << nFrame;
    }
    EXPECT_EQ(m_Input.Queries(0), 2 + 200);
    EXPECT_EQ(m_Input.Queries(1), 200 + 2);
}
