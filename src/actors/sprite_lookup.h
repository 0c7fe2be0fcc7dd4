#pragma once
// Which picture and which cell of it a sprite or an icon is drawn from, for
// every sheet kind: blocks, character sheets, items, shots and the
// characters' own pictures.
#include "graphics/dd_types.h"

struct DDSURFACEDATA;
class cActor;

// cEdChara::m_nGraphicKind and the other sheet-kind bytes.
enum SheetKind : int {
    SHEET_BLOCK = 0,
    SHEET_CHARA = 1,
    SHEET_ITEM = 2,
    SHEET_SHOT = 3,
    SHEET_OWN = 4,
};

// Modes of SelectSprite: 1 draws a facing character (its facing picks the
// sheet), 2 an item with a cell column.
enum SpriteMode : int {
    SPRITE_PLAIN = 0,
    SPRITE_FACING = 1,
    SPRITE_ITEM = 2,
};

// One frame's source of a sprite: the picture for the actor's facing, its
// copy in the second set, the same two for the other facing, the pair the
// stretched drawing takes, the colour change, the cell size and the cell.
struct cDrawSource {
    DDSURFACEDATA* apCand[4] = {nullptr, nullptr, nullptr, nullptr};
    DDSURFACEDATA* apChosen[2] = {nullptr, nullptr};
    int bColorChange = 0;
    DWORD dwDrawColor = 0;
    DWORD dwColorOp = 0;
    int bBigCell = 0;
    int nCellMul = 1;
    int nSrcX = 0;
    int nSrcY = 0;
};

// Built-in pictures of the sprite sheets.
enum : int {
    PICTURE_BLOCK = 2,
    PICTURE_BLOCK2 = 3,
    PICTURE_CHARA_FIRST = 4,
    PICTURE_SECOND_SET = 18,
    PICTURE_CHARA_SHEETS = 8,
    PICTURE_ITEM = 40,
    PICTURE_ITEM2 = 41,
    PICTURE_ITEM_MINI = 42,
    PICTURE_MARK = 43,
    PICTURE_MARK2 = 44,
    PICTURE_SHOT_SHEET = 63,
    PICTURE_WORK_EFFECT_DD = 67,
    PICTURE_WORK_EFFECT = 68,
    PICTURE_WORK_CHARA = 70,
};

// The pictures chosen by SelectSpriteSheets for the drawing back end: the
// mark picture of marks drawn at a scale above 1, the work picture of the
// character effects and the second work picture.
extern int g_nScaledMarkPic;
extern int g_nCharaEffectWorkPic;
extern int g_nCharaWorkPic2;

void SelectSpriteSheets();
// Fills src for one cell; 0 (and no picture) when the sheet kind is unknown
// or the picture or its cell lies outside the sheets.
int SelectSprite(cDrawSource& src, int nMode, int nSheetKind, int nGraphic, int nFrame, const cActor* pActor,
                 int nColumn);
// A 16 x 16 icon of a picture cell at (x, y).
void DrawIcon(DDSURFACEDATA* pSurface, int x, int y, int nSheetKind, int nGraphic, int nFrame);
// The built-in picture drawn for sheet n (see the second sets of sheets).
int AltSheetIndex(int n, int bAlt);
