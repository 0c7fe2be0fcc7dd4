// The effect command: an effect of Effect.dat started at a place of the
// screen or the stage, or every effect ended; one that stops the game is
// waited for until its animation has played.
#include "actors/cmd_executors.h"
#include "actors/cmd_show_params.h"
#include "actors/picture.h"
#include "actors/player_chara.h"
#include "actors/screen_object_size.h"
#include "data/database.h"
#include "stage/play_scene.h"

#include <algorithm>
#include <climits>

namespace {

// These are the parameter indices of the effect command as read through ShowParam.
enum EffectParam : int {
    EFFP_EFFECT = 0,
    EFFP_POS = 1,
    EFFP_BLOCK_X = 2,
    EFFP_BLOCK_Y = 3,
    EFFP_OFS_X = 4,
    EFFP_OFS_Y = 5,
    EFFP_SIZE = 6,
    EFFP_STOP_GAME = 7,
};

constexpr int FRAMES_PER_TENTH = 6;
constexpr int SCREEN_CX = 320, SCREEN_CY = 240;

// Frames the effect's animation plays.
int EffectFrames(const cEdEffect& e)
{
    long long n = 0;
    // Durations are in tenths at 6 frames each, summed in 64 bits and clamped to the int range:
    // frames of 5 and 10 give 90.
    for (const cEdEffectFrame& f : e.m_vecFrame) n += static_cast<long long>(f.m_nDuration) * FRAMES_PER_TENTH;
    return static_cast<int>(std::clamp<long long>(n, 0, INT_MAX));
}

}  // namespace

// Gives the top-left of a w x h effect in map pixels. The screen and centre modes add the scroll
// position, and the stage mode adds the map's margin cells instead. It returns false for an
// unknown mode or a missing centre character, so no effect is made.
bool EffectPosition(double* pX, double* pY, int w, int h, const cChara* pChara, int nMode, int nCellX, int nCellY,
                    int nOfsX, int nOfsY)
{
    const cPlayScene& scene = *g_pPlayScene;
    const double sx = scene.m_ScrollX.dPos, sy = scene.m_ScrollY.dPos;
    // The hero-centre mode uses the first player and has no centre when there are no players.
    const cChara* pCenter = nMode == PICPOS_HERO_CENTER ? (g_Players.empty() ? nullptr : &g_Players.front()) : pChara;
    switch (nMode) {
    case PICPOS_SCREEN_CENTER:
        *pX = nOfsX + sx + SCREEN_CX - w / 2;
        *pY = nOfsY + sy + SCREEN_CY - h / 2;
        return true;
    case PICPOS_CHARA_CENTER:
    case PICPOS_HERO_CENTER:
        if (!pCenter) return false;
        *pX = nOfsX + (pCenter->m_rcScreen.left + pCenter->m_nDrawW / 2 + sx - w / 2);
        *pY = nOfsY + (pCenter->m_rcScreen.top + pCenter->m_nDrawH / 2 + sy - h / 2);
        return true;
    case PICPOS_SCREEN:
        *pX = sx + MAP_CELL * nCellX + nOfsX;
        *pY = MAP_CELL * nCellY + sy + nOfsY;
        return true;
    case PICPOS_STAGE:
        *pX = MAP_CELL * (nCellX + scene.m_ScrollX.nMarginCells) + nOfsX;
        *pY = MAP_CELL * (nCellY + scene.m_ScrollY.nMarginCells) + nOfsY;
        return true;
    default: return false;
    }
}

int ExecEffect(cChara* pChara, cFlowCmdInst& inst)
{
    cPlayScene& scene = *g_pPlayScene;
    if (scene.m_bAbort.load() || !inst.pCmd) return 0;
    const cEdCommand& cmd = *inst.pCmd;
    const auto P = [&](int i) { return ShowParam(cmd, i); };
    const int n = P(EFFP_EFFECT);
    // Effect 0 ends every running effect instead of starting one.
    if (n == 0) {
        scene.m_lstEffect.clear();
        return 0;
    }
    const std::vector<cEdEffect>& vecEffect = g_Database.m_vecEffect;
    const cEdEffect& e = CheckedAt(vecEffect, n);
    // A number outside the list is reported and the program closes; no
    // effect is made of it.
    if (static_cast<unsigned>(n) >= vecEffect.size()) return 0;
    const int w = PercentSize(e.m_nWidth, P(EFFP_SIZE)), h = PercentSize(e.m_nHeight, P(EFFP_SIZE));
    double x = 0, y = 0;
    if (!EffectPosition(&x, &y, w, h, pChara, P(EFFP_POS), P(EFFP_BLOCK_X), P(EFFP_BLOCK_Y), P(EFFP_OFS_X),
                        P(EFFP_OFS_Y)))
        return 0;
    const int bStop = P(EFFP_STOP_GAME);
    cEffect& effect = scene.m_lstEffect.emplace_back();
    // The effect number is stored narrowed to 16 bits.
    effect.InitFromCommand(static_cast<int16_t>(n), x, y, w, h, bStop);
    if (!bStop) return 0;
    // A game-stopping effect sets the pause wait to the animation's total frames, then runs it.
    scene.m_PauseWait.Set(PAUSEWAIT_EFFECT, 0, EffectFrames(e), 0);
    scene.RunPauseWait();
    return 0;
}
