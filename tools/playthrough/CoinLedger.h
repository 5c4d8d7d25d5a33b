#pragma once
// CoinLedger: the coins as the player counts them. The driver tells it, as it taps, what it asks
// for: a grant or a spend, of the amount the screen shows or of an amount it cannot see, under a
// name that tells one grant from another ("win:12", "daily:20270105"). Every frame it looks at
// the game's coins: a move it did not ask for, of another amount or the wrong way, or a grant
// that was granted before, is a fault. While a request waits for its coins it is in flight: a
// restart between the tap and the coins finds them either in or not, never twice.

#include <set>
#include <string>

class CoinLedger {
public:
    struct Flight {
        std::string id; // what grants the coins; empty for a spend
        int amount = 0; // signed: a grant above 0, a spend below
        bool exact = false; // the amount is known; else only its sign
        bool active = false;
    };

    // The player asks for coins (amount > 0) or spends them (amount < 0). False with the
    // problem when `id` was granted before.
    bool expect(const std::string& id, int amount, bool exact, std::string& problem);
    // What was asked for will not come (the dialog went without it).
    void drop() { flight = {}; }
    // The game's coins now; false with the problem when they moved other than as asked.
    bool observe(int coins, std::string& problem);
    // After a restart: the flight in the saved game (its coins came) or not (still owed).
    void settleFlight(bool landed, int coins);

    int counted = 0;
    Flight flight;
    std::set<std::string> granted;
    long grantedCoins = 0;
    long spentCoins = 0;

private:
    void land(int delta);
};
