/*
 * Puts a looping map animation on a childless decoration node and keeps its name, so that
 * restart() can play it again.
 */
#include "meta/ExNode.h"

#include "engine/core/Node.h"
#include "engine/skeleton/SkeletonAnimation.h"

ExNode::ExNode(eng::Node* decoration) : node(decoration)
{
    // An early return leaves anim null, which restart() checks for.
    if (!node || node->getChildrenCount() > 0)
        return;
    animName = node->getCustomProperty();
    anim = eng::SkeletonAnimation::createWithJsonFile("spine/map.json", "spine/map.atlas", 1.f);
    if (!anim)
        return;
    node->addChild(anim);
    anim->setAnimation(0, animName, true);
}

void ExNode::restart()
{
    if (anim)
        anim->setAnimation(0, animName, true);
}
