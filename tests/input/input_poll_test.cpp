#include "input/input_state.h"
#include "input/key_codes.h"
#include "input/key_config.h"
#include "platform/win/key_state.h"
#include "scripted_input.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint32_t C = 32767;  // stick centred

// One frame of a script: what is held, and what polling must make of it.
struct cFrame {
    std::vector<int> vecKeys;
    bool bJoy;
    uint32_t x, y, buttons;
    uint16_t wDir;
    uint16_t wButton;
    int nDirCode;
};

class PollInput : public ::testing::Test {
protected:
    void TearDown() override { SetDefaultKeyConfig(&g_KeyConfig); }

    void Run(const std::vector<cFrame>& frames, int nDevices = 3)
    {
        for (size_t i = 0; i < frames.size(); ++i) {
            const cFrame& f = frames[i];
            m_Input.Hold(f.vecKeys);
            if (f.bJoy) {
                m_Input.Plug(0, f.x, f.y, f.buttons);
            } else {
                m_Input.Unplug(0);
            }
            // The joystick is asked every frame while it answers.
            m_State.bJoyPresent = f.bJoy;
            m_State.nJoyRetry = 0;
            ASSERT_EQ(m_State.PollInput(0, nDevices, 60), 1);
            EXPECT_EQ(m_State.wDir, f.wDir) << "frame " << i;
            EXPECT_EQ(m_State.wButton, f.wButton) << "frame " << i;
            EXPECT_EQ(m_State.nDirCode, f.nDirCode) << "frame " << i;
        }
    }

    testenv::cScriptedInput m_Input;
    cInputState m_State;
};

}  // namespace

TEST_F(PollInput, KeyboardArrowsAndButtons)
{
    Run({
        {{}, false, C, C, 0, 0, 0, 5},
        {{VK_LEFT}, false, C, C, 0, 1, 0, 4},
        {{VK_LEFT, VK_RIGHT}, false, C, C, 0, 3, 0, 5},
        {{VK_UP, VK_DOWN}, false, C, C, 0, 12, 0, 5},
        {{VK_LEFT, VK_UP}, false, C, C, 0, 5, 0, 1},
        {{VK_RIGHT, VK_DOWN}, false, C, C, 0, 10, 0, 9},
        {{VK_DOWN, 'Z'}, false, C, C, 0, 8, 1, 8},
        {{'X', 'C', 'V'}, false, C, C, 0, 0, 14, 5},
        {{'A', 'S', 'D'}, false, C, C, 0, 0, 112, 5},
        {{'F', VK_UP}, false, C, C, 0, 4, 128, 2},
        {{'Q', 0x20}, false, C, C, 0, 0, 0, 5},
    });
}

TEST_F(PollInput, TheStickAndJoystickButtonsOverrideTheKeyboard)
{
    Run({
        // A stick pushed left gives only left whatever the keys say.
        {{VK_RIGHT, VK_DOWN}, true, 0, C, 0, 1, 0, 4},
        // A centred stick leaves the arrows to the keyboard.
        {{VK_RIGHT}, true, C, C, 0, 2, 0, 6},
        // A joystick button suppresses every keyboard button.
        {{'Z', 'X'}, true, C, C, 2, 0, 2, 5},
        {{'Z', 'X'}, true, C, C, 0, 0, 3, 5},
        // Up-right on the stick; buttons 1 and 8 of the joystick.
        {{}, true, 65535, 0, 0x81, 6, 0x81, 3},
        {{}, true, 0, 65535, 0, 9, 0, 7},
        // The thresholds: 10000 and 55535 count, one step inside does not.
        {{}, true, 10000, 55535, 0, 9, 0, 7},
        {{}, true, 10001, 55534, 0, 0, 0, 5},
        {{}, true, 55535, 10000, 0, 6, 0, 3},
        // Joystick buttons beyond the eighth are not game buttons.
        {{'C'}, true, C, C, 0x100, 0, 4, 5},
    });
}

TEST_F(PollInput, DeviceFlagsChooseWhatIsRead)
{
    // The keyboard alone: the stick is asked but not used.
    Run({{{VK_UP}, true, 0, C, 1, 4, 0, 2}}, INPUT_DEVICE_KEYBOARD);
    // The joystick alone: the keys are ignored, and without a joystick
    // nothing stays held from an earlier frame.
    Run({
            {{VK_UP, 'Z'}, true, 0, C, 1, 1, 1, 4},
            {{VK_UP, 'Z'}, false, 0, C, 1, 0, 0, 5},
        },
        INPUT_DEVICE_JOYSTICK);
}

TEST_F(PollInput, RefusesWhileTheKeyConfigurationIsInUse)
{
    g_KeyConfig.bUse = 1;
    m_Input.Hold({VK_LEFT});
    m_State.wDir = 8;
    EXPECT_EQ(m_State.PollInput(0, 3, 60), 0);
    EXPECT_EQ(m_State.wDir, 8);
    EXPECT_EQ(m_Input.Queries(0), 0);
}

TEST_F(PollInput, AMissingJoystickIsAskedOnceEvery121Frames)
{
    // The joystick comes in at frame 300: it is seen at the next scheduled
    // attempt and then asked every frame; it goes at frame 400, fails that
    // frame's query, and the countdown starts again.
    std::vector<int> vecAsked;
    for (int nFrame = 0; nFrame < 500; ++nFrame) {
        if (nFrame == 300) m_Input.Plug(0, 0, C, 0);
        if (nFrame == 400) m_Input.Unplug(0);
        const int nBefore = m_Input.Queries(0);
        m_Input.Hold({VK_RIGHT});
        m_State.PollInput(0, 3, 60);
        if (m_Input.Queries(0) != nBefore) vecAsked.push_back(nFrame);
        const bool bStick = nFrame >= 363 && nFrame < 400;
        EXPECT_EQ(m_State.bJoyPresent, bStick ? 1 : 0) << nFrame;
        EXPECT_EQ(m_State.wDir, bStick ? INPUT_LEFT : INPUT_RIGHT) << nFrame;
    }
    std::vector<int> vecExpected = {0, 121, 242, 363};
    for (int nFrame = 364; nFrame <= 400; ++nFrame) vecExpected.push_back(nFrame);
    EXPECT_EQ(vecAsked, vecExpected);
    EXPECT_EQ(m_State.nJoyRetry, 120 - 99);
}

TEST(PollInputFromTheKeyboard, ATapBetweenTwoPollsReachesTheGameOnce)
{
    platform::ClearKeyTable();
    cInputState state;
    std::vector<uint16_t> buttons;
    platform::SetKeyDown('Z', true);
    platform::SetKeyDown('Z', false);
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(state.PollInput(0, INPUT_DEVICE_KEYBOARD, 60), 1);
        buttons.push_back(state.wButton);
    }
    EXPECT_EQ(buttons, (std::vector<uint16_t>{1, 0}));
}
