#pragma once
// What a character-drawing test leaves behind: the pictures it made, its
// target surface and the character-effect tables.
#include "data/database.h"
#include "data/effect_state.h"
#include "graphics/dd_pictures.h"

#include <initializer_list>

inline void ReleaseCharaDrawing(std::initializer_list<int> pictures, DDSURFACEDATA* pTarget)
{
    for (int n : pictures) {
        DDReleaseSurface(&g_Picture[n]);
        g_Picture[n].nWidth = g_Picture[n].nHeight = 0;
    }
    DDReleaseSurface(pTarget);
    g_Database.m_vecCharaEffect.clear();
    g_Database.m_vecCharaEffectWork.clear();
    g_CharaEffects.clear();
    g_CharaEffects2.clear();
}
