/*
 * Answers wall time from the system clock or, once a time is fixed, from a stored value that moves
 * only through setFixedTime() and advance().
 */
#include "engine/core/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>

namespace eng {

namespace {
std::atomic<bool> gFixed{false};
std::atomic<double> gFixedTime{0};
} // namespace

time_t Clock::now() { return static_cast<time_t>(std::floor(nowPrecise())); }

double Clock::nowPrecise()
{
    if (gFixed.load())
        return gFixedTime.load();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void Clock::setFixedTime(time_t unixSeconds)
{
    // The time goes in before the flag, so a thread that sees the flag set also finds the time.
    gFixedTime.store(static_cast<double>(unixSeconds));
    gFixed.store(true);
}

void Clock::advance(double seconds)
{
    // Leaving the system clock drops the fraction: 100.7 advanced by 0.5 gives 100.5.
    if (!gFixed.load())
        setFixedTime(now());
    gFixedTime.store(gFixedTime.load() + seconds);
}

void Clock::useSystemTime() { gFixed.store(false); }

bool Clock::isFixed() { return gFixed.load(); }

struct tm Clock::localTime(time_t unixSeconds)
{
    struct tm fields {};
    localtime_r(&unixSeconds, &fields);
    return fields;
}

time_t Clock::fromLocalTime(struct tm fields) { return mktime(&fields); }

void Clock::setZone(const char* tz)
{
    if (tz)
        setenv("TZ", tz, 1);
    else
        unsetenv("TZ");
    tzset();
}

} // namespace eng
