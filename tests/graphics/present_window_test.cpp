/*
 * Opens the display twice on one hidden SDL window, first through the device and then through the
 * blitter. Each pass fills a rectangle of the back buffer, pushes the frame out and checks that
 * the presenter counted exactly one more presented frame. The window and presenter outlive both
 * passes, while each pass wraps the window in its own display and releases everything with
 * DDReleaseAll before the next.
 */
#include "display_fixture.h"

#include "platform/gfx/presenter.h"
#include "platform/gfx/sdl_display_window.h"

// The display opened on a real SDL window (the dummy video driver in CI):
// a drawn frame reaches the window's renderer.
TEST(PresentWindow, DrawnFrameIsPresentedInTheWindow)
{
    testenv::cFakeWindow fake;
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("draw", 0, 0, 640, 480, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    std::string why;
    auto presenter = platform::gfx::Presenter::CreateForWindow(window, &why);
    ASSERT_NE(presenter, nullptr) << why;
    for (int bDirect3D : {1, 0}) {
        platform::gfx::SdlDisplayWindow display(window, *presenter);
        const int nBefore = presenter->PresentedFrames();
        ASSERT_TRUE(DDInit(bDirect3D, &display, 640, 480, 32, 0, 1, 1, 60, 0, nullptr, nullptr, 0));
        SetTestColours();
        DDFillRect(&g_BackBuffer, 100, 100, 200, 100, 7);
        if (bDirect3D) {
            DDPresent(0, 0, 0);
        } else {
            const platform::gfx::Rect rc{g_rcWindow.left, g_rcWindow.top, g_rcWindow.right, g_rcWindow.bottom};
            // On the blitter the frame is shown by blitting the back buffer onto the primary
            // across g_rcWindow rather than through DDPresent.
            g_Primary.lpDDS->lpSurface->Blt(&rc, g_BackBuffer.lpDDS->lpSurface, nullptr, platform::gfx::BLIT_WAIT);
        }
        // The count is read only after Service, so the frame must have reached the presenter by
        // then.
        display.Service();
        EXPECT_EQ(presenter->PresentedFrames(), nBefore + 1) << bDirect3D;
        DDReleaseAll();
    }
    presenter.reset();
    SDL_DestroyWindow(window);
    SDL_Quit();
}
