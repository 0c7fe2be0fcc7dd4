/*
 * Helpers shared by the menu scenes: picture loading and release, scene music, cursor blits from
 * the accessory picture, the filtered command list and the ranking-panel buttons. They also keep
 * the single screen picture that a menu draws once into g_MenuPics and copies to the back buffer
 * each frame. CreateScreenPicture must run before ShowScreenPicture has anything to copy; until
 * then only the palette cycles.
 */
#include "frontend/menu_common.h"

#include "core/checked_access.h"
#include "core/main_window_link.h"
#include "core/requests.h"
#include "data/play_record.h"
#include "data/system_record.h"
#include "frontend/menu_pictures.h"
#include "graphics/dd_display.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_pictures.h"
#include "input/input_state.h"
#include "shell/game.h"
#include "shell/palette_services.h"

#include <algorithm>

cInputState& MenuInput() { return CheckedAt(g_InputStates, 0); }

void LoadScenePictures(const int* lpIndexes, int nCount)
{
    // A failed load posts a close to the main window instead of returning an error.
    if (!DDLoadPictures(g_Picture, lpIndexes, nCount)) PostMainWindowFailureClose();
}

void ReleaseScenePictures(const int* lpIndexes, int nCount)
{
    // Also releases every menu screen picture, so a scene's destructor empties g_MenuPics of
    // surfaces.
    for (int i = 0; i < nCount; ++i) DDReleaseSurface(&g_Picture[lpIndexes[i]]);
    DDReleaseSurfaceVector(g_MenuPics);
}

void RequestSceneMusic(int n)
{
    // The music, its loop setting and the slot all come from entry n of the system record.
    g_Game.RequestSceneBgm(CheckedAt(g_System.m_vecSceneBgm, n), CheckedAt(g_System.m_vecSceneBgmLoop, n), n);
}

// True only when g_lpDDCon is set, g_lpDTCon is not, and the display runs at 8 bits per pixel.
bool PicturesFollowFades() { return g_lpDDCon && !g_lpDTCon && g_nBpp == 8; }

// The three cursor images sit side by side in the accessory picture: the 32-pixel arrow at x 0,
// the 16-pixel arrow at x 64 and the sign at x 80.
void DrawBigCursor(int x, int y) { DDBlt(&g_BackBuffer, x, y, 32, 32, &g_Picture[PIC_ACCESSORY], 0, 0, 1); }

void DrawSmallCursor(int x, int y) { DDBlt(&g_BackBuffer, x, y, 16, 16, &g_Picture[PIC_ACCESSORY], 64, 0, 1); }

void DrawChosenSign(int x, int y) { DDBlt(&g_BackBuffer, x, y, 16, 16, &g_Picture[PIC_ACCESSORY], 80, 0, 1); }

bool CreateScreenPicture(const std::function<void(DDSURFACEDATA*)>& draw)
{
    // Any older screen picture is released and both pools are emptied, so entry 0 is the new
    // picture.
    DDReleaseSurfaceVector(g_MenuPics);
    g_MenuPics.clear();
    g_MenuPicInfos.clear();
    if (!DDCreateSurfaceInVector(g_MenuPics, g_MenuPicInfos, 640, 480, 0, 1, 1, 0)) return false;
    // Drawn at once so the picture is ready before the first frame shows it.
    draw(&g_MenuPics[0]);
    return true;
}

void ShowScreenPicture(const std::function<void(DDSURFACEDATA*)>& draw)
{
    if (!g_MenuPics.empty()) {
        DDSURFACEDATA* lpPic = &g_MenuPics[0];
        // A lost surface is drawn again through the scene's callback and marked restored before it
        // is copied.
        if (lpPic->bLost) {
            draw(lpPic);
            lpPic->bLost = 0;
        }
        DDBlt(&g_BackBuffer, 0, 0, 640, 480, lpPic, 0, 0, 0);
    }
    // The palette cycles on every call, even before a screen picture exists.
    CyclePaletteColors();
}

int32_t BuildShownItems(const std::vector<cCmd>& vecCmd, int nMax, int32_t* aItem)
{
    // Entries past the menu's commands are ignored, whatever the list's length.
    int32_t nItems = 0;
    // Only the first nMax commands are checked: with 5 commands, nMax 3 and commands 0 and 2
    // enabled, the list is {0, 2} and the count is 2.
    const int nEntries = std::min(static_cast<int>(vecCmd.size()), nMax);
    for (int i = 0; i < nEntries; ++i)
        if (vecCmd[static_cast<size_t>(i)].m_bEnabled) aItem[nItems++] = i;
    if (nItems > 0) return nItems;
    // With nothing enabled, entry 0 is listed alone, so the cursor always has a row.
    aItem[0] = 0;
    return 1;
}

bool RankingPanelKeys(uint16_t wButton, bool bRanking, int nMode)
{
    cPlayRecord& rec = g_PlayRecord;
    if (wButton & BUTTON_PANEL) {
        // Without rankings, button 3 still forces the panel off and asks for a redraw.
        if (bRanking) {
            RequestSound(SOUND_PANEL);
            rec.m_bShowRanking = !rec.m_bShowRanking;
        } else {
            rec.m_bShowRanking = 0;
        }
        return true;
    }
    // Button 4 is ignored without rankings; with them it asks for a redraw even when the mode has
    // a single kind and nothing changed.
    if (!(wButton & BUTTON_KIND) || !bRanking) return false;
    if (g_System.CountRankingKinds(nMode) >= 2) {
        RequestSound(SOUND_PANEL);
        rec.StepRankingKind(nMode, 1);
    }
    return true;
}
