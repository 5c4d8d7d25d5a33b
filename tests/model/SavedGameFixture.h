#pragma once
// A fresh in-memory store, a fixed clock in a fixed zone, and no saved-game singleton, so each
// test starts as a new install (or from the stored values it writes before getInstance()).

#include "engine/core/Clock.h"
#include "engine/platform/Store.h"
#include "model/GameData.h"
#include "support/LocalTime.h"

#include <gtest/gtest.h>

#include <ctime>

namespace modeltest {

// Central European time: winter UTC+1, summer UTC+2 (last Sunday of March / of October).
inline const char* kZone = "CET-1CEST,M3.5.0,M10.5.0/3";

// Unix time of a local date and time in the zone under test.
using fwtest::localAt;

// A week without a clock change: Monday 4 January 2027 to Sunday 10 January 2027.
// Weekday w (0 = Sunday ... 6 = Saturday) falls on this date of January 2027:
inline int januaryDayOf(int weekday) { return weekday == 0 ? 10 : 3 + weekday; }

inline time_t weekdayAt(int weekday, int hour = 12, int minute = 0)
{
    return localAt(2027, 1, januaryDayOf(weekday), hour, minute);
}

class SavedGameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Clock::setZone(kZone);
        eng::Clock::setFixedTime(weekdayAt(1));
        eng::Store::setInstance(eng::Store::createInMemory());
        dropGame();
    }
    void TearDown() override
    {
        dropGame();
        eng::Store::setInstance(nullptr);
        eng::Clock::useSystemTime();
        eng::Clock::setZone("UTC");
    }

    static eng::Store& store() { return eng::Store::getInstance(); }
    // The saved game as the next start of the game reads it from the store.
    static GameData* reopen()
    {
        dropGame();
        return GameData::getInstance();
    }
    // The destructor clears the singleton (building one first when none exists is harmless).
    static void dropGame() { delete GameData::getInstance(); }
};

} // namespace modeltest
