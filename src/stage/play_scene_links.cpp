/*
 * Keeps the front-end services given at registration and forwards each play-scene call to the
 * matching one; a service left empty makes its call do nothing, return 0 or return a zeroed
 * cursor. Registration also gives the scene factory a maker that builds a cPlayScene and reports
 * it through its reference argument.
 */
#include "stage/play_scene_links.h"

#include "shell/game.h"
#include "shell/main_window.h"
#include "stage/play_scene.h"

namespace {

cPlaySceneLinks s_Links;

}  // namespace

void RegisterPlayScene(cPlaySceneLinks links)
{
    s_Links = std::move(links);
    RegisterPlaySceneMaker([](cPlayScene*& pPlay) -> cScene* {
        pPlay = new cPlayScene;
        return pPlay;
    });
    // Closing while a command waits: the wait and then the command give up.
    SetPauseCloseHandler([] {
        // With no play scene running, the close request changes nothing here.
        if (g_pPlayScene) g_pPlayScene->m_bAbort = 1;
    });
}

int StartStageFileAgain(const char* szPath, int bResolveName)
{
    return s_Links.startStageFile ? s_Links.startStageFile(szPath, bResolveName) : 0;
}

void ResetMenuCursor()
{
    if (s_Links.resetCursor) s_Links.resetCursor();
}

void SetMenuCursorRow(int nRow)
{
    if (s_Links.setCursorRow) s_Links.setCursorRow(nRow);
}

void MoveMenuCursorGrid(const uint16_t* pDir, int x0, int y0, int dx, int dy, int nColumns, int nRows)
{
    if (s_Links.moveCursorGrid) s_Links.moveCursorGrid(pDir, x0, y0, dx, dy, nColumns, nRows);
}

cPlayMenuCursor GetMenuCursor() { return s_Links.getCursor ? s_Links.getCursor() : cPlayMenuCursor{}; }

void RequestRankingName(std::string& strName)
{
    if (s_Links.askRankingName) s_Links.askRankingName(strName);
}
