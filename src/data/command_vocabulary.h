#pragma once
// The label tables of the command vocabulary: the position of a label is the
// value the data files store, and the last label is "". They define what the
// stored bytes of conditions, flows, commands, moves and shots mean; the
// player itself reads only the kind tables and the shot parameter limits.
#include <cstdint>
#include <span>
#include <string_view>

using cLabelTable = std::span<const char* const>;

extern const cLabelTable CondKindLabels;
extern const cLabelTable CondListModeLabels;
extern const cLabelTable DistanceSubjectLabels;
extern const cLabelTable DistanceAxisLabels;
extern const cLabelTable InsideOutsideLabels;
extern const cLabelTable DisplayChoiceLabels;
extern const cLabelTable GroupLetterLabels;
extern const cLabelTable GroupAllLabels;
extern const cLabelTable SmallLetterLabels;
extern const cLabelTable FlowTriggerLabels;
extern const cLabelTable FlowOpSubjectLabels;
extern const cLabelTable FlowOperationLabels;
extern const cLabelTable FlowsAffectedLabels;
extern const cLabelTable SubjectSelfLabels;
extern const cLabelTable SubjectSystemLabels;
extern const cLabelTable SubjectHeroLabels;
extern const cLabelTable SubjectHeroSystemLabels;
extern const cLabelTable LeftSideLabels;
extern const cLabelTable OperandLabels;
extern const cLabelTable VarScopeLabels;
extern const cLabelTable CalcModeLabels;
extern const cLabelTable SingleOptionLabels;
extern const cLabelTable SelfConditionLabels;
extern const cLabelTable KeyCondModeLabels;
extern const cLabelTable KeyStateLabels;
extern const cLabelTable StageClearDestLabels;
extern const cLabelTable ClearFacingLabels;
extern const cLabelTable MessagePosLabels;
extern const cLabelTable MessageDurationLabels;
extern const cLabelTable TargetChoiceLabels;
extern const cLabelTable SearchRangeLabels;
extern const cLabelTable NoTargetLabels;
extern const cLabelTable VanishWhatLabels;
extern const cLabelTable RangeLabels;
extern const cLabelTable SummonPaletteLabels;
extern const cLabelTable CommonPaletteOnlyLabels;
extern const cLabelTable PicturePosLabels;
extern const cLabelTable PictureDurationLabels;
extern const cLabelTable CharaEffectRunLabels;
extern const cLabelTable ShowHideLabels;
extern const cLabelTable VarScopeCharaLabels;
extern const cLabelTable MoveDestLabels;
extern const cLabelTable WarpDestLabels;
extern const cLabelTable DirectionLabels;
extern const cLabelTable CoordPlacementLabels;
extern const cLabelTable CoordLabels;
extern const cLabelTable TargetSlotLabels;
extern const cLabelTable RotationLabels;
extern const cLabelTable MoveAnimeLabels;
extern const cLabelTable TurnLabels;
extern const cLabelTable MoveTimingLabels;
extern const cLabelTable TimeOrSpeedLabels;
extern const cLabelTable JumpHeightLabels;
extern const cLabelTable DistUnitLabels;
extern const cLabelTable ShotKindLabels;
extern const cLabelTable ShotAimLabels;
extern const cLabelTable ShotTrajectoryLabels;
extern const cLabelTable BlockSummonLabels;
extern const cLabelTable ShotPaletteLabels;
extern const cLabelTable ShotCommonPaletteLabels;
extern const cLabelTable SummonFactionLabels;

// One status of a character or of the system as commands and conditions
// name it: its range, the range of a change, and three switches.
struct cEdParamDef {
    std::string_view m_strName;
    int32_t m_nMin;
    int32_t m_nMax;
    int32_t m_nChangeMin;
    int32_t m_nChangeMax;
    int32_t m_abSwitch[3];
};

// One state of a character: its range, its default and its option labels.
struct cEdStateDef {
    std::string_view m_strName;
    int32_t m_nMin;
    int32_t m_nMax;
    int32_t m_nDefault;
    cLabelTable m_Options;
};

// cEdCond::m_nItem of "ステータス条件" for a character, and for the system.
extern const std::span<const cEdParamDef> StatusKind;
extern const std::span<const cEdParamDef> SystemStatus;
// cEdCond::m_nItem of "ステータス条件2" for a character.
extern const std::span<const cEdStateDef> CharaState;
