/*
 * Drives the game object's scene factory and scene frames through a fake scene, and also tests the
 * scene music request, the palette ping-pong step and the frame-rate meter. Each fixture test
 * clears the shared event log, deletes every scene, starts on the title and registers makers for
 * the title and options scenes. Tear-down deletes the scenes and unregisters those makers and the
 * challenge one, so no later test finds them. Tick stands in for one game frame: the factory call
 * comes first, so a scene switched away from is freed and its successor made before any frame
 * runs.
 */
#include "core/main_window_link.h"
#include "core/window_messages.h"
#include "platform/win/window_registry.h"
#include "shell/game.h"
#include "shell/palette_services.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Shared by all fake scenes: the constructor, Init and destructor each append one entry, so a test
// can check the order of creation, set-up and deletion.
std::vector<std::string> s_Events;

// A scene that records its life and runs a table of two own states.
class cFakeScene : public cScene {
public:
    explicit cFakeScene(int nType, bool bThrow = false) : m_nType(nType), m_bThrow(bThrow)
    {
        // Own runs on the frames after Enter picks state 1, counting the steps towards the switch.
        SetStates({[this] { Own(); }});
        s_Events.push_back("new " + std::to_string(m_nType));
    }
    ~cFakeScene() override { s_Events.push_back("delete " + std::to_string(m_nType)); }
    void Frame() override { RunInitAndState(); }
    void Init() override
    {
        s_Events.push_back("init " + std::to_string(m_nType));
        // The game's frame is expected to catch this: the challenge test checks one window close
        // and a scene that still reached state 1.
        if (m_bThrow) throw "scene set-up failed";
    }
    void Enter() override { SetState(1); }
    void Own()
    {
        // The second own step asks to leave: the title goes to the options, any other type to the
        // title.
        if (++m_nStep == 2) GoToLeave(m_nType == SCENE_TITLE ? SCENE_OPTION : SCENE_TITLE);
    }
    // The test sees this finish as m_nScene changing on the frame after the request, with
    // m_nPrevScene holding the old type.
    void Leave() override { FinishLeave(m_nType); }

    int m_nType;
    bool m_bThrow;
};

class GameObject : public ::testing::Test {
protected:
    void SetUp() override
    {
        s_Events.clear();
        g_Game.DeleteScenes();
        g_Game.m_nScene = SCENE_TITLE;
        RegisterSceneMaker(SCENE_TITLE, [] { return new cFakeScene(SCENE_TITLE); });
        RegisterSceneMaker(SCENE_OPTION, [] { return new cFakeScene(SCENE_OPTION); });
    }
    void TearDown() override
    {
        g_Game.DeleteScenes();
        RegisterSceneMaker(SCENE_TITLE, nullptr);
        RegisterSceneMaker(SCENE_OPTION, nullptr);
        RegisterSceneMaker(SCENE_CHALLENGE, nullptr);
    }
    // The factory and the scene's frame, as cGame::Frame runs them.
    void Tick()
    {
        // SceneOf gives null for a type without a scene, so then no frame runs.
        g_Game.CreateScene(static_cast<unsigned>(g_Game.m_nScene));
        if (cScene* p = g_Game.SceneOf(g_Game.m_nScene)) p->Frame();
    }
    testenv::cFakeWindow m_Window;
};

}  // namespace

TEST_F(GameObject, ASwitchFreesTheOldSceneOnTheNextFrame)
{
    Tick();  // create title, Init, Enter -> state 1
    Tick();  // own state, step 1
    Tick();  // own state, step 2: asks for the options
    EXPECT_EQ(g_Game.m_nScene, SCENE_TITLE);
    Tick();  // Leave: the switch is recorded
    EXPECT_EQ(g_Game.m_nScene, SCENE_OPTION);
    EXPECT_EQ(g_Game.m_nPrevScene, SCENE_TITLE);
    // The title outlives Leave; only the next factory call frees it.
    EXPECT_NE(g_Game.m_pTitle, nullptr);
    Tick();  // the factory frees the title and makes the options
    EXPECT_EQ(g_Game.m_pTitle, nullptr);
    EXPECT_NE(g_Game.m_pOption, nullptr);
    // The title's delete comes before the options' new, so the two scenes never live at once.
    const std::vector<std::string> want{"new 0", "init 0", "delete 0", "new 5", "init 5"};
    EXPECT_EQ(s_Events, want);
}

TEST_F(GameObject, AThrowInInitClosesInOrderAndTheSceneGoesOn)
{
    RegisterSceneMaker(SCENE_CHALLENGE, [] { return new cFakeScene(SCENE_CHALLENGE, true); });
    g_Game.m_nScene = SCENE_CHALLENGE;
    Tick();
    EXPECT_EQ(m_Window.m_nCloses, 1);
    ASSERT_NE(g_Game.m_pChallenge, nullptr);
    EXPECT_EQ(g_Game.m_pChallenge->m_nState, 1);
}

TEST_F(GameObject, TypesWithoutASceneRunNothing)
{
    // Neither type has a registered maker, so neither Tick creates or runs anything.
    g_Game.m_nScene = SCENE_WORLDMAP;
    Tick();
    g_Game.m_nScene = 9;
    Tick();
    EXPECT_TRUE(s_Events.empty());
    EXPECT_EQ(g_Game.SceneOf(9), nullptr);
}

TEST_F(GameObject, SceneMusicIsNotRequestedAgainWhileItLoops)
{
    int nSends = 0;
    std::vector<std::uintptr_t> vecSlot;
    HWND hOld = g_hWnd;
    // The handler counts WM_PLAYBGM and keeps each wParam, which the last check shows carries the
    // slot argument.
    g_hWnd = platform::RegisterWindow([&](std::uint32_t uMsg, std::uintptr_t w, std::intptr_t) -> std::intptr_t {
        if (uMsg == WM_PLAYBGM) {
            ++nSends;
            vecSlot.push_back(w);
        }
        return 0;
    });
    g_Game.m_nBgm = 0;
    g_Game.m_bBgmLoop = 0;
    struct Step {
        int nBgm, bLoop, nSlot, nWantSends;
    };
    const Step steps[] = {
        {3, 1, 0, 1},  // a new looping tune
        {3, 1, 1, 1},  // the same looping tune: kept
        {3, 0, 1, 2},  // the same tune without loop: asked again
        {3, 1, 2, 3},  // the last request did not loop: asked again
        {0, 1, 3, 4},  // none: always asked (stops the music)
        {0, 1, 3, 5},
    };
    for (const Step& s : steps) {
        // Trace: tune 3 looping after nothing sends (1); the same looping tune sends nothing; 3
        // without loop sends (2); looping again after that sends (3); tune 0 sends each time (4,
        // 5).
        g_Game.RequestSceneBgm(s.nBgm, static_cast<uint8_t>(s.bLoop), s.nSlot);
        EXPECT_EQ(nSends, s.nWantSends) << s.nBgm << " " << s.bLoop;
    }
    EXPECT_EQ(vecSlot.back(), 3u);
    platform::UnregisterWindow(g_hWnd);
    g_hWnd = hOld;
}

TEST(PaletteServices, PingPongStepTurnsAtTheBounds)
{
    int nValue = 0, nDir = 0;
    std::vector<int> vecSeen;
    int nTurns = 0;
    for (int i = 0; i < 34; ++i) {
        // From 0 with step 16 and bounds 0 and 255, the value climbs to 240 at index 14. The next
        // step would pass 255, so index 15 holds 240 while the direction turns. The value then
        // falls to 16 at index 29, holds at 30 and climbs again. The summed return is 1 over the
        // 34 steps.
        nTurns += PingPongStep(nValue, nDir, 16, 0, 255);
        vecSeen.push_back(nValue);
    }
    EXPECT_EQ(vecSeen[0], 16);
    EXPECT_EQ(vecSeen[14], 240);
    EXPECT_EQ(vecSeen[15], 240);  // the turning step leaves the value
    EXPECT_EQ(vecSeen[16], 224);
    EXPECT_EQ(vecSeen[29], 16);
    EXPECT_EQ(vecSeen[30], 16);
    EXPECT_EQ(vecSeen[31], 32);
    EXPECT_EQ(nTurns, 1);
}

TEST(FpsMeter, TheMeanIsRefreshedEvery16Frames)
{
    cFpsMeter meter;
    for (int i = 0; i < 15; ++i) EXPECT_EQ(meter.Add(8), 0u);
    EXPECT_EQ(meter.Add(24), 9u);  // (15 * 8 + 24) / 16
    // Each of these adds 32, yet the mean stays 9; the 32nd call refreshes it to the mean of
    // sixteen 32s.
    for (int i = 0; i < 15; ++i) EXPECT_EQ(meter.Add(32), 9u);
    EXPECT_EQ(meter.Add(32), 32u);
}
