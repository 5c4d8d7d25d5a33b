/*
 * Keeps one reference to a skeleton figure from init() to detach() or destruction, and routes its
 * completion events to plain callbacks. Until init() succeeds, the playing and listener calls do
 * nothing.
 */
#include "common/SpineObject1.h"

#include "engine/skeleton/SkeletonAnimation.h"

namespace pro {

SpineObject1::~SpineObject1()
{
    // Gives up only this object's reference; a figure still attached to a parent stays there.
    if (anim)
        anim->release();
}

void SpineObject1::detach()
{
    if (!anim)
        return;
    // Done before the release, while the reference held here still keeps the figure alive.
    anim->removeFromParent();
    anim->release();
    anim = nullptr;
    currentAnim.clear();
}

bool SpineObject1::init(const std::string& base, float scale)
{
    // Calling init() again replaces the old figure, which leaves its parent even if the new one
    // cannot be made.
    detach();
    anim = eng::SkeletonAnimation::createWithJsonFile(base + ".json", base + ".atlas", scale);
    if (anim)
        anim->retain();
    return anim != nullptr;
}

void SpineObject1::playAnim(const std::string& name, bool loop, std::function<void()> onComplete,
                            float timeScale)
{
    if (!anim)
        return;
    anim->setTimeScale(timeScale);
    anim->setAnimation(0, name, loop);
    currentAnim = name;
    if (!onComplete) {
        // Removes the listener of an earlier animation, which would otherwise fire for this one.
        anim->setCompleteListener(nullptr);
        return;
    }
    // The callback follows what was played here, on track 0: a layer looping on another track
    // (a room's scenery) must not count as its end.
    anim->setCompleteListener([onComplete = std::move(onComplete)](eng::TrackEntry* entry) {
        if (!entry || entry->trackIndex == 0)
            onComplete();
    });
}

// Shares one slot with playAnim(), so the later call of the two wins; unlike there, every track
// counts.
void SpineObject1::setCompleteListener(std::function<void()> listener)
{
    if (!anim)
        return;
    if (!listener) {
        anim->setCompleteListener(nullptr);
        return;
    }
    anim->setCompleteListener([listener](eng::TrackEntry*) { listener(); });
}

} // namespace pro
