// The replay keys of play and the replay request of the title: what is
// asked of the window thread, the refusal of an empty log, and the waits
// that must end.
#include "core/window_messages.h"
#include "data/game_link.h"
#include "data/game_modes.h"
#include "data/replay_log.h"
#include "data/replay_requests.h"
#include "data/system_record.h"
#include "platform/win/window_registry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class cScriptedGame : public cGameLink {
public:
    // The constructor keeps the link that was installed before and the destructor puts it back.
    // Because m_Game is a fixture member, this link is in place before SetUp runs and is removed
    // only after TearDown.
    cScriptedGame() { m_pPrevious = SetGameLink(this); }
    ~cScriptedGame() override { SetGameLink(m_pPrevious); }
    int32_t GetGameMode() override { return MODE_STORY; }
    int32_t GetPlayType() override { return m_nPlayType; }
    int32_t IsFreeStageStart() override { return 0; }
    // Only the one held key reports the high bit, the bit the Win32 GetAsyncKeyState sets for a
    // key that is down. Any other key reads 0, and a held key of 0 matches none of the keys
    // tested.
    int16_t GetAsyncKeyState(int nVirtKey) override { return nVirtKey == m_nHeldKey ? static_cast<int16_t>(0x8000) : 0; }

    int32_t m_nPlayType = PLAY_NEWGAME;
    int m_nHeldKey = 0;

private:
    cGameLink* m_pPrevious = nullptr;
};

constexpr int F1 = 0x70;
constexpr int F2 = 0x71;

// A main window on the test thread that answers the requests at once.
class ReplayKeys : public ::testing::Test {
protected:
    // SetUp saves the system record and both replay logs so each test may change them. It turns
    // replays on and clears the key wait. It then registers a window whose callback records every
    // message with its wParam. For a save or open request, the callback writes m_bUserAgrees as
    // the result and raises the done flag, so the requester's wait ends with that answer.
    void SetUp() override
    {
        m_SavedSystem = g_System;
        m_SavedLog.CopyFrom(g_ReplayLog);
        m_SavedPrev.CopyFrom(g_PrevReplayLog);
        g_System.m_bReplay = 1;
        // The key wait is cleared so a wait left by an earlier test cannot hold back the first
        // press here.
        g_nReplayKeyWait = 0;
        m_Window = platform::RegisterWindow([this](uint32_t msg, uintptr_t wParam, intptr_t) -> intptr_t {
            m_vecMessages.push_back({msg, wParam});
            if (msg == WM_SAVEREPLAY || msg == WM_OPENREPLAY) {
                g_bRequestResult = m_bUserAgrees;
                g_bRequestDone = 1;
            }
            return 0;
        });
        // Making this window the main window sends every request to the recording callback; a test
        // that sets g_hWnd to 0 sees nothing recorded.
        g_hWnd = m_Window;
    }
    void TearDown() override
    {
        // The main window is cleared before the window is unregistered, so no request can target a
        // window that is gone; then the saved globals are restored.
        g_hWnd = 0;
        platform::UnregisterWindow(m_Window);
        g_System = m_SavedSystem;
        g_ReplayLog.CopyFrom(m_SavedLog);
        g_PrevReplayLog.CopyFrom(m_SavedPrev);
    }

    // Sent keeps the recorded messages with one id in the order they arrived, so a test can check
    // the first and the second by index.
    std::vector<std::pair<uint32_t, uintptr_t>> Sent(uint32_t msg) const
    {
        std::vector<std::pair<uint32_t, uintptr_t>> vec;
        for (const auto& m : m_vecMessages)
            if (m.first == msg) vec.push_back(m);
        return vec;
    }

    cScriptedGame m_Game;
    platform::WindowId m_Window = 0;
    int m_bUserAgrees = 1;
    std::vector<std::pair<uint32_t, uintptr_t>> m_vecMessages;
    cEdSystem m_SavedSystem;
    cReplayLog m_SavedLog;
    cReplayLog m_SavedPrev;
};

TEST_F(ReplayKeys, F1AndF2AskToSaveTheirAttempt)
{
    // One frame goes into each log so that neither log counts as empty for F1 or F2.
    const uint16_t aw[2] = {1, 0};
    g_ReplayLog.Clear();
    g_ReplayLog.Record(aw);
    g_PrevReplayLog.Clear();
    g_PrevReplayLog.Record(aw);

    m_Game.m_nHeldKey = F1;
    EXPECT_EQ(CheckReplayKeys(), 1);
    m_Game.m_nHeldKey = F2;
    EXPECT_EQ(CheckReplayKeys(), 1);
    const auto vecSaves = Sent(WM_SAVEREPLAY);
    // F1 asks for a save with wParam 0 and F2 with wParam 1, each returning 1; each press also
    // sends a sound, the first with wParam 1.
    ASSERT_EQ(vecSaves.size(), 2u);
    EXPECT_EQ(vecSaves[0].second, 0u);
    EXPECT_EQ(vecSaves[1].second, 1u);
    const auto vecSounds = Sent(WM_PLAYSOUND);
    ASSERT_EQ(vecSounds.size(), 2u);
    EXPECT_EQ(vecSounds[0].second, 1u);

    m_Game.m_nHeldKey = 0;
    EXPECT_EQ(CheckReplayKeys(), 0);
    // Releasing the keys returns 0 and sends nothing, so the total stays at four: two saves and
    // two sounds.
    EXPECT_EQ(m_vecMessages.size(), 4u);
}

TEST_F(ReplayKeys, AnEmptyLogIsRefusedWithASoundOnceASecond)
{
    g_PrevReplayLog.Clear();
    m_Game.m_nHeldKey = F2;
    int nSounds = 0;
    // 121 frames of F2 held over an empty previous log return 0 on every frame and give exactly
    // three refusal sounds, each with wParam 3, and no save request.
    for (int nFrame = 0; nFrame < 121; ++nFrame) {
        EXPECT_EQ(CheckReplayKeys(), 0);
        // The count is refreshed on every frame, but only the value after the last frame is
        // checked.
        nSounds = static_cast<int>(Sent(WM_PLAYSOUND).size());
    }
    EXPECT_EQ(nSounds, 3);
    for (const auto& m : Sent(WM_PLAYSOUND)) EXPECT_EQ(m.second, 3u);
    EXPECT_TRUE(Sent(WM_SAVEREPLAY).empty());
}

TEST_F(ReplayKeys, NothingInReplayPlayOrWithReplaysOff)
{
    const uint16_t aw[2] = {1, 0};
    g_ReplayLog.Record(aw);
    m_Game.m_nHeldKey = F1;
    // A replay being played and, separately, replays turned off each make the keys do nothing,
    // even with F1 held over a non-empty log.
    m_Game.m_nPlayType = PLAY_REPLAY;
    EXPECT_EQ(CheckReplayKeys(), 0);
    m_Game.m_nPlayType = PLAY_CONTINUE;
    g_System.m_bReplay = 0;
    EXPECT_EQ(CheckReplayKeys(), 0);
    EXPECT_TRUE(m_vecMessages.empty());
}

TEST_F(ReplayKeys, OpeningAReplayAnswersWhatTheUserDid)
{
    // OpenReplay returns the answer the window gave: 1, then 0 once the user refuses; each call
    // sends one open request.
    EXPECT_EQ(OpenReplay(), 1);
    m_bUserAgrees = 0;
    EXPECT_EQ(OpenReplay(), 0);
    EXPECT_EQ(Sent(WM_OPENREPLAY).size(), 2u);
}

TEST_F(ReplayKeys, WithoutAMainWindowNothingWaits)
{
    // With no main window, OpenReplay returns 0 and F1 still returns 1, yet no message is sent, so
    // neither call waits for an answer that cannot come.
    g_hWnd = 0;
    EXPECT_EQ(OpenReplay(), 0);
    const uint16_t aw[2] = {1, 0};
    g_ReplayLog.Record(aw);
    m_Game.m_nHeldKey = F1;
    EXPECT_EQ(CheckReplayKeys(), 1);
    EXPECT_TRUE(m_vecMessages.empty());
}

}  // namespace
