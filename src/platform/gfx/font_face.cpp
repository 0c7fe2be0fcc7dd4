/*
 * Turns a face name given in CP932 into monochrome glyph masks for Shift-JIS text. OpenFontGlyphs
 * converts the name to UTF-8, MapFaceName swaps listed names for installed families, and
 * MatchFontFile asks fontconfig for a file. FontGlyphs opens that file with FreeType, converts
 * each one- or two-byte character through iconv, renders it, clips it to the line and caches the
 * mask by its bytes. Fontconfig is set up once per process, either by the first match or earlier
 * on FontConfigPreload's thread.
 */
#include "platform/gfx/font_face.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <iconv.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <unordered_map>

namespace platform::gfx {
namespace {

// The faces of the system's font table that games name, and the installed
// Japanese fonts of the same kind.
struct FACEMAP {
    // Name as the game gives it, compared after conversion to UTF-8.
    const char* face;
    const char* family;
    // Adds monospace spacing to the request.
    bool fixedPitch;
};
const FACEMAP FACES[] = {
    {"ＭＳ ゴシック", "IPAGothic", true},
    {"ＭＳ Ｐゴシック", "IPAPGothic", false},
    {"MS UI Gothic", "IPAPGothic", false},
    {"ＭＳ 明朝", "IPAMincho", true},
    {"ＭＳ Ｐ明朝", "IPAPMincho", false},
    {"", "IPAGothic", true},
};

void InitFontconfig()
{
    static std::once_flag s_Once;
    // Its configuration is given back at exit, so nothing of it is left
    // behind for a leak check to find.
    std::call_once(s_Once, [] {
        if (FcInit()) std::atexit(FcFini);
    });
}

// First byte of a two-byte CP932 character.
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

class FontGlyphs final : public GlyphSource {
public:
    ~FontGlyphs() override
    {
        // Each handle is freed only if Open got that far; the face goes before the library it came
        // from.
        if (m_cd != reinterpret_cast<iconv_t>(-1)) iconv_close(m_cd);
        if (m_face) FT_Done_Face(m_face);
        if (m_lib) FT_Done_FreeType(m_lib);
    }

    bool Open(const std::string& file, int faceIndex, int pixelHeight, int charWidth)
    {
        m_cd = iconv_open("UTF-32LE", "CP932");
        if (m_cd == reinterpret_cast<iconv_t>(-1)) return false;
        if (FT_Init_FreeType(&m_lib)) return false;
        if (FT_New_Face(m_lib, file.c_str(), faceIndex, &m_face)) return false;
        // The height is that of a whole line, ascent and descent together,
        // as the system's fonts take a positive height.
        FT_Size_RequestRec req{FT_SIZE_REQUEST_TYPE_CELL, 0, static_cast<FT_Long>(pixelHeight) * 64, 0, 0};
        // The cell request comes first. The pixel size is set only if it fails, and Open fails
        // when both do.
        if (FT_Request_Size(m_face, &req) && FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(pixelHeight)))
            return false;
        // The horizontal scale is charWidth * 2 / x_ppem in 16.16 fixed point; for example,
        // charWidth 6 at 16 pixels per em gives 0.75.
        if (charWidth > 0 && m_face->size->metrics.x_ppem > 0) {
            // A single-byte character is half an em wide.
            FT_Matrix m{static_cast<FT_Fixed>(charWidth * 2 * 0x10000L / m_face->size->metrics.x_ppem), 0, 0,
                        0x10000};
            FT_Set_Transform(m_face, &m, nullptr);
        }
        // Ascender is in 26.6 fixed point, rounded to pixels: 864 gives (864 + 32) >> 6 = 14.
        m_ascent = static_cast<int>((m_face->size->metrics.ascender + 32) >> 6);
        m_lineHeight = pixelHeight;
        return true;
    }

    bool Glyph(std::string_view sjisChar, GlyphMask* out) override
    {
        *out = GlyphMask{};
        if (sjisChar.empty() || sjisChar.size() > 2) return false;
        // The lead byte goes high, so 0x82 then 0xA0 gives key 0x82A0.
        std::uint32_t key = static_cast<unsigned char>(sjisChar[0]);
        if (sjisChar.size() == 2) key = key << 8 | static_cast<unsigned char>(sjisChar[1]);
        auto it = m_cache.find(key);
        if (it == m_cache.end()) {
            GlyphMask mask;
            // A byte pair that is no character is remembered as a mask
            // of negative width.
            if (!Render(sjisChar, &mask)) mask.width = -1;
            it = m_cache.emplace(key, std::move(mask)).first;
        }
        // A cached failure returns false without converting again.
        if (it->second.width < 0) return false;
        *out = it->second;
        return true;
    }

    int MeasureLine(std::string_view line) override
    {
        int width = 0;
        GlyphMask mask;
        for (size_t i = 0; i < line.size();) {
            // A lead byte takes the next byte when there is one. A lead byte at the end is
            // measured alone, and characters without a glyph add nothing.
            const size_t n = IsLeadByte(static_cast<unsigned char>(line[i])) && i + 1 < line.size() ? 2 : 1;
            if (Glyph(line.substr(i, n), &mask)) width += mask.advance;
            i += n;
        }
        return width;
    }

    int LineHeight() const override { return m_lineHeight; }

private:
    bool CodePoint(std::string_view sjisChar, std::uint32_t* cp)
    {
        // Resets the converter's state so one character leaves nothing behind for the next.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char in[2] = {sjisChar[0], sjisChar.size() > 1 ? sjisChar[1] : '\0'};
        unsigned char outBytes[8] = {};
        char* pIn = in;
        size_t nIn = sjisChar.size();
        char* pOut = reinterpret_cast<char*>(outBytes);
        size_t nOut = sizeof(outBytes);
        // All input must become exactly one 4-byte UTF-32LE unit, assembled low byte first.
        if (iconv(m_cd, &pIn, &nIn, &pOut, &nOut) == static_cast<size_t>(-1) || nIn != 0 ||
            sizeof(outBytes) - nOut != 4)
            return false;
        *cp = outBytes[0] | outBytes[1] << 8 | outBytes[2] << 16 | static_cast<std::uint32_t>(outBytes[3]) << 24;
        return true;
    }

    bool Render(std::string_view sjisChar, GlyphMask* out)
    {
        std::uint32_t cp = 0;
        if (!CodePoint(sjisChar, &cp)) return false;
        const FT_UInt index = FT_Get_Char_Index(m_face, cp);
        if (FT_Load_Glyph(m_face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME)) return true;
        const FT_GlyphSlot g = m_face->glyph;
        const FT_Bitmap& bm = g->bitmap;
        // top becomes the glyph's first row counted from the line top.
        out->advance = static_cast<int>((g->advance.x + 32) >> 6);
        out->left = g->bitmap_left;
        out->top = m_ascent - g->bitmap_top;
        out->width = static_cast<int>(bm.width);
        out->height = static_cast<int>(bm.rows);
        // A glyph stays inside its line, as the system's fonts draw it: rows
        // that grid fitting pushed past the line are left out, so a glyph
        // sheet's cell never takes ink from the cell above.
        const int first = std::max(0, -out->top);
        // For example, with line height 16, top -2 and height 20, first is 2 and last is min(20,
        // 18) = 18. Bitmap rows 2 to 17 are kept, top becomes 0 and height 16.
        const int last = std::min(out->height, m_lineHeight - out->top);
        out->top += first;
        out->height = std::max(0, last - first);
        out->bits.assign(static_cast<size_t>(out->width) * out->height, 0);
        for (int y = 0; y < out->height; ++y) {
            const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y + first) * bm.pitch;
            for (int x = 0; x < out->width; ++x) {
                // Embedded grey bitmaps are cut at half coverage.
                const bool inked = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] & (0x80 >> (x & 7))) != 0
                                                                       : row[x] >= 128;
                out->bits[static_cast<size_t>(y) * out->width + x] = inked ? 1 : 0;
            }
        }
        return true;
    }

    FT_Library m_lib = nullptr;
    FT_Face m_face = nullptr;
    iconv_t m_cd = reinterpret_cast<iconv_t>(-1);
    int m_ascent = 0, m_lineHeight = 0;
    std::unordered_map<std::uint32_t, GlyphMask> m_cache;
};

std::string SjisFaceToUtf8(std::string_view sjis)
{
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string();
    // Allows three output bytes per input byte plus slack. A failed open or conversion gives an
    // empty string.
    std::string out(sjis.size() * 3 + 4, '\0');
    char* pIn = const_cast<char*>(sjis.data());
    size_t nIn = sjis.size();
    char* pOut = out.data();
    size_t nOut = out.size();
    const bool ok = iconv(cd, &pIn, &nIn, &pOut, &nOut) != static_cast<size_t>(-1);
    iconv_close(cd);
    out.resize(out.size() - nOut);
    return ok ? out : std::string();
}

}  // namespace

FaceRequest MapFaceName(std::string_view faceUtf8)
{
    // Names not in the table pass through as the family, without fixed pitch.
    for (const FACEMAP& f : FACES)
        if (faceUtf8 == f.face) return {f.family, f.fixedPitch};
    return {std::string(faceUtf8), false};
}

std::string MatchFontFile(std::string_view faceUtf8, int* faceIndex)
{
    InitFontconfig();
    const FaceRequest req = MapFaceName(faceUtf8);
    FcPattern* pat = FcPatternCreate();
    if (!pat) return std::string();
    // Asks for Japanese coverage. Substitution fills in defaults before the match, so the match
    // can name another family when the requested one is missing.
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(req.family.c_str()));
    FcPatternAddString(pat, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    if (req.fixedPitch) FcPatternAddInteger(pat, FC_SPACING, FC_MONO);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    if (!match) return std::string();
    std::string file;
    FcChar8* path = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
        file = reinterpret_cast<const char*>(path);
    int index = 0;
    // Face within a collection file; 0 when fontconfig gives none.
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    if (faceIndex) *faceIndex = index;
    FcPatternDestroy(match);
    return file;
}

std::unique_ptr<GlyphSource> OpenFontGlyphs(std::string_view faceSjis, int pixelHeight, int charWidth)
{
    // Returns null on a non-positive height, when no file matches or when the file cannot be
    // opened.
    if (pixelHeight <= 0) return nullptr;
    int index = 0;
    const std::string file = MatchFontFile(SjisFaceToUtf8(faceSjis), &index);
    if (file.empty()) return nullptr;
    auto glyphs = std::make_unique<FontGlyphs>();
    if (!glyphs->Open(file, index, pixelHeight, charWidth)) return nullptr;
    return glyphs;
}

FontConfigPreload::FontConfigPreload()
{
    try {
        // Starts loading the configuration early; call_once makes this thread and any font request
        // share one load.
        m_Thread = std::thread(InitFontconfig);
    } catch (const std::system_error&) {
        // The first font reads the configuration itself.
    }
}

FontConfigPreload::~FontConfigPreload()
{
    // Waits for the load, so the thread never outlives the object.
    if (m_Thread.joinable()) m_Thread.join();
}

}  // namespace platform::gfx
