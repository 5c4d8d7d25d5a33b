// Touches into moves: a finger that travels half a cell swipes the piece it came down on to the
// neighbour in that direction; a touch that stays is a tap, which arms a special the first time
// and fires it the second.

#include "play/MatchGameLayer.h"

#include "board/Board.h"
#include "board/BoardObserver.h"
#include "board/CandySprite.h"
#include "board/Cell.h"
#include "common/SoundManager.h"
#include "common/Util.h"
#include "engine/input/Touch.h"
#include "model/GameState.h"
#include "model/Level.h"
#include "play/LevelSceneHost.h"

namespace {

constexpr float kSwipeCells = 0.5f; // finger travel that makes a swipe, in cell widths
constexpr int kSwapOfThreeSound = 45;
constexpr int kSwapOfFourSound = 46; // also a fired special
constexpr int kSwapSound = 47;
constexpr int kBumpSound = 48;
constexpr int kRefusedSound = 49;

int swapSound(int result)
{
    if (result == 4)
        return kSwapOfFourSound;
    return result == 3 ? kSwapOfThreeSound : kSwapSound;
}

} // namespace

bool MatchGameLayer::acceptsTouch() const
{
    return !GameState::_isPaused && !GameState::_isEnded && phase == MatchPhase::Playing && board &&
           board->busyCount == 0;
}

eng::Vec2 MatchGameLayer::boardPosition(eng::Touch* touch) const
{
    return boardRoot->convertToNodeSpace(touch->getLocation());
}

bool MatchGameLayer::onTouchBegan(eng::Touch* touch, eng::Event*)
{
    // A move waits for the last one's turn to end, goal pieces in flight included, and there is
    // none once the moves are spent.
    if (!acceptsTouch() || !board->checkQuiet() || board->pendingCollect > 0 || moveMade || level->remain < 1)
        return false;
    const eng::Vec2 p = boardPosition(touch);
    touchStart = p;
    // Truncated toward zero, as a cell's half-width either side of its centre rounds to it.
    touchCell = {static_cast<int>((boardOrigin.y - p.y) / cellSize.height + 0.5f),
                 static_cast<int>((p.x - boardOrigin.x) / cellSize.width + 0.5f)};
    touchedCandy = nullptr;
    const Cell* cell = board->getCellGlobal(touchCell);
    if (!cell || !cell->playable)
        return false;
    CandySprite* piece = board->getCandyGlobal(touchCell);
    if (boosterSelectMode) {
        if (piece && piece->isExplodable() && gameScene)
            gameScene->onSelectBoosterCandy(piece);
        return false;
    }
    if (cell->moveLock >= 1 || cell->swapLock >= 1 || !piece || !piece->isMovable())
        return false;
    touchedCandy = piece;
    return true;
}

void MatchGameLayer::onTouchMoved(eng::Touch* touch, eng::Event* event)
{
    if (!acceptsTouch() || !touchedCandy)
        return;
    // The swipe goes as soon as the finger has travelled far enough, not when it lifts.
    if ((boardPosition(touch) - touchStart).length() >= cellSize.width * kSwipeCells)
        onTouchEnded(touch, event);
}

void MatchGameLayer::onTouchEnded(eng::Touch* touch, eng::Event*)
{
    if (!acceptsTouch() || !touchedCandy)
        return;
    const eng::Vec2 travel = boardPosition(touch) - touchStart;
    if (travel.length() >= cellSize.width * kSwipeCells)
        onSwipe(travel);
    else
        onTap();
}

void MatchGameLayer::onSwipe(const eng::Vec2& travel)
{
    const pro::TDirection dir = pro::Util::getDirection(travel);
    const pro::IntVec2 to = touchCell + pro::directionStep(dir);
    int r = board->canSwapCandies(board->toLocal(touchCell), dir, &swapTarget, true, true, nullptr);
    board->checkTutorial(r, touchedCandy, board->getCandyGlobal(swapTarget));
    reportMove(to, r);
    auto clear = [this] { touchedCandy = tappedCandy = nullptr; };
    if (r > 0) {
        pro::SoundManager::playEffectSound(swapSound(r));
        board->playSwapAnimation(touchedCandy, swapTarget, clear);
        onAfterUserAction();
    } else if (r == 0) {
        pro::SoundManager::playEffectSound(kBumpSound);
        board->playNoSwapAnimation(touchedCandy, swapTarget, clear);
    } else {
        pro::SoundManager::playEffectSound(kRefusedSound);
        clear();
    }
}

void MatchGameLayer::onTap()
{
    CandySprite* piece = touchedCandy;
    touchedCandy = nullptr;
    if (!piece->isSinglyExplodable()) {
        tappedCandy = nullptr; // a tap on any other piece disarms
        return;
    }
    if (piece != tappedCandy) {
        tappedCandy = piece; // the first tap arms it
        return;
    }
    tappedCandy = nullptr;
    pro::SoundManager::playEffectSound(kSwapOfFourSound);
    board->registerSingleSelection(piece, nullptr);
    int r = 1;
    board->checkTutorial(r, piece, nullptr);
    reportMove(touchCell, r);
    if (r > 0)
        onAfterUserAction();
}

void MatchGameLayer::reportMove(const pro::IntVec2& to, int result)
{
    if (observer)
        observer->onMove(touchCell, to, result);
}
