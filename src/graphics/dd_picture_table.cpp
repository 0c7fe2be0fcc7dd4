/*
 * Holds the built-in picture table and copies it into g_BmpFileTable during static initialisation.
 * Each row gives a file name, colour key, blitter and device memory kinds, an alias flag, an
 * optional flag, a mirror width and, for rows named "E", a size. SetBmpFileTable hands each row to
 * DDSURFACEINFO::Set. A namespace-scope object's constructor runs that copy and turns on the
 * colour key of the three g_EmptyPicInfo records before the program starts.
 */
#include "graphics/dd_pictures.h"

namespace {

// One row of the built-in picture table ("E": created empty at the size).
struct PICTUREROW {
    // "E" means the surface is created empty at nWidth x nHeight instead of being loaded from a
    // file.
    const char* szFile;
    // The fields are in the order that Set receives them. The sizes are used only by "E" rows.
    int bColorKey, nDDMemType, nDTMemType, bAlias, bOptional, nMirrorW, nWidth, nHeight;
};

// The row index is the picture number. The background rows 55 to 62 match PICTURE_BG_FIRST and
// PICTURE_BG_COUNT, and the alias rows must keep the indexes listed in ALIAS_LINKS; inserting a
// row shifts all of these. The background rows are optional and their names have no directory
// part.
const PICTUREROW PICTURE_ROWS[PICTURE_COUNT] = {
    {"bmp\\plt\\Palette.bmp", 0, 1, 0, 0, 0, 0, 0, 0},
    {"bmp\\Debug.bmp", 1, 0, 0, 0, 0, 0, 0, 0},
    {"bmp\\Block.bmp", 1, 0, 0, 0, 0, 0, 0, 0},
    {"bmp\\Block.bmp", 1, 1, 0, 1, 0, 0, 0, 0},
    {"bmp\\Character1.bmp", 1, 0, 0, 0, 0, 0, 0, 0},
    {"bmp\\Character1.bmp", 1, 0, 0, 1, 0, 32, 0, 0},
    {"bmp\\Character2.bmp", 1, 0, 0, 0, 1, 0, 0, 0},
    {"bmp\\Character2.bmp", 1, 0, 0, 1, 1, 32, 0, 0},
    {"bmp\\Character3.bmp", 1, 0, 0, 0, 1, 0, 0, 0},
    {"bmp\\Character3.bmp", 1, 0, 0, 1, 1, 32, 0, 0},
    {"bmp\\Character4.bmp", 1, 0, 0, 0, 1, 0, 0, 0},
    {"bmp\\Character4.bmp", 1, 0, 0, 1, 1, 32, 0, 0},
    {"bmp\\Character5.bmp", 1, 0, 0, 0, 1, 0, 0, 0},
    {"bmp\\Character5.bmp", 1, 0, 0, 1, 1, 32, 0, 0},
    {"bmp\\Character6.bmp", 1, 0, 0, 0, 1, 0, 0, 0},
    {"bmp\\Character6.bmp", 1, 0, 0, 1, 1, 32, 0, 0},
    {"bmp\\Character7.bmp", 1, 0, 0, 0, 1, 0, 0, 0},
    {"bmp\\Character7.bmp", 1, 0, 0, 1, 1, 32, 0, 0},
    {"bmp\\Character8.bmp", 1, 0, 0, 0, 1, 0, 0, 0},
    {"bmp\\Character8.bmp", 1, 0, 0, 1, 1, 32, 0, 0},
    {"bmp\\Shot.bmp", 1, 0, 0, 0, 0, 0, 0, 0},
    {"bmp\\Shot.bmp", 1, 0, 0, 1, 0, 16, 0, 0},
    {"bmp\\Character1.bmp", 1, 1, 0, 1, 0, 0, 0, 0},
    {"bmp\\Character1.bmp", 1, 1, 0, 1, 0, 32, 0, 0},
    {"bmp\\Character2.bmp", 1, 1, 0, 1, 1, 0, 0, 0},
    {"bmp\\Character2.bmp", 1, 1, 0, 1, 1, 32, 0, 0},
    {"bmp\\Character3.bmp", 1, 1, 0, 1, 1, 0, 0, 0},
    {"bmp\\Character3.bmp", 1, 1, 0, 1, 1, 32, 0, 0},
    {"bmp\\Character4.bmp", 1, 1, 0, 1, 1, 0, 0, 0},
    {"bmp\\Character4.bmp", 1, 1, 0, 1, 1, 32, 0, 0},
    {"bmp\\Character5.bmp", 1, 1, 0, 1, 1, 0, 0, 0},
    {"bmp\\Character5.bmp", 1, 1, 0, 1, 1, 32, 0, 0},
    {"bmp\\Character6.bmp", 1, 1, 0, 1, 1, 0, 0, 0},
    {"bmp\\Character6.bmp", 1, 1, 0, 1, 1, 32, 0, 0},
    {"bmp\\Character7.bmp", 1, 1, 0, 1, 1, 0, 0, 0},
    {"bmp\\Character7.bmp", 1, 1, 0, 1, 1, 32, 0, 0},
    {"bmp\\Character8.bmp", 1, 1, 0, 1, 1, 0, 0, 0},
    {"bmp\\Character8.bmp", 1, 1, 0, 1, 1, 32, 0, 0},
    {"bmp\\Shot.bmp", 1, 1, 0, 1, 0, 0, 0, 0},
    {"bmp\\Shot.bmp", 1, 1, 0, 1, 0, 16, 0, 0},
    {"bmp\\Item.bmp", 1, 0, 0, 0, 0, 0, 0, 0},
    {"bmp\\Item.bmp", 1, 1, 0, 1, 0, 0, 0, 0},
    {"bmp\\Item_Mini.bmp", 1, 0, 0, 0, 0, 0, 0, 0},
    {"bmp\\Mark.bmp", 1, 0, 0, 0, 0, 0, 0, 0},
    {"bmp\\Mark.bmp", 1, 1, 0, 1, 0, 0, 0, 0},
    {"bmp\\Window.bmp", 1, 0, 0, 0, 0, 0, 0, 0},
    {"bmp\\StatusWindow.bmp", 1, 0, 0, 0, 0, 0, 0, 0},
    {"bmp\\Title.bmp", 0, 0, 0, 0, 0, 0, 0, 0},
    {"bmp\\GameMode.bmp", 1, 0, 0, 0, 1, 0, 0, 0},
    {"bmp\\Accessory.bmp", 1, 0, 0, 0, 0, 0, 0, 0},
    {"bmp\\Symbol.bmp", 1, 0, 0, 0, 0, 0, 0, 0},
    {"bmp\\Word.bmp", 1, 0, 0, 0, 0, 0, 0, 0},
    {"bmp\\WorldMapChip.bmp", 1, 0, 0, 0, 0, 0, 0, 0},
    {"bmp\\WorldEvent.bmp", 1, 1, 0, 0, 0, 0, 0, 0},
    {"bmp\\WorldBack.bmp", 0, 1, 0, 0, 1, 0, 0, 0},
    {"背景その1.bmp", 1, 0, 0, 0, 1, 0, 0, 0},
    {"背景その2.bmp", 1, 0, 0, 0, 1, 0, 0, 0},
    {"背景その3.bmp", 1, 0, 0, 0, 1, 0, 0, 0},
    {"背景その4.bmp", 1, 0, 0, 0, 1, 0, 0, 0},
    {"背景その5.bmp", 1, 0, 0, 0, 1, 0, 0, 0},
    {"背景その6.bmp", 1, 0, 0, 0, 1, 0, 0, 0},
    {"背景その7.bmp", 1, 0, 0, 0, 1, 0, 0, 0},
    {"背景その8.bmp", 1, 0, 0, 0, 1, 0, 0, 0},
    {"E", 1, 1, 0, 0, 0, 0, 256, 960},
    {"E", 1, 1, 0, 0, 0, 0, 256, 960},
    {"E", 1, 1, 0, 0, 0, 0, 640, 480},
    {"E", 0, 1, 0, 0, 0, 0, 640, 480},
    {"E", 1, 0, 0, 0, 0, 0, 640, 480},
    {"E", 1, 1, 0, 1, 0, 0, 640, 480},
    {"E", 1, 0, 2, 0, 0, 0, 1024, 1024},
    {"E", 1, 1, 1, 0, 0, 0, 1024, 1024},
};

struct cBmpFileTableInit {
    cBmpFileTableInit()
    {
        // Fills the exported table with the built-in rows.
        SetBmpFileTable(g_BmpFileTable);
        // All three records are given a colour key.
        for (DDSURFACEINFO& info : g_EmptyPicInfo) info.bColorKey = 1;
    }
};

}  // namespace

DDSURFACEDATA g_Picture[PICTURE_COUNT];
DDSURFACEINFO g_BmpFileTable[PICTURE_COUNT];
DDSURFACEINFO g_EmptyPicInfo[3];

void SetBmpFileTable(DDSURFACEINFO* lpTable)
{
    for (int i = 0; i < PICTURE_COUNT; ++i) {
        const PICTUREROW& r = PICTURE_ROWS[i];
        // The two zero arguments fill fields that the rows do not carry.
        lpTable[i].Set(r.szFile, r.bColorKey, r.nDDMemType, r.nDTMemType, r.bAlias, 0, r.bOptional, r.nMirrorW, 0,
                       r.nWidth, r.nHeight);
    }
}

namespace {
// It is defined after the tables it fills, so in-order initialisation within this file constructs
// them before its constructor runs.
const cBmpFileTableInit s_TableInit;
}  // namespace
