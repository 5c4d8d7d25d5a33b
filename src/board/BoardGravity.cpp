// Gravity: where the pieces of a cell come from.

#include "board/Board.h"

Cell* Board::getPrevDropCell(int& row, int& col, bool& wall)
{
    wall = false;
    const Cell* cell = getCell(row, col);
    if (!cell)
        return nullptr;
    const int gravity = cell->gravity;
    if (gravity != pro::Direction::UP && gravity != pro::Direction::LEFT && gravity != pro::Direction::DOWN &&
        gravity != pro::Direction::RIGHT)
        return nullptr; // no straight side the pieces could come from
    const pro::IntVec2 step = pro::directionStep(gravity);
    row += step.x;
    col += step.y;
    Cell* upstream = getCell(row, col);
    if (upstream && upstream->playable) {
        switch (gravity) {
        case pro::Direction::UP: wall = cell->hasTopWall(); break;
        case pro::Direction::LEFT: wall = cell->hasLeftWall(); break;
        case pro::Direction::DOWN: wall = upstream->hasTopWall(); break;
        default: wall = upstream->hasLeftWall(); break;
        }
    }
    return upstream;
}

Cell* Board::getPrevDropCellGlobal(int& row, int& col, bool& wall)
{
    int r = row - info.startRow;
    int c = col - info.startCol;
    Cell* upstream = getPrevDropCell(r, c, wall);
    row = r + info.startRow;
    col = c + info.startCol;
    return upstream;
}
