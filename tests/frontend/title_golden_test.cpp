// The title's menu as presented, compared pixel for pixel with a stored
// picture on the device and the 8-bit blitter: the title picture, the
// picture menu of four shown commands with the cursor on the second.
#include "frontend_fixture.h"

#include "platform/gfx/bitmap.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

constexpr int CROP_X = 224, CROP_Y = 224, CROP_W = 160, CROP_H = 160;

class TitleGolden : public fetest::cFrontEndTest, public ::testing::WithParamInterface<TestMode> {
protected:
    TitleGolden() : cFrontEndTest(GetParam()) {}

    void Present()
    {
        if (g_lpDTCon) {
            DDPresent(0, 0, 0);
            return;
        }
        const platform::gfx::Rect rc{0, 0, 640, 480};
        if (g_bWindowed)
            g_Primary.lpDDS->lpSurface->Blt(&rc, g_BackBuffer.lpDDS->lpSurface, nullptr, 0);
        else
            g_Primary.lpDDS->lpSurface->Flip();
    }
};

}  // namespace

TEST_P(TitleGolden, MenuWithTheCursorMatchesItsPicture)
{
    ShowCommands({TITLECMD_NEWGAME, TITLECMD_CONTINUE, TITLECMD_OPTION, TITLECMD_QUIT});
    RunToMenu();
    Press({VK_DOWN});
    Present();
    int w = 0;
    const auto frame = m_Window.Sink().LastFrame(&w);
    ASSERT_EQ(w, 640);
    std::vector<std::uint32_t> got;
    for (int y = CROP_Y; y < CROP_Y + CROP_H; ++y)
        for (int x = CROP_X; x < CROP_X + CROP_W; ++x) got.push_back(frame[static_cast<size_t>(y) * w + x] & 0x00FFFFFF);

    const std::filesystem::path golden =
        std::filesystem::path(__FILE__).parent_path() / "golden" / ("Title" + ModeName(GetParam()) + ".bmp");
    if (std::getenv("PLAYER_UPDATE_GOLDEN")) {
        std::ofstream(golden, std::ios::binary) << platform::gfx::EncodeBitmap24(CROP_W, CROP_H, got);
        GTEST_SKIP() << "written " << golden;
    }
    platform::gfx::Bitmap want;
    ASSERT_TRUE(platform::gfx::LoadBitmapFile(golden, &want, nullptr)) << golden;
    ASSERT_EQ(want.width, CROP_W);
    ASSERT_EQ(want.height, CROP_H);
    int nDiff = 0, nFirst = -1;
    for (size_t i = 0; i < got.size(); ++i) {
        if (got[i] == want.pixels[i]) continue;
        if (nFirst < 0) nFirst = static_cast<int>(i);
        ++nDiff;
    }
    EXPECT_EQ(nDiff, 0) << "first at " << CROP_X + nFirst % CROP_W << "," << CROP_Y + nFirst / CROP_W;
}

INSTANTIATE_TEST_SUITE_P(BackEnds, TitleGolden, ::testing::Values(TestMode{1, 32, 1}, TestMode{0, 8, 0}),
                         [](const ::testing::TestParamInfo<TestMode>& info) { return ModeName(info.param); });
