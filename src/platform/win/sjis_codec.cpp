#include "platform/win/sjis_codec.h"

#include <iconv.h>

#include <cerrno>

namespace platform {
namespace {

// "CP932" rather than "SHIFT_JIS": only the former maps 0x5C to the backslash
// and knows the vendor extensions the game texts use.
std::optional<std::string> Convert(const char* to, const char* from, std::string_view in, bool bLossy)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out;
    out.resize(in.size() * 4 + 16);
    char* pIn = const_cast<char*>(in.data());
    size_t nIn = in.size();
    char* pOut = out.data();
    size_t nOut = out.size();
    bool bOk = true;
    while (nIn > 0) {
        size_t r = iconv(cd, &pIn, &nIn, &pOut, &nOut);
        if (r != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) {
            size_t used = out.size() - nOut;
            out.resize(out.size() * 2);
            pOut = out.data() + used;
            nOut = out.size() - used;
            continue;
        }
        if (!bLossy) {
            bOk = false;
            break;
        }
        // Skip one unmappable byte and write a '?' in its place.
        ++pIn;
        --nIn;
        if (nOut == 0) {
            size_t used = out.size();
            out.resize(out.size() * 2);
            pOut = out.data() + used;
            nOut = out.size() - used;
        }
        *pOut++ = '?';
        --nOut;
    }
    iconv_close(cd);
    if (!bOk) return std::nullopt;
    out.resize(out.size() - nOut);
    return out;
}

}  // namespace

std::optional<std::string> SjisToUtf8(std::string_view sjis) { return Convert("UTF-8", "CP932", sjis, false); }
std::optional<std::string> Utf8ToSjis(std::string_view utf8) { return Convert("CP932", "UTF-8", utf8, false); }
std::string SjisToUtf8Lossy(std::string_view sjis) { return Convert("UTF-8", "CP932", sjis, true).value_or(std::string()); }

}  // namespace platform
