#pragma once
// The demo's pictures, made by code and written as bitmap files into the
// current folder (bmp\...): a background, a sheet of blocks and sprites, and
// a font sheet of 8 x 16 cells.
bool WriteDemoPictures();
