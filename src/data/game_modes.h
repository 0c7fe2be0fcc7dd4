#pragma once
// The game modes and the ways a game is started from the title menu; the
// system record keeps per-mode settings in this order.
#include <cstdint>

enum GameMode : int32_t {
    MODE_STORY = 0,
    MODE_CHALLENGE = 1,
    MODE_FREE = 2,
    MODE_REPLAY = 3,
};
constexpr int GAME_MODES = 4;

// Entries 0 to 4 of the title menu.
enum PlayType : int32_t {
    PLAY_NEWGAME = 0,
    PLAY_CONTINUE = 1,
    PLAY_CHALLENGE = 2,
    PLAY_FREE = 3,
    PLAY_REPLAY = 4,
};
