/*
 * Copies ranges of the 256-entry table in and out; a null buffer, a non-positive count or a start
 * outside 0..255 does nothing.
 */
#include "platform/gfx/palette.h"

#include <algorithm>

namespace platform::gfx {

void Palette::SetEntries(int first, int count, const PaletteEntry* entries)
{
    if (!entries || first < 0 || count <= 0 || first >= 256) return;
    // A range past the end is cut: first 250, count 10 copies 6.
    count = std::min(count, 256 - first);
    std::copy(entries, entries + count, m_entries.begin() + first);
}

void Palette::GetEntries(int first, int count, PaletteEntry* out) const
{
    if (!out || first < 0 || count <= 0 || first >= 256) return;
    count = std::min(count, 256 - first);
    std::copy(m_entries.begin() + first, m_entries.begin() + first + count, out);
}

}  // namespace platform::gfx
