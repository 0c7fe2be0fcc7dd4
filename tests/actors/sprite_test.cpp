/*
 * Checks how SelectSprite picks candidate pictures and a cell origin from a sheet kind, graphic,
 * frame, facing and column. It also checks how the back-end flags steer the chosen pair and
 * SelectSpriteSheets' work-picture numbers. SetUp shapes the global picture table and the
 * own-picture list that the selection reads. Check runs one case and turns each candidate pointer
 * back into a number through Where, so the cases list pictures as numbers.
 */
#include "actors/sprite_lookup.h"

#include "actors/actor.h"
#include "data/database.h"
#include "graphics/dd_display.h"
#include "graphics/dd_pictures.h"
#include "graphics/dd_surface_pools.h"
#include "shell/system_ini.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A candidate as its place in the built-in pictures (-1 none) or, offset by
// 100, in the characters' own pictures.
int Where(const DDSURFACEDATA* p)
{
    // A null candidate reads as -1, the default of SpriteCase's expected pictures.
    if (!p) return -1;
    if (p >= g_Picture && p < g_Picture + PICTURE_COUNT) return static_cast<int>(p - g_Picture);
    // Any pointer outside g_Picture is read as an index into g_CharaExcPics, so the expected 104
    // to 107 name its entries 4 to 7.
    return 100 + static_cast<int>(p - g_CharaExcPics.data());
}

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every picture starts at size zero, so only those given a size below take part.
        for (DDSURFACEDATA& pic : g_Picture) pic.nWidth = pic.nHeight = 0;
        // The eight character sheets and their copies as a game loads them.
        for (int n = PICTURE_CHARA_FIRST; n < PICTURE_CHARA_FIRST + 2 * PICTURE_CHARA_SHEETS; ++n) {
            // Each character sheet and its copy PICTURE_SECOND_SET further on share one 640 x 480
            // size.
            for (int k : {n, n + PICTURE_SECOND_SET}) {
                g_Picture[k].nWidth = 640;
                g_Picture[k].nHeight = 480;
            }
        }
        g_bDirect3D = 1;
        g_SystemIni.m_nDDVideoStretch = 0;
        g_Database.m_vecBmpCharaExc.assign(3, cEdBmpCharaExc{});
        // Only entry 2 is marked for large cells with two cell blocks, so graphic 2 is the
        // large-cell case and graphic 1 the small one.
        g_Database.m_vecBmpCharaExc[2].m_bLargeCell = 1;
        g_Database.m_vecBmpCharaExc[2].m_nCellBlocks = 2;
        g_CharaExcPics.resize(8);
    }

    void TearDown() override
    {
        for (DDSURFACEDATA& pic : g_Picture) pic.nWidth = pic.nHeight = 0;
        g_CharaExcPics.clear();
        g_Database.m_vecBmpCharaExc.clear();
    }
};

struct SpriteCase {
    const char* name;
    int nMode, nKind, nGraphic, nFrame, nDir, nColumn;
    int bDrawn;
    int c1 = -1, c2 = -1, c3 = -1, c4 = -1, x = 0, y = 0;
};

void Check(const SpriteCase& c)
{
    cActor actor;
    actor.m_nDir = c.nDir;
    cDrawSource src;
    EXPECT_EQ(SelectSprite(src, c.nMode, c.nKind, c.nGraphic, c.nFrame, &actor, c.nColumn), c.bDrawn) << c.name;
    // An undrawn sprite must leave the first candidate null; nothing else is checked.
    if (!c.bDrawn) {
        EXPECT_EQ(src.apCand[0], nullptr) << c.name;
        return;
    }
    EXPECT_EQ(Where(src.apCand[0]), c.c1) << c.name;
    EXPECT_EQ(Where(src.apCand[1]), c.c2) << c.name;
    EXPECT_EQ(Where(src.apCand[2]), c.c3) << c.name;
    EXPECT_EQ(Where(src.apCand[3]), c.c4) << c.name;
    EXPECT_EQ(src.nSrcX, c.x) << c.name;
    EXPECT_EQ(src.nSrcY, c.y) << c.name;
}

TEST_F(SpriteTest, EachSheetKindGivesItsPicturesAndCell)
{
    // Mode 2 with column 1 puts the item cell 32 pixels right of mode 0. A character facing right
    // with column 1 lies one cell right of one facing left, and its two picture pairs are swapped.
    const std::vector<SpriteCase> cases = {
        {"block", 0, SHEET_BLOCK, 17, 0, 0, 0, 1, 2, 3, 2, 3, 32, 64},
        {"character facing right", 1, SHEET_CHARA, 17, 3, 1, 1, 1, 7, 25, 6, 24, 128, 64},
        {"character facing left", 1, SHEET_CHARA, 17, 3, 0, 0, 1, 6, 24, 7, 25, 96, 64},
        {"character second half of a sheet", 0, SHEET_CHARA, 17, 21, 1, 0, 1, 7, 25, -1, -1, 32, 64},
        {"character sheet 8 does not exist", 0, SHEET_CHARA, 120, 0, 0, 0, 0},
        {"negative character graphic", 0, SHEET_CHARA, -1, 0, 0, 0, 0},
        {"item with its column", 2, SHEET_ITEM, 16, 0, 0, 1, 1, 40, 41, 40, 41, 96, 32},
        {"item", 0, SHEET_ITEM, 16, 0, 0, 1, 1, 40, 41, 40, 41, 64, 32},
        {"shot facing left", 1, SHEET_SHOT, 31, 0, 0, 0, 1, 63, 63, 64, 64, 64, 32},
        {"shot facing right", 1, SHEET_SHOT, 31, 0, 1, 0, 1, 64, 64, 63, 63, 64, 32},
        {"shot without facing", 0, SHEET_SHOT, 31, 0, 1, 0, 1, 63, 63, -1, -1, 64, 32},
        {"own large cells", 1, SHEET_OWN, 2, 9, 1, 0, 1, 105, 107, 104, 106, 64, 64},
        {"own small cells", 0, SHEET_OWN, 1, 17, 1, 0, 1, 100, 102, -1, -1, 32, 32},
        {"own entry missing", 0, SHEET_OWN, 3, 0, 0, 0, 0},
        {"own entry 0", 0, SHEET_OWN, 0, 0, 0, 0, 0},
        {"unknown kind", 0, 5, 1, 0, 0, 0, 0},
    };
    for (const SpriteCase& c : cases) Check(c);
}

TEST_F(SpriteTest, CellsOutsideTheirSheet)
{
    // At 320 wide, the cell at x 288 is picture 6's last full one, so frame 10 lies past it.
    g_Picture[6].nWidth = 320;
    g_Picture[6].nHeight = 480;
    g_Picture[2].nWidth = 64;
    g_Picture[2].nHeight = 480;
    // The third sheet did not load; the fourth ends in the middle of a cell.
    for (int n : {8, 9, 26, 27}) g_Picture[n].nWidth = g_Picture[n].nHeight = 0;
    // Picture 10 ends inside a cell: in the cases, a cell starting within it is still used, while
    // one starting below it falls back.
    g_Picture[10].nWidth = 300;
    g_Picture[10].nHeight = 40;
    // A character cell off its sheet, or on an unloaded one, falls back to cell (0, 0) of pictures
    // 4 and 22; a block off its sheet is not drawn.
    const std::vector<SpriteCase> cases = {
        {"character cell inside", 0, SHEET_CHARA, 17, 9, 0, 0, 1, 6, 24, -1, -1, 288, 64},
        {"character cell beyond: cell (0, 0) of the first sheet", 0, SHEET_CHARA, 17, 10, 0, 0, 1, 4, 22, 4, 22, 0, 0},
        {"character on a sheet that did not load", 1, SHEET_CHARA, 31, 0, 1, 0, 1, 4, 22, 4, 22, 0, 0},
        {"character cell starting on its sheet", 0, SHEET_CHARA, 46, 9, 0, 0, 1, 10, 28, -1, -1, 288, 32},
        {"character cell starting below its sheet", 0, SHEET_CHARA, 47, 9, 0, 0, 1, 4, 22, 4, 22, 0, 0},
        {"block inside", 0, SHEET_BLOCK, 29, 0, 0, 0, 1, 2, 3, 2, 3, 32, 448},
        {"block beyond", 0, SHEET_BLOCK, 45, 0, 0, 0, 0},
    };
    for (const SpriteCase& c : cases) Check(c);
}

TEST_F(SpriteTest, TheChosenPairFollowsTheBackEnd)
{
    cActor actor;
    actor.m_nDir = 1;
    cDrawSource src;
    SelectSprite(src, 1, SHEET_CHARA, 0, 0, &actor, 0);
    EXPECT_EQ(Where(src.apChosen[0]), 23);
    EXPECT_EQ(Where(src.apChosen[1]), 22);
    // Turning Direct3D off and stretching on moves the chosen pair from 23 and 22 to 5 and 4.
    g_bDirect3D = 0;
    g_SystemIni.m_nDDVideoStretch = 1;
    SelectSprite(src, 1, SHEET_CHARA, 0, 0, &actor, 0);
    EXPECT_EQ(Where(src.apChosen[0]), 5);
    EXPECT_EQ(Where(src.apChosen[1]), 4);
    SelectSpriteSheets();
    EXPECT_EQ(g_nScaledMarkPic, 43);
    EXPECT_EQ(g_nCharaEffectWorkPic, 67);
    EXPECT_EQ(g_nCharaWorkPic2, 68);
    // Stretching stays on, so only Direct3D changes between the two SelectSpriteSheets calls.
    g_bDirect3D = 1;
    SelectSpriteSheets();
    EXPECT_EQ(g_nScaledMarkPic, 44);
    EXPECT_EQ(g_nCharaEffectWorkPic, 68);
    EXPECT_EQ(g_nCharaWorkPic2, 70);
}

}  // namespace
