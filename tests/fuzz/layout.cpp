// Fuzz target of the layout loader: any bytes give a node tree and timeline or a refusal, and a
// timeline that loads plays every animation and the whole timeline without fault.
#include "engine/Engine.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        eng::Log::setSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    const std::string json(reinterpret_cast<const char*>(data), size);
    eng::Timeline* timeline = nullptr;
    std::string reason;
    eng::Node* node = eng::LayoutLoader::createNodeFromString(json, &timeline, &reason);
    if (node && timeline) {
        node->runAction(timeline);
        for (const auto& animation : timeline->getAnimations()) {
            timeline->play(animation.name, true);
            for (int i = 0; i < 4; ++i)
                timeline->step(0.25f);
        }
        timeline->gotoFrameAndPlay(0, false);
        timeline->step(1000.f);
        timeline->gotoFrameAndPause(timeline->getDuration() / 2);
        node->stopAllActions();
    }
    eng::Director::getInstance()->reset();
    eng::AutoreleasePool::getInstance().clear();
    return 0;
}
