#pragma once
// Stage files ("*.stg4_NNN" under "data\stg4\"): a record file whose outer
// record is a cEdStage, closed by a fixed trailer.
#include <cstddef>
#include <cstdint>

constexpr uint32_t STAGE_TRAILER = 123456789;
// Files from this version on end in the trailer.
constexpr uint32_t STAGE_TRAILER_VERSION = 173;
// Files from this version on have their trailer checked.
constexpr uint32_t STAGE_CHECKED_VERSION = 174;
// Files older than this get room for this many variable names.
constexpr uint32_t STAGE_VAR_NAMES_VERSION = 754;
constexpr size_t STAGE_VAR_NAMES = 1000;

// 1 when the file can be handed to the loader: it ends in the trailer, is
// too old to have one checked, or cannot be opened at all (the load reports
// that). 0 for a damaged file: the user is told and the program closes.
int CheckStageFile(const char* szPath);
