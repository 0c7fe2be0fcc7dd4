#pragma once
// File operations on host paths: whole-file reads, atomic saves, appends,
// folders and folder copies.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

bool IsRegularFile(const std::filesystem::path& p);
bool IsDirectory(const std::filesystem::path& p);
// A file or folder of that name exists.
bool Exists(const std::filesystem::path& p);

// Reads a whole regular file; false when it is missing, not a regular file,
// unreadable or larger than nMaxBytes.
bool ReadWholeFile(const std::filesystem::path& p, std::string& out, std::uint64_t nMaxBytes);

// Writes the data to a temporary file in the same folder, checks every write
// and the close, then renames it over the target. On failure the target is
// left as it was and the temporary file is removed.
bool WriteFileAtomic(const std::filesystem::path& p, std::string_view data);

// Creates or empties the file.
bool CreateEmptyFile(const std::filesystem::path& p);
// Appends to an existing file; never creates one.
bool AppendToExistingFile(const std::filesystem::path& p, std::string_view data);
// Appends, creating the file when it is missing.
bool AppendToFile(const std::filesystem::path& p, std::string_view data);

bool CreateFolders(const std::filesystem::path& p);
// Copies the folder src to dst as a whole tree (dst must not exist).
bool CopyFolderTree(const std::filesystem::path& src, const std::filesystem::path& dst);
bool RemoveFolderTree(const std::filesystem::path& p);

// Free bytes available to this user on the file system holding p; -1 on error.
std::int64_t FreeDiskBytes(const std::filesystem::path& p);

}  // namespace platform

namespace platform {
// Names of the entries of a folder (UTF-8); empty when it cannot be read.
std::vector<std::string> ListFolder(const std::filesystem::path& p);
}  // namespace platform
