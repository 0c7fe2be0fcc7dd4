#pragma once
// Character and screen effects prepared for playing, one record per database
// entry and direction, built once at start-up. The prepared values of each
// kind are filled by the effect code of play; here a record names its entry.
#include "data/effect_defs.h"

#include <cstdint>
#include <vector>

enum : int32_t { EFFECTDIR_FORWARD = 0, EFFECTDIR_REVERSE = 1 };

class cCharaEffect {
public:
    // Entry n of the character effects; reverse playing reads the working
    // copy, which its preparation may rearrange.
    void Prepare(int32_t nEntry, int32_t nDirection);

    int32_t nId = 0;
    cEdCharaEffect* pDef = nullptr;
};

class cScreenEffect {
public:
    void Prepare(int32_t nEntry, int32_t nDirection);

    int32_t nId = 0;
    cEdScrEffect* pDef = nullptr;
};

extern std::vector<cCharaEffect> g_CharaEffects;
extern std::vector<cCharaEffect> g_CharaEffects2;
extern std::vector<cScreenEffect> g_ScreenEffects;
extern std::vector<cScreenEffect> g_ScreenEffects2;

// Size both tables to the database list and prepare entry i of each.
void BuildCharaEffectStates(std::vector<cCharaEffect>& forward, std::vector<cCharaEffect>& reverse);
void BuildScrEffectStates(std::vector<cScreenEffect>& forward, std::vector<cScreenEffect>& reverse);
