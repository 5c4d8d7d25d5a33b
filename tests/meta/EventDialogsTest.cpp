// The calendar, the win streak and its warning, and the lucky day, by touches.

#include "MetaFixture.h"
#include "meta/DailyBonusDialog.h"
#include "meta/DailyBonusItems.h"
#include "meta/LuckyDayDialog.h"
#include "meta/StreakEndDialog.h"
#include "meta/WinStreakDialog.h"

#include "engine/layout/Timeline.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"

#include <string>
#include <vector>

namespace {

// In seconds. Adding whole days to kNow keeps the time of day, which the countdowns below show to
// be noon.
constexpr time_t kDay = 86400;

class EventDialogsTest : public MetaFixture {
protected:
    // The saved game with a calendar day and claim time stored (none when `claimed` is 0).
    static void storeCalendar(int day, time_t claimed)
    {
        // Written straight to the store, and the game is then deleted so that the next
        // getInstance() loads these values. "loginday" counts from 0 and names the day due next: 2
        // leads to "DAY 3".
        store().setInt("loginday", day);
        store().setString("logintime", std::to_string(claimed));
        delete GameData::getInstance();
    }
    DailyBonusDialog* openCalendar()
    {
        DailyBonusDialog* calendar = DailyBonusDialog::create();
        // A failed create() passes false on instead of calling through a null pointer.
        return showMade(calendar, calendar && calendar->initWithFlag(false), 0.f);
    }
    // Its slide, then its "show" animation (0.5 s).
    static void untilClaimable() { run(0.5f + 0.55f); }
    // Matches the timeline's start frame against each named animation and requires the current
    // frame not to be past that animation's end. "?" means that none of the four fits.
    static std::string playing(DailyBonusDialog* calendar)
    {
        const std::vector<std::string> names = {"show", "idle", "collect", "finish"};
        const int frame = calendar->timeline->getCurrentFrame();
        for (const std::string& name : names) {
            const eng::AnimationInfo info = calendar->timeline->getAnimationInfo(name);
            if (calendar->timeline->getStartFrame() == info.startIndex && frame <= info.endIndex)
                return name;
        }
        return "?";
    }
};

TEST_F(EventDialogsTest, CalendarShowsTheDayByTheLastClaim)
{
    struct Case {
        const char* name;
        // The day due next, counted from 0. It holds only if the last claim was yesterday: a
        // stored 3 claimed two days ago falls back to "DAY 1", and day 7 is followed by a stored
        // 0.
        int storedDay;
        time_t claimed; // 0: never
        const char* shown;
        bool claimable;
    };
    const Case cases[] = {
        {"first start", 0, 0, "DAY 1", true},
        {"day 7 claimed yesterday", 0, kNow - kDay, "DAY 1", true},
        {"day 3 claimed yesterday", 2, kNow - kDay, "DAY 3", true},
        {"day 3 claimed two days ago", 3, kNow - 2 * kDay, "DAY 1", true},
        {"claimed this morning", 4, kNow - 4 * 3600, "Tomorrow", false},
        {"claimed tomorrow (the clock set back)", 4, kNow + kDay, "Tomorrow", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A first start leaves the store untouched, so the calendar has to cope with both keys
        // missing.
        if (c.claimed)
            storeCalendar(c.storedDay, c.claimed);
        eng::RefPtr<DailyBonusDialog> calendar(openCalendar());
        ASSERT_TRUE(calendar);
        EXPECT_EQ(textOf(calendar->dayLabel), c.shown);
        // Disabled at first even when the day can be claimed; the button only comes alive once
        // "show" has ended, as checked further down.
        EXPECT_FALSE(calendar->claimButton->isEnabled());
        // The player can leave by the button or the back key only when there is nothing to claim,
        // so an open reward cannot be skipped.
        EXPECT_EQ(calendar->closeButton->isVisible(), !c.claimable);
        EXPECT_EQ(calendar->closeOnBackKey, !c.claimable);
        if (!c.claimable) {
            EXPECT_EQ(textOf(calendar->claimLabel), "12:00:00") << "the countdown to midnight";
            EXPECT_FALSE(calendar->targetMark->isVisible());
        }
        untilClaimable();
        EXPECT_EQ(calendar->claimButton->isEnabled(), c.claimable);
        EXPECT_EQ(playing(calendar.get()), "idle");
        if (c.claimable) {
            EXPECT_EQ(textOf(calendar->claimLabel), "Claim");
            EXPECT_FALSE(calendar->closeButton->isVisible());
            EXPECT_FALSE(calendar->closeOnBackKey);
        }
        calendar->removeFromParent();
        // The next case needs a save without calendar values. The game is deleted along with the
        // store's replacement, as it would otherwise keep the day it has loaded.
        eng::Store::setInstance(eng::Store::createInMemory());
        delete GameData::getInstance();
    }
}

TEST_F(EventDialogsTest, ClaimActsOnceAndStoresTheRewardTheDayAndTheTimeTogether)
{
    eng::RefPtr<DailyBonusDialog> calendar(openCalendar());
    ASSERT_TRUE(calendar);
    // The searches are nested because each narrows the next one to its own subtree, down to the
    // reward slot on the board.
    eng::Node* slot = find(find(find(calendar->root, "banzi"), "booster"), "node");
    EXPECT_TRUE(find(slot, "coin")->isVisible());
    EXPECT_EQ(textOf(find(slot, "count")), "100");
    untilClaimable();
    tapNode(calendar->claimButton);
    EXPECT_EQ(soundCount(0), 1);
    run(0.15f);
    EXPECT_EQ(playing(calendar.get()), "collect");
    // This touch and the one during "finish" must do nothing. The sound count staying at 1 and the
    // coins staying at 1100 (1000 at the start plus 100) prove it.
    tapNode(calendar->claimButton); // pressed again while it collects
    run(0.55f);
    EXPECT_EQ(game().coin, 1100);
    // Day 1 was index 0, so the index stored for the next day is 1.
    EXPECT_EQ(store().getInt("loginday", -1), 1);
    EXPECT_EQ(store().getString("logintime", ""), std::to_string(kNow));
    EXPECT_EQ(hostCalls("GAHelper.logEarnCoin(\"bonus\", 100"), 1);
    EXPECT_EQ(playing(calendar.get()), "finish");
    EXPECT_FALSE(find(find(calendar->root, "banzi"), "booster")->isVisible());
    EXPECT_FALSE(calendar->targetMark->isVisible());
    tapNode(calendar->claimButton); // and during "finish"
    run(0.3f);
    EXPECT_EQ(playing(calendar.get()), "finish") << "no second collect";
    EXPECT_EQ(soundCount(0), 1);
    // By now 2.1 s have passed since the first touch; the reward was in place after 0.7 s.
    run(1.1f);
    EXPECT_EQ(calendar->getParent(), nullptr) << "closed a second after the reward";
    EXPECT_EQ(game().coin, 1100);
}

TEST_F(EventDialogsTest, SevenRewardsInOrderThenDayOneAgain)
{
    struct Reward {
        int coins;
        BoosterType booster;
    };
    // One row per day, with either coins or one booster. The eighth row repeats the first, as the
    // calendar starts over after seven days.
    const Reward rewards[] = {{100, BoosterType::None},
                              {0, BoosterType::StartLineOrBomb},
                              {0, BoosterType::Cross},
                              {300, BoosterType::None},
                              {0, BoosterType::StartDoublePlanes},
                              {0, BoosterType::Bomb},
                              {500, BoosterType::None},
                              {100, BoosterType::None}};
    for (int d = 0; d < 8; ++d) {
        SCOPED_TRACE("day " + std::to_string(d + 1));
        // Each round is exactly one day after the previous claim, which keeps the sequence
        // unbroken. The game is carried over between rounds, so the amounts are compared with
        // those read just before the claim.
        eng::Clock::setFixedTime(kNow + d * kDay);
        const int coins = game().coin;
        // None is not a booster that can be counted, so it is kept away from getBoosterCount().
        const int boosters =
            rewards[d].booster == BoosterType::None ? 0 : game().getBoosterCount(rewards[d].booster);
        eng::RefPtr<DailyBonusDialog> calendar(openCalendar());
        ASSERT_TRUE(calendar);
        EXPECT_EQ(calendar->day, d % 7);
        EXPECT_EQ(calendar->reward.type, gDailyBonusItems[d % 7].type);
        untilClaimable();
        tapNode(calendar->claimButton);
        run(0.75f);
        EXPECT_EQ(game().coin, coins + rewards[d].coins);
        if (rewards[d].booster != BoosterType::None) {
            EXPECT_EQ(game().getBoosterCount(rewards[d].booster), boosters + 1);
        }
        // After the seventh claim (6 + 1) % 7 gives 0, which makes the eighth round day 1 again.
        EXPECT_EQ(game().loginSequenceDay, (d + 1) % 7);
        // Lets the dialog close by itself before the next round opens another one.
        run(1.5f);
        EXPECT_EQ(calendar->getParent(), nullptr);
    }
}

TEST_F(EventDialogsTest, TakenTodayBecomesClaimableAtMidnightWithoutReopening)
{
    // Claimed at noon today with index 2 due next, so day 3 has to wait for midnight.
    storeCalendar(2, kNow);
    eng::Clock::setFixedTime(kNow + 12 * 3600 - 2); // 23:59:58
    eng::RefPtr<DailyBonusDialog> calendar(openCalendar());
    ASSERT_TRUE(calendar);
    EXPECT_EQ(textOf(calendar->dayLabel), "Tomorrow");
    EXPECT_EQ(textOf(calendar->claimLabel), "0:02");
    run(1.f);
    EXPECT_EQ(textOf(calendar->claimLabel), "0:01");
    EXPECT_TRUE(calendar->closeButton->isVisible());
    EXPECT_FALSE(calendar->claimButton->isEnabled());
    // The clock is moved before the last second is played, so the countdown runs out on the new
    // date and the same open dialog can offer the day.
    eng::Clock::setFixedTime(kNow + 12 * 3600); // midnight
    run(1.f);
    EXPECT_TRUE(calendar->claimButton->isEnabled());
    EXPECT_EQ(textOf(calendar->claimLabel), "Claim");
    EXPECT_FALSE(calendar->closeButton->isVisible());
    EXPECT_FALSE(calendar->closeOnBackKey);
    // Index 2 is the Cross reward, the third row of the rewards table above.
    const int crosses = game().getBoosterCount(BoosterType::Cross);
    tapNode(calendar->claimButton);
    run(0.75f);
    EXPECT_EQ(game().getBoosterCount(BoosterType::Cross), crosses + 1) << "day 3's reward";
    EXPECT_EQ(store().getInt("loginday", -1), 3);
}

TEST_F(EventDialogsTest, StreakChecksItsWinsUpToSixAndGoOffersTheTopLevel)
{
    std::vector<std::pair<int, bool>> offered;
    MapHooks::selectLevel = [&](int level, bool withDaily) { offered.emplace_back(level, withDaily); };
    game().storeTopLevel(40);
    // 8 lies above the six markers and 3 below, so both sides of the limit are covered: min(8, 6)
    // gives 6 checks and min(3, 6) gives 3.
    for (int streak : {8, 3}) {
        SCOPED_TRACE(streak);
        // Stored before the dialog is made, so that it is built with this streak.
        store().setInt("wincount", streak);
        eng::RefPtr<WinStreakDialog> dialog(WinStreakDialog::create());
        ASSERT_TRUE(dialog->initWithScene(nullptr));
        dialog->show(scene, 3, nullptr);
        run(0.5f);
        int checks = 0;
        for (eng::Node* marker : dialog->markers)
            checks += find(marker, "check")->isVisible() ? 1 : 0;
        EXPECT_EQ(checks, std::min(streak, 6));
        EXPECT_EQ(textOf(dialog->timeLabel), "12:00:00");
        // The host's calls add up over the whole test: one after the first dialog, two after the
        // second.
        EXPECT_EQ(hostCalls("GAHelper.setCurrentDialog(\"winstreak_start\")"), streak == 8 ? 1 : 2);
        tapNode(find(dialog.get(), "btn_go"));
        run(0.6f);
        EXPECT_EQ(dialog->getParent(), nullptr);
    }
    // Both rounds offer level 40, the stored top level, whatever the streak, and without the daily
    // flag.
    EXPECT_EQ(offered, (std::vector<std::pair<int, bool>>{{40, false}, {40, false}}));
}

TEST_F(EventDialogsTest, StreakClosesWhenItsPeriodEnds)
{
    // Two seconds before midnight. After 1.5 s one second is left and the dialog is still open;
    // after 2.5 s the period is over and it closes with no touch.
    eng::Clock::setFixedTime(kNow + 12 * 3600 - 2);
    eng::RefPtr<WinStreakDialog> dialog(WinStreakDialog::create());
    ASSERT_TRUE(dialog->initWithScene(nullptr));
    dialog->show(scene, 3, nullptr);
    run(1.5f);
    EXPECT_EQ(textOf(dialog->timeLabel), "0:01");
    EXPECT_FALSE(dialog->isClosing());
    run(1.f);
    EXPECT_TRUE(dialog->isClosing());
}

TEST_F(EventDialogsTest, StreakWarningCloseReasons)
{
    store().setInt("wincount", 5);
    struct Case {
        // A node name to touch, or "back key", which is no node and is sent as a key event.
        const char* by;
        int reason;
    };
    for (const Case& c : {Case{"btn_close", 0}, Case{"btn_return", 2}, Case{"back key", -2}}) {
        SCOPED_TRACE(c.by);
        eng::RefPtr<StreakEndDialog> warning(StreakEndDialog::create());
        ASSERT_TRUE(warning);
        EXPECT_EQ(textOf(warning->streakLabel), "5");
        std::vector<int> reasons;
        // Collects every call, so comparing with a list of one element also proves that closing
        // reports its reason just once.
        warning->closeCallbacks.push_back([&](int reason) { reasons.push_back(reason); });
        warning->show(scene, 6, nullptr);
        run(0.5f);
        if (std::string(c.by) == "back key")
            key(eng::KeyCode::KEY_BACK, false);
        else
            tapNode(find(warning.get(), c.by));
        run(0.6f);
        EXPECT_EQ(reasons, std::vector<int>{c.reason});
    }
    EXPECT_EQ(hostCalls("GAHelper.setCurrentDialog(\"winstreak_end\")"), 3);
}

TEST_F(EventDialogsTest, LuckyDayShowsTheWinsTheBoxesAndTheTimeLeft)
{
    // Set before the dialog is created. Six wins fill the bar to 30, which is 5 percent a win, and
    // open the first two boxes.
    game().luckyDayWinCount = 6;
    eng::RefPtr<LuckyDayDialog> lucky(LuckyDayDialog::create());
    ASSERT_TRUE(lucky);
    lucky->show(scene, 3, nullptr);
    EXPECT_FLOAT_EQ(dynamic_cast<eng::ui::LoadingBar*>(find(lucky.get(), "bar"))->getPercent(), 30.f);
    const bool open[] = {true, true, false, false};
    for (int i = 0; i < 4; ++i) {
        const std::string box = "box" + std::to_string(i + 1);
        // Each box is a pair of nodes, "box1" for closed and "box1_" for open, and exactly one of
        // the two may be visible.
        EXPECT_EQ(find(lucky.get(), box.c_str())->isVisible(), !open[i]) << box;
        EXPECT_EQ(find(lucky.get(), (box + "_").c_str())->isVisible(), open[i]) << box;
    }
    EXPECT_EQ(textOf(lucky->timeLabel), "12:00:00");
    // The clock jumps 5 s while only 1.1 s are played, just past one refresh. The label shows
    // 11:59:55, so it follows the clock and does not merely count its own seconds.
    eng::Clock::setFixedTime(kNow + 5);
    run(1.1f);
    EXPECT_EQ(textOf(lucky->timeLabel), "11:59:55") << "refreshed every second";
}

} // namespace
