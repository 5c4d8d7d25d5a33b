/*
 * Fires column blasts through Blasts: a piece's own hit uses fireLine, a blast from a bare
 * position uses lineBlast, and true selects the column in both.
 */
#include "board/pieces/VerticalCandySprite.h"

#include "board/Blasts.h"

float VerticalCandySprite::destroyByFunction(int uid, ExplosionReason reason, bool, bool spreadGrass)
{
    return Blasts::fireLine(this, true, uid, reason, spreadGrass);
}

float VerticalCandySprite::destroyVertically(int row, int col, Board* board, int uid, ExplosionReason, bool,
                                             bool spreadGrass)
{
    Blasts::lineBlast(row, col, board, uid, spreadGrass, true);
    return Blasts::kColumnDelay;
}
