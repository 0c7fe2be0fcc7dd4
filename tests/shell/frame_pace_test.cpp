// How fast finished frames reach the screen on each way of presenting them,
// after a slow frame and over several seconds, and what a short key press
// does to a menu cursor meanwhile. Time is a clock moved by hand: it stands
// still while the game works and moves by exactly what it sleeps, so the
// frames are counted by the game's own time.
#include "graphics/display_fixture.h"
#include "input/input_source.h"
#include "input/input_state.h"
#include "input/key_codes.h"
#include "platform/win/clock.h"
#include "shell/game.h"
#include "shell/scene.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace {

std::atomic<std::uint32_t> s_nClock{0};
std::uint32_t ClockNow() { return s_nClock.load(); }
void SleepOnClock(std::uint32_t ms) { s_nClock.fetch_add(ms); }

// The screen refreshes 60 times a second: retrace k at exactly k * 1000 / 60
// ms, seen on the first whole millisecond at or after it.
bool IsRetrace(DWORD t) { return std::uint64_t{t} * 60 / 1000 != (std::uint64_t{t} - 1) * 60 / 1000; }

DWORD FirstRetraceAfter(DWORD t)
{
    do ++t;
    while (!IsRetrace(t));
    return t;
}

// The set-up frame of the menu takes this long (pictures and music loaded).
constexpr DWORD SLOW_FRAME_MS = 250;
DWORD s_dwSetUpEnd = 0;
int s_nRow = 0;

// A front-end menu of one list: a slow set-up, then each reported down
// steps the cursor one row.
class cSlowMenu : public cScene {
public:
    cSlowMenu() { SetStates({[] { Choose(); }}); }
    void Frame() override { FrontEndFrame(3); }
    void Init() override
    {
        s_nClock += SLOW_FRAME_MS;
        s_dwSetUpEnd = s_nClock.load();
    }
    void Enter() override { SetState(1); }
    static void Choose()
    {
        if (g_InputStates[0].wDir & INPUT_DOWN) ++s_nRow;
    }
};

// The keyboard with the down arrow held from one time of the clock until another.
class cTimedPress : public cInputSource {
public:
    cTimedPress() { m_pPrevious = SetInputSource(this); }
    ~cTimedPress() override { SetInputSource(m_pPrevious); }
    cTimedPress(const cTimedPress&) = delete;
    cTimedPress& operator=(const cTimedPress&) = delete;

    void Press(DWORD dwDown, DWORD dwUp)
    {
        m_dwDown = dwDown;
        m_dwUp = dwUp;
    }
    int16_t GetAsyncKeyState(int nVirtKey) override
    {
        const DWORD t = ClockNow();
        const bool bHeld = m_dwUp != m_dwDown && t - m_dwDown < m_dwUp - m_dwDown;
        return nVirtKey == VK_DOWN && bHeld ? static_cast<int16_t>(0x8000) : 0;
    }
    uint32_t joyGetPosEx(uint32_t, JOYINFOEX*) override { return JOYERR_UNPLUGGED; }

private:
    cInputSource* m_pPrevious = nullptr;
    DWORD m_dwDown = 0;
    DWORD m_dwUp = 0;
};

struct Way {
    const char* szName;
    TestMode mode;     // back end, depth, window, vertical sync
    int bBltPresent;   // the blitter's full-screen present copies instead of flipping
};

const Way DEVICE_WINDOW = {"device in a window", {1, 32, 1, 1}, 0};
const Way DEVICE_FULL = {"device in full screen", {1, 32, 0, 1}, 0};
const Way BLITTER_WINDOW = {"blitter in a window", {0, 32, 1, 1}, 1};
const Way BLITTER_FLIP = {"blitter flipping in full screen", {0, 32, 0, 1}, 0};
const Way BLITTER_COPY = {"blitter copying in full screen", {0, 32, 0, 1}, 1};

// The real game object on one way of presenting, with the slow menu as the
// current scene (the play scene's slot when bPlay), on the hand-moved clock.
class cPacedGame {
public:
    cPacedGame(const Way& way, int nFrameRate, bool bPlay, DWORD dwStart) : m_Display(way.mode)
    {
        s_nClock = dwStart;
        platform::SetMillisecondClockSource(ClockNow);
        platform::SetSleeper(SleepOnClock);
        g_Game.DeleteScenes();
        g_InputStates[0] = cInputState();
        g_InputStates[0].SetRepeat(18, 6);
        s_nRow = 0;
        g_bBltPresent = way.bBltPresent;
        g_Game.m_nFrameRate = nFrameRate;
        g_Game.m_nScene = bPlay ? SCENE_STAGE : SCENE_TITLE;
        RegisterSceneMaker(SCENE_TITLE, [] { return new cSlowMenu; });
        RegisterPlaySceneMaker([](cPlayScene*&) { return new cSlowMenu; });
    }
    ~cPacedGame()
    {
        g_Game.DeleteScenes();
        RegisterSceneMaker(SCENE_TITLE, nullptr);
        RegisterPlaySceneMaker(nullptr);
        g_Game.m_nFrameRate = 60;
        g_Game.m_nScene = SCENE_TITLE;
        platform::SetSleeper(nullptr);
        platform::SetMillisecondClockSource(nullptr);
    }
    cPacedGame(const cPacedGame&) = delete;
    cPacedGame& operator=(const cPacedGame&) = delete;

    bool Open() const { return m_Display.Open(); }
    // One frame of the game; the time its frame reached the screen (the
    // present is the frame's last step), or 0 when nothing was shown.
    DWORD Frame()
    {
        const int nBefore = m_Display.Window().Sink().FrameCount();
        g_Game.Frame();
        return m_Display.Window().Sink().FrameCount() == nBefore + 1 ? ClockNow() : 0;
    }

private:
    cDisplay m_Display;
};

}  // namespace

TEST(FramePace, AfterASlowFrameTheRetraceOrTheGateSetsThePace)
{
    struct Case {
        const Way& way;
        int nFrameRate;  // the stage's rate
        bool bPlay;      // the play scene runs
        bool bRetrace;   // each frame waits for the next retrace
        int nFrames;     // frames shown in three seconds
    };
    // The gate spaces frames 1000 / rate ms (whole): 33 ms at 30, 16 at 60
    // and 8 at 120; a retrace comes every 16.67 ms.
    const Case cases[] = {
        {DEVICE_WINDOW, 30, false, true, 180},
        {DEVICE_WINDOW, 60, false, true, 180},
        {DEVICE_WINDOW, 120, true, true, 180},
        {DEVICE_FULL, 30, false, true, 180},
        {DEVICE_FULL, 60, false, true, 180},
        {DEVICE_FULL, 120, true, true, 180},
        {BLITTER_WINDOW, 30, false, true, 91},
        {BLITTER_WINDOW, 60, false, true, 180},
        {BLITTER_WINDOW, 120, false, true, 180},   // no stage: the window still waits
        {BLITTER_WINDOW, 120, true, false, 375},   // a stage above 60 does not
        {BLITTER_FLIP, 30, false, true, 91},
        {BLITTER_FLIP, 60, false, true, 180},
        {BLITTER_FLIP, 120, true, false, 375},     // a stage above 60 copies
        {BLITTER_COPY, 30, false, false, 91},
        {BLITTER_COPY, 60, false, false, 188},
        {BLITTER_COPY, 120, true, false, 375},
    };
    DWORD dwStart = 1000005;  // between two retraces
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.way.szName << " at " << c.nFrameRate << (c.bPlay ? " in a stage" : ""));
        dwStart += 100000;
        cPacedGame game(c.way, c.nFrameRate, c.bPlay, dwStart);
        ASSERT_TRUE(game.Open());
        ASSERT_EQ(g_bVSync, 1);
        // The first frame is the slow set-up; it is shown no earlier than
        // the first retrace after it, and no later either.
        const DWORD dwShown = game.Frame();
        ASSERT_NE(dwShown, 0u);
        ASSERT_EQ(s_dwSetUpEnd, dwStart + SLOW_FRAME_MS);
        EXPECT_EQ(dwShown, c.bRetrace ? FirstRetraceAfter(s_dwSetUpEnd) : s_dwSetUpEnd);
        // Then three seconds of frames, never a burst: with the retrace one
        // frame a retrace; the gate lets the one frame after the late one
        // through at once and then keeps its spacing.
        const DWORD dwSpacing = c.bRetrace ? 16 : 1000 / c.nFrameRate;
        int nFrames = 0;
        DWORD dwLast = dwShown;
        while (ClockNow() - dwShown < 3000) {
            const DWORD t = game.Frame();
            ASSERT_NE(t, 0u);
            if (c.bRetrace || nFrames > 0) {
                ASSERT_GE(t - dwLast, dwSpacing) << "frame " << nFrames;
            }
            if (c.bRetrace) {
                ASSERT_TRUE(IsRetrace(t)) << "frame " << nFrames << " at " << t;
            }
            dwLast = t;
            ++nFrames;
        }
        EXPECT_NEAR(nFrames, c.nFrames, 1);
    }
}

TEST(FramePace, AShortPressAfterASlowFrameMovesTheCursorOneRow)
{
    // Down held 150 ms from the end of the slow set-up frame, and again
    // later: shorter than the 18 frames (300 ms) before a held direction
    // repeats, so each press moves the cursor one row.
    const Way* ways[] = {&DEVICE_WINDOW, &DEVICE_FULL, &BLITTER_WINDOW, &BLITTER_FLIP, &BLITTER_COPY};
    DWORD dwStart = 5000011;
    for (const Way* way : ways) {
        for (DWORD dwHold : {100u, 150u, 280u}) {
            SCOPED_TRACE(testing::Message() << way->szName << ", held " << dwHold << " ms");
            dwStart += 100000;
            cPacedGame game(*way, 60, false, dwStart);
            ASSERT_TRUE(game.Open());
            cTimedPress keys;
            const DWORD dwSetUpEnd = dwStart + SLOW_FRAME_MS;
            keys.Press(dwSetUpEnd, dwSetUpEnd + dwHold);
            while (ClockNow() - dwStart < 1000) game.Frame();
            EXPECT_EQ(s_nRow, 1);
            keys.Press(ClockNow() + 300, ClockNow() + 300 + dwHold);
            while (ClockNow() - dwStart < 2000) game.Frame();
            EXPECT_EQ(s_nRow, 2);
        }
    }
}
