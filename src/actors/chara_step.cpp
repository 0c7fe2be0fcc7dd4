/*
 * Helpers that computer and player characters share for their logic step. A box is set once at
 * scale 1 in its base fields, ScaleBox derives the working fields, and PlaceBoxX and PlaceBoxY put
 * it on the map from the truncated position. BeginCharaStep opens a step: it marks the character
 * current and resets the speeds and animation requests that ApplyMove and the flows then rebuild.
 * ChooseBasePattern reads those requests at the end of the step.
 */
#include "actors/chara_step.h"

#include "data/system_record.h"
#include "graphics/dd_trunc.h"
#include "shell/game.h"
#include "stage/play_scene.h"

void SetCellBox(cHitBox& box, int w, int h, int nVisX, int nVisY, int bBottom)
{
    box.nW = box.nBaseW = w;
    box.nH = box.nBaseH = h;
    // The box is centred on the cell's middle at 16: w = 20 with a visual x of 4 gives an offset
    // of 16 − 4 − 10 = 2.
    box.nOfsX = box.nBaseOfsX = 16 - nVisX - (w >> 1);
    box.nOfsY = box.nBaseOfsY = bBottom ? 32 - nVisY - h : 16 - nVisY - (h >> 1);
}

void ScaleBox(cHitBox& box, int nScale)
{
    box.nOfsX = box.nBaseOfsX * nScale;
    box.nOfsY = box.nBaseOfsY * nScale;
    box.nW = box.nBaseW * nScale;
    box.nH = box.nBaseH * nScale;
}

void PlaceBoxX(cHitBox& box, double dX)
{
    box.rc.dLeft = DDTruncToInt(dX) + box.nOfsX;
    // The right and bottom edges are inclusive, hence the −1.
    box.rc.dRight = box.rc.dLeft + box.nW - 1;
}

void PlaceBoxY(cHitBox& box, double dY)
{
    box.rc.dTop = DDTruncToInt(dY) + box.nOfsY;
    box.rc.dBottom = box.rc.dTop + box.nH - 1;
}

void BeginCharaStep(cChara& c)
{
    cPlayScene& scene = *g_pPlayScene;
    scene.m_pCurChara = &c;
    scene.m_bCheckDeaths = 0;
    // Under Rule214, or for a character not synced to the scroll, the speeds restart at 0. A
    // synced character takes the scroll's speed instead, or 0 while the scroll is at its limit.
    if (g_System.m_nRule214 || !c.m_bScrollSync) {
        c.m_dSpeedX = 0;
        if (c.m_bFly) c.m_dSpeedY = 0;
    }
    if (c.m_bScrollSync) {
        c.m_dSpeedX = scene.m_ScrollX.bAtLimit ? 0 : scene.m_ScrollX.dSpeed;
        if (c.m_bFly) c.m_dSpeedY = scene.m_ScrollY.bAtLimit ? 0 : scene.m_ScrollY.dSpeed;
    }
    c.m_bNoGravity = 0;
    c.m_bHidden = 0;
    c.m_nAccelCountX = c.m_nAccelCountY = 1;
    c.m_bAnimReq = c.m_nAnimReq = c.m_nAnimPriority = 0;
    if (c.m_nScaleWait > 0) --c.m_nScaleWait;
}

void ChooseBasePattern(cChara& c)
{
    if (c.m_bAnimReq) c.m_AnimSeq.ChangePattern(c.m_nAnimReq, 1);
    else if (c.m_dAccelX == 0 && c.m_dAccelY == 0) c.m_AnimSeq.ChangePattern(c.m_bFly ? 2 : 0, 1);
}

int MoveYCode(const cChara& c, int nResult, int bFlyCodes)
{
    // For a walker, both "below" results are reported as 7.
    if (!c.m_bFly) return nResult == CLAMP_BELOW_AREA || nResult == CLAMP_MAP_BOTTOM ? 7 : nResult;
    if (bFlyCodes && (nResult == CLAMP_MAP_EDGE || nResult == CLAMP_MAP_BOTTOM)) return 8;
    return nResult;
}
