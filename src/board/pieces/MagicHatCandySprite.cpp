/*
 * Counts goal pieces into the hat and turns the last one into hits spread over the board. Each
 * accepted piece lowers the goal; the end of the accept animation either returns to idle or goes
 * on to destroySelf and then blast. Two counters on the board cover this time: pendingCollect
 * during the accept animation, busyCount from the explosion until the blast delay has passed.
 */
#include "board/pieces/MagicHatCandySprite.h"

#include <cmath>
#include <string>

#include "board/Board.h"
#include "board/BoardHost.h"
#include "board/CandyList.h"
#include "board/pieces/PieceReactions.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"

namespace {

// The blast reaches the pieces this long after the hat's effect starts, and one cell further
// every 0.06 s.
constexpr float kBlastDelay = 0.8181818f;
constexpr float kBlastStep = 0.06f;
constexpr int kBlastScore = 800;

bool isGoalKind(int target) { return target > TargetId::None && target < TargetId::Count; }

} // namespace

bool MagicHatCandySprite::initWithKind(const CandyKind& newKind, Board* newBoard)
{
    target = LevelTarget{};
    icon = countText = nullptr;
    accepting = false;
    if (!BigCandySprite::initWithKind(newKind, newBoard))
        return false;
    if (!body)
        return true; // a part that is not the master keeps an empty goal
    eng::Node* hat = body->getChildByName("hat");
    icon = hat ? hat->getChildByName("icon") : nullptr;
    countText = hat ? hat->getChildByName("count") : nullptr;
    // The goal kind indexes the goal tables: one outside them collects nothing.
    if (!isGoalKind(kind.extra)) {
        eng::log("magic hat: goal %d is not a goal kind (1..%d); it collects nothing", kind.extra,
                 TargetId::Count - 1);
    } else {
        target.target = kind.extra;
        // Both counts start equal. `remaining` gives the shown number and decides when the hat
        // blasts; `unreserved` decides whether isAcceptableTarget still lets a piece head here.
        target.remaining = target.unreserved = kind.value;
        if (auto* picture = dynamic_cast<eng::Sprite*>(icon))
            picture->setSpriteFrame(gszTargetSpriteFrameNames[target.target]);
    }
    showCount();
    return true;
}

float MagicHatCandySprite::destroyByFunction(int, ExplosionReason, bool, bool) { return -1.f; }

bool MagicHatCandySprite::isAcceptableTarget(const CandyKind& piece) const
{
    return target.unreserved > 0 && target.isAcceptable(piece);
}

void MagicHatCandySprite::showCount()
{
    if (auto* text = dynamic_cast<eng::ui::Text*>(countText))
        text->setString(std::to_string(target.remaining));
}

void MagicHatCandySprite::accept(const CandyKind& piece)
{
    if (target.remaining <= 0)
        return;
    target.accept(piece);
    // A piece that lands during the animation is counted without starting another one. The running
    // animation reads the count when it ends, so it also notices a goal filled in the meantime.
    if (accepting) {
        showCount();
        return;
    }
    Board* owner = board;
    if (owner)
        ++owner->pendingCollect;
    accepting = true;
    stopAnim();
    playAnim("accept", false, [this, owner] {
        showCount();
        if (target.remaining <= 0)
            destroySelf();
        else
            playAnim("normal", true);
        // Lowered only after destroySelf has raised busyCount, so there is no gap between the two
        // in which the board could look idle.
        if (owner)
            --owner->pendingCollect;
        accepting = false;
    });
}

void MagicHatCandySprite::destroySelf()
{
    destroying = true;
    if (board)
        ++board->busyCount;
    setLocalZOrder(1);
    playAnim("explode", false, [this] { blast(); });
}

void MagicHatCandySprite::blast()
{
    Board* owner = board;
    BoardHost* host = getHost();
    showPieceEffect(this, "effects/explode_magichat.csb", nullptr, 2);
    // The hat is gone before the blast ends: the layer, which outlives it, lets the board go on.
    if (host && owner) {
        host->getHostNode()->runAction(
            eng::Sequence::create(eng::DelayTime::create(kBlastDelay), eng::CallFunc::create([owner] {
                                      playPieceSound(89);
                                      --owner->busyCount;
                                  })));
    } else if (owner) {
        // Without a host there is no node to run the timer on, so the count is given back at once;
        // otherwise it would stay raised for good.
        --owner->busyCount;
    }
    if (owner) {
        // One id is shared by all the hits, which marks them as parts of a single blast.
        const int uid = CandyList::generateUid();
        const bool grass = getBottomGrassFlag();
        pro::List<CandySprite*> pieces(32);
        owner->getAliveCandies(
            [](Cell*, CandySprite* piece) {
                // Hats are left out, this one included, and so are pieces that are not at rest.
                return piece->isExplodable() && piece->kind.type != CandyType::MagicHat && piece->isAtRest();
            },
            pieces, false);
        for (CandySprite* piece : pieces) {
            const float dr = static_cast<float>(piece->pos.x - pos.x);
            const float dc = static_cast<float>(piece->pos.y - pos.y);
            // The delay grows with the straight-line distance from pos: a piece 3 rows and 4
            // columns away is 5 cells off and is hit after about 0.818 + 5 * 0.06 = 1.118 s.
            piece->destroyDelay(kBlastDelay + kBlastStep * std::sqrt(dr * dr + dc * dc), uid,
                                ExplosionReason::HatBlast, kBlastScore, grass, ExplosionReason::Match);
        }
    }
    destroyBig();
}
