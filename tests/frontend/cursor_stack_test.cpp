// The menu cursor stack: levels pushed and popped by the sub-menus, the
// wrapping grid and the scrolling, paging list.
#include "frontend/cursor_stack.h"
#include "input/input_state.h"

#include <gtest/gtest.h>

namespace {

constexpr uint16_t L = INPUT_LEFT, R = INPUT_RIGHT, U = INPUT_UP, D = INPUT_DOWN;

cCursorPos Pos(int nCol, int nRow, int nX, int nY) { return cCursorPos{nCol, nRow, nX, nY}; }

void ExpectPos(const cCursorPos& got, const cCursorPos& want)
{
    EXPECT_EQ(got.nCol, want.nCol);
    EXPECT_EQ(got.nRow, want.nRow);
    EXPECT_EQ(got.nX, want.nX);
    EXPECT_EQ(got.nY, want.nY);
}

}  // namespace

TEST(CursorStack, PushAndPopModes)
{
    struct Case {
        const char* szName;
        int nPush, nPop;
        cCursorPos parentAfter;
    };
    const cCursorPos parent = Pos(1, 2, 30, 40), child = Pos(3, 4, 50, 60);
    const Case cases[] = {
        {"pop zeroes the parent", CURSORPUSH_ZERO, CURSORPOP_ZERO, Pos(0, 0, 0, 0)},
        {"pop keeps the parent", CURSORPUSH_ZERO, CURSORPOP_KEEP, parent},
        {"pop hands the child's choice back", CURSORPUSH_COPY, CURSORPOP_TAKE, child},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        cCursorStack stack;
        *stack.pCur = parent;
        stack.Push(c.nPush);
        ASSERT_EQ(stack.Levels(), 2);
        ASSERT_NE(stack.pPrev, nullptr);
        ExpectPos(*stack.pPrev, parent);
        ExpectPos(*stack.pCur, c.nPush == CURSORPUSH_COPY ? parent : Pos(0, 0, 0, 0));
        *stack.pCur = child;
        stack.Pop(c.nPop);
        EXPECT_EQ(stack.Levels(), 1);
        EXPECT_EQ(stack.pPrev, nullptr);
        ExpectPos(*stack.pCur, c.parentAfter);
    }
}

TEST(CursorStack, PointersFollowTheLevelsAsTheyGrowAndReset)
{
    cCursorStack stack;
    for (int i = 0; i < 40; ++i) {
        stack.Push(CURSORPUSH_COPY);
        stack.pCur->nRow = i;
    }
    EXPECT_EQ(stack.pPrev->nRow, 38);
    EXPECT_EQ(stack.pCur->nRow, 39);
    stack.Reset();
    EXPECT_EQ(stack.Levels(), 1);
    EXPECT_EQ(stack.pPrev, nullptr);
    ExpectPos(*stack.pCur, Pos(0, 0, 0, 0));
}

TEST(CursorStack, PopOnASingleLevelChangesNothing)
{
    cCursorStack stack;
    *stack.pCur = Pos(2, 1, 9, 9);
    for (int nMode : {CURSORPOP_ZERO, CURSORPOP_KEEP, CURSORPOP_TAKE}) stack.Pop(nMode);
    EXPECT_EQ(stack.Levels(), 1);
    ExpectPos(*stack.pCur, Pos(2, 1, 9, 9));
}

TEST(CursorStack, MoveGridWrapsAndMovesDiagonally)
{
    struct Case {
        cCursorPos from;
        uint16_t wDir;
        int nColumns, nRows;
        cCursorPos want;
    };
    // Origin (100, 200), steps (10, 20).
    const Case cases[] = {
        {Pos(2, 0, 0, 0), R, 3, 1, Pos(0, 0, 100, 200)},      // past the last column
        {Pos(0, 0, 0, 0), L, 3, 1, Pos(2, 0, 120, 200)},      // before the first
        {Pos(0, 0, 0, 0), U, 1, 4, Pos(0, 3, 100, 260)},      // above the first row
        {Pos(0, 3, 0, 0), D, 1, 4, Pos(0, 0, 100, 200)},      // below the last
        {Pos(1, 1, 0, 0), R | D, 3, 3, Pos(2, 2, 120, 240)},  // a diagonal: both axes
        {Pos(0, 0, 0, 0), L | U, 3, 3, Pos(2, 2, 120, 240)},  // wrapping on both
        {Pos(1, 1, 0, 0), L | R, 3, 3, Pos(0, 1, 100, 220)},  // left wins over right
        {Pos(1, 1, 0, 0), U | D, 3, 3, Pos(1, 0, 110, 200)},  // up wins over down
        {Pos(0, 6, 0, 0), 0, 1, 2, Pos(0, 0, 100, 200)},      // a row outside wraps without a move
        {Pos(1, 1, 5, 5), D, 3, -1, Pos(1, 1, 5, 5)},         // a negative size does nothing
    };
    for (const Case& c : cases) {
        cCursorStack stack;
        *stack.pCur = c.from;
        stack.MoveGrid(&c.wDir, 100, 200, 10, 20, c.nColumns, c.nRows);
        SCOPED_TRACE(::testing::Message() << "dir " << c.wDir << " from " << c.from.nCol << "," << c.from.nRow);
        ExpectPos(*stack.pCur, c.want);
    }
}

TEST(CursorStack, MoveListScrollsPagesAndClamps)
{
    struct Case {
        int nIndex, nScroll;
        uint16_t wDir;
        int nVisible, nTotal;
        int nWantIndex, nWantScroll;
    };
    const Case cases[] = {
        {0, 0, U, 10, 10, 0, 0},    // the top: no wrap
        {9, 0, D, 10, 10, 9, 0},    // the bottom: no wrap
        {5, 0, D, 10, 25, 6, 0},    // inside the window
        {9, 0, D, 10, 25, 10, 1},   // the last visible row scrolls
        {10, 10, U, 10, 25, 9, 9},  // the first visible row scrolls back
        {3, 0, R, 10, 25, 12, 9},   // a page on
        {12, 9, R, 10, 25, 21, 15}, // the scroll stops at the end
        {21, 15, R, 10, 25, 24, 15},// the last page: to the last entry
        {21, 15, L, 10, 25, 12, 6}, // a page back
        {4, 0, L, 10, 25, 0, 0},    // the first page: to the first entry
        {4, 0, D | R, 10, 25, 14, 9},// a move and a page together
        {0, 0, D, 10, 0, 0, 0},     // an empty list
        {2, 0, D, 10, 3, 2, 0},     // fewer entries than rows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "dir " << c.wDir << " at " << c.nIndex << "/" << c.nScroll);
        cCursorStack stack;
        stack.pCur->nRow = c.nIndex;
        int32_t nScroll = c.nScroll;
        stack.MoveList(&c.wDir, 1, &nScroll, 160, 16, 40, c.nVisible, c.nTotal, 1);
        EXPECT_EQ(stack.pCur->nRow, c.nWantIndex);
        EXPECT_EQ(nScroll, c.nWantScroll);
        EXPECT_EQ(stack.pCur->nY, 160 + 16 * (c.nWantIndex - c.nWantScroll));
        EXPECT_EQ(stack.pCur->nX, 40);
    }
}

TEST(CursorStack, MoveListAlongColumnsAndWithoutPaging)
{
    cCursorStack stack;
    int32_t nScroll = 0;
    const uint16_t wRight = R, wDown = D;
    stack.MoveList(&wRight, 0, &nScroll, 100, 32, 50, 4, 8, 0);  // no paging: right does nothing
    EXPECT_EQ(stack.pCur->nCol, 0);
    stack.MoveList(&wDown, 0, &nScroll, 100, 32, 50, 4, 8, 0);  // the list moves with up and down
    EXPECT_EQ(stack.pCur->nCol, 1);
    EXPECT_EQ(stack.pCur->nRow, 0);
    EXPECT_EQ(stack.pCur->nX, 132);
    EXPECT_EQ(stack.pCur->nY, 50);
}
