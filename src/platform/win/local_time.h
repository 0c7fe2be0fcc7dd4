#pragma once
// The wall clock in the user's time zone, for the dates the game stores and
// puts into file names.
#include <cstdint>

namespace platform {

struct LocalDateTime {
    int year = 0;
    int month = 0;      // 1 .. 12
    int dayOfWeek = 0;  // 0 Sunday .. 6 Saturday
    int day = 0;        // 1 .. 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

LocalDateTime LocalTimeNow();

}  // namespace platform
