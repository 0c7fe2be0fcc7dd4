/*
 * Tests the layer that maps SDL keyboard and joystick input to the game's key codes and positions.
 * Key events enter a shared key table through SetKeyDown, and AsyncKeyState reads it. BeginKeyPoll
 * starts a poll window, and ReleaseHeldKeys marks keys that are down as released. ClearKeyTable
 * resets the whole table, so each test clears it first and again where it leaves keys down.
 */
#include "platform/win/joystick.h"
#include "platform/win/key_state.h"
#include "platform/win/virtual_keys.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform;

TEST(VirtualKeys, PhysicalKeysMapToTheGameCodes)
{
    struct Row {
        SDL_Scancode scancode;
        int vk;
    };
    // Letters and digits map to their ASCII codes, and F-keys and keypad digits run on from kF1
    // and kNumpad0. SDL_SCANCODE_APPLICATION has no code and gives 0.
    const Row rows[] = {
        {SDL_SCANCODE_A, 'A'},          {SDL_SCANCODE_Z, 'Z'},
        {SDL_SCANCODE_0, '0'},          {SDL_SCANCODE_1, '1'},
        {SDL_SCANCODE_9, '9'},          {SDL_SCANCODE_F1, vk::kF1},
        {SDL_SCANCODE_F12, vk::kF1 + 11}, {SDL_SCANCODE_KP_0, vk::kNumpad0},
        {SDL_SCANCODE_KP_9, vk::kNumpad0 + 9}, {SDL_SCANCODE_LEFT, vk::kLeft},
        {SDL_SCANCODE_DOWN, vk::kDown}, {SDL_SCANCODE_ESCAPE, vk::kEscape},
        {SDL_SCANCODE_SPACE, vk::kSpace}, {SDL_SCANCODE_RETURN, vk::kReturn},
        {SDL_SCANCODE_BACKSPACE, vk::kBack}, {SDL_SCANCODE_RSHIFT, vk::kRShift},
        {SDL_SCANCODE_INTERNATIONAL3, 0xDC}, {SDL_SCANCODE_INTERNATIONAL1, 0xE2},
        {SDL_SCANCODE_APPLICATION, 0},
    };
    for (const Row& row : rows) EXPECT_EQ(vk::FromScancode(row.scancode), row.vk) << SDL_GetScancodeName(row.scancode);
    // Scancodes outside 0 to SDL_NUM_SCANCODES - 1 also give 0.
    EXPECT_EQ(vk::FromScancode(static_cast<SDL_Scancode>(-1)), 0);
    EXPECT_EQ(vk::FromScancode(SDL_NUM_SCANCODES), 0);
}

TEST(KeyTable, DownBitAndPressedSinceTheLastAsk)
{
    ClearKeyTable();
    SetKeyDown('X', true);
    // The top bit says the key is down and the low bit that it was pressed since the last ask. The
    // second ask therefore clears the low bit: 0x8001, then 0x8000.
    EXPECT_EQ(static_cast<std::uint16_t>(AsyncKeyState('X')), 0x8001);
    EXPECT_EQ(static_cast<std::uint16_t>(AsyncKeyState('X')), 0x8000);
    SetKeyDown('X', false);
    EXPECT_EQ(AsyncKeyState('X'), 0);
    // A press released before anyone asked is still reported once.
    SetKeyDown('X', true);
    SetKeyDown('X', false);
    EXPECT_EQ(AsyncKeyState('X'), 1);
    // Codes 0, 256 and -5 all read as 0.
    EXPECT_EQ(AsyncKeyState(0), 0);
    EXPECT_EQ(AsyncKeyState(256), 0);
    EXPECT_EQ(AsyncKeyState(-5), 0);
}

TEST(KeyTable, AKeyThatWentDownSinceTheLastPollIsHeldForOnePoll)
{
    // Steps: 'd' key down, 'u' key up, 'p' a new poll begins, then whether a
    // poll's ask reads the key as held ('H') or not ('.').
    struct Case {
        const char* szName;
        const char* szSteps;
        const char* szReads;  // one per 'p', read right after it
    };
    // Trace of "a tap during a poll counts in the next": the first poll reads "." and the tap
    // comes after it began, so the second poll reads H and the third, with the key up, reads ".".
    // A poll reads H when the key was down at any point since the previous poll began.
    const Case cases[] = {
        {"tap between two polls", "dup p", "H."},
        {"held across polls", "dp p u p", "HH."},
        {"two taps count once", "dudu p p", "H."},
        {"a tap during a poll counts in the next", "p du p p", ".H."},
        {"released and pressed again", "dp udp p", "HHH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        ClearKeyTable();
        BeginKeyPoll();
        std::string reads;
        for (const char* p = c.szSteps; *p; ++p) {
            if (*p == 'd' || *p == 'u') SetKeyDown('Z', *p == 'd');
            if (*p != 'p') continue;
            BeginKeyPoll();
            // AsyncKeyState is negative when its top bit is set, which the test counts as held.
            reads += AsyncKeyState('Z') < 0 ? 'H' : '.';
        }
        EXPECT_EQ(reads, c.szReads);
    }
    // Losing the focus drops a tap nobody has polled yet.
    SetKeyDown('Z', true);
    SetKeyDown('Z', false);
    // ClearKeyTable stands for losing focus here and discards the pending press as well as the
    // down state.
    ClearKeyTable();
    BeginKeyPoll();
    EXPECT_EQ(AsyncKeyState('Z'), 0);
}

TEST(KeyTable, AKeyHeldThroughADialogActsAgainOnlyWhenPressedAnew)
{
    // Steps: d down, u up, r the keyboard's repeat of a held key, R the
    // release around a dialog, p a poll with one read.
    struct Case {
        const char* szName;
        const char* szSteps;
        const char* szReads;
    };
    // After ReleaseHeldKeys, a key still physically down reads up. Further SetKeyDown true calls
    // for it (the 'r' repeats) are no press until the key has gone up and down again.
    const Case cases[] = {
        {"held through reads as up", "dp R p p", "H.."},
        {"the keyboard's repeats are no press", "dp R rp rp", "H.."},
        {"released and pressed anew", "dp R p up dp", "H..H"},
        {"a tap nobody polled is dropped", "du R p", "."},
        {"a key up at the release stays free", "R dp", "H"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        ClearKeyTable();
        BeginKeyPoll();
        std::string reads;
        for (const char* p = c.szSteps; *p; ++p) {
            if (*p == 'd' || *p == 'r') SetKeyDown(vk::kF1, true);
            if (*p == 'u') SetKeyDown(vk::kF1, false);
            if (*p == 'R') ReleaseHeldKeys();
            if (*p != 'p') continue;
            BeginKeyPoll();
            reads += AsyncKeyState(vk::kF1) < 0 ? 'H' : '.';
        }
        EXPECT_EQ(reads, c.szReads);
    }
    ClearKeyTable();
}

TEST(KeyTable, GenericModifierIsDownWhileEitherSideIs)
{
    ClearKeyTable();
    SetKeyDown(vk::kLShift, true);
    SetKeyDown(vk::kRShift, true);
    SetKeyDown(vk::kLShift, false);
    // kShift still reads down after LShift goes up, because RShift is down.
    EXPECT_LT(AsyncKeyState(vk::kShift), 0);
    SetKeyDown(vk::kRShift, false);
    EXPECT_GE(AsyncKeyState(vk::kShift), 0);
    SetKeyDown(vk::kRControl, true);
    EXPECT_LT(AsyncKeyState(vk::kControl), 0);
    ClearKeyTable();
    EXPECT_EQ(AsyncKeyState(vk::kControl), 0);
    EXPECT_EQ(AsyncKeyState(vk::kRControl), 0);
}

TEST(Joystick, PositionsInTheGameRange)
{
    // Axis values shift by 32768 into 0 to 65535, so -1 becomes 32767.
    EXPECT_EQ(AxisToJoystickRange(-32768), 0u);
    EXPECT_EQ(AxisToJoystickRange(-1), 32767u);
    EXPECT_EQ(AxisToJoystickRange(32767), 65535u);
    // Centered gives 65535, and directions grow clockwise from up at 0: right 9000, left-down
    // 22500.
    EXPECT_EQ(HatToPov(SDL_HAT_CENTERED), 65535u);
    EXPECT_EQ(HatToPov(SDL_HAT_UP), 0u);
    EXPECT_EQ(HatToPov(SDL_HAT_RIGHT), 9000u);
    EXPECT_EQ(HatToPov(SDL_HAT_LEFTDOWN), 22500u);
    // Nothing is open without the window service: no joystick answers.
    JoystickPosition p;
    EXPECT_FALSE(QueryJoystick(0, p));
    EXPECT_FALSE(QueryJoystick(-1, p));
}

}  // namespace
