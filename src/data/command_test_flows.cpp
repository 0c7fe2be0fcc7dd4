/*
 * Filters test-play-only flows out of a flow list in place.
 */
#include "data/command.h"
#include "data/flow.h"
#include "data/system_record.h"
#include "data/test_play_flag.h"

#include <algorithm>

void cEdCommand::RemoveTestFlows(std::vector<cEdFlow>& vecFlow)
{
    // Either flag set leaves the list untouched.
    if (g_bTestPlay != 0 || g_System.m_bKeepTestPlayFlows != 0) return;
    std::erase_if(vecFlow, [](const cEdFlow& flow) { return flow.m_bTestPlayOnly != 0; });
}
