/*
 * Counts a platter's pears down on its master part, to which the other parts pass their hits. Each
 * hit hides one pear and, if the goal still takes it, sends a goal piece off from that spot.
 */
#include "board/pieces/PearPlatterCandySprite.h"

#include "board/BoardHost.h"
#include "board/pieces/PieceReactions.h"
#include "model/Level.h"

bool PearPlatterCandySprite::initWithKind(const CandyKind& newKind, Board* newBoard)
{
    pears = kPears;
    return BigCandySprite::initWithKind(newKind, newBoard);
}

void PearPlatterCandySprite::destroy(int uid, ExplosionReason reason, int score, bool spreadGrass,
                                     ExplosionReason)
{
    const bool part = master && master != this && !destroying;
    if (passHitToMaster(uid, reason, score, spreadGrass)) {
        if (part)
            playPieceSound(69);
        return;
    }
    // `pears` still includes the one about to leave: 8 down to 2 report -1, and 1 reports 0.
    reportHit(uid, reason, score, pears > 1 ? -1.f : 0.f); // the last pear takes the platter
    releasePear();
}

void PearPlatterCandySprite::releasePear()
{
    // Lowered first because the names count from 0: the first hit hides pear7, the eighth pear0.
    --pears;
    // The pictures of pear n (counted from 0) go with the n-th hit from the full platter.
    eng::Node* pear = nullptr;
    if (body) {
        pear = body->getChildByName(numberedFile("pear%d", pears));
        for (const char* part : {"pear%d", "shadow%d", "shade%d"})
            if (eng::Node* node = body->getChildByName(numberedFile(part, pears)))
                node->setVisible(false);
    }
    Level* level = getLevel();
    // The pear is gone from the platter even when the goal takes no more; then nothing flies.
    if (level && level->getAcceptableTarget({CandyType::Pear, CandyColor::None, 0, 0}, true) >= 0)
        releaseGoalPiece(this, CandyType::Pear, pear, false);
    if (pears > 0) {
        playAnim("hit", false);
        processDelayedDestroy();
        return;
    }
    playPieceSound(42);
    showPieceEffect(this, "effects/explode_pear_platter.csb", "go_out", -1);
    destroyBig();
}
