// A squeezed or stuck hero is spared while its resize grace runs: it goes
// back to the rectangle saved when its flight setting changed.
#include "actors/player_chara.h"
#include "stage/play_scene.h"

int cPlayScene::TakeSavedPos(cPlayerChara& hero) { return hero.ApplySavedPos(); }
