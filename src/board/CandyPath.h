#pragma once
// CandyPath: a piece's movement script (delays, appearances, straight or diagonal moves and
// portal jumps), recorded while gravity settles the board and played as one action sequence.

#include <cstdint>
#include <vector>

#include "common/List.h"

namespace eng {
class FiniteTimeAction;
}

class Board;

enum class StepKind : int16_t { Delay = 0, Appear = 1, Move = 2, HoleIn = 3, HoleOut = 4 };

class CandyPath {
public:
    struct STEP {
        StepKind kind = StepKind::Delay;
        int16_t direction = 0; // Move: direction bits (a diagonal has two); HoleIn/HoleOut: the portal's gravity
        int16_t distance = 0;  // Move: cells
        int16_t rotation = 0;  // Move: units of 6 degrees
        int16_t row = 0;       // HoleIn/HoleOut: the portal cell (global)
        int16_t col = 0;
        float delay = 0.f;     // Delay: seconds
    };

    pro::List<STEP> steps{8};

    // Appends a step, merging it with the last one where the two are of one kind.
    void addStep(const STEP& step);
    // Appends the actions of the script to `actions`.
    void makeAction(std::vector<eng::FiniteTimeAction*>& actions, Board* board);
};
