// The pictures of the play screen as a frame shows them: a character drawn
// from the padded shot sheets, the background layers behind and in front,
// and a stage of the sample game loading every picture it asks for.
#include "play_fixture.h"
#include "sample_names.h"

#include "actors/player_chara.h"
#include "actors/sprite_lookup.h"
#include "data/stage_data.h"
#include "platform/gfx/bitmap.h"

#include <fstream>
#include <sstream>

namespace {

using PlayPictures = playtest::cPlayFixture;

constexpr int SCREEN_W = 640;

TEST_F(PlayPictures, ACharacterOfTheShotSheetShowsItsShotCellCentred)
{
    EnterPlain(PLAY_FREE, MODE_FREE, LIVES_UNLIMITED, 0);
    platform::gfx::Bitmap shots;
    ASSERT_TRUE(platform::gfx::LoadBitmapFile(m_Dir.Path() / "game" / "bmp" / "Shot.bmp", &shots, nullptr));
    ASSERT_TRUE(shots.HasPalette());

    // The hero drawn from sheet kind 3, graphic g: the 16-pixel shot cell at
    // column 2 (g / 30), row g mod 30 of the shot picture stands in the
    // middle of a 32-pixel cell; facing right it is not mirrored.
    const int g = SHOTGFX_BALL;
    cPlayerChara& hero = g_Players.front();
    hero.m_Def.m_nGraphicKind = SHEET_SHOT;
    hero.m_nGraphic = g;
    hero.m_nDir = 0;
    Frame();
    hero.m_nDir = 0;
    Frame();
    const std::vector<std::uint32_t> frame = m_Harness.Pixels();
    const int left = hero.m_rcScreen.left, top = hero.m_rcScreen.top;
    ASSERT_GE(left, 0);
    ASSERT_GE(top, 0);
    const int sx = 16 * 2 * (g / 30), sy = 16 * (g % 30);
    int nDrawn = 0;
    for (int j = 0; j < 16; ++j) {
        for (int i = 0; i < 16; ++i) {
            if (shots.indices[static_cast<size_t>((sy + j) * shots.width + sx + i)] == 0) continue;
            ++nDrawn;
            const size_t at = static_cast<size_t>((top + 8 + j) * SCREEN_W + left + 8 + i);
            ASSERT_EQ(frame[at], shots.Rgb(sx + i, sy + j)) << i << "," << j;
        }
    }
    EXPECT_GT(nDrawn, 50);
}

TEST_F(PlayPictures, OnlyAFrontValueOfOneDrawsALayerInFront)
{
    EnterPlain(PLAY_FREE, MODE_FREE, LIVES_UNLIMITED, 0);
    // A plain fill layer of the colour, behind (0), in front (1) or with
    // another stored value.
    auto fill = [](int nColor, int nFront) {
        cEdBgLayer layer;
        layer.m_bFill = 1;
        layer.m_nFillColor = nColor;
        layer.m_bFront = nFront;
        return layer;
    };
    // A pixel of empty sky, away from the hero, the status bar and the time.
    auto sky = [this](std::vector<cEdBgLayer> vecLayers) {
        g_Stage.m_vecBgLayer = std::move(vecLayers);
        Frame();
        return m_Harness.Pixels()[static_cast<size_t>(200 * SCREEN_W + 600)];
    };
    const std::uint32_t c20 = sky({fill(20, 0)}), c40 = sky({fill(40, 0)}), c16 = sky({fill(16, 0)});
    ASSERT_NE(c20, c40);
    ASSERT_NE(c40, c16);
    struct Case {
        const char* szName;
        std::vector<cEdBgLayer> vecLayers;
        std::uint32_t nWant;
    };
    const Case cases[] = {
        {"front 1 covers the back", {fill(20, 0), fill(40, 1)}, c40},
        {"a value of 2 is no front layer", {fill(20, 0), fill(40, 1), fill(60, 2)}, c40},
        {"nor a back layer", {fill(20, 0), fill(60, 2)}, c20},
        {"alone it leaves the backdrop", {fill(60, 2)}, c16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(sky(c.vecLayers), c.nWant);
    }
}

TEST_F(PlayPictures, ASampleStageLoadsEveryPictureItNames)
{
    EnterPlain(PLAY_FREE, MODE_FREE, LIVES_UNLIMITED, 0);
    std::ifstream log("Report_Game.txt", std::ios::binary);
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_EQ(text.str().find("LoadImage Err"), std::string::npos) << text.str();
}

}  // namespace
