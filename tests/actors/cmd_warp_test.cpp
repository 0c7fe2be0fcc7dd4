/*
 * Tests the warp command. SetUp builds one CMD_WARP command with a cEdMove attached, and each case
 * writes the move's mode, direction, distance, coordinate base and block/dot fields before calling
 * ExecWarp on a character made by Make. The checks cover the resulting position and whether the
 * right and bottom edges follow it. They also cover whether the character is pinned to the screen
 * and whether its vertical speed is reset. Further tests show that targets past the map or inside
 * blocks leave the character where it stood.
 */
#include "actors/cmd_executors.h"
#include "data/command.h"
#include "data/move.h"

#include "play_fixture.h"

#include <cmath>

namespace {

// Values of m_nTargetMode. FROM_TARGET1 reads slot 0, which the cases fill; FROM_TARGET2 reads
// slot 1, which stays empty.
enum { BY_DIRECTION = 0, FROM_TARGET1 = 1, FROM_TARGET2 = 2, TO_POINT = 5 };
// Values of m_nCoordBase. SCREEN points are offset by the scroll position of 320 on each axis.
enum { RELATIVE = 0, ABSOLUTE = 1, SCREEN = 2 };
// Values of m_nDirection. DIR_FRONT follows the character's facing: from x 500, nDir 1 gives 532
// and nDir 0 gives 468.
enum { DIR_FRONT = 0, DIR_LEFT = 2, DIR_RIGHT = 3, DIR_UP = 6, DIR_DOWN_RIGHT = 11 };

class WarpTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        m_pScene->m_ScrollX.dPos = 320;
        m_pScene->m_ScrollY.dPos = 320;
        m_Cmd.m_nKind = CMD_WARP;
        cEdMove::Create(m_Cmd.m_pMove);
        m_Inst.pCmd = &m_Cmd;
    }

    // Places the character, clamps it to the map and refreshes its screen rectangle. This makes
    // its edges and m_rcScreen consistent before the warp runs.
    static void Make(cComChara& c, int bFly, double x, double y, int nDir)
    {
        cEdChara def;
        def.m_nFlying = static_cast<uint8_t>(bFly);
        c.Init(1, def, 0, 0, 0);
        c.m_nDir = nDir;
        c.m_dX = x;
        c.m_dY = y;
        c.ClampXToMap();
        c.ClampYToMap();
        c.UpdateScreenRect();
    }

    cEdMove& Move() { return *m_Cmd.m_pMove; }

    cEdCommand m_Cmd;
    cFlowCmdInst m_Inst;
};

TEST_F(WarpTest, ModesAndCoordinateBases)
{
    using Pos = double (*)(const cComChara& c);
    struct Case {
        const char* name;
        int bFly, nDir, nMode, nDirection, nDistance, nCoord, nBlX, nDotX, nBlY, nDotY, bCells;
        // The expected position, given the character's own size and offsets.
        Pos x, y;
        int bPinned;
    };
    // One distance unit is 16 pixels and one block is 32, so distance 2 moves 32. For the relative
    // case, 1 block plus 4 dots is 36 pixels, which lands to the left, at 464, when facing right.
    // For the flyer's absolute case, 163 is 5×32+3 and 130 is 4×32+2. For the screen cases, 64 and
    // 96 are 2 and 3 blocks.
    const Case cases[] = {
        {"right by two half-blocks", 0, 1, BY_DIRECTION, DIR_RIGHT, 2, 0, 0, 0, 0, 0, 0,
         [](const cComChara&) { return 532.0; }, [](const cComChara&) { return 500.0; }, 0},
        {"front follows the facing", 0, 0, BY_DIRECTION, DIR_FRONT, 2, 0, 0, 0, 0, 0, 0,
         [](const cComChara&) { return 468.0; }, [](const cComChara&) { return 500.0; }, 0},
        {"a walker warps upwards without the flying check", 0, 1, BY_DIRECTION, DIR_UP, 2, 0, 0, 0, 0, 0, 0,
         [](const cComChara&) { return 500.0; }, [](const cComChara&) { return 468.0; }, 0},
        {"from target 1, then left", 0, 1, FROM_TARGET1, DIR_LEFT, 1, 0, 0, 0, 0, 0, 0,
         [](const cComChara&) { return 700.0 - 16; }, [](const cComChara&) { return 400.0; }, 0},
        {"relative point mirrored when facing right", 0, 1, TO_POINT, 0, 0, RELATIVE, 1, 4, 1, 0, 0,
         [](const cComChara&) { return 500.0 - 36; }, [](const cComChara&) { return 532.0; }, 0},
        {"absolute cell of a walker", 0, 1, TO_POINT, 0, 0, ABSOLUTE, 5, 3, 4, 2, 0,
         [](const cComChara& c) { return 480.5 + c.m_nBaseDrawOfsX + 3; },
         [](const cComChara& c) { return 448.0 + c.m_nBaseDrawOfsY + 2; }, 0},
        {"absolute point of a flyer", 1, 1, TO_POINT, 0, 0, ABSOLUTE, 5, 3, 4, 2, 0,
         [](const cComChara& c) { return 320.0 + 163 - c.m_nWidth / 2 + 16.5; },
         [](const cComChara& c) { return 320.0 + 130 - c.m_nHeight / 2 + 16.5; }, 0},
        {"absolute cell of a flyer under the cell switch", 1, 1, TO_POINT, 0, 0, ABSOLUTE, 5, 3, 4, 2, 1,
         [](const cComChara& c) { return 480.5 + c.m_nBaseDrawOfsX + 3; },
         [](const cComChara& c) { return 448.0 + c.m_nBaseDrawOfsY + 2; }, 0},
        {"screen point of a walker pins it", 0, 1, TO_POINT, 0, 0, SCREEN, 2, 0, 3, 0, 0,
         [](const cComChara& c) { return 64.0 + 320 - c.m_nWidth / 2 + 16.5; },
         [](const cComChara& c) { return 96.0 + 320 - (c.m_nHeight - 32) + 16.5; }, 1},
        {"screen point of a flyer", 1, 1, TO_POINT, 0, 0, SCREEN, 2, 0, 3, 0, 0,
         [](const cComChara& c) { return 64.0 + 320 - c.m_nWidth / 2 + 16.5; },
         [](const cComChara& c) { return 96.0 + 320 - c.m_nHeight / 2 + 16.5; }, 1},
        {"screen point under the cell switch", 0, 1, TO_POINT, 0, 0, SCREEN, 2, 0, 3, 0, 1,
         [](const cComChara& c) { return 64.0 + c.m_nDrawOfsX + 320; },
         [](const cComChara& c) { return 96.0 + c.m_nDrawOfsY + 320; }, 1},
        {"an empty target slot", 0, 1, FROM_TARGET2, DIR_LEFT, 1, 0, 0, 0, 0, 0, 0,
         [](const cComChara&) { return 500.0; }, [](const cComChara&) { return 500.0; }, 0},
    };
    for (const Case& k : cases) {
        // bCells sets g_System.m_nRule822. In the table it switches flyers to the same cell
        // placement as walkers, and switches screen points to draw-offset placement.
        g_System.m_nRule822 = k.bCells;
        cComChara c, target;
        Make(c, k.bFly, 500, 500, k.nDir);
        Make(target, k.bFly, 700, 400, 1);
        c.SetTargetSlot(0, &target, 1);
        // Pins and vertical speed are set beforehand so the case can see what ExecWarp changes.
        // Pins stay set only for screen points, and the speed of 3 is zeroed only for a walker
        // that actually moved.
        c.m_bPinX = c.m_bPinY = 1;
        c.m_dSpeedY = 3;
        Move().m_nTargetMode = static_cast<uint8_t>(k.nMode);
        Move().m_nDirection = static_cast<uint8_t>(k.nDirection);
        Move().m_nDistance = static_cast<int16_t>(k.nDistance);
        Move().m_nCoordBase = static_cast<uint8_t>(k.nCoord);
        Move().m_nTargetXBl = static_cast<int16_t>(k.nBlX);
        Move().m_nTargetXDot = static_cast<int16_t>(k.nDotX);
        Move().m_nTargetYBl = static_cast<int16_t>(k.nBlY);
        Move().m_nTargetYDot = static_cast<int16_t>(k.nDotY);
        ExecWarp(&c, m_Inst);
        EXPECT_DOUBLE_EQ(c.m_dX, k.x(c)) << k.name;
        EXPECT_DOUBLE_EQ(c.m_dY, k.y(c)) << k.name;
        EXPECT_EQ(c.m_dRight, c.m_dX + c.m_nWidth - 1) << k.name;
        EXPECT_EQ(c.m_bPinX, k.bPinned) << k.name;
        EXPECT_EQ(c.m_bPinY, k.bPinned) << k.name;
        if (k.bPinned) {
            EXPECT_EQ(c.m_nPinX, c.m_rcScreen.left) << k.name;
            EXPECT_EQ(c.m_nPinY, c.m_rcScreen.top) << k.name;
        }
        // The empty-slot case does not move at all, so its speed stays at 3 even for a walker.
        const bool bMoved = c.m_dX != 500 || c.m_dY != 500;
        EXPECT_EQ(c.m_dSpeedY, bMoved && !k.bFly ? 0 : 3) << k.name;
    }
}

TEST_F(WarpTest, APointPastTheMapLeavesTheCharacterWhereItWas)
{
    // The map is 1280 x 1120 pixels; the character starts at (900, 500).
    struct Case {
        const char* name;
        int bFly, nCoord, nBlX, nBlY;
        double x, y;
    };
    // With facing 0, 12 blocks is 384 pixels, putting x at 1284, past the 1280-pixel map, while 8
    // blocks gives 1156, which fits. 20 blocks down gives y 1140, past 1120. Moving 20 blocks left
    // lands at 260 and is allowed.
    const Case cases[] = {
        {"relative, 12 blocks right of a flyer", 1, RELATIVE, 12, 0, 900, 500},
        {"relative, 40 blocks right of a flyer", 1, RELATIVE, 40, 0, 900, 500},
        {"relative, 12 blocks right of a walker", 0, RELATIVE, 12, 0, 900, 500},
        {"relative, 20 blocks below a flyer", 1, RELATIVE, 0, 20, 900, 500},
        {"absolute point of a flyer past the right end", 1, ABSOLUTE, 30, 2, 900, 500},
        {"screen point past the right end", 1, SCREEN, 30, 2, 900, 500},
        {"screen point of a walker past the bottom", 0, SCREEN, 2, 25, 900, 500},
        {"relative, 8 blocks right of a flyer, inside", 1, RELATIVE, 8, 0, 900 + 256, 500},
        {"relative, 20 blocks left of a walker, into the margin", 0, RELATIVE, -20, 0, 900 - 640, 500},
    };
    for (const Case& k : cases) {
        cComChara c;
        Make(c, k.bFly, 900, 500, 0);
        Move().m_nTargetMode = TO_POINT;
        Move().m_nCoordBase = static_cast<uint8_t>(k.nCoord);
        Move().m_nTargetXBl = static_cast<int16_t>(k.nBlX);
        Move().m_nTargetXDot = 0;
        Move().m_nTargetYBl = static_cast<int16_t>(k.nBlY);
        Move().m_nTargetYDot = 0;
        ExecWarp(&c, m_Inst);
        EXPECT_DOUBLE_EQ(c.m_dX, k.x) << k.name;
        EXPECT_DOUBLE_EQ(c.m_dY, k.y) << k.name;
        EXPECT_EQ(c.m_dRight, c.m_dX + c.m_nWidth - 1) << k.name;
        EXPECT_EQ(c.m_dBottom, c.m_dY + c.m_nHeight - 1) << k.name;
    }
}

TEST_F(WarpTest, DiagonalsMoveBySqrtHalf)
{
    cComChara c;
    Make(c, 1, 500, 500, 1);
    Move().m_nDirection = DIR_DOWN_RIGHT;
    Move().m_nDistance = 2;
    ExecWarp(&c, m_Inst);
    // Distance 2 is 32 pixels along the diagonal, so each axis moves 32·√0.5.
    EXPECT_DOUBLE_EQ(c.m_dX, 500 + 32 * std::sqrt(0.5));
    EXPECT_DOUBLE_EQ(c.m_dY, 500 + 32 * std::sqrt(0.5));
}

TEST_F(WarpTest, AWarpIntoABlockDoesNotHappen)
{
    cComChara c;
    Make(c, 0, 500, 500, 1);
    // Fills block columns 19 to 23 and rows 14 to 17. The absolute target at block (9, 5) overlaps
    // them, so the warp is refused and the position and both edges stay as they were.
    for (int nCol = 15; nCol <= 19; ++nCol)
        for (int nRow = 14; nRow <= 17; ++nRow) PutBlock(nCol + 4, nRow);
    const double r0 = c.m_dRight, b0 = c.m_dBottom;
    Move().m_nTargetMode = TO_POINT;
    Move().m_nCoordBase = ABSOLUTE;
    Move().m_nTargetXBl = 9;
    Move().m_nTargetYBl = 5;
    ExecWarp(&c, m_Inst);
    EXPECT_EQ(c.m_dX, 500);
    EXPECT_EQ(c.m_dY, 500);
    EXPECT_EQ(c.m_dRight, r0);
    EXPECT_EQ(c.m_dBottom, b0);
    // Next to the wall it lands.
    Move().m_nTargetXBl = 3;
    ExecWarp(&c, m_Inst);
    // Each absolute block step is 32 pixels: block 5 gave 480.5 earlier, so block 3 gives 416.5,
    // plus the base draw offset.
    EXPECT_EQ(c.m_dX, 416.5 + c.m_nBaseDrawOfsX);
}

}  // namespace
