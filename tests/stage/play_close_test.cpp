#include "core/thread.h"
#include "core/timing.h"
#include "data/game_modes.h"
#include "data/stage_data.h"
#include "input/input_state.h"
#include "recording_scene.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"
#include "stage/play_scene_links.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(PlayClose, ASceneWhoseSetUpFailedDrawsNothing)
{
    // No display is open, so the pictures of play cannot be loaded.
    testenv::cTempDir dir;
    testenv::cFakeWindow fake;
    g_Game.m_nPrevScene = SCENE_TITLE;
    stagetest::cRecordingScene scene;
    for (int i = 0; i < 5; ++i) scene.Frame();
    EXPECT_EQ(scene.m_bSetUpFailed, 1);
    EXPECT_EQ(scene.Count("DrawFrame0101"), 0);
    EXPECT_EQ(scene.m_nState, PLAYSTATE_ENTER);
    // A scene that cannot go on closes without the quit question.
    EXPECT_EQ(fake.m_nFaultCloses, 1);
    EXPECT_EQ(fake.m_nCloses, 0);
}

TEST(PlayClose, ClosingDuringAPauseWaitEndsItAndTheCommand)
{
    testenv::cFakeWindow fake;
    g_bActive = 1;
    g_InputStates[0] = cInputState();
    RegisterPlayScene({});
    g_Game.m_nScene = SCENE_TITLE;  // no quit question
    g_Game.CreateScene(SCENE_STAGE);
    ASSERT_NE(g_pPlayScene, nullptr);
    g_pPlayScene->m_PauseWait.Set(PAUSEWAIT_MESSAGE, 1, 0, 0);

    // The game thread waits inside a command; the window thread closes.
    int nResult = -1;
    std::thread game([&] { nResult = g_pPlayScene->RunPauseWait(); });
    while (!thPause.m_hThread) Sleep(1);
    const DWORD dwStart = timeGetTime();
    g_MainWindow.WindowProc(WM_CLOSE, 0, 0);
    game.join();
    EXPECT_LT(timeGetTime() - dwStart, 2000u);
    EXPECT_EQ(nResult, 0);
    EXPECT_EQ(g_pPlayScene->m_bAbort.load(), 1);
    // The released game thread asks to close again.
    EXPECT_EQ(fake.m_nCloses, 1);
    g_Game.DeleteScenes();
    RegisterPlaySceneMaker(nullptr);
}

}  // namespace
