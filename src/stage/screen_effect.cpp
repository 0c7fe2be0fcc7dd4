// The running screen effect, applied to the composed frame once per drawn
// frame: the frame is copied into a work picture, the screen is cleared and
// the copy drawn back moved, shaken, split, waved, turned, cut to a circle,
// zoomed, seen through a lens or in mosaic; blinking shows only the
// background. Frozen frames draw without advancing.
#include "actors/player_chara.h"
#include "actors/sprite_lookup.h"
#include "graphics/dd_display.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_effects.h"
#include "graphics/dd_pictures.h"
#include "graphics/dd_pixel_blits.h"
#include "graphics/dd_shape_blits.h"
#include "graphics/dd_trunc.h"
#include "stage/play_scene.h"

#include <algorithm>
#include <cmath>

namespace {

// Every effect reads and writes the full 640 by 480 back buffer.
constexpr int SCREEN_W = 640;
constexpr int SCREEN_H = 480;
// The value every cleared area of the back buffer is filled with.
constexpr int SCREEN_FILL = 16;
// Two work pictures taken from g_Picture; the zoom uses g_nCharaEffectWorkPic instead.
constexpr int PICTURE_W1 = 67;
constexpr int PICTURE_W2 = 68;
// The wave phase in nA counts 0 to 359 and then wraps to 0.
constexpr int WAVE_TURN = 360;
// The zoom factor is dValue times this. For example, dValue 1280 gives z = 2 and shows a 320 by
// 240 part stretched to the screen, while dValue 320 gives 0.5 and shrinks the frame to 320 by 240
// in the middle.
constexpr double ZOOM_PER_PIXEL = 0.0015625;

DDSURFACEDATA* Back() { return &g_BackBuffer; }
DDSURFACEDATA* W1() { return &g_Picture[PICTURE_W1]; }
DDSURFACEDATA* W2() { return &g_Picture[PICTURE_W2]; }

// The frame into the work picture; the screen cleared unless bFill is 0.
void TakeFrame(DDSURFACEDATA* pWork, int bFill)
{
    // The frame is copied before the fill, so the effect always draws from the untouched composed
    // frame.
    DDBlt(pWork, 0, 0, SCREEN_W, SCREEN_H, Back(), 0, 0, 0);
    if (bFill) DDFillRect(Back(), 0, 0, SCREEN_W, SCREEN_H, SCREEN_FILL);
}

// The duration in tenths of a second; 0 (outside the editor's range) counts as 1.
int Duration(const cScreenEffectRun& e) { return std::max(e.Param(0), 1); }

// The centre of the hero on the screen; the screen's centre without a hero.
void HeroCentre(int* pX, int* pY)
{
    // The hero is the first entry of g_Players.
    if (g_Players.empty()) {
        *pX = SCREEN_W / 2;
        *pY = SCREEN_H / 2;
        return;
    }
    *pX = g_Players.front().DrawCenterX();
    *pY = g_Players.front().DrawCenterY();
}

// The current value of the effect, truncated to whole units for the blit calls.
int V(const cScreenEffectRun& e) { return DDTruncToInt(e.dValue); }

// The step of the kinds whose value runs from p1 to p2.
int StepP1P2(cScreenEffectRun& e) { return e.Step(e.Param(1), e.Param(2), e.dStep); }
// StepTime runs the value from 0 to the duration. A nonzero return from a step ends the effect in
// RunScreenEffect.
int StepTime(cScreenEffectRun& e) { return e.Step(0, e.Param(0), e.dStep); }

using ScreenEffectHandler = int (*)(cPlayScene& scene, int bFrozen);

int RunNone(cPlayScene&, int)
{
    // RunNone returns 0, so the effect id is not cleared here; it only switches the virtual back
    // buffer off.
    if (g_lpDTCon && g_lpDTCon->bVirBack) DDSetVirBackBuffer(0);
    return 0;
}

int RunMove(cPlayScene& scene, int bFrozen)
{
    cScreenEffectRun& e = scene.m_ScreenEffect;
    TakeFrame(W1(), 1);
    // Each blit is wrapped in DDSetAlphaOp(1) and DDResetAlphaOp, so that mode does not carry into
    // later drawing.
    DDSetAlphaOp(1);
    DDBlt(Back(), e.nA, e.nB, SCREEN_W, SCREEN_H, W1(), 0, 0, 0);
    DDResetAlphaOp();
    if (bFrozen) return 0;
    const double d = Duration(e);
    // The offset is drawn from the previous frame's values and then moves linearly from (p1, p2)
    // to (p3, p4) over the duration. For example, p1 0, p3 100, duration 10 and dValue 5 give nA =
    // 50.
    e.nA = DDTruncToInt((e.Param(3) - e.Param(1)) / d * e.dValue + e.Param(1));
    e.nB = DDTruncToInt((e.Param(4) - e.Param(2)) / d * e.dValue + e.Param(2));
    return StepTime(e);
}

// The shaking offset swings between -p1 and p1, p2 times over the duration.
void AdvanceShake(cScreenEffectRun& e)
{
    const double dAmp = e.Param(1);
    // Each swing covers 4 times p1 pixels (0 to p1 to -p1 to 0), p2 swings over Duration times 6
    // frames. For example, p1 10, p2 3 and duration 10 give 2 pixels a frame. nA holds the
    // direction: 0 rising, 1 falling.
    const double v = static_cast<double>(e.Param(2)) * e.Param(1) * 4 / (Duration(e) * 6.0);
    if (e.nA == 0) {
        e.dValue2 += v;
        if (e.dValue2 >= dAmp) {
            e.dValue2 = dAmp;
            e.nA = 1;
        }
    } else {
        e.dValue2 -= v;
        if (e.dValue2 <= -dAmp) {
            e.dValue2 = -dAmp;
            e.nA = 0;
        }
    }
}

int RunShakeH(cPlayScene& scene, int bFrozen)
{
    cScreenEffectRun& e = scene.m_ScreenEffect;
    TakeFrame(W1(), 0);
    // The horizontal shake fills only the strip its offset uncovers. For example, dValue2 = -5
    // fills 6 columns starting at x 635.
    if (e.dValue2 > 0) {
        DDFillRect(Back(), 0, 0, DDTruncToInt(e.dValue2 + 1), SCREEN_H, SCREEN_FILL);
    } else if (e.dValue2 < 0) {
        DDFillRect(Back(), DDTruncToInt(e.dValue2 + SCREEN_W), 0, DDTruncToInt(1 - e.dValue2), SCREEN_H, SCREEN_FILL);
    }
    DDSetAlphaOp(1);
    DDBlt(Back(), DDTruncToInt(e.dValue2), 0, SCREEN_W, SCREEN_H, W1(), 0, 0, 0);
    DDResetAlphaOp();
    if (bFrozen) return 0;
    AdvanceShake(e);
    return StepTime(e);
}

int RunShakeV(cPlayScene& scene, int bFrozen)
{
    cScreenEffectRun& e = scene.m_ScreenEffect;
    TakeFrame(W1(), 1);
    DDSetAlphaOp(1);
    DDBlt(Back(), 0, DDTruncToInt(e.dValue2), SCREEN_W, SCREEN_H, W1(), 0, 0, 0);
    DDResetAlphaOp();
    if (bFrozen) return 0;
    AdvanceShake(e);
    return StepTime(e);
}

// Bands of the screen's extent split into p3 parts, at least one pixel.
int SplitBand(int nExtent, int nParts)
{
    const int n = std::max(nParts, 1);
    // This is a ceiling division; for example, 480 rows in 7 parts gives bands of 69 rows.
    return std::max((nExtent + n - 1) / n, 1);
}

int RunSplit(cPlayScene& scene, int bFrozen, int bVertical)
{
    cScreenEffectRun& e = scene.m_ScreenEffect;
    TakeFrame(W1(), 1);
    const int nBand = SplitBand(bVertical ? SCREEN_W : SCREEN_H, e.Param(3));
    DDSetAlphaOp(1);
    DDBltInterlace(Back(), 0, 0, SCREEN_W, SCREEN_H, nBand, V(e), W1(), 0, 0, 0, bVertical);
    DDResetAlphaOp();
    return bFrozen ? 0 : StepP1P2(e);
}

int RunSplitH(cPlayScene& scene, int bFrozen) { return RunSplit(scene, bFrozen, 0); }
int RunSplitV(cPlayScene& scene, int bFrozen) { return RunSplit(scene, bFrozen, 1); }

int RunWave(cPlayScene& scene, int bFrozen, int bVertical)
{
    cScreenEffectRun& e = scene.m_ScreenEffect;
    TakeFrame(W1(), 1);
    DDSetAlphaOp(1);
    DDBltWave(Back(), 0, 0, SCREEN_W, SCREEN_H, e.Param(3), e.dValue, e.nA, std::max(e.Param(4), 1), W1(), 0, 0, 0,
              bVertical);
    DDResetAlphaOp();
    if (bFrozen) return 0;
    // The phase advances one step a frame, independently of the value running from p1 to p2.
    if (++e.nA >= WAVE_TURN) e.nA = 0;
    return StepP1P2(e);
}

int RunWaveH(cPlayScene& scene, int bFrozen) { return RunWave(scene, bFrozen, 0); }
int RunWaveV(cPlayScene& scene, int bFrozen) { return RunWave(scene, bFrozen, 1); }

int RunBlink(cPlayScene& scene, int bFrozen)
{
    cScreenEffectRun& e = scene.m_ScreenEffect;
    // nB flips each time nA reaches p1. While nB is 0, both background layers are drawn over the
    // composed frame.
    if (e.nB == 0) {
        scene.DrawBgLayers(Back(), 0);
        scene.DrawBgLayers(Back(), 1);
    }
    if (e.nA >= e.Param(1)) {
        e.nA = 0;
        e.nB = !e.nB;
    }
    if (bFrozen) return 0;
    ++e.nA;
    return StepTime(e);
}

int RunRotate(cPlayScene& scene, int bFrozen)
{
    cScreenEffectRun& e = scene.m_ScreenEffect;
    TakeFrame(W2(), 1);
    DDSetAlphaOp(1);
    // The turn is about the screen's centre by the truncated value.
    DDBltRotate(Back(), SCREEN_W / 2, SCREEN_H / 2, SCREEN_W, SCREEN_H, SCREEN_W / 2, SCREEN_H / 2, V(e), W2(), 0, 0,
                0);
    DDResetAlphaOp();
    return bFrozen ? 0 : StepP1P2(e);
}

int RunCircle(cPlayScene& scene, int bFrozen)
{
    cScreenEffectRun& e = scene.m_ScreenEffect;
    int hx = 0;
    int hy = 0;
    HeroCentre(&hx, &hy);
    TakeFrame(W1(), 1);
    DDSetAlphaOp(1);
    // Each radius is the distance from the hero to the farther screen edge on that axis; for
    // example, hero x 100 gives 540, so the circle can reach every corner.
    DDBltCircle(Back(), hx, hy, hx >= SCREEN_W / 2 ? hx : SCREEN_W - hx, hy >= SCREEN_H / 2 ? hy : SCREEN_H - hy, V(e),
                std::max(e.Param(3), 1), W1(), hx, hy, 0);
    DDResetAlphaOp();
    return bFrozen ? 0 : StepP1P2(e);
}

int RunZoom(cPlayScene& scene, int bFrozen)
{
    cScreenEffectRun& e = scene.m_ScreenEffect;
    DDSURFACEDATA* pWork = &g_Picture[g_nCharaEffectWorkPic];
    int hx = 0;
    int hy = 0;
    HeroCentre(&hx, &hy);
    const double z = e.dValue * ZOOM_PER_PIXEL;
    // The screen is cleared only when zooming out, since a zoom-in stretch covers it entirely.
    TakeFrame(pWork, z < 1);
    DDSetAlphaOp(1);
    if (z >= 1) {
        const double w = SCREEN_W / z;
        const double h = SCREEN_H / z;
        int sx = DDTruncToInt(hx - w * 0.5);
        // The source window is kept inside the frame. For example, z = 2 with the hero at x 600
        // gives sx 440, and 440 + 320 >= 640 moves it to 320.
        if (sx + DDTruncToInt(w) >= SCREEN_W) sx = DDTruncToInt(SCREEN_W - w);
        else if (sx < 0) sx = 0;
        int sy = DDTruncToInt(hy - h * 0.5);
        if (sy + DDTruncToInt(h) >= SCREEN_H) sy = DDTruncToInt(SCREEN_H - h);
        else if (sy < 0) sy = 0;
        DDBltStretch(Back(), 0, 0, SCREEN_W, SCREEN_H, pWork, sx, sy, DDTruncToInt(w), DDTruncToInt(h), 1);
    } else {
        DDBltStretch(Back(), DDTruncToInt((SCREEN_W - SCREEN_W * z) * 0.5), DDTruncToInt((SCREEN_H - SCREEN_H * z) * 0.5),
                     DDTruncToInt(SCREEN_W * z), DDTruncToInt(SCREEN_H * z), pWork, 0, 0, SCREEN_W, SCREEN_H, 1);
    }
    DDResetAlphaOp();
    return bFrozen ? 0 : StepP1P2(e);
}

int RunLens(cPlayScene& scene, int bFrozen)
{
    cScreenEffectRun& e = scene.m_ScreenEffect;
    int hx = 0;
    int hy = 0;
    HeroCentre(&hx, &hy);
    const int cx = hx + e.Param(3);
    const int cy = hy + e.Param(4);
    const int nExtent = std::max(cx >= SCREEN_W / 2 ? cx : SCREEN_W - cx, cy >= SCREEN_H / 2 ? cy : SCREEN_H - cy);
    // The radius is the square root of 2 times the larger far-edge distance; for example, a centre
    // at (320, 240) gives extent 320 and r 452.
    const int r = DDTruncToInt(std::sqrt(2.0) * nExtent);
    // The square cleared around the lens, kept inside the work picture.
    const int nSide = g_nBpp == 16 ? 4 * r : 2 * r;
    DDFillRect(W2(), 0, 0, std::min(nSide, SCREEN_W), std::min(nSide, SCREEN_H), 0);
    TakeFrame(W2(), 1);
    DDSetAlphaOp(1);
    DDBltLens(Back(), cx, cy, r, V(e), W2(), cx, cy, 0, 0);
    DDResetAlphaOp();
    return bFrozen ? 0 : StepP1P2(e);
}

int RunMosaic(cPlayScene& scene, int bFrozen)
{
    cScreenEffectRun& e = scene.m_ScreenEffect;
    TakeFrame(W2(), 1);
    DDSetAlphaOp(1);
    DDBltMosaic(Back(), 0, 0, SCREEN_W, SCREEN_H, V(e), W2(), 0, 0, 0);
    DDResetAlphaOp();
    return bFrozen ? 0 : StepP1P2(e);
}

// Kind() indexes this table, so the order of entries is the kind numbering.
const ScreenEffectHandler s_Handlers[SCREFFECT_KINDS] = {
    RunNone,  RunMove,  RunShakeH, RunShakeV,  RunSplitH, RunSplitV, RunWaveH,
    RunWaveV, RunBlink, RunRotate, RunCircle,  RunZoom,   RunLens,   RunMosaic,
};

}  // namespace

void cPlayScene::RunScreenEffect(int bFrozen)
{
    if (m_ScreenEffect.nId == 0) return;
    const int nKind = m_ScreenEffect.Kind();
    // Id 0 means no effect is running, and an out-of-range kind is skipped. When a handler returns
    // nonzero its run is finished: the id is cleared and the virtual back buffer is switched off.
    if (nKind < 0 || nKind >= SCREFFECT_KINDS) return;
    if (s_Handlers[nKind](*this, bFrozen)) {
        m_ScreenEffect.nId = 0;
        DDSetVirBackBuffer(0);
    }
}

// The effect is reset to a default-constructed run.
void cPlayScene::ResetScreenEffect() { m_ScreenEffect = cScreenEffectRun(); }
