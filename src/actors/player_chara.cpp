#include "actors/player_chara.h"

std::deque<cPlayerChara> g_Players;
