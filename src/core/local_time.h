#pragma once
// The local date and time as the game stores it (a save slot's time, the
// date in a replay file's name). Tests put a clock of their own in place.
#include <cstdint>

struct SYSTEMTIME {
    uint16_t wYear;
    uint16_t wMonth;
    uint16_t wDayOfWeek;
    uint16_t wDay;
    uint16_t wHour;
    uint16_t wMinute;
    uint16_t wSecond;
    uint16_t wMilliseconds;
};
static_assert(sizeof(SYSTEMTIME) == 16, "saves store the time as 16 raw bytes");

void GetLocalTime(SYSTEMTIME* pTime);

// Where GetLocalTime takes the time from; null restores the wall clock.
using LocalTimeSource = void (*)(SYSTEMTIME* pTime);
void SetLocalTimeSource(LocalTimeSource pfnSource);
