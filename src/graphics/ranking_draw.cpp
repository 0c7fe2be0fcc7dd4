#include "graphics/ranking_draw.h"

#include "core/checked_access.h"
#include "core/format.h"
#include "core/sjis.h"
#include "data/game_link.h"
#include "data/system_record.h"
#include "data/system_texts.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_pictures.h"
#include "graphics/font.h"

#include <algorithm>

int32_t g_bRankingEnglish = 0;

namespace {

constexpr int ROW_HEIGHT = 16, COLUMN_WIDTH = 16;
// The box lies one pixel in from the table's corner; its frame goes around it.
constexpr int BOX_INSET = 1, BOX_WIDTH = 270, BOX_HEIGHT = 350;
// The value column: where a time and row 0's number start.
constexpr int VALUE_COLUMN = 144;
// The cursor cell of the accessory picture.
constexpr int CURSOR_PICTURE = 49, CURSOR_X = 16, CURSOR_Y = 48, CURSOR_SIZE = 16;

// Digits with at least two places, the sign in front.
std::string TwoPlaces(int nValue)
{
    const int n = std::max(2, CountDigits(nValue));
    long long m = nValue < 0 ? -static_cast<long long>(nValue) : nValue;
    std::string s;
    for (int i = 0; i < n; ++i) {
        s.insert(s.begin(), static_cast<char>('0' + m % 10));
        m /= 10;
    }
    return nValue < 0 ? "-" + s : s;
}

// Where a clear time starts: in the value column. Eight characters from
// there end in the cell that holds the box's right frame, and a glyph
// leaves the right columns of its cell empty, so the frame stays whole. A
// longer time (a hundred minutes or more) would run through the frame; it
// starts as many cells further left as it is longer, ending in that cell.
int TimeLeft(int x, int nChars, int nFrameWidth)
{
    return std::min(x + VALUE_COLUMN, x + BOX_INSET + BOX_WIDTH + nFrameWidth - COLUMN_WIDTH * nChars);
}

// Letters of names and English captions stay letters.
template <class F>
void WithoutSymbols(Font& font, F draw)
{
    if (g_System.m_bFontSymbols) font.bSymbols = 0;
    draw();
    if (g_System.m_bFontSymbols) font.bSymbols = 1;
}

}  // namespace

void FormatTime(std::string& out, int nValue)
{
    const int t = nValue / 100;
    std::string strHundredths;
    FormatNumber(strHundredths, nValue % 100, 2, 1, 0);
    Format(out, "%s:%s.%s", TwoPlaces(t / 60).c_str(), TwoPlaces(t % 60).c_str(), strHundredths.c_str());
}

int CountIntEqual(const std::vector<int>& vec, int nValue)
{
    return static_cast<int>(std::count(vec.begin(), vec.end(), nValue));
}

int DrawRanking(cRanking& ranking, DDSURFACEDATA* lpSD, int x, int y, int nKind, int nCursor)
{
    return DrawRankingTable(ranking.TableOf(nKind), lpSD, x, y, nKind, nCursor);
}

int DrawRankingTable(const cRankingTable& table, DDSURFACEDATA* lpSD, int x, int y, int nKind, int nCursor)
{
    Font& font = g_Font[1];
    font.DrawWindow(lpSD, x + BOX_INSET, y + BOX_INSET, BOX_WIDTH, BOX_HEIGHT);
    const std::string& strKind = CheckedAt(g_System.m_vecText, TEXT_RANKING_SCORE + nKind);
    if (g_bRankingEnglish)
        WithoutSymbols(font, [&] { font.DrawTextF(lpSD, x, y, "Ranking     %s", strKind.c_str()); });
    else
        font.DrawTextF(lpSD, x, y, "ランキング    %s", strKind.c_str());

    const bool bTime = nKind == RANKING_CLEAR_TIME;
    // A table without rows draws none, so needs no width.
    const int w = bTime || table.m_vecEntry.empty() ? 0 : CountDigits(table.m_vecEntry.front().m_nValue);
    const int nRows = static_cast<int>(table.m_vecEntry.size());
    for (int i = 0; i < nRows; ++i) {
        const cRankingEntry& e = table.m_vecEntry[static_cast<size_t>(i)];
        if (!e.m_bUsed) continue;
        const int yi = y + ROW_HEIGHT * (i + 1);
        font.DrawTextF(lpSD, x + 16, yi, "%d", i + 1);
        WithoutSymbols(font, [&] { font.DrawTextF(lpSD, x + 64, yi, "%s", e.m_strName.c_str()); });
        if (bTime) {
            std::string strTime;
            FormatTime(strTime, e.m_nValue);
            const int nLeft = TimeLeft(x, CountSjisChars(strTime.c_str()), font.nFrameWidth);
            font.DrawTextF(lpSD, nLeft, yi, "%s", strTime.c_str());
        } else {
            font.DrawTextF(lpSD, x + (w - CountDigits(e.m_nValue) + 9) * COLUMN_WIDTH, yi, "%d", e.m_nValue);
        }
    }
    if (g_System.CountRankingKinds(GetGameLink().GetGameMode()) >= 2) {
        const std::string& strHint = CheckedAt(g_System.m_vecText, TEXT_RANKING_SWITCH);
        font.DrawText(lpSD, x + 136 - 8 * CountSjisChars(strHint.c_str()), y + ROW_HEIGHT * (nRows + 1),
                      strHint.c_str(), 0);
    }
    if (nCursor == -1) return -1;
    return DDBlt(lpSD, x, y + ROW_HEIGHT * (nCursor + 1), CURSOR_SIZE, CURSOR_SIZE, &g_Picture[CURSOR_PICTURE],
                 CURSOR_X, CURSOR_Y, 1);
}
