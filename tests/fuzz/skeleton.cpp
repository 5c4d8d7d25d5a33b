// Skeleton files: any bytes give a skeleton or a refusal, never a crash.
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonData.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (eng::Log::setSink([](const std::string&) {}), true);
    (void)quiet;
    const auto skeleton =
        eng::SkeletonData::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    if (skeleton)
        for (const auto& animation : skeleton->animations)
            if (!(animation.duration >= 0.f) || skeleton->findAnimation(animation.name) == nullptr)
                __builtin_trap();
    return 0;
}
