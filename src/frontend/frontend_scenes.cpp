/*
 * Wires the front end into the shell. Each front-end scene gets a maker registered under its scene
 * number. Stage play and the dialog layer receive callbacks to start a stage file, reach the
 * shared cursor stack, ask for a ranking name and build the name and file dialogs.
 */
#include "frontend/frontend_scenes.h"

#include "frontend/challenge_scene.h"
#include "frontend/cursor_stack.h"
#include "frontend/file_dialog.h"
#include "frontend/name_dialog.h"
#include "frontend/option_scene.h"
#include "frontend/ranking_name_request.h"
#include "frontend/run_start.h"
#include "frontend/title_scene.h"
#include "frontend/world_map_menu_scene.h"
#include "frontend/world_map_scene.h"
#include "shell/app_startup.h"
#include "shell/game.h"
#include "stage/play_scene_links.h"

void RegisterFrontEndScenes()
{
    RegisterSceneMaker(SCENE_TITLE, [] { return new cTitleScene; });
    RegisterSceneMaker(SCENE_WORLDMAP, [] { return new cWorldMapScene; });
    RegisterSceneMaker(SCENE_WORLDMAP_MENU, [] { return new cWorldMapMenuScene; });
    RegisterSceneMaker(SCENE_CHALLENGE, [] { return new cChallengeScene; });
    RegisterSceneMaker(SCENE_OPTION, [] { return new cOptionScene; });
    SetStageFileStarter(StartStageFile);
    // Stage play reaches the cursor only through these lambdas: reset, set the row, move on a
    // grid, and read the row and drawing position back as a cPlayMenuCursor.
    RegisterPlayScene({StartStageFile, [] { g_CursorStack.Reset(); }, [](int nRow) { g_CursorStack.pCur->nRow = nRow; },
                       [](const uint16_t* pDir, int x0, int y0, int dx, int dy, int nColumns, int nRows) {
                           g_CursorStack.MoveGrid(pDir, x0, y0, dx, dy, nColumns, nRows);
                       },
                       [] {
                           const cCursorPos& cur = *g_CursorStack.pCur;
                           return cPlayMenuCursor{cur.nRow, cur.nX, cur.nY};
                       },
                       AskRankingName});
    // Both dialogs are made without a parent window and handed over as unique pointers; the file
    // dialog maker passes the path string and mode straight to cFileDlg.
    SetDialogMakers({[]() -> std::unique_ptr<cDialog> { return std::make_unique<cNameDlg>(nullptr); },
                     [](std::string* pPath, int nMode) -> std::unique_ptr<cDialog> {
                         return std::make_unique<cFileDlg>(nullptr, pPath, nMode);
                     },
                     StartStageFile});
}
