/*
 * Steps fades of the whole screen by an angle in degrees held in s_Fade. Each direction and each
 * path (device or blitter) keeps its own angle. A fade out runs its angle from 90 down to 0 and a
 * fade in runs from 0 up to 90. Every call draws the current angle and then advances it, and a
 * call that finds the angle already at its end returns true and resets it. The device path draws a
 * black quad whose alpha follows the angle. The blitter path blends the palette at 8 bits, or
 * otherwise mixes the screen captured on the first call with the colour.
 */
#include "graphics/dd_display.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_effects.h"
#include "graphics/dd_palette_ops.h"
#include "graphics/dd_trunc.h"

#include <cmath>

namespace gfx = platform::gfx;

namespace {

constexpr double RADIANS = 0.017453292519943295;

// Each fade's angle in degrees, for the device and the blitter apart.
struct FADESTATE {
    // These are the starting angles. Each fade's start test compares its angle against these exact
    // values.
    double dOutDevice = 90.0, dOutBlitter = 90.0;
    double dInDevice = 0.0, dInBlitter = 0.0;
};
FADESTATE s_Fade;

// The device fades to black: a quad over the whole back buffer whose alpha
// grows as the angle falls. False when the frame could not be drawn into.
bool DrawDeviceFade(double dAngle)
{
    DDSURFACEDATA* lpDst = &g_BackBuffer;
    DDRedirectBackBuffer(&lpDst);
    if (!DDBeginScene()) return false;
    if (!DDSetRenderTarget(0, lpDst)) return false;
    DTSURFACEDATA* dt = lpDst->lpDT;
    void* p = nullptr;
    if (dt && dt->lpVB && gfx::Succeeded(dt->lpVB->Lock(0, 4 * sizeof(gfx::Vertex), &p))) {
        const float w = static_cast<float>(lpDst->nWidth), h = static_cast<float>(lpDst->nHeight);
        // Alpha is 255 - trunc(255 x sin(angle)), so angle 90 gives 0 (no darkening) and angle 0
        // gives 255 (fully black). The colour bits stay 0, which makes the quad black.
        const DWORD a = static_cast<DWORD>(255 - DDTruncToInt(255.0 * std::sin(dAngle * RADIANS))) & 0xFF;
        const DWORD c = a << 24;
        gfx::Vertex* v = static_cast<gfx::Vertex*>(p);
        v[0] = {-0.5f, -0.5f, 0.0f, 1.0f, c, 0.0f, 0.0f};
        v[1] = {-0.5f, h - 0.5f, 0.0f, 1.0f, c, 0.0f, 0.0f};
        v[2] = {w - 0.5f, -0.5f, 0.0f, 1.0f, c, 0.0f, 0.0f};
        v[3] = {w - 0.5f, h - 0.5f, 0.0f, 1.0f, c, 0.0f, 0.0f};
        dt->lpVB->Unlock();
        // Colour and alpha both come only from the vertex diffuse, and no texture is bound.
        g_lpDevice->SetTextureStageState(0, gfx::StageState::ColorOp, DTOP_SELECTARG2);
        g_lpDevice->SetTextureStageState(0, gfx::StageState::ColorArg2,
                                         static_cast<DWORD>(gfx::TextureArg::Diffuse));
        g_lpDevice->SetTextureStageState(0, gfx::StageState::AlphaOp, DTOP_SELECTARG2);
        g_lpDevice->SetTextureStageState(0, gfx::StageState::AlphaArg2,
                                         static_cast<DWORD>(gfx::TextureArg::Diffuse));
        g_lpDevice->SetTexture(0, nullptr);
        g_lpDevice->SetStreamSource(0, dt->lpVB, 0, sizeof(gfx::Vertex));
        g_lpDevice->SetFvf(gfx::VERTEX_FVF);
        g_lpDevice->DrawPrimitive(gfx::PrimitiveType::TriangleStrip, 0, 2);
    }
    // The default render target is put back even when the vertex lock failed. In that case the
    // frame is skipped but still counted as drawn.
    DDSetRenderTarget(0, g_lpDTCon->lpRenderTarget);
    return true;
}

// The blitter at 8 bits blends the palette; above it mixes the screen
// saved at the fade's start with the colour.
void DrawBlitterFade(double dAngle, PALETTEENTRY* out, int nFirst, int nLast, BYTE r, BYTE g, BYTE b,
                     const PALETTEENTRY* src)
{
    // The level is trunc(256 x sin(angle)): 256 at 90 degrees gives the saved screen unchanged,
    // and 0 at 0 degrees gives the solid colour.
    const int nLevel = DDTruncToInt(256.0 * std::sin(dAngle * RADIANS));
    if (g_nBpp == 8) {
        DDBlendPalette(out, nFirst, nLast, nLevel, r, g, b, src);
        // The blended range is pushed to the blitter palette only for a valid range within 0-255.
        if (g_lpDDPal && out && nFirst >= 0 && nLast <= 255 && nFirst <= nLast) {
            gfx::PaletteEntry e[256];
            for (int i = nFirst; i <= nLast; ++i) e[i] = {out[i].peRed, out[i].peGreen, out[i].peBlue, out[i].peFlags};
            g_lpDDPal->SetEntries(nFirst, nLast - nFirst + 1, e + nFirst);
        }
    } else if (g_nBpp == 16 || g_nBpp == 24 || g_nBpp == 32) {
        // Mixes the capture in g_FadeWorkSD into the back buffer, weighted by nLevel.
        DDFade_UnPal(&g_BackBuffer, nLevel, r, g, b, &g_FadeWorkSD);
    }
}

// A step that would never reach the end finishes the fade at once.
double StepOf(double dStep) { return dStep > 0.0 ? dStep : 90.0; }

// Copies the back buffer into g_FadeWorkSD as the picture the fade blends from. At 8 bits only the
// palette changes, so no copy is needed.
void SaveScreen()
{
    if (g_nBpp == 8) return;
    DDBlt(&g_FadeWorkSD, 0, 0, g_BackBuffer.nWidth, g_BackBuffer.nHeight, &g_BackBuffer, 0, 0, 0);
}

}  // namespace

bool DDFadeOut(PALETTEENTRY* out, int nFirst, int nLast, BYTE r, BYTE g, BYTE b, double dStep,
               const PALETTEENTRY* src, int bFinish)
{
    double* a = nullptr;
    if (g_lpDTCon) {
        a = &s_Fade.dOutDevice;
        // Finishing jumps to the end angle, draws that frame, and returns true in the same call.
        if (bFinish) *a = 0.0;
        // A frame that could not be drawn returns false without advancing, so the same angle is
        // retried on the next call.
        if (!DrawDeviceFade(*a)) return false;
    } else {
        a = &s_Fade.dOutBlitter;
        // An angle of exactly 90 marks a blitter fade out that has not started, so the screen is
        // captured once, before its first frame.
        if (*a == 90.0) SaveScreen();
        if (bFinish) *a = 0.0;
        DrawBlitterFade(*a, out, nFirst, nLast, r, g, b, src);
    }
    // With a step of 40, the calls draw 90, 50, 10 and then 0, because the clamp keeps the last
    // frame exactly at the end. The fifth call draws 0 again and returns true.
    if (*a > 0.0) {
        *a -= StepOf(dStep);
        if (*a < 0.0) *a = 0.0;
        return false;
    }
    *a = 90.0;
    return true;
}

bool DDFadeIn(PALETTEENTRY* out, int nFirst, int nLast, BYTE r, BYTE g, BYTE b, double dStep,
              const PALETTEENTRY* src, int bFinish)
{
    double* a = nullptr;
    if (g_lpDTCon) {
        a = &s_Fade.dInDevice;
        if (bFinish) *a = 90.0;
        if (!DrawDeviceFade(*a)) return false;
    } else {
        a = &s_Fade.dInBlitter;
        // An angle of exactly 0 marks a blitter fade in that has not started.
        if (*a == 0.0) SaveScreen();
        if (bFinish) *a = 90.0;
        DrawBlitterFade(*a, out, nFirst, nLast, r, g, b, src);
    }
    // This mirrors the fade out: the angle climbs and is clamped to 90, and the call after it
    // reaches 90 returns true and resets it to 0.
    if (*a < 90.0) {
        *a += StepOf(dStep);
        if (*a > 90.0) *a = 90.0;
        return false;
    }
    *a = 0.0;
    return true;
}

// The default-constructed state holds the starting angles, so every fade begins afresh, including
// the screen capture.
void DDResetFades() { s_Fade = FADESTATE{}; }
