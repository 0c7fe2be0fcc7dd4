#pragma once
// The stages of the sample game, drawn as text maps of 15 rows: the story
// stages (worlds on the world map, the first with two stages in a series),
// the challenge worlds as the challenge select looks them up, and one stage
// for free play. Each has a floor of blocks, the hero, enemies, items and a
// goal, all placed from the common palette.
#include "data/stage_data.h"

#include <string>
#include <vector>

enum StageSet { STAGESET_STORY, STAGESET_CHALLENGE, STAGESET_FREE };

struct cStageLayout {
    StageSet nSet;
    // World and stage number within the world's series (free play: 0, 0).
    int nWorld;
    int nStage;
    const char* szTitle;
    int nBgm;
    // Seconds; 0 for no time limit.
    int nTimeLimit;
    std::vector<const char*> vecRow;
};

constexpr int STAGE_ROWS = 15;

const std::vector<cStageLayout>& SampleStageLayouts();

// The file a layout is stored in, with the data-version extension
// ("data\stg4\c01-1.stg4_844").
std::string StageFilePath(const cStageLayout& layout);
// The name the world map and the challenge select ask the loader for (the
// extension is replaced by the newest numbered one): "data\stg4\s01-1.stg4".
std::string StageLookupName(const cStageLayout& layout);
// The file of a free-play stage of its own name ("data\stg4\Code.stg4_844").
std::string NamedStageFilePath(const char* szName);

// The stage of a layout, against the common palette in g_CommonPalette.
cEdStage BuildStage(const cStageLayout& layout);

void WriteSampleStages();
