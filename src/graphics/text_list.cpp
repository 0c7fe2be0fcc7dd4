#include "graphics/text_list.h"

#include "core/checked_access.h"
#include "core/sjis.h"
#include "data/system_record.h"
#include "graphics/dd_display.h"
#include "graphics/font.h"

#include <algorithm>
#include <string>

namespace {

// The font's format buffer holds this many bytes of text.
constexpr size_t TEXT_LIMIT = 511;

// Appends as much of the line as fits, never half a double-byte character.
void AppendCut(std::string& out, const std::string& line)
{
    for (size_t i = 0; i < line.size() && out.size() < TEXT_LIMIT;) {
        const size_t n = IsSjisDoubleByte(line.c_str() + i) ? 2 : 1;
        if (out.size() + n > TEXT_LIMIT) break;
        out.append(line, i, n);
        i += n;
    }
}

}  // namespace

void DrawTextList(int32_t x, int32_t y, int32_t nFirst, int32_t nCount, int32_t bCursor)
{
    if (nCount <= 0) return;
    std::string strText;
    int32_t nWidest = 0;
    for (int32_t i = 0; i < nCount; ++i) {
        const std::string& s = CheckedAt(g_System.m_vecText, nFirst + i);
        nWidest = std::max(nWidest, static_cast<int32_t>(CountSjisChars(s.c_str())));
        AppendCut(strText, (bCursor ? " " : "") + s + "\n");
    }
    // Drawn as it stands: a '%' in a text is shown, not taken as a format.
    g_Font[1].DrawWindowText(&g_BackBuffer, x, y, (nWidest + (bCursor ? 1 : 0)) * 16, nCount * 16, strText.c_str(), 0);
}
