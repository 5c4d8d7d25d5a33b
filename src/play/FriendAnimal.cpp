/*
 * Picks a friend's skeleton and scale by index and plays its animations by type, leaving the
 * drawing to SpineObject1. init comes first; playAnim then records the type it was asked for.
 */
#include "play/FriendAnimal.h"

#include <iterator>
#include <string>

// These three tables share one index, so a friend's entries must stay in the same position in
// each.
const char* const gFriendFilenames[kFriendCount] = {"ombrel1", "giraffe", "catta", "elephant", "bird"};
const float gFriendScales[kFriendCount] = {1.938f, 0.975f, 0.65f, 1.1f, 0.95f};
const eng::Vec2 gFriendOffsets[kFriendCount] = {
    {17.f, 102.1f}, {17.f, 102.1f}, {0.f, -57.1f}, {0.f, -19.6f}, {0.f, 0.f},
};
const char* const gFriendAnimNames[8] = {"",         "standby",  "choose",  "charge_1",
                                         "charge_2", "shooting", "victory", "win2"};

bool FriendAnimal::init(int index, float scale)
{
    if (index < 0 || index >= kFriendCount) {
        // A bad index also drops the figure shown before.
        detach();
        return false;
    }
    // Friend 1 at a display scale of 0.35 gets 0.975 * 0.35, about 0.341.
    if (!pro::SpineObject1::init(std::string("friends/") + gFriendFilenames[index],
                                 gFriendScales[index] * scale))
        return false;
    friendIndex = index;
    return true;
}

void FriendAnimal::playAnim(FriendAnimType type, bool loop, const std::function<void()>& done,
                            float timeScale)
{
    const int n = static_cast<int>(type);
    // None has no animation: nothing is played and the last one stays.
    if (n <= 0 || n >= static_cast<int>(std::size(gFriendAnimNames)))
        return;
    currentAnim = type;
    pro::SpineObject1::playAnim(gFriendAnimNames[n], loop, done, timeScale);
}

void FriendAnimal::detach()
{
    pro::SpineObject1::detach();
    friendIndex = -1;
}
