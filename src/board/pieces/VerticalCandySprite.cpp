#include "board/pieces/VerticalCandySprite.h"

#include "board/SpecialBlast.h"

float VerticalCandySprite::destroyByFunction(int uid, ExplosionReason reason, bool, bool spreadGrass)
{
    return SpecialBlast::fireLine(this, true, uid, reason, spreadGrass);
}

float VerticalCandySprite::destroyVertically(int row, int col, Board* board, int uid, ExplosionReason, bool,
                                             bool spreadGrass)
{
    SpecialBlast::lineBlast(row, col, board, uid, spreadGrass, true);
    return SpecialBlast::kColumnDelay;
}
