// The level map's flow: the dialogs queued when it is built and when it shows, the return from a
// level (the indicator walks on, a bonus gift, the next level offered), selecting and starting a
// level, entering challenge mode and the back key.

#include "meta/LevelSelectScene.h"

#include "common/LevelManager.h"
#include "common/Popup.h"
#include "common/SoundManager.h"
#include "common/Util.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "meta/BackKey.h"
#include "meta/ChallengeBuyFlowerDialog.h"
#include "meta/MapDialogs.h"
#include "model/AchievementManager.h"
#include "model/GameData.h"
#include "model/Level.h"

#include <algorithm>

namespace {

constexpr int kMapMusic = 0;
constexpr int kDailyFromLevel = 10;
constexpr int kIntroLevel = 15;
constexpr float kIntroGlide = 1.5f;
constexpr long kChallengeRuns = 259200; // a challenge is over 3 days after it started
// Saved pages run from 0 to 9 and positions from 1 to 8; onChallenge() resets a challenge outside
// these ranges.
constexpr int kChallengePages = 10;
constexpr int kChallengePositions = 8;

bool isToday(time_t t) { return pro::Util::isSameDay(t, eng::Clock::now()); }

// Gives null for a null level or one of another type.
Level* asLevel(pro::ILevel* level) { return dynamic_cast<Level*>(level); }

void pushScene(eng::Scene* scene)
{
    if (scene)
        eng::Director::getInstance()->pushScene(scene);
}

} // namespace

// ---- becoming visible ------------------------------------------------------------------------

void LevelSelectScene::onEnterTransitionDidFinish()
{
    eng::Layer::onEnterTransitionDidFinish();
    pro::SoundManager::playBgMusic(kMapMusic);
    curtain.reset(false, -1);
    // The entry dialogs start from the curtain's callback, not directly, so that they follow its
    // opening.
    curtain.open([this] { runEntrySequence(); });
}

// Runs each time the map shows: it refreshes the buttons, glides down from the intro level if
// needed, places the indicator, announces a newly unlocked friend and finally queues the quest
// notice.
void LevelSelectScene::runEntrySequence()
{
    refreshVideo();
    refreshPiggyBank();
    // One listener for the map's whole life: the map shows again after every level.
    BackKey::listen(_keyListener, this,
                    [this](eng::KeyCode code, eng::Event* event) { onKeyReleased(code, event); });
    // Capped so that the indicator stays on an existing level: topLevel 101 with 100 levels gives
    // 100.
    const int top = std::min(gameData->topLevel, levelManager->levelCount);
    pro::ILevel* played = levelManager->currentLevel;
    if (gameData->firstLevelShow && top <= kIntroLevel - 1 && scrollView) {
        // The player sees level 15 first and the map glides down to the current level.
        const int current = played ? played->getIndex() : 1;
        gotoLevel(kIntroLevel);
        // With offsets of 1500 for level 15 and 200 for level 1, down is 1300. It is added to the
        // offset that gotoLevel() has just set, so that call must come first.
        const float down = getOffsetForLevel(kIntroLevel) - getOffsetForLevel(current);
        scrollView->setContentOffsetInDuration(scrollView->getContentOffset() + eng::Vec2(0.f, down),
                                               kIntroGlide);
    }
    if (played) {
        const int index = played->getIndex();
        // The flag is true when the level played lies just below topLevel, such as index 11 with
        // topLevel 12.
        moveHeaderTo(top, index + 1 == gameData->topLevel);
        int friendIndex = -1;
        Level* level = asLevel(played);
        // Needs a won level that unlocks a friend and lies above the last one announced, so
        // replaying an old level announces nothing.
        if (level && level->isSuccess() && gameData->isFriendUnlockLevel(index, &friendIndex) &&
            gameData->lastFriendUnlockLevel < index) {
            if (pro::Popup* dialog = MapDialogs::myFriendsDialog(true))
                dialog->show(this, 3, nullptr);
            // Stored even when no dialog could be made, so an unlock is announced at most once.
            gameData->setLastFriendUnlockLevel(index);
        }
    } else {
        moveHeaderTo(top, false);
    }
    showQuestNotify();
}

// Shows nothing itself: it sets the flag that makes onSelectLevel() ignore presses.
void LevelSelectScene::showResultDlg(bool won) { resultPending = won; }

// ---- after the indicator's walk --------------------------------------------------------------

void LevelSelectScene::afterHeaderMove(int level, bool won, bool gift)
{
    // The gift goes first; its close callback then offers the next level, so the two dialogs
    // follow one another.
    if (gift)
        onLevelBonus(level, won);
    else if (won)
        offerNextLevel();
}

void LevelSelectScene::offerNextLevel()
{
    // Having no current level counts as being on level 1, so level 2 is offered. On the last level
    // nothing is.
    const int current = levelManager->currentLevel ? levelManager->currentLevel->getIndex() : 1;
    if (current < levelManager->levelCount)
        onSelectLevelIndex(current + 1, true);
}

void LevelSelectScene::onLevelBonus(int level, bool won)
{
    pro::Popup* gift = MapDialogs::levelBonusDialog(level, false);
    if (!gift)
        return;
    gift->closeCallbacks = {[this, level, won](int) {
        // Stored before the refresh, because LevelButton::showMarks() reads lastBonusLevel to
        // decide whether the mark still shows.
        gameData->setLastBonusLevel(level);
        refresh(false);
        if (won)
            offerNextLevel();
    }};
    registerPopupToShow(gift);
}

// ---- selecting and starting a level ----------------------------------------------------------

void LevelSelectScene::onSelectLevel(eng::Ref* sender)
{
    auto* node = dynamic_cast<eng::Node*>(sender);
    if (headerMoving || resultPending || !node)
        return;
    // The tag is the level number that LevelButton::setLevel() put on the button.
    onSelectLevelIndex(node->getTag(), false);
}

void LevelSelectScene::onSelectLevelIndex(int level, bool withDaily)
{
    // A refused level ends here; the code below relies on currentLevel being set.
    if (!levelManager->setCurrentLevel(level))
        return;
    // offerNextLevel() asks for the daily bonus, a press on a level button does not. Level 9
    // therefore starts directly, and level 10 is the first to go through the bonus.
    if (withDaily && levelManager->currentLevel->getIndex() >= kDailyFromLevel) {
        // The daily bonus (or the notices that replace it) first; the start dialog is queued
        // behind whatever it queues, so that starting the level drops none of them.
        showDailyBonusThen(false, [this, level] { queueLevelStart(level); });
        return;
    }
    queueLevelStart(level);
}

// currentLevel must already be the given level. The number is captured as well, because another
// level may be chosen while the dialog waits in the queue; startLevel() then selects the right one
// again.
void LevelSelectScene::queueLevelStart(int level)
{
    pro::Popup* start = MapDialogs::levelStartDialog(asLevel(levelManager->currentLevel), false,
                                                     [this, level] { startLevel(level); });
    if (start)
        registerPopupToShow(start);
}

void LevelSelectScene::startLevel(int level)
{
    if (!levelManager->setCurrentLevel(level))
        return;
    scheduleUpdate();
    // Dialogs still waiting belong to the map and must not appear once the level is starting.
    removeAllRegisteredPopups();
    curtain.reset(true, 1);
    curtain.close([] {
        // Taken just before the level opens, so that showQuestNotify() measures the progress made
        // from here on.
        AchievementManager::getInstance()->setCheckPoint();
        pushScene(MapDialogs::levelScene());
    });
}

// ---- event dialogs ---------------------------------------------------------------------------

void LevelSelectScene::showDailyBonusDlg(bool force) { showDailyBonusThen(force, nullptr); }

// Runs the notices and then the given step exactly once on each path: immediately if today's login
// is already recorded or no dialog can be made, otherwise when the daily bonus closes. A forced
// call skips the day check.
void LevelSelectScene::showDailyBonusThen(bool force, std::function<void()> then)
{
    // Holds its own copy of the next step, since it may run long after this call has returned.
    auto notices = [this, then] {
        showWinStreakDlg(false);
        showChallengeNotiDlg();
        if (then)
            then();
    };
    if (!force && isToday(gameData->lastLoginTime)) {
        notices();
        return;
    }
    pro::Popup* daily = MapDialogs::dailyBonusDialog(force);
    if (!daily) {
        notices();
        return;
    }
    daily->closeCallbacks = {[notices](int) { notices(); }};
    registerPopupToShow(daily);
}

void LevelSelectScene::showWinStreakDlg(bool force)
{
    if (!gameData->isWinStreakPeriodNow())
        return;
    // A forced call neither checks nor writes the show time, so opening the dialog from its button
    // does not use up the day's automatic showing.
    if (!force) {
        if (isToday(gameData->lastWinStreakShowTime))
            return;
        gameData->setLastWinStreakShowTime(eng::Clock::now());
    }
    if (pro::Popup* streak = MapDialogs::winStreakDialog(this))
        registerPopupToShow(streak);
}

void LevelSelectScene::showChallengeNotiDlg()
{
    if (!gameData->isChallengePeriodNow() || isToday(gameData->lastChallengeShowTime))
        return;
    // Written before the dialog is made, so a failed one is not tried again the same day.
    gameData->setLastChallengeShowTime(eng::Clock::now());
    if (pro::Popup* notice = MapDialogs::challengeNotifyDialog([this] { onChallenge(); }))
        registerPopupToShow(notice);
}

void LevelSelectScene::showLuckyDayDlg(bool force)
{
    // Only the unforced call checks the period; the button behind the forced one is hidden outside
    // it by refreshLuckyDay().
    if (!force) {
        if (!gameData->isLuckyDayEnabled() || isToday(gameData->luckyDayShowTime))
            return;
        gameData->setLuckyDayShowTime(eng::Clock::now());
    }
    if (pro::Popup* lucky = MapDialogs::luckyDayDialog())
        registerPopupToShow(lucky);
}

void LevelSelectScene::showQuestNotify()
{
    // The quest that moved most since the map last showed progress, as a share of its count.
    // The list holds the quests that loaded, which may be fewer than three.
    AchievementManager* quests = AchievementManager::getInstance();
    int chosen = -1;
    float best = 0.f;
    for (int i = 0; i < quests->tasks.count && i < kQuestSlotCount; ++i) {
        const AchievementTask& task = quests->tasks[i];
        // A count of zero would divide by zero below, and a quest already done when loaded has
        // nothing new to report.
        if (task.count <= 0 || task.doneOnLoad)
            continue;
        // Progress 6 from checkpoint 3 with a count of 12 gives 25; progress 2 from 0 with a count
        // of 4 gives 50 and wins.
        const float gain =
            static_cast<float>(task.progress - task.checkpoint) * 100.f / static_cast<float>(task.count);
        // Strictly greater, so a quest without gain is never chosen and the earlier of two equal
        // ones stays.
        if (gain > best) {
            chosen = i;
            best = gain;
        }
    }
    if (chosen < 0)
        return;
    if (pro::Popup* notify = MapDialogs::questNotifyDialog(chosen))
        registerPopupToShow(notify);
    // Moves the checkpoint up so that the same progress is not announced again.
    quests->setCheckPoint();
}

// ---- challenge mode --------------------------------------------------------------------------

void LevelSelectScene::onChallenge()
{
    if (!gameData->isChallengePeriodNow())
        return;
    const time_t now = eng::Clock::now();
    // Age is tested first, so an expired challenge starts over even without flowers: one started
    // at second 1000 is reset from second 260200 on. A younger one without flowers leads to the
    // refill dialog until the refill wait has passed, and is reset after that.
    if (now >= gameData->challengeLastTime + kChallengeRuns) {
        gameData->resetChallenge();
    } else if (gameData->challengeFlower < 1) {
        if (now < gameData->challengeLastTime + GameData::kChallengeRefillWait) {
            onPlusFlower();
            return;
        }
        gameData->resetChallenge();
    } else if (gameData->challengePage < 0 || gameData->challengePage >= kChallengePages ||
               gameData->challengeIndex < 1 || gameData->challengeIndex > kChallengePositions) {
        gameData->resetChallenge();
    }
    curtain.reset(true, -1);
    curtain.close([] { pushScene(MapDialogs::challengeScene()); });
}

void LevelSelectScene::onPlusFlower()
{
    pro::SoundManager::playEffectSound(0);
    pro::Popup* refill = MapDialogs::challengeBuyFlowerDialog();
    if (!refill)
        return;
    ChallengeBuyFlowerDialog::whenRefilled(refill, [this] {
        curtain.reset(true, -1);
        curtain.close([] { pushScene(MapDialogs::challengeScene()); });
    });
    refill->show(this, 3, nullptr);
}

// ---- back key --------------------------------------------------------------------------------

void LevelSelectScene::onKeyReleased(eng::KeyCode code, eng::Event* event)
{
    if (BackKey::take(code, event))
        showExitDlg();
}

void LevelSelectScene::showExitDlg()
{
    // Shown directly, not through registerPopupToShow(), so it does not wait behind queued
    // dialogs.
    if (pro::Popup* exit = MapDialogs::exitGameDialog())
        exit->show(this, 3, nullptr);
}
