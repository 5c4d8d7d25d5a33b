#include "board/pieces/DropbakerCandySprite.h"

#include <algorithm>
#include <memory>
#include <string>

#include "board/Board.h"
#include "board/BoardHost.h"
#include "board/SpawnManager.h"
#include "board/pieces/PieceReactions.h"
#include "common/Math.h"
#include "common/ParabolicSpline1To.h"
#include "engine/actions/Actions.h"
#include "engine/layout/Timeline.h"

namespace {

constexpr int kHitsPerDrop = 4;
constexpr float kThrowTime = 0.8f;
constexpr eng::Color3B kLedDark{70, 70, 70};
constexpr const char* kWatchKey = "drop_target_watch";

// A cell a drop may land on: playable, and empty or holding a plain or timebomb piece.
bool isDropCandidate(const Cell* cell, const CandySprite* piece)
{
    if (!cell || !cell->playable)
        return false;
    return !piece || piece->kind.type == CandyType::Color || piece->kind.type == CandyType::Timebomb;
}

// The first row from the window's top with an unreserved candidate; a random one of that row.
bool chooseDropTarget(Board* board, pro::IntVec2& target)
{
    const pro::List<pro::IntVec2>& reserved = DropbakerCandySprite::reservedDropTargets();
    const BoardInfo& w = board->info;
    pro::List<pro::IntVec2> row(kBoardMaxCols);
    for (int r = w.startRow; r < w.startRow + w.rows; ++r) {
        row.clear();
        for (int c = w.startCol; c < w.startCol + w.cols; ++c)
            if (isDropCandidate(board->getCellGlobal(r, c), board->getCandyGlobal(r, c)))
                row.add({r, c});
        while (row.count > 0) {
            const int i = pro::Math::random(row.count);
            if (!reserved.contains(row[i])) {
                target = row[i];
                return true;
            }
            row.removeAt(i);
        }
    }
    return false;
}

// A drop on its way to a cell. It lands only on the cell as it was when it was thrown: a piece
// that reached the cell during the flight, or the piece that was there moving or being taken
// away, sends the drop on to another cell instead of being crushed.
struct DropFlight {
    Board* board;
    BoardHost* host;
    eng::RefPtr<CandySprite> drop;
    pro::IntVec2 target;
    CandySprite* expected; // what the cell held at the throw (null: nothing)
    bool disturbed = false;

    void watch()
    {
        CandySprite* now = board->getCandyGlobal(target);
        const bool settled = !now || now->state == CandyState::OnBoard || now->state == CandyState::Appearing;
        if (now != expected || !settled)
            disturbed = true;
    }
};

void throwDrop(DropFlight flight, const eng::Vec2& from);

void landDrop(DropFlight& flight)
{
    CandySprite* drop = flight.drop.get();
    drop->unschedule(kWatchKey);
    flight.watch();
    DropbakerCandySprite::reservedDropTargets().remove(flight.target);
    --flight.host->pendingAnimations;
    if (flight.disturbed) {
        pro::IntVec2 next;
        if (!chooseDropTarget(flight.board, next)) {
            // No cell to land on any more: the drop is lost, as when none was found at the throw.
            SpawnManager::getInstance()->returnCandySprite(drop);
            return;
        }
        flight.target = next;
        flight.expected = flight.board->getCandyGlobal(next);
        flight.disturbed = false;
        throwDrop(flight, drop->getPosition());
        return;
    }
    if (CandySprite* crushed = flight.board->getCandyGlobal(flight.target))
        crushed->destroyImmediately(true, true);
    drop->pos = flight.target;
    flight.board->setCandyGlobal(flight.target.x, flight.target.y, drop);
    flight.host->addChildCandy(flight.target.x, flight.target.y, drop, flight.board);
}

void throwDrop(DropFlight flight, const eng::Vec2& from)
{
    DropbakerCandySprite::reservedDropTargets().add(flight.target);
    BoardHost* host = flight.host;
    const eng::Vec2 to = host->getCellCenter(flight.target);
    const float apex = std::max(from.y, to.y) + host->cellSize.height;
    eng::ActionInterval* arc = pro::ParabolicSpline1To::create(kThrowTime, from, to, apex);
    if (!arc)
        arc = eng::MoveTo::create(kThrowTime, to);
    CandySprite* drop = flight.drop.get();
    auto shared = std::make_shared<DropFlight>(std::move(flight));
    drop->schedule([shared](float) { shared->watch(); }, kWatchKey);
    host->showEffect(drop, from, 0.f, 1.f,
                     eng::Sequence::create(arc, eng::CallFunc::create([shared] { landDrop(*shared); })), 0);
    ++host->pendingAnimations;
}

} // namespace

pro::List<pro::IntVec2>& DropbakerCandySprite::reservedDropTargets()
{
    static pro::List<pro::IntVec2> targets(8);
    return targets;
}

void DropbakerCandySprite::clearReservedDropTargets() { reservedDropTargets().clear(); }

bool DropbakerCandySprite::initWithKind(const CandyKind& newKind, Board* newBoard)
{
    led1 = led2 = dropNode = nullptr;
    steps = 0;
    dropsLeft = newKind.value == 5 ? 2 : 1;
    queuedHits = 0;
    hitIds.clear();
    stepping = false;
    if (!BigCandySprite::initWithKind(newKind, newBoard))
        return false;
    if (!body)
        return true; // a quarter that is not the master has no picture
    led1 = eng::findNodeByName(body, "led1");
    led2 = eng::findNodeByName(body, "led2");
    dropNode = eng::findNodeByName(body, "drop");
    for (eng::Node* led : {led1, led2})
        if (led)
            led->setColor(eng::Color3B::WHITE);
    if (led2)
        led2->setVisible(dropsLeft > 1);
    return true;
}

bool DropbakerCandySprite::isDestroying() const
{
    return destroying || queuedHits >= dropsLeft * kHitsPerDrop - steps;
}

void DropbakerCandySprite::destroy(int uid, ExplosionReason reason, int score, bool spreadGrass,
                                   ExplosionReason)
{
    if (passHitToMaster(uid, reason, score, spreadGrass))
        return;
    // A blast that covers several of its cells counts once.
    if (uid != -1) {
        if (hitIds.contains(uid)) {
            processDelayedDestroy();
            return;
        }
        hitIds.add(uid);
    }
    reportHit(uid, reason, score, -1.f); // it goes only after its last throw
    if (stepping) {
        ++queuedHits;
        processDelayedDestroy();
        return;
    }
    startStep();
}

void DropbakerCandySprite::startStep()
{
    stepping = true;
    ++steps;
    if (BoardHost* host = getHost())
        ++host->pendingAnimations;
    playPieceSound(79 + steps);
    playAnim("step" + std::to_string(steps), false, [this] { endStep(); });
}

void DropbakerCandySprite::endStep()
{
    BoardHost* host = getHost();
    if (steps >= kHitsPerDrop) {
        generateDrop();
        if (eng::Node* led = dropsLeft >= 2 ? led2 : led1)
            led->setColor(kLedDark);
        steps = 0;
        if (--dropsLeft <= 0) {
            playPieceSound(84);
            runAction(eng::Sequence::create(
                eng::Spawn::create(eng::ScaleBy::create(0.15f, 0.25f), eng::FadeOut::create(0.2f)),
                eng::CallFunc::create([this, host] {
                    if (host)
                        --host->pendingAnimations;
                    destroyBig();
                })));
            return;
        }
    }
    if (host)
        --host->pendingAnimations;
    stepping = false;
    if (queuedHits <= 0) {
        processDelayedDestroy();
        return;
    }
    --queuedHits;
    scheduleOnce([this](float) { destroy(-1, ExplosionReason::Match, 0, false, ExplosionReason::Match); },
                 0.f, "reserved_destroy");
}

void DropbakerCandySprite::generateDrop()
{
    BoardHost* host = getHost();
    pro::IntVec2 target;
    if (!board || !host || !host->spawnManager || !chooseDropTarget(board, target))
        return;
    CandySprite* drop =
        host->spawnManager->spawnCandySprite({CandyType::Drop, CandyColor::None, 0, 0}, board);
    if (!drop)
        return;
    throwDrop(DropFlight{board, host, eng::RefPtr<CandySprite>(drop), target, board->getCandyGlobal(target)},
              positionInParentOf(this, dropNode));
}
