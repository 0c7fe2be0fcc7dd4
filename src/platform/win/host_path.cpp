/*
 * Converts game paths to host paths by splitting on separators while keeping Shift-JIS double-byte
 * pairs whole, converting each component to UTF-8, and matching its letter case against the
 * entries on disk under the path built so far. The reverse direction only re-encodes and swaps '/'
 * for '\' without touching the disk.
 */
#include "platform/win/host_path.h"

#include "platform/win/sjis_codec.h"

#include <system_error>
#include <vector>

namespace platform {
namespace fs = std::filesystem;

namespace {

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
bool IsTrailByte(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

// Splits at '\' and '/', never at the trail byte of a double-byte character.
std::vector<std::string> SplitGamePath(std::string_view p)
{
    std::vector<std::string> parts;
    std::string cur;
    for (size_t i = 0; i < p.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(p[i]);
        // A lead byte is taken together with its trail byte as one character, so a 0x5C trail byte
        // stays in the name instead of splitting it.
        if (IsLeadByte(c) && i + 1 < p.size() && IsTrailByte(static_cast<unsigned char>(p[i + 1]))) {
            cur += p[i];
            cur += p[i + 1];
            ++i;
            continue;
        }
        if (c == '\\' || c == '/') {
            parts.push_back(cur);
            cur.clear();
            continue;
        }
        cur += p[i];
    }
    // The last part is pushed even when empty, so a trailing separator leaves an empty final part
    // and an absolute path an empty first one.
    parts.push_back(cur);
    return parts;
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

// The entry of folder dir named like name, ignoring letter case.
std::string MatchOnDisk(const fs::path& dir, const std::string& name)
{
    std::error_code ec;
    fs::path exact = dir / name;
    // An exact name that exists wins before the folder is scanned, a dangling symlink included;
    // otherwise the first case-insensitive match in directory order is taken.
    if (fs::symlink_status(exact, ec).type() != fs::file_type::not_found && !ec) return name;
    fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec);
    if (ec) return name;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::string entry = it->path().filename().string();
        if (SameIgnoringCase(entry, name)) return entry;
    }
    return name;
}

}  // namespace

bool IsAbsoluteGamePath(std::string_view p) { return !p.empty() && (p[0] == '\\' || p[0] == '/'); }

std::optional<fs::path> HostPath(std::string_view sjisPath)
{
    std::vector<std::string> parts = SplitGamePath(sjisPath);
    fs::path result = IsAbsoluteGamePath(sjisPath) ? fs::path("/") : fs::path();
    size_t first = IsAbsoluteGamePath(sjisPath) ? 1 : 0;
    for (size_t i = first; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        if (part.empty()) continue;
        // Dot components pass through unresolved, so later lookups search the folder relative to
        // them.
        if (part == "." || part == "..") {
            result /= part;
            continue;
        }
        std::optional<std::string> utf8 = SjisToUtf8(part);
        if (!utf8) return std::nullopt;
        // Each lookup searches result as built so far, so a folder's corrected case carries into
        // the search for its children.
        result /= MatchOnDisk(result, *utf8);
    }
    // A trailing separator names a folder; keep it so callers see the intent.
    if (!parts.empty() && parts.back().empty() && parts.size() > 1) result /= "";
    return result;
}

std::optional<std::string> GamePath(const fs::path& hostPath)
{
    std::optional<std::string> sjis = Utf8ToSjis(hostPath.generic_string());
    if (!sjis) return std::nullopt;
    for (char& c : *sjis)
        if (c == '/') c = '\\';
    return sjis;
}

std::optional<std::string> CurrentGameFolder()
{
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    if (ec) return std::nullopt;
    std::optional<std::string> p = GamePath(cwd);
    // Only a trailing backslash beyond the root itself is dropped, so the root stays "\".
    if (p && p->size() > 1 && p->back() == '\\') p->pop_back();
    return p;
}

}  // namespace platform
