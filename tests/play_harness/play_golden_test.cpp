// Frames of play compared pixel for pixel with stored pictures, on the
// device way at 32 bits and the blitter at 8 bits: a stage drawn as text
// with the hero on a platform, enemies, a coin and the goal, at the first
// frame of play and after the hero walked right and jumped.
// PLAYER_UPDATE_GOLDEN=1 stores the pictures instead.
#include "play_harness.h"
#include "sample_game.h"
#include "support/test_env.h"

#include "platform/gfx/bitmap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

struct cDisplayMode {
    int bDirect3D;
    int nBpp;
};

std::string ModeName(const cDisplayMode& m)
{
    return std::string(m.bDirect3D ? "Device" : "Blitter") + std::to_string(m.nBpp);
}

class PlayGolden : public ::testing::TestWithParam<cDisplayMode> {
protected:
    void SetUp() override
    {
        std::string strError;
        ASSERT_EQ(GenerateSampleGame(m_Dir.Path() / "game", strError), 1) << strError;
        m_Harness.SetDisplay(GetParam().bDirect3D, GetParam().nBpp);
        ASSERT_TRUE(m_Harness.Open(m_Dir.Path() / "game", strError)) << strError;
        std::vector<const char*> vecRow = {
            "....................", "....................", "....................", "..........b.........",
            "....................", "......o.........G...", "..H.......s.........", "====================",
            "%%%%%%%%%%%%%%%%%%%%", "%%%%%%%%%%%%%%%%%%%%", "%%%%%%%%%%%%%%%%%%%%", "%%%%%%%%%%%%%%%%%%%%",
            "%%%%%%%%%%%%%%%%%%%%", "%%%%%%%%%%%%%%%%%%%%", "%%%%%%%%%%%%%%%%%%%%",
        };
        ASSERT_TRUE(m_Harness.EnterLayout(vecRow, strError)) << strError;
        for (int i = 0; i < 240 && m_Harness.Digest(false).Get("state") != "2"; ++i) m_Harness.Frame({});
    }

    // The upper half of the screen: the status bar and the objects.
    void ExpectGoldenFrame(const std::string& strName)
    {
        constexpr int W = 640, H = 256;
        const std::vector<std::uint32_t> frame = m_Harness.Pixels();
        ASSERT_EQ(frame.size(), size_t{640} * 480);
        const std::vector<std::uint32_t> got(frame.begin(), frame.begin() + W * H);
        const std::filesystem::path golden =
            std::filesystem::path(PLAYER_TESTS_DIR) / "play_harness" / "golden" / (strName + ModeName(GetParam()) + ".bmp");
        if (std::getenv("PLAYER_UPDATE_GOLDEN")) {
            std::ofstream(golden, std::ios::binary) << platform::gfx::EncodeBitmap24(W, H, got);
            GTEST_SKIP() << "written " << golden;
        }
        platform::gfx::Bitmap want;
        ASSERT_TRUE(platform::gfx::LoadBitmapFile(golden, &want, nullptr)) << golden;
        ASSERT_EQ(want.width, W);
        ASSERT_EQ(want.height, H);
        int nDiff = 0, nFirst = -1;
        for (size_t i = 0; i < got.size(); ++i) {
            if (got[i] == want.pixels[i]) continue;
            if (nFirst < 0) nFirst = static_cast<int>(i);
            ++nDiff;
        }
        EXPECT_EQ(nDiff, 0) << strName << ": first at " << nFirst % W << "," << nFirst / W;
    }

    testenv::cTempDir m_Dir;
    playharness::cPlayHarness m_Harness;
};

TEST_P(PlayGolden, FramesOfPlayMatchTheirPictures)
{
    ExpectGoldenFrame("PlayStart");
    const int RIGHT = playharness::KeyCode("RIGHT"), JUMP = playharness::KeyCode("Z");
    for (int i = 0; i < 30; ++i) m_Harness.Frame({RIGHT});
    for (int i = 0; i < 8; ++i) m_Harness.Frame({RIGHT, JUMP});
    ExpectGoldenFrame("PlayJump");
}

INSTANTIATE_TEST_SUITE_P(BackEnds, PlayGolden, ::testing::Values(cDisplayMode{1, 32}, cDisplayMode{0, 8}),
                         [](const ::testing::TestParamInfo<cDisplayMode>& info) { return ModeName(info.param); });

}  // namespace
