#include "board/pieces/GroundCandySprite.h"

pro::IntVec2 GroundCandySprite::getCandySize() const
{
    // (rows, columns) by variant 1 to 9.
    static constexpr pro::IntVec2 kSizes[10] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {2, 1},
                                                {1, 2}, {3, 2}, {2, 3}, {4, 3}, {3, 4}};
    if (kind.value < 1 || kind.value > 9)
        return {0, 0};
    return kSizes[kind.value];
}
