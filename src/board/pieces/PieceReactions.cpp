/*
 * Holds the shared steps of a hit: effect, sound, peeling a layer and sending off a goal piece.
 * reactToLayeredHit joins the first three by a LayeredHit description, and its answer tells the
 * caller whether the piece stays (-1) or after what delay it goes.
 */
#include "board/pieces/PieceReactions.h"

#include <algorithm>
#include <cstdio>

#include "board/BoardHost.h"
#include "board/SpawnManager.h"
#include "common/SoundManager.h"
#include "engine/core/Node.h"

std::string numberedFile(const char* format, int n)
{
    char text[96];
    // snprintf cuts a longer name to 95 characters and still ends it properly.
    std::snprintf(text, sizeof text, format, n);
    return text;
}

void showPieceEffect(const CandySprite* piece, const std::string& file, const char* anim, int z)
{
    BoardHost* host = piece->getHost();
    if (host)
        host->showEffect(file.c_str(), anim, piece->getPosition(), kArtScale, nullptr, z);
}

void playPieceSound(int sound) { pro::SoundManager::playEffectSound(sound); }

void peelLayer(CandySprite* piece)
{
    // Does not check the count itself; reactToLayeredHit calls it only with more than one layer,
    // so at least one is left.
    --piece->kind.value;
    piece->updateImage();
}

float reactToLayeredHit(CandySprite* piece, const LayeredHit& hit)
{
    const int layers = piece->kind.value;
    const bool last = layers <= 1;
    if (hit.effect && (!last || hit.effectOnLastLayer)) {
        // A piece the level gave no layers shows the effect of its last one.
        const int atLeastOne = std::max(layers, 1);
        const int shown = hit.effectMaxLayers > 0 ? std::min(atLeastOne, hit.effectMaxLayers) : atLeastOne;
        showPieceEffect(piece, numberedFile(hit.effect, shown));
    }
    if (last) {
        playPieceSound(hit.lastSound);
        return hit.removalDelay;
    }
    // Uses the count from before the peel: with a base of 30, three layers play 33 and two play
    // 32.
    playPieceSound(hit.soundAddsLayers ? hit.peelSound + layers : hit.peelSound);
    peelLayer(piece);
    if (hit.peelConsumesHit)
        piece->processDelayedDestroy();
    return -1.f;
}

eng::Vec2 positionInParentOf(const CandySprite* piece, const eng::Node* node)
{
    const eng::Node* space = piece->getParent();
    const eng::Node* owner = node ? node->getParent() : nullptr;
    if (!space || !owner)
        return piece->getPosition();
    // Goes through world space because the node sits deeper in the picture, under another parent
    // than the piece. With no node or parent the piece's own position serves.
    return space->convertToNodeSpace(owner->convertToWorldSpace(node->getPosition()));
}

void releaseGoalPiece(CandySprite* source, CandyTypeValue type, const eng::Node* from, bool turned)
{
    BoardHost* host = source->getHost();
    if (!host || !host->spawnManager)
        return;
    // Spawned without colour or layers; if no piece comes back, nothing is sent.
    CandySprite* piece = host->spawnManager->spawnCandySprite({type, CandyColor::None, 0, 0}, source->board);
    if (!piece)
        return;
    host->addChildCandy(source->pos.x, source->pos.y, piece, source->board);
    piece->setPosition(positionInParentOf(source, from));
    if (turned && from)
        piece->setRotation(from->getRotation());
    // Off the grid's positions: its removal leaves the cell it came from alone.
    piece->pos = pro::IntVec2::MINUS_ONE;
    piece->destroyImmediately(false, false);
}
