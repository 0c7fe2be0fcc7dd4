/*
 * Reads the system clock once, so the broken-down fields and the milliseconds describe the same
 * instant; if localtime_r fails, every field stays zero.
 */
#include "platform/win/local_time.h"

#include <chrono>
#include <ctime>

namespace platform {

LocalDateTime LocalTimeNow()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    LocalDateTime out;
    if (!localtime_r(&t, &tm)) return out;
    out.year = tm.tm_year + 1900;
    out.month = tm.tm_mon + 1;
    out.dayOfWeek = tm.tm_wday;
    out.day = tm.tm_mday;
    out.hour = tm.tm_hour;
    out.minute = tm.tm_min;
    out.second = tm.tm_sec;
    // The remainder is negative for times before the epoch, so it is moved into 0..999.
    out.millisecond = static_cast<int>(ms < 0 ? ms + 1000 : ms);
    return out;
}

}  // namespace platform
