#include "meta/MapDialogs.h"

#include "common/LevelManager.h"
#include "engine/core/Director.h"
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
#include "meta/StandInDialog.h"
#include "meta/StandInScene.h"
#include "meta/WatchVideoDialog.h"
#include "meta/WinStreakDialog.h"
#include "model/AchievementManager.h"
#include "model/GameData.h"
#include "model/Level.h"

#include <memory>

namespace {

// The close reason of the stand-in start dialog's play button.
constexpr int kPlay = 6;

pro::Popup* standIn(const char* className, const char* button, const char* title, int reason,
                    std::function<void()> action)
{
    StandInDialog* dialog = StandInDialog::create(className);
    if (dialog)
        dialog->addAction(button, title, reason, std::move(action));
    return dialog;
}

// A dialog is named after its class, as the stand-ins are, so scripts and tests find it on screen.
pro::Popup* named(pro::Popup* dialog, const char* className)
{
    if (dialog)
        dialog->setName(className);
    return dialog;
}

Level* currentLevel() { return dynamic_cast<Level*>(pro::LevelManager::getInstance()->currentLevel); }

// The level scene's end, as the level's end flow will do it: the result is recorded, the level
// scene leaves and the map below it takes the result.
void endLevel(bool won)
{
    Level* level = currentLevel();
    GameData* game = GameData::getInstance();
    if (level && won) {
        constexpr int kScore = 5000, kStars = 3;
        for (int i = 0; i < level->targetCount; ++i)
            level->curTargets[i].remaining = 0;
        AchievementManager::getInstance()->onLevelSuccess(level->index, kScore, kStars);
        game->onLevelPass(level->index, kScore, kStars);
        AchievementManager::getInstance()->save();
    } else if (level) {
        level->failed = true;
        game->onLevelFail(level->index);
    }
    eng::Director::getInstance()->popScene();
    if (LevelSelectScene* map = LevelSelectScene::_instance) {
        map->refresh(true);
        map->showResultDlg(won);
    }
}

// The same for a challenge level: the position's result goes to the challenge, and the page
// below redraws.
void endChallengeLevel(Level* level, bool won)
{
    GameData* game = GameData::getInstance();
    if (won) {
        for (int i = 0; i < level->targetCount; ++i)
            level->curTargets[i].remaining = 0;
        game->onChallengeLevelPass(level->getChallengeIndex());
    } else {
        level->failed = true;
        game->onChallengeLevelFail(level->getChallengeIndex());
    }
    AchievementManager::getInstance()->save();
    eng::Director::getInstance()->popScene();
    if (ChallengeScene* page = ChallengeScene::_instance)
        page->refresh();
}

} // namespace

pro::Popup* MapDialogs::dailyBonusDialog(bool force)
{
    DailyBonusDialog* calendar = DailyBonusDialog::create();
    return calendar && calendar->initWithFlag(force) ? named(calendar, "DailyBonusDialog") : nullptr;
}
pro::Popup* MapDialogs::winStreakDialog(LevelSelectScene* map)
{
    WinStreakDialog* streak = WinStreakDialog::create();
    return streak && streak->initWithScene(map) ? named(streak, "WinStreakDialog") : nullptr;
}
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

pro::Popup* MapDialogs::levelStartDialog(Level*, bool, std::function<void()> onPlay)
{
    return standIn("LevelStartDialog", "btn_play", "Play", kPlay, std::move(onPlay));
}

eng::Scene* MapDialogs::levelScene()
{
    StandInScene* scene = StandInScene::create("GamePlayScene");
    if (!scene)
        return nullptr;
    // With a challenge page live the level is the page's, as the level scene chooses it.
    Level* challenge = ChallengeScene::_instance ? ChallengeScene::_instance->currentLevel.get() : nullptr;
    if (challenge)
        challenge->reset();
    // The level ends once, whichever button is tapped and however often.
    auto ended = std::make_shared<bool>(false);
    auto end = [ended, challenge](bool won) {
        if (*ended)
            return;
        *ended = true;
        if (challenge)
            endChallengeLevel(challenge, won);
        else
            endLevel(won);
    };
    scene->addAction("btn_win", "Win", [end] { end(true); });
    scene->addAction("btn_lose", "Lose", [end] { end(false); });
    return scene;
}

eng::Scene* MapDialogs::challengeScene() { return ChallengeScene::createScene(); }
