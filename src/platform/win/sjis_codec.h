#pragma once
// Conversion between the game's Shift-JIS (code page 932) text and UTF-8.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Empty optional when the text holds bytes that code page 932 cannot map.
std::optional<std::string> SjisToUtf8(std::string_view sjis);
std::optional<std::string> Utf8ToSjis(std::string_view utf8);

// As above, but an unmappable byte becomes '?' instead of failing.
std::string SjisToUtf8Lossy(std::string_view sjis);

}  // namespace platform
