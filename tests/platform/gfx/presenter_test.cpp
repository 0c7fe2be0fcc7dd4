/*
 * Tests the presenter that scales frames into an SDL window and the display window that hands
 * frames across threads. FitRect is checked alone; the fixture makes a hidden window and a
 * presenter for it, then frames are submitted from a second thread or repeatedly, and counts of
 * submitted and presented frames, wake events and the ready callback show when work is actually
 * done.
 */
#include "platform/gfx/presenter.h"
#include "platform/gfx/sdl_display_window.h"

#include <gtest/gtest.h>

#include <thread>

using namespace platform::gfx;

TEST(Presenter, FitKeepsTheAspect)
{
    struct Case {
        int outW, outH;
        SDL_Rect want;
    } cases[] = {
        {640, 480, {0, 0, 640, 480}},
        {1280, 960, {0, 0, 1280, 960}},
        {1920, 1080, {240, 0, 1440, 1080}},  // pillars
        {800, 800, {0, 100, 800, 600}},      // bars
        {0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The 640 x 480 frame is scaled by the smaller of the two ratios and centred: at 1920 x
        // 1080 the scale is 2.25, width 1440, x (1920 - 1440) / 2 = 240; at 800 x 800 the scale is
        // 1.25, height 600, y 100.
        const SDL_Rect r = Presenter::FitRect(640, 480, c.outW, c.outH);
        EXPECT_EQ(r.x, c.want.x) << c.outW << "x" << c.outH;
        EXPECT_EQ(r.y, c.want.y);
        EXPECT_EQ(r.w, c.want.w);
        EXPECT_EQ(r.h, c.want.h);
    }
}

class PresenterWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("t", 0, 0, 320, 240, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        std::string why;
        presenter = Presenter::CreateForWindow(window, &why);
        ASSERT_NE(presenter, nullptr) << why;
    }
    void TearDown() override
    {
        // Destroyed before the window it draws into, and both before SDL_Quit.
        presenter.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    SDL_Window* window = nullptr;
    std::unique_ptr<Presenter> presenter;
};

TEST_F(PresenterWindow, FramesFromAnotherThreadArePresentedOnce)
{
    SdlDisplayWindow display(window, *presenter);
    Surface frame(640, 480, PixelFormat::R5G6B5);
    std::thread drawer([&] {
        display.ShowCursor(false);  // kept for the window thread
        // Submitting from another thread only queues the frame and posts a wake event for the
        // window thread.
        display.Frames().SubmitFrame(frame, nullptr);
    });
    drawer.join();
    EXPECT_EQ(presenter->SubmittedFrames(), 1);
    SDL_Event e;
    bool woken = false;
    SDL_PumpEvents();
    while (SDL_PollEvent(&e))
        if (e.type == SdlDisplayWindow::WakeEventType()) woken = true;
    EXPECT_TRUE(woken);
    // Service on the window thread presents the queued frame and applies the cursor change asked
    // for from the drawer thread.
    display.Service();
    EXPECT_EQ(presenter->PresentedFrames(), 1);
    EXPECT_FALSE(presenter->PresentPending());  // nothing new
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
}

TEST_F(PresenterWindow, AnUnchangedFrameNeitherWakesNorPresents)
{
    int nWakes = 0;
    presenter->SetFrameReadyCallback([&] { ++nWakes; });
    Surface frame(64, 48, PixelFormat::X8R8G8B8);
    struct Step {
        bool bChange;
        int nWakes, nPresented;
    };
    // The first frame, the same again, a changed one, the same twice more.
    const Step steps[] = {{false, 1, 1}, {false, 1, 1}, {true, 2, 2}, {false, 2, 2}, {false, 2, 2}};
    std::uint32_t nColor = 0;
    for (const Step& s : steps) {
        if (s.bChange) frame.SetPixel(3, 4, ++nColor);
        presenter->SubmitFrame(frame, nullptr);
        presenter->PresentPending();
        EXPECT_EQ(nWakes, s.nWakes);
        EXPECT_EQ(presenter->PresentedFrames(), s.nPresented);
    }
    // All five submissions are counted, changed or not.
    EXPECT_EQ(presenter->SubmittedFrames(), 5);
    presenter->SetFrameReadyCallback(nullptr);
}
