/*
 * Exercises the scene's collision checks against a grid of block cells that the BlockGrid fixture
 * builds for each case. JudgeMapX and JudgeMapY push a walker out of solid or deadly cells and
 * return STEP_GOON or STEP_DEATH, and RecheckMapY repeats the vertical check. FindHitCell,
 * FindFloorCell and FindCornerCell pick one cell from a line of samples, and JudgeScreenX/Y hold
 * the walker to the scrolled screen. Most tests are tables of cases run in one loop, and each case
 * rebuilds the grid with Blocks and makes a fresh walker with Walker, so no case sees another's
 * cells or contact flags.
 */
#include "block_grid_fixture.h"

#include "graphics/dd_trunc.h"

namespace {

using MapCollision = BlockGrid;

// Each case puts wall cells in stage row 3 and moves a walker of base width nBaseW sideways.
// JudgeMapX must snap m_dX to a cell boundary, set the matching side flags and record the side
// handled last. With width 48 moving left, the left wall is handled first and the right one last,
// so the result Px(6) - 16 puts the right edge at Px(6) + 31, the last pixel before the wall in
// column 7.
TEST_F(MapCollision, WallsPushOutToTheCellBoundaryInTheOrderOfTheSpeed)
{
    struct Case {
        const char* szName;
        const char* szRow;
        double x;
        int nBaseW;
        double dSpeedX;
        double dWantX;
        // bLeft and bRight are the expected contact flags; nLastSide is the expected
        // m_nLastHitSide, with -1 when no wall is touched.
        int bLeft, bRight, nLastSide;
    };
    const Case aCase[] = {
        {"left wall", ".....#......", Px(5) + 20, 32, -1, Px(6), 1, 0, 0},
        {"right wall", ".......#....", Px(6) + 8, 32, 1, Px(6), 0, 1, 1},
        {"both walls moving right: right first", ".....#.#....", Px(5) + 25, 48, 1, Px(6), 1, 1, 0},
        {"both walls moving left: left first", ".....#.#....", Px(5) + 25, 48, -1, Px(6) - 16, 1, 1, 1},
        {"no wall", "............", Px(5) + 20, 32, -1, Px(5) + 20, 0, 0, -1},
    };
    for (const Case& c : aCase) {
        SCOPED_TRACE(c.szName);
        Blocks({"", "", "", c.szRow});
        cWalker w = Walker(c.x, Px(3), 1, c.nBaseW);
        w.m_dSpeedX = c.dSpeedX;
        // A nonzero acceleration lets the last check show that a wall contact clears it, while the
        // free case keeps 0.5.
        w.m_dAccelX = 0.5;
        EXPECT_EQ(m_Scene.JudgeMapX(w), STEP_GOON);
        EXPECT_EQ(w.m_dX, c.dWantX);
        // The right edge is derived from the left one and the width, so it must follow every push.
        EXPECT_EQ(w.m_dRight, c.dWantX + w.m_nWidth - 1);
        EXPECT_EQ(w.m_bHitLeft, c.bLeft);
        EXPECT_EQ(w.m_bHitRight, c.bRight);
        EXPECT_EQ(w.m_nLastHitSide, c.nLastSide);
        EXPECT_EQ(w.m_dAccelX, c.bLeft || c.bRight ? 0 : 0.5);
    }
}

// Row 3 has one block in stage column 5, and a walker at Px(5) + 20 moves left into it. A deadly
// 'X' ends a player (control 0) with STEP_DEATH and leaves it in place, but pushes a computer out
// to Px(6) like a solid cell. For a computer flyer, mode 1 passes through, mode 2 is pushed out
// and mode 3 dies in place.
TEST_F(MapCollision, DeadlyBlocksKillPlayersAndHoldComputersFlyersFollowTheirMode)
{
    struct Case {
        const char* szName;
        char cBlock;
        int nControl;
        int nFlyMode;  // 0 walks, 1 through blocks, 2 stops, 3 dies
        int nWant;
        double dWantX;
    };
    const double x = Px(5) + 20;
    const Case aCase[] = {
        {"deadly, player", 'X', 0, 0, STEP_DEATH, x},
        {"deadly, computer", 'X', 1, 0, STEP_GOON, Px(6)},
        {"solid, player", '#', 0, 0, STEP_GOON, Px(6)},
        {"flyer through blocks", '#', 1, 1, STEP_GOON, x},
        {"flyer stopping at blocks", '#', 1, 2, STEP_GOON, Px(6)},
        {"flyer dying on blocks", '#', 1, 3, STEP_DEATH, x},
    };
    for (const Case& c : aCase) {
        SCOPED_TRACE(c.szName);
        // Five empty cells and then the block, so the block lies in column 5 under the walker's
        // left part.
        Blocks({"", "", "", std::string(5, '.') + c.cBlock});
        cWalker w = Walker(x, Px(3), c.nControl);
        w.SetFlyMode(c.nFlyMode);
        w.m_dSpeedX = -1;
        EXPECT_EQ(m_Scene.JudgeMapX(w), c.nWant);
        EXPECT_EQ(w.m_dX, c.dWantX);
    }
}

// The walker's feet are 10 pixels into a floor cell in row 5. A landing snaps m_dY back to Px(4),
// clears m_bAirborne, and sets m_bHitDown and m_pFloorCur to that cell. A rising walker (negative
// speed) passes up through the floor unless m_nRule677 turns on the older rule, which lands it
// anyway.
TEST_F(MapCollision, LandingAndRising)
{
    struct Case {
        const char* szName;
        double dSpeedY;
        int bCompatLandRising;
        int bWantLanded;
    };
    const Case aCase[] = {
        {"falling lands", 2, 0, 1},
        {"standing lands", 0, 0, 1},
        {"rising passes up through the floor", -2, 0, 0},
        {"rising lands under the old rule", -2, 1, 1},
    };
    for (const Case& c : aCase) {
        SCOPED_TRACE(c.szName);
        // m_nRule677 is a global switch, so each case sets it before judging.
        g_System.m_nRule677 = c.bCompatLandRising;
        Blocks({"", "", "", "", "", "..#"});
        cWalker w = Walker(Px(2), Px(4) + 10, 0);  // feet 10 pixels into the floor
        w.m_dSpeedY = c.dSpeedY;
        w.m_bAirborne = 1;
        EXPECT_EQ(m_Scene.JudgeMapY(w), STEP_GOON);
        EXPECT_EQ(w.m_bHitDown, c.bWantLanded);
        EXPECT_EQ(w.m_bAirborne, c.bWantLanded ? 0 : 1);
        EXPECT_EQ(w.m_dY, c.bWantLanded ? Px(4) : Px(4) + 10);
        EXPECT_EQ(w.m_pFloorCur, c.bWantLanded ? &g_BlockTable[Cell(2, 5)] : nullptr);
    }
}

// The head is 20 pixels into the solid cell of row 2 while rising. The walker moves down to Px(3),
// the first pixel under that cell, and its vertical speed is cleared.
TEST_F(MapCollision, RisingHeadsStillHitCeilings)
{
    Blocks({"", "", "..#", "", "", "..#"});
    cWalker w = Walker(Px(2), Px(2) + 20, 0);
    w.m_dSpeedY = -3;
    EXPECT_EQ(m_Scene.JudgeMapY(w), STEP_GOON);
    EXPECT_EQ(w.m_dY, Px(3));
    EXPECT_EQ(w.m_bHitUp, 1);
    EXPECT_EQ(w.m_dSpeedY, 0);
}

// The vertical recheck of a character whose head is in a solid cell and
// whose feet are in the cell below: the feet first, then the head. Only a
// character rising over a solid floor cell is done at once; over a deadly
// cell a rising computer character does not land and its head is still
// judged.
TEST_F(MapCollision, TheVerticalRecheckEndsEarlyOnlyOverARisingSolidFloor)
{
    struct Case {
        const char* szName;
        char cFloor;
        int nControl;
        double dSpeedY;
        int nWant;
        int bWantLanded;
        int bWantCeiling;
    };
    const double y = Px(2) + 20;  // head in row 2, feet in row 3
    // Only when the floor is deadly does a rising case still reach the head: the computer gets the
    // ceiling push, and the player dies before the head is judged.
    const Case aCase[] = {
        {"rising over a solid floor", '#', 1, -2, STEP_GOON, 0, 0},
        {"rising player over a solid floor", '#', 0, -2, STEP_GOON, 0, 0},
        {"rising computer over a deadly floor", 'X', 1, -2, STEP_GOON, 0, 1},
        {"rising player over a deadly floor", 'X', 0, -2, STEP_DEATH, 0, 0},
        {"falling onto a solid floor", '#', 1, 2, STEP_GOON, 1, 1},
        {"falling computer onto a deadly floor", 'X', 1, 2, STEP_GOON, 1, 1},
        {"rising with no floor", '.', 1, -2, STEP_GOON, 0, 1},
    };
    for (const Case& c : aCase) {
        SCOPED_TRACE(c.szName);
        Blocks({"", "", "..#", std::string("..") + c.cFloor});
        cWalker w = Walker(Px(2), y, c.nControl);
        w.m_dSpeedY = c.dSpeedY;
        w.m_bAirborne = 1;
        EXPECT_EQ(m_Scene.RecheckMapY(w), c.nWant);
        EXPECT_EQ(w.m_bHitDown, c.bWantLanded);
        // After RecheckMapY, m_pFloor (not m_pFloorCur, as after JudgeMapY) names the landed cell
        // at column 2, row 3.
        EXPECT_EQ(w.m_pFloor, c.bWantLanded ? &g_BlockTable[Cell(2, 3)] : nullptr);
        EXPECT_EQ(w.m_bHitUp, c.bWantCeiling);
        // A ceiling puts the head on the first pixel below its cell, after
        // any landing.
        EXPECT_EQ(w.m_dY, c.bWantCeiling ? Px(3) : y);
    }
}

// A walker is 10 pixels into a deadly floor in row 5. Both kinds record the cell in m_pFloorCur,
// but only a computer (control 1) is lifted onto it at Px(4); a player gets STEP_DEATH and stays
// where it is.
TEST_F(MapCollision, DeadlyFloorsKillPlayersAndCarryComputers)
{
    for (const int nControl : {0, 1}) {
        SCOPED_TRACE(nControl);
        Blocks({"", "", "", "", "", "..X"});
        cWalker w = Walker(Px(2), Px(4) + 10, nControl);
        w.m_dSpeedY = 1;
        EXPECT_EQ(m_Scene.JudgeMapY(w), nControl ? STEP_GOON : STEP_DEATH);
        EXPECT_EQ(w.m_pFloorCur, &g_BlockTable[Cell(2, 5)]);
        EXPECT_EQ(w.m_dY, nControl ? Px(4) : Px(4) + 10);
    }
}

// With no cells and m_nStepBox set to 3, a grounded computer walker becomes airborne on the third
// call of JudgeMapY, not the first, and m_pFloor stays null. A walker with m_bOnObj set stays on
// the ground for all four calls.
TEST_F(MapCollision, AirborneOnTheStepTheAirDelayIsReached)
{
    Blocks({});
    g_Stage.m_nStepBox = 3;
    cWalker w = Walker(Px(2), Px(4), 1);
    w.m_bAirborne = 0;
    std::vector<int> vecAirborne;
    for (int i = 0; i < 4; ++i) {
        m_Scene.JudgeMapY(w);
        vecAirborne.push_back(w.m_bAirborne);
    }
    EXPECT_EQ(vecAirborne, (std::vector<int>{0, 0, 1, 1}));
    EXPECT_EQ(w.m_pFloor, nullptr);

    cWalker rider = Walker(Px(2), Px(4), 0);
    rider.m_bAirborne = 0;
    rider.m_bOnObj = 1;
    for (int i = 0; i < 4; ++i) m_Scene.JudgeMapY(rider);
    EXPECT_EQ(rider.m_bAirborne, 0);
}

// FindHitCell samples the line from m_dX to m_dRight and keeps the strongest kind, deadly over
// solid over empty. Among equal kinds the sample nearest the line's middle wins, and on equal
// distances the earlier sample wins; with no hit the first sample's cell is returned.
TEST_F(MapCollision, LinesOfCellsPickTheStrongestKindThenTheSampleNearestTheMiddle)
{
    struct Case {
        const char* szName;
        const char* szRow;  // stage row 5
        int nScale;
        double x;
        int nWantCol;
    };
    const Case aCase[] = {
        // Scale 3 samples 480, 511, 542, 573 of a line from 480 to 575 in
        // map pixels of cells 15 to 17 (stage columns 5 to 7).
        {"deadly beats solid", ".....#X#", 3, Px(5), 6},
        {"equal kinds: nearer the middle", ".....#.#", 3, Px(5), 5},
        // Samples 500, 531, 562, 593 around 547: the later one is nearer.
        {"equal kinds: a later sample nearer the middle", "......##", 3, Px(5) + 20, 7},
        {"equal distances: the earlier", ".....###", 2, Px(5), 5},
        {"nothing: the first sample", "........", 2, Px(5), 5},
    };
    for (const Case& c : aCase) {
        SCOPED_TRACE(c.szName);
        Blocks({"", "", "", "", "", c.szRow});
        // The fifth argument scales the walker, so the sampled line is 32 times the scale pixels
        // wide, as the sample lists above show.
        const cWalker w = Walker(c.x, Px(5), 1, 32, c.nScale);
        const int y = Px(5);
        EXPECT_EQ(m_Scene.FindHitCell(w, static_cast<int>(w.m_dX), y, static_cast<int>(w.m_dRight), y),
                  static_cast<int>(Cell(c.nWantCol, 5)));
    }
}

// On a vertical line through rows 5 to 7, the deadly cell in row 6 outranks the solid ones. With
// row 6 empty, the two solid cells tie and the first, row 5, is kept.
TEST_F(MapCollision, VerticalLinesKeepTheFirstOfEqualKinds)
{
    Blocks({"", "", "", "", "", ".....#", ".....X", ".....#"});
    const cWalker w = Walker(Px(5), Px(5), 1, 32, 2);  // samples on rows 5, 6 and 7
    const int x = Px(5);
    EXPECT_EQ(m_Scene.FindHitCell(w, x, Px(5), x, Px(7) + 31), static_cast<int>(Cell(5, 6)));
    Blocks({"", "", "", "", "", ".....#", "......", ".....#"});
    EXPECT_EQ(m_Scene.FindHitCell(w, x, Px(5), x, Px(7) + 31), static_cast<int>(Cell(5, 5)));
}

// FindFloorCell samples the bottom edge with two more points than the scale when the scale is odd,
// and one more when it is even. The step is the width divided by one less than the count, and the
// last sample is moved onto the right edge: for scale 1 that gives 500 + 32 = 532, which is held
// to 531.
TEST_F(MapCollision, FloorSamplesOddScalesTwoMoreEvenScalesOneMore)
{
    struct Case {
        const char* szName;
        const char* szRow;
        int nScale;
        double x;
        int nWantCol;
    };
    const Case aCase[] = {
        // Scale 1, width 32: three samples 500, 516, 531 (middle 515), a
        // step of 32 / 2; two samples would pick column 5.
        {"scale 1", ".....##", 1, Px(5) + 20, 6},
        // Scale 3, width 96: five samples 480, 504, 528, 552, 575 (middle
        // 527), a step of 96 / 4: 504 in column 5 is nearer than 552 in
        // column 7; four samples (480, 512, 544, 575) would pick column 7.
        {"scale 3", ".....#.#", 3, Px(5), 5},
        // Scale 2, width 64: three samples 480, 512, 543 (middle 511), a step
        // of 64 / 2; the middle sample lies in column 6 and decides, the
        // last one is the right edge.
        {"scale 2", ".....##", 2, Px(5), 6},
        {"scale 2, only the left cell solid", ".....#.", 2, Px(5), 5},
    };
    for (const Case& c : aCase) {
        SCOPED_TRACE(c.szName);
        Blocks({"", "", "", "", "", "", "", c.szRow});
        cWalker w = Walker(c.x, 0, 0, 32, c.nScale);
        // This puts the bottom edge (m_dY + height - 1) on Px(7), so the floor samples fall in row
        // 7.
        w.m_dY = Px(7) - w.m_nHeight + 1;
        w.ClampYToMap();
        EXPECT_EQ(m_Scene.FindFloorCell(w), static_cast<int>(Cell(c.nWantCol, 7)));
    }
}

// A walker far outside the map on every side, and a line reaching 1 << 30, still give indices
// inside g_BlockTable. A line wholly before the map gives cell 0, and CellHit returns 0 for -1 and
// for one past the end.
TEST_F(MapCollision, LookupsOutsideTheMapStayInTheGrid)
{
    Blocks({"#"});
    cWalker w = Walker(0, 0, 1);
    w.m_dX = -5000;
    w.m_dRight = 1e9;
    w.m_dY = w.m_dBottom = 1e9;
    const int nCell = m_Scene.FindFloorCell(w);
    EXPECT_GE(nCell, 0);
    EXPECT_LT(static_cast<size_t>(nCell), g_BlockTable.size());
    EXPECT_EQ(m_Scene.FindHitCell(w, -100, -100, -100, 1 << 30), 0);
    EXPECT_EQ(m_Scene.CellHit(-1, 0), 0);
    EXPECT_EQ(m_Scene.CellHit(static_cast<int>(g_BlockTable.size()), 0), 0);
}

TEST_F(MapCollision, AScrollExtentLongerThanTheGridDoesNotWrapIntoTheNextRow)
{
    // 60 columns in rows of 64 cells, and 4640 pixels of scroll extent.
    m_Scene.m_ScrollX.SetGeometry(0, 40, 4000);
    Blocks({});
    // nRow is the stage row of Px(3), counted in whole cells of MAP_CELL pixels.
    const int nRow = Px(3) / MAP_CELL;
    // Column 65 of row nRow would be column 1 of the next row.
    cEdBlock block;
    block.m_nCollision = BLOCK_SOLID;
    // Cells are indexed as row << 6 plus column, so this makes column 1 of row nRow + 1 solid, to
    // catch a lookup that wraps.
    g_BlockTable[static_cast<size_t>(((nRow + 1) << 6) + 1)] = cBlockKind(block);
    cWalker w = Walker(65 * MAP_CELL, Px(3), 1);
    ASSERT_EQ(w.m_dX, 65 * MAP_CELL);
    // Column 59 is the last of the 60 columns, where lookups past the right edge are held.
    const int nLast = (nRow << 6) + 59;
    EXPECT_EQ(m_Scene.FindHitCell(w, DDTruncToInt(w.m_dX), Px(3), DDTruncToInt(w.m_dX), Px(3) + 31), nLast);
    // FindCornerCell also holds columns 65 and 66 to column 59 instead of wrapping.
    EXPECT_EQ(m_Scene.FindCornerCell(65, nRow, 66, nRow, 0), nLast);
    // Because the solid cell is never reached, the walker has no side contact and is not blocked.
    EXPECT_EQ(m_Scene.JudgeMapX(w), STEP_GOON);
    EXPECT_EQ(w.m_bHitLeft + w.m_bHitRight, 0);
    EXPECT_EQ(m_Scene.IsBlocked(w), 0);
    // Negative columns and rows are held to cell 0.
    EXPECT_EQ(m_Scene.FindCornerCell(-3, -1, -2, -1, 0), 0);
}

// With automatic horizontal scroll, a walker 10 pixels left of the screen is pushed to its left
// edge and gets left contact. With automatic vertical scroll, a walker at 470 whose 32-pixel body
// passes the 480-pixel screen is pushed up to 447 with floor contact; a walker dies there while a
// mode-2 flier goes on. Without automatic scroll the walker stays where it is.
TEST_F(MapCollision, AnAutomaticScreenPushesSidewaysAndCrushesAtTheBottom)
{
    Blocks({});
    m_Scene.m_ScrollX.dPos = Px(0);
    m_Scene.m_ScrollY.dPos = Px(0);
    m_Scene.m_ScrollX.bAutoScroll = 1;
    cWalker w = Walker(Px(0) - 10, Px(3), 1);
    m_Scene.JudgeScreenX(w);
    EXPECT_EQ(w.m_dX, Px(0));
    EXPECT_EQ(w.m_bHitLeft, 1);

    m_Scene.m_ScrollY.bAutoScroll = 1;
    for (const int nFly : {0, 2}) {
        SCOPED_TRACE(nFly);
        cWalker faller = Walker(Px(3), Px(0) + 470, 1);
        faller.SetFlyMode(nFly);
        EXPECT_EQ(m_Scene.JudgeScreenY(faller), nFly ? STEP_GOON : STEP_DEATH);
        EXPECT_EQ(faller.m_dY, Px(0) + 480 - 32 - 1);
        EXPECT_EQ(faller.m_bHitDown, 1);
    }
    m_Scene.m_ScrollY.bAutoScroll = 0;
    cWalker still = Walker(Px(3), Px(0) + 470, 1);
    EXPECT_EQ(m_Scene.JudgeScreenY(still), STEP_GOON);
    EXPECT_EQ(still.m_dY, Px(0) + 470);
}

// The screen edges judge the character's screen rectangle as the camera
// truncates it: under automatic scroll the position and the scroll are
// truncated apart, otherwise their difference is; fractional positions
// decide on which step a push and its contact come.
TEST_F(MapCollision, AutomaticScreenEdgesJudgeFractionalPositionsByTheirTruncatedPixels)
{
    enum { NONE, LOW, HIGH };  // no contact, left or top, right or bottom
    struct Case {
        const char* szName;
        int nAxis;  // 0 horizontal, 1 vertical
        int bAuto;
        int nFlyMode;
        int bScrollSync;
        int nDrawOfs, nDrawSize;
        double dAt;
        int nWantContact;
        double dWantAt;
        int nWantResult;
    };
    // The scroll sits 0.7 past a pixel, so truncating position and scroll apart differs from
    // truncating their difference. At Px(2) - 0.1 under automatic scroll, the two truncate to
    // Px(2) - 1 and Px(2), so the walker is pushed. With the camera still, the difference -0.8
    // truncates to 0 and nothing moves, while at Px(2) - 0.4 the difference -1.1 truncates to -1
    // and the flier is pushed.
    constexpr double SX = Px(2) + 0.7;
    constexpr double SY = Px(1) + 0.7;
    // These are the last positions of a 32-pixel walker on a 640 by 480 screen, measured from the
    // scroll.
    const double dRightX = SX + 640 - 32 - 1;
    const double dBottomY = SY + 480 - 32 - 1;
    const Case aCase[] = {
        {"walker behind the scroll in its pixel", 0, 1, 0, 0, 0, 32, SX - 0.5, NONE, SX - 0.5, STEP_GOON},
        {"walker trailing into the pixel before", 0, 1, 0, 0, 0, 32, Px(2) - 0.1, LOW, SX, STEP_GOON},
        {"walker reaching the last column", 0, 1, 0, 0, 0, 32, Px(2) + 608, HIGH, dRightX, STEP_GOON},
        {"walker short of the last column", 0, 1, 0, 0, 0, 32, Px(2) + 607.9, NONE, Px(2) + 607.9, STEP_GOON},
        {"walker drawn wider, trailing", 0, 1, 0, 0, 4, 40, Px(2) - 0.1, LOW, SX, STEP_GOON},
        {"flier in step with the scroll, trailing", 0, 1, 2, 1, 0, 32, Px(2) - 0.2, LOW, SX, STEP_GOON},
        {"flier in step with the scroll, ahead", 0, 1, 2, 1, 0, 32, Px(2) + 608.3, HIGH, dRightX, STEP_GOON},
        {"flier, camera still, within a pixel", 0, 0, 2, 0, 0, 32, Px(2) - 0.1, NONE, Px(2) - 0.1, STEP_GOON},
        {"flier, camera still, a pixel behind", 0, 0, 2, 0, 0, 32, Px(2) - 0.4, LOW, SX, STEP_GOON},
        {"walker above the top", 1, 1, 0, 0, 0, 32, Px(1) - 0.1, LOW, SY, STEP_GOON},
        {"walker reaching the bottom line", 1, 1, 0, 0, 0, 32, Px(1) + 448.1, HIGH, dBottomY, STEP_DEATH},
        {"walker short of the bottom line", 1, 1, 0, 0, 0, 32, Px(1) + 447.9, NONE, Px(1) + 447.9, STEP_GOON},
        {"flier two pixels above the top", 1, 1, 2, 0, 0, 32, Px(1) - 1.1, LOW, SY, STEP_GOON},
        {"flier above the top in its pixel", 1, 1, 2, 0, 0, 32, SY - 0.5, NONE, SY - 0.5, STEP_GOON},
        {"flier short of the bottom line", 1, 1, 2, 0, 0, 32, Px(1) + 447.8, NONE, Px(1) + 447.8, STEP_GOON},
        {"flier reaching the bottom line", 1, 1, 2, 0, 0, 32, Px(1) + 448.1, HIGH, dBottomY, STEP_GOON},
        {"flier, camera still, within a pixel", 1, 0, 2, 0, 0, 32, Px(1) - 0.1, NONE, Px(1) - 0.1, STEP_GOON},
    };
    for (const Case& c : aCase) {
        SCOPED_TRACE(c.szName);
        Blocks({});
        // Only the axis under test may scroll automatically, at 0.5 a step, so the other axis
        // never pushes; bAtLimit is cleared on both axes.
        for (cScrollAxis* pAxis : {&m_Scene.m_ScrollX, &m_Scene.m_ScrollY}) {
            const bool bThis = pAxis == (c.nAxis == 0 ? &m_Scene.m_ScrollX : &m_Scene.m_ScrollY);
            pAxis->bAutoScroll = bThis && c.bAuto;
            pAxis->dSpeed = pAxis->bAutoScroll ? 0.5 : 0;
            pAxis->bAtLimit = 0;
        }
        m_Scene.m_ScrollX.dPos = SX;
        m_Scene.m_ScrollY.dPos = SY;
        const double x = c.nAxis == 0 ? c.dAt : Px(5);
        const double y = c.nAxis == 1 ? c.dAt : Px(5);
        cWalker w = Walker(x, y, 0);
        w.SetFlyMode(c.nFlyMode);
        w.m_bScrollSync = c.bScrollSync;
        if (c.nAxis == 0) {
            // The draw offset and width are set only in the horizontal branch; the case drawn
            // wider ends like the plain trailing case.
            w.m_nDrawOfsX = c.nDrawOfs;
            w.m_nDrawW = c.nDrawSize;
            m_Scene.JudgeScreenX(w);
            EXPECT_EQ(w.m_dX, c.dWantAt);
            EXPECT_DOUBLE_EQ(w.m_dRight, c.dWantAt + 31);
            EXPECT_EQ(w.m_bHitLeft, c.nWantContact == LOW);
            EXPECT_EQ(w.m_bHitRight, c.nWantContact == HIGH);
            EXPECT_EQ(w.m_bHitUp + w.m_bHitDown, 0);
        } else {
            w.m_nDrawOfsY = c.nDrawOfs;
            w.m_nDrawH = c.nDrawSize;
            EXPECT_EQ(m_Scene.JudgeScreenY(w), c.nWantResult);
            EXPECT_EQ(w.m_dY, c.dWantAt);
            EXPECT_DOUBLE_EQ(w.m_dBottom, c.dWantAt + 31);
            EXPECT_EQ(w.m_bHitUp, c.nWantContact == LOW);
            EXPECT_EQ(w.m_bHitDown, c.nWantContact == HIGH);
            EXPECT_EQ(w.m_bHitLeft + w.m_bHitRight, 0);
        }
    }
}

// A computer walker that overlaps a solid cell is blocked unless fly mode 1 lets it through. A
// free walker is blocked by an existing g_ComCharas entry whose left edge equals its right edge,
// but not once that entry is dying or shares the walker's m_nObjNo.
TEST_F(MapCollision, BlockedByCellsOrBySolidObjects)
{
    Blocks({"", "", "", ".....#"});
    cWalker w = Walker(Px(5) + 20, Px(3), 1);
    w.m_nObjNo = 7;
    EXPECT_EQ(m_Scene.IsBlocked(w), 1);
    w.SetFlyMode(1);
    EXPECT_EQ(m_Scene.IsBlocked(w), 0);

    cWalker free = Walker(Px(10), Px(3), 1);
    free.m_nObjNo = 7;
    EXPECT_EQ(m_Scene.IsBlocked(free), 0);
    cComChara& solid = g_ComCharas.emplace_back();
    solid.m_Def.m_bNoHitBox = 1;
    solid.m_bExists = 1;
    solid.m_dX = free.m_dRight;  // edges touch
    solid.m_dRight = solid.m_dX + 31;
    solid.m_dY = Px(3);
    solid.m_dBottom = Px(3) + 31;
    solid.m_nObjNo = 8;
    EXPECT_EQ(m_Scene.IsBlocked(free), 1);
    solid.m_bDying = 1;
    EXPECT_EQ(m_Scene.IsBlocked(free), 0);
    solid.m_bDying = 0;
    solid.m_nObjNo = 7;  // itself
    EXPECT_EQ(m_Scene.IsBlocked(free), 0);
}

}  // namespace
