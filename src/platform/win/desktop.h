#pragma once
// The area of the desktop that windows may take.
#include <optional>

namespace platform {

struct DesktopArea {
    int width = 0;
    int height = 0;
};

// The usable area of the first display; empty when no display answers.
std::optional<DesktopArea> QueryDesktopArea();

}  // namespace platform
