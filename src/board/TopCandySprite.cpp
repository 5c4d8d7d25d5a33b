/*
 * Turns a hit on a tied, frozen or sticky cover into a layered reaction. The cover's type picks a
 * static description of effects and sounds, the cell gives back one share of locks, and the base
 * destroy follows only if the reaction answers a delay.
 */
#include "board/TopCandySprite.h"

#include "board/Cell.h"
#include "board/pieces/PieceReactions.h"

namespace {

const LayeredHit* coverHitOf(int type)
{
    static constexpr LayeredHit kTied{
        .effect = "effects/explode_tied%d.csb", .effectOnLastLayer = true, .peelSound = 24, .lastSound = 24};
    static constexpr LayeredHit kFrozen{.effect = "effects/explode_frozen%d.csb",
                                        .effectOnLastLayer = true,
                                        .peelSound = 18,
                                        .lastSound = 17};
    // A sticky mass has two breaking effects: the thicker layers share the second.
    static constexpr LayeredHit kSticky{.effect = "effects/explode_sticky%d.csb",
                                        .effectMaxLayers = 2,
                                        .effectOnLastLayer = true,
                                        .peelSound = 39,
                                        .lastSound = 38};
    switch (type) {
    case CandyType::Tied: return &kTied;
    case CandyType::Frozen: return &kFrozen;
    case CandyType::Sticky: return &kSticky;
    default: return nullptr;
    }
}

} // namespace

void TopCandySprite::takeLayerHit(int uid, ExplosionReason reason, int score, bool spreadGrass,
                                  ExplosionReason cause)
{
    const LayeredHit* hit = coverHitOf(kind.type);
    // This check comes before the lock change: a cover already going, or a type without a
    // description, must not alter the cell's locks.
    if (destroying || !hit)
        return;
    if (Cell* cell = getCell())
        cell->addCoverLocks(kind.type, -1);
    // A negative answer means that layers remain, so the cover stays; zero or more hands the hit
    // on with its arguments unchanged.
    if (reactToLayeredHit(this, *hit) >= 0.f)
        CandySprite::destroy(uid, reason, score, spreadGrass, cause);
}
