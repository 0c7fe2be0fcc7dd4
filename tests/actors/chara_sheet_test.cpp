// Characters drawn from the character sheets the picture table loaded: a
// cell off its sheet, also on an optional sheet that is missing, shows the
// first cell of the first sheet.
#include "actors/sprite_lookup.h"
#include "graphics/display_fixture.h"
#include "platform/gfx/bmp_builder.h"

#include "drawing_teardown.h"
#include "play_fixture.h"

#include <iterator>
#include <vector>

namespace {

constexpr int SHEET_W = 128, SHEET_H = 64;
constexpr int TARGET_W = 64, TARGET_H = 48;
constexpr int LEFT = 24, TOP = 14;
// Character1.bmp in its two rows, its mirror, its copy, and the rows of
// Character2.bmp, which the game folder lacks.
constexpr int SHEET_PICTURES[] = {4, 5, 22, 6, 7, 24, 25};

// Cell (0, 0) of the sheet: every pixel tells its place; every other cell is
// one colour of its own.
std::uint32_t SheetColour(int x, int y)
{
    const int nCol = x / 32, nRow = y / 32;
    if (nCol == 0 && nRow == 0) return static_cast<std::uint32_t>(x * 8) << 16 | static_cast<std::uint32_t>(y * 8) << 8 | 0x40;
    return static_cast<std::uint32_t>(0x20 * nCol) << 16 | static_cast<std::uint32_t>(0x30 + 0x30 * nRow) << 8 | 0x80;
}

class CharaSheets : public PlayFixture, public ::testing::WithParamInterface<TestMode> {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        std::vector<std::uint32_t> rgb;
        for (int y = 0; y < SHEET_H; ++y)
            for (int x = 0; x < SHEET_W; ++x) rgb.push_back(SheetColour(x, y));
        m_Dir.WriteFile("bmp/Character1.bmp", testbmp::Build24(SHEET_W, SHEET_H, rgb));
        ASSERT_TRUE(m_Display.Open());
        ASSERT_TRUE(DDLoadPictures(g_Picture, SHEET_PICTURES, static_cast<int>(std::size(SHEET_PICTURES))));
        ASSERT_TRUE(DDCreateSurface(&m_Target, TARGET_W, TARGET_H, 1, 0, 0, 0, 0));
        m_pScene->m_ScrollX.dPos = 320;
        m_pScene->m_ScrollY.dPos = 320;
    }
    void TearDown() override
    {
        ReleaseCharaDrawing({4, 5, 22, 6, 7, 24, 25}, &m_Target);
        PlayFixture::TearDown();
    }

    DWORD At(int x, int y) { return PixelOf(&m_Target, x, y) & 0xFFFFFF; }

    testenv::cTempDir m_Dir;
    cDisplay m_Display{GetParam(), TARGET_W, TARGET_H, true};
    DDSURFACEDATA m_Target;
};

TEST_P(CharaSheets, ACellOffItsSheetShowsTheFirstCellOfTheFirstSheet)
{
    struct Case {
        const char* szName;
        uint8_t nGraphic, nFrame;
        int nDir;
        int nSrcX, nSrcY;  // the cell of Character1.bmp drawn
    } cases[] = {
        {"its own cell", 1, 3, 0, 96, 32},
        {"a cell beyond its sheet", 1, 4, 0, 0, 0},
        {"the missing second sheet, facing left", 16, 3, 0, 0, 0},
        {"the missing second sheet, facing right", 16, 3, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        cEdChara def;
        def.m_nGraphicKind = SHEET_CHARA;
        def.m_nGraphic = c.nGraphic;
        def.m_nGraphicSub = c.nFrame;
        cComChara chara;
        chara.Init(2, def, 0, 0, 0);
        chara.m_nDir = c.nDir;
        chara.m_nDrawOfsX = chara.m_nDrawOfsY = 0;
        chara.m_dX = 320 + LEFT;
        chara.m_dY = 320 + TOP;
        DDFillRect(&m_Target, 0, 0, TARGET_W, TARGET_H, 1);
        chara.Draw(&m_Target, 0);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                ASSERT_EQ(At(LEFT + x, TOP + y), SheetColour(c.nSrcX + x, c.nSrcY + y)) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(BackEnds, CharaSheets, ::testing::Values(TestMode{0, 32, 1}, TestMode{1, 32, 1}),
                         [](const ::testing::TestParamInfo<TestMode>& info) { return ModeName(info.param); });

}  // namespace
