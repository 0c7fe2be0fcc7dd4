#include "sample_stage_talk.h"

#include "core/data_version.h"
#include "data/chara_def.h"
#include "data/command_kinds.h"
#include "data/path_table.h"
#include "game_files.h"
#include "sample_definitions.h"
#include "sample_flows.h"
#include "sample_names.h"
#include "sample_stages.h"

#include <initializer_list>
#include <utility>

namespace {

// Parameters of the message command.
enum : size_t {
    MSG_POS = 0,
    MSG_KEEP_ON_SCREEN = 5,
    MSG_TIME_MODE = 6,
    MSG_TIME = 7,
    MSG_STOP = 8,
    MSG_CODES = 9,
    MSG_WINDOW = 14,
};
// Parameters of the picture command.
enum : size_t {
    PIC_PICTURE = 0,
    PIC_POS = 1,
    PIC_X = 2,
    PIC_Y = 3,
    PIC_LAYER = 6,
    PIC_SIZE = 7,
    PIC_TIME_MODE = 8,
    PIC_IDENTIFIED = 12,
    PIC_ID = 13,
};
// Parameters of the effect command.
enum : size_t { EFF_EFFECT = 0, EFF_POS = 1, EFF_SIZE = 6 };

enum : int32_t {
    POS_ABOVE_SELF = 1,
    POS_ABOVE_HERO = 4,
    POS_SCREEN = 3,
    POS_CHARA_CENTER = 1,
    SHOW_UNTIL_KEY = 0,
    SHOW_UNTIL_STAGE_END = 1,
    SHOW_FOR_TIME = 2,
    PICTURE_SIGN = 1,
    SIGN_ID = 1,
};

// The property group of the flows in a placed character's inherit flags.
constexpr size_t CHARA_INHERIT_FLOWS = CHARA_INHERIT_GROUPS - 1;

// The longest wait a command can hold: the flow ends there.
constexpr int16_t WAIT_FOR_GOOD = 32767;

cEdCommand ShowCommand(int8_t nKind, int16_t nTenths, std::initializer_list<std::pair<size_t, int32_t>> params)
{
    cEdCommand cmd = Command(FAMILY_FLOW, nKind, nTenths);
    for (const auto& [i, v] : params) cmd.m_vecParam[i] = v;
    return cmd;
}

cEdCommand Message(const char* szText, std::initializer_list<std::pair<size_t, int32_t>> params)
{
    cEdCommand cmd = ShowCommand(CMD_MESSAGE, 0, params);
    cmd.m_strText = szText;
    return cmd;
}

cEdCommand SignAt(int32_t nX)
{
    return ShowCommand(CMD_SHOW_PICTURE, 0,
                       {{PIC_PICTURE, PICTURE_SIGN}, {PIC_POS, POS_SCREEN}, {PIC_X, nX}, {PIC_Y, 4}, {PIC_LAYER, 1},
                        {PIC_SIZE, 100}, {PIC_TIME_MODE, SHOW_UNTIL_STAGE_END}, {PIC_IDENTIFIED, 1}, {PIC_ID, SIGN_ID}});
}

// Once the stage has begun: a window over the talker that stops the game
// until the advance key, the sign shown and moved a second later, the hit
// effect on the talker, and a farewell over the hero for two seconds.
cEdFlow TalkFlow()
{
    cEdFlow flow;
    flow.m_nTrigger = TRIG_ALWAYS;
    flow.m_vecCommand = {
        ShowCommand(CMD_WAIT, 5, {}),
        Message("\x82\xb1\x82\xf1\x82\xc9\x82\xbf\x82\xcd\x81\x49\n\x83\x58\x83\x52\x83\x41 #S1_3Z",
                {{MSG_POS, POS_ABOVE_SELF},
                 {MSG_KEEP_ON_SCREEN, 1},
                 {MSG_TIME_MODE, SHOW_UNTIL_KEY},
                 {MSG_STOP, 1},
                 {MSG_CODES, 1},
                 {MSG_WINDOW, 1}}),
        SignAt(2),
        ShowCommand(CMD_WAIT, 10, {}),
        SignAt(6),
        ShowCommand(CMD_PLAY_EFFECT, 0, {{EFF_EFFECT, EFFECT_HIT}, {EFF_POS, POS_CHARA_CENTER}, {EFF_SIZE, 200}}),
        Message("\x82\xdc\x82\xbd\x82\xcb",
                {{MSG_POS, POS_ABOVE_HERO}, {MSG_TIME_MODE, SHOW_FOR_TIME}, {MSG_TIME, 20}, {MSG_WINDOW, 1}}),
        ShowCommand(CMD_WAIT, WAIT_FOR_GOOD, {}),
    };
    return flow;
}

// The hero on the left, the talker (a slime that stands) a few blocks on.
const cStageLayout c_TalkLayout = {STAGESET_FREE, 0, 0, "\x82\xa8\x82\xb5\x82\xe6\x82\xd7\x82\xe8", BGM_STAGE, 0,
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
                                       "..H.....s...........",
                                       "####################",
                                       "%%%%%%%%%%%%%%%%%%%%",
                                   }};

}  // namespace

std::string TalkStagePath()
{ return NamedStageFilePath("Talk"); }

void WriteTalkStage()
{
    cEdStage stage = BuildStage(c_TalkLayout);
    for (cEdChara& c : stage.m_vecChara) {
        if (c.m_nSourceIndex != PALCHARA_SLIME) continue;
        // Its flows are its own: the last property group stops following
        // the palette entry.
        c.m_vecFlow = {TalkFlow()};
        c.m_vecInherit[CHARA_INHERIT_FLOWS] = 0;
    }
    SaveRecordFile(stage, TalkStagePath());
}
