#pragma once
// Every file and folder name of game data and user data, relative to the
// start folder, and the extensions appended to them.
#include <string>

constexpr int PATH_TABLE_SIZE = 48;
constexpr int EXT_TABLE_SIZE = 4;

// Entries read by the program.
enum {
    PATH_DATA = 0,
    PATH_DEFAULT = 1,
    PATH_COMMON_PALETTE = 7,
    PATH_WORLD_MAP = 13,
    PATH_ANIME_SET = 15,
    PATH_ANIME = 17,
    PATH_BMP_CHARA_EXC = 19,
    PATH_SWORD_TYPE = 21,
    PATH_EFFECT = 23,
    PATH_CHARA_EFFECT = 25,
    PATH_SCR_EFFECT = 27,
    PATH_PICTURE = 29,
    PATH_SOUND = 31,
    PATH_BGM = 33,
    PATH_SYSTEM = 35,
    PATH_CHALLENGE_STAGE_PREFIX = 37,
    PATH_RANKING_STORY = 38,
    PATH_RANKING_CHALLENGE = 39,
    PATH_RANKING_FREE = 40,
    PATH_STORY_PREFIX = 41,
    PATH_CHALLENGE = 42,
    PATH_OPTION = 43,
    PATH_USER_DATA = 44,
    PATH_KEY_CONFIG = 45,
    PATH_BOOT = 46,
    PATH_WINDOW = 47,
};

enum { EXT_CPLT4 = 0, EXT_STG4 = 1, EXT_PLT4 = 2, EXT_RKG = 3 };

extern const std::string g_PathTable[PATH_TABLE_SIZE];
extern const std::string g_ExtTable[EXT_TABLE_SIZE];

// 1 when "data\" exists or has been made as a copy of "default\" (the user
// is asked first), 0 otherwise; a failed copy leaves no "data\" behind.
int CreateDefaultData();
