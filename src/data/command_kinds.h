#pragma once
// The two command families and their kind tables. The index of an entry is the
// value stored in cEdCommand::m_nKind; the player reads only the number of
// integer parameters, which validation gives every command.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

// cEdCommand::m_nFamily: 0 flow command; any other value is an item command.
enum CommandFamily : uint8_t {
    FAMILY_FLOW = 0,
    FAMILY_ITEM = 1,
};

enum CommandKind : int8_t {
    CMD_NONE = 0,
    CMD_WAIT,
    CMD_MOVE_LINE,
    CMD_MOVE_GROUND_TURN,
    CMD_MOVE_CIRCLE,
    CMD_MOVE_RUSH,
    CMD_MOVE_HOMING,
    CMD_MOVE_AVOID_OFFSCREEN,
    CMD_MOVE_DISABLE,
    CMD_TURN,
    CMD_JUMP,
    CMD_SHOT,
    CMD_SWORD,
    CMD_SUMMON_BLOCK,
    CMD_SUMMON_CHARA,
    CMD_SUMMON_ITEM,
    CMD_FLOW_CONTROL,
    CMD_STAGE_CLEAR,
    CMD_GAME_WAIT,
    CMD_MESSAGE,
    CMD_WARP,
    CMD_SET_TARGET,
    CMD_STATUS,
    CMD_STATUS2,
    CMD_VANISH,
    CMD_GET_ITEM,
    CMD_CHANGE_GRAPHIC,
    CMD_CHANGE_ANIMESET,
    CMD_PLAY_ANIME,
    CMD_PLAY_EFFECT,
    CMD_CHARA_EFFECT,
    CMD_SCREEN_EFFECT,
    CMD_SHOW_PICTURE,
    CMD_SCREEN_COLOR,
    CMD_CHANGE_BACKGROUND,
    CMD_PLAY_SOUND,
    CMD_PLAY_BGM,
    CMD_RUN_CODE,
    CMD_ARRANGE,
    CMD_LOOP,
    CMD_KIND_COUNT
};

// Item kind k from 2 on is the operation of flow kind k + 15.
enum ItemCmdKind : int8_t {
    ICMD_NONE = 0,
    ICMD_CHANGE_FLOW,
    ICMD_STAGE_CLEAR,
    ICMD_GAME_WAIT,
    ICMD_MESSAGE,
    ICMD_WARP,
    ICMD_SET_TARGET,
    ICMD_STATUS,
    ICMD_STATUS2,
    ICMD_VANISH,
    ICMD_GET_ITEM,
    ICMD_CHANGE_GRAPHIC,
    ICMD_CHANGE_ANIMESET,
    ICMD_PLAY_ANIME,
    ICMD_PLAY_EFFECT,
    ICMD_CHARA_EFFECT,
    ICMD_SCREEN_EFFECT,
    ICMD_SHOW_PICTURE,
    ICMD_SCREEN_COLOR,
    ICMD_CHANGE_BACKGROUND,
    ICMD_PLAY_SOUND,
    ICMD_PLAY_BGM,
    ICMD_RUN_CODE,
    ICMD_ARRANGE,
    ICMD_LOOP,
    ICMD_KIND_COUNT
};

// The item kinds from ICMD_STAGE_CLEAR on are numbered this much below the
// flow kinds of the same operation.
constexpr int ITEM_KIND_OFFSET = 15;

// A kind number no stored kind byte can hold: names "no kind of this family"
// in tables of kinds where an operation has no twin in the other family.
constexpr int16_t NO_KIND = 0x100;

struct cCommandKind {
    std::string_view m_strName;
    int32_t m_nIntParams;
};

extern const std::array<cCommandKind, CMD_KIND_COUNT> CommandKindTable;
extern const std::array<cCommandKind, ICMD_KIND_COUNT> ItemCmdKindTable;

// The kind table of a family (0 flows, anything else items).
std::span<const cCommandKind> KindTableOf(uint8_t nFamily);
