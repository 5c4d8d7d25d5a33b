#include "board/pieces/HorizontalCandySprite.h"

#include "board/SpecialBlast.h"

float HorizontalCandySprite::destroyByFunction(int uid, ExplosionReason reason, bool, bool spreadGrass)
{
    return SpecialBlast::fireLine(this, false, uid, reason, spreadGrass);
}

float HorizontalCandySprite::destroyHorizontally(int row, int col, Board* board, int uid, ExplosionReason,
                                                 bool, bool spreadGrass)
{
    SpecialBlast::lineBlast(row, col, board, uid, spreadGrass, false);
    return SpecialBlast::kRowDelay;
}
