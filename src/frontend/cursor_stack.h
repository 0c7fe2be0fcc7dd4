#pragma once
// The menu cursor shared by every menu: one level per open menu, the chosen
// column and row and where the cursor is drawn. A sub-menu pushes a level
// and pops back to its parent, whose choice is still there. The moves read
// the direction word after auto-repeat, so a held direction steps the cursor
// at the repeat rate.
#include <cstdint>
#include <vector>

struct cCursorPos {
    int32_t nCol = 0;
    int32_t nRow = 0;
    int32_t nX = 0;  // where the cursor is drawn, in pixels
    int32_t nY = 0;
};

// How Pop treats the level that becomes the top again.
enum CursorPopMode : int {
    CURSORPOP_ZERO = 0,  // starts afresh
    CURSORPOP_KEEP = 1,  // keeps its own choice
    CURSORPOP_TAKE = 2,  // takes the choice of the level removed
};

// How Push fills the new level.
enum CursorPushMode : int {
    CURSORPUSH_ZERO = 0,
    CURSORPUSH_COPY = 1,  // starts where the level below stands
};

class cCursorStack {
public:
    cCursorStack();
    // The pointers point into the levels, so the stack is never copied.
    cCursorStack(const cCursorStack&) = delete;
    cCursorStack& operator=(const cCursorStack&) = delete;

    // One zeroed level.
    void Reset();
    void Push(int nMode);
    // Nothing with a single level.
    void Pop(int nMode);

    // A wrapping grid: left and right step the column, up and down the row,
    // a diagonal both; the cursor is drawn at (x0 + dx * column, y0 + dy * row).
    void MoveGrid(const uint16_t* pDir, int x0, int y0, int dx, int dy, int nColumns, int nRows);
    // A scrolling list of nTotal entries with nVisible shown from *pScroll:
    // up and down step the entry (the index is the row with nRowMode 1, the
    // column with 0), and with bPaging right and left turn a page. Lists do
    // not wrap. The cursor is drawn nStep pixels apart from nOrigin along
    // the list, at nOther across it.
    void MoveList(const uint16_t* pDir, int nRowMode, int32_t* pScroll, int nOrigin, int nStep, int nOther,
                  int nVisible, int nTotal, int bPaging);

    int Levels() const { return static_cast<int>(m_vecLevel.size()); }

    cCursorPos* pCur = nullptr;   // the top level
    cCursorPos* pPrev = nullptr;  // the level below it; null with one level

private:
    void Refresh();

    std::vector<cCursorPos> m_vecLevel;
};

extern cCursorStack g_CursorStack;
