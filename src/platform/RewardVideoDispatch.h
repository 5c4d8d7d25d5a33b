#pragma once
// Hands each rewarded-video result, on the main thread, to the dialog that waits for it. Each
// such dialog fills the receiver slot of its video type when it is built and empties it when it
// goes (passing itself as the owner, so a later dialog's receiver is never emptied by an older
// one); a result whose receiver is not open changes nothing.
//
//   type 1 Coin, 2 Move5, 4 StartBooster: the receiver is called only for a video watched to the
//   end (rewarded true); type 16 CoinDouble: called either way, with rewarded.
//
// A result counts only for a request that is still waiting, and only a rewarded result ends the
// request: the same rewarded result arriving twice grants once, while a rewarded result that
// follows an unrewarded one (a host that reports the close before the reward) still grants.
// An unrewarded CoinDouble result reaches its receiver and leaves the request waiting; the
// receiver acts once.

#include <functional>

class RewardVideoDispatch {
public:
    using Receiver = std::function<void(bool rewarded)>;

    static void setReceiver(int type, const void* owner, Receiver receiver);
    // Empties the slot only when owner is the one who filled it, and forgets a request of the
    // type still waiting: its result, arriving after the receiver went, must not reach the next
    // receiver of the type.
    static void clearReceiver(int type, const void* owner);
    static bool isOpen(int type);

    // A video of this type was asked for.
    static void expect(int type);
    static bool isExpected(int type);
    // The result of the video (main thread).
    static void deliver(bool rewarded, int type);

    // Empties every slot and forgets waiting requests.
    static void reset();

    // Whether a result of this type reaches its receiver only when the video was watched through.
    static bool needsReward(int type);
    static bool isKnownType(int type);
};
