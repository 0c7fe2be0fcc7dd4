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

int cPlayScene::ApplyBlockItem(cChara&) { return STEP_GOON; }

int cPlayScene::RideObject(cChara&) { return 0; }

int cPlayScene::JudgeSolidObjects(cChara&) { return STEP_GOON; }

int cPlayScene::JudgeItems(cChara&) { return STEP_GOON; }

int cPlayScene::TakeSavedPos(cPlayerChara&) { return 0; }

int cPlayScene::SummonItem(std::list<cItem>&, double, double, int, const cEdShot&, const cEdItem&, int32_t*) { return 0; }
