#pragma once
// Results of the renderer's device calls.
#include <cstdint>

namespace platform::gfx {

enum class Result : std::int32_t {
    Ok = 0,
    Failed = -1,            // a call the object cannot do (wrong state or argument)
    InvalidRect = -2,       // a rectangle outside the surface or turned inside out
    OutOfMemory = -3,       // system memory exhausted
    OutOfVideoMemory = -4,  // a render-target or default-pool resource could not be had
    Unsupported = -5,       // a mode or format the renderer does not offer
    DeviceLost = -6,
};

inline bool Succeeded(Result r) { return r == Result::Ok; }
// The value as a number, for log lines.
inline int ResultCode(Result r) { return static_cast<int>(r); }

}  // namespace platform::gfx
