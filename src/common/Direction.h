#pragma once
// Direction bits, combined into masks. On the board UP is row - 1, LEFT column - 1, DOWN row + 1,
// RIGHT column + 1.

#include "common/IntVec2.h"

namespace pro {

struct Direction {
    enum : int {
        NONE = 0,
        UP = 1,
        LEFT = 2,
        DOWN = 4,
        RIGHT = 8,
    };
};

// A mask of Direction bits.
using TDirection = int;

// The four directions plus the diagonals.
struct Direction8 {
    enum : int {
        NONE = 0,
        UP = 1,
        LEFT = 2,
        DOWN = 4,
        RIGHT = 8,
        UP_LEFT = 0x10,
        DOWN_LEFT = 0x20,
        DOWN_RIGHT = 0x40,
        UP_RIGHT = 0x80,
    };
};

using TDirection8 = int;

// The (row, column) step of one direction bit (a diagonal bit steps both ways); zero otherwise.
constexpr IntVec2 directionStep(int direction)
{
    switch (direction) {
    case Direction8::UP: return {-1, 0};
    case Direction8::LEFT: return {0, -1};
    case Direction8::DOWN: return {1, 0};
    case Direction8::RIGHT: return {0, 1};
    case Direction8::UP_LEFT: return {-1, -1};
    case Direction8::DOWN_LEFT: return {1, -1};
    case Direction8::DOWN_RIGHT: return {1, 1};
    case Direction8::UP_RIGHT: return {-1, 1};
    default: return {0, 0};
    }
}

// The opposite of one direction bit.
constexpr int oppositeDirection(int direction)
{
    switch (direction) {
    case Direction8::UP: return Direction8::DOWN;
    case Direction8::DOWN: return Direction8::UP;
    case Direction8::LEFT: return Direction8::RIGHT;
    case Direction8::RIGHT: return Direction8::LEFT;
    case Direction8::UP_LEFT: return Direction8::DOWN_RIGHT;
    case Direction8::DOWN_RIGHT: return Direction8::UP_LEFT;
    case Direction8::DOWN_LEFT: return Direction8::UP_RIGHT;
    case Direction8::UP_RIGHT: return Direction8::DOWN_LEFT;
    default: return Direction8::NONE;
    }
}

} // namespace pro
