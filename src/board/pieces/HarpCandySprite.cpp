#include "board/pieces/HarpCandySprite.h"

#include "board/BoardHost.h"
#include "board/pieces/PieceReactions.h"
#include "model/Level.h"

bool HarpCandySprite::initWithKind(const CandyKind& newKind, Board* newBoard)
{
    lastUid = -1;
    queuedPlays = 0;
    playing = false;
    return CandySprite::initWithKind(newKind, newBoard);
}

float HarpCandySprite::destroyByFunction(int uid, ExplosionReason reason, bool, bool)
{
    // One match next to the harp plays it once, however many of its pieces touch it.
    if (reason == ExplosionReason::Neighbor && uid == lastUid)
        return -1.f;
    lastUid = uid;
    if (playing) {
        ++queuedPlays;
        return -1.f;
    }
    // The turn waits for the notes: the one that completes the music goal may still be coming.
    if (BoardHost* host = getHost())
        ++host->pendingAnimations;
    playMusic();
    return -1.f;
}

void HarpCandySprite::playMusic()
{
    playing = true;
    playPieceSound(87);
    playAnim("emit", false, [this] {
        emitNote();
        if (queuedPlays > 0) {
            --queuedPlays;
            scheduleOnce([this](float) { playMusic(); }, 0.f, "reserved_play");
            return;
        }
        playing = false;
        if (BoardHost* host = getHost())
            --host->pendingAnimations;
        playAnim("normal", true);
    });
}

void HarpCandySprite::emitNote()
{
    Level* level = getLevel();
    if (!level || level->getAcceptableTarget({CandyType::Music, CandyColor::None, 0, 0}, true) < 0)
        return;
    eng::Node* node = body ? body->getChildByName("Node_2") : nullptr;
    eng::Node* note = node ? node->getChildByName("music") : nullptr;
    releaseGoalPiece(this, CandyType::Music, note, true);
}
