#include "sample_stage_commands.h"

#include "core/data_version.h"
#include "data/command_kinds.h"
#include "data/cond.h"
#include "data/path_table.h"
#include "game_files.h"
#include "sample_definitions.h"
#include "sample_flows.h"
#include "sample_names.h"
#include "sample_stages.h"

#include <boost/make_shared.hpp>

namespace {

// The guide's second flow, started by its first.
constexpr uint8_t SHOW_FLOW_ID = 7;
// Factions: the slime's, and the guide's own, apart from the hero's.
constexpr int32_t SLIME_FACTION = 1;
constexpr uint8_t GUIDE_FACTION = 2;

cEdFlow Flow(uint8_t nTrigger, uint8_t nId, std::vector<cEdCommand> commands)
{
    cEdFlow flow;
    flow.m_nTrigger = nTrigger;
    flow.m_nId = nId;
    flow.m_vecCommand = std::move(commands);
    return flow;
}

// Four half-blocks straight down.
cEdCommand WarpDown()
{
    cEdCommand cmd = FlowCommand(CMD_WARP, 0, {});
    cEdMove::Create(cmd.m_pMove);
    cmd.m_pMove->m_nTargetMode = 0;
    cmd.m_pMove->m_nDirection = 7;
    cmd.m_pMove->m_nDistance = 4;
    return cmd;
}

// Starts this flow again from its first command while character
// variable 1 is below nRuns.
cEdCommand RestartWhileBelow(int32_t nRuns)
{
    // フローの操作 0 start, scope 0 this flow.
    cEdCommand cmd = FlowCommand(CMD_FLOW_CONTROL, 0, {0, 0, 0, 0});
    cmd.m_pCondList = boost::make_shared<cCondList>();
    cmd.m_pCondList->m_bEnabled = 1;
    cmd.m_pCondList->m_nMode = CONDLIST_ALL;
    cEdCond& below = cmd.m_pCondList->m_vecCond.emplace_back();
    below.m_nKind = COND_CHARA_VAR;
    below.m_nIndex = 1;
    // Comparison 5: less than.
    below.m_nOp = 5;
    below.m_nValue = nRuns;
    return cmd;
}

std::vector<cEdFlow> GuideFlows()
{
    // フローの操作: 0 start, 5 stop for good; scope 0 this flow, 2 by ID.
    cEdCommand sound = FlowCommand(CMD_PLAY_SOUND, 0, {SOUND_COIN});
    sound.m_bSoundIfActive = 0;
    cEdCommand clear = FlowCommand(CMD_STAGE_CLEAR, 0, {2});
    clear.m_strText = COMMAND_STAGE_NEXT;
    cEdCommand count = FlowCommand(CMD_RUN_CODE, 0, {});
    count.m_strText = "v1 = v1 + 1";
    // The first flow counts its runs and starts itself again from its wait
    // until it has run twice; the second time its restart does nothing and
    // the flow goes on to start the show.
    return {
        Flow(TRIG_ALWAYS, 0,
             {FlowCommand(CMD_WAIT, 5, {}), count, RestartWhileBelow(GUIDE_RUNS),
              FlowCommand(CMD_FLOW_CONTROL, 0, {0, 2, SHOW_FLOW_ID, 0}), FlowCommand(CMD_FLOW_CONTROL, 0, {5, 0, 0, 0})}),
        Flow(TRIG_NONE, SHOW_FLOW_ID,
             {
                 FlowCommand(CMD_GAME_WAIT, 0, {2}),
                 WarpDown(),
                 // A moment to see where it went.
                 FlowCommand(CMD_WAIT, 1, {}),
                 // Target 2 := the nearest slime anywhere.
                 FlowCommand(CMD_SET_TARGET, 0, {1, 2, SLIME_FACTION, 0, 1}),
                 // 巨大化 2.
                 FlowCommand(CMD_STATUS2, 0, {0, 5, 2}),
                 FlowCommand(CMD_CHANGE_GRAPHIC, 0, {GRAPHIC_CHARA, CHARAGFX_SLIME, 0}),
                 FlowCommand(CMD_CHANGE_ANIMESET, 0, {ANIMESET_SLIME}),
                 FlowCommand(CMD_PLAY_ANIME, 0, {ANIME_SWING}),
                 // Hide the hills.
                 FlowCommand(CMD_CHANGE_BACKGROUND, 0, {2, 1}),
                 sound,
                 FlowCommand(CMD_PLAY_BGM, 0, {BGM_STAGE_MIDI, 1}),
                 // Every slime, on screen or not.
                 FlowCommand(CMD_VANISH, 0, {0, SLIME_FACTION, 1}),
                 FlowCommand(CMD_WAIT, 5, {}),
                 clear,
             }),
    };
}

}  // namespace

std::string CommandStagePath()
{ return NamedStageFilePath("Commands"); }

void WriteCommandStage()
{
    const cStageLayout layout{STAGESET_FREE, 0, 0, "コマンドの見本", BGM_STAGE, 0,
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
                                  "....................",
                                  ".H...............s..",
                                  "####################",
                                  "%%%%%%%%%%%%%%%%%%%%",
                              }};
    cEdStage stage = BuildStage(layout);
    // The guide: a bird of its own that neither flies about nor hurts.
    cEdChara guide = g_CommonPalette.m_vecChara[PALCHARA_BIRD];
    guide.m_strName = "案内役";
    guide.m_nSource = PALETTE_NONE;
    guide.m_nSourceIndex = 0;
    guide.m_nSide = GUIDE_FACTION;
    guide.m_nPower = 0;
    guide.m_nHeldItem = HELD_ITEM_NONE;
    guide.m_nX = 10;
    guide.m_nY = 2;
    guide.m_vecFlow = GuideFlows();
    stage.m_vecChara.push_back(guide);
    SaveRecordFile(stage, CommandStagePath());
}
