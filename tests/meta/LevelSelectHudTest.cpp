// The map's HUD: what its construction queues, the buttons and what they open, the video and
// piggy-bank buttons, and the event buttons' countdowns.

#include "MapFixture.h"

#include "engine/layout/Timeline.h"
#include "engine/ui/Text.h"

namespace {

using metatest::MapFixture;
using namespace metatest;

// Builds the map from a prepared saved game and a fixed clock, then checks which prompts wait in
// its queue, which dialogs its buttons open and what its timed buttons show. The clock has to be
// set before the saved game, because the stamps are taken from it, and the saved game before the
// map, because construction reads both. Later changes to the game data reach the HUD through a
// refresh or update call, which the tests make themselves.
class LevelSelectHudTest : public MapFixture {
protected:
    eng::Node* hud(const std::string& name) const { return findIn(map->hud, name); }
    // A node counts as shown when it and all its ancestors are visible, since hiding a group
    // leaves its children's own flags set. For an unknown name the loop does not run and the last
    // line returns false.
    bool shown(const std::string& name) const
    {
        for (eng::Node* n = hud(name); n; n = n->getParent())
            if (!n->isVisible())
                return false;
        return hud(name) != nullptr;
    }
    std::string time(const std::string& group) const
    {
        // The search starts inside the group because several event buttons have a child named
        // "time".
        return dynamic_cast<eng::ui::Text*>(findIn(hud(group), "time"))->getString();
    }
    // A saved game for the construction: first show done or not, top level, daily bonus taken
    // today or not; the day's other prompts not shown yet.
    void savedGame(bool firstShowDone, int top, bool dailyTaken)
    {
        // The stored flag means the first show is still to come, so it is the opposite of the
        // parameter.
        store().setBool(StoredKey::kFirstLevelShow, !firstShowDone);
        store().setInt("toplevel", top);
        // A login stamp of now marks today's bonus as taken, and 0 leaves it due. The clock must
        // already stand at the day under test.
        stamp(StoredKey::kLastLoginTime, dailyTaken ? eng::Clock::now() : 0);
        for (const char* key : {StoredKey::kLastWinStreakShowTime, StoredKey::kLastChallengeShowTime,
                                StoredKey::kLuckyDayShowTime})
            stamp(key, 0);
        // Drops the loaded game data so that the map is built from the values written above.
        delete GameData::getInstance();
    }
};

TEST_F(LevelSelectHudTest, ConstructionQueuesTheDayPromptsInOrder)
{
    struct Case {
        const char* what;
        time_t day;
        bool firstShowDone;
        int top;
        bool dailyTaken;
        bool newVersion;
        std::vector<std::string> queue;
    };
    // The first show and a top level of 9 suppress the daily bonus. When the bonus is due, the
    // lucky day still queues behind it, and the update notice comes last. That notice appears even
    // on the first show, where the other prompts are held back.
    const Case cases[] = {
        {"first show", thursday(), false, 12, false, false, {}},
        {"below level 10", thursday(), true, 9, false, false, {}},
        {"daily bonus due", thursday(), true, 12, false, false, {"DailyBonusDialog"}},
        {"daily taken, no period", thursday(), true, 12, true, false, {}},
        {"daily taken, streak period", friday(), true, 40, true, false, {"WinStreakDialog"}},
        {"daily taken, challenge period", monday(), true, 40, true, false, {"ChallengeNotifyDialog"}},
        {"lucky day", wednesday(), true, 20, true, false, {"LuckyDayDialog"}},
        {"daily due on a lucky day",
         wednesday(),
         true,
         20,
         false,
         true,
         {"DailyBonusDialog", "LuckyDayDialog", "AppUpdateDialog"}},
        {"a new version", thursday(), false, 1, false, true, {"AppUpdateDialog"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Clock::setFixedTime(c.day);
        savedGame(c.firstShowDone, c.top, c.dailyTaken);
        // This flag is static and outlives the map, so every case sets it, also to false.
        TesselBridge::_hasNewVersion = c.newVersion;
        showMap(false);
        EXPECT_EQ(queued(), c.queue);
        // Swapping in an empty scene takes the old map down before the next case changes the clock
        // and the saved game under it.
        eng::Director::getInstance()->replaceScene(eng::Scene::create());
        step(2);
    }
    // A map built again on the same day shows each notice at most once.
    TesselBridge::_hasNewVersion = false;
    eng::Clock::setFixedTime(friday());
    savedGame(true, 40, true);
    showMap(false);
    EXPECT_EQ(queued(), std::vector<std::string>{"WinStreakDialog"});
    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    step(2);
    // The saved game is deliberately not reset here: the stamp left by the first map is what keeps
    // the streak notice from queuing again.
    showMap(false);
    EXPECT_TRUE(queued().empty());
}

TEST_F(LevelSelectHudTest, TheDailyBonusIsFollowedByTheStreakAndChallengeNotices)
{
    // Monday (challenge) of a player at 40 whose bonus is due: the calendar, then the notice.
    eng::Clock::setFixedTime(monday());
    savedGame(true, 40, false);
    showMap();
    // While the bonus is due, construction leaves the challenge notice out. It is queued when the
    // calendar closes, so the two never wait together here.
    EXPECT_EQ(queued(), std::vector<std::string>{"DailyBonusDialog"});
    dismiss("DailyBonusDialog");
    EXPECT_EQ(queued(), std::vector<std::string>{"ChallengeNotifyDialog"});
    settle();
    EXPECT_EQ(shownPopups(), std::vector<std::string>{"ChallengeNotifyDialog"});
}

TEST_F(LevelSelectHudTest, EachButtonOpensItsDialog)
{
    reached(40);
    showMap();
    map->gotoLevel(1);
    struct Case {
        const char* button;
        const char* dialog;
        // True for the dialogs that go through the map's popup queue and so sit on its popup
        // layer; the others are added straight to the map at z-order 3.
        bool queued;
    };
    const Case cases[] = {
        {"btn_coin", "BuyCoinDialog", false},        {"btn_plus", "BuyCoinDialog", false},
        {"btn_setting", "SettingsMapDialog", false}, {"btn_daily", "DailyBonusDialog", true},
        {"btn_onetime", "BuyOnetimeDialog", false},  {"btn_luckyday", "LuckyDayDialog", true},
        {"btn_piggy", "PiggyBankDialog", false},     {"btn_quest", "QuestsDialog", false},
        {"btn_friend", "MyFriendsDialog", false},    {"btn_pet", "PetPlayDialog", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        eng::Clock::setFixedTime(wednesday()); // the lucky-day button shows
        map->refresh(false);
        map->update(0);
        ASSERT_TRUE(shown(c.button));
        auto* button = dynamic_cast<eng::ui::Button*>(findWidget(map->hud, c.button));
        ASSERT_NE(button, nullptr);
        // What matters here is which dialog opens, so the button is enabled by force and the press
        // arrives whatever state the refresh left it in.
        button->setEnabled(true);
        press(c.button);
        settle();
        EXPECT_EQ(shownPopups(), std::vector<std::string>{c.dialog});
        pro::Popup* dialog = popup(c.dialog);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getParent(), c.queued ? map->popupLayer : static_cast<eng::Node*>(map));
        if (!c.queued) {
            EXPECT_EQ(dialog->getLocalZOrder(), 3);
        }
        dismiss(c.dialog);
        EXPECT_TRUE(shownPopups().empty());
    }
    // The settings' exit asks whether to leave.
    press("btn_setting");
    settle();
    pressIn("SettingsMapDialog", "btn_exit");
    settle();
    // The settings dialog must be gone by now, as the question is the single popup shown.
    EXPECT_EQ(shownPopups(), std::vector<std::string>{"ExitGameDialog"});
}

TEST_F(LevelSelectHudTest, TheVideoButtonWaitsForTheTimerTheDailyPlaysAndTheHost)
{
    showMap();
    // Moves the last watched time back by the given seconds, refreshes the button and reports its
    // state, so the clock itself stays put.
    auto enabledAfter = [&](long seconds) {
        game()->lastWatchVideoTime = eng::Clock::now() - seconds;
        map->refreshVideo();
        return map->videoButton->isEnabled();
    };
    // Repeated because the wait may differ between refreshes: 299 s must always be too short and
    // 600 s always enough, while the times between are left open.
    for (int draw = 0; draw < 20; ++draw) {
        EXPECT_FALSE(enabledAfter(299));
        EXPECT_TRUE(enabledAfter(600));
    }
    EXPECT_EQ(map->videoTimeline->getAnimationInfo("enable").startIndex, map->videoTimeline->getStartFrame());
    // No coin video left today.
    store().setInt(StoredKey::kDailyAdsDay, static_cast<int>(eng::Clock::now()));
    store().setInt(StoredKey::kDailyAdsLeft, 0);
    EXPECT_FALSE(enabledAfter(3600));
    EXPECT_EQ(map->videoTimeline->getAnimationInfo("disable").startIndex,
              map->videoTimeline->getStartFrame());
    // A host without videos.
    store().setInt(StoredKey::kDailyAdsLeft, 3);
    // Shows the button working again with a play left, so that the next refusal, after the same
    // 3600 s, can come from the missing host alone.
    EXPECT_TRUE(enabledAfter(3600));
    HostCall::setBackend(nullptr);
    EXPECT_FALSE(enabledAfter(3600));
}

TEST_F(LevelSelectHudTest, ThePiggyBankOpensAtFifteenAndLoopsOnceWhenFull)
{
    reached(14);
    showMap();
    EXPECT_FALSE(map->piggyButton->isEnabled());

    game()->topLevel = 15;
    map->refreshPiggyBank();
    EXPECT_TRUE(map->piggyButton->isEnabled());
    EXPECT_EQ(map->piggyButton->getNormalImage(), "images/piggy/savingCoins.png");
    eng::Node* group = hud("btn_piggy");
    EXPECT_EQ(group->getNumberOfRunningActionsByTag(LevelSelectScene::PIGGY_FULL_TAG), 0u);

    // Adding a full capacity fills the bank whatever it held before.
    game()->plusPiggyCoin(game()->getPiggyBankCapacity());
    // Repeated refreshes of a full bank must not stack animations: the tag still counts one
    // running action after three calls.
    for (int i = 0; i < 3; ++i)
        map->refreshPiggyBank();
    EXPECT_EQ(group->getNumberOfRunningActionsByTag(LevelSelectScene::PIGGY_FULL_TAG), 1u);
    EXPECT_EQ(map->piggyButton->getNormalImage(), "images/piggy/savingCoins_fill.png");
    // Open, the bank rests; closed, it loops again while full.
    press("btn_piggy");
    settle();
    EXPECT_EQ(group->getNumberOfRunningActionsByTag(LevelSelectScene::PIGGY_FULL_TAG), 0u);
    dismiss("PiggyBankDialog");
    EXPECT_EQ(group->getNumberOfRunningActionsByTag(LevelSelectScene::PIGGY_FULL_TAG), 1u);
}

TEST_F(LevelSelectHudTest, EventButtonsFollowTheirPeriodsAndCountDown)
{
    reached(40);
    eng::Clock::setFixedTime(metatest::localAt(2027, 1, 4, 22, 59, 30)); // Monday night
    showMap();
    // The map's update is not running yet, so it is called once by hand to set the event buttons
    // from the clock.
    map->update(0);
    EXPECT_TRUE(shown("btn_challenge"));
    // From Monday 22:59:30 there are 1:00:30 to midnight and 24 hours of Tuesday, so the hours run
    // past 24 instead of turning into days.
    EXPECT_EQ(time("btn_challenge"), "25:00:30") << "to Tuesday's midnight";
    EXPECT_FALSE(shown("btn_streak"));
    EXPECT_FALSE(shown("btn_luckyday"));
    EXPECT_TRUE(shown("btn_pet"));
    EXPECT_TRUE(shown("btn_onetime"));
    EXPECT_EQ(dynamic_cast<eng::ui::Text*>(map->coinCountLabel)->getString(), "1000");

    eng::Clock::setFixedTime(friday());
    map->update(0);
    EXPECT_TRUE(shown("btn_streak"));
    // Friday noon leaves 12 hours of that day plus 48 for the weekend.
    EXPECT_EQ(time("btn_streak"), "60:00:00") << "to Sunday's midnight";
    EXPECT_FALSE(shown("btn_challenge"));

    game()->setOneTimePurchased(0);
    // The button goes away once both 0 and 1 are marked as purchased.
    game()->setOneTimePurchased(1);
    map->refreshOnetime();
    EXPECT_FALSE(shown("btn_onetime"));
    game()->topLevel = 1;
    map->refresh(false);
    EXPECT_FALSE(shown("btn_pet"));
}

TEST_F(LevelSelectHudTest, OutsideTheStreakPeriodTheMapWritesOnlyToEndAStreak)
{
    reached(40);
    showMap();
    store().setInt(StoredKey::kWinCount, 3); // a streak left from the weekend
    // Starts the per-frame update, which on a fresh map would otherwise wait until a level has
    // been played.
    map->scheduleUpdate();
    // Read after the test's own write above, so that one is not counted.
    const int before = counter->writes;
    run(10.f);
    EXPECT_EQ(game()->getCurWinStreak(), 0);
    const int ended = counter->writes;
    EXPECT_GT(ended, before);
    EXPECT_LE(ended - before, 2) << "the streak's two keys, once";
    run(10.f);
    // Ending the streak must happen once: a map that wrote the zero again on each frame would add
    // hundreds of writes in these 10 s.
    EXPECT_EQ(counter->writes, ended) << "600 frames of the map's update write nothing";
}

} // namespace
