#pragma once
// SaveCheck: the soak's judgement of the saved game after a kill. It keeps the most the player
// was seen to reach (the top level, each level's stars) and reads the file against that and
// against the coins as counted: the top level never goes back, stars never drop, and the coins
// are the ones counted, or, with a grant or spend in flight at the kill, those and it (then it
// is counted from here on, and the grant may never come again) or those alone (it is still
// owed).

#include <map>
#include <string>

#include "CoinLedger.h"

namespace eng {
class Store;
}

class SaveCheck {
public:
    void sawTop(int top);
    void sawStars(int level, int stars);

    // Checks the saved game in `file` and settles the ledger's flight; a file that never stored
    // its coins holds `freshCoins`. False with the problem when the save is broken.
    bool check(eng::Store& file, CoinLedger& ledger, int freshCoins, std::string& problem);

    int top() const { return _top; }
    // The stars saved for the levels below the top, at the last check.
    int savedStars() const { return _savedStars; }

    // The last check's flight: what was in flight ("" for nothing) and whether it was in.
    std::string flight;
    bool landed = false;
    int landedCount = 0;
    int owedCount = 0;

private:
    bool checkProgress(eng::Store& file, std::string& problem);
    bool settleCoins(int coins, CoinLedger& ledger, std::string& problem);

    int _top = 1;
    std::map<int, int> _stars; // the most stars each level was seen with
    int _savedStars = 0;
};
