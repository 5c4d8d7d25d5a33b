/*
 * Keeps one slot per video type with its receiver, that receiver's owner and a flag for a waiting
 * request. A dialog calls setReceiver(), expect() marks the request, and deliver() passes the
 * result on if the flag is set. clearReceiver() and reset() drop the receiver and the flag
 * together. The slots have no lock, so all calls belong on one thread.
 */
#include "platform/RewardVideoDispatch.h"

#include "platform/RewardVideoType.h"

#include "engine/core/Log.h"

#include <array>

namespace {

struct Slot {
    explicit Slot(int videoType) : type(videoType) {}
    int type;
    const void* owner = nullptr;
    RewardVideoDispatch::Receiver receiver;
    // A flag and not a count: two requests of a type before a result are ended by one rewarded
    // result.
    bool expected = false;
};

std::array<Slot, 4> gSlots = {Slot{RewardVideoType::Coin}, Slot{RewardVideoType::Move5},
                              Slot{RewardVideoType::StartBooster},
                              Slot{RewardVideoType::CoinDouble}};

Slot* slotFor(int type)
{
    // Types are matched by value, not used as an index, since they are not consecutive: 1, 2, 4
    // and 16.
    for (Slot& slot : gSlots)
        if (slot.type == type)
            return &slot;
    return nullptr;
}

} // namespace

bool RewardVideoDispatch::isKnownType(int type) { return slotFor(type) != nullptr; }

bool RewardVideoDispatch::needsReward(int type) { return type != RewardVideoType::CoinDouble; }

void RewardVideoDispatch::setReceiver(int type, const void* owner, Receiver receiver)
{
    Slot* slot = slotFor(type);
    if (!slot)
        return;
    // The flag is left alone, so a request already waiting will reach the new receiver.
    slot->owner = owner;
    slot->receiver = std::move(receiver);
}

void RewardVideoDispatch::clearReceiver(int type, const void* owner)
{
    Slot* slot = slotFor(type);
    // A late call from an older dialog fails the owner test and leaves the newer receiver and its
    // request as they are.
    if (!slot || slot->owner != owner)
        return;
    slot->owner = nullptr;
    slot->receiver = nullptr;
    slot->expected = false;
}

bool RewardVideoDispatch::isOpen(int type)
{
    const Slot* slot = slotFor(type);
    return slot && slot->receiver;
}

void RewardVideoDispatch::expect(int type)
{
    if (Slot* slot = slotFor(type))
        slot->expected = true;
}

bool RewardVideoDispatch::isExpected(int type)
{
    const Slot* slot = slotFor(type);
    return slot && slot->expected;
}

// Example: type 1 with rewarded false stops at needsReward() and keeps waiting; a following true
// clears the flag and calls the receiver; another true is dropped as unexpected. The flag is
// cleared even when no receiver is set.
void RewardVideoDispatch::deliver(bool rewarded, int type)
{
    Slot* slot = slotFor(type);
    if (!slot) {
        eng::log("rewarded video result of unknown type %d dropped", type);
        return;
    }
    if (!slot->expected) {
        eng::log("rewarded video result of type %d without a waiting request dropped", type);
        return;
    }
    // Only a video watched through ends its request: a host may report the close of the video
    // before its reward, and that reward must still count.
    if (rewarded)
        slot->expected = false;
    if (needsReward(type) && !rewarded)
        return;
    // A copy: the receiver may close its dialog and so empty its own slot.
    Receiver receiver = slot->receiver;
    if (receiver)
        receiver(rewarded);
}

void RewardVideoDispatch::reset()
{
    for (Slot& slot : gSlots) {
        slot.owner = nullptr;
        slot.receiver = nullptr;
        slot.expected = false;
    }
}
