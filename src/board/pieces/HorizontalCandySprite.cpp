/*
 * Fires a row blast through Blasts, either from a piece that was hit or from a bare position on
 * the board, which needs no piece there.
 */
#include "board/pieces/HorizontalCandySprite.h"

#include "board/Blasts.h"

float HorizontalCandySprite::destroyByFunction(int uid, ExplosionReason reason, bool, bool spreadGrass)
{
    return Blasts::fireLine(this, false, uid, reason, spreadGrass);
}

float HorizontalCandySprite::destroyHorizontally(int row, int col, Board* board, int uid, ExplosionReason,
                                                 bool, bool spreadGrass)
{
    Blasts::lineBlast(row, col, board, uid, spreadGrass, false);
    return Blasts::kRowDelay;
}
