#include "frontend/frontend_scenes.h"

#include "frontend/cursor_stack.h"
#include "frontend/run_start.h"
#include "frontend/title_scene.h"
#include "shell/app_startup.h"
#include "shell/game.h"
#include "stage/play_scene_links.h"

void RegisterFrontEndScenes()
{
    RegisterSceneMaker(SCENE_TITLE, [] { return new cTitleScene; });
    SetStageFileStarter(StartStageFile);
    RegisterPlayScene({StartStageFile, [] { g_CursorStack.Reset(); }});
}
