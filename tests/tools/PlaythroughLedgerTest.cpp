// The full-flow driver's counting and the soak's judgement of a saved game after a kill: coins
// moved only as the player asked, a grant never twice, and a file read against what was counted,
// with a grant or spend in flight either in it or still owed; and the driver's command line.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CoinLedger.h"
#include "FlowOptions.h"
#include "SaveCheck.h"
#include "engine/platform/Store.h"
#include "model/StoredKeys.h"

namespace {

// One request made of a ledger that stands at 1000 coins, and what observe must then say of the
// coins the game shows.
struct LedgerCase {
    const char* what;
    std::function<bool(CoinLedger&, std::string&)> ask; // what the player asked for, from 1000 coins
    int coins; // the game's coins then
    bool fine;
    int counted; // when fine
};

TEST(PlaythroughLedger, CoinsMoveOnlyAsThePlayerAsked)
{
    // The third argument of expect tells whether the amount is exact. With true, 50 asked allows
    // 1050 but not 1049; with false a gain of another size passes, so 1 asked allows 1300, while a
    // loss to 900 is refused.
    const LedgerCase cases[] = {
        {"nothing asked, nothing moved", [](CoinLedger&, std::string&) { return true; }, 1000, true, 1000},
        {"nothing asked", [](CoinLedger&, std::string&) { return true; }, 1050, false, 0},
        {"the win's 50 shown", [](CoinLedger& l, std::string& p) { return l.expect("win:3", 50, true, p); },
         1050, true, 1050},
        {"not the 50 shown", [](CoinLedger& l, std::string& p) { return l.expect("win:3", 50, true, p); },
         1049, false, 0},
        {"a reward of some coins",
         [](CoinLedger& l, std::string& p) { return l.expect("daily:1", 1, false, p); }, 1300, true, 1300},
        {"a reward that takes coins",
         [](CoinLedger& l, std::string& p) { return l.expect("daily:1", 1, false, p); }, 900, false, 0},
        {"a continue's price", [](CoinLedger& l, std::string& p) { return l.expect("", -900, true, p); }, 100,
         true, 100},
        {"a reward dropped, then coins",
         [](CoinLedger& l, std::string& p) {
             const bool ok = l.expect("box:1", 1, false, p);
             // With the request dropped before its coins arrive, the later 100 are coins nobody
             // asked for.
             l.drop();
             return ok;
         },
         1100, false, 0},
    };
    for (const LedgerCase& c : cases) {
        SCOPED_TRACE(c.what);
        CoinLedger ledger;
        ledger.counted = 1000;
        std::string problem;
        // The request itself must be accepted in every case, so that a refusal can come only from
        // observe.
        ASSERT_TRUE(c.ask(ledger, problem)) << problem;
        EXPECT_EQ(ledger.observe(c.coins, problem), c.fine) << problem;
        if (!c.fine) {
            EXPECT_FALSE(problem.empty());
            // After a refusal there is no new count to compare; the 0 in those rows is a filler.
            continue;
        }
        EXPECT_EQ(ledger.counted, c.counted);
        EXPECT_FALSE(ledger.flight.active) << "a flight ends with its coins";
    }
}

TEST(PlaythroughLedger, AGrantIsNeverGrantedTwice)
{
    CoinLedger ledger;
    ledger.counted = 1000;
    std::string problem;
    ASSERT_TRUE(ledger.expect("daily:20270105", 1, false, problem));
    ASSERT_TRUE(ledger.observe(1100, problem)) << problem;
    EXPECT_EQ(ledger.granted.count("daily:20270105"), 1u);
    // The ledger adds up what really moved, 1100 - 1000 = 100, and not the 1 given to expect for a
    // reward of unknown size.
    EXPECT_EQ(ledger.grantedCoins, 100);
    EXPECT_FALSE(ledger.expect("daily:20270105", 1, false, problem)) << "the same day's bonus again";
    EXPECT_NE(problem.find("offered again"), std::string::npos) << problem;
    problem.clear();
    EXPECT_TRUE(ledger.expect("", -900, true, problem)) << "spends have no name: they may come again";
    // 1100 - 900 = 200. The spend is then summed as a positive 900.
    ASSERT_TRUE(ledger.observe(200, problem)) << problem;
    EXPECT_EQ(ledger.spentCoins, 900);
}

// A saved game in memory, as the file holds it after a kill.
std::unique_ptr<eng::Store> savedGame(int top, int coins, std::vector<int> stars)
{
    auto file = eng::Store::createInMemory();
    file->setInt(StoredKey::kTopLevel, top);
    // A negative amount leaves the key out altogether, which differs from a stored 0.
    if (coins >= 0)
        file->setInt(StoredKey::kCoin, coins);
    for (size_t i = 0; i < stars.size(); ++i)
        file->setInt(StoredKey::numbered(StoredKey::kStarPrefix, static_cast<int>(i) + 1), stars[i]);
    return file;
}

// A file found after a kill, set against a ledger of 1000 coins that may have one grant or spend
// under way.
struct KillCase {
    const char* what;
    CoinLedger::Flight flight; // in flight at the kill; counted 1000 coins
    int top; // in the file (the player saw top 5, level 4 with 2 stars)
    std::vector<int> stars;
    int coins; // in the file, -1 for none stored
    bool whole;
    int counted; // from then on
    // Whether the file already holds the coins in flight; false too when nothing was in flight.
    bool landed;
};

TEST(PlaythroughSaveCheck, TheFileAfterAKillHoldsWhatWasCountedAndAFlightInOrOwed)
{
    const CoinLedger::Flight none;
    const CoinLedger::Flight win{"win:4", 60, true, true};
    const CoinLedger::Flight daily{"daily:20270105", 1, false, true};
    const CoinLedger::Flight spend{"", -900, true, true};
    // A flight allows just two outcomes. For the win's 60 coins the file may hold 1060 (in) or
    // 1000 (owed), but 1030 is neither and is refused. Likewise a spend of 900 allows 100 but not
    // 0. With no flight the coins must equal the count.
    const KillCase cases[] = {
        {"as counted", none, 5, {3, 3, 3, 2}, 1000, true, 1000, false},
        {"a top level that went back", none, 4, {3, 3, 3, 2}, 1000, false, 0, false},
        {"stars that dropped", none, 5, {3, 3, 3, 1}, 1000, false, 0, false},
        {"coins nobody counted", none, 5, {3, 3, 3, 2}, 1060, false, 0, false},
        {"the win's coins in", win, 5, {3, 3, 3, 2}, 1060, true, 1060, true},
        {"the win's coins still owed", win, 5, {3, 3, 3, 2}, 1000, true, 1000, false},
        {"the win's coins, but not as many", win, 5, {3, 3, 3, 2}, 1030, false, 0, false},
        {"a reward in", daily, 5, {3, 3, 3, 2}, 1300, true, 1300, true},
        {"a continue paid", spend, 5, {3, 3, 3, 2}, 100, true, 100, true},
        {"a continue paid twice", spend, 5, {3, 3, 3, 2}, 0, false, 0, false},
        {"a save that never stored its coins", none, 5, {3, 3, 3, 2}, -1, true, 1000, false},
    };
    for (const KillCase& c : cases) {
        SCOPED_TRACE(c.what);
        SaveCheck check;
        // What the player saw is the least the file must hold: a top level of 4 under the 5 seen,
        // or 1 star under the 2 seen on level 4, fails the check.
        check.sawTop(5);
        check.sawStars(4, 2);
        CoinLedger ledger;
        ledger.counted = 1000;
        ledger.flight = c.flight;
        auto file = savedGame(c.top, c.coins, c.stars);
        std::string problem;
        // The check also settles the ledger: it takes over the file's coins and ends the flight,
        // so the expectations below read the ledger after this call.
        EXPECT_EQ(check.check(*file, ledger, 1000, problem), c.whole) << problem;
        if (!c.whole) {
            EXPECT_FALSE(problem.empty());
            continue;
        }
        EXPECT_EQ(ledger.counted, c.counted);
        EXPECT_FALSE(ledger.flight.active) << "settled: in or owed";
        EXPECT_EQ(check.landed, c.landed);
        // The name of the flight is kept whether it landed or is owed, and is empty only if there
        // was none.
        EXPECT_EQ(check.flight.empty(), !c.flight.active);
        // 3 + 3 + 3 + 2 = 11 in each row that gets this far; the row with fewer stars is refused
        // above.
        EXPECT_EQ(check.savedStars(), 11);
        // A spend has no name and is not recorded as granted. A named grant is recorded only once
        // it landed, so one still owed can be asked for again.
        if (!c.flight.id.empty()) {
            EXPECT_EQ(ledger.granted.count(c.flight.id), c.landed ? 1u : 0u)
                << "a grant in may not come again";
        }
    }
}

TEST(PlaythroughCommandLine, SeedLevelsFolderAndKills)
{
    auto parse = [](std::vector<const char*> args, FlowOptions& options, std::string& problem) {
        args.insert(args.begin(), "playthrough");
        return parseFlowOptions(static_cast<int>(args.size()), args.data(), options, problem);
    };
    FlowOptions o;
    std::string problem;
    ASSERT_TRUE(
        parse({"--seed", "7", "--levels", "300", "--data", "/tmp/x", "--kill-every", "10"}, o, problem))
        << problem;
    EXPECT_EQ(o.seed, 7);
    EXPECT_EQ(o.levels, 300);
    EXPECT_EQ(o.data, "/tmp/x");
    EXPECT_EQ(o.killEvery, 10);
    FlowOptions defaults;
    // An empty command line is accepted here and leaves every option at its default.
    ASSERT_TRUE(parse({}, defaults, problem));
    EXPECT_EQ(defaults.seed, 1);
    EXPECT_EQ(defaults.levels, 10);
    EXPECT_EQ(defaults.killEvery, 0);
    // Counts out of range, missing values, a word for a number, and a bare level or --all, which
    // the autoplayer takes but this driver does not. No case is empty, so bad[0] below exists.
    for (const std::vector<const char*>& bad : std::vector<std::vector<const char*>>{{"--levels", "0"},
                                                                                     {"--levels"},
                                                                                     {"--seed", "x"},
                                                                                     {"--kill-every", "-1"},
                                                                                     {"--data"},
                                                                                     {"12"},
                                                                                     {"--all"}}) {
        FlowOptions refused;
        problem.clear();
        EXPECT_FALSE(parse(bad, refused, problem)) << bad[0];
        EXPECT_FALSE(problem.empty());
    }
}

} // namespace
