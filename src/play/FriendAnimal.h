#pragma once
// FriendAnimal: the skeletal figure of one of the five friend animals (the level's goal bar, the
// level start and win dialogs, the friends gallery). It knows the friends' skeleton files, sizes
// and offsets, and remembers the last FriendAnimType it played.
//
//     FriendAnimal animal;
//     if (animal.init(index, 0.35f)) {
//         animal.anim->setPosition(anchor + gFriendOffsets[index] * 0.35f);
//         slot->addChild(animal.anim);
//         animal.playAnim(FriendAnimType::Choose, true, nullptr, 1.f);
//     }

#include "common/SpineObject1.h"
#include "engine/core/Types.h"
#include "model/FriendAnimals.h"

#include <functional>

// Skeleton base names under "friends/", by friend index.
extern const char* const gFriendFilenames[kFriendCount];
// Each friend's own scale, multiplied by the caller's display scale.
extern const float gFriendScales[kFriendCount];
// The figure's offset from its slot anchor at scale 1; callers multiply it by a factor of theirs.
extern const eng::Vec2 gFriendOffsets[kFriendCount];
// Animation names by FriendAnimType; None is an empty name, never played.
extern const char* const gFriendAnimNames[8];

class FriendAnimal : public pro::SpineObject1 {
public:
    int friendIndex = -1; // 0 to 4, -1 when none
    FriendAnimType currentAnim = FriendAnimType::None; // the last one played

    FriendAnimal() = default;
    ~FriendAnimal() = default;

    // The figure of friend `index` ("friends/" + its file) at its own scale times `scale`; the
    // caller adds `anim` to its parent. False for an index outside 0..4 or a figure that cannot
    // be made (then nothing is shown and friendIndex stays -1).
    [[nodiscard]] bool init(int index, float scale);
    // Plays the animation of `type` on track 0; `done` (when set) is called each time it completes.
    void playAnim(FriendAnimType type, bool loop, const std::function<void()>& done, float timeScale);
    // Removes the figure and forgets the friend.
    void detach() override;
};
