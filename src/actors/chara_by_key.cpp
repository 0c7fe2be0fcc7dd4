#include "actors/chara_by_key.h"

#include "actors/com_chara.h"
#include "actors/player_chara.h"

cChara* FindCharaByKey(int nKey)
{
    for (cPlayerChara& p : g_Players)
        if (p.m_nObjNo == nKey) return &p;
    for (cComChara& c : g_ComCharas)
        if (c.m_nObjNo == nKey) return &c;
    return nullptr;
}
