#pragma once
// The drawing of every picture file the sample game holds, one function
// per file. The sizes and cell layouts are those the drawing code reads:
// block, item and mark sheets of 32-pixel cells numbered down the columns
// (15 to a column), character sheets of 20 frames a row, shots of 16-pixel
// cells two frames wide, the words and digits of the play screen, the menu
// symbols and gauges, the world map chips and node icons.
#include "canvas.h"

cCanvas PaintPaletteBitmap();
cCanvas PaintDebugFont();
cCanvas PaintBlocks();
cCanvas PaintCharacters();
// The character sheets 2 to 8, which the sample's characters do not use: one
// cell each, so that every sheet a stage loads is there.
cCanvas PaintSpareCharacters();
cCanvas PaintShots();
cCanvas PaintItems();
cCanvas PaintMiniItems();
cCanvas PaintMarks();
cCanvas PaintWindow();
cCanvas PaintStatusWindow();
cCanvas PaintTitle();
cCanvas PaintGameModes();
cCanvas PaintAccessories();
cCanvas PaintSymbols();
cCanvas PaintWords();
cCanvas PaintWorldMapChips();
cCanvas PaintWorldEvents();
cCanvas PaintWorldBack();
cCanvas PaintHills();
cCanvas PaintSwordLeft();
cCanvas PaintSwordRight();
cCanvas PaintHitEffect();
cCanvas PaintSign();

// The cell of graphic g in a sheet numbered down its columns, 15 cells a
// column, each nCellW x nCellH.
inline int SheetCellX(int g, int nCellW) { return (g / 15) * nCellW; }
inline int SheetCellY(int g, int nCellH) { return (g % 15) * nCellH; }
