// Particle files: any bytes give a definition within its ranges or a refusal, never a crash.
#include "engine/core/Log.h"
#include "engine/render/ParticleConfig.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (eng::Log::setSink([](const std::string&) {}), true);
    (void)quiet;
    const auto config =
        eng::ParticleConfig::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    if (config && (config->totalParticles < 1 ||
                   config->totalParticles > eng::ParticleConfig::MAX_PARTICLES ||
                   !(config->effectiveEmissionRate() >= 0.f)))
        __builtin_trap();
    return 0;
}
