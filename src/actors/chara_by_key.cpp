// Characters held by their object numbers are looked up each time, so a
// character that has left the stage is simply not found.
#include "actors/com_chara.h"
#include "actors/player_chara.h"
#include "actors/target_search.h"

cChara* FindCharaByKey(int nKey)
{
    for (cPlayerChara& c : g_Players) {
        if (c.m_nObjNo == nKey) return &c;
    }
    for (cComChara& c : g_ComCharas) {
        if (c.m_nObjNo == nKey) return &c;
    }
    return nullptr;
}
