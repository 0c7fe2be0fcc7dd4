/*
 * Builds the names a play records for a stage file: the file name is cut back to its series name
 * or to its last ".", and the key adds the course suffix.
 */
#include "data/stage_file_name.h"

#include "core/format.h"

cStageFileKey MakeStageFileKey(const std::string& strName, int bCourse, int nCourseA, int nCourseB)
{
    cStageFileKey key;
    key.strStageFile = strName;
    // The rightmost "-" followed by "1" marks a stage of a numbered series.
    size_t nSeries = std::string::npos;
    // Scans pairs from the right, so "x-1-1.stg" yields "x-1."; any "-1" counts, including
    // "abc-12".
    for (size_t i = strName.size(); i-- > 1;) {
        if (strName[i - 1] == '-' && strName[i] == '1') {
            nSeries = i - 1;
            break;
        }
    }
    if (nSeries != std::string::npos) {
        key.bStageSeries = 1;
        key.strStageFile = strName.substr(0, nSeries) + ".";
    } else {
        const size_t nDot = strName.rfind('.');
        // "abc" becomes "abc." and "abc.d.e" becomes "abc.d.".
        key.strStageFile = nDot == std::string::npos ? strName + "." : strName.substr(0, nDot + 1);
    }
    key.strStageKey = key.strStageFile;
    AppendStageSuffix(key.strStageKey, bCourse, nCourseA, nCourseB);
    return key;
}

void AppendStageSuffix(std::string& strName, int bCourse, int nCourseA, int nCourseB)
{
    if (bCourse == 0) return;
    const bool bDot = !strName.empty() && strName.back() == '.';
    if (bDot) strName.pop_back();
    // "%03d" only pads: course A 7 gives "_c007", but 1234 gives "_c1234".
    AppendFormat(strName, "_c%03d_%d", nCourseA, nCourseB);
    if (bDot) strName += '.';
}
