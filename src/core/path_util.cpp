/*
 * Converts and edits Shift-JIS game paths as std::string. Each char* form copies the buffer into a
 * string, calls the Str form, and writes back through PutPath only on success, failing when the
 * result exceeds MAX_PATH - 1 bytes. Existence checks and the numbered-file search map paths to
 * host paths through the platform layer and compare names in lower case.
 */
#include "core/path_util.h"

#include "core/format.h"
#include "core/sjis.h"
#include "platform/win/file_ops.h"
#include "platform/win/host_path.h"
#include "platform/win/sjis_codec.h"

#include <cstring>
#include <vector>

namespace {

// One byte is left for the terminating NUL.
constexpr size_t PATH_LIMIT = MAX_PATH - 1;

// Copies a result into a MAX_PATH buffer; 0 when it does not fit.
int PutPath(char* szDst, const std::string& s)
{
    if (!szDst || s.size() > PATH_LIMIT) return 0;
    std::memcpy(szDst, s.c_str(), s.size() + 1);
    return 1;
}

// Only ASCII A-Z is changed; other bytes pass through.
std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// An absolute path (leading separator) without its "." parts, each ".."
// taking away the part before it (never the root), and with doubled
// separators made one; a trailing separator stays. A 0x5C trail byte of a
// double-byte character is not a separator.
std::string WithoutDotParts(const std::string& strAbsolute)
{
    std::vector<std::string> parts;
    std::string cur;
    auto endPart = [&] {
        if (cur == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!cur.empty() && cur != ".") {
            parts.push_back(cur);
        }
        cur.clear();
    };
    bool bTrailing = false;
    // Starts at 1 to skip the leading separator. Example: "\a\.\b\..\c" keeps a, drops ".", pushes
    // b, pops it for "..", then keeps c, giving "\a\c".
    for (size_t i = 1; i < strAbsolute.size(); ++i) {
        if (IsSjisDoubleByte(strAbsolute.c_str() + i) && i + 1 < strAbsolute.size()) {
            cur += strAbsolute.substr(i, 2);
            ++i;
            bTrailing = false;
            continue;
        }
        const char c = strAbsolute[i];
        bTrailing = c == '\\' || c == '/';
        if (bTrailing) {
            endPart();
        } else {
            cur += c;
        }
    }
    endPart();
    std::string out;
    for (const std::string& part : parts) out += "\\" + part;
    // When every part cancels out, the result is the root "\".
    if (out.empty() || bTrailing) out += "\\";
    return out;
}

}  // namespace

// A null path is treated as empty; a path with no host mapping counts as absent.
int GamePathExists(const char* szPath)
{
    auto host = platform::HostPath(szPath ? szPath : "");
    return host && platform::Exists(*host) ? 1 : 0;
}

int GamePathIsDirectory(const char* szPath)
{
    auto host = platform::HostPath(szPath ? szPath : "");
    return host && platform::IsDirectory(*host) ? 1 : 0;
}

// A relative path is already in the wanted form and returns 1 unchanged. Example: with the start
// folder "\game\data", "\game\save\x.dat" fails the direct prefix test. The loop then steps up to
// "\game\" and yields "..\save\x.dat".
int MakeRelativePathStr(std::string& strPath)
{
    if (!platform::IsAbsoluteGamePath(strPath)) return 1;
    auto cwd = platform::CurrentGameFolder();
    if (!cwd) return 0;
    std::string base = *cwd == "\\" ? *cwd : *cwd + "\\";
    // Game folders live on a case-insensitive file system: compare that way.
    if (strPath.size() >= base.size() && Lower(strPath.substr(0, base.size())) == Lower(base)) {
        strPath = strPath.substr(base.size());
        return 1;
    }
    // Outside the start folder: step up to the common folder.
    std::string rel;
    std::string up = base;
    // Each pass drops one folder from up and adds one "..\" to rel, until only the root "\" is
    // left.
    while (up.size() > 1) {
        up.pop_back();
        size_t cut = up.rfind('\\');
        if (cut == std::string::npos) return 0;
        up.resize(cut + 1);
        rel += "..\\";
        if (strPath.size() >= up.size() && Lower(strPath.substr(0, up.size())) == Lower(up)) {
            strPath = rel + strPath.substr(up.size());
            return 1;
        }
    }
    // 0 when even the root prefix does not match.
    return 0;
}

int MakeRelativePath(char* szPath)
{
    if (!szPath) return 0;
    std::string s = szPath;
    if (!MakeRelativePathStr(s)) return 0;
    return PutPath(szPath, s);
}

int MakeAbsolutePathStr(std::string& strPath)
{
    if (platform::IsAbsoluteGamePath(strPath)) return 1;
    auto cwd = platform::CurrentGameFolder();
    if (!cwd) return 0;
    // Example: start folder "\game" and "..\x" become "\game\..\x", which resolves to "\x".
    std::string full = WithoutDotParts(*cwd + "\\" + strPath);
    if (full.size() > PATH_LIMIT) return 0;
    strPath = full;
    return 1;
}

int MakeAbsolutePath(char* szPath)
{
    if (!szPath) return 0;
    std::string s = szPath;
    if (!MakeAbsolutePathStr(s)) return 0;
    return PutPath(szPath, s);
}

// Keeps what follows the last backslash that is not the trail byte of a double-byte character, so
// "a\b\c.txt" gives "c.txt". Forward slashes do not count as separators.
void StripDirectoryStr(std::string& strPath)
{
    // The last character is not examined, so "dir\" keeps its backslash.
    size_t nKeep = std::string::npos;
    size_t i = 0;
    while (i + 1 < strPath.size()) {
        if (IsSjisDoubleByte(strPath.c_str() + i)) {
            i += 2;
            continue;
        }
        if (strPath[i] == '\\') nKeep = i + 1;
        ++i;
    }
    if (nKeep != std::string::npos) strPath = strPath.substr(nKeep);
}

void StripDirectory(char* szPath)
{
    if (!szPath) return;
    std::string s = szPath;
    StripDirectoryStr(s);
    // memmove because the shorter result is copied over its own buffer.
    std::memmove(szPath, s.c_str(), s.size() + 1);
}

// The last dot anywhere in the string counts. "a.txt" with "bmp" gives "a.bmp"; with a null
// extension it gives "a". Without a dot, the copy is unchanged and the result is 0.
int ChangeExtensionStr(std::string& strDst, const std::string& strSrc, const char* szExt)
{
    std::string s = strSrc;
    size_t dot = s.rfind('.');
    if (dot == std::string::npos) {
        strDst = s;
        return 0;
    }
    s.resize(szExt ? dot + 1 : dot);
    if (szExt) s += szExt;
    strDst = s;
    return 1;
}

int ChangeExtension(char* szDst, const char* szSrc, const char* szExt)
{
    std::string s;
    int nResult = ChangeExtensionStr(s, szSrc ? szSrc : "", szExt);
    // A result too long for MAX_PATH gives 0, even though the extension was found.
    if (!PutPath(szDst, s)) return 0;
    return nResult;
}

int RemoveExtensionStr(std::string& strPath)
{
    size_t dot = strPath.rfind('.');
    if (dot == std::string::npos) return 0;
    strPath.resize(dot);
    return 1;
}

int RemoveExtension(char* szPath)
{
    if (!szPath) return 0;
    // Cuts the buffer in place at the last dot; nothing is copied.
    char* dot = std::strrchr(szPath, '.');
    if (!dot) return 0;
    *dot = '\0';
    return 1;
}

int GetExtensionStr(std::string& strDst, const std::string& strPath)
{
    size_t dot = strPath.rfind('.');
    // With no dot, strDst is left untouched.
    if (dot == std::string::npos) return 0;
    strDst = strPath.substr(dot + 1);
    return 1;
}

int GetExtension(char* szDst, const char* szPath)
{
    std::string ext;
    if (!GetExtensionStr(ext, szPath ? szPath : "")) return 0;
    return PutPath(szDst, ext);
}

// "save.dat" with 2 gives "save (2).dat"; a name without an extension gives 0.
int MakeNumberedNameStr(std::string& strDst, const std::string& strSrc, int n)
{
    std::string ext;
    if (!GetExtensionStr(ext, strSrc)) return 0;
    std::string stem = strSrc;
    RemoveExtensionStr(stem);
    Format(strDst, "%s (%d).%s", stem.c_str(), n, ext.c_str());
    return 1;
}

int MakeNumberedName(char* szDst, const char* szSrc, int n)
{
    std::string s;
    if (!MakeNumberedNameStr(s, szSrc ? szSrc : "", n)) return 0;
    return PutPath(szDst, s);
}

int FindLastNumberedFileStr(std::string& strOut, const std::string& strBase, const char* szExt)
{
    std::string name;
    ChangeExtensionStr(name, strBase, szExt);
    // Four more bytes must fit for the "_NNN" suffix.
    if (name.size() + 4 > PATH_LIMIT) return 0;
    // One look at the folder instead of a thousand: the newest of the names
    // "<name>_000" .. "<name>_999" present there, letter case aside.
    std::string folder = name;
    StripDirectoryStr(folder);
    std::string file = folder;
    // Splits "dir\rep.txt" into folder "dir\" and file "rep.txt"; an empty folder is listed as
    // ".".
    folder = name.substr(0, name.size() - file.size());
    auto hostFolder = platform::HostPath(folder.empty() ? std::string(".") : folder);
    auto utf8File = platform::SjisToUtf8(file);
    if (!hostFolder || !utf8File) return 0;
    // Folder entries come as host UTF-8 names, so the stem is converted and lower-cased before
    // matching.
    const std::string stem = Lower(*utf8File) + "_";
    int nBest = -1;
    for (const std::string& entry : platform::ListFolder(*hostFolder)) {
        // Only names of exactly stem plus three characters qualify, so "_0001" or "_1" never
        // match.
        if (entry.size() != stem.size() + 3 || Lower(entry.substr(0, stem.size())) != stem) continue;
        const char* d = entry.c_str() + stem.size();
        if (d[0] < '0' || d[0] > '9' || d[1] < '0' || d[1] > '9' || d[2] < '0' || d[2] > '9') continue;
        int n = (d[0] - '0') * 100 + (d[1] - '0') * 10 + (d[2] - '0');
        if (n > nBest) nBest = n;
    }
    if (nBest < 0) return 0;
    // Rebuilt from the caller's Shift-JIS name with three digits (7 becomes "_007"), not from the
    // entry's own spelling.
    Format(strOut, "%s_%d%d%d", name.c_str(), nBest / 100, nBest / 10 % 10, nBest % 10);
    return 1;
}

int FindLastNumberedFile(char* szOut, const char* szBase, const char* szExt)
{
    std::string s;
    if (!FindLastNumberedFileStr(s, szBase ? szBase : "", szExt)) return 0;
    return PutPath(szOut, s);
}
