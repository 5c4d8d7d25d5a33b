// pro::Util's layout helpers: loading a layout with or without its timeline.

#include "common/Util.h"

#include "engine/core/Node.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"

namespace pro {

eng::Node* Util::loadCsb(const char* file, std::function<void(eng::Node*)> onLoaded)
{
    // A null file name becomes an empty one, so the loader is never handed null.
    eng::Node* node = eng::LayoutLoader::createNode(file ? file : "");
    if (node && onLoaded)
        onLoaded(node);
    return node;
}

// The timeline is started before onLoaded runs, so the callback can still change what is playing.
// Without a node the callback is not called.
eng::Node* Util::loadCsb(const char* file, const char* anim, bool loop,
                         std::function<void(eng::Node*, eng::Timeline*)> onLoaded)
{
    eng::Timeline* timeline = nullptr;
    eng::Node* node = eng::LayoutLoader::createNodeWithTimeline(file ? file : "", &timeline);
    if (!node)
        return nullptr;
    if (timeline) {
        node->runAction(timeline);
        // A null or unknown animation name falls back to the whole timeline.
        if (anim && timeline->isAnimationInfoExists(anim))
            timeline->play(anim, loop);
        else
            timeline->gotoFrameAndPlay(0, loop);
    }
    if (onLoaded)
        onLoaded(node, timeline);
    return node;
}

float Util::getAnimLength(eng::Timeline* timeline, const std::string& name)
{
    // A missing, stopped or backward timeline counts as 0 seconds, which also keeps the division
    // below from a zero speed. Frames 0 to 90 last 1.5 s at speed 1 and 0.75 s at speed 2.
    if (!timeline || timeline->getTimeSpeed() <= 0.f)
        return 0.f;
    const eng::AnimationInfo info = timeline->getAnimationInfo(name);
    return static_cast<float>(info.endIndex - info.startIndex) /
           (timeline->getTimeSpeed() * eng::Timeline::FRAMES_PER_SECOND);
}

} // namespace pro
