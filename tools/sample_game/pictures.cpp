/*
 * Pairs each picture file path with the function that draws it, then writes them all.
 * WritePictures first walks the built-in picture table and throws cGenerateError naming the first
 * row, neither empty nor optional, that has no drawing in the list. Only after that check passes
 * does it paint each listed file, encode it as an 8-bit bitmap with the sample palette and write
 * it. The blend tables are written last. The list holds more than the built-in table, since
 * database and stage pictures are also listed, and it is written whole.
 */
#include "pictures.h"

#include "blend_tables.h"
#include "game_files.h"
#include "graphics/dd_pictures.h"
#include "painters.h"
#include "sample_names.h"

#include <cstring>

namespace {

// Character2 to Character8 share PaintSpareCharacters, so that painter runs once for each of those
// seven files.
const std::vector<cPictureFile> c_vecPictures = {
    {"bmp\\plt\\Palette.bmp", PaintPaletteBitmap},
    {"bmp\\Debug.bmp", PaintDebugFont},
    {"bmp\\Block.bmp", PaintBlocks},
    {"bmp\\Character1.bmp", PaintCharacters},
    {"bmp\\Character2.bmp", PaintSpareCharacters},
    {"bmp\\Character3.bmp", PaintSpareCharacters},
    {"bmp\\Character4.bmp", PaintSpareCharacters},
    {"bmp\\Character5.bmp", PaintSpareCharacters},
    {"bmp\\Character6.bmp", PaintSpareCharacters},
    {"bmp\\Character7.bmp", PaintSpareCharacters},
    {"bmp\\Character8.bmp", PaintSpareCharacters},
    {"bmp\\Shot.bmp", PaintShots},
    {"bmp\\Item.bmp", PaintItems},
    {"bmp\\Item_Mini.bmp", PaintMiniItems},
    {"bmp\\Mark.bmp", PaintMarks},
    {"bmp\\Window.bmp", PaintWindow},
    {"bmp\\StatusWindow.bmp", PaintStatusWindow},
    {"bmp\\Title.bmp", PaintTitle},
    {"bmp\\GameMode.bmp", PaintGameModes},
    {"bmp\\Accessory.bmp", PaintAccessories},
    {"bmp\\Symbol.bmp", PaintSymbols},
    {"bmp\\Word.bmp", PaintWords},
    {"bmp\\WorldMapChip.bmp", PaintWorldMapChips},
    {"bmp\\WorldEvent.bmp", PaintWorldEvents},
    {WORLD_BACK_PICTURE, PaintWorldBack},
    {HILLS_PICTURE, PaintHills},
    {SWORD_PICTURE_A, PaintSwordLeft},
    {SWORD_PICTURE_B, PaintSwordRight},
    {EFFECT_PICTURE, PaintHitEffect},
    {SIGN_PICTURE, PaintSign},
};

// Linear search by exact, case-sensitive comparison; the first matching entry wins, and nullptr
// means no drawing.
const cPictureFile* FindPicture(const char* szFile)
{
    for (const cPictureFile& p : c_vecPictures)
        if (std::strcmp(p.szFile, szFile) == 0) return &p;
    return nullptr;
}

// Rows created empty rather than loaded.
bool IsEmptyRow(const DDSURFACEINFO& info) { return std::strcmp(info.szFileName, "E") == 0; }

}  // namespace

const std::vector<cPictureFile>& SamplePictureFiles() { return c_vecPictures; }

void WritePictures()
{
    for (int i = 0; i < PICTURE_COUNT; ++i) {
        const DDSURFACEINFO& info = g_BmpFileTable[i];
        // Empty rows load no file, and optional rows may go without a drawing, so neither is
        // checked.
        if (IsEmptyRow(info) || info.bOptional) continue;
        if (!FindPicture(info.szFileName))
            throw cGenerateError(std::string("no drawing for the built-in picture ") + info.szFileName);
    }
    const cPaletteColors& colors = SamplePalette();
    // SamplePalette is fetched once and shared by every encoding, so all bitmaps use the same
    // colour indices.
    for (const cPictureFile& p : c_vecPictures) WriteGameFile(p.szFile, EncodeBitmap8(p.pfnPaint(), colors));
    WriteBlendTables();
}
