/*
 * Tests how key conditions are matched against the recorded input history. Play turns one token
 * per frame into direction and button bits and records each frame. Judge hands a list of steps to
 * JudgeKeyConds along with a frame tolerance. Other cases cover the edge and repeat modes of
 * CheckKeyConds, the current-frame check KeyCondHoldsNow, and InputDirIndex. The fixture makes
 * m_Chara, facing 1, the scene's current character and links the one player to m_Input.
 */
#include "actors/key_match.h"

#include "actors/chara.h"
#include "play_fixture.h"

#include <string>
#include <vector>

namespace {

// Indices into m_vecKeyState. The button index 11 is what the token "1" sets.
enum : int { KEY_LEFT = 1, KEY_RIGHT = 2, KEY_BUTTON1 = 11 };

// One key step: keys with their states, the press length and the mode.
cEdKeyCond Step(std::vector<std::pair<int, int>> keys, int nMin = 1, int nMax = 10, int bAny = 0,
                int nMode = KEYCOND_ALL, int bRelative = 0)
{
    // By default a step must be held for 1 to 10 frames, in all-keys mode, with no mirroring.
    cEdKeyCond k;
    for (const auto& [nKey, nState] : keys) k.m_vecKeyState[static_cast<size_t>(nKey)] = static_cast<uint8_t>(nState);
    k.m_nHoldMin = static_cast<int16_t>(nMin);
    k.m_nHoldMax = static_cast<int16_t>(nMax);
    k.m_bAnyHold = static_cast<uint8_t>(bAny);
    k.m_nMode = static_cast<uint8_t>(nMode);
    k.m_bRelative = static_cast<uint8_t>(bRelative);
    return k;
}

class KeyMatchTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        // TrimCommandHistory empties the history; each case calls it again before playing its
        // frames.
        m_Input.TrimCommandHistory();
        g_Players.resize(1);
        g_Players.front().m_pInput = &m_Input;
        m_Chara.m_nHp = 1;
        m_Chara.m_nDir = 1;
        m_pScene->m_pCurChara = &m_Chara;
    }

    // Frames as tokens: L R U D for directions, 1 to 8 for buttons, "." none.
    void Play(const std::vector<std::string>& frames)
    {
        for (const std::string& f : frames) {
            m_Input.wDir = 0;
            m_Input.wButton = 0;
            for (char c : f) {
                if (c == 'L') m_Input.wDir |= INPUT_LEFT;
                if (c == 'R') m_Input.wDir |= INPUT_RIGHT;
                if (c == 'U') m_Input.wDir |= INPUT_UP;
                if (c == 'D') m_Input.wDir |= INPUT_DOWN;
                // Token '1' sets bit 0 of wButton and '8' sets bit 7.
                if (c >= '1' && c <= '8') m_Input.wButton |= static_cast<uint16_t>(1 << (c - '1'));
            }
            m_Input.UpdateCommandHistory();
        }
    }

    int Judge(const std::vector<cEdKeyCond>& steps, int T)
    {
        // Steps are kept in m_Steps because JudgeKeyConds takes pointers to them.
        m_Steps = steps;
        std::vector<cEdKeyCond*> pointers;
        for (cEdKeyCond& k : m_Steps) pointers.push_back(&k);
        cFlowRunner runner;
        return JudgeKeyConds(runner, pointers, T);
    }

    cInputState m_Input;
    cChara m_Chara;
    std::vector<cEdKeyCond> m_Steps;
};

TEST_F(KeyMatchTest, SequencesAgainstTheKeyHistory)
{
    // A hold range of 0 to 0 with any-hold on, so the press length of button 1 is never checked.
    const cEdKeyCond button1 = Step({{KEY_BUTTON1, KEY_PRESSED}}, 0, 0, 1);
    struct Case {
        const char* name;
        std::vector<std::string> frames;
        std::vector<cEdKeyCond> steps;
        int T;
        int nDir;
        int bOverlapOk;
        int bResult;
    };
    // Each case gives the frames, the steps, tolerance T, the facing, g_System.m_nRule669 and the
    // expected result. Right for 12 frames exceeds the maximum of 10. Three frames meet a minimum
    // of 3 but not 4. One empty frame needs T of at least 1. With the relative switch, right
    // matches left when facing 0. A released-right step sharing the button's frame counts only
    // with m_nRule669 set.
    const std::vector<Case> cases = {
        {"right 3 frames then button 1", {".", "R", "R", "R", "1"}, {Step({{KEY_RIGHT, KEY_PRESSED}}), button1}, 0, 1, 0, 1},
        {"right held too long", std::vector<std::string>(12, "R"), {Step({{KEY_RIGHT, KEY_PRESSED}}), button1}, 0, 1, 0, 0},
        {"right exactly the minimum", {".", "R", "R", "R", "1"}, {Step({{KEY_RIGHT, KEY_PRESSED}}, 3, 10), button1}, 0, 1, 0, 1},
        {"right below the minimum", {".", "R", "R", "R", "1"}, {Step({{KEY_RIGHT, KEY_PRESSED}}, 4, 10), button1}, 0, 1, 0, 0},
        {"a gap frame without tolerance", {".", "R", "R", ".", "1"}, {Step({{KEY_RIGHT, KEY_PRESSED}}), button1}, 0, 1, 0, 0},
        {"a gap frame within tolerance", {".", "R", "R", ".", "1"}, {Step({{KEY_RIGHT, KEY_PRESSED}}), button1}, 1, 1, 0, 1},
        {"the newest step must hold now", {".", "R", "R", "1", "."}, {Step({{KEY_RIGHT, KEY_PRESSED}}), button1}, 3, 1, 0, 0},
        {"forward mirrored for a character facing left", {".", "L", "L", "1"},
         {Step({{KEY_RIGHT, KEY_PRESSED}}, 1, 10, 0, KEYCOND_ALL, 1), button1}, 0, 0, 0, 1},
        {"forward is right for a character facing right", {".", "L", "L", "1"},
         {Step({{KEY_RIGHT, KEY_PRESSED}}, 1, 10, 0, KEYCOND_ALL, 1), button1}, 0, 1, 0, 0},
        {"mirroring only with the switch", {".", "L", "L", "1"}, {Step({{KEY_RIGHT, KEY_PRESSED}}), button1}, 0, 0, 0, 0},
        {"a history just reset", {}, {Step({{KEY_RIGHT, KEY_PRESSED}}, 0, 0, 1), button1}, 9, 1, 0, 0},
        {"overlap refused", {"1"}, {Step({{KEY_RIGHT, KEY_RELEASED}}), button1}, 5, 1, 0, 0},
        {"overlap allowed by older data", {"1"}, {Step({{KEY_RIGHT, KEY_RELEASED}}), button1}, 5, 1, 1, 1},
        {"all keys", {"R1"}, {Step({{KEY_RIGHT, KEY_PRESSED}, {KEY_BUTTON1, KEY_PRESSED}}, 0, 0, 1)}, 0, 1, 0, 1},
        {"all keys, one missing", {"R"}, {Step({{KEY_RIGHT, KEY_PRESSED}, {KEY_BUTTON1, KEY_PRESSED}}, 0, 0, 1)}, 0, 1, 0, 0},
        {"any key", {"R"}, {Step({{KEY_RIGHT, KEY_PRESSED}, {KEY_BUTTON1, KEY_PRESSED}}, 0, 0, 1, KEYCOND_ANY)}, 0, 1, 0, 1},
        {"exactly one key", {"R"}, {Step({{KEY_RIGHT, KEY_PRESSED}, {KEY_BUTTON1, KEY_PRESSED}}, 0, 0, 1, KEYCOND_ONE)}, 0, 1, 0, 1},
        {"exactly one key, two held", {"R1"}, {Step({{KEY_RIGHT, KEY_PRESSED}, {KEY_BUTTON1, KEY_PRESSED}}, 0, 0, 1, KEYCOND_ONE)}, 0, 1, 0, 0},
        {"no steps", {"R"}, {}, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        m_Input.TrimCommandHistory();
        Play(c.frames);
        m_Chara.m_nDir = c.nDir;
        g_System.m_nRule669 = c.bOverlapOk;
        EXPECT_EQ(Judge(c.steps, c.T), c.bResult) << c.name;
    }
}

TEST_F(KeyMatchTest, EdgeModeFiresOncePerPressRepeatModeWhileHeld)
{
    cEdFlow flow;
    flow.m_vecKeyCond = {Step({{KEY_BUTTON1, KEY_PRESSED}}, 0, 0, 1)};
    cFlowRunner runner;
    runner.pFlow = &flow;
    runner.vecKeyCond = {&flow.m_vecKeyCond[0]};
    const std::vector<std::string> frames = {"1", "1", "1", ".", "1"};
    struct Case {
        int bRepeat;
        std::vector<int> results;
    };
    // Edge mode fires on the first frame of a press and again only after a release. Repeat mode
    // fires on every held frame. The latches are cleared before each mode.
    for (const Case& c : {Case{0, {1, 0, 0, 0, 1}}, Case{1, {1, 1, 1, 0, 1}}}) {
        flow.m_bKeyHold = static_cast<uint8_t>(c.bRepeat);
        runner.bKeyLatched = runner.bKeyHeld = 0;
        m_Input.TrimCommandHistory();
        std::vector<int> results;
        for (const std::string& f : frames) {
            Play({f});
            results.push_back(CheckKeyConds(runner, m_Chara));
        }
        EXPECT_EQ(results, c.results) << c.bRepeat;
    }
}

TEST_F(KeyMatchTest, CurrentKeysAndDirection)
{
    Play({"R", "R1"});
    // Only the current frame is compared, so a hold range of 50 to 60 does not stop right plus
    // button 1 from matching.
    EXPECT_EQ(KeyCondHoldsNow(m_Input, Step({{KEY_RIGHT, KEY_PRESSED}, {KEY_BUTTON1, KEY_PRESSED}}, 50, 60)), 1);
    EXPECT_EQ(KeyCondHoldsNow(m_Input, Step({{KEY_LEFT, KEY_PRESSED}, {KEY_BUTTON1, KEY_PRESSED}})), 0);
    EXPECT_EQ(KeyCondHoldsNow(m_Input, Step({{KEY_LEFT, KEY_RELEASED}, {KEY_BUTTON1, KEY_PRESSED}})), 1);
    // Right gives index 2, up-left 5, and both no direction and left with right give 0.
    EXPECT_EQ(InputDirIndex(m_Input), 2);
    Play({"UL"});
    EXPECT_EQ(InputDirIndex(m_Input), 5);
    Play({"."});
    EXPECT_EQ(InputDirIndex(m_Input), 0);
    Play({"LR"});
    EXPECT_EQ(InputDirIndex(m_Input), 0);
}

}  // namespace
