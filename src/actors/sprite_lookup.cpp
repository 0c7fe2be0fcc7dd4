/*
 * Maps a sheet kind, graphic number and frame to the built-in or own picture and the cell a sprite
 * or icon is drawn from. SelectSprite fills a cDrawSource with up to four candidate pictures: the
 * first set and its second-set copy, for the actor's facing and then for the other facing. It then
 * picks the pair the current back end draws from. SelectSpriteSheets and AltSheetIndex make the
 * same first-or-second-set choice for single pictures. All three read the same Direct3D flag and
 * video-stretch setting, so a change there should be followed by a call to SelectSpriteSheets.
 */
#include "actors/sprite_lookup.h"

#include "actors/actor.h"
#include "data/database.h"
#include "graphics/dd_display.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_pictures.h"
#include "graphics/dd_surface_pools.h"
#include "shell/system_ini.h"

// Defaults used until SelectSpriteSheets first runs; they match its result for a back end that
// neither uses Direct3D nor stretches in video memory.
int g_nScaledMarkPic = PICTURE_MARK2;
int g_nCharaEffectWorkPic = PICTURE_WORK_EFFECT;
int g_nCharaWorkPic2 = PICTURE_WORK_CHARA;

namespace {

// The blitter with stretching in video memory draws from the first set.
bool StretchFromFirstSet()
{
    return !g_bDirect3D && g_SystemIni.m_nDDVideoStretch;
}

DDSURFACEDATA* Picture(int n)
{
    if (n < 0 || n >= PICTURE_COUNT) return nullptr;
    return &g_Picture[n];
}

// Picture k of own-picture entry g (entries counted from 1).
DDSURFACEDATA* OwnPicture(int g, int k)
{
    // Each own-picture entry owns four consecutive pictures: two facings and their second-set
    // copies. For example, g = 2, k = 3 gives index 7; the 64-bit sum cannot overflow for any int
    // g.
    const long long nIndex = 4LL * (g - 1) + k;
    if (g < 1 || nIndex >= static_cast<long long>(g_CharaExcPics.size())) return nullptr;
    return &g_CharaExcPics[static_cast<size_t>(nIndex)];
}

// A cell of size nSize at (x, y) lies inside the picture; a picture not
// created yet has no size to hold it to.
bool CellInside(const DDSURFACEDATA* pPic, int x, int y, int nSize)
{
    if (x < 0 || y < 0) return false;
    // Only a picture with no width and no height counts as not created; one that has just one zero
    // side holds no cell.
    if (pPic->nWidth <= 0 && pPic->nHeight <= 0) return true;
    return x + nSize <= pPic->nWidth && y + nSize <= pPic->nHeight;
}

// A character cell starts on its sheet. A sheet that did not load (the
// optional second to eighth sheets) has no size, so it holds no cell.
bool CellOnSheet(const DDSURFACEDATA* pPic, int x, int y)
{
    // Only the cell's top-left corner is tested, not its far edges.
    return x >= 0 && y >= 0 && x < pPic->nWidth && y < pPic->nHeight;
}

// Cell f of an own-picture entry: its source and its size in pixels.
struct cOwnCell {
    int x, y, nSize;
};

cOwnCell OwnCell(const cEdBmpCharaExc& entry, int f)
{
    // A large cell spans m blocks of 32 pixels, so a 512-pixel row holds 16 / m cells. For
    // example, m = 2 and f = 10 give 8 per row, source (128, 64) and size 64.
    const int m = entry.m_bLargeCell ? entry.GetCellBlocks() : 1;
    const int nPerRow = 16 / m;
    return cOwnCell{(f % nPerRow) * m * 32, (f / nPerRow) * m * 32, m * 32};
}

const cEdBmpCharaExc* OwnEntry(int g)
{
    // Unlike OwnPicture, the entry is indexed by g itself, so entry 0 is never used.
    if (g < 1 || static_cast<size_t>(g) >= g_Database.m_vecBmpCharaExc.size()) return nullptr;
    return &g_Database.m_vecBmpCharaExc[static_cast<size_t>(g)];
}

// A sheet that does not depend on the facing: the picture and its copy in
// the second set for both facings.
int SelectOneSheet(cDrawSource& src, int nPicture, int nCopy, int x, int y)
{
    src.apCand[0] = src.apCand[2] = Picture(nPicture);
    src.apCand[1] = src.apCand[3] = Picture(nCopy);
    src.nSrcX = x;
    src.nSrcY = y;
    // Only the first candidate's size is checked; the second-set copy is assumed to match it.
    return CellInside(src.apCand[0], x, y, 32);
}

int SelectCharaSheet(cDrawSource& src, int nMode, int g, int nFrame, const cActor* pActor, int nColumn)
{
    // Each sheet holds 15 rows of 32 pixels and is a pair of pictures, one per facing.
    const int nSheet = g / 15;
    if (g < 0 || nSheet >= PICTURE_CHARA_SHEETS) return 0;
    const int s = PICTURE_CHARA_FIRST + 2 * nSheet;
    if (nMode == SPRITE_FACING && pActor) {
        const int nDir = pActor->m_nDir ? 1 : 0;
        src.apCand[0] = Picture(s + nDir);
        src.apCand[1] = Picture(s + nDir + PICTURE_SECOND_SET);
        src.apCand[2] = Picture(s + 1 - nDir);
        src.apCand[3] = Picture(s + 1 - nDir + PICTURE_SECOND_SET);
        // The column offset moves along the row, for example to an animation column of the facing
        // picture.
        src.nSrcX = (nFrame + nColumn) * 32;
    } else {
        // Without a facing, frames 20 and above come from the pair's second picture. For example,
        // frame 23 gives picture s + 1 and x = 23 * 32 - 640 = 96. The other-facing candidates
        // stay null.
        const int c1 = nFrame >= 20 ? s + 1 : s;
        src.apCand[0] = Picture(c1);
        src.apCand[1] = Picture(c1 + PICTURE_SECOND_SET);
        src.nSrcX = nFrame >= 20 ? nFrame * 32 - 640 : nFrame * 32;
    }
    src.nSrcY = (g % 15) * 32;
    // A cell off its sheet shows the first cell of the first sheet.
    if (!CellOnSheet(src.apCand[0], src.nSrcX, src.nSrcY)) {
        src.apCand[0] = src.apCand[2] = Picture(PICTURE_CHARA_FIRST);
        src.apCand[1] = src.apCand[3] = Picture(PICTURE_CHARA_FIRST + PICTURE_SECOND_SET);
        src.nSrcX = src.nSrcY = 0;
    }
    // A character sheet never fails once g is in range, because of the fallback above.
    return 1;
}

int SelectOwnPicture(cDrawSource& src, int nMode, int g, int nFrame, const cActor* pActor, int nColumn)
{
    const cEdBmpCharaExc* pEntry = OwnEntry(g);
    if (!pEntry) return 0;
    int f = nFrame;
    if (nMode == SPRITE_FACING && pActor) {
        const int nDir = pActor->m_nDir ? 1 : 0;
        src.apCand[0] = OwnPicture(g, nDir);
        src.apCand[1] = OwnPicture(g, nDir + 2);
        src.apCand[2] = OwnPicture(g, 1 - nDir);
        src.apCand[3] = OwnPicture(g, 3 - nDir);
        f += nColumn;
    } else {
        src.apCand[0] = OwnPicture(g, 0);
        src.apCand[1] = OwnPicture(g, 2);
    }
    // The cell size is stored before the frame check, but a failure return resets all of src in
    // SelectSprite.
    src.bBigCell = pEntry->m_bLargeCell;
    src.nCellMul = pEntry->GetCellBlocks();
    if (f < 0) return 0;
    const cOwnCell cell = OwnCell(*pEntry, f);
    src.nSrcX = cell.x;
    src.nSrcY = cell.y;
    return src.apCand[0] != nullptr && CellInside(src.apCand[0], cell.x, cell.y, cell.nSize);
}

}  // namespace

void SelectSpriteSheets()
{
    const bool bStretch = StretchFromFirstSet();
    g_nScaledMarkPic = bStretch ? PICTURE_MARK : PICTURE_MARK2;
    g_nCharaEffectWorkPic = bStretch ? PICTURE_WORK_EFFECT_DD : PICTURE_WORK_EFFECT;
    g_nCharaWorkPic2 = g_bDirect3D ? PICTURE_WORK_CHARA : PICTURE_WORK_EFFECT;
}

int SelectSprite(cDrawSource& src, int nMode, int nSheetKind, int nGraphic, int nFrame, const cActor* pActor,
                 int nColumn)
{
    // Resetting first keeps no value from a previous frame in a field that the chosen branch does
    // not set.
    src = cDrawSource{};
    const int g = nGraphic;
    const bool bFacing = nMode == SPRITE_FACING && pActor;
    const int nDir = bFacing && pActor->m_nDir ? 1 : 0;
    int bOk = 0;
    switch (nSheetKind) {
    case SHEET_BLOCK:
        bOk = SelectOneSheet(src, PICTURE_BLOCK, PICTURE_BLOCK2, (g / 15) * 32, (g % 15) * 32);
        break;
    case SHEET_CHARA:
        bOk = SelectCharaSheet(src, nMode, g, nFrame, pActor, nColumn);
        break;
    case SHEET_ITEM:
        // Item columns are 64 pixels wide; only item mode adds its 32-pixel second column.
        bOk = SelectOneSheet(src, PICTURE_ITEM, PICTURE_ITEM2, (g / 15) * 64 + (nMode == SPRITE_ITEM ? nColumn * 32 : 0),
                             (g % 15) * 32);
        break;
    case SHEET_SHOT:
        // Shots have no second-set copy, so both candidates of a facing point to one picture.
        // Without a facing, the other-facing pair stays null.
        src.apCand[0] = src.apCand[1] = Picture(PICTURE_SHOT_SHEET + nDir);
        if (bFacing) src.apCand[2] = src.apCand[3] = Picture(PICTURE_SHOT_SHEET + 1 - nDir);
        src.nSrcX = (g / 30) * 64;
        src.nSrcY = (g % 30) * 32;
        bOk = CellInside(src.apCand[0], src.nSrcX, src.nSrcY, 32);
        break;
    case SHEET_OWN:
        bOk = SelectOwnPicture(src, nMode, g, nFrame, pActor, nColumn);
        break;
    default:
        break;
    }
    if (!bOk) {
        // A failed lookup leaves no partial candidate that a caller could draw from.
        src = cDrawSource{};
        return 0;
    }
    // The chosen pair is the first-set or second-set picture of each facing; without a facing the
    // second chosen entry can be null.
    if (StretchFromFirstSet()) {
        src.apChosen[0] = src.apCand[0];
        src.apChosen[1] = src.apCand[2];
    } else {
        src.apChosen[0] = src.apCand[1];
        src.apChosen[1] = src.apCand[3];
    }
    return 1;
}

void DrawIcon(DDSURFACEDATA* pSurface, int x, int y, int nSheetKind, int nGraphic, int nFrame)
{
    const int g = nGraphic;
    switch (nSheetKind) {
    case SHEET_BLOCK:
        // Icons shrink 32-pixel cells to 16 from the second-set pictures; items instead take a
        // 16-pixel row of the mini sheet, unscaled.
        DDBltStretch(pSurface, x, y, 16, 16, Picture(PICTURE_BLOCK2), (g / 15) * 32, (g % 15) * 32, 32, 32, 1);
        break;
    case SHEET_CHARA: {
        DDSURFACEDATA* pPic = g >= 0 ? Picture(PICTURE_CHARA_FIRST + PICTURE_SECOND_SET + 2 * (g / 15)) : nullptr;
        if (g / 15 >= PICTURE_CHARA_SHEETS) pPic = nullptr;
        if (pPic) DDBltStretch(pSurface, x, y, 16, 16, pPic, nFrame * 32, (g % 15) * 32, 32, 32, 1);
        break;
    }
    case SHEET_ITEM:
        DDBlt(pSurface, x, y, 16, 16, Picture(PICTURE_ITEM_MINI), (g / 15) * 32, (g % 15) * 16, 1);
        break;
    case SHEET_SHOT:
        DDBltStretch(pSurface, x, y, 16, 16, Picture(PICTURE_SHOT_SHEET), (g / 30) * 64, (g % 30) * 32, 32, 32, 1);
        break;
    case SHEET_OWN: {
        const cEdBmpCharaExc* pEntry = OwnEntry(g);
        DDSURFACEDATA* pPic = OwnPicture(g, 2);
        if (!pEntry || !pPic || nFrame < 0) break;
        const cOwnCell cell = OwnCell(*pEntry, nFrame);
        DDBltStretch(pSurface, x, y, 16, 16, pPic, cell.x, cell.y, cell.nSize, cell.nSize, 1);
        break;
    }
    default:
        break;
    }
}

int AltSheetIndex(int n, int bAlt)
{
    // Under Direct3D the number is returned unchanged. Otherwise bAlt selects the preferred set,
    // and the other set is used only when the preferred picture has no surface memory. For
    // example, AltSheetIndex(n, 1) returns n + 18 when that copy is loaded and n when it is not.
    if (g_bDirect3D) return n;
    const auto bHasSurface = [](int k) {
        const DDSURFACEDATA* pPic = Picture(k);
        return pPic && pPic->lpDDS && pPic->lpDDS->lpSurface;
    };
    if (!bAlt) return bHasSurface(n) ? n : n + PICTURE_SECOND_SET;
    return bHasSurface(n + PICTURE_SECOND_SET) ? n + PICTURE_SECOND_SET : n;
}
