// The walks of a logic step over the characters, shots and items.
#include "stage/play_scene.h"

int cPlayScene::HeroDie() { return 0; }

int cPlayScene::StepLifetimes() { return 0; }

void cPlayScene::StepPrepareCharas() {}

int cPlayScene::StepSolidObjects() { return 0; }

int cPlayScene::StepHero() { return 0; }

int cPlayScene::StepComCharas() { return 0; }

int cPlayScene::StepShots(int) { return 0; }

void cPlayScene::StepRemoveOutside() {}

int cPlayScene::StepBlockItemsAndContacts() { return 0; }

int cPlayScene::StepItems() { return 0; }

void cPlayScene::ResetFrameFlags() {}

int cPlayScene::IsHeroDying() { return 0; }

void cPlayScene::ApplyInputLocks(uint16_t&, uint16_t&) {}

void cPlayScene::StartHeroPattern() {}
