#pragma once
// How the play scene is made known to the game: its maker for the scene
// factory, the pause close handler for the window procedure, and the
// front-end services it uses (they live above stage play).
#include <cstdint>
#include <functional>
#include <string>

// The top level of the menu cursor as the play scene's menus read it.
struct cPlayMenuCursor {
    int32_t nRow = 0;
    int32_t nX = 0;  // where the cursor is drawn
    int32_t nY = 0;
};

struct cPlaySceneLinks {
    // Plays a stage file again: the front end's StartStageFile.
    std::function<int(const char* szPath, int bResolveName)> startStageFile;
    // Back to one zeroed level of the menu cursor stack.
    std::function<void()> resetCursor;
    // The menus of play move the front end's cursor stack: its row set, a
    // wrapping move over a grid, and its top level read.
    std::function<void(int nRow)> setCursorRow;
    std::function<void(const uint16_t* pDir, int x0, int y0, int dx, int dy, int nColumns, int nRows)> moveCursorGrid;
    std::function<cPlayMenuCursor()> getCursor;
    // Asks the player for the name a ranking entry is registered under; the
    // name shown at first is the one passed.
    std::function<void(std::string& strName)> askRankingName;
};

// Registers the play scene with the factory and the window procedure.
void RegisterPlayScene(cPlaySceneLinks links);

// The services as registered (each does nothing, or fails, without one).
int StartStageFileAgain(const char* szPath, int bResolveName);
void ResetMenuCursor();
void SetMenuCursorRow(int nRow);
void MoveMenuCursorGrid(const uint16_t* pDir, int x0, int y0, int dx, int dy, int nColumns, int nRows);
cPlayMenuCursor GetMenuCursor();
void RequestRankingName(std::string& strName);
