#pragma once
// The one boundary between the game's paths (Shift-JIS, backslashes, relative
// to the start folder, written on a case-insensitive file system) and the
// host file system.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Turns a game path into a host path: separators become '/', skipping 0x5C
// trail bytes of double-byte characters; names become UTF-8; each component
// that exists on disk under another letter case takes the name on disk.
// Components that do not exist keep their converted name. Empty when the
// path cannot be converted.
std::optional<std::filesystem::path> HostPath(std::string_view sjisPath);

// The reverse: a host path as a game path (Shift-JIS, backslashes).
std::optional<std::string> GamePath(const std::filesystem::path& hostPath);

// The current folder as a game path ("\home\user\game"), without a trailing
// backslash; empty when it cannot be read or converted.
std::optional<std::string> CurrentGameFolder();

// A game path is absolute when it starts at the root.
bool IsAbsoluteGamePath(std::string_view sjisPath);

}  // namespace platform
