#pragma once
// The one seam for wall time and local time. The game asks here for "now" and for local calendar
// fields; tests fix the time (and set TZ for the zone) so calendar rules are repeatable.

#include <ctime>

namespace eng {

class Clock {
public:
    // Unix seconds now: the system clock, or the fixed time a test set.
    static time_t now();
    // Seconds with a fraction, for measuring spans.
    static double nowPrecise();

    static void setFixedTime(time_t unixSeconds);
    static void advance(double seconds);
    static void useSystemTime();
    static bool isFixed();

    // Local calendar fields of a Unix time, and back (tm_isdst -1 lets the zone decide).
    static struct tm localTime(time_t unixSeconds);
    static time_t fromLocalTime(struct tm fields);
    // Sets the time zone for this process (as TZ does) and applies it.
    static void setZone(const char* tz);
};

} // namespace eng
