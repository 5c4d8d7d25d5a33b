// The level scene's end of a level: the win recorded and its dialogs, the loss with its continue
// offers, the fail dialog and the warnings about what giving up costs, the pause dialog and its
// quit, the retry offer, the restart, and leaving the level behind the curtain.

#include "play/GamePlayScene.h"

#include "common/SoundManager.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/platform/Store.h"
#include "model/AchievementManager.h"
#include "model/BoosterManager.h"
#include "model/GameData.h"
#include "model/GameState.h"
#include "model/Level.h"
#include "platform/TesselBridge.h"
#include "play/LevelCompleteDialog.h"
#include "play/LevelFailDialog.h"
#include "play/LevelStartDialog.h"
#include "play/MatchGameLayer.h"
#include "play/MetaRoutes.h"
#include "play/OutofMovesDialog.h"
#include "play/SettingsDialog.h"

namespace {

constexpr int kNoMoreMovesSound = 16;
constexpr int kTimeIsOutSound = 70;
// The warnings' "back to the dialog before".
constexpr int kWarningBack = 2;

} // namespace

// ---- the win --------------------------------------------------------------------------------

void GamePlayScene::update(float)
{
    if (!GameState::_isEnded || GameState::_isPaused || GameState::_isBonusTime || _leaving)
        return;
    if (!level->isSuccess()) {
        // A given-up level whose pause was lifted.
        endGame(false);
        return;
    }
    // The bonus coins still flying (after a skip) land first: the win shows what it grants.
    if (_winShown || (matchLayer && matchLayer->pendingAnimations > 0))
        return;
    _winShown = true;
    recordWin();
    pauseGame(PauseOwner::Game, false); // the music plays on
    LevelCompleteDialog* dialog = LevelCompleteDialog::create();
    if (!dialog || !dialog->initWithLevel(level, this)) {
        onWinClosed();
        return;
    }
    dialog->setName("LevelCompleteDialog");
    dialog->closeCallbacks.push_back([this](int) { onWinClosed(); });
    dialog->show(this, kPopupZ, nullptr);
    showCharacter(false);
}

void GamePlayScene::recordWin()
{
    const int luckyWinsBefore = gameData->luckyDayWinCount;
    if (!level->isChallenge)
        TesselBridge::sendUMEvent(level->index, 1);
    {
        // The level's result and the quests it advances are one commit.
        eng::Store::Group win(eng::Store::getInstance());
        if (level->isChallenge) {
            gameData->onChallengeLevelPass(level->getChallengeIndex());
        } else {
            const int stars = level->getStar();
            AchievementManager::getInstance()->onLevelSuccess(level->index, level->score, stars);
            gameData->onLevelPass(level->index, level->score, stars);
        }
        AchievementManager::getInstance()->save();
    }
    luckyDayWin = !level->isChallenge && gameData->luckyDayWinCount > luckyWinsBefore;
}

void GamePlayScene::onWinClosed()
{
    // A level that unlocks a friend greets it once, the first time it is won. Challenge levels
    // are numbered apart from the map's and unlock nothing.
    if (!level->isChallenge && gameData->isFriendUnlockLevel(level->index, nullptr) &&
        gameData->lastFriendUnlockLevel < level->index) {
        gameData->setLastFriendUnlockLevel(level->index);
        if (pro::Popup* friends = MetaRoutes::get().createMyFriendsDialog(true)) {
            friends->closeCallbacks.push_back([this](int) { endGame(true); });
            friends->show(this, kPopupZ, nullptr);
            return;
        }
    }
    endGame(true);
}

// ---- the loss -------------------------------------------------------------------------------

void GamePlayScene::onGameFailed()
{
    if (_leaving || _failing)
        return;
    _failing = true;
    // The flag only: the scene keeps running its effect.
    GameState::_isPaused = true;
    pausedBy = PauseOwner::Game;
    showBuiltinEffect("game_over", false, [this] {
        if (level->failed)
            showFailDlg();
        else
            showOutOfMovesDlg();
    });
}

void GamePlayScene::showFailDlg()
{
    LevelFailDialog* dialog = LevelFailDialog::create();
    if (!dialog || !dialog->initWithLevel(level)) {
        failQuitFlow();
        return;
    }
    dialog->setName("LevelFailDialog");
    dialog->setOnQuitListener([this] { failQuitFlow(); });
    dialog->continueListener = [this] {
        level->failed = false;
        continuePlay(0);
        if (matchLayer)
            matchLayer->onFailedContinue();
    };
    dialog->show(this, kPopupZ, nullptr);
    pro::SoundManager::playEffectSound(kTimeIsOutSound);
}

void GamePlayScene::showOutOfMovesDlg()
{
    OutofMovesDialog* dialog = OutofMovesDialog::create();
    if (!dialog || !dialog->initWithLevel(level)) {
        giveUpFlow();
        return;
    }
    dialog->setName("OutofMovesDialog");
    dialog->buyListener = [this](int moves, BoosterType item1, BoosterType item2) {
        continuePlay(moves);
        for (BoosterType item : {item1, item2}) {
            if (item == BoosterType::None)
                continue;
            if (boosterManager->getItem(item)->isStartItem) {
                if (matchLayer)
                    matchLayer->applyStartItem(item);
            } else if (isOwnedBoosterType(item)) {
                gameData->plusBoosterCount(item, 1);
            }
        }
    };
    dialog->videoListener = [this](int moves) { continuePlay(moves); };
    // What declining leads to is decided with the offer.
    const Warning warning = warningNow();
    dialog->closeCallbacks.push_back([this, warning](int reason) {
        if (reason == OutofMovesDialog::CLOSE_REASON_BOUGHT || reason == OutofMovesDialog::CLOSE_REASON_VIDEO)
            return;
        warn(warning, [this] { showOutOfMovesDlg(); }, [this] { giveUpFlow(); });
    });
    dialog->show(this, kPopupZ, nullptr);
    pro::SoundManager::playEffectSound(kNoMoreMovesSound);
}

void GamePlayScene::continuePlay(int moves)
{
    level->incRemainMove(moves);
    level->failed = false;
    _failing = false;
    clearPauseFlag();
}

void GamePlayScene::clearPauseFlag()
{
    GameState::_isPaused = false;
    pausedBy = PauseOwner::None;
}

bool GamePlayScene::hasSecondFlower() const { return gameData->challengeFlower >= 2; }

bool GamePlayScene::isStreakAtStake() const
{
    return !level->isChallenge && gameData->isWinStreakPeriodNow() && gameData->getCurWinStreak() >= 1 &&
           level->index == gameData->topLevel;
}

GamePlayScene::Warning GamePlayScene::warningNow() const
{
    if (level->isChallenge)
        return Warning::ChallengeFlower;
    return isStreakAtStake() ? Warning::WinStreak : Warning::None;
}

void GamePlayScene::warn(Warning warning, std::function<void()> goBack, std::function<void()> leave)
{
    MetaRoutes& routes = MetaRoutes::get();
    pro::Popup* dialog = nullptr;
    if (warning == Warning::ChallengeFlower)
        dialog = routes.createChallengeFlowerLoseDialog(gameData->challengeFlower);
    else if (warning == Warning::WinStreak)
        dialog = routes.createStreakEndDialog();
    if (!dialog) {
        leave();
        return;
    }
    dialog->closeCallbacks.push_back([goBack, leave](int reason) { reason == kWarningBack ? goBack() : leave(); });
    dialog->show(this, kPopupZ, nullptr);
}

void GamePlayScene::giveUpFlow()
{
    level->failed = true;
    GameState::_isEnded = true;
    level->Level_end();
    offerRetryAfterLoss();
}

void GamePlayScene::failQuitFlow()
{
    GameState::_isEnded = true;
    offerRetryAfterLoss();
}

void GamePlayScene::offerRetryAfterLoss()
{
    if (level->isChallenge && !hasSecondFlower()) {
        // No retry without a second flower: the next update ends the level.
        clearPauseFlag();
        return;
    }
    // Challenge levels are numbered apart from the map's: only the map's top level feeds the pet.
    if (!level->isChallenge && level->index == gameData->topLevel)
        gameData->plusPetHunger(-1);
    offerRetry(kPopupZ, [this](int reason) {
        if (reason != LevelStartDialog::CLOSE_REASON_PLAY)
            clearPauseFlag();
    });
    if (!level->isChallenge)
        TesselBridge::sendUMEvent(level->index, 2);
}

// ---- the pause dialog and quitting -----------------------------------------------------------

void GamePlayScene::showPauseDlg()
{
    SettingsDialog* dialog = SettingsDialog::create();
    if (!dialog) {
        resumeGame();
        return;
    }
    dialog->setName("SettingsDialog");
    dialog->closeCallbacks.push_back([this](int reason) { onPauseClosed(reason); });
    dialog->show(this, kPopupZ, nullptr);
}

void GamePlayScene::onPauseClosed(int reason)
{
    if (reason != SettingsDialog::CLOSE_REASON_EXIT) {
        if (GameState::_isPaused && pausedBy == PauseOwner::Player)
            resumeGame();
        return;
    }
    // From here the pause is the game's: the back key no longer resumes play.
    pausedBy = PauseOwner::Game;
    warn(
        warningNow(),
        [this] {
            pausedBy = PauseOwner::Player;
            showPauseDlg();
        },
        [this] { quitLevelFlow(); });
}

void GamePlayScene::quitLevelFlow()
{
    pauseGame(PauseOwner::Game);
    pausedBy = PauseOwner::Game;
    level->Level_end();
    if (level->isChallenge && !hasSecondFlower()) {
        endGame(false);
        return;
    }
    if (!level->isChallenge && level->index == gameData->topLevel)
        gameData->plusPetHunger(-1);
    // The scene is paused, so a declined retry cannot wait for update: it leaves at once.
    offerRetry(kRetryAfterQuitZ, [this](int reason) {
        if (reason != LevelStartDialog::CLOSE_REASON_PLAY)
            endGame(false);
    });
}

// ---- the retry and the restart ---------------------------------------------------------------

void GamePlayScene::offerRetry(int z, std::function<void(int)> onClosed)
{
    LevelStartDialog* dialog = LevelStartDialog::create();
    if (!dialog || !dialog->initWithLevel(level, true)) {
        onClosed(pro::Popup::CLOSE_REASON_NONE);
        return;
    }
    dialog->setName("LevelStartDialog");
    dialog->closeCallbacks.push_back([this, onClosed](int reason) {
        for (int i = 0; i < LevelStartDialog::kItemCount; ++i)
            gameData->boosterListener[static_cast<int>(boosterManager->getStartItemType(i))] = nullptr;
        onClosed(reason);
    });
    dialog->setOnPlayListener([this] { restartGame(); });
    dialog->show(this, z, nullptr);
}

void GamePlayScene::restartGame()
{
    if (_leaving)
        return;
    if (level->isChallenge) {
        if (!hasSecondFlower()) {
            endGame(false);
            return;
        }
        gameData->decChallengeFlower();
    } else {
        gameData->clearCurWinStreak();
    }
    _leaving = true;
    pauseGame(PauseOwner::Game);
    pausedBy = PauseOwner::Game;
    onDestroy();
    curtain.reset(true, 1);
    curtain.close([] { eng::Director::getInstance()->replaceScene(createScene()); });
}

// ---- leaving --------------------------------------------------------------------------------

void GamePlayScene::endGame(bool success)
{
    if (_leaving)
        return;
    _leaving = true;
    pauseGame(PauseOwner::Game);
    pausedBy = PauseOwner::Game; // also over the player's pause: the curtain is closing
    onDestroy();
    {
        // A loss and the quests' state are one commit.
        eng::Store::Group result(eng::Store::getInstance());
        if (!success) {
            if (level->isChallenge)
                gameData->onChallengeLevelFail(level->getChallengeIndex());
            else
                gameData->onLevelFail(level->index);
        }
        AchievementManager::getInstance()->save();
    }
    curtain.reset(true, 1);
    const bool challenge = level->isChallenge;
    curtain.close([challenge, success] { leaveLevel(challenge, success); });
}

void GamePlayScene::leaveLevel(bool challenge, bool success)
{
    MetaRoutes& routes = MetaRoutes::get();
    eng::Director* director = eng::Director::getInstance();
    const bool below = director->getSceneCount() > 1;
    if (challenge || routes.hasLevelMap()) {
        if (!below) {
            eng::log("level scene: no scene below to return to");
            return;
        }
        director->popScene();
        if (challenge)
            routes.refreshChallenge();
        else
            routes.returnToLevelMap(success);
        return;
    }
    // Opened from the title or the splash: a new map takes the result.
    eng::Scene* map = routes.createLevelMapScene();
    if (!map) {
        eng::log("level scene: there is no level map to return to");
        return;
    }
    director->replaceScene(map);
    routes.returnToLevelMap(success);
}
