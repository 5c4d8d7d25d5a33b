#pragma once
// CandySource: the piece generator of a source cell of the enabled board. It places each new
// piece one step upstream of its cell, from where the piece slides in; pieces entering in one
// drop wait 0, 0.09, 0.18 ... seconds. A cell with generator kinds draws from them (with empty
// draws that ask the level instead) and plays its generator's animations.

#include "common/IntVec2.h"
#include "common/List.h"
#include "model/CandyKind.h"

namespace eng {
class Node;
class Timeline;
} // namespace eng

class Board;
class CandySprite;
class Cell;
class Level;
class SpawnManager;

class CandySource {
public:
    CandySource() = default;
    ~CandySource();
    CandySource(const CandySource&) = delete;
    CandySource& operator=(const CandySource&) = delete;

    Board* board = nullptr;
    Cell* cell = nullptr;
    Level* level = nullptr;
    SpawnManager* spawnManager = nullptr;
    pro::IntVec2 spawnPos = pro::IntVec2::MINUS_ONE; // global cell one step upstream
    float cooldown = 0.f;                            // seconds before the next piece may enter
    eng::Node* generatorNode = nullptr;              // the cell's "generator" decoration
    eng::Timeline* generatorTimeline = nullptr;      // retained
    pro::List<CandyKind> genKinds{8};                // the draw list

    void initWithCell(Cell* cell, Board* board, Level* level);
    void update(float dt);
    // The kind of the next piece; `fresh` tells that its colour was drawn at random.
    CandyKind getNextKind(bool& fresh);
    // A new piece placed at the spawn position, or null when the kind has none (a level without
    // colours refills with nothing); `delay` is how long it waits before it enters.
    CandySprite* spawnNewCandy(float& delay);
};
