#pragma once
// MapDialogs: the dialogs and scenes that the level map opens and other parts of the game build.
// One function per class, taking what the map initialises it with and answering it made and
// initialised (null when it cannot be made); the map adds close callbacks and shows or queues it.
//
// The classes each function makes:
//   dailyBonusDialog      DailyBonusDialog::create(), initWithFlag(force)
//   winStreakDialog       WinStreakDialog, initWithScene(map)
//   luckyDayDialog        LuckyDayDialog
//   questNotifyDialog     QuestNotifyDialog, initWithQuest(quest)
//   questsDialog          QuestsDialog
//   levelBonusDialog      LevelBonusDialog, initWithLevel(level, flag)
//   challengeNotifyDialog ChallengeNotifyDialog, setOnGoListener(onGo)
//   challengeBuyFlowerDialog ChallengeBuyFlowerDialog
//   appUpdateDialog       AppUpdateDialog
//   exitGameDialog        ExitGameDialog
//   watchVideoDialog      WatchVideoDialog, initWithScene(map)
//   buyCoinDialog         BuyCoinDialog
//   buyOnetimeDialog      BuyOnetimeDialog, initWithScene(map)
//   piggyBankDialog       PiggyBankDialog
//   settingsMapDialog     SettingsMapDialog, setOnQuitListener(onQuit)
//   myFriendsDialog       MyFriendsDialog, initWithFlag(flag)
//   petPlayDialog         PetPlayDialog
//   levelStartDialog      LevelStartDialog, initWithLevel(level, retry), setOnPlayListener(onPlay)
//   levelScene            GamePlayScene::createScene(): the level scene of the current level, or
//                         of the live challenge page's level
//   challengeScene        ChallengeScene::createScene()

#include <functional>

namespace eng {
class Scene;
}
namespace pro {
class Popup;
}
class Level;
class LevelSelectScene;

class MapDialogs {
public:
    static pro::Popup* dailyBonusDialog(bool force);
    static pro::Popup* winStreakDialog(LevelSelectScene* map);
    static pro::Popup* luckyDayDialog();
    static pro::Popup* questNotifyDialog(int quest);
    static pro::Popup* questsDialog();
    static pro::Popup* levelBonusDialog(int level, bool flag);
    static pro::Popup* challengeNotifyDialog(std::function<void()> onGo);
    static pro::Popup* challengeBuyFlowerDialog();
    static pro::Popup* appUpdateDialog();
    static pro::Popup* exitGameDialog();
    static pro::Popup* watchVideoDialog(LevelSelectScene* map);
    static pro::Popup* buyCoinDialog();
    static pro::Popup* buyOnetimeDialog(LevelSelectScene* map);
    static pro::Popup* piggyBankDialog();
    static pro::Popup* settingsMapDialog(std::function<void()> onQuit);
    static pro::Popup* myFriendsDialog(bool flag);
    static pro::Popup* petPlayDialog();
    static pro::Popup* levelStartDialog(Level* level, bool retry, std::function<void()> onPlay);

    static eng::Scene* levelScene();
    static eng::Scene* challengeScene();
};
