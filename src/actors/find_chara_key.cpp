/*
 * Looks up a character by object number, players first, then computer characters.
 */
#include "actors/find_chara_key.h"

#include "actors/com_chara.h"
#include "actors/player_chara.h"

cChara* FindCharaByKey(int nObjNo)
{
    for (cPlayerChara& p : g_Players)
        if (p.m_nObjNo == nObjNo) return &p;
    for (cComChara& c : g_ComCharas)
        if (c.m_nObjNo == nObjNo) return &c;
    return nullptr;
}
