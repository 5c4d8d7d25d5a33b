#pragma once
// Unix time of a local date and time, in the zone the clock is set to (eng::Clock::setZone).

#include "engine/core/Clock.h"

#include <ctime>

namespace fwtest {

inline time_t localAt(int year, int month, int day, int hour = 12, int minute = 0, int second = 0)
{
    struct tm fields {};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1;
    return eng::Clock::fromLocalTime(fields);
}

} // namespace fwtest
