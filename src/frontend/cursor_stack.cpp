/*
 * Keeps a stack of cursor levels in a vector with two pointers into it: pCur at the top and pPrev
 * just below. Every change to the vector's size goes through Refresh, which re-points both, since
 * growing or shrinking the vector can move its elements. MoveGrid and MoveList change only the top
 * level, turning direction bits into a column or row and a pixel position for drawing.
 */
#include "frontend/cursor_stack.h"

#include "core/checked_access.h"
#include "input/input_state.h"

#include <algorithm>

cCursorStack g_CursorStack;

// Starts with one zeroed level, so pCur has a level to point at from the start.
cCursorStack::cCursorStack() : m_vecLevel(1) { Refresh(); }

void cCursorStack::Refresh()
{
    const int n = Levels();
    pCur = &CheckedAt(m_vecLevel, n - 1);
    pPrev = n >= 2 ? &CheckedAt(m_vecLevel, n - 2) : nullptr;
}

void cCursorStack::Reset()
{
    m_vecLevel.assign(1, cCursorPos{});
    Refresh();
}

void cCursorStack::Push(int nMode)
{
    cCursorPos level{};
    // A copy starts from the current top; any other mode starts zeroed.
    if (nMode == CURSORPUSH_COPY && !m_vecLevel.empty()) level = m_vecLevel.back();
    m_vecLevel.push_back(level);
    Refresh();
}

void cCursorStack::Pop(int nMode)
{
    // The bottom level is never removed.
    if (Levels() < 2) return;
    // Copied before pop_back because CURSORPOP_TAKE needs it after the vector has shrunk.
    const cCursorPos removed = m_vecLevel.back();
    m_vecLevel.pop_back();
    Refresh();
    // CURSORPOP_KEEP, and any other mode, leaves the uncovered level as it was.
    if (nMode == CURSORPOP_ZERO)
        *pCur = cCursorPos{};
    else if (nMode == CURSORPOP_TAKE)
        *pCur = removed;
}

void cCursorStack::MoveGrid(const uint16_t* pDir, int x0, int y0, int dx, int dy, int nColumns, int nRows)
{
    // Negative sizes leave the cursor untouched.
    if (nColumns < 0 || nRows < 0) return;
    const uint16_t wDir = pDir ? *pDir : 0;
    if (wDir & INPUT_LEFT)
        --pCur->nCol;
    else if (wDir & INPUT_RIGHT)
        ++pCur->nCol;
    if (wDir & INPUT_UP)
        --pCur->nRow;
    else if (wDir & INPUT_DOWN)
        ++pCur->nRow;
    // Wrapping follows the step: with 5 rows, row -1 becomes 4 and row 5 becomes 0.
    if (pCur->nRow < 0)
        pCur->nRow = nRows - 1;
    else if (pCur->nRow >= nRows)
        pCur->nRow = 0;
    if (pCur->nCol < 0)
        pCur->nCol = nColumns - 1;
    else if (pCur->nCol >= nColumns)
        pCur->nCol = 0;
    // The drawing position follows from the wrapped column and row.
    pCur->nX = x0 + dx * pCur->nCol;
    pCur->nY = y0 + dy * pCur->nRow;
}

void cCursorStack::MoveList(const uint16_t* pDir, int nRowMode, int32_t* pScroll, int nOrigin, int nStep, int nOther,
                            int nVisible, int nTotal, int bPaging)
{
    int32_t nNoScroll = 0;
    int32_t& nScroll = pScroll ? *pScroll : nNoScroll;
    int32_t& nIndex = nRowMode == 1 ? pCur->nRow : pCur->nCol;
    const uint16_t wDir = pDir ? *pDir : 0;
    if (wDir & INPUT_UP) {
        // Stepping up from the top shown entry scrolls one up first; stepping down from the last
        // shown entry scrolls one down.
        if (nIndex - nScroll < 1) --nScroll;
        --nIndex;
    } else if (wDir & INPUT_DOWN) {
        if (nIndex - nScroll >= nVisible - 1) ++nScroll;
        ++nIndex;
    }
    if (bPaging) {
        if (wDir & INPUT_RIGHT) {
            // On the last page, right jumps to the final entry. Otherwise page and index move by
            // nVisible - 1, keeping one entry in view: with 10 shown, scroll 0 and index 3 become
            // 9 and 12.
            if (nScroll == nTotal - nVisible) {
                nIndex = nTotal - 1;
            } else {
                nScroll += nVisible - 1;
                nIndex += nVisible - 1;
            }
        } else if (wDir & INPUT_LEFT) {
            if (nScroll != 0) {
                nScroll -= nVisible - 1;
                nIndex -= nVisible - 1;
            } else {
                nIndex = 0;
            }
        }
    }
    // The clamps undo any overshoot: the index stays in 0..nTotal-1 and the scroll in
    // 0..nTotal-nVisible. With 13 entries and 10 shown the scroll tops out at 3, and with nTotal 0
    // both end at 0.
    nIndex = std::max(0, std::min(nIndex, nTotal - 1));
    nScroll = std::max(0, std::min(nScroll, std::max(nTotal - nVisible, 0)));
    // The cursor's offset along the list is its position within the shown page.
    const int nAlong = nOrigin + nStep * (nIndex - nScroll);
    if (nRowMode == 1) {
        pCur->nY = nAlong;
        pCur->nX = nOther;
    } else {
        pCur->nX = nAlong;
        pCur->nY = nOther;
    }
}
