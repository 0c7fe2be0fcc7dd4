// Drawing a character through the effect that runs on it: plain, pushed
// apart, split into bands, waved, blinking, turned, cut to a circle,
// enlarged, through a lens, tinted, half transparent, in mosaic or blurred.
#include "actors/chara_effect_draw.h"

#include "actors/chara.h"
#include "actors/sprite_lookup.h"
#include "graphics/dd_blend_table.h"
#include "graphics/dd_display.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_effects.h"
#include "graphics/dd_palette.h"
#include "graphics/dd_pictures.h"
#include "graphics/dd_pixel_blits.h"
#include "graphics/dd_shape_blits.h"
#include "graphics/dd_surface.h"
#include "graphics/dd_trunc.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int PHASE_WRAP = 360;
// The palette colour an 8-bit display blurs toward.
constexpr int BLUR_TINT_COLOR = 31;

// One frame's drawing of a character: where it goes, where it comes from.
struct cEffectDraw {
    cChara& c;
    DDSURFACEDATA* pT;
    const cDrawSource& S;
    int x, y, w, h;
    // The cell is drawn at another size than it has on its sheet.
    bool bScaled;
    int nCellW, nCellH;
    int V;
};

// A picture cell the handlers read the sprite from at its drawing size.
struct cSpriteCell {
    DDSURFACEDATA* pPic;
    int sx, sy;
};

DDSURFACEDATA* WorkPicture(int n) { return &g_Picture[n]; }

// The colour change of the draw source as a blend state; null without one.
const DDBLENDSTATE* BlendOf(const cDrawSource& S, DDBLENDSTATE& state)
{
    if (!S.bColorChange) return nullptr;
    state = {S.dwDrawColor, static_cast<int>(S.dwColorOp)};
    return &state;
}

// The colour change of the draw source held over the blits drawn straight
// from its sheet while the object lives.
class cColorScope {
public:
    cColorScope(const cDrawSource& S, bool bFromSheet) : m_bOn(bFromSheet && S.bColorChange)
    {
        if (!m_bOn) return;
        DDSetDrawColor(S.dwDrawColor);
        DDSetColorOp(static_cast<int>(S.dwColorOp));
    }
    ~cColorScope()
    {
        if (!m_bOn) return;
        DDResetDrawColor();
        DDResetColorOp();
    }
    cColorScope(const cColorScope&) = delete;
    cColorScope& operator=(const cColorScope&) = delete;

private:
    bool m_bOn;
};

// The sprite copied at its drawing size, with its colour change unless told
// otherwise and without colour key, to (0, 0) of a work picture.
cSpriteCell CopyToWork(const cEffectDraw& d, DDSURFACEDATA* pWork, bool bColour = true)
{
    DDSURFACEDATA* pSrc = d.S.apCand[1] ? d.S.apCand[1] : d.S.apCand[0];
    DDBLENDSTATE state;
    DDBltStretchBlend(pWork, 0, 0, d.w, d.h, pSrc, d.S.nSrcX, d.S.nSrcY, d.nCellW, d.nCellH, 0,
                      bColour ? BlendOf(d.S, state) : nullptr);
    return {pWork, 0, 0};
}

// The sprite at its drawing size: the sheet's cell at scale 1, else a copy
// stretched into the character-effect work picture.
cSpriteCell SpriteCell(const cEffectDraw& d)
{
    if (!d.bScaled) return {d.S.apCand[0], d.S.nSrcX, d.S.nSrcY};
    return CopyToWork(d, WorkPicture(g_nCharaEffectWorkPic));
}

bool FromSheet(const cEffectDraw& d, const cSpriteCell& s) { return s.pPic == d.S.apCand[0]; }

void DrawPlain(const cEffectDraw& d)
{
    DDBLENDSTATE state;
    const DDBLENDSTATE* pState = BlendOf(d.S, state);
    if (!d.bScaled) {
        DDBltBlend(d.pT, d.x, d.y, d.w, d.h, d.S.apCand[0], d.S.nSrcX, d.S.nSrcY, 1, pState);
        return;
    }
    DDSURFACEDATA* pSrc = d.S.apChosen[0] ? d.S.apChosen[0] : d.S.apCand[0];
    DDBltStretchBlend(d.pT, d.x, d.y, d.w, d.h, pSrc, d.S.nSrcX, d.S.nSrcY, d.nCellW, d.nCellH, 1, pState);
}

// The phase counter of the blinking kinds: the blink state turns once the
// phase reaches the interval.
void StepBlink(cCharaEffect& e, int nInterval, int bFrozen)
{
    if (e.nPhase >= nInterval) {
        e.nPhase = 0;
        e.bBlink = !e.bBlink;
    }
    if (!bFrozen) ++e.nPhase;
}

void DrawBurst(const cEffectDraw& d)
{
    const cSpriteCell s = SpriteCell(d);
    const cColorScope colour(d.S, FromSheet(d, s));
    DDBltQuarters(d.pT, d.x, d.y, d.w, d.h, s.pPic, s.sx, s.sy, d.V, 1);
}

void DrawSplit(const cEffectDraw& d, int bVertical)
{
    const int nParts = d.c.m_EffectRun.Param(3);
    const int nBand = nParts > 0 ? (d.c.m_nDrawH + nParts - 1) / nParts : d.c.m_nDrawH;
    const cSpriteCell s = SpriteCell(d);
    const cColorScope colour(d.S, FromSheet(d, s));
    DDBltInterlace(d.pT, d.x, d.y, d.w, d.h, nBand, d.V, s.pPic, s.sx, s.sy, 1, bVertical);
}

void DrawWave(const cEffectDraw& d, int bVertical)
{
    cCharaEffect& e = d.c.m_EffectRun;
    const int nScale = d.bScaled ? d.c.Scale() : 1;
    const cSpriteCell s = SpriteCell(d);
    const cColorScope colour(d.S, FromSheet(d, s));
    DDBltWave(d.pT, d.x, d.y, d.w, d.h, e.Param(3), e.dValue * nScale, e.nPhase, e.Param(4) * nScale, s.pPic, s.sx,
              s.sy, 1, bVertical);
}

// The sprite turned about its centre: from the sheet, or from its copy in
// the second work picture when it is scaled (on the device a system-memory
// texture, copied into and turned by the CPU, without the colour change).
void DrawRotate(const cEffectDraw& d)
{
    const cSpriteCell s = d.bScaled ? CopyToWork(d, WorkPicture(g_nCharaWorkPic2)) : SpriteCell(d);
    const cColorScope colour(d.S, FromSheet(d, s));
    DDBltRotate(d.pT, d.x + d.w / 2, d.y + d.h / 2, d.w, d.h, d.w / 2, d.h / 2, d.V, s.pPic, s.sx, s.sy, 1);
}

// The blitter, which has no colour change, turns the sprite inside a
// cleared square of the work picture that holds it at any angle, then lays
// the square onto the target around the sprite's centre. The device turns
// it in one blit.
void DrawRotateSquare(const cEffectDraw& d)
{
    if (g_lpDTCon) {
        DrawRotate(d);
        return;
    }
    DDSURFACEDATA* pWork = WorkPicture(g_nCharaEffectWorkPic);
    const cSpriteCell s = d.bScaled ? CopyToWork(d, WorkPicture(g_nCharaWorkPic2)) : SpriteCell(d);
    // Where both work pictures are one, the square lies beside the copy.
    const int qx = s.pPic == pWork ? d.w : 0;
    const int nSide = DDTruncToInt(std::sqrt(static_cast<double>(d.w) * d.w + static_cast<double>(d.h) * d.h));
    DDFillRect(pWork, qx, 0, nSide, nSide, 0);
    DDBltRotate(pWork, qx + nSide / 2, nSide / 2, d.w, d.h, d.w / 2, d.h / 2, d.V, s.pPic, s.sx, s.sy, 1);
    DDBltStretch(d.pT, d.x + d.w / 2 - nSide / 2, d.y + d.h / 2 - nSide / 2, nSide, nSide, pWork, qx, 0, nSide, nSide,
                 1);
}

void DrawTurnOver(const cEffectDraw& d)
{
    DDSURFACEDATA* pA = d.S.apChosen[0] ? d.S.apChosen[0] : d.S.apCand[0];
    DDSURFACEDATA* pB = d.S.apChosen[1] ? d.S.apChosen[1] : pA;
    const cColorScope colour(d.S, true);
    DDBltTurnOver(d.pT, d.x, d.y, d.w, d.h, pA, d.S.nSrcX, d.S.nSrcY, pB, d.S.nSrcX, d.S.nSrcY, d.nCellW, d.nCellH, 1,
                  std::max(0, d.V), 0);
}

// The part inside a circle; the device cuts it from the sprite's copy in
// the work picture, as does a scaled sprite. The circle's steps grow with
// the character's scale whatever the cells of its sheet, so a big-cell
// character drawn at its cells' own size has steps as coarse as the scale.
void DrawCircle(const cEffectDraw& d)
{
    const int nScale = d.c.Scale();
    const cSpriteCell s = g_lpDTCon ? CopyToWork(d, WorkPicture(g_nCharaEffectWorkPic)) : SpriteCell(d);
    const cColorScope colour(d.S, FromSheet(d, s));
    DDBltCircle(d.pT, d.x + d.w / 2, d.y + d.h / 2, d.w / 2, d.h / 2, d.V, d.c.m_EffectRun.Param(3) * nScale, s.pPic,
                s.sx + d.w / 2, s.sy + d.h / 2, 1);
}

void DrawZoom(const cEffectDraw& d)
{
    if (!d.bScaled) {
        const cColorScope colour(d.S, true);
        DDBltStretch(d.pT, d.x - d.V / 2, d.y - d.V / 2, d.w + d.V, d.h + d.V, d.S.apCand[0], d.S.nSrcX, d.S.nSrcY,
                     d.w, d.h, 1);
        return;
    }
    const cSpriteCell s = SpriteCell(d);
    DDBltStretch(d.pT, d.x - d.V / 4, d.y - d.V / 4, d.w + d.V / 2, d.h + d.V / 2, s.pPic, 0, 0, d.w, d.h, 1);
}

// The sprite is laid into the cleared lens picture around the lens centre.
// The blitter draws the lens onto the target; the device makes it in the
// second work picture and lays its middle on the target with the colour
// change's blend. The second work picture is a system-memory texture, so
// that blit is a CPU copy and the colour change does not show.
void DrawLens(const cEffectDraw& d)
{
    const cCharaEffect& e = d.c.m_EffectRun;
    const int nScale = d.c.Scale();
    const int dx = e.Param(3) * nScale, dy = e.Param(4) * nScale;
    const int R = DDTruncToInt((d.w / 2 + std::max(std::abs(dx), std::abs(dy))) * std::sqrt(2.0));
    const int nSide = !g_lpDTCon && g_nBpp == 8 ? 2 * R : 4 * R;
    const int C = nSide / 2;
    DDSURFACEDATA* pLens = WorkPicture(g_nCharaEffectWorkPic);
    DDFillRect(pLens, 0, 0, nSide, nSide, 0);
    const int ox = C - d.w / 2 - dx, oy = C - d.h / 2 - dy;
    if (d.bScaled) {
        DDBltStretch(pLens, ox, oy, d.w, d.h, d.S.apCand[1] ? d.S.apCand[1] : d.S.apCand[0], d.S.nSrcX, d.S.nSrcY,
                     d.nCellW, d.nCellH, 1);
    } else {
        DDBlt(pLens, ox, oy, d.w, d.h, d.S.apCand[0], d.S.nSrcX, d.S.nSrcY, 1);
    }
    const int cx = d.x + d.w / 2 + dx, cy = d.y + d.h / 2 + dy;
    // A depth of 0 would enlarge without bound: the lens then shows no more
    // than its strongest setting allows.
    const int nDepth = std::max(1, d.V);
    if (!g_lpDTCon) {
        DDBltLens(d.pT, cx, cy, R, nDepth, pLens, C, C, 1, 0);
        return;
    }
    DDSURFACEDATA* pSecond = WorkPicture(g_nCharaWorkPic2);
    DDFillRect(pSecond, 0, 0, 4 * R, 4 * R, 0);
    DDBltLens(pSecond, 2 * R, 2 * R, R, nDepth, pLens, C, C, 1, 1);
    DDBLENDSTATE state;
    DDBltBlend(d.pT, cx - R, cy - R, 2 * R, 2 * R, pSecond, R, R, 1, BlendOf(d.S, state));
}

void DrawTint(const cEffectDraw& d, int nColor, int nLevel)
{
    const cSpriteCell s = SpriteCell(d);
    DDBltTint(d.pT, d.x, d.y, d.w, d.h, s.pPic, s.sx, s.sy, 1, g_PalCur, g_BlendTable, nColor,
              std::clamp(nLevel, 1, 4));
}

void DrawHalf(const cEffectDraw& d)
{
    const cSpriteCell s = SpriteCell(d);
    const cColorScope colour(d.S, FromSheet(d, s));
    DDBltHalf(d.pT, d.x, d.y, d.w, d.h, s.pPic, s.sx, s.sy, 1, g_BlendTable);
}

// A filter of the sprite (target, x, y, source, sx, sy) drawn onto the
// target by the blitter; the device filters the sprite's copy in the work
// picture into the cleared second work picture and lays that on the target
// with the colour change's blend, which the CPU copy out of that
// system-memory texture does not show.
template <class Filter>
void DrawFiltered(const cEffectDraw& d, Filter filter)
{
    if (!g_lpDTCon) {
        const cSpriteCell s = SpriteCell(d);
        filter(d.pT, d.x, d.y, s.pPic, s.sx, s.sy);
        return;
    }
    const cSpriteCell s = CopyToWork(d, WorkPicture(g_nCharaEffectWorkPic), false);
    DDSURFACEDATA* pSecond = WorkPicture(g_nCharaWorkPic2);
    DDFillRect(pSecond, 0, 0, d.w, d.h, 0);
    filter(pSecond, 0, 0, s.pPic, s.sx, s.sy);
    DDBLENDSTATE state;
    DDBltBlend(d.pT, d.x, d.y, d.w, d.h, pSecond, 0, 0, 1, BlendOf(d.S, state));
}

void DrawMosaic(const cEffectDraw& d)
{
    DrawFiltered(d, [&d](DDSURFACEDATA* pT, int x, int y, DDSURFACEDATA* pSrc, int sx, int sy) {
        DDBltMosaic(pT, x, y, d.w, d.h, std::max(1, d.V), pSrc, sx, sy, 1);
    });
}

void DrawBlur(const cEffectDraw& d)
{
    if (g_nBpp == 8) {
        DrawTint(d, BLUR_TINT_COLOR, d.V);
        return;
    }
    const int r = std::max(1, d.V);
    DrawFiltered(d, [&d, r](DDSURFACEDATA* pT, int x, int y, DDSURFACEDATA* pSrc, int sx, int sy) {
        DDBltBlur(pT, x, y, d.w, d.h, r, r, pSrc, sx, sy, 1);
    });
}

// The handlers by effect kind: each draws when asked to, and the wave and
// blinking kinds keep their phase.
using CharaDrawHandler = void (*)(const cEffectDraw& d, int bFrozen, int bDraw);

const std::array<CharaDrawHandler, CHARAEFFECT_KINDS> g_CharaDrawTable = {
    // 0 none
    [](const cEffectDraw& d, int, int bDraw) { if (bDraw) DrawPlain(d); },
    // 1 破裂
    [](const cEffectDraw& d, int, int bDraw) { if (bDraw) DrawBurst(d); },
    // 2 分割（横）, 3 分割（縦）
    [](const cEffectDraw& d, int, int bDraw) { if (bDraw) DrawSplit(d, 0); },
    [](const cEffectDraw& d, int, int bDraw) { if (bDraw) DrawSplit(d, 1); },
    // 4 波（横）, 5 波（縦）
    [](const cEffectDraw& d, int bFrozen, int bDraw) {
        if (bDraw) DrawWave(d, 0);
        if (!bFrozen) d.c.m_EffectRun.nPhase = (d.c.m_EffectRun.nPhase + 1) % PHASE_WRAP;
    },
    [](const cEffectDraw& d, int bFrozen, int bDraw) {
        if (bDraw) DrawWave(d, 1);
        if (!bFrozen) d.c.m_EffectRun.nPhase = (d.c.m_EffectRun.nPhase + 1) % PHASE_WRAP;
    },
    // 6 点滅: drawn while the blink state is on
    [](const cEffectDraw& d, int bFrozen, int bDraw) {
        cCharaEffect& e = d.c.m_EffectRun;
        if (bDraw && e.bBlink == 1) DrawPlain(d);
        StepBlink(e, e.Param(1), bFrozen);
    },
    // 7 回転A, 8 回転B
    [](const cEffectDraw& d, int, int bDraw) { if (bDraw) DrawRotateSquare(d); },
    [](const cEffectDraw& d, int, int bDraw) { if (bDraw) DrawRotate(d); },
    // 9 回転（奥）
    [](const cEffectDraw& d, int, int bDraw) { if (bDraw) DrawTurnOver(d); },
    // 10 円
    [](const cEffectDraw& d, int, int bDraw) { if (bDraw) DrawCircle(d); },
    // 11 拡大
    [](const cEffectDraw& d, int, int bDraw) { if (bDraw) DrawZoom(d); },
    // 12 レンズ
    [](const cEffectDraw& d, int, int bDraw) { if (bDraw) DrawLens(d); },
    // 13 色変化
    [](const cEffectDraw& d, int, int bDraw) { if (bDraw) DrawTint(d, d.c.m_EffectRun.Param(3), d.V); },
    // 14 半透明: half transparent while the blink state is off
    [](const cEffectDraw& d, int bFrozen, int bDraw) {
        cCharaEffect& e = d.c.m_EffectRun;
        if (bDraw && e.bBlink == 0) DrawHalf(d);
        StepBlink(e, e.Param(1), bFrozen);
    },
    // 15 モザイク
    [](const cEffectDraw& d, int, int bDraw) { if (bDraw) DrawMosaic(d); },
    // 16 ぼかし
    [](const cEffectDraw& d, int, int bDraw) { if (bDraw) DrawBlur(d); },
};

}  // namespace

int DrawCharaEffect(cChara& c, DDSURFACEDATA* pTarget, const cDrawSource& src, int bFrozen, int bDraw)
{
    cCharaEffect& e = c.m_EffectRun;
    const int nKind = e.Kind();
    const int m = src.bBigCell ? std::max(1, src.nCellMul) : 1;
    const bool bScaled = src.bBigCell ? c.Scale() != m : c.Scale() >= 2;
    const cEffectDraw d{c,
                        pTarget,
                        src,
                        c.m_rcScreen.left,
                        c.m_rcScreen.top,
                        c.m_nDrawW,
                        c.m_nDrawH,
                        bScaled,
                        c.m_nBaseDrawW * m,
                        c.m_nBaseDrawH * m,
                        DDTruncToInt(e.dValue)};
    g_CharaDrawTable[static_cast<size_t>(nKind)](d, bFrozen, bDraw && pTarget && src.apCand[0]);
    if (nKind == CHARAEFFECT_NONE || bFrozen) return 0;
    return e.Step();
}
