#pragma once
// The millisecond clock the game paces and measures frames by: 32 bits, so
// it wraps every 49.7 days; callers compare times by signed differences.
#include <cstdint>

namespace platform {

using ClockSource = std::uint32_t (*)();

std::uint32_t MillisecondClock();

// Replaces the clock (tests drive time by hand); null restores the real one.
void SetMillisecondClockSource(ClockSource source);

// A clock driven by hand passes its time in sleeps too: a sleep calls this
// instead of waiting (tests move their clock there); null restores waiting.
using Sleeper = void (*)(std::uint32_t ms);
void SetSleeper(Sleeper sleeper);
Sleeper CurrentSleeper();

// Milliseconds from a to b, negative when b is earlier; right across the wrap.
inline std::int32_t ClockDiff(std::uint32_t from, std::uint32_t to)
{
    return static_cast<std::int32_t>(to - from);
}

}  // namespace platform
