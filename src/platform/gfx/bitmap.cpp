/*
 * Decodes bitmap files held in memory into a Bitmap of palette indices or 0x00RRGGBB pixels, and
 * writes plain 24-bit bitmaps. DecodeBitmap runs ReadHeader to check the file and info header,
 * ReadColorTable for bit counts up to 8, then either DecodeRle or a row loop that unpacks each bit
 * count and scales masked channels through Channel. Decoded rows are stored top row first,
 * whatever order the file uses. LoadBitmapFile and ReadBitmapSize feed it from disk; the size
 * query reads only the first HEADER_PEEK_BYTES. Failures return false with a reason set through
 * Fail.
 */
#include "platform/gfx/bitmap.h"

#include "platform/win/file_ops.h"

#include <bit>
#include <cstring>
#include <fstream>

namespace platform::gfx {

namespace {

// The size limit handed to ReadWholeFile, 512 MiB.
constexpr std::uint64_t MAX_FILE_BYTES = 512ull << 20;
// Enough for the largest header with its masks.
constexpr size_t HEADER_PEEK_BYTES = 14 + 256 + 12;
enum : std::uint32_t { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3, BI_ALPHABITFIELDS = 6 };

// Unaligned reads through memcpy, in host byte order; callers must already know that at + 4 (or at
// + 2 for U16) lies within d.
std::uint32_t U32(std::string_view d, size_t at)
{
    std::uint32_t v;
    std::memcpy(&v, d.data() + at, 4);
    return v;
}
std::uint16_t U16(std::string_view d, size_t at)
{
    std::uint16_t v;
    std::memcpy(&v, d.data() + at, 2);
    return v;
}

// Stores the reason only when the caller asked for one, so each failure path is a single return
// statement.
bool Fail(std::string* why, const char* text)
{
    if (why) *why = text;
    return false;
}

// Header fields as ReadHeader found them; height is kept positive, with topDown holding the sign
// it had in the file.
struct Header {
    std::uint32_t offBits = 0, headerSize = 0, compression = BI_RGB, colorsUsed = 0;
    int width = 0, height = 0, bitCount = 0;
    bool topDown = false;
    std::uint32_t masks[3] = {0, 0, 0};
};

// Accepts a 12-byte core header with 16-bit sizes and no compression, or an info header of 40 to
// 256 bytes. The first 26 bytes cover the core header, and a longer header is checked against 14 +
// headerSize before fields up to offset 50 are read.
bool ReadHeader(std::string_view d, Header* h, std::string* why)
{
    if (d.size() < 26 || d[0] != 'B' || d[1] != 'M') return Fail(why, "not a bitmap file");
    h->offBits = U32(d, 10);
    h->headerSize = U32(d, 14);
    if (h->headerSize == 12) {
        h->width = U16(d, 18);
        h->height = U16(d, 20);
        h->bitCount = U16(d, 24);
    } else if (h->headerSize >= 40 && h->headerSize <= 256) {
        if (d.size() < 14 + size_t{h->headerSize}) return Fail(why, "bitmap header cut short");
        const auto w = static_cast<std::int32_t>(U32(d, 18));
        const auto ht = static_cast<std::int32_t>(U32(d, 22));
        h->bitCount = U16(d, 28);
        h->compression = U32(d, 30);
        h->colorsUsed = U32(d, 46);
        // INT32_MIN is refused because negating it would overflow int.
        if (w <= 0 || ht == 0 || ht == INT32_MIN) return Fail(why, "bitmap size out of range");
        h->width = w;
        h->topDown = ht < 0;
        h->height = ht < 0 ? -ht : ht;
        if (h->compression == BI_BITFIELDS || h->compression == BI_ALPHABITFIELDS) {
            const size_t at = 54;  // right behind the 40-byte header, in every header version
            if (d.size() < at + 12) return Fail(why, "bitmap masks cut short");
            for (int i = 0; i < 3; ++i) h->masks[i] = U32(d, at + 4 * static_cast<size_t>(i));
        }
    } else {
        return Fail(why, "unknown bitmap header");
    }
    if (h->width <= 0 || h->height <= 0) return Fail(why, "bitmap size out of range");
    // The product is taken in long long so it stays exact; 8192 × 8192 = 2^26 pixels is accepted,
    // one row more is not.
    if (static_cast<long long>(h->width) * h->height > MAX_BITMAP_PIXELS) return Fail(why, "bitmap too large");
    switch (h->bitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return Fail(why, "unsupported bit count");
    }
    // Run-length coding is only taken with its own bit count, and masks only with 16 or 32 bits;
    // any other compression fails.
    const bool rleOk = (h->compression == BI_RLE8 && h->bitCount == 8) || (h->compression == BI_RLE4 && h->bitCount == 4);
    const bool maskOk = (h->compression == BI_BITFIELDS || h->compression == BI_ALPHABITFIELDS) &&
                        (h->bitCount == 16 || h->bitCount == 32);
    if (h->compression != BI_RGB && !rleOk && !maskOk) return Fail(why, "unsupported compression");
    // DecodeRle writes rows from the bottom up, so a negative height with run-length data is
    // refused.
    if (rleOk && h->topDown) return Fail(why, "top-down run-length bitmap");
    return true;
}

// Copies palette entries (3 bytes in core headers, 4 otherwise, blue first) as 0x00RRGGBB. The
// count is colorsUsed or 2^bitCount, capped at 256 and at the bytes between the header end and
// offBits, or the file end when offBits does not lie past the header. Example: 8 bits, colorsUsed
// 0, 40-byte header, offBits 1078: the table starts at 54 and 256 entries of 4 bytes fit exactly.
// Indices past a short table show as black in Rgb.
void ReadColorTable(std::string_view d, const Header& h, Bitmap* bmp)
{
    if (h.bitCount > 8) return;
    const size_t entrySize = h.headerSize == 12 ? 3 : 4;
    size_t at = 14 + size_t{h.headerSize};
    size_t count = h.colorsUsed ? h.colorsUsed : (size_t{1} << h.bitCount);
    if (count > 256) count = 256;
    const size_t end = h.offBits > at ? std::min<size_t>(h.offBits, d.size()) : d.size();
    if (at < end) count = std::min(count, (end - at) / entrySize);
    else count = 0;
    bmp->colorTable.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(d.data() + at + i * entrySize);
        bmp->colorTable[i] = (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
    }
}

// Scales one masked channel to 0–255 with rounding. Example: mask 0x7C00 gives shift 10 and max
// 31, so a raw value of 16 becomes (16 × 255 + 15) / 31 = 132. An empty mask yields 0 and an 8-bit
// mask passes the value through.
std::uint32_t Channel(std::uint32_t p, std::uint32_t mask)
{
    if (!mask) return 0;
    const int shift = std::countr_zero(mask);
    const std::uint32_t max = mask >> shift;
    const std::uint32_t v = (p & mask) >> shift;
    if (max == 255) return v;
    return static_cast<std::uint32_t>((std::uint64_t{v} * 255 + max / 2) / max);
}

// Decodes RLE8 or RLE4 starting at offBits; pixels no command reaches stay index 0. Every pixel
// goes through put, which drops anything outside the bitmap but still advances x, and line ends or
// moves that push y to the height end decoding as success.
bool DecodeRle(std::string_view d, const Header& h, Bitmap* bmp, std::string* why)
{
    bmp->indices.assign(static_cast<size_t>(bmp->width) * bmp->height, 0);
    const auto* p = reinterpret_cast<const std::uint8_t*>(d.data());
    size_t at = h.offBits;
    const size_t n = d.size();
    int x = 0, y = 0;  // y counts rows from the bottom
    const bool four = h.bitCount == 4;
    // Row y, counted from the bottom, lands at stored row height - 1 - y.
    auto put = [&](std::uint8_t v) {
        if (x < bmp->width && y < bmp->height)
            bmp->indices[static_cast<size_t>(bmp->height - 1 - y) * bmp->width + x] = v;
        ++x;
    };
    while (at + 1 < n) {
        const std::uint8_t count = p[at], value = p[at + 1];
        at += 2;
        if (count > 0) {
            // In RLE4 a run alternates the high and low nibble of its value byte, high nibble
            // first.
            for (int i = 0; i < count; ++i) put(four ? ((i & 1) ? value & 15 : value >> 4) : value);
            continue;
        }
        if (value == 0) {  // end of line
            x = 0;
            ++y;
        } else if (value == 1) {  // end of bitmap
            return true;
        } else if (value == 2) {  // move
            // A move needs its two offset bytes; without them the stream is treated as ended.
            if (at + 1 >= n) break;
            x += p[at];
            y += p[at + 1];
            at += 2;
        } else {  // literal run
            // Literal runs are padded to an even byte count: RLE8 with 3 values reads 3 bytes and
            // skips 4; RLE4 with 3 values reads 2 bytes and skips 2.
            const size_t bytes = four ? (value + 1u) / 2 : value;
            if (at + bytes > n) return Fail(why, "run-length data cut short");
            for (int i = 0; i < value; ++i) {
                const std::uint8_t b = p[at + (four ? i / 2 : i)];
                put(four ? ((i & 1) ? b & 15 : b >> 4) : b);
            }
            at += (bytes + 1) & ~size_t{1};
        }
        if (y >= bmp->height) return true;
        if (x > bmp->width) x = bmp->width;  // runs past the row end draw nothing more
    }
    // A stream without its end mark keeps what it drew.
    return true;
}

}  // namespace

// x and y must lie inside the bitmap, since the computed index is used directly on the vectors.
std::uint32_t Bitmap::Rgb(int x, int y) const
{
    const size_t i = static_cast<size_t>(y) * width + x;
    if (!HasPalette()) return pixels[i];
    const std::uint8_t index = indices[i];
    return index < colorTable.size() ? colorTable[index] : 0;
}

// Decodes into a local Bitmap and moves it into out only on success, so a failed decode leaves
// *out unchanged.
bool DecodeBitmap(std::string_view d, Bitmap* out, std::string* why)
{
    Header h;
    if (!out || !ReadHeader(d, &h, why)) return false;
    Bitmap bmp;
    bmp.width = h.width;
    bmp.height = h.height;
    bmp.bitCount = h.bitCount;
    ReadColorTable(d, h, &bmp);
    if (h.offBits >= d.size()) return Fail(why, "bitmap without pixels");
    if (h.compression == BI_RLE8 || h.compression == BI_RLE4) {
        if (!DecodeRle(d, h, &bmp, why)) return false;
        *out = std::move(bmp);
        return true;
    }
    // Rows are padded to 4 bytes: width 5 at 24 bits is 15 bytes, stride 16; width 5 at 1 bit is 5
    // bits, stride 4.
    const size_t stride = (static_cast<size_t>(h.width) * h.bitCount + 31) / 32 * 4;
    // offBits < d.size() was checked above, so this subtraction cannot wrap.
    if (stride * h.height > d.size() - h.offBits) return Fail(why, "bitmap pixels cut short");
    std::uint32_t masks[3] = {h.masks[0], h.masks[1], h.masks[2]};
    // Uncompressed 16-bit pixels are 5-5-5, so fixed masks are used in place of the header's zero
    // masks.
    if (h.compression == BI_RGB && h.bitCount == 16) {
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    }
    // Uncompressed 32-bit pixels are taken as 0x00RRGGBB directly, with the top byte dropped.
    const bool useMasks = h.bitCount == 16 || (h.bitCount == 32 && h.compression != BI_RGB);
    if (h.bitCount <= 8) bmp.indices.resize(static_cast<size_t>(h.width) * h.height);
    else bmp.pixels.resize(static_cast<size_t>(h.width) * h.height);
    for (int row = 0; row < h.height; ++row) {
        // Bottom-up files store the bottom row first, so file row 0 goes to y = height - 1.
        const int y = h.topDown ? row : h.height - 1 - row;
        const auto* src = reinterpret_cast<const std::uint8_t*>(d.data() + h.offBits + stride * row);
        const size_t base = static_cast<size_t>(y) * h.width;
        for (int x = 0; x < h.width; ++x) {
            switch (h.bitCount) {
            // 1-bit pixels are read from the high bit down; 4-bit pixels put the left pixel in the
            // high nibble.
            case 1: bmp.indices[base + x] = (src[x >> 3] >> (7 - (x & 7))) & 1; break;
            case 4: bmp.indices[base + x] = (x & 1) ? src[x >> 1] & 15 : src[x >> 1] >> 4; break;
            case 8: bmp.indices[base + x] = src[x]; break;
            case 24:
                bmp.pixels[base + x] = (std::uint32_t{src[3 * x + 2]} << 16) | (std::uint32_t{src[3 * x + 1]} << 8) |
                                       src[3 * x];
                break;
            default: {
                std::uint32_t v;
                if (h.bitCount == 16) v = std::uint32_t{src[2 * x]} | (std::uint32_t{src[2 * x + 1]} << 8);
                else std::memcpy(&v, src + 4 * x, 4);
                bmp.pixels[base + x] = useMasks ? (Channel(v, masks[0]) << 16) | (Channel(v, masks[1]) << 8) |
                                                      Channel(v, masks[2])
                                                : v & 0x00FFFFFFu;
                break;
            }
            }
        }
    }
    *out = std::move(bmp);
    return true;
}

// Reads the whole file within MAX_FILE_BYTES, then decodes it from memory.
bool LoadBitmapFile(const std::filesystem::path& path, Bitmap* out, std::string* why)
{
    std::string data;
    if (!platform::ReadWholeFile(path, data, MAX_FILE_BYTES)) return Fail(why, "bitmap file cannot be read");
    return DecodeBitmap(data, out, why);
}

// A file shorter than HEADER_PEEK_BYTES is trimmed to what was read, so ReadHeader's own length
// checks reject a truncated header. Header fields and limits are checked as in DecodeBitmap, but
// the pixel data is not.
bool ReadBitmapSize(const std::filesystem::path& path, int* width, int* height)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string data(HEADER_PEEK_BYTES, '\0');
    in.read(data.data(), static_cast<std::streamsize>(data.size()));
    data.resize(static_cast<size_t>(in.gcount()));
    Header h;
    if (!ReadHeader(data, &h, nullptr)) return false;
    if (width) *width = h.width;
    if (height) *height = h.height;
    return true;
}

// Writes a 54-byte header (40-byte info header, one plane, 24 bits, no compression, positive
// height so rows run bottom-up) followed by rows padded to 4 bytes. rgb must hold width × height
// pixels; input row y goes to file row height - 1 - y, and header bytes not set stay zero.
std::string EncodeBitmap24(int width, int height, const std::vector<std::uint32_t>& rgb)
{
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    const size_t pixelBytes = stride * height;
    std::string out(54 + pixelBytes, '\0');
    auto put32 = [&](size_t at, std::uint32_t v) { std::memcpy(out.data() + at, &v, 4); };
    auto put16 = [&](size_t at, std::uint16_t v) { std::memcpy(out.data() + at, &v, 2); };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, static_cast<std::uint32_t>(out.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    put16(26, 1);
    put16(28, 24);
    put32(34, static_cast<std::uint32_t>(pixelBytes));
    for (int y = 0; y < height; ++y) {
        char* row = out.data() + 54 + stride * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = rgb[static_cast<size_t>(y) * width + x];
            row[3 * x] = static_cast<char>(c & 0xFF);
            row[3 * x + 1] = static_cast<char>((c >> 8) & 0xFF);
            row[3 * x + 2] = static_cast<char>((c >> 16) & 0xFF);
        }
    }
    return out;
}

}  // namespace platform::gfx
