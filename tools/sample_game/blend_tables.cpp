#include "blend_tables.h"

#include "core/format.h"
#include "game_files.h"

#include <vector>

namespace {

// A mix may land on any colour that stays put: not the transparent colour,
// not the colours the device animates, not the rotating ones.
bool IsBlendResult(int i) { return (i >= 10 && i < PAL_CYCLE_FIRST) || i >= PAL_FRAME; }

uint8_t Nearest(const cPaletteColors& colors, const std::vector<int>& vecCandidate, int r, int g, int b)
{
    int nBest = vecCandidate.front();
    int nBestDist = 1 << 30;
    for (int i : vecCandidate) {
        const cRgb& c = colors[static_cast<size_t>(i)];
        const int dr = c.r - r, dg = c.g - g, db = c.b - b;
        const int d = dr * dr + dg * dg + db * db;
        if (d < nBestDist) {
            nBestDist = d;
            nBest = i;
        }
    }
    return static_cast<uint8_t>(nBest);
}

}  // namespace

std::string BuildBlendTable(const cPaletteColors& colors)
{
    std::vector<int> vecCandidate;
    for (int i = 0; i < 256; ++i)
        if (IsBlendResult(i)) vecCandidate.push_back(i);
    std::string table(BLEND_TABLE_BYTES, '\0');
    // The mix is the same either way round: work out one half and mirror it.
    for (int row = 0; row < 256; ++row) {
        for (int col = row; col < 256; ++col) {
            const cRgb& a = colors[static_cast<size_t>(row)];
            const cRgb& b = colors[static_cast<size_t>(col)];
            const uint8_t n = Nearest(colors, vecCandidate, (a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2);
            table[static_cast<size_t>(row) * 256 + static_cast<size_t>(col)] = static_cast<char>(n);
            table[static_cast<size_t>(col) * 256 + static_cast<size_t>(row)] = static_cast<char>(n);
        }
    }
    return table;
}

std::string BlendTablePath(int nSet)
{
    std::string strPath;
    Format(strPath, "bmp\\hbt\\hbt%02d.dat", nSet);
    return strPath;
}

void WriteBlendTables()
{
    for (int n = 0; n < PALETTE_SETS; ++n) WriteGameFile(BlendTablePath(n), BuildBlendTable(PaletteOfSet(n)));
}
