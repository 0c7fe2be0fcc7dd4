/*
 * Keeps a replaceable millisecond clock and a sleeper hook in atomics, so either can be swapped
 * while other threads read them. The default clock is steady_clock milliseconds truncated to 32
 * bits, which wraps after about 49.7 days.
 */
#include "platform/win/clock.h"

#include <atomic>
#include <chrono>

namespace platform {
namespace {

std::uint32_t SteadyMilliseconds()
{
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

std::atomic<ClockSource> s_Source{&SteadyMilliseconds};
std::atomic<Sleeper> s_Sleeper{nullptr};

}  // namespace

std::uint32_t MillisecondClock() { return s_Source.load(std::memory_order_acquire)(); }

void SetMillisecondClockSource(ClockSource source)
{
    // A null source brings back the steady default, so MillisecondClock never calls a null
    // function.
    s_Source.store(source ? source : &SteadyMilliseconds, std::memory_order_release);
}

void SetSleeper(Sleeper sleeper) { s_Sleeper.store(sleeper, std::memory_order_release); }

Sleeper CurrentSleeper() { return s_Sleeper.load(std::memory_order_acquire); }

}  // namespace platform
