#include "actors/sprite_lookup.h"
#include "data/database.h"
#include "data/effect_state.h"
#include "graphics/dd_pictures.h"
#include "graphics/dd_shape_blits.h"
#include "graphics/dd_surface_pools.h"
#include "graphics/display_fixture.h"
#include "shell/palette_services.h"
#include "shell/system_ini.h"

#include "drawing_teardown.h"
#include "play_fixture.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace {

constexpr int TARGET_W = 112, TARGET_H = 96;
// The part of the work pictures the tests mark and read.
constexpr int WORK_SIZE = 256;
constexpr int LEFT = 24, TOP = 14;
// The opaque part of cell 0: a square of pixels whose colours tell their place.
constexpr int BODY_FIRST = 4, BODY_LAST = 27;
constexpr int PICTURE_CHARA_COPY = PICTURE_CHARA_FIRST + PICTURE_SECOND_SET;
constexpr int WORK_PICTURES[] = {PICTURE_WORK_EFFECT_DD, PICTURE_WORK_EFFECT, PICTURE_WORK_CHARA};
constexpr int PAL_BACK = 1, PAL_MARK = 5;

DWORD Texel(int x, int y)
{
    if (x < BODY_FIRST || x > BODY_LAST || y < BODY_FIRST || y > BODY_LAST) return 0;
    return 0xFF000000u | static_cast<DWORD>(x * 8) << 16 | static_cast<DWORD>(y * 8) << 8 | 0x40u;
}

DWORD Channel(DWORD c, int nShift) { return (c >> nShift) & 0xFF; }

// A texture colour under a colour operation with the draw colour.
DWORD Blend(DWORD t, DWORD c, int nOp)
{
    DWORD out = 0;
    for (int nShift : {16, 8, 0}) {
        const int a = static_cast<int>(Channel(t, nShift)), b = static_cast<int>(Channel(c, nShift));
        const int v = nOp == DTOP_ADD ? std::min(255, a + b) : nOp == DTOP_SUBTRACT ? std::max(0, a - b) : a;
        out |= static_cast<DWORD>(v) << nShift;
    }
    return out;
}

// A computer character with the first sheet's cell 0 at screen (24, 14), the
// pictures of the sheet, its copy, the marks and the work pictures, on one
// back end; every character effect has its editor defaults.
class CharaPictures : public PlayFixture, public ::testing::WithParamInterface<TestMode> {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        ASSERT_TRUE(m_Display.Open());
        g_SystemIni.m_nDDVideoStretch = 0;
        SelectSpriteSheets();
        for (int n : {int{PICTURE_CHARA_FIRST}, PICTURE_CHARA_COPY, int{PICTURE_MARK}, int{PICTURE_MARK2}})
            ASSERT_TRUE(DDCreateSurface(&g_Picture[n], 64, 64, 1, 0, 0, 0, 0));
        // The work pictures as the play scene loads them from the picture table.
        ASSERT_TRUE(DDLoadPictures(g_Picture, WORK_PICTURES, static_cast<int>(std::size(WORK_PICTURES))));
        ASSERT_TRUE(DDCreateSurface(&m_Target, TARGET_W, TARGET_H, 1, 0, 0, 0, 0));
        if (g_nBpp == 32) {
            // The blitter's transparent pixels hold its transparent colour.
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                    for (int n : {int{PICTURE_CHARA_FIRST}, PICTURE_CHARA_COPY}) {
                        const DWORD t = Texel(x, y);
                        SetPixelOf(&g_Picture[n], x, y, t != 0 || g_lpDTCon ? t : g_dwTransmit);
                    }
        } else {
            DDFillRect(&g_Picture[PICTURE_CHARA_FIRST], BODY_FIRST, BODY_FIRST, 24, 24, 9);
        }
        g_Database.m_vecCharaEffect.assign(CHARAEFFECT_KINDS, cEdCharaEffect());
        for (int k = 0; k < CHARAEFFECT_KINDS; ++k) {
            cEdCharaEffect& e = g_Database.m_vecCharaEffect[static_cast<size_t>(k)];
            e.m_nKind = k;
            for (int i = 0; i < EFFECT_PARAMS; ++i)
                e.m_anParam[i] = g_CharaEffectParams[k * EFFECT_PARAMS + i].m_nDefault;
        }
        Rebuild();
        cEdChara def;
        m_Chara.Init(2, def, 0, 0, 0);
        SetScale(1);
        DDFillRect(&m_Target, 0, 0, TARGET_W, TARGET_H, PAL_BACK);
        for (int n : WORK_PICTURES) DDFillRect(&g_Picture[n], 0, 0, WORK_SIZE, WORK_SIZE, PAL_MARK);
        m_dwBack = PixelOf(&m_Target, 0, 0);
        m_dwMark = PixelOf(&g_Picture[PICTURE_WORK_EFFECT], 0, 0);
        DDFillRect(&g_Picture[PICTURE_WORK_EFFECT], WORK_SIZE - 1, WORK_SIZE - 1, 1, 1, 0);
        m_dwCleared = PixelOf(&g_Picture[PICTURE_WORK_EFFECT], WORK_SIZE - 1, WORK_SIZE - 1);
    }
    void TearDown() override
    {
        ReleaseCharaDrawing({int{PICTURE_CHARA_FIRST}, PICTURE_CHARA_COPY, int{PICTURE_MARK}, int{PICTURE_MARK2},
                             int{PICTURE_WORK_EFFECT_DD}, int{PICTURE_WORK_EFFECT}, int{PICTURE_WORK_CHARA}},
                            &m_Target);
        PlayFixture::TearDown();
    }

    static void Rebuild()
    {
        g_Database.m_vecCharaEffectWork = g_Database.m_vecCharaEffect;
        BuildCharaEffectStates(g_CharaEffects, g_CharaEffects2);
    }
    // Effect kind k with its first two parameters (its start and end).
    void Run(int k, int p1, int p2)
    {
        cEdCharaEffect& e = g_Database.m_vecCharaEffect[static_cast<size_t>(k)];
        e.m_anParam[0] = p1;
        e.m_anParam[1] = p2;
        Rebuild();
        m_Chara.m_EffectRun.Start(k, EFFECTRUN_NORMAL, 1);
    }
    void SetScale(int nScale)
    {
        cChara& c = m_Chara;
        c.m_Def.m_nScale = static_cast<uint8_t>(nScale);
        c.m_nBaseDrawW = c.m_nBaseDrawH = 32;
        c.m_nDrawW = c.m_nDrawH = 32 * nScale;
        c.m_nDrawOfsX = c.m_nDrawOfsY = 0;
        c.m_dX = 320 + LEFT;
        c.m_dY = 320 + TOP;
        c.m_dRight = c.m_dX + c.m_nWidth - 1;
        c.m_dBottom = c.m_dY + c.m_nHeight - 1;
        m_pScene->m_ScrollX.dPos = 320;
        m_pScene->m_ScrollY.dPos = 320;
    }
    DWORD At(int x, int y) { return PixelOf(&m_Target, x, y) & 0xFFFFFF; }
    DWORD Work(int n, int x, int y) { return PixelOf(&g_Picture[n], x, y); }

    cDisplay m_Display{GetParam(), TARGET_W, TARGET_H, true};
    DDSURFACEDATA m_Target;
    cComChara m_Chara;
    DWORD m_dwBack = 0, m_dwMark = 0, m_dwCleared = 0;
};

using CharaColour = CharaPictures;

// With the state 無敵 on, the colour animation of the system on and a colour
// index, the device draws the sprite through the animated colour of that
// index, at any scale and through the character-effect work picture, a
// render target. What passes through the second work picture, a system-
// memory texture, is copied by the CPU, which takes no colour: a scaled
// turn, the mosaic and the blur show the sprite's own colours.
TEST_P(CharaColour, InvincibleSpriteTakesItsAnimatedColour)
{
    g_AnimColors[2] = {0xFF303030u, DTOP_SUBTRACT};
    g_AnimColors[3] = {0xFF600000u, DTOP_ADD};
    g_AnimColors[9] = {0xFF000050u, DTOP_ADD};
    struct Case {
        int nInvincible, bAnime, nIndex, nScale, nKind;
        int nOp;  // the colour shown: its operation and colour (0: none)
        DWORD dwColor;
    } cases[] = {
        {1, 1, 3, 1, CHARAEFFECT_NONE, DTOP_ADD, 0x600000},
        {2, 1, 2, 1, CHARAEFFECT_NONE, DTOP_SUBTRACT, 0x303030},
        {1, 1, 9, 2, CHARAEFFECT_NONE, DTOP_ADD, 0x000050},
        {1, 1, 3, 1, CHARAEFFECT_BURST, DTOP_ADD, 0x600000},
        {1, 1, 3, 2, CHARAEFFECT_BURST, DTOP_ADD, 0x600000},
        {1, 1, 3, 1, CHARAEFFECT_ROTATE_B, DTOP_ADD, 0x600000},
        {1, 1, 3, 2, CHARAEFFECT_ROTATE_B, 0, 0},
        {1, 1, 3, 1, CHARAEFFECT_MOSAIC, 0, 0},
        {1, 1, 3, 2, CHARAEFFECT_MOSAIC, 0, 0},
        // No colour: not invincible, the animation off, index 0, or an
        // index that names no animated colour.
        {0, 1, 3, 1, CHARAEFFECT_NONE, 0, 0},
        {1, 0, 3, 1, CHARAEFFECT_NONE, 0, 0},
        {1, 1, 0, 1, CHARAEFFECT_NONE, 0, 0},
        {1, 1, 10, 1, CHARAEFFECT_NONE, 0, 0},
        {1, 1, 255, 2, CHARAEFFECT_NONE, 0, 0},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message() << t.nInvincible << " " << t.bAnime << " " << t.nIndex << " x" << t.nScale
                                        << " kind " << t.nKind);
        g_System.m_bColorCycle = t.bAnime;
        m_Chara.m_Def.m_nInvincible = static_cast<uint8_t>(t.nInvincible);
        m_Chara.m_Def.m_nProp18b = static_cast<uint8_t>(t.nIndex);
        SetScale(t.nScale);
        Run(t.nKind, 0, 0);
        DDFillRect(&m_Target, 0, 0, TARGET_W, TARGET_H, PAL_BACK);
        m_Chara.Draw(&m_Target, 1);
        // The whole frame: the cell enlarged by the scale over the background.
        const bool bColour = g_lpDTCon && t.nOp != 0;
        int nDiff = 0, nFirst = -1;
        for (int y = 0; y < TARGET_H; ++y) {
            for (int x = 0; x < TARGET_W; ++x) {
                const int u = x - LEFT, v = y - TOP;
                const bool bIn = u >= 0 && v >= 0 && u < 32 * t.nScale && v < 32 * t.nScale;
                const DWORD tex = bIn ? Texel(u / t.nScale, v / t.nScale) : 0;
                const DWORD want = tex == 0  ? (m_dwBack & 0xFFFFFF)
                                   : bColour ? Blend(tex, t.dwColor, t.nOp)
                                             : tex & 0xFFFFFF;
                if (At(x, y) != want) {
                    if (nFirst < 0) nFirst = y * TARGET_W + x;
                    ++nDiff;
                }
            }
        }
        EXPECT_EQ(nDiff, 0) << "first at " << nFirst % TARGET_W << "," << nFirst / TARGET_W;
    }
}

// The lens is made in the second work picture and laid from there on the
// target by the CPU, so its middle shows the sprite's middle without the
// animated colour.
TEST_P(CharaColour, LensIsLaidWithoutTheColour)
{
    g_AnimColors[3] = {0xFF600000u, DTOP_ADD};
    g_System.m_bColorCycle = 1;
    m_Chara.m_Def.m_nInvincible = 1;
    m_Chara.m_Def.m_nProp18b = 3;
    Run(CHARAEFFECT_LENS, 100, 100);
    m_Chara.Draw(&m_Target, 1);
    EXPECT_EQ(At(LEFT + 16, TOP + 16), Texel(16, 16) & 0xFFFFFF);
    EXPECT_EQ(At(1, 1), m_dwBack & 0xFFFFFF);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, CharaColour, ::testing::Values(TestMode{1, 32, 1}, TestMode{0, 32, 1}),
                         [](const ::testing::TestParamInfo<TestMode>& info) { return ModeName(info.param); });

using CharaEffectPictures = CharaPictures;

// The square that 回転A turns the sprite in on the blitter holds it at any
// angle: its side is the sprite's diagonal, cut to whole pixels.
TEST_P(CharaEffectPictures, TurningSquareOfTheBlitter)
{
    const int nSide = static_cast<int>(std::sqrt(32.0 * 32 + 32 * 32));
    Run(CHARAEFFECT_ROTATE_A, 0, 0);
    m_Chara.Draw(&m_Target, 1);
    const int nWork = g_nCharaEffectWorkPic;
    if (!g_lpDTCon) {
        EXPECT_EQ(Work(nWork, nSide - 1, nSide - 1), m_dwCleared);
        EXPECT_EQ(Work(nWork, 0, nSide - 1), m_dwCleared);
        EXPECT_EQ(Work(nWork, nSide, 0), m_dwMark);
        EXPECT_EQ(Work(nWork, 0, nSide), m_dwMark);
    } else {
        EXPECT_EQ(Work(nWork, 0, 0), m_dwMark) << "the device turns the sprite in one blit";
    }
    // Unturned, the sprite lies where it is drawn plainly.
    const DWORD dwBody = At(LEFT + BODY_FIRST, TOP + BODY_FIRST);
    EXPECT_NE(dwBody, m_dwBack & 0xFFFFFF);
    EXPECT_EQ(At(LEFT + BODY_FIRST - 1, TOP + BODY_FIRST), m_dwBack & 0xFFFFFF);
    EXPECT_NE(At(LEFT + BODY_LAST, TOP + BODY_LAST), m_dwBack & 0xFFFFFF);
    EXPECT_EQ(At(LEFT + BODY_LAST + 1, TOP + BODY_LAST), m_dwBack & 0xFFFFFF);

    // Turned by 90 degrees both turning effects put the sprite's corners on
    // the same pixels.
    std::vector<DWORD> frames[2];
    for (int i = 0; i < 2; ++i) {
        Run(i == 0 ? CHARAEFFECT_ROTATE_A : CHARAEFFECT_ROTATE_B, 90, 90);
        DDFillRect(&m_Target, 0, 0, TARGET_W, TARGET_H, PAL_BACK);
        m_Chara.Draw(&m_Target, 1);
        for (int y = 0; y < TARGET_H; ++y)
            for (int x = 0; x < TARGET_W; ++x) frames[i].push_back(At(x, y));
    }
    EXPECT_EQ(frames[0], frames[1]);
}

// A scaled sprite is turned by 回転B from its copy in the second work
// picture, and cut to a circle by 円 from the work picture; the device cuts
// the circle from the work picture at any scale.
TEST_P(CharaEffectPictures, TurningAndCircleCopies)
{
    const DWORD dwBody = PixelOf(&g_Picture[PICTURE_CHARA_COPY], BODY_FIRST, BODY_FIRST);
    SetScale(2);
    Run(CHARAEFFECT_ROTATE_B, 0, 0);
    m_Chara.Draw(&m_Target, 1);
    EXPECT_EQ(Work(g_nCharaWorkPic2, 2 * BODY_FIRST, 2 * BODY_FIRST), dwBody);
    EXPECT_EQ(Work(g_nCharaWorkPic2, 64, 0), m_dwMark);

    for (int n : WORK_PICTURES) DDFillRect(&g_Picture[n], 0, 0, WORK_SIZE, WORK_SIZE, PAL_MARK);
    SetScale(1);
    Run(CHARAEFFECT_CIRCLE, 32, 32);
    m_Chara.Draw(&m_Target, 1);
    const DWORD dwCopied = Work(g_nCharaEffectWorkPic, BODY_FIRST, BODY_FIRST);
    if (g_lpDTCon)
        EXPECT_EQ(dwCopied, dwBody);
    else
        EXPECT_EQ(dwCopied, m_dwMark) << "the blitter cuts the circle from the sheet";
    EXPECT_NE(At(LEFT + 16, TOP + 16), m_dwBack & 0xFFFFFF);
}

// 円 cuts the sprite in bands as high as its roughness times the
// character's scale, whatever the cells of its sheet: a character of big
// cells drawn at its cells' own size takes the scale too. The reference is
// the circle cut from a picture of the sprite's one colour.
TEST_P(CharaEffectPictures, CircleRoughnessIsTimesTheScale)
{
    constexpr int OWN_ENTRY = 1, BODY_COLOUR = 9, ROUGHNESS = 3, SHEET_SIZE = 64;
    struct cOwnSheets {
        cOwnSheets()
        {
            g_Database.m_vecBmpCharaExc.assign(OWN_ENTRY + 1, cEdBmpCharaExc{});
            g_CharaExcPics.resize(4);
        }
        ~cOwnSheets()
        {
            for (DDSURFACEDATA& pic : g_CharaExcPics) DDReleaseSurface(&pic);
            g_CharaExcPics.clear();
            g_Database.m_vecBmpCharaExc.clear();
            DDReleaseSurface(&plain);
            DDReleaseSurface(&want);
        }
        DDSURFACEDATA plain, want;
    } sheets;
    cEdBmpCharaExc& own = g_Database.m_vecBmpCharaExc[OWN_ENTRY];
    own.m_bLargeCell = 1;
    own.m_nCellBlocks = 2;
    for (DDSURFACEDATA& pic : g_CharaExcPics) {
        ASSERT_TRUE(DDCreateSurface(&pic, SHEET_SIZE, SHEET_SIZE, 1, 0, 0, 0, 0));
        DDFillRect(&pic, 0, 0, SHEET_SIZE, SHEET_SIZE, BODY_COLOUR);
    }
    for (int n : {int{PICTURE_CHARA_FIRST}, PICTURE_CHARA_COPY})
        DDFillRect(&g_Picture[n], 0, 0, SHEET_SIZE, SHEET_SIZE, BODY_COLOUR);
    ASSERT_TRUE(DDCreateSurface(&sheets.plain, SHEET_SIZE, SHEET_SIZE, 1, 0, 0, 0, 0));
    DDFillRect(&sheets.plain, 0, 0, SHEET_SIZE, SHEET_SIZE, BODY_COLOUR);
    ASSERT_TRUE(DDCreateSurface(&sheets.want, TARGET_W, TARGET_H, 1, 0, 0, 0, 0));
    auto Reference = [&](int nSize, int nRadius, int nBand) {
        DDFillRect(&sheets.want, 0, 0, TARGET_W, TARGET_H, PAL_BACK);
        DDBltCircle(&sheets.want, LEFT + nSize / 2, TOP + nSize / 2, nSize / 2, nSize / 2, nRadius, nBand,
                    &sheets.plain, nSize / 2, nSize / 2, 1);
        std::vector<DWORD> v;
        for (int y = 0; y < TARGET_H; ++y)
            for (int x = 0; x < TARGET_W; ++x) v.push_back(PixelOf(&sheets.want, x, y) & 0xFFFFFF);
        return v;
    };

    // The roughness is the third parameter, after the duration and two radii.
    g_Database.m_vecCharaEffect[CHARAEFFECT_CIRCLE].m_anParam[3] = ROUGHNESS;
    struct Case {
        const char* szName;
        int nSheetKind, nGraphic, nScale, nRadius;
        int nWantBand;
    } cases[] = {
        {"small cells at scale 1", SHEET_CHARA, 0, 1, 14, ROUGHNESS},
        {"small cells at scale 2", SHEET_CHARA, 0, 2, 30, 2 * ROUGHNESS},
        {"big cells of 2 at scale 2", SHEET_OWN, OWN_ENTRY, 2, 30, 2 * ROUGHNESS},
        {"big cells of 2 at scale 1", SHEET_OWN, OWN_ENTRY, 1, 14, ROUGHNESS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        m_Chara.m_Def.m_nGraphicKind = static_cast<uint8_t>(c.nSheetKind);
        m_Chara.m_nGraphic = c.nGraphic;
        SetScale(c.nScale);
        Run(CHARAEFFECT_CIRCLE, c.nRadius, c.nRadius);
        DDFillRect(&m_Target, 0, 0, TARGET_W, TARGET_H, PAL_BACK);
        m_Chara.Draw(&m_Target, 1);
        std::vector<DWORD> got;
        for (int y = 0; y < TARGET_H; ++y)
            for (int x = 0; x < TARGET_W; ++x) got.push_back(At(x, y));
        const int nSize = 32 * c.nScale;
        const std::vector<DWORD> want = Reference(nSize, c.nRadius, c.nWantBand);
        // The bands of the roughness alone would cut another shape.
        if (c.nWantBand != ROUGHNESS) {
            ASSERT_NE(want, Reference(nSize, c.nRadius, ROUGHNESS));
        }
        EXPECT_TRUE(got == want);
    }
}

// The lens picture is cleared to 4R x 4R, or 2R x 2R on an 8-bit blitter
// display, for the lens radius R = trunc((w / 2 + largest shift) x sqrt 2);
// the device makes the lens in the second work picture, also 4R x 4R.
TEST_P(CharaEffectPictures, LensPictureSizes)
{
    cEdCharaEffect& e = g_Database.m_vecCharaEffect[CHARAEFFECT_LENS];
    e.m_anParam[2] = 3;
    e.m_anParam[3] = -5;
    Run(CHARAEFFECT_LENS, 100, 100);
    m_Chara.Draw(&m_Target, 1);
    const int R = static_cast<int>((16 + 5) * std::sqrt(2.0));
    const int nSide = !g_lpDTCon && g_nBpp == 8 ? 2 * R : 4 * R;
    const int nLens = g_nCharaEffectWorkPic;
    EXPECT_EQ(Work(nLens, nSide - 1, 0), m_dwCleared);
    EXPECT_EQ(Work(nLens, 0, nSide - 1), m_dwCleared);
    EXPECT_EQ(Work(nLens, nSide, 0), m_dwMark);
    EXPECT_EQ(Work(nLens, 0, nSide), m_dwMark);
    if (g_lpDTCon) {
        EXPECT_EQ(Work(g_nCharaWorkPic2, 4 * R - 1, 4 * R - 1), m_dwCleared);
        EXPECT_EQ(Work(g_nCharaWorkPic2, 4 * R, 0), m_dwMark);
    }
}

// A mark drawn over a scaled character comes from the mark picture chosen
// for stretching; at scale 1 from the first mark picture.
TEST_P(CharaEffectPictures, StretchedMarkPicture)
{
    DDFillRect(&g_Picture[PICTURE_MARK], 0, 32, 32, 32, 20);
    DDFillRect(&g_Picture[PICTURE_MARK2], 0, 32, 32, 32, 40);
    m_Chara.m_Def.m_bShowMark = 1;
    m_Chara.m_Def.m_nMark = 1;
    for (int nScale : {1, 2}) {
        SetScale(nScale);
        Run(CHARAEFFECT_NONE, 0, 0);
        m_Chara.Draw(&m_Target, 1);
        const int nPic = nScale == 1 ? int{PICTURE_MARK} : g_nScaledMarkPic;
        EXPECT_EQ(PixelOf(&m_Target, LEFT + 1, TOP + 1), PixelOf(&g_Picture[nPic], 1, 33)) << nScale;
    }
}

INSTANTIATE_TEST_SUITE_P(BackEnds, CharaEffectPictures,
                         ::testing::Values(TestMode{1, 32, 1}, TestMode{0, 32, 1}, TestMode{0, 8, 0}),
                         [](const ::testing::TestParamInfo<TestMode>& info) { return ModeName(info.param); });

}  // namespace
