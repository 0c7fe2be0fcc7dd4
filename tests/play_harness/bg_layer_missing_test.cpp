// A background layer whose picture is not there, played in one session
// after a stage that drew a picture from the same layer: the layer draws
// nothing and does not count, so the screen behind the map is filled with
// colour 16 every frame, as when the same stage is the first one played and
// as when the layer is a plain fill of colour 16. On the device way and on
// the blitter.
#include "play_harness.h"
#include "sample_game.h"
#include "sample_names.h"
#include "support/test_env.h"

#include "data/stage_data.h"
#include "graphics/dd_pictures.h"
#include "shell/game.h"
#include "stage/play_scene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct cDisplayMode {
    int bDirect3D;
    int nBpp;
};

constexpr int SCREEN_W = 640;

class MissingLayerPicture : public ::testing::TestWithParam<cDisplayMode> {
protected:
    void SetUp() override
    {
        std::string strError;
        ASSERT_EQ(GenerateSampleGame(m_Dir.Path() / "game", strError), 1) << strError;
        m_Harness.SetDisplay(GetParam().bDirect3D, GetParam().nBpp);
        ASSERT_TRUE(m_Harness.Open(m_Dir.Path() / "game", strError)) << strError;
    }

    // Plays a plain floor whose only background layer is layer 0 as given:
    // once play starts the hero stands for a moment, then walks right past
    // the sky it stood in front of. The frame shown at the end.
    std::vector<std::uint32_t> Play(const cEdBgLayer& layer0)
    {
        std::vector<const char*> vecRow(13, "....................");
        vecRow[11] = "..H.................";
        vecRow.push_back("####################");
        vecRow.push_back("%%%%%%%%%%%%%%%%%%%%");
        std::string strError;
        g_Game.DeleteScenes();
        const bool bEntered =
            m_Harness.EnterLayout(vecRow, strError, [&layer0](cEdStage& stage) { stage.m_vecBgLayer = {layer0}; });
        EXPECT_TRUE(bEntered) << strError;
        if (!bEntered) return {};
        for (int i = 0; i < 300 && !(g_pPlayScene && g_pPlayScene->m_nState == PLAYSTATE_PLAY); ++i)
            m_Harness.Frame({});
        EXPECT_TRUE(g_pPlayScene && g_pPlayScene->m_nState == PLAYSTATE_PLAY);
        for (int i = 0; i < 30; ++i) m_Harness.Frame({});
        const int RIGHT = playharness::KeyCode("RIGHT");
        for (int i = 0; i < 40; ++i) m_Harness.Frame({RIGHT});
        return m_Harness.Pixels();
    }

    // The layer pictures as a program that has just started holds them:
    // never loaded, no surface and no size.
    static void ForgetLayerPictures()
    {
        for (int i = PICTURE_BG_FIRST; i < PICTURE_BG_FIRST + PICTURE_BG_COUNT; ++i) {
            DDReleaseSurface(&g_Picture[i]);
            g_Picture[i] = DDSURFACEDATA();
        }
    }

    static cEdBgLayer PictureLayer(const char* szFile)
    {
        cEdBgLayer layer;
        layer.m_strPicture = szFile;
        return layer;
    }

    testenv::cTempDir m_Dir;
    playharness::cPlayHarness m_Harness;
};

// The first pixel where two frames differ, as "x,y", or "" when none.
std::string FirstDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
{
    if (a.size() != b.size()) return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return std::to_string(i % SCREEN_W) + "," + std::to_string(i / SCREEN_W);
    return "";
}

TEST_P(MissingLayerPicture, DrawsNothingAndLeavesTheBackdropWhateverCameBefore)
{
    cEdBgLayer backdrop;
    backdrop.m_bFill = 1;
    backdrop.m_nFillColor = 16;
    const cEdBgLayer hills = PictureLayer(HILLS_PICTURE);
    const std::vector<std::uint32_t> filled = Play(backdrop);
    const std::vector<std::uint32_t> drawn = Play(hills);
    ASSERT_NE(FirstDifference(drawn, filled), "") << "the picture layer draws the hills";

    struct Case {
        const char* szName;
        cEdBgLayer layer;
    };
    const Case cases[] = {
        {"a file that is not there", PictureLayer("bmp\\back\\NotThere.bmp")},
        {"no file named", PictureLayer("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        ForgetLayerPictures();
        const std::vector<std::uint32_t> fresh = Play(c.layer);
        EXPECT_EQ(FirstDifference(fresh, filled), "") << "played first";
        Play(hills);
        const std::vector<std::uint32_t> after = Play(c.layer);
        EXPECT_EQ(FirstDifference(after, fresh), "") << "played after the hills";
    }
}

std::string ModeName(const ::testing::TestParamInfo<cDisplayMode>& info)
{
    return std::string(info.param.bDirect3D ? "Device" : "Blitter") + std::to_string(info.param.nBpp);
}

INSTANTIATE_TEST_SUITE_P(Displays, MissingLayerPicture,
                         ::testing::Values(cDisplayMode{1, 32}, cDisplayMode{0, 16}, cDisplayMode{0, 8}), ModeName);

}  // namespace
