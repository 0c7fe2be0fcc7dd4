#include "sample_stage_code.h"

#include "core/data_version.h"
#include "data/arrange_defs.h"
#include "data/command_kinds.h"
#include "data/flow.h"
#include "data/path_table.h"
#include "game_files.h"
#include "sample_flows.h"
#include "sample_stages.h"

#include <algorithm>

namespace {

cEdCommand Code(const char* szText)
{
    cEdCommand cmd = FlowCommand(CMD_RUN_CODE, 0, {});
    cmd.m_strText = szText;
    return cmd;
}

// The flow of the stage: the statements, then a screen colour whose strength is
// arranged from stage variable 1, a shake of the screen, and a long wait
// before the flow runs again.
cEdFlow PostFlow()
{
    cEdFlow flow;
    flow.m_nTrigger = TRIG_ALWAYS;
    flow.m_vecCommand = {
        Code("S1 = 2 * (3 + 4)"),
        Code("S2 = rand(1, 6)"),
        Code("C1 = C1 + 1"),
        Code("v1 = S1 - 9"),
        FlowCommand(CMD_ARRANGE, 0, {CMD_SCREEN_COLOR, 3, ARRANGEOP_SET, ARRANGEVAR_STAGE, 1}),
        // Red at 0 % before the arrange, over half a second.
        FlowCommand(CMD_SCREEN_COLOR, 0, {255, 0, 0, 0, 0, 5, 0, 0}),
        FlowCommand(CMD_SCREEN_EFFECT, 0, {CODE_STAGE_SHAKE, 0, 0}),
        FlowCommand(CMD_WAIT, 600, {}),
    };
    return flow;
}

const cStageLayout& CodeLayout()
{
    static const cStageLayout s_Layout = {STAGESET_FREE, 0, 0, "コードの広場", 0, 0,
                                          {
                                              "....................",
                                              "....................",
                                              "....................",
                                              "....................",
                                              "....................",
                                              "....................",
                                              "....................",
                                              "....................",
                                              "....................",
                                              "....................",
                                              "....................",
                                              "...H................",
                                              "####################",
                                              "%%%%%%%%%%%%%%%%%%%%",
                                              "%%%%%%%%%%%%%%%%%%%%",
                                          }};
    return s_Layout;
}

}  // namespace

std::string CodeStageFilePath()
{ return NamedStageFilePath("Code"); }

cEdStage BuildCodeStage()
{
    cEdStage stage = BuildStage(CodeLayout());
    // The hero carries the post's flow beside its own and keeps its own copy
    // of every property.
    for (cEdChara& chara : stage.m_vecChara) {
        if (chara.m_nControl != CONTROL_PLAYER) continue;
        std::fill(chara.m_vecInherit.begin(), chara.m_vecInherit.end(), 0);
        chara.m_vecFlow.push_back(PostFlow());
    }
    return stage;
}

void WriteCodeStage()
{
    cEdStage stage = BuildCodeStage();
    SaveRecordFile(stage, CodeStageFilePath());
}
