#pragma once
// The label tables of blocks, characters, items and stage settings: the
// vocabulary of the data tools, kept with the values they name (the position
// of a label is the stored value; each table ends with ""). The player shows
// none of them.
#include "data/command_vocabulary.h"

extern const cLabelTable BlockSwitchLabels;
extern const cLabelTable PaletteChoiceLabels;
extern const cLabelTable InheritSourceLabels;
extern const cLabelTable InheritSourceCommonLabels;
extern const cLabelTable InheritSourceStageLabels;
extern const cLabelTable NoInheritLabels;
extern const cLabelTable GraphicKindLabels;
extern const cLabelTable BlockDisplayLabels;
extern const cLabelTable BlockCollisionLabels;
extern const cLabelTable BlockLayerLabels;
extern const cLabelTable BlockActionLabels;
extern const cLabelTable ItemSourceLabels;
extern const cLabelTable ItemSourceCommonLabels;
extern const cLabelTable ItemPickUpLabels;
extern const cLabelTable CharaControlLabels;
extern const cLabelTable SingleLabel;
extern const cLabelTable CharaFlyingLabels;
extern const cLabelTable CharaInvincibleLabels;
extern const cLabelTable ScaleWithNoneLabels;
extern const cLabelTable ScaleLabels;
extern const cLabelTable ActiveShapeLabels;
extern const cLabelTable HitRangeLabels;
extern const cLabelTable ActiveAreaLabels;
extern const cLabelTable ActiveModeLabels;
extern const cLabelTable ScrollModeLabels;
extern const cLabelTable MapWidthChangeLabels;
extern const cLabelTable MapHeightChangeLabels;
extern const cLabelTable JudgeLevelLabels;
extern const cLabelTable ContactJudgeLabels;
extern const cLabelTable PositionALabels;
extern const cLabelTable PositionBLabels;
extern const cLabelTable StageDisplayModeLabels;
extern const cLabelTable StageColorLabels;
extern const cLabelTable StageDirectionLabels;
