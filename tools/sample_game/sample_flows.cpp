#include "sample_flows.h"

#include <algorithm>

#include "data/command_kinds.h"
#include "sample_names.h"
#include "sample_shots.h"

#include <initializer_list>

namespace {

// Key-state indices of a key step: ten directions, then "no button" and
// buttons 1 to 8.
enum : int {
    KEYI_LEFT = 1,
    KEYI_RIGHT = 2,
    KEYI_UP_LEFT = 5,
    KEYI_DOWN_LEFT = 6,
    KEYI_UP_RIGHT = 7,
    KEYI_DOWN_RIGHT = 8,
    KEYI_BUTTON1 = 11,
    KEYI_BUTTON2 = 12,
    KEYI_BUTTON3 = 13,
};

// Directions of a move part.
enum : uint8_t { MOVEDIR_LEFT = 2, MOVEDIR_RIGHT = 3 };
// Animation of a move part: the walking motion.
constexpr uint8_t MOVE_ANIME_WALK = 0;
// Height of a jump: adjustable by how long the key is held.
constexpr int32_t JUMP_HEIGHT_BY_KEY = 1;

// Status operation parameters: change a status, of the taker or of the
// system, by adding a constant.
enum : int {
    STATUSP_WHAT = 0,
    STATUSP_OBJECT = 3,
    STATUSP_STATUS = 4,
    STATUSP_OPERATOR = 5,
    STATUSP_OPERAND_KIND = 6,
    STATUSP_CONSTANT = 7,
};
enum : int32_t { STATUS_OBJECT_SELF = 0, STATUS_OBJECT_SYSTEM = 5, STATUS_HP = 1, SYSTEM_STATUS_SCORE = 3, CALC_ADD = 1 };
constexpr int32_t SYSTEM_STATUS_LIVES = 4;

cEdKeyCond KeyStep(std::initializer_list<int> keys)
{
    cEdKeyCond step;
    step.Reset();
    for (int k : keys) step.m_vecKeyState[static_cast<size_t>(k)] = KEY_PRESSED;
    step.m_bAnyHold = 1;
    step.m_nMode = keys.size() > 1 ? KEYCOND_ANY : KEYCOND_ALL;
    return step;
}

cEdCommand Move(int8_t nKind, uint8_t nDirection, int16_t nSpeed, int16_t nTenths)
{
    cEdCommand cmd = Command(FAMILY_FLOW, nKind, nTenths);
    cEdMove::Create(cmd.m_pMove);
    cmd.m_pMove->m_nDirection = nDirection;
    cmd.m_pMove->m_nSpeed = nSpeed;
    cmd.m_pMove->m_nAnime = MOVE_ANIME_WALK;
    return cmd;
}

cEdFlow Flow(std::vector<cEdCommand> commands)
{
    cEdFlow flow;
    flow.m_nTrigger = TRIG_ALWAYS;
    flow.m_vecCommand = std::move(commands);
    return flow;
}

// A flow that runs while (bHold) or each time (edge) the keys are pressed.
cEdFlow KeyFlow(std::initializer_list<int> keys, uint8_t bHold, std::vector<cEdCommand> commands)
{
    cEdFlow flow = Flow(std::move(commands));
    flow.m_bKeyHold = bHold;
    flow.m_vecKeyCond = {KeyStep(keys)};
    return flow;
}

cEdCommand Jump()
{
    cEdCommand cmd = Command(FAMILY_FLOW, CMD_JUMP, 0);
    cmd.m_vecParam[0] = JUMP_HEIGHT_BY_KEY;
    // Four blocks high at most (the height is in half-blocks).
    cmd.m_vecParam[2] = 8;
    cmd.m_nSound = SOUND_JUMP;
    return cmd;
}

cEdCommand SwordSwing()
{
    cEdCommand cmd = Command(FAMILY_FLOW, CMD_SWORD, 0);
    cEdShot::Create(cmd.m_pShot);
    cEdShot& shot = *cmd.m_pShot;
    // A sword names its type in the trajectory byte.
    shot.m_nTrajectory = SWORD_SHORT;
    shot.m_nCount = 1;
    shot.m_nPower = 1;
    shot.m_nEffect = EFFECT_HIT;
    // The blade sweeps through the ground it touches.
    shot.m_nBlockPass = 1;
    cmd.m_nSound = SOUND_SWORD;
    cmd.m_nAnime = ANIME_SWING;
    return cmd;
}

cEdCommand StatusAdd(int32_t nObject, int32_t nStatus, int32_t nAmount)
{
    cEdCommand cmd = Command(FAMILY_ITEM, ICMD_STATUS, 0);
    cmd.m_vecParam[STATUSP_WHAT] = 0;
    cmd.m_vecParam[STATUSP_OBJECT] = nObject;
    cmd.m_vecParam[STATUSP_STATUS] = nStatus;
    cmd.m_vecParam[STATUSP_OPERATOR] = CALC_ADD;
    cmd.m_vecParam[STATUSP_OPERAND_KIND] = 0;
    cmd.m_vecParam[STATUSP_CONSTANT] = nAmount;
    return cmd;
}

}  // namespace

cEdCommand Command(uint8_t nFamily, int8_t nKind, int16_t nTenths)
{
    cEdCommand cmd;
    cmd.m_nFamily = nFamily;
    cmd.m_nKind = nKind;
    cmd.m_nTime = nTenths;
    cmd.m_vecParam.assign(static_cast<size_t>(KindTableOf(nFamily)[static_cast<size_t>(nKind)].m_nIntParams), 0);
    return cmd;
}

cEdCommand FlowCommand(int8_t nKind, int16_t nTenths, std::initializer_list<int32_t> params)
{
    cEdCommand cmd = Command(FAMILY_FLOW, nKind, nTenths);
    std::copy(params.begin(), params.end(), cmd.m_vecParam.begin());
    return cmd;
}

std::vector<cEdFlow> HeroFlows()
{
    // Speeds are in tenths of a pixel per frame; a walking step lasts 1/10 s
    // and starts again while the key stays down.
    return {
        KeyFlow({KEYI_LEFT, KEYI_UP_LEFT, KEYI_DOWN_LEFT}, 1, {Move(CMD_MOVE_LINE, MOVEDIR_LEFT, 30, 1)}),
        KeyFlow({KEYI_RIGHT, KEYI_UP_RIGHT, KEYI_DOWN_RIGHT}, 1, {Move(CMD_MOVE_LINE, MOVEDIR_RIGHT, 30, 1)}),
        KeyFlow({KEYI_BUTTON1}, 0, {Jump()}),
        KeyFlow({KEYI_BUTTON2}, 0, {SwordSwing()}),
        KeyFlow({KEYI_BUTTON3}, 0, {HeroShot()}),
    };
}

std::vector<cEdFlow> SlimeFlows() { return {Flow({Move(CMD_MOVE_GROUND_TURN, MOVEDIR_LEFT, 10, 10)})}; }

std::vector<cEdFlow> BirdFlows()
{
    return {Flow({Move(CMD_MOVE_LINE, MOVEDIR_LEFT, 15, 20), Move(CMD_MOVE_LINE, MOVEDIR_RIGHT, 15, 20)})};
}

std::vector<cEdFlow> BackAndForthFlows(uint8_t nThere, uint8_t nBack, int16_t nSpeed, int16_t nTenths)
{
    return {Flow({Move(CMD_MOVE_LINE, nThere, nSpeed, nTenths), Move(CMD_MOVE_LINE, nBack, nSpeed, nTenths)})};
}

std::vector<cEdFlow> SlantFlows(uint8_t nThere, uint8_t nBack, int16_t nAngle, int16_t nSpeed, int16_t nTenths)
{
    cEdCommand there = Move(CMD_MOVE_LINE, nThere, nSpeed, nTenths);
    cEdCommand back = Move(CMD_MOVE_LINE, nBack, nSpeed, nTenths);
    there.m_pMove->m_nAngle = back.m_pMove->m_nAngle = nAngle;
    there.m_pMove->m_bMirrorAngle = back.m_pMove->m_bMirrorAngle = 1;
    return {Flow({there, back})};
}

std::vector<cEdCommand> ScoreCommands(int nPoints) { return {StatusAdd(STATUS_OBJECT_SYSTEM, SYSTEM_STATUS_SCORE, nPoints)}; }

std::vector<cEdCommand> HealCommands(int nHp) { return {StatusAdd(STATUS_OBJECT_SELF, STATUS_HP, nHp)}; }

std::vector<cEdCommand> LivesCommands(int nLives) { return {StatusAdd(STATUS_OBJECT_SYSTEM, SYSTEM_STATUS_LIVES, nLives)}; }

std::vector<cEdCommand> GoalCommands()
{
    // Mode 0: on to the next stage of the series (the series ends when there
    // is none).
    return {Command(FAMILY_ITEM, ICMD_STAGE_CLEAR, 0)};
}
