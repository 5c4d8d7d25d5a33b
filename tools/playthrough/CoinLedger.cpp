/*
 * Settles one request at a time against the gap between the coins passed in and the count kept. A
 * new request replaces the one before it, and a landing moves the count, the totals and the set of
 * granted names together. A refusal leaves all of them as they were.
 */
#include "CoinLedger.h"

bool CoinLedger::expect(const std::string& id, int amount, bool exact, std::string& problem)
{
    if (!id.empty() && granted.count(id)) {
        problem = id + " is offered again after it was granted";
        return false;
    }
    flight = {id, amount, exact, true};
    return true;
}

bool CoinLedger::observe(int coins, std::string& problem)
{
    const int delta = coins - counted;
    if (delta == 0)
        return true;
    const std::string moved = "the coins moved by " + std::to_string(delta) + " (" + std::to_string(counted) +
                              " to " + std::to_string(coins) + ")";
    if (!flight.active) {
        problem = moved + " with nothing asked for";
        return false;
    }
    // An inexact flight of 1 lets a move of +50 pass on its sign alone and refuses -50.
    const bool rightWay = (delta > 0) == (flight.amount > 0);
    if (!rightWay || (flight.exact && delta != flight.amount)) {
        problem = moved + " where " + (flight.id.empty() ? std::string("a spend") : flight.id) + " of " +
                  std::to_string(flight.amount) + (flight.exact ? "" : " or so") + " was asked for";
        return false;
    }
    land(delta);
    return true;
}

void CoinLedger::settleFlight(bool landed, int coins)
{
    if (landed && flight.active)
        land(coins - counted);
    // Coins that did not land leave the name ungranted, so it may be asked for again.
    flight = {};
}

void CoinLedger::land(int delta)
{
    counted += delta;
    if (delta > 0)
        grantedCoins += delta;
    else
        spentCoins -= delta;
    if (!flight.id.empty())
        granted.insert(flight.id);
    flight = {};
}
