/*
 * Checks how the controller turns level starts, retries, continues and purchases into help for the
 * player. Most rules are written as tables of notifications, replayed in order on a new
 * controller, with the help level, interval and floor compared after each step. Order matters
 * because queries count drops and so change the state they report on. The remaining tests read
 * single fields directly for retries, a restarted attempt, the bonus phase and purchases.
 */
#include "model/GameController.h"
#include "model/GameState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum class Op { Start, StartChallenge, Continue, Buy, Act, Query, HelpApplied, InitialApplied };

// One notification and the state it must leave: the query's answer (for Query), then the help
// level, the pace and the floor.
struct Step {
    Op op;
    // The other operations ignore it and the table gives 0 there.
    int arg; // level for starts, expected answer for queries
    int dynamicLevel;
    int helpInterval;
    int baseLevel;
};

// The steps build on each other, so inserting or removing one changes what the later ones must
// expect.
struct Sequence {
    std::string name;
    std::vector<Step> steps;
};

// Checks the three state fields after queries too, so a query that moved any of them would show up
// at its own step.
void apply(GameController& gc, const Step& s, const std::string& where)
{
    switch (s.op) {
    case Op::Start: gc.notifyLevelStart(s.arg, false); break;
    case Op::StartChallenge: gc.notifyLevelStart(s.arg, true); break;
    case Op::Continue: gc.notifyLevelContinue(); break;
    case Op::Buy: gc.notifyBuySomething(); break;
    case Op::Act: gc.notifyUserAction(); break;
    // This call also advances the controller's drop count, so each query row stands for one drop.
    case Op::Query: EXPECT_EQ(gc.getDynamicDifficultyControl(), s.arg) << where; break;
    case Op::HelpApplied: gc.notifyDynamicDifficultyControl(); break;
    case Op::InitialApplied: gc.notifyInitialDifficultyControl(); break;
    }
    EXPECT_EQ(gc.dynamicLevel, s.dynamicLevel) << where << " help level";
    EXPECT_EQ(gc.helpInterval, s.helpInterval) << where << " interval";
    EXPECT_EQ(gc.baseLevel, s.baseLevel) << where << " floor";
}

const std::vector<Sequence>& sequences()
{
    using enum Op;
    // After a user action, an interval of n lets n queries answer 0 and the next one give help:
    // interval 3 answers 0, 0, 0 and then the level. In the first sequence the level climbs 1, 2,
    // 3, 4 while the interval goes 3, 2, 1 and stays at 1. In the sixth-start sequence the first
    // help answers 2, as initial help of 1 is added to level 1; applying it uses up the initial
    // part, so the level drops to 0 only with the second help.
    static const std::vector<Sequence> table = {
        {"one purchase then two continues",
         {{Buy, 0, 1, 0, 1}, {Start, 1, 1, 3, 1}, {Continue, 0, 2, 2, 1}, {Continue, 0, 3, 1, 1},
          {Continue, 0, 4, 1, 1}}},
        {"first start: every query answers 0, the fifth counted drop resets the count",
         {{Start, 3, 0, 4, 0}, {Query, 0, 0, 4, 0}, {Act, 0, 0, 4, 0}, {Query, 0, 0, 4, 0},
          {Query, 0, 0, 4, 0}, {Query, 0, 0, 4, 0}, {Query, 0, 0, 4, 0}, {Query, 0, 0, 4, 0},
          {Query, 0, 0, 4, 0}}},
        {"sixth start in a row: initial help pays the first help, the floor 0 stays 0",
         {{Start, 7, 0, 4, 0}, {Start, 7, 0, 4, 0}, {Start, 7, 0, 4, 0}, {Start, 7, 0, 4, 0},
          {Start, 7, 0, 4, 0}, {Start, 7, 1, 3, 0},
          {Act, 0, 1, 3, 0}, {Query, 0, 1, 3, 0}, {Query, 0, 1, 3, 0}, {Query, 0, 1, 3, 0},
          {Query, 2, 1, 3, 0}, {HelpApplied, 0, 1, 3, 0},
          {Query, 0, 1, 3, 0}, {Act, 0, 1, 3, 0}, {Query, 0, 1, 3, 0}, {Query, 0, 1, 3, 0},
          {Query, 0, 1, 3, 0}, {Query, 1, 1, 3, 0}, {HelpApplied, 0, 0, 3, 0}}},
        {"another level resets the retries but keeps the floor",
         {{Buy, 0, 1, 0, 1}, {Start, 5, 1, 3, 1}, {Start, 5, 1, 3, 1}, {Start, 5, 1, 3, 1},
          {Start, 5, 1, 3, 1}, {Start, 5, 1, 3, 1}, {Start, 5, 2, 2, 1}, {Start, 6, 1, 3, 1}}},
        {"help at the floor lowers the floor and slows the pace",
         {{Buy, 0, 1, 0, 1}, {Start, 4, 1, 3, 1}, {Act, 0, 1, 3, 1}, {Query, 0, 1, 3, 1},
          {Query, 0, 1, 3, 1}, {Query, 0, 1, 3, 1}, {Query, 1, 1, 3, 1},
          {HelpApplied, 0, 0, 4, 0}}},
        {"help above the floor keeps the floor",
         {{Buy, 0, 1, 0, 1}, {Start, 4, 1, 3, 1}, {Continue, 0, 2, 2, 1}, {Act, 0, 2, 2, 1},
          {Query, 0, 2, 2, 1}, {Query, 0, 2, 2, 1}, {Query, 2, 2, 2, 1},
          {HelpApplied, 0, 1, 3, 1}}},
        {"challenge levels start without help; continues still raise it",
         {{Buy, 0, 1, 0, 1}, {StartChallenge, 2, 0, 4, 1}, {Act, 0, 0, 4, 1},
          {Query, 0, 0, 4, 1}, {Query, 0, 0, 4, 1}, {Query, 0, 0, 4, 1}, {Query, 0, 0, 4, 1},
          {Query, 0, 0, 4, 1}, {Continue, 0, 1, 3, 1}, {Act, 0, 1, 3, 1}, {Query, 0, 1, 3, 1},
          {Query, 0, 1, 3, 1}, {Query, 0, 1, 3, 1}, {Query, 1, 1, 3, 1}}},
        {"no level started: queries answer 0 and applied help changes nothing",
         {{Act, 0, 0, 0, 0}, {Query, 0, 0, 0, 0}, {HelpApplied, 0, 0, 0, 0}}},
    };
    return table;
}

TEST(GameController, NotificationSequences)
{
    for (const Sequence& seq : sequences()) {
        // A new controller for each sequence keeps purchases and retries from leaking into the
        // next one.
        GameController gc;
        for (size_t i = 0; i < seq.steps.size(); ++i)
            apply(gc, seq.steps[i], seq.name + ", step " + std::to_string(i + 1));
    }
}

TEST(GameController, RetriesSetInitialHelpAndPace)
{
    // r = starts in a row minus 1: initial help r / 5 on multiples of 5, pace 4, 3, 2, 1 by fives.
    GameController gc;
    // Initial help shows only on the multiples themselves: r = 10 gives 10 / 5 = 2, while r = 11
    // gives 0 again.
    const int initial[] = {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 3, 0};
    // The pace keeps its value between multiples: 4 - r / 5 gives 2 for r = 10 to 14 and 1 for r =
    // 15 and 16.
    const int pace[] = {4, 4, 4, 4, 4, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 1, 1};
    for (int r = 0; r < 17; ++r) {
        gc.notifyLevelStart(9, false);
        // The first start counts as 0 retries, so the sixth start in a row is r = 5.
        EXPECT_EQ(gc.retryCount, r);
        EXPECT_EQ(gc.getInitialDifficultyControl(), initial[r]) << "r=" << r;
        EXPECT_EQ(gc.hasInitialHelp, initial[r] > 0 ? 1 : 0) << "r=" << r;
        EXPECT_EQ(gc.helpIntervalMax, pace[r]) << "r=" << r;
    }
    gc.notifyInitialDifficultyControl();
    EXPECT_EQ(gc.getInitialDifficultyControl(), 0);

    // The same level in the other mode is a new run of starts.
    gc.notifyLevelStart(9, true);
    EXPECT_EQ(gc.retryCount, 0);
    gc.notifyLevelStart(9, true);
    EXPECT_EQ(gc.retryCount, 1);
}

TEST(GameController, StartClearsTheAttempt)
{
    GameController gc;
    gc.notifyLevelStart(2, false);
    // The continue, the action and the query give the restart something to clear. It is the same
    // level in the same mode, so the reset cannot come from a change of level.
    gc.notifyLevelContinue();
    gc.notifyUserAction();
    gc.getDynamicDifficultyControl();
    gc.notifyLevelStart(2, false);
    EXPECT_EQ(gc.continueCount, 0);
    EXPECT_FALSE(gc.userActed);
    EXPECT_EQ(gc.dropCounter, 0);
}

TEST(GameController, BonusPhaseDropsEarnNothingAndAreNotCounted)
{
    GameController gc;
    // This flag is static and outlives the controller, so it has to be switched back before the
    // test ends.
    GameState::_isBonusTime = true;
    // The purchase raises the help level to 1; outside the bonus phase, ten queries after an
    // action would reach a drop that gives help.
    gc.notifyBuySomething();
    gc.notifyLevelStart(3, false);
    gc.notifyUserAction();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(gc.getDynamicDifficultyControl(), 0);
    EXPECT_EQ(gc.dropCounter, 0);
    GameState::_isBonusTime = false;
    // The first drop after the bonus phase is counted as number 1, too early for help, so the ten
    // before it left no trace.
    EXPECT_EQ(gc.getDynamicDifficultyControl(), 0);
    EXPECT_EQ(gc.dropCounter, 1);
}

TEST(GameController, PurchasesAreCounted)
{
    GameController gc;
    gc.notifyBuySomething();
    gc.notifyBuySomething();
    EXPECT_EQ(gc.purchaseCount, 2);
    // The tests above build their own controllers, so this is the check that the shared one is the
    // same object on each call.
    EXPECT_EQ(GameController::getInstance(), GameController::getInstance());
}

} // namespace
