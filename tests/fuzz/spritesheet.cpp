// Sprite sheets: any bytes give frames or a refusal that adds nothing, never a crash.
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteFrameCache.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (eng::Log::setSink([](const std::string&) {}), true);
    (void)quiet;
    auto* cache = eng::SpriteFrameCache::getInstance();
    const bool added = cache->addSpriteFramesWithJson(
        std::string(reinterpret_cast<const char*>(data), size), "images/fuzz.plist");
    if (!added && cache->getSpriteFrameCount() != 0)
        __builtin_trap();
    cache->removeSpriteFrames();
    eng::AutoreleasePool::getInstance().clear();
    return 0;
}
