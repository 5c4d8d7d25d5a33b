/*
 * Holds a saved game against the best progress seen and the coins counted. Progress is checked
 * first, and the coins are settled only if it holds, so a save with lost progress leaves the
 * ledger as it was. Between checks sawTop and sawStars only raise the marks; a passing check lifts
 * them to what the file holds, and the next save is measured against that.
 */
#include "SaveCheck.h"

#include <algorithm>

#include "engine/platform/Store.h"
#include "model/StoredKeys.h"

namespace {

std::string describe(const CoinLedger::Flight& flight)
{
    return (flight.id.empty() ? std::string("a spend") : flight.id) + " of " + std::to_string(flight.amount) +
           (flight.exact ? "" : " or so");
}

} // namespace

void SaveCheck::sawTop(int top) { _top = std::max(_top, top); }

void SaveCheck::sawStars(int level, int stars) { _stars[level] = std::max(_stars[level], stars); }

bool SaveCheck::check(eng::Store& file, CoinLedger& ledger, int freshCoins, std::string& problem)
{
    if (!checkProgress(file, problem))
        return false;
    // A stored 0 is a real balance; only a missing key stands for the fresh coins.
    const int coins = file.has(StoredKey::kCoin) ? file.getInt(StoredKey::kCoin, 0) : freshCoins;
    return settleCoins(coins, ledger, problem);
}

bool SaveCheck::checkProgress(eng::Store& file, std::string& problem)
{
    const int top = file.getInt(StoredKey::kTopLevel, 1);
    if (top < _top) {
        problem = "the top level went back from " + std::to_string(_top) + " to " + std::to_string(top);
        return false;
    }
    _top = top;
    // Taken by reference, so that the saved stars become the new mark for the level.
    for (auto& [level, stars] : _stars) {
        const int saved = file.getInt(StoredKey::numbered(StoredKey::kStarPrefix, level), 0);
        if (saved < stars) {
            problem = "level " + std::to_string(level) + "'s stars dropped from " + std::to_string(stars) +
                      " to " + std::to_string(saved);
            return false;
        }
        stars = saved;
    }
    // Summed afresh from the file, which also counts levels that were never reported through
    // sawStars.
    _savedStars = 0;
    for (int level = 1; level < top; ++level)
        _savedStars += file.getInt(StoredKey::numbered(StoredKey::kStarPrefix, level), 0);
    return true;
}

bool SaveCheck::settleCoins(int coins, CoinLedger& ledger, std::string& problem)
{
    const CoinLedger::Flight f = ledger.flight;
    const int delta = coins - ledger.counted;
    // With 1000 counted and an exact spend of 100 in flight, 900 saved means it landed, 1000 means
    // it is still owed, and 950 is a fault. An amount that is not exact only has to move the coins
    // the right way.
    const bool in =
        f.active && delta != 0 && (delta > 0) == (f.amount > 0) && (!f.exact || delta == f.amount);
    if (delta != 0 && !in) {
        problem = "the saved game holds " + std::to_string(coins) + " coins where " +
                  std::to_string(ledger.counted) + " were counted" +
                  (f.active ? " (" + describe(f) + " in flight)" : "");
        return false;
    }
    flight = f.active ? describe(f) : "";
    landed = in;
    if (f.active)
        ++(in ? landedCount : owedCount);
    ledger.settleFlight(in, coins);
    return true;
}
