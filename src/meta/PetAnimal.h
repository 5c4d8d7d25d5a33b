#pragma once
// PetAnimal: the player's pet in the pet room, a skeletal figure that plays an opening animation,
// queues a batch of one-shot animations at each tap and plays them in order, then loops an idle
// animation. A hungry pet plays its opening animation only. Each kind of pet gives its skeleton,
// its animations and how it picks them.

#include "common/SpineObject1.h"

#include <deque>
#include <string>
#include <vector>

class PetAnimal : public pro::SpineObject1 {
public:
    PetAnimal(int petStage, bool isHungry);
    // Deleted through this class by whoever owns the pet. The figure may outlive the pet for the
    // rest of the frame: it forgets the pet's callback.
    virtual ~PetAnimal() { setCompleteListener(nullptr); }

    // The figure ("friends/" + getFilename()) at getAdditionalScale() times `scale`, then the
    // opening animation; the caller adds `anim` to a parent. False when the figure cannot be made.
    [[nodiscard]] bool init(float scale);
    // A tap: queues the next batch (nothing for a hungry pet) and starts it unless one plays.
    void playAnimRandomly();
    // Plays the next queued animation once, or the idle loop when the queue is empty.
    void playContinue();

    // The skeleton's base name under "friends/".
    virtual std::string getFilename() = 0;
    virtual float getAdditionalScale() { return 1.f; }
    virtual void playInitialAnim() = 0;
    // The batch a tap plays, in order; it moves lastIndex on.
    virtual std::vector<std::string> getAnimsRandomly() = 0;
    virtual void playIdleAnim() = 0;

    int stage;
    bool hungry;
    std::deque<std::string> queue; // still to play, in order
    bool playing = false; // a queued animation is running
    int lastIndex = -1; // in the pet's animation table, of the last one chosen
};
