#pragma once
// The sample game's items beyond the coin, the heart and the goal: an extra
// life and a thorn that hurts each time it is touched again, appended to the
// common palette, and a stage that lays the items out in a row to be taken
// one after another ("data\stg4\Items.stg4_844").
#include "data/palette.h"

enum SampleExtraItem : int16_t { PALITEM_ONEUP = 4, PALITEM_THORN = 5 };

void AppendItemDefinitions(cEdPalette& palette);

// The items stage's layout in the stages' legend.
const std::vector<const char*>& ItemStageRows();
void WriteItemStage();
