// The rules of stage play that the frame calls and that are not written
// yet: each leaves the stage as it is and reports nothing.
#include "stage/play_scene.h"

int cPlayScene::CheckPauseKey() { return 0; }

void cPlayScene::CountPlayTime() {}

int cPlayScene::CountDownTime(int) { return 0; }

void cPlayScene::StageClear() {}

void cPlayScene::StageEnd() {}

void cPlayScene::PauseMenu() {}

void cPlayScene::ContinueMenu() {}

void cPlayScene::GameOver() {}

int cPlayScene::ApplyBlockEffect(cChara&) { return STEP_GOON; }

int cPlayScene::RideObject(cChara&) { return 0; }

int cPlayScene::JudgeSolidObjects(cChara&) { return STEP_GOON; }

int cPlayScene::JudgeContacts() { return STEP_GOON; }

int cPlayScene::TakeSavedPos(cPlayerChara&) { return 0; }

int cPlayScene::SummonChara(std::list<cComChara>&, double, double, int, int, int, const cEdShot&, const cEdChara&, int32_t*,
                            cChara*)
{
    return 0;
}

int cPlayScene::SummonBlock(double, double, int, const cEdShot&, const cEdBlock&) { return 0; }
