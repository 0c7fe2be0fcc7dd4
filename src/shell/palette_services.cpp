/*
 * Provides the palette work that the scenes call. In 8-bit mode with g_lpDDCon, LoadHbtPalette
 * loads a blend table and the base palette, reshapes its colour rows for the chosen set, copies
 * the result to the current palette and applies it; CyclePaletteColors then rotates eight
 * four-entry groups on every sixth call. With g_lpDTCon, CyclePaletteColors instead advances nine
 * bouncing channels with PingPongStep and writes animated colours 1 to 9 of g_AnimColors. Each
 * time the last channel turns, it steps a four-value phase that picks that colour's hue.
 */
#include "shell/palette_services.h"

#include "core/format.h"
#include "core/message_box.h"
#include "core/report_log.h"
#include "data/system_record.h"
#include "graphics/dd_blend_table.h"
#include "graphics/dd_display.h"
#include "graphics/dd_effects.h"
#include "graphics/dd_palette.h"
#include "graphics/dd_pictures.h"

#include <cstring>

ANIMCOLOR g_AnimColors[ANIM_COLORS];

namespace {


// One bouncing intensity and its direction: 0 rising, 1 falling.
struct AnimChannel {
    int nValue = 0;
    int nDir = 0;
};
AnimChannel s_aChannel[9];
int s_nPhase = 0;
int s_nRotateCount = 0;

DWORD Argb(int r, int g, int b)
{
    return 0xFF000000u | (static_cast<DWORD>(r & 0xFF) << 16) | (static_cast<DWORD>(g & 0xFF) << 8) |
           static_cast<DWORD>(b & 0xFF);
}

void ApplyPalette(int nFirst, int nCount)
{
    if (!g_lpDDPal) return;
    g_lpDDPal->SetEntries(nFirst, nCount, reinterpret_cast<const platform::gfx::PaletteEntry*>(g_PalCur + nFirst));
}

}  // namespace

static_assert(sizeof(PALETTEENTRY) == sizeof(platform::gfx::PaletteEntry));

// A step that reaches a bound is undone and reverses direction; for example, with step 10 and
// bounds 0 and 255, a rising 250 becomes 260, falls back to 250 and turns.
int PingPongStep(int& nValue, int& nDir, int nStep, int nLow, int nHigh)
{
    if (nDir == 0) {
        nValue += nStep;
        if (nValue >= nHigh) {
            nValue -= nStep;
            nDir = 1;
        }
        return 0;
    }
    nValue -= nStep;
    if (nValue <= nLow) {
        nValue += nStep;
        nDir = 0;
        return 1;
    }
    return 0;
}

int LoadHbtPalette(int n)
{
    if (g_lpDTCon || !g_lpDDCon || g_nBpp != 8) return 1;
    std::string strNum;
    FormatNumber(strNum, n, 2, 1, 0);
    std::string strFile;
    Format(strFile, "bmp\\hbt\\hbt%s.dat", strNum.c_str());
    if (!DDLoadBlendTable(g_BlendTable, strFile.c_str())) {
        ShowErrorBoxF("%s の読み込みに失敗！", strFile.c_str());
        return 0;
    }
    if (!DDLoadPaletteFromFile(g_PalBase, g_BmpFileTable[0].szFileName, 0)) {
        WriteDebugLog("DDLoadPaletteFromFile失敗");
        return 0;
    }
    // Entries 16..207 are twelve colour rows of sixteen.
    if (n >= 0 && n < 12) {
        PALETTEENTRY aCopy[256];
        std::memcpy(aCopy, g_PalBase, sizeof aCopy);
        DDRotatePalette(g_PalBase, 16, 207, n * 16, 1, aCopy);
    } else if (n >= 12 && n < 24) {
        PALETTEENTRY aRow[16];
        // Sets 12 to 23 repeat one row over all twelve; for example, n = 14 copies entries 48 to
        // 63 into every row. Other values of n leave the rows as loaded.
        std::memcpy(aRow, &g_PalBase[16 + (n - 12) * 16], sizeof aRow);
        for (int r = 0; r < 12; ++r) std::memcpy(&g_PalBase[16 + r * 16], aRow, sizeof aRow);
    }
    std::memcpy(g_PalCur, g_PalBase, sizeof g_PalCur);
    // Applies entries 0 to 254.
    ApplyPalette(0, 255);
    return 1;
}

int CyclePaletteColors()
{
    if (!g_lpDTCon) {
        if (!g_lpDDCon || g_nBpp != 8 || !g_System.m_bPaletteCycle) return 0;
        // The rotation happens on every sixth call; the other calls return 0.
        if (++s_nRotateCount < 6) return 0;
        s_nRotateCount = 0;
        // Groups start at 208, 212 and so on up to 236, 32 entries in all; each group shifts down
        // one place, and its first entry wraps to the end.
        for (int nGroup = 208; nGroup < 240; nGroup += 4) {
            PALETTEENTRY first = g_PalCur[nGroup];
            for (int i = 0; i < 3; ++i) g_PalCur[nGroup + i] = g_PalCur[nGroup + i + 1];
            g_PalCur[nGroup + 3] = first;
        }
        ApplyPalette(208, 32);
        return 1;
    }
    // This branch always returns 1.
    int av[9];
    for (int i = 0; i < 9; ++i) {
        // Each colour uses the channel's value from before this step, masked to a byte.
        av[i] = s_aChannel[i].nValue & 0xFF;
        int bTurned = PingPongStep(s_aChannel[i].nValue, s_aChannel[i].nDir, g_System.m_nColorCycleStep, 0, 255);
        // The phase advances only when channel 8 turns at its low bound, cycling red, green, blue,
        // then red plus green.
        if (i == 8 && bTurned) s_nPhase = (s_nPhase + 1) & 3;
    }
    g_AnimColors[1] = {Argb(av[0], av[0], av[0]), DTOP_ADD};
    g_AnimColors[2] = {Argb(av[1], av[1], av[1]), DTOP_SUBTRACT};
    g_AnimColors[3] = {Argb(av[2], 0, 0), DTOP_ADD};
    g_AnimColors[4] = {Argb(0, av[3], 0), DTOP_ADD};
    g_AnimColors[5] = {Argb(0, 0, av[4]), DTOP_ADD};
    g_AnimColors[6] = {Argb(av[5], av[5], 0), DTOP_ADD};
    g_AnimColors[7] = {Argb(av[6], 0, av[6] >> 2), DTOP_ADD};
    g_AnimColors[8] = {Argb(av[7] >> 2, 0, av[7]), DTOP_ADD};
    const int v = av[8];
    static const int s_anPhase[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}};
    g_AnimColors[9] = {Argb(v * s_anPhase[s_nPhase][0], v * s_anPhase[s_nPhase][1], v * s_anPhase[s_nPhase][2]),
                       DTOP_ADD};
    return 1;
}
