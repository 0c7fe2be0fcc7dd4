#pragma once
// Characters driven by a player's input. The play scene keeps exactly one,
// the hero, as element 0 of g_Players.
#include "actors/chara.h"

#include <deque>

class cInputState;

class cPlayerChara : public cChara {
public:
    // The input state of the character's player.
    cInputState* m_pInput = nullptr;
};

// A deque: other characters hold the hero by address, and it must stay put
// whatever the container does.
extern std::deque<cPlayerChara> g_Players;
