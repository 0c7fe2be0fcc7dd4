/*
 * Draws the save-slot list: one window sized for the requested rows, then per row a separator
 * under every row but the last, the slot's number and its save time.
 */
#include "graphics/save_slots_draw.h"

#include "graphics/font.h"

namespace {

constexpr int SLOT_LIST_WIDTH = 320, ROW_HEIGHT = 16, LINE_PAL = 240;

}  // namespace

void DrawDate(const cSaveSlot& slot, DDSURFACEDATA* lpSD, int x, int y)
{
    if (!slot.m_bExists || !slot.m_bReadable) return;
    const SYSTEMTIME& t = slot.m_stSaveTime;
    g_Font[1].DrawTextF(lpSD, x, y, "%04d/%02d/%02d %02d:%02d\n", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute);
}

void DrawSaveSlots(DDSURFACEDATA* lpSD, int x, int y, std::vector<cSaveSlot>& vecSlots, int nFirst, int nCount)
{
    if (nCount <= 0) return;
    g_Font[1].DrawWindow(lpSD, x, y, SLOT_LIST_WIDTH, nCount * ROW_HEIGHT);
    for (int r = 0; r < nCount; ++r) {
        const int yr = y + ROW_HEIGHT * r;
        const int nSlot = nFirst + r;
        // The rows, and the lines between them, end with the list.
        if (nSlot >= static_cast<int>(vecSlots.size())) break;
        if (r != nCount - 1) DDFillRect(lpSD, x, yr + ROW_HEIGHT - 1, SLOT_LIST_WIDTH, 1, LINE_PAL);
        // A negative slot keeps its row and separator blank; first -1 and count 3 show slots 1 and
        // 2 in rows 1 and 2.
        if (nSlot < 0) continue;
        g_Font[1].DrawTextF(lpSD, x + 16, yr, "%d", nSlot + 1);
        DrawDate(vecSlots[static_cast<size_t>(nSlot)], lpSD, x + 64, yr);
    }
}
