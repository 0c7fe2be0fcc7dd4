// The rules of stage play that the frame calls and that are not written
// yet: each leaves the stage as it is and reports nothing.
#include "stage/play_scene.h"

int cPlayScene::JudgeContacts() { return STEP_GOON; }

int cPlayScene::SummonChara(std::list<cComChara>&, double, double, int, int, int, const cEdShot&, const cEdChara&, int32_t*,
                            cChara*)
{
    return 0;
}

int cPlayScene::SummonBlock(double, double, int, const cEdShot&, const cEdBlock&) { return 0; }
