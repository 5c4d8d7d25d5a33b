// The level map's HUD: the coin counter and the buttons that open the shop, the settings, the
// chapter navigator and the event dialogs, and the event buttons' states and countdowns.

#include "meta/LevelSelectScene.h"

#include "common/Math.h"
#include "common/Popup.h"
#include "common/ScaledLayer.h"
#include "common/SoundManager.h"
#include "common/Util.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/MapDialog.h"
#include "meta/MapDialogs.h"
#include "model/AchievementManager.h"
#include "model/GameData.h"
#include "platform/FirebaseAnalyticsHelper.h"
#include "platform/TesselBridge.h"

#include <functional>

namespace {

// SoundOnly plays the click sound and acts at once, None acts at once without a sound, and
// Standard plays the sound and hands the action to doButtonClick().
enum class Press { SoundOnly, None, Standard };
// Tells bindButtons() which node to fit with ScaleMode::FIT: the button alone, its whole group or
// neither.
enum class Aspect { None, Button, Group };

// What each HUD button opens. Every dialog is shown on the map at z 3, but for the ones the map
// queues.
void showOnMap(LevelSelectScene* map, pro::Popup* dialog)
{
    if (dialog)
        dialog->show(map, 3, nullptr);
}

void openBuyCoin(LevelSelectScene* map) { showOnMap(map, MapDialogs::buyCoinDialog()); }

void openSettings(LevelSelectScene* map)
{
    // Looks the map up when the player quits instead of capturing the pointer, which may no longer
    // be valid by then.
    auto quit = [] {
        if (LevelSelectScene::_instance)
            LevelSelectScene::_instance->showExitDlg();
    };
    showOnMap(map, MapDialogs::settingsMapDialog(quit));
}

void openNavigator(LevelSelectScene* map)
{
    MapDialog* dialog = MapDialog::create();
    if (!dialog)
        return;
    dialog->onShowCallback = [] {};
    dialog->closeCallbacks = {[](int) {}};
    dialog->show(map, 3, nullptr);
}

// Passing true opens the dialog even if it has already been shown today; openStreak() and
// openLuckyDay() do the same.
void openDaily(LevelSelectScene* map) { map->showDailyBonusDlg(true); }
void openVideo(LevelSelectScene* map) { showOnMap(map, MapDialogs::watchVideoDialog(map)); }
void openOnetime(LevelSelectScene* map) { showOnMap(map, MapDialogs::buyOnetimeDialog(map)); }
void openStreak(LevelSelectScene* map) { map->showWinStreakDlg(true); }
void openChallenge(LevelSelectScene* map) { map->onChallenge(); }
void openLuckyDay(LevelSelectScene* map) { map->showLuckyDayDlg(true); }

// Shows the dialog on the map; when it closes, the map refreshes the button that opened it.
void showThenRefresh(LevelSelectScene* map, pro::Popup* dialog, void (LevelSelectScene::*refresh)())
{
    if (!dialog)
        return;
    // The refresh is a pointer to a map method, called on whichever map exists when the dialog
    // closes.
    dialog->closeCallbacks = {[refresh](int) {
        if (LevelSelectScene::_instance)
            (LevelSelectScene::_instance->*refresh)();
    }};
    dialog->show(map, 3, nullptr);
}

void openPiggy(LevelSelectScene* map)
{
    // The "full" animation rests while the piggy bank is open.
    if (eng::Node* group = map->piggyButton ? map->piggyButton->getParent() : nullptr)
        group->stopAllActions();
    // If the bank is still full on closing, refreshPiggyBank() starts the animation again.
    showThenRefresh(map, MapDialogs::piggyBankDialog(), &LevelSelectScene::refreshPiggyBank);
}

void openQuests(LevelSelectScene* map)
{
    // Stored before the dialog opens, so that refreshQuest() counts this visit when the dialog
    // closes.
    map->gameData->setLastQuestShowTime(eng::Clock::now());
    showThenRefresh(map, MapDialogs::questsDialog(), &LevelSelectScene::refreshQuest);
}

void openFriends(LevelSelectScene* map) { showOnMap(map, MapDialogs::myFriendsDialog(false)); }
void openPet(LevelSelectScene* map) { showOnMap(map, MapDialogs::petPlayDialog()); }

using Action = void (*)(LevelSelectScene*);

// One HUD button: its layout node (the button, or its group and the button inside), how it is
// pressed, its analytics name, which node keeps its shape on screen, whether the group restarts
// its own looping animation, and what it opens.
struct HudEntry {
    // Looked up on the HUD's root node by hudNode().
    const char* group;
    // Null when the group node is itself the button.
    const char* button;
    Press press;
    // Null logs no click.
    const char* analytics;
    Aspect aspect;
    // Needs a timeline already running on the group, which restartLoop() sends back to frame 0.
    bool loop;
    Action action;
};

// The coin counter has two rows, because the counter and the plus inside it both open the shop;
// only the plus logs a name. A row whose button is not in the layout is skipped by bindButtons().
const HudEntry kHud[] = {
    {"btn_coin", nullptr, Press::SoundOnly, nullptr, Aspect::None, false, openBuyCoin},
    {"btn_coin", "btn_plus", Press::SoundOnly, "level_buycoin", Aspect::None, false, openBuyCoin},
    {"btn_setting", nullptr, Press::Standard, "level_settings", Aspect::Button, false, openSettings},
    {"btn_map", nullptr, Press::None, "level_mapnav", Aspect::Button, false, openNavigator},
    {"btn_daily", nullptr, Press::Standard, "level_daily", Aspect::Button, false, openDaily},
    {"btn_video", "btn_video", Press::Standard, "level_videocoin", Aspect::Group, false, openVideo},
    {"btn_onetime", "btn_onetime", Press::Standard, "level_onetimebuy", Aspect::Group, true, openOnetime},
    {"btn_streak", "btn_streak", Press::Standard, "level_winstreak", Aspect::Button, true, openStreak},
    {"btn_challenge", nullptr, Press::Standard, "level_challenge", Aspect::Button, false, openChallenge},
    {"btn_luckyday", "btn_luckyday", Press::Standard, "level_luckyday", Aspect::Button, true, openLuckyDay},
    {"btn_piggy", "btn_piggy", Press::Standard, "level_piggybank", Aspect::Group, false, openPiggy},
    {"btn_quest", "btn_quest", Press::Standard, "level_quest", Aspect::Group, true, openQuests},
    {"btn_friend", "btn_friend", Press::Standard, "level_friend", Aspect::Group, false, openFriends},
    {"btn_pet", "btn_pet", Press::Standard, "level_pet", Aspect::Group, true, openPet},
};

// An event button: shown during its period, its "time" counting down to the period's end.
void showPeriod(eng::Node* owner, bool open, long remaining)
{
    if (!owner)
        return;
    owner->setVisible(open);
    // A closed period needs no countdown, so callers pass 0 as the remaining time.
    if (!open)
        return;
    if (auto* time = dynamic_cast<eng::ui::Text*>(pro::Util::getChildByName(owner, "time")))
        time->setString(pro::Util::getTimeString(static_cast<int>(remaining), true));
}

} // namespace

// Gives null while there is no HUD, so the refresh methods can run without one.
eng::Node* LevelSelectScene::hudNode(const char* name) const
{
    return hud ? hud->getChildByName(name) : nullptr;
}

// With a name, the button is searched inside the group; without one, the group node must itself be
// a button. A node of another type gives null.
eng::ui::Button* LevelSelectScene::hudButton(const char* group, const char* name) const
{
    eng::Node* node = hudNode(group);
    if (name)
        node = pro::Util::getChildByName(node, name);
    return dynamic_cast<eng::ui::Button*>(node);
}

// Finds the running timeline by an action tag equal to the group's own tag. A null group, or one
// without such a timeline, is left alone.
void LevelSelectScene::restartLoop(eng::Node* group)
{
    if (auto* timeline =
            dynamic_cast<eng::Timeline*>(group ? group->getActionByTag(group->getTag()) : nullptr))
        timeline->gotoFrameAndPlay(0, true);
}

// Builds the HUD in a fixed order: the layout first, then the button pointers and handlers that
// are looked up in it, and last the video timeline, which must exist before refreshVideo() can
// choose its state.
void LevelSelectScene::createUI()
{
    hud = eng::LayoutLoader::createNode("scene/LevelSelect.csb");
    if (!hud) {
        eng::log("LevelSelectScene: no HUD layout");
        return;
    }
    addChild(hud, 2);
    if (eng::Node* heart = hudNode("btn_heart")) {
        // The heart counter is not used on this map, so the coin counter takes over its place.
        heart->setVisible(false);
        if (eng::Node* coin = hudNode("btn_coin"))
            coin->setPosition(heart->getPosition());
    }
    coinCountLabel = dynamic_cast<eng::ui::Text*>(pro::Util::getChildByName(hudNode("btn_coin"), "count"));
    // The listener captures this, so it may be called only while the map lives.
    gameData->coinListener = [this](int coins) {
        if (coinCountLabel)
            coinCountLabel->setString(pro::Util::getString(coins));
    };

    videoButton = hudButton("btn_video", "btn_video");
    onetimeButton = hudButton("btn_onetime", "btn_onetime");
    streakButton = hudButton("btn_streak", "btn_streak");
    challengeButton = hudButton("btn_challenge", nullptr);
    luckyDayButton = hudButton("btn_luckyday", "btn_luckyday");
    piggyButton = hudButton("btn_piggy", "btn_piggy");
    questButton = hudButton("btn_quest", "btn_quest");
    friendButton = hudButton("btn_friend", "btn_friend");
    petButton = hudButton("btn_pet", "btn_pet");
    bindButtons();

    if (eng::Node* video = hudNode("btn_video")) {
        videoTimeline = eng::LayoutLoader::createTimeline("scene/btn_video.csb");
        if (videoTimeline) {
            video->runAction(videoTimeline.get());
            // Starts in the disabled look; refreshVideo() below switches it if a video can be
            // watched.
            videoTimeline->play("disable", true);
        }
    }
    refreshVideo();
}

// Goes through the table once, fitting each button's shape, restarting its loop where asked and
// attaching a single click handler that follows the row's press style.
void LevelSelectScene::bindButtons()
{
    for (const HudEntry& entry : kHud) {
        eng::ui::Button* button = hudButton(entry.group, entry.button);
        if (!button)
            continue;
        eng::Node* group = hudNode(entry.group);
        if (entry.aspect == Aspect::Button)
            pro::ScaledLayer::adjustNodeScale(button, pro::ScaleMode::FIT);
        else if (entry.aspect == Aspect::Group)
            pro::ScaledLayer::adjustNodeScale(group, pro::ScaleMode::FIT);
        if (entry.loop)
            restartLoop(group);
        const Action action = entry.action;
        const Press press = entry.press;
        const char* analytics = entry.analytics;
        button->addClickEventListener([this, button, action, press, analytics](eng::Ref*) {
            // Logged before the action, so a press counts even if no dialog can be opened.
            if (analytics)
                FirebaseAnalyticsHelper::clickButton(analytics);
            if (press != Press::None)
                pro::SoundManager::playEffectSound(0);
            // Standard leaves it to doButtonClick() to run the action; the other two styles run it
            // inside the click itself.
            if (press == Press::Standard)
                pro::Util::doButtonClick(button, [this, action] { action(this); });
            else
                action(this);
        });
    }
}

// ---- rewarded video --------------------------------------------------------------------------

void LevelSelectScene::refreshVideo()
{
    // The wait in seconds is drawn anew on each call. With a draw of 400 and the last video
    // watched at second 1000, the button can come back from second 1400.
    const int wait = pro::Math::random(300, 601);
    const bool waited = eng::Clock::now() >= gameData->lastWatchVideoTime + wait;
    // Besides the wait, a video must be left for today and one must be available from the
    // platform.
    videoEnable(waited && gameData->getTodayAvailableAds() >= 1 && TesselBridge::hasRewardVideoAds());
}

void LevelSelectScene::videoEnable(bool enabled)
{
    // The look and the pressable state change together, so the button never appears active while
    // it ignores presses.
    if (videoTimeline)
        videoTimeline->play(enabled ? "enable" : "disable", true);
    if (videoButton)
        videoButton->setEnabled(enabled);
}

// ---- event buttons ---------------------------------------------------------------------------

void LevelSelectScene::refreshWinStreak()
{
    const bool open = gameData->isWinStreakPeriodNow();
    // The remaining time is asked for only while the period is open.
    showPeriod(hudNode("btn_streak"), open, open ? gameData->getWinStreakRemainTime() : 0);
    // Ends a streak left over from the period; the map refreshes every frame, so nothing is
    // written while no streak runs.
    if (!open && gameData->getCurWinStreak() > 0)
        gameData->clearCurWinStreak();
}

void LevelSelectScene::refreshChallenge()
{
    const bool open = gameData->isChallengePeriodNow();
    // This button has no group around it, so it is shown and hidden itself and holds its own
    // countdown text.
    showPeriod(challengeButton, open, open ? gameData->getChallengeRemainTime() : 0);
}

void LevelSelectScene::refreshLuckyDay()
{
    const bool open = gameData->isLuckyDayEnabled();
    showPeriod(hudNode("btn_luckyday"), open, open ? gameData->getLuckyDayRemainTime() : 0);
}

void LevelSelectScene::refreshOnetime()
{
    // Hidden only when both offers are bought; with one still to buy, the button stays.
    if (eng::Node* group = hudNode("btn_onetime"))
        group->setVisible(!(gameData->oneTimePurchased[0] && gameData->oneTimePurchased[1]));
}

void LevelSelectScene::refreshPiggyBank()
{
    if (!piggyButton)
        return;
    // Up to topLevel 14 the button is disabled, and its picture and animation are left as they
    // are.
    if (gameData->topLevel < 15) {
        piggyButton->setEnabled(false);
        return;
    }
    piggyButton->setEnabled(true);
    eng::Node* group = hudNode("btn_piggy");
    // With a capacity of 1000, 999 coins still show the saving picture without animation; at 1000
    // the full picture and its loop appear.
    if (gameData->piggyCoin < gameData->getPiggyBankCapacity()) {
        if (group)
            group->stopAllActions();
        piggyButton->loadTextureNormal("images/piggy/savingCoins.png");
        return;
    }
    // The tag shows that the loop is already running, so repeated refreshes do not pile up further
    // ones.
    if (group && !group->getActionByTag(PIGGY_FULL_TAG)) {
        if (eng::Timeline* full = eng::LayoutLoader::createTimeline("scene/btn_piggy.csb")) {
            full->setTag(PIGGY_FULL_TAG);
            group->runAction(full);
            full->gotoFrameAndPlay(0, true);
        }
    }
    piggyButton->loadTextureNormal("images/piggy/savingCoins_fill.png");
}

void LevelSelectScene::refreshQuest()
{
    const time_t now = eng::Clock::now();
    // The first refresh on a new day starts a new set of tasks and stores the day, so later
    // refreshes that day keep the progress. This comes before the notice, which depends on both.
    if (!pro::Util::isSameDay(gameData->lastAchieveTime, now)) {
        AchievementManager::getInstance()->resetAllTasks(getAchieveTaskFactor());
        gameData->setLastAchieveTime(now);
    }
    eng::Node* notice = questButton ? pro::Util::getChildByName(questButton, "notice") : nullptr;
    if (!notice)
        return;
    // True when the quest dialog was last opened on the day these tasks began. Until then the
    // notice shows in any case; afterwards it shows only while a completed task is counted.
    const bool opened = pro::Util::isSameDay(gameData->lastQuestShowTime, gameData->lastAchieveTime);
    notice->setVisible(!opened || AchievementManager::getInstance()->getCompletedTaskCount() > 0);
}

// Refreshes the three event buttons whose countdowns move with time. The video, piggy bank and
// quest buttons are not refreshed here, so a change to their state needs its own refresh call.
void LevelSelectScene::update(float)
{
    refreshWinStreak();
    refreshChallenge();
    refreshLuckyDay();
}
