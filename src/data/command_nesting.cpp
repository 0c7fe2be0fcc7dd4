/*
 * Each live guard adds one to a per-thread nesting count; TooDeep compares it with the limit.
 */
#include "data/command_nesting.h"

#include "core/report_log.h"

namespace {

thread_local int t_nDepth = 0;

}  // namespace

cCommandNesting::cCommandNesting()
{
    ++t_nDepth;
}

cCommandNesting::~cCommandNesting()
{
    --t_nDepth;
}

bool cCommandNesting::TooDeep(const char* szWhat) const
{
    // Level 32 still passes; 33 reports.
    if (t_nDepth <= COMMAND_NESTING_LIMIT) return false;
    WriteReportLog("%s : フローの入れ子が %d 段を超えています", szWhat, COMMAND_NESTING_LIMIT);
    return true;
}
