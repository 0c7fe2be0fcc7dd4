#include "core/thread.h"
#include "core/timing.h"
#include "data/game_modes.h"
#include "data/play_record.h"
#include "data/system_record.h"
#include "input/input_state.h"
#include "input/scripted_input.h"
#include "platform/win/clock.h"
#include "recording_scene.h"
#include "shell/shell_state.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using stagetest::cRecordingScene;

TEST(PauseWaitSet, KeyDelayOnlyForMessagesWaitingForTheKey)
{
    struct Case {
        int nKind, bWaitKey, nFrames, bNoDelay, nDelay;
    } cases[] = {
        {PAUSEWAIT_MESSAGE, 1, 0, 0, 10},
        {PAUSEWAIT_MESSAGE, 1, 0, 1, 0},
        {PAUSEWAIT_MESSAGE, 0, 30, 0, 0},
        {PAUSEWAIT_PICTURE, 1, 0, 0, 0},
        {PAUSEWAIT_NOTICE, 0, 30, 0, 0},
    };
    for (const Case& c : cases) {
        cPauseWait w;
        w.nCount = 5;
        w.Set(c.nKind, c.bWaitKey, c.nFrames, c.bNoDelay);
        EXPECT_EQ(w.nKeyDelay, c.nDelay) << c.nKind << c.bWaitKey << c.bNoDelay;
        EXPECT_EQ(w.nKind, c.nKind);
        EXPECT_EQ(w.bWaitKey, c.bWaitKey);
        EXPECT_EQ(w.nFrames, c.nFrames);
        EXPECT_EQ(w.nCount, 0);
    }
}

class PauseWait : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_System = cEdSystem();
        g_InputStates[0] = cInputState();
        g_bActive = 1;
    }
    void TearDown() override
    {
        g_bActive = 1;
        platform::SetMillisecondClockSource(nullptr);
        SetWaitRunner(nullptr);
    }

    // Runs the wait in-line; before each pass the script may change the keys
    // (the pass number counts from 0).
    int Run(const std::function<void(int)>& script)
    {
        int nPass = 0;
        return PauseWaitLoop(m_Scene, [&] {
            script(nPass++);
            return nPass > 10000 ? 1 : 0;
        });
    }
    int Draws() const { return m_Scene.Count("DrawFrame0101"); }

    testenv::cFakeWindow m_Fake;
    testenv::cScriptedInput m_Keys;
    stagetest::cSoundWindow m_Window;
    cRecordingScene m_Scene;
};

TEST_F(PauseWait, AnNFrameWaitDrawsNFrames)
{
    for (int n : {0, 1, 30}) {
        cRecordingScene scene;
        scene.m_PauseWait.Set(PAUSEWAIT_NOTICE, 0, n, 0);
        int nPasses = 0;
        EXPECT_EQ(PauseWaitLoop(scene, [&] { return ++nPasses > 1000 ? 1 : 0; }), 1);
        EXPECT_EQ(scene.Count("DrawFrame0101"), n);
        EXPECT_EQ(nPasses, n + 1);
        EXPECT_EQ(scene.m_bHoldButtons, 0);
    }
    EXPECT_TRUE(m_Window.m_vecSounds.empty());
}

TEST_F(PauseWait, KeyWaitIgnoresTheKeyForTenFramesAndAHeldKey)
{
    // The decide key is held when the message opens, let go on pass 3 and
    // pressed again on pass 5: the press counts only from pass 10.
    m_Scene.m_PauseWait.Set(PAUSEWAIT_MESSAGE, 1, 0, 0);
    int nEnd = -1;
    EXPECT_EQ(Run([&](int n) {
                  nEnd = n;
                  m_Keys.Hold(n < 3 ? std::vector<int>{'Z'} : n < 5 ? std::vector<int>{} : std::vector<int>{'Z'});
              }),
              1);
    // Held from pass 5, so still "down one frame before" at pass 10: never a
    // fresh press.
    EXPECT_EQ(nEnd, 10000);

    cRecordingScene scene;
    scene.m_PauseWait.Set(PAUSEWAIT_MESSAGE, 1, 0, 0);
    int nPass = 0;
    PauseWaitLoop(scene, [&] {
        // Held until pass 12, released, pressed on pass 14.
        m_Keys.Hold(nPass < 12 || nPass == 14 ? std::vector<int>{'Z'} : std::vector<int>{});
        return ++nPass > 100 ? 1 : 0;
    });
    EXPECT_EQ(nPass, 15);
    EXPECT_EQ(scene.Count("DrawFrame0101"), 14);
    EXPECT_EQ(scene.m_bHoldButtons, 1);
    EXPECT_EQ(m_Window.m_vecSounds, std::vector<int>{12});

    // A picture's key wait has no delay and ends with the decide sound.
    cRecordingScene picture;
    picture.m_PauseWait.Set(PAUSEWAIT_PICTURE, 1, 0, 0);
    nPass = 0;
    m_Window.m_vecSounds.clear();
    PauseWaitLoop(picture, [&] {
        m_Keys.Hold(nPass == 2 ? std::vector<int>{'Z'} : std::vector<int>{});
        return ++nPass > 100 ? 1 : 0;
    });
    EXPECT_EQ(picture.Count("DrawFrame0101"), 2);
    EXPECT_EQ(m_Window.m_vecSounds, std::vector<int>{1});
}

TEST_F(PauseWait, AnInactiveApplicationStopsCounting)
{
    m_Scene.m_PauseWait.Set(PAUSEWAIT_GAME, 0, 5, 0);
    int nPass = 0;
    PauseWaitLoop(m_Scene, [&] {
        g_bActive = nPass >= 2 && nPass < 40 ? 0 : 1;
        return ++nPass > 1000 ? 1 : 0;
    });
    EXPECT_EQ(Draws(), 5);
    EXPECT_EQ(nPass, 2 + 38 + 4);
}

TEST_F(PauseWait, AbortEndsTheWaitWithinTwoSecondsWithoutDrawing)
{
    static std::atomic<uint32_t> s_nNow{0};
    platform::SetMillisecondClockSource([] { return s_nNow += 7; });
    m_Scene.m_PauseWait.Set(PAUSEWAIT_MESSAGE, 1, 0, 0);
    int nPass = 0;
    EXPECT_EQ(PauseWaitLoop(m_Scene, [&] {
                  if (++nPass == 3) m_Scene.m_bAbort = 1;
                  return 0;
              }),
              1);
    EXPECT_EQ(Draws(), 2);
    const uint32_t nAfter = s_nNow.load();
    EXPECT_LT(nPass, 2000 / 7 + 10);
    EXPECT_GT(nAfter, 2000u);

    // A wait that starts while the program closes draws nothing.
    cRecordingScene closing;
    closing.m_bAbort = 1;
    closing.m_PauseWait.Set(PAUSEWAIT_GAME, 0, 5, 0);
    EXPECT_EQ(PauseWaitLoop(closing, [] { return 0; }), 0);
    EXPECT_TRUE(closing.m_vecTrace.empty());
}

TEST_F(PauseWait, TheGameThreadWaitsForThePauseThread)
{
    m_Scene.m_PauseWait.Set(PAUSEWAIT_GAME, 0, 3, 0);
    EXPECT_EQ(m_Scene.RunPauseWait(), 1);
    EXPECT_EQ(Draws(), 3);
    EXPECT_FALSE(static_cast<bool>(thPause.m_hThread));

    // Closing during a wait: the window thread marks the abort and tells the
    // thread to quit; the game thread is released and asks to close again.
    cRecordingScene waiting;
    waiting.m_PauseWait.Set(PAUSEWAIT_MESSAGE, 1, 0, 0);
    std::thread closer([&] {
        while (!thPause.m_hThread || waiting.m_nDraws.load() < 2)
            Sleep(1);
        waiting.m_bAbort = 1;
        PostThreadMessageA(thPause.m_dwThreadId.load(), WM_QUIT, 0, 0);
    });
    const DWORD dwStart = timeGetTime();
    EXPECT_EQ(waiting.RunPauseWait(), 0);
    closer.join();
    EXPECT_LT(timeGetTime() - dwStart, 2000u);
    EXPECT_EQ(m_Fake.m_nCloses, 1);

    // Already closing: no thread, the command gives up.
    EXPECT_EQ(waiting.RunPauseWait(), 0);
    EXPECT_EQ(m_Fake.m_nCloses, 2);
    // Both follow a close already decided, and decide nothing themselves.
    EXPECT_EQ(m_Fake.m_nFailureCloses, 0);
}

}  // namespace

namespace {

TEST_F(PauseWait, RankingDisplaySwitchesKindsAndEndsOnDecide)
{
    struct Case {
        std::vector<uint8_t> vecKind;
        int nKindAfter;
        std::vector<int> sounds;
    } cases[] = {
        {{1, 0, 1, 0, 0}, 2, {6, 1}},  // button 4 moves to the next kind offered
        {{0, 1, 0, 0, 0}, 1, {1}},     // a single kind: button 4 does nothing
    };
    for (const Case& c : cases) {
        g_Game.m_nGameMode = MODE_FREE;
        g_System.m_vecRankingSetting[MODE_FREE].m_bRanking = 1;
        g_System.m_vecRankingSetting[MODE_FREE].m_vecKind = c.vecKind;
        g_PlayRecord.m_nRankKind = 0;
        m_Window.m_vecSounds.clear();
        cRecordingScene scene;
        scene.m_vecRankPos.assign(5, -1);
        int nPass = 0;
        EXPECT_EQ(RankingLoop(scene, [&] {
                      m_Keys.Hold(nPass == 2 ? std::vector<int>{'V'} : nPass == 4 ? std::vector<int>{'Z'}
                                                                                  : std::vector<int>{});
                      return ++nPass > 100 ? 1 : 0;
                  }),
                  1);
        EXPECT_EQ(nPass, 5);
        EXPECT_EQ(g_PlayRecord.m_nRankKind, c.nKindAfter);
        EXPECT_EQ(m_Window.m_vecSounds, c.sounds);
        EXPECT_EQ(scene.Count("DrawFrame0101"), 4);
    }
    g_Game.m_nGameMode = MODE_STORY;
}

}  // namespace
