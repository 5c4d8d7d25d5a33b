/*
 * Builds dialogs in up to three steps: create the object, run a second initialiser with the
 * caller's arguments where the class has one, and set the class name as the node name. A failure
 * in either of the first two steps yields null. Dialogs that report back get their callback
 * through a setter rather than the initialiser. The scene functions at the end pass on what the
 * scene classes make.
 */
#include "meta/MapDialogs.h"

#include "meta/AppUpdateDialog.h"
#include "meta/BuyCoinDialog.h"
#include "meta/BuyOnetimeDialog.h"
#include "meta/ChallengeBuyFlowerDialog.h"
#include "meta/ChallengeNotifyDialog.h"
#include "meta/ChallengeScene.h"
#include "meta/DailyBonusDialog.h"
#include "meta/ExitGameDialog.h"
#include "meta/LevelBonusDialog.h"
#include "meta/LevelSelectScene.h"
#include "meta/LuckyDayDialog.h"
#include "meta/MyFriendsDialog.h"
#include "meta/PetPlayDialog.h"
#include "meta/PiggyBankDialog.h"
#include "meta/QuestNotifyDialog.h"
#include "meta/QuestsDialog.h"
#include "meta/SettingsMapDialog.h"
#include "meta/WatchVideoDialog.h"
#include "meta/WinStreakDialog.h"
#include "play/GamePlayScene.h"
#include "play/LevelStartDialog.h"

namespace {

// A dialog is named after its class, so scripts and tests find it on screen.
pro::Popup* named(pro::Popup* dialog, const char* className)
{
    // Null is let through, so a failed create() reaches the caller as null from the one-line
    // functions as well.
    if (dialog)
        dialog->setName(className);
    return dialog;
}

} // namespace

pro::Popup* MapDialogs::dailyBonusDialog(bool force)
{
    DailyBonusDialog* calendar = DailyBonusDialog::create();
    // The order of the && matters: initWithFlag runs only on an object that exists, and the name
    // is given only once it has succeeded.
    return calendar && calendar->initWithFlag(force) ? named(calendar, "DailyBonusDialog") : nullptr;
}
pro::Popup* MapDialogs::winStreakDialog(LevelSelectScene* map)
{
    WinStreakDialog* streak = WinStreakDialog::create();
    // The map goes in through the second initialiser because create() takes no arguments.
    return streak && streak->initWithScene(map) ? named(streak, "WinStreakDialog") : nullptr;
}
// One call is enough here, since LuckyDayDialog::create() already runs init().
pro::Popup* MapDialogs::luckyDayDialog() { return named(LuckyDayDialog::create(), "LuckyDayDialog"); }
pro::Popup* MapDialogs::questNotifyDialog(int quest)
{
    QuestNotifyDialog* toast = QuestNotifyDialog::create();
    return toast && toast->initWithQuest(quest) ? named(toast, "QuestNotifyDialog") : nullptr;
}
pro::Popup* MapDialogs::questsDialog() { return named(QuestsDialog::create(), "QuestsDialog"); }
pro::Popup* MapDialogs::levelBonusDialog(int level, bool flag)
{
    LevelBonusDialog* gift = LevelBonusDialog::create();
    return gift && gift->initWithLevel(level, flag) ? named(gift, "LevelBonusDialog") : nullptr;
}

pro::Popup* MapDialogs::challengeNotifyDialog(std::function<void()> onGo)
{
    ChallengeNotifyDialog* notice = ChallengeNotifyDialog::create();
    // The guard covers just the setter; a missing dialog still goes through named, which answers
    // null. onGo is moved, so it must not be used again below this point.
    if (notice)
        notice->setOnGoListener(std::move(onGo));
    return named(notice, "ChallengeNotifyDialog");
}

pro::Popup* MapDialogs::challengeBuyFlowerDialog()
{
    return named(ChallengeBuyFlowerDialog::create(), "ChallengeBuyFlowerDialog");
}
pro::Popup* MapDialogs::appUpdateDialog() { return named(AppUpdateDialog::create(), "AppUpdateDialog"); }
pro::Popup* MapDialogs::exitGameDialog() { return named(ExitGameDialog::create(), "ExitGameDialog"); }
pro::Popup* MapDialogs::watchVideoDialog(LevelSelectScene* map)
{
    WatchVideoDialog* video = WatchVideoDialog::create();
    return video && video->initWithScene(map) ? named(video, "WatchVideoDialog") : nullptr;
}
pro::Popup* MapDialogs::buyCoinDialog() { return named(BuyCoinDialog::create(), "BuyCoinDialog"); }

pro::Popup* MapDialogs::buyOnetimeDialog(LevelSelectScene* map)
{
    BuyOnetimeDialog* offer = BuyOnetimeDialog::create();
    return offer && offer->initWithScene(map) ? named(offer, "BuyOnetimeDialog") : nullptr;
}

pro::Popup* MapDialogs::piggyBankDialog() { return named(PiggyBankDialog::create(), "PiggyBankDialog"); }

pro::Popup* MapDialogs::settingsMapDialog(std::function<void()> onQuit)
{
    // Built like challengeNotifyDialog: the listener is set only on a real dialog, and null passes
    // through named.
    SettingsMapDialog* settings = SettingsMapDialog::create();
    if (settings)
        settings->setOnQuitListener(std::move(onQuit));
    return named(settings, "SettingsMapDialog");
}

pro::Popup* MapDialogs::myFriendsDialog(bool flag)
{
    MyFriendsDialog* friends = MyFriendsDialog::create();
    return friends && friends->initWithFlag(flag) ? named(friends, "MyFriendsDialog") : nullptr;
}
pro::Popup* MapDialogs::petPlayDialog() { return named(PetPlayDialog::create(), "PetPlayDialog"); }

pro::Popup* MapDialogs::levelStartDialog(Level* level, bool retry, std::function<void()> onPlay)
{
    LevelStartDialog* dialog = LevelStartDialog::create();
    // Leaving early keeps onPlay off a dialog that failed to initialise. It also means the
    // initialiser runs before a play listener is set, so it cannot count on one.
    if (!dialog || !dialog->initWithLevel(level, retry))
        return nullptr;
    dialog->setOnPlayListener(onPlay);
    return named(dialog, "LevelStartDialog");
}

// Scenes are returned without a name, since named takes popups only.
eng::Scene* MapDialogs::levelScene() { return GamePlayScene::createScene(); }

eng::Scene* MapDialogs::challengeScene() { return ChallengeScene::createScene(); }
