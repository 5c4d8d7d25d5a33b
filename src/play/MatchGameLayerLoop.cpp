// The board layer's control side: the start of play with the pan over the sections and the goals
// banner, the per-frame loop that drives the current section, the end of a turn and the start of
// the next, the win and loss test, the move to the next section, and the calls of the level scene
// (boosters, start items, the continue after a timebomb).

#include "play/MatchGameLayer.h"

#include <vector>

#include "board/Board.h"
#include "board/CandySource.h"
#include "common/SoundManager.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "model/GameController.h"
#include "model/GameState.h"
#include "model/Level.h"
#include "play/LevelSceneHost.h"

namespace {

constexpr float kPanSpeed = 720.f;         // units a second over the sections at the start
constexpr float kPanStop = 0.5f;           // seconds at each section
constexpr float kChangePanSpeed = 1080.f;  // units a second to the next section
constexpr float kChangeWait = 1.0f;        // before the pan, and after it
constexpr float kChangeWaitSetOff = 1.4f;  // before the pan when sticky pieces were set off
constexpr float kSetOffDelay = 0.4f;       // sticky pieces go off this long after the change starts
constexpr float kStartItemsDelay = 0.3f;   // the first start item after the banner
constexpr float kHintDelay = 3.f;          // idle seconds to the hint
constexpr float kSparkleDelay = 5.f;       // idle seconds to the sparkle and the gravity arrows
constexpr int kExcellentScore = 25000;
constexpr int kAwesomeScore = 40000;
constexpr int kFiveLeft = 5;
constexpr int kGoalsBannerSound = 43;

} // namespace

// ---- start of play --------------------------------------------------------------------------

void MatchGameLayer::startLevel(const std::function<void()>& done)
{
    phase = MatchPhase::Intro;
    boardIndex = 0;
    board = boards[0];
    enableBoard(board, true);
    applyInitialHelp();
    for (Board* b : boards)
        if (b != board)
            showBoard(b, true);
    showAllBoards([this, done] {
        for (int i = boards.count - 1; i >= 0; --i)
            if (boards[i] != board)
                showBoard(boards[i], false);
        auto ready = [this, done] {
            phase = MatchPhase::Ready;
            board->showGravityMap();
            if (done)
                done();
        };
        pro::SoundManager::playEffectSound(kGoalsBannerSound);
        if (gameScene)
            gameScene->showStartGoals(ready);
        else
            ready();
    });
}

void MatchGameLayer::applyInitialHelp()
{
    // Only a section in play has its pieces in its grids: the help is laid out once it is.
    const int help = gameController ? gameController->getInitialDifficultyControl() : 0;
    if (board->adjustLayout(true, help) && gameController)
        gameController->notifyInitialDifficultyControl();
}

void MatchGameLayer::showAllBoards(const std::function<void()>& done)
{
    std::vector<eng::FiniteTimeAction*> steps;
    const int last = boards.count - 1;
    eng::Vec2 at = getBoardCenterPos(boards[last]);
    steps.push_back(eng::Place::create(-at));
    steps.push_back(eng::DelayTime::create(boards.count > 1 ? 1.0f : 0.5f));
    for (int i = last - 1; i >= 0; --i) {
        const eng::Vec2 next = getBoardCenterPos(boards[i]);
        steps.push_back(eng::MoveTo::create((next - at).length() / kPanSpeed, -next));
        steps.push_back(eng::DelayTime::create(kPanStop));
        at = next;
    }
    steps.push_back(eng::CallFunc::create([done] {
        if (done)
            done();
    }));
    boardRoot->runAction(eng::Sequence::create(steps));
}

void MatchGameLayer::onEnterTransitionDidFinish()
{
    pro::ScaledLayer::onEnterTransitionDidFinish();
    if (!_touchListener) {
        _touchListener = eng::RefPtr<eng::EventListenerTouchOneByOne>(eng::EventListenerTouchOneByOne::create());
        _touchListener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
        _touchListener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
        _touchListener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
        _touchListener->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { onTouchCancelled(t, e); };
    }
    if (!_touchListener->isRegistered())
        eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            _touchListener.get(), this);
    scheduleUpdate();
}

void MatchGameLayer::beginPlay()
{
    auto play = [this] {
        showTutorial();
        board->onFirstTurnStart();
        phase = MatchPhase::Playing;
    };
    if (level->hasTutorial(0)) {
        // The start items wait until the tutorial steps are over (the loop gives them then).
        play();
        return;
    }
    if (startItemsApplied)
        return;
    startItemsApplied = true;
    board->applyStartItems(kStartItemsDelay, play);
}

// ---- the frame loop -------------------------------------------------------------------------

bool MatchGameLayer::isBoardSettled()
{
    return board->busyCount == 0 && !board->explodeCandies() && !board->dropCandies() && board->checkQuiet();
}

void MatchGameLayer::update(float dt)
{
    waitingForMove = false;
    if (GameState::_isPaused)
        return;
    if (phase == MatchPhase::Ready) {
        beginPlay();
        return;
    }
    if ((phase != MatchPhase::Playing && phase != MatchPhase::Bonus) || !board)
        return;
    for (CandySource* source : sources)
        source->update(dt);
    if (GameState::_isEnded) {
        // A level that was lost or given up ends here too; only a won one has its bonus steps.
        if (phase == MatchPhase::Bonus && GameState::_isBonusTime && isBoardSettled())
            stepBonusTime(dt);
        return;
    }
    if (board->busyCount > 0)
        return;
    if (board->explodeCandies() || board->dropCandies() || board->onUpdate()) {
        hintTimer = lightTimer = 0.f;
        return;
    }
    // Goal pieces still flying hold the turn's end as they hold the level's.
    if (pendingAnimations > 0 || board->pendingCollect > 0 || !board->checkQuiet() || checkGameEnd())
        return;
    if (board->hasNoTarget() && changeBoard())
        return;
    if (moveMade) {
        // A turn ends over two quiet frames: the timebombs and the friend first, then the new turn.
        if (turnEnding) {
            onNewTurnStart();
        } else {
            board->onBeforeNewTurn();
            turnEnding = true;
        }
        return;
    }
    if (board->processFriendCandy())
        return;
    if (!startItemsApplied && level->isTutorialEnded(turnIndex)) {
        Board* section = board;
        ++section->busyCount;
        startItemsApplied = true;
        section->applyStartItems(0.f, [section] { --section->busyCount; });
        return;
    }
    if (!board->checkAndGetHints()) {
        board->shakeCandies(false, nullptr);
        return;
    }
    waitingForMove = true;
    hintTimer += dt;
    if (hintTimer >= kHintDelay) {
        hintTimer = 0.f;
        board->showHints();
    }
    lightTimer += dt;
    if (lightTimer >= kSparkleDelay) {
        lightTimer = 0.f;
        board->showGravityMap();
        board->showlight();
    }
}

// ---- turns ----------------------------------------------------------------------------------

void MatchGameLayer::onNewTurnStart()
{
    if (turnScore >= kExcellentScore && gameScene)
        gameScene->showBuiltinEffect(turnScore >= kAwesomeScore ? "awesome" : "excellent", false, nullptr);
    turnScore = 0;
    comboCount = 0;
    ++turnIndex;
    level->onNewTurn();
    if (level->remain == kFiveLeft && gameScene)
        gameScene->showFiveLeftEffect();
    board->onNewTurnStart();
    showTutorial();
    moveMade = false;
}

void MatchGameLayer::onAfterUserAction()
{
    board->onAfterUserAction();
    boosterRunning = false;
    moveMade = true;
    turnEnding = false;
    if (gameScene)
        gameScene->closeTutorialStep();
    if (gameController)
        gameController->notifyUserAction();
}

void MatchGameLayer::showTutorial()
{
    TutorialInfo* step = level->getTutorialInfo(turnIndex);
    if (step && gameScene)
        gameScene->showTutorialStep(step);
}

// ---- the end of the level -------------------------------------------------------------------

bool MatchGameLayer::checkGameEnd()
{
    if (pendingAnimations > 0 || !board->checkQuiet() || board->pendingCollect > 0)
        return false;
    if (level->isSuccess()) {
        // The winning move never reaches a new turn: it is counted here.
        if (turnScore > 0)
            level->onNewTurn();
        GameState::_isEnded = GameState::_isPaused = true;
        auto closed = [this] {
            GameState::_isPaused = false;
            phase = MatchPhase::Bonus;
            startBonusTime();
        };
        if (gameScene)
            gameScene->showEndGoals(closed);
        else
            closed();
        return true;
    }
    if (level->remain < 1 || level->failed) {
        if (gameScene)
            gameScene->onGameFailed();
        return true;
    }
    return false;
}

// ---- the next section -----------------------------------------------------------------------

bool MatchGameLayer::changeBoard()
{
    if (boardIndex + 1 >= boards.count)
        return false;
    Board* old = board;
    Board* next = boards[boardIndex + 1];
    old->onBeforeChange();
    ++old->busyCount; // the loop waits until `board` is the next section
    const bool setOff = old->explodeRemainingCandies(kSetOffDelay);
    const eng::Vec2 from = getBoardCenterPos(old);
    const eng::Vec2 to = getBoardCenterPos(next);
    boardRoot->runAction(eng::Sequence::create(
        eng::DelayTime::create(setOff ? kChangeWaitSetOff : kChangeWait), eng::CallFunc::create([this, old, next] {
            enableBoard(old, false);
            enableBoard(next, true);
            showBoard(old, true);
            showBoard(next, true);
        }),
        eng::EaseBackIn::create(eng::MoveTo::create((to - from).length() / kChangePanSpeed, -to)),
        eng::DelayTime::create(kChangeWait), eng::CallFunc::create([this, old, next] {
            showBoard(old, false);
            board = next;
            ++boardIndex;
            board->showGravityMap();
        })));
    return true;
}

// ---- calls of the level scene ---------------------------------------------------------------

bool MatchGameLayer::canUseBooster(BoosterType)
{
    return !GameState::_isPaused && !GameState::_isEnded && phase == MatchPhase::Playing && board &&
           board->busyCount == 0 && board->checkQuiet() && !boosterRunning;
}

bool MatchGameLayer::useBooster(BoosterType type, CandySprite* first, CandySprite* second, std::function<void()> done)
{
    if (!boosterSelectMode || !canUseBooster(type))
        return false;
    boosterRunning = true;
    if (board->useBooster(type, first, second, std::move(done)))
        return true;
    // A booster the board does not take leaves the next one free to come.
    boosterRunning = false;
    return false;
}

void MatchGameLayer::applyStartItem(BoosterType type)
{
    if (board)
        board->applyStartItem(type);
}

void MatchGameLayer::onFailedContinue()
{
    if (board)
        board->onFailedContinue();
}
