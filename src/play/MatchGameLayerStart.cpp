// The board layer's calls from its level scene: the start of play (the pan over the sections and
// the goals banner), the tutorial step of a turn, boosters, start items, the continue after a
// timebomb, and the skip of the bonus phase.
//
// The frame loop, input, the turn's end, the level's end and the bonus steps are still to come
// (MatchGameLayerLoop.cpp); until then a level shows its start and stands still after it.

#include "play/MatchGameLayer.h"


#include "board/Board.h"
#include "common/Math.h"
#include "common/SoundManager.h"
#include "engine/actions/Actions.h"
#include "model/GameData.h"
#include "model/GameState.h"
#include "model/Level.h"
#include "play/LevelSceneHost.h"
#include "play/LevelStartGoalsDialog.h"
#include "play/TutorialDialog.h"

namespace {

constexpr float kPanSpeed = 720.f; // units a second
constexpr float kPanStop = 0.5f;   // seconds at each section
constexpr int kGoalsBannerSound = 43;
constexpr int kSkipScorePerMove = 4900;

bool isBonusSpecial(const CandySprite* piece)
{
    const CandyTypeValue t = piece->kind.type;
    return t == CandyType::Vertical || t == CandyType::Horizontal || t == CandyType::Bomb || t == CandyType::Plane ||
           t == CandyType::Rainbow;
}

} // namespace

void MatchGameLayer::startLevel(const std::function<void()>& done)
{
    phase = MatchPhase::Intro;
    boardIndex = 0;
    board = boards[0];
    enableBoard(board, true);
    for (Board* b : boards)
        if (b != board)
            showBoard(b, true);
    showAllBoards([this, done] {
        for (int i = boards.count - 1; i >= 0; --i)
            if (boards[i] != board)
                showBoard(boards[i], false);
        LevelStartGoalsDialog* banner = LevelStartGoalsDialog::create();
        auto ready = [this, done] {
            phase = MatchPhase::Ready;
            board->showGravityMap();
            if (done)
                done();
        };
        if (!banner || !banner->initWithLevel(level) || !gameScene) {
            ready();
            return;
        }
        banner->closeCallbacks = {[ready](int) { ready(); }};
        gameScene->showPopup(banner);
        pro::SoundManager::playEffectSound(kGoalsBannerSound);
    });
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

void MatchGameLayer::showTutorial()
{
    TutorialInfo* step = level->getTutorialInfo(turnIndex);
    if (!step || !gameScene)
        return;
    TutorialDialog* dialog = TutorialDialog::create();
    if (dialog && dialog->initWithInfo(step, this))
        gameScene->showPopup(dialog);
}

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

void MatchGameLayer::endBonusTime(bool skip)
{
    if (!GameState::_isEnded || !GameState::_isBonusTime)
        return;
    GameState::_isBonusTime = false;
    if (gameScene)
        gameScene->onEndBonusTime();
    if (!skip || !board)
        return;
    pro::List<CandySprite*> specials(8);
    const int alive = board->getAliveCandies([](Cell*, CandySprite* piece) { return isBonusSpecial(piece); },
                                             specials, true);
    const int b = level->remain + alive + pro::Math::random(1, 4);
    level->addScore(b * kSkipScorePerMove);
    const bool doubled = level->isChallenge || level->index == GameData::getInstance()->topLevel;
    level->bonusCoins += doubled ? 2 * b : b;
}
