// The sample game's talk stage played headless: a window that stops the
// game until its key, a sign shown and moved, an effect, and a timed
// farewell window.
#include "play_harness.h"
#include "sample_game.h"
#include "sample_stage_talk.h"
#include "support/test_env.h"

#include "graphics/dd_surface_pools.h"
#include "stage/play_scene.h"

#include <gtest/gtest.h>

namespace {

TEST(TalkStage, WindowsPicturesAndEffectsOfTheTalker)
{
    testenv::cTempDir dir;
    std::string strError;
    ASSERT_EQ(GenerateSampleGame(dir.Path() / "game", strError), 1) << strError;
    playharness::cPlayHarness harness;
    ASSERT_TRUE(harness.Open(dir.Path() / "game", strError)) << strError;
    ASSERT_TRUE(harness.EnterStage(TalkStagePath(), strError)) << strError;
    for (int i = 0; i < 120 && harness.Digest(false).Get("state") != "2"; ++i) harness.Frame({});
    ASSERT_EQ(harness.Digest(false).Get("state"), "2");
    ASSERT_NE(g_pPlayScene, nullptr);
    cPlayScene& scene = *g_pPlayScene;

    // The talker's window stops the game: the wait draws 40 frames without
    // the key, then the advance key ends it and the window goes.
    const int DECIDE = playharness::KeyCode("Z");
    std::vector<std::vector<int>> vecWait(40);
    vecWait.push_back({DECIDE});
    harness.QueueWaitKeys(vecWait);
    for (int i = 0; i < 120 && harness.WaitFrames() == 0; ++i) harness.Frame({});
    ASSERT_GT(harness.WaitFrames(), 0) << "no wait within 120 frames";
    EXPECT_EQ(harness.WaitFrames(), 41);
    EXPECT_EQ(scene.m_PauseWait.nKind, PAUSEWAIT_MESSAGE);
    EXPECT_EQ(scene.m_PauseWait.bWaitKey, 1);
    EXPECT_TRUE(scene.m_lstMessage.empty());
    EXPECT_TRUE(Off_Msg.empty());

    // The sign shows at block 2 of row 4, on the layer in front.
    harness.Frame({});
    harness.Frame({});
    ASSERT_EQ(scene.m_lstPicture.size(), 1u);
    EXPECT_EQ(scene.m_lstPicture.front().m_nBlockX, 2);
    EXPECT_EQ(scene.m_lstPicture.front().m_nLayer, 1);
    EXPECT_EQ(g_SurfaceList.size(), 1u);
    // A second later it has moved to block 6 in its place, with its surface.
    const DDSURFACEDATA* pSurface = &g_SurfaceList.front();
    for (int i = 0; i < 70 && scene.m_lstPicture.front().m_nBlockX == 2; ++i) harness.Frame({});
    ASSERT_EQ(scene.m_lstPicture.size(), 1u);
    EXPECT_EQ(scene.m_lstPicture.front().m_nBlockX, 6);
    EXPECT_EQ(&g_SurfaceList.front(), pSurface);

    // The effect plays on the talker and the farewell shows over the hero
    // for two seconds, the game going on meanwhile.
    for (int i = 0; i < 5 && scene.m_lstMessage.empty(); ++i) harness.Frame({});
    ASSERT_EQ(scene.m_lstMessage.size(), 1u);
    EXPECT_EQ(scene.m_lstMessage.front().m_nKind, MSGWND_TEXT);
    EXPECT_EQ(Off_Msg.size(), 1u);
    EXPECT_EQ(scene.m_lstEffect.size(), 1u);
    for (int i = 0; i < 30; ++i) harness.Frame({});
    EXPECT_TRUE(scene.m_lstEffect.empty());
    EXPECT_EQ(scene.m_lstMessage.size(), 1u);
    for (int i = 0; i < 100; ++i) harness.Frame({});
    EXPECT_TRUE(scene.m_lstMessage.empty());
    EXPECT_TRUE(Off_Msg.empty());
    EXPECT_EQ(harness.WaitFrames(), 41);
    EXPECT_EQ(harness.Closes(), 0);
}

}  // namespace
