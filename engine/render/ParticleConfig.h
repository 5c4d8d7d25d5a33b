#pragma once
// The definition of a particle effect: our JSON form of a particle file (see ParticleFiles.md).

#include "engine/core/Types.h"

#include <optional>
#include <string>

namespace eng {

enum class ParticlePositionType { FREE, RELATIVE, GROUPED };

struct ParticleConfig {
    static constexpr float DURATION_INFINITY = -1.f;
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1.f;
    static constexpr int MAX_PARTICLES = 10000;

    std::string texture;
    int totalParticles = 50;
    float duration = DURATION_INFINITY;
    float emissionRate = 0.f; // 0: totalParticles / life
    float life = 1.f, lifeVar = 0.f;
    float speed = 100.f, speedVar = 0.f;
    float angle = 90.f, angleVar = 0.f;
    Vec2 gravity;
    Vec2 positionVar;
    float startSize = 10.f, startSizeVar = 0.f;
    float endSize = START_SIZE_EQUAL_TO_END_SIZE, endSizeVar = 0.f;
    Color4F startColor{1.f, 1.f, 1.f, 1.f};
    Color4F startColorVar{0.f, 0.f, 0.f, 0.f};
    Color4F endColor{1.f, 1.f, 1.f, 0.f};
    Color4F endColorVar{0.f, 0.f, 0.f, 0.f};
    ParticlePositionType positionType = ParticlePositionType::FREE;

    // Particles per second that emission actually uses.
    float effectiveEmissionRate() const;

    // The definition in `text`; nothing (with the reason logged, naming `source`) when a key has
    // the wrong type or is out of range.
    static std::optional<ParticleConfig> parse(const std::string& text, const std::string& source);
    // Reads the ".json" stand-in of a ".plist" path.
    static std::optional<ParticleConfig> load(const std::string& file);
};

} // namespace eng
