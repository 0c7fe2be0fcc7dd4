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

// No flow or command list grows beyond this by its loops.
constexpr int64_t MAX_EXPANDED_COMMANDS = 10000;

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

int ExpandLoopOnce(std::vector<cEdCommand>& vecCmd)
{
    const auto it = std::find_if(vecCmd.begin(), vecCmd.end(), IsLoopCommand);
    if (it == vecCmd.end()) return 0;
    const int64_t j = it - vecCmd.begin();
    const int64_t n = static_cast<int64_t>(vecCmd.size());
    // Counts of 0 or less repeat nothing.
    const int64_t nRepeat = std::max<int64_t>(LoopParam(*it, 0), 0);
    int64_t g = std::max<int64_t>(LoopParam(*it, 1), 0);
    if (j + g >= n) g = n - j - 1;
    if (g > 0 && nRepeat > 1) {
        int64_t nCopies = nRepeat - 1;
        const int64_t nRoom = (MAX_EXPANDED_COMMANDS - n) / g;
        if (nCopies > nRoom) {
            nCopies = std::max<int64_t>(nRoom, 0);
            WriteReportLog("loop of %lld repeats cut to %lld\n", static_cast<long long>(nRepeat),
                           static_cast<long long>(nCopies + 1));
        }
        const std::vector<cEdCommand> block(vecCmd.begin() + j + 1, vecCmd.begin() + j + 1 + g);
        std::vector<cEdCommand> expanded;
        expanded.reserve(static_cast<size_t>(n + nCopies * g));
        expanded.insert(expanded.end(), std::make_move_iterator(vecCmd.begin()),
                        std::make_move_iterator(vecCmd.begin() + j + 1));
        for (int64_t k = 0; k < nCopies; ++k) expanded.insert(expanded.end(), block.begin(), block.end());
        expanded.insert(expanded.end(), std::make_move_iterator(vecCmd.begin() + j + 1),
                        std::make_move_iterator(vecCmd.end()));
        vecCmd.swap(expanded);
    }
    vecCmd.erase(vecCmd.begin() + j);
    return 1;
}

void ExpandLoops(std::vector<cEdCommand>& vecCmd)
{
    while (ExpandLoopOnce(vecCmd)) {
    }
}
