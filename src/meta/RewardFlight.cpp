/*
 * Sends a reward slot to its counter and removes it on arrival. fly() first moves the slot under
 * the requested parent, then converts the world position from targetInWorld() into that parent's
 * space, so start and end share one coordinate system. MapHooks supplies the live counters, and
 * fixed points stand in when a hook is unset or returns null.
 */
#include "meta/RewardFlight.h"

#include "meta/MapHooks.h"

#include "common/ParabolicSpline1To.h"
#include "common/Util.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/Actions.h"
#include "engine/core/Node.h"

namespace {

constexpr float kApexOffset = 40.f;
constexpr float kLandingScale = 0.33f;

eng::Node* counterOf(const std::function<eng::Node*()>& hook) { return hook ? hook() : nullptr; }

// Moves the slot into `parent`, keeping where it shows on screen.
void moveInto(eng::Node* slot, eng::Node* parent)
{
    if (!parent || slot->getParent() == parent)
        return;
    const eng::Vec2 world = pro::Util::getWorldPosition(slot);
    // Removal may drop the last reference, so this one keeps the slot alive until addChild() takes
    // it. Removing without cleanup keeps its running actions.
    eng::RefPtr<eng::Node> keep(slot);
    slot->removeFromParentAndCleanup(false);
    parent->addChild(slot);
    slot->setPosition(parent->convertToNodeSpace(world));
}

} // namespace

eng::Vec2 RewardFlight::targetInWorld(Target target)
{
    switch (target) {
    case Target::Coins:
        if (eng::Node* counter = counterOf(MapHooks::coinCounter))
            return pro::Util::getWorldPosition(counter);
        return {360.f, 1280.f};
    case Target::LifeHours:
        if (eng::Node* mark = counterOf(MapHooks::livesMark))
            return pro::Util::getWorldPosition(mark);
        return {0.f, 1280.f};
    case Target::Booster: break;
    }
    return {720.f, 0.f};
}

void RewardFlight::fly(eng::Node* slot, Target target, float duration, eng::Node* parent)
{
    if (!slot)
        return;
    moveInto(slot, parent);
    const eng::Vec2 start = slot->getPosition();
    eng::Node* space = slot->getParent();
    const eng::Vec2 end = space ? space->convertToNodeSpace(targetInWorld(target)) : targetInWorld(target);
    // The vertex lies beyond the start, on the side away from the target, so the slot dips back
    // before it travels: from y 300 to 1280 the vertex is 260, and from 300 to 100 it is 340.
    const float apex = end.y >= start.y ? start.y - kApexOffset : start.y + kApexOffset;
    auto* path = pro::ParabolicSpline1To::create(duration, start, end, apex);
    if (!path) {
        slot->removeFromParent();
        return;
    }
    // Move, shrink and fade share one duration, so removal follows when all three end. ScaleBy
    // multiplies: a slot at scale 0.9 ends at 0.297.
    slot->runAction(eng::Sequence::create(
        eng::Spawn::create(path, eng::ScaleBy::create(duration, kLandingScale),
                           eng::EaseSineIn::create(eng::FadeOut::create(duration))),
        eng::RemoveSelf::create()));
}
