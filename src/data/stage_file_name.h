#pragma once
// The names a stage file is known by: the file recorded for a play (the
// first stage of a numbered series stands for the whole series) and the key
// that rankings and replays are filed under, which carries the course.
#include <cstdint>
#include <string>

// What the play record keeps of the stage file it plays.
struct cStageFileKey {
    // The name up to and with its last "."; for a stage of a numbered series
    // ("abc-1.stg4_844", "abc-12.stg4_844") the series name and "." ("abc.").
    std::string strStageFile;
    // strStageFile with the course suffix when a course is played.
    std::string strStageKey;
    int32_t bStageSeries = 0;
};

// The rules cPlayRecord::SetStageFile records a stage file by. A name
// without any "." is taken whole and given one, so every key ends alike.
cStageFileKey MakeStageFileKey(const std::string& strName, int bCourse, int nCourseA, int nCourseB);

// With a course: "_c", course A in at least three digits, "_", course B,
// placed before a final "." when the name has one ("abc." -> "abc_c007_2.").
void AppendStageSuffix(std::string& strName, int bCourse, int nCourseA, int nCourseB);
