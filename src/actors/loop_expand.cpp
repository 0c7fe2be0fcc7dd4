// Loop commands are expanded when flows and item command lists are loaded:
// the block a loop covers stands as often as the loop repeats it, and the
// loop command itself goes.
#include "actors/flow_runner.h"

#include "core/checked_access.h"
#include "core/report_log.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

bool IsLoopCommand(const cEdCommand& cmd)
{
    return (cmd.m_nFamily == FAMILY_FLOW && cmd.m_nKind == CMD_LOOP) ||
           (cmd.m_nFamily != FAMILY_FLOW && cmd.m_nKind == ICMD_LOOP);
}

int32_t LoopParam(const cEdCommand& cmd, int i)
{
    if (cmd.m_vecParam.empty()) return 0;
    return CheckedAt(cmd.m_vecParam, i);
}

}  // namespace

// The first loop of the list is always expanded first, so its copies are
// looked at again for the loops they hold: nested loops expand from the
// outside in, and an inner loop may cover commands beyond its own block.
// The list is walked once: what lies before the first loop is done, the
// rest waits on a stack whose top is the next command.
void ExpandLoops(std::vector<cEdCommand>& vecCmd)
{
    if (std::none_of(vecCmd.begin(), vecCmd.end(), IsLoopCommand)) return;
    std::vector<cEdCommand> vecRest(std::make_move_iterator(vecCmd.rbegin()), std::make_move_iterator(vecCmd.rend()));
    vecCmd.clear();
    while (!vecRest.empty()) {
        if (!IsLoopCommand(vecRest.back())) {
            vecCmd.push_back(std::move(vecRest.back()));
            vecRest.pop_back();
            continue;
        }
        // The list as it stands, the loop command counted.
        const int64_t n = static_cast<int64_t>(vecCmd.size() + vecRest.size());
        // Counts of 0 or less repeat nothing.
        const int64_t nRepeat = std::max<int64_t>(LoopParam(vecRest.back(), 0), 0);
        int64_t g = std::max<int64_t>(LoopParam(vecRest.back(), 1), 0);
        vecRest.pop_back();
        g = std::min(g, static_cast<int64_t>(vecRest.size()));
        if (g == 0 || nRepeat <= 1) continue;
        int64_t nCopies = nRepeat - 1;
        const int64_t nRoom = std::max<int64_t>(MAX_EXPANDED_COMMANDS - n, 0) / g;
        if (nCopies > nRoom) {
            nCopies = nRoom;
            WriteReportLog("loop of %lld repeats cut to %lld", static_cast<long long>(nRepeat),
                           static_cast<long long>(nCopies + 1));
        }
        // The block is the top g entries; each copy goes on top of it.
        const size_t nFrom = vecRest.size() - static_cast<size_t>(g);
        vecRest.reserve(vecRest.size() + static_cast<size_t>(nCopies * g));
        for (int64_t k = 0; k < nCopies; ++k) {
            for (size_t i = 0; i < static_cast<size_t>(g); ++i) vecRest.push_back(vecRest[nFrom + i]);
        }
    }
}
