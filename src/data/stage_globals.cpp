/*
 * Defines the global stage, stage settings and player character objects.
 */
#include "data/stage_data.h"

cEdStage g_Stage;
cEdStage g_StageInfo;
cEdChara g_PlayerChara;
