/*
 * Keeps a changing few of the board's telephones active, the state in which a hit can destroy
 * them. Each turn onNewTurn gathers all telephones, removes those that should rest from the list
 * and switches on whatever remains; setActive plays the matching sound and animations.
 */
#include "board/pieces/TelephoneCandySprite.h"

#include "board/Board.h"
#include "common/List.h"
#include "common/Math.h"
#include "common/SoundManager.h"
#include "common/Util.h"

bool TelephoneCandySprite::initWithKind(const CandyKind& newKind, Board* newBoard)
{
    active = false;
    return CandySprite::initWithKind(newKind, newBoard);
}

float TelephoneCandySprite::destroyByFunction(int, ExplosionReason, bool, bool)
{
    // An idle telephone answers -1 and plays nothing; an active one answers the length of its
    // explosion, so the removal delay covers it.
    if (!active)
        return -1.f;
    playAnim("explode", false);
    return pro::Util::getAnimLength(timeline, "explode");
}

void TelephoneCandySprite::setActive(bool on)
{
    // A telephone already in the wanted state keeps its running animation and makes no second
    // sound.
    if (on == active)
        return;
    active = on;
    if (!on) {
        playAnim("deactivate", false);
        return;
    }
    pro::SoundManager::playEffectSound(85);
    playAnim("activate", false, [this] { playAnim("active", true); });
}

void TelephoneCandySprite::onNewTurn(Board* board)
{
    if (!board)
        return;
    pro::List<CandySprite*> phones(8);
    board->getAliveCandies([](Cell*, CandySprite* piece) { return piece->kind.type == CandyType::Telephone; },
                           phones, false);
    if (phones.count == 0)
        return;
    const int wanted = pro::Math::random(1, 4);
    pro::List<CandySprite*> active(8);
    for (CandySprite* phone : phones)
        if (static_cast<TelephoneCandySprite*>(phone)->active)
            active.add(phone);
    // Enough idle phones: every active one rests this turn.
    if (active.count > 0 && phones.count - active.count >= wanted) {
        // With 5 telephones, 2 active and 3 wanted, the 3 idle ones suffice: both active ones
        // leave the list and the other 3 go on.
        for (CandySprite* phone : active) {
            phones.remove(phone);
            static_cast<TelephoneCandySprite*>(phone)->setActive(false);
        }
        active.clear();
    }
    // With 4 telephones, 2 active and 3 wanted, one active telephone is dropped at random and the
    // other stays on. If there are no more telephones than wanted, nothing is dropped and all go
    // on.
    while (phones.count > wanted) {
        CandySprite* off = nullptr;
        if (active.count > 0) {
            off = active[pro::Math::random(active.count)];
            active.remove(off);
        } else {
            off = phones[pro::Math::random(phones.count)];
        }
        phones.remove(off);
        static_cast<TelephoneCandySprite*>(off)->setActive(false);
    }
    for (CandySprite* phone : phones)
        static_cast<TelephoneCandySprite*>(phone)->setActive(true);
}
