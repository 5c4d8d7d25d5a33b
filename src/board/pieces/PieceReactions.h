#pragma once
// What many pieces do when a hit reaches them: an effect played at the piece, one layer less with
// the picture following, and a goal piece (a pear, a music note) sent off from a point of the
// picture. Sound numbers index the game's effect table.

#include <string>

#include "board/CandySprite.h"

// A file name whose "%d" is filled with a number (the layers at the time of a hit).
std::string numberedFile(const char* format, int n);
// Plays a layout once at the piece, scaled to the cell, on the board layer's effect layer.
void showPieceEffect(const CandySprite* piece, const std::string& file, const char* anim = nullptr, int z = 0);
void playPieceSound(int sound);
// One layer less, and the picture of the new count.
void peelLayer(CandySprite* piece);

// How a layered piece takes a hit.
struct LayeredHit {
    const char* effect = nullptr; // "%d" = the layers at the hit; no effect when null
    int effectMaxLayers = 0;      // above 0: "%d" is at most this
    bool effectOnLastLayer = false;
    int peelSound = -1;           // when a layer comes off
    bool soundAddsLayers = false; // the peel sound is peelSound + the layers at the hit
    int lastSound = -1;           // when the last layer is hit
    bool peelConsumesHit = false; // a peel also counts one pending hit down itself
    float removalDelay = 0.f;     // of the last layer
};
// The effect and the sound of the hit; while more than one layer is left one comes off and the
// answer is -1 (the piece stays), otherwise the removal delay of the last layer.
float reactToLayeredHit(CandySprite* piece, const LayeredHit& hit);

// A node's position in the space of the piece's parent (where the piece itself is placed).
eng::Vec2 positionInParentOf(const CandySprite* piece, const eng::Node* node);
// Sends a goal piece of the type off from `from` (a node of the source's picture): it is placed
// at the source's cell, moved to where that node is (turned as the node when `turned`), taken off
// the grid's positions and removed at once, so that it flies to its goal.
void releaseGoalPiece(CandySprite* source, CandyTypeValue type, const eng::Node* from, bool turned);
