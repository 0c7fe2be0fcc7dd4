#pragma once
// Menus of the system record's texts: texts first .. first + count - 1 as
// one window of lines in the 16-pixel game font, with room for a cursor.
#include <cstdint>

void DrawTextList(int32_t x, int32_t y, int32_t nFirst, int32_t nCount, int32_t bCursor);
