/*
 * GetLocalTime fills a SYSTEMTIME from whichever source is installed. The default source copies
 * the platform's local time, field by field, into the 16-bit fields.
 */
#include "core/local_time.h"

#include "platform/win/local_time.h"

#include <atomic>

namespace {

void WallClock(SYSTEMTIME* pTime)
{
    const platform::LocalDateTime now = platform::LocalTimeNow();
    pTime->wYear = static_cast<uint16_t>(now.year);
    pTime->wMonth = static_cast<uint16_t>(now.month);
    pTime->wDayOfWeek = static_cast<uint16_t>(now.dayOfWeek);
    pTime->wDay = static_cast<uint16_t>(now.day);
    pTime->wHour = static_cast<uint16_t>(now.hour);
    pTime->wMinute = static_cast<uint16_t>(now.minute);
    pTime->wSecond = static_cast<uint16_t>(now.second);
    pTime->wMilliseconds = static_cast<uint16_t>(now.millisecond);
}

// Stored atomically, so one thread can swap the source while others call GetLocalTime.
std::atomic<LocalTimeSource> s_pfnSource{&WallClock};

}  // namespace

void GetLocalTime(SYSTEMTIME* pTime)
{
    // A null pointer is ignored.
    if (pTime) s_pfnSource.load()(pTime);
}

// Null puts the wall clock back rather than leaving no source.
void SetLocalTimeSource(LocalTimeSource pfnSource) { s_pfnSource.store(pfnSource ? pfnSource : &WallClock); }
