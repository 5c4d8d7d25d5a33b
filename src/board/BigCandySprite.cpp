/*
 * Treats the four instances of a two-by-two piece as one, for removal and for hits.
 */
#include "board/BigCandySprite.h"

#include "board/Board.h"

void BigCandySprite::destroyBig()
{
    // An instance without a master stands as its own owner, and the part == owner test below still
    // finds it.
    BigCandySprite* owner = master ? master : this;
    Board* grid = owner->board;
    if (!grid)
        return;
    // Gathered first: each removal empties its cell and hands the piece back to its pool.
    eng::RefPtr<BigCandySprite> parts[4];
    int count = 0;
    const pro::IntVec2 corner = owner->pos;
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c) {
            // A cell may by now hold another piece, so only instances tied to this owner are
            // taken.
            auto* part = dynamic_cast<BigCandySprite*>(grid->getCandyGlobal(corner.x + r, corner.y + c));
            if (part && (part == owner || part->master == owner))
                parts[count++] = eng::RefPtr<BigCandySprite>(part);
        }
    }
    for (int i = 0; i < count; ++i)
        parts[i]->destroyImmediately(true, true);
}

bool BigCandySprite::passHitToMaster(int uid, ExplosionReason reason, int score, bool spreadGrass)
{
    if (destroying || !master) {
        processDelayedDestroy();
        return true;
    }
    // The master takes the hit itself: false tells the caller to carry on.
    if (master == this)
        return false;
    master->destroy(uid, reason, score, spreadGrass, ExplosionReason::Match);
    processDelayedDestroy();
    return true;
}
