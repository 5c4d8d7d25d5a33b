/*
 * Chains a pet's one-shot animations: a tap appends a batch to the queue, and each animation's end
 * callback starts the next.
 */
#include "meta/PetAnimal.h"

PetAnimal::PetAnimal(int petStage, bool isHungry) : stage(petStage), hungry(isHungry) {}

bool PetAnimal::init(float scale)
{
    const bool made = pro::SpineObject1::init("friends/" + getFilename(), getAdditionalScale() * scale);
    // Reset before the opening animation, because that may set lastIndex itself.
    queue.clear();
    playing = false;
    lastIndex = -1;
    playInitialAnim();
    return made;
}

void PetAnimal::playAnimRandomly()
{
    if (hungry)
        return;
    for (std::string& name : getAnimsRandomly())
        queue.push_back(std::move(name));
    // A running chain reaches the new entries by its own callback.
    if (!playing)
        playContinue();
}

void PetAnimal::playContinue()
{
    if (hungry)
        return;
    if (queue.empty()) {
        playing = false;
        playIdleAnim();
        return;
    }
    playing = true;
    const std::string next = queue.front();
    queue.pop_front();
    playAnim(
        next, false, [this] { playContinue(); }, 1.f);
}
