/*
 * Runs a column of shutter segments as one body led by its tail. A hit on a segment is forwarded
 * to the tail, which drops repeated ids, queues hits that come during a roll and otherwise starts
 * rollUp, or rollAway for the last segment. Both only start animations; their callbacks then open
 * the cell and update the board. Each roll raises the host's pendingAnimations and its callback
 * lowers it, so the two must stay paired.
 */
#include "board/pieces/ShutterCandySprite.h"

#include "board/Board.h"
#include "board/BoardHost.h"
#include "board/PlayOnce.h"
#include "board/pieces/PieceReactions.h"
#include "engine/actions/Actions.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/render/Sprite.h"

namespace {

constexpr float kRollTime = 0.5f;
constexpr const char* kPattern = "images/shutter_pattern.png";
constexpr float kPatternTile = 64.f;
constexpr int kPatternTiles = 8;

} // namespace

bool ShutterCandySprite::initWithKind(const CandyKind& newKind, Board* newBoard)
{
    tail = nullptr;
    segments.clear();
    rolling = false;
    queuedHits = 0;
    hitIds.clear();
    return TopCandySprite::initWithKind(newKind, newBoard);
}

void ShutterCandySprite::onEnterBoard(Board* newBoard)
{
    TopCandySprite::onEnterBoard(newBoard);
    auto* mask = body ? body->getChildByName<eng::Sprite*>("mask") : nullptr;
    if (!mask)
        return;
    // The double modulo keeps the tile index within 0 to 7 for negative positions too: -1 gives 7
    // and offset 448, 9 gives 1 and offset 64.
    const auto tile = [](int n) {
        return kPatternTile * static_cast<float>(((n % kPatternTiles) + kPatternTiles) % kPatternTiles);
    };
    mask->setTexture(kPattern);
    mask->setTextureRect(eng::Rect(tile(pos.y), tile(pos.x), kPatternTile, kPatternTile));
    mask->setScale(2.f, 1.90625f);
}

void ShutterCandySprite::setTail(ShutterCandySprite* groupTail)
{
    tail = groupTail;
    if (eng::Node* edge = body ? body->getChildByName("bottom") : nullptr)
        edge->setVisible(groupTail == this);
}

// Gives back the locks this segment holds on its current cell, so it has to run while the segment
// is still placed there.
void ShutterCandySprite::onDetach()
{
    if (Cell* cell = getCell())
        cell->addCoverLocks(kind.type, -1);
}

void ShutterCandySprite::destroy(int uid, ExplosionReason reason, int score, bool spreadGrass,
                                 ExplosionReason)
{
    // The ids, the queue and the rolling flag that count are those on the tail; a hit handled on
    // another segment would bypass them.
    ShutterCandySprite* owner = groupTail();
    if (owner != this) {
        owner->destroy(uid, reason, score, spreadGrass, ExplosionReason::Match);
        return;
    }
    // One match, blast or combination rolls the shutter up by one cell, however many of its
    // segments it reaches.
    if (uid != -1) {
        if (hitIds.contains(uid))
            return;
        hitIds.add(uid);
    }
    if (rolling) {
        ++queuedHits;
        return;
    }
    if (segments.count == 0)
        segments.add(this); // a segment outside any group is a group of its own
    rolling = true;
    if (segments.count > 1)
        rollUp();
    else
        rollAway();
}

// With segments at rows 2, 3 and 4, the one at row 2 rolls up in place while the others slide to
// rows 2 and 3, leaving row 4 open. Only the pictures move here; the rows change in endRollUp.
void ShutterCandySprite::rollUp()
{
    BoardHost* host = getHost();
    playPieceSound(73);
    ShutterCandySprite* top = segments[0];
    segments.removeAt(0);
    top->playAnim("rollup", false);
    const float step = host ? host->cellSize.height : gMatchDefCellSize.height;
    for (ShutterCandySprite* segment : segments)
        if (segment != this)
            segment->runAction(eng::MoveBy::create(kRollTime, eng::Vec2(0.f, step)));
    if (host)
        ++host->pendingAnimations;
    // The tail's own move carries the callback, which is why the loop above leaves the tail out;
    // it would otherwise move two cells.
    runAction(eng::Sequence::create(eng::MoveBy::create(kRollTime, eng::Vec2(0.f, step)),
                                    eng::CallFunc::create([this, top] { endRollUp(top); })));
}

void ShutterCandySprite::endRollUp(ShutterCandySprite* top)
{
    top->destroyImmediately(false, true);
    if (BoardHost* host = getHost())
        --host->pendingAnimations;
    // Comes before the loop changes pos, so the locks come off the cell the tail is leaving.
    onDetach(); // the bottom cell is open now
    for (ShutterCandySprite* segment : segments) {
        if (board) {
            // Going top to bottom, each segment enters the row just vacated above it. Its pos is
            // lowered only after both board calls, which work from the old row.
            board->removeTopCandyGlobal(segment->pos.x, segment->pos.y, segment);
            board->addTopCandyGlobal(segment->pos.x - 1, segment->pos.y, segment);
        }
        --segment->pos.x;
    }
    rolling = false;
    takeQueuedHit();
}

// The rolling flag stays set from here on, so later hits are merely counted and can't start a
// second removal.
void ShutterCandySprite::rollAway()
{
    BoardHost* host = getHost();
    playPieceSound(74);
    Cell* cell = getCell();
    if (eng::Node* box = cell ? cell->findNode("shutter_box") : nullptr) {
        // Keeps the box alive through this block after the cell has let go of it.
        eng::RefPtr<eng::Node> keep(box);
        cell->removeNode(box);
        playTimelineOnce(box, eng::LayoutLoader::createTimeline("elems/shutter_box.csb"), "rollup_explode",
                         [box] { box->removeFromParentAndCleanup(true); });
    }
    if (host)
        ++host->pendingAnimations;
    playAnim("rollup", false, [this, host] {
        if (host)
            --host->pendingAnimations;
        onDetach();
        onDestroy(false, true);
    });
}

// Takes one hit per finished roll, so three queued hits need three further rolls. The hit is
// scheduled instead of called directly, so it starts outside the callback of the roll that just
// ended.
void ShutterCandySprite::takeQueuedHit()
{
    if (queuedHits <= 0)
        return;
    --queuedHits;
    scheduleOnce([this](float) { destroy(-1, ExplosionReason::Match, 0, false, ExplosionReason::Match); },
                 0.f, "reserved_destroy");
}
