/*
 * Wraps std::filesystem and stdio for host files. Queries use the error_code overloads, so
 * failures become false, empty or -1 instead of exceptions. Saves go through a uniquely named
 * temporary file that is flushed, synced and closed before it is renamed over the target, and
 * reads stop at the caller's byte limit.
 */
#include "platform/win/file_ops.h"

#include <atomic>
#include <cstdio>
#include <system_error>

#include <unistd.h>

namespace platform {
namespace fs = std::filesystem;

bool IsRegularFile(const fs::path& p)
{
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

bool IsDirectory(const fs::path& p)
{
    std::error_code ec;
    return fs::is_directory(p, ec);
}

bool Exists(const fs::path& p)
{
    std::error_code ec;
    return fs::exists(p, ec);
}

bool ReadWholeFile(const fs::path& p, std::string& out, std::uint64_t nMaxBytes)
{
    // Only regular files are read; folders, devices and missing paths give false.
    if (!IsRegularFile(p)) return false;
    std::FILE* f = std::fopen(p.c_str(), "rb");
    if (!f) return false;
    std::string data;
    char buf[65536];
    bool bOk = true;
    for (;;) {
        size_t n = std::fread(buf, 1, sizeof buf, f);
        if (n > 0) {
            // The limit is checked before appending, so a file of exactly nMaxBytes is accepted
            // and one byte more fails; out is left untouched on any failure.
            if (data.size() + n > nMaxBytes) {
                bOk = false;
                break;
            }
            data.append(buf, n);
        }
        // A short read means end of file or an error, and ferror tells them apart.
        if (n < sizeof buf) {
            if (std::ferror(f)) bOk = false;
            break;
        }
    }
    std::fclose(f);
    if (bOk) out = std::move(data);
    return bOk;
}

bool WriteFileAtomic(const fs::path& p, std::string_view data)
{
    static std::atomic<unsigned> s_nSerial{0};
    fs::path tmp = p;
    // The pid and a per-process serial keep concurrent saves of one target, from threads or
    // processes, off the same temporary name, e.g. save.dat.tmp4242_0.
    tmp += ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(s_nSerial.fetch_add(1));
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    // Each step runs even after an earlier one failed, so an opened file is always closed; bOk
    // collects every result.
    bool bOk = data.empty() || std::fwrite(data.data(), 1, data.size(), f) == data.size();
    bOk = (std::fflush(f) == 0) && bOk;
    bOk = (::fsync(::fileno(f)) == 0) && bOk;
    bOk = (std::fclose(f) == 0) && bOk;
    std::error_code ec;
    if (bOk) {
        fs::rename(tmp, p, ec);
        bOk = !ec;
    }
    if (!bOk) fs::remove(tmp, ec);
    return bOk;
}

bool CreateEmptyFile(const fs::path& p)
{
    std::FILE* f = std::fopen(p.c_str(), "wb");
    if (!f) return false;
    return std::fclose(f) == 0;
}

namespace {
bool AppendWithMode(const fs::path& p, std::string_view data, const char* mode)
{
    std::FILE* f = std::fopen(p.c_str(), mode);
    if (!f) return false;
    // r+b opens at the start, so the position is moved to the end before writing.
    if (std::fseek(f, 0, SEEK_END) != 0) {
        std::fclose(f);
        return false;
    }
    bool bOk = data.empty() || std::fwrite(data.data(), 1, data.size(), f) == data.size();
    return (std::fclose(f) == 0) && bOk;
}
}  // namespace

bool AppendToExistingFile(const fs::path& p, std::string_view data)
{
    if (!IsRegularFile(p)) return false;
    return AppendWithMode(p, data, "r+b");
}

bool AppendToFile(const fs::path& p, std::string_view data) { return AppendWithMode(p, data, "ab"); }

bool CreateFolders(const fs::path& p)
{
    std::error_code ec;
    fs::create_directories(p, ec);
    // Success is judged by the folder existing afterwards, so a folder that was already there
    // counts.
    return IsDirectory(p);
}

bool CopyFolderTree(const fs::path& src, const fs::path& dst)
{
    std::error_code ec;
    fs::copy(src, dst, fs::copy_options::recursive, ec);
    return !ec;
}

bool RemoveFolderTree(const fs::path& p)
{
    std::error_code ec;
    fs::remove_all(p, ec);
    return !ec;
}

std::int64_t FreeDiskBytes(const fs::path& p)
{
    std::error_code ec;
    fs::space_info info = fs::space(p.empty() ? fs::path(".") : p, ec);
    if (ec) return -1;
    return static_cast<std::int64_t>(info.available);
}

}  // namespace platform

namespace platform {

std::vector<std::string> ListFolder(const fs::path& p)
{
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(p.empty() ? fs::path(".") : p, ec);
    if (ec) return names;
    // Iteration stops at the first error, returning the names gathered so far.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        names.push_back(it->path().filename().string());
    }
    return names;
}

}  // namespace platform
