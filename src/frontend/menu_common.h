#pragma once
// What the front-end menus share: the system sounds they ask for, the axes
// of the cursor sound, the buttons after the latch, the built-in pictures
// they draw from, and the few drawing steps every menu screen takes.
#include "graphics/dd_surface.h"

#include <cstdint>
#include <functional>
#include <vector>

class cCmd;

class cInputState;

// System sounds of the menus.
enum MenuSound : int {
    SOUND_CURSOR = 0,
    SOUND_DECIDE = 1,
    SOUND_CANCEL = 2,
    SOUND_REFUSED = 3,
    SOUND_OPEN_MENU = 4,
    SOUND_SAVED = 5,
    SOUND_PANEL = 6,
};
// The direction axes of a cursor sound.
enum : int { AXIS_HORIZONTAL = 1, AXIS_VERTICAL = 2, AXIS_BOTH = 3 };
// Buttons of the menus (after the latch).
enum : uint16_t { BUTTON_DECIDE = 1, BUTTON_CANCEL = 2, BUTTON_PANEL = 4, BUTTON_KIND = 8 };
// Latch masks: the menus that show rankings also latch buttons 3 and 4.
constexpr int LATCH_MENU = BUTTON_DECIDE | BUTTON_CANCEL;
constexpr int LATCH_RANKING_MENU = LATCH_MENU | BUTTON_PANEL | BUTTON_KIND;

// Built-in pictures of the front end.
enum : int {
    PIC_WINDOW = 45,
    PIC_TITLE = 47,
    PIC_GAMEMODE = 48,
    PIC_ACCESSORY = 49,
    PIC_WORLD_CHIP = 52,
    PIC_WORLD_EVENT = 53,
    PIC_WORLD_BACK = 54,
    PIC_MAP_VIEW = 67,
};

// Palette colour of the menu windows' frames, and of the plain background.
constexpr DWORD FRAME_PAL = 240;
constexpr DWORD BACKGROUND_PAL = 16;

// A place on the screen of a menu.
struct MENUPOS {
    int32_t x;
    int32_t y;
};

// Player 0's input state.
cInputState& MenuInput();

// Loads the scene's built-in pictures; one that cannot be loaded closes the
// program.
void LoadScenePictures(const int* lpIndexes, int nCount);
void ReleaseScenePictures(const int* lpIndexes, int nCount);

// The scene music of the system record's entry n, played in slot n.
void RequestSceneMusic(int n);

// Blitter pictures of 8 bits hold palette numbers that a fade has turned:
// they are drawn again before they are shown.
bool PicturesFollowFades();

// The cursors of Accessory.bmp: the 32-pixel arrow, the 16-pixel arrow and
// the sign of the item being edited.
void DrawBigCursor(int x, int y);
void DrawSmallCursor(int x, int y);
void DrawChosenSign(int x, int y);

// A menu screen drawn once into a 640 x 480 picture of g_MenuPics: made
// anew (without colour key) and drawn; false when it cannot be made.
bool CreateScreenPicture(const std::function<void(DDSURFACEDATA*)>& draw);
// The screen picture onto the back buffer (drawn again first when it was
// lost), then the colour animation.
void ShowScreenPicture(const std::function<void(DDSURFACEDATA*)>& draw);

// The shown entries of a menu list (at most nMax), top to bottom, into
// aItem; a list that shows none gives its entry 0 alone. Returns the count.
int32_t BuildShownItems(const std::vector<cCmd>& vecCmd, int nMax, int32_t* aItem);

// Buttons 3 and 4 under a ranking panel of game mode nMode (bRanking: the
// mode keeps rankings): 3 shows or hides the panel, 4 steps its kind when
// the mode offers two or more. True when the panel is to be drawn again.
bool RankingPanelKeys(uint16_t wButton, bool bRanking, int nMode);
