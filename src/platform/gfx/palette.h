#pragma once
// A 256-entry display palette of the 2-D blitter's 8-bit modes.
#include <array>
#include <cstdint>

namespace platform::gfx {

struct PaletteEntry {
    std::uint8_t red = 0, green = 0, blue = 0, flags = 0;
};

class Palette {
public:
    Palette() = default;
    explicit Palette(const PaletteEntry* entries) { SetEntries(0, 256, entries); }

    // Copies count entries from first on; the range is cut to the palette.
    void SetEntries(int first, int count, const PaletteEntry* entries);
    void GetEntries(int first, int count, PaletteEntry* out) const;
    const PaletteEntry& Entry(int i) const { return m_entries[static_cast<unsigned>(i) & 255]; }
    // The entry as an opaque ARGB colour.
    std::uint32_t Argb(int i) const
    {
        const PaletteEntry& e = Entry(i);
        return 0xFF000000u | (std::uint32_t{e.red} << 16) | (std::uint32_t{e.green} << 8) | e.blue;
    }

private:
    std::array<PaletteEntry, 256> m_entries{};
};

}  // namespace platform::gfx
