#include "frontend/frontend_scenes.h"

#include "frontend/file_dialog.h"
#include "frontend/name_dialog.h"
#include "frontend/run_start.h"
#include "frontend/title_scene.h"
#include "shell/app_startup.h"
#include "shell/game.h"

void RegisterFrontEndScenes()
{
    RegisterSceneMaker(SCENE_TITLE, [] { return new cTitleScene; });
    SetStageFileStarter(StartStageFile);
    SetDialogMakers({[]() -> std::unique_ptr<cDialog> { return std::make_unique<cNameDlg>(nullptr); },
                     [](std::string* pPath, int nMode) -> std::unique_ptr<cDialog> {
                         return std::make_unique<cFileDlg>(nullptr, pPath, nMode);
                     },
                     StartStageFile});
}
