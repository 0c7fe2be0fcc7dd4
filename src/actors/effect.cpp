/*
 * Creates play-screen effects from the effect command or from a hit, then plays and draws one
 * frame of each per call. Both initialisers reset the sequencer and set the place, the size and
 * the stretch flag, and then Setup gives the sequencer the entry's timeline as its only pattern.
 * UpdateDraw advances the sequencer, or holds it in a frozen frame, turns map pixels into screen
 * pixels by the scroll, and copies cell v of the entry's strip to the target.
 */
#include "actors/effect.h"

#include "core/checked_access.h"
#include "core/random.h"
#include "data/anime_timeline.h"
#include "data/database.h"
#include "graphics/dd_display.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_surface_pools.h"
#include "graphics/dd_trunc.h"
#include "shell/system_ini.h"
#include "stage/play_scene.h"

#include <algorithm>

namespace {

// A hit effect is moved at random by up to this many pixels per scale step.
constexpr int HIT_SCATTER = 4;

// The two pictures of entry n: the first for equal-size copies (and for
// stretching by the blitter in video memory), the second for stretching.
DDSURFACEDATA* EffectPicture(int nEffect, int k)
{
    if (g_EffectPics.empty()) return nullptr;
    // Entries count from 1 and have two pictures each: entry 3 with k = 1 reads index 2*3-2+1 = 5.
    return &CheckedAt(g_EffectPics, 2 * nEffect - 2 + k);
}

}  // namespace

void cEffect::InitFromCommand(int16_t nEffect, double x, double y, int w, int h, int bRunFrozen)
{
    m_AnimSeq = cAnimSeq();
    m_nEffect = nEffect;
    m_dX = x;
    m_dY = y;
    m_nWidth = w;
    m_nHeight = h;
    m_bRunFrozen = bRunFrozen;
    // Only the width tells whether the cell is stretched.
    m_bStretch = CheckedAt(g_Database.m_vecEffect, nEffect).m_nWidth != w ? 1 : 0;
    Setup(nEffect);
}

void cEffect::InitHit(int16_t nEffect, const cRectD& victim, const cRectD& attacker, int8_t cScale)
{
    m_AnimSeq = cAnimSeq();
    m_nEffect = nEffect;
    m_bRunFrozen = 0;
    const cEdEffect& e = CheckedAt(g_Database.m_vecEffect, nEffect);
    int s = 1;
    if (e.m_bScalable) s = cScale;
    // A scale of 1 or less, or an entry that doesn't scale, keeps the cell's own size; s also
    // widens the random scatter below.
    if (e.m_bScalable && s > 1) {
        m_bStretch = 1;
        m_nWidth = e.m_nWidth * s;
        m_nHeight = e.m_nHeight * s;
    } else {
        m_bStretch = 0;
        m_nWidth = e.m_nWidth;
        m_nHeight = e.m_nHeight;
    }
    cRectD r;
    if (victim.Overlaps(attacker)) {
        r.dLeft = std::max(victim.dLeft, attacker.dLeft);
        r.dTop = std::max(victim.dTop, attacker.dTop);
        r.dRight = std::min(victim.dRight, attacker.dRight);
        r.dBottom = std::min(victim.dBottom, attacker.dBottom);
    }
    // Centres the effect on the overlap: an overlap from 100 to 109 (10 pixels) and a 32-pixel
    // effect give 100 + 5 - 16 = 89.
    m_dX = r.dLeft + (DDTruncToInt(r.dRight - r.dLeft + 1) >> 1) - (m_nWidth >> 1);
    m_dY = r.dTop + (DDTruncToInt(r.dBottom - r.dTop + 1) >> 1) - (m_nHeight >> 1);
    m_dX += RandomRange(-HIT_SCATTER * s, HIT_SCATTER * s);
    m_dY += RandomRange(-HIT_SCATTER * s, HIT_SCATTER * s);
    Setup(nEffect);
}

void cEffect::Setup(int16_t nEffect)
{
    m_AnimSeq.m_vecPattern.resize(1);
    if (!g_EffectTimelines.empty()) m_AnimSeq.m_vecPattern[0] = CheckedAt(g_EffectTimelines, nEffect);
    m_AnimSeq.SetPattern(0, 1);
}

int cEffect::UpdateDraw(DDSURFACEDATA* pTarget, int bFrozen)
{
    const cEdEffect& e = CheckedAt(g_Database.m_vecEffect, m_nEffect);
    if (e.m_vecFrame.empty()) return 1;
    int v = 0;
    // A frozen frame holds the current cell unless this effect is the one that stopped the game.
    if (!m_bRunFrozen && bFrozen) {
        v = m_AnimSeq.GetValue();
    } else {
        v = m_AnimSeq.Advance();
        if (v == ANIMSTEP_END) return 1;
    }
    const cPlayScene& scene = *g_pPlayScene;
    const int X = DDTruncToInt(m_dX - scene.m_ScrollX.dPos), Y = DDTruncToInt(m_dY - scene.m_ScrollY.dPos);
    // Picture 1 is used only when stretching without the video-memory blitter stretch; otherwise
    // picture 0.
    const int k = m_bStretch && !(g_lpDDCon && g_SystemIni.m_nDDVideoStretch) ? 1 : 0;
    DDSURFACEDATA* pPicture = EffectPicture(m_nEffect, k);
    // With no pictures loaded nothing is drawn, but the effect stays alive.
    if (!pPicture) return 0;
    if (m_bStretch) {
        DDBltStretch(pTarget, X, Y, m_nWidth, m_nHeight, pPicture, v * e.m_nWidth, 0, e.m_nWidth, e.m_nHeight, 1);
    } else {
        DDBlt(pTarget, X, Y, m_nWidth, m_nHeight, pPicture, v * m_nWidth, 0, 1);
    }
    return 0;
}
