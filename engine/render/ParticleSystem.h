#pragma once
// A particle emitter: particles leave the node's origin at a rate for a duration, move under
// gravity, change size and colour over their life, and die. Simulated in steps of the frame's
// dt with the engine's random engine, so a seeded run repeats exactly. Each live particle is
// drawn as one Particle command (a square of its size, its texture or a plain square).
//
// With auto-remove on, the node removes itself from its parent once it has stopped emitting
// (its duration is over, or stopSystem) and its last particle has died.

#include "engine/core/Node.h"
#include "engine/render/ParticleConfig.h"

#include <string>
#include <vector>

namespace eng {

class ParticleSystem : public Node {
public:
    using PositionType = ParticlePositionType;
    static constexpr float DURATION_INFINITY = ParticleConfig::DURATION_INFINITY;
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE =
        ParticleConfig::START_SIZE_EQUAL_TO_END_SIZE;

    ParticleSystem() = default;
    [[nodiscard]] bool init() override;
    [[nodiscard]] bool initWithConfig(const ParticleConfig& config);

    // Starts emitting anew: the elapsed time and the live particles are dropped.
    void resetSystem();
    // Stops emitting; live particles play out.
    void stopSystem();
    bool isActive() const { return _active; }
    int getParticleCount() const { return static_cast<int>(_particles.size()); }
    float getElapsed() const { return static_cast<float>(_elapsed); }

    void setAutoRemoveOnFinish(bool remove) { _autoRemove = remove; }
    bool isAutoRemoveOnFinish() const { return _autoRemove; }

    const ParticleConfig& getConfig() const { return _config; }
    void setPositionType(PositionType type) { _config.positionType = type; }
    PositionType getPositionType() const { return _config.positionType; }
    void setDuration(float seconds) { _config.duration = seconds; }
    float getDuration() const { return _config.duration; }
    // Live particles beyond a smaller total are dropped.
    void setTotalParticles(int count);
    int getTotalParticles() const { return _config.totalParticles; }
    void setEmissionRate(float rate) { _config.emissionRate = rate > 0.f ? rate : 0.f; }
    float getEmissionRate() const { return _config.effectiveEmissionRate(); }
    void setLife(float seconds) { _config.life = seconds; }
    float getLife() const { return _config.life; }
    void setLifeVar(float seconds) { _config.lifeVar = seconds; }
    void setSpeed(float speed) { _config.speed = speed; }
    float getSpeed() const { return _config.speed; }
    void setSpeedVar(float speed) { _config.speedVar = speed; }
    void setAngle(float degrees) { _config.angle = degrees; }
    float getAngle() const { return _config.angle; }
    void setAngleVar(float degrees) { _config.angleVar = degrees; }
    void setGravity(const Vec2& gravity) { _config.gravity = gravity; }
    const Vec2& getGravity() const { return _config.gravity; }
    void setPosVar(const Vec2& spread) { _config.positionVar = spread; }
    const Vec2& getPosVar() const { return _config.positionVar; }
    void setStartSize(float size) { _config.startSize = size; }
    float getStartSize() const { return _config.startSize; }
    void setStartSizeVar(float size) { _config.startSizeVar = size; }
    void setEndSize(float size) { _config.endSize = size; }
    float getEndSize() const { return _config.endSize; }
    void setEndSizeVar(float size) { _config.endSizeVar = size; }
    void setStartColor(const Color4F& color) { _config.startColor = color; }
    const Color4F& getStartColor() const { return _config.startColor; }
    void setStartColorVar(const Color4F& color) { _config.startColorVar = color; }
    void setEndColor(const Color4F& color) { _config.endColor = color; }
    const Color4F& getEndColor() const { return _config.endColor; }
    void setEndColorVar(const Color4F& color) { _config.endColorVar = color; }
    void setTexture(const std::string& file);
    const std::string& getTexture() const { return _config.texture; }

    // Where a live particle is, in the node's space (tests follow particles with it).
    Vec2 getParticlePosition(int index) const;

    void onEnter() override;
    void update(float dt) override;
    void draw(RenderContext& context, const AffineTransform& transform, uint8_t opacity,
              const Color3B& color) override;

protected:
    struct Particle {
        Vec2 offset; // movement since emission, node units
        Vec2 origin; // emission point: world (free), parent (relative) or node (grouped) space
        Vec2 velocity;
        Color4F color, deltaColor;
        float size = 0.f, deltaSize = 0.f;
        float life = 0.f;
    };

    void emit();
    void advance(float dt);
    Vec2 locate(const Particle& particle, const AffineTransform& nodeToWorld) const;

    ParticleConfig _config;
    std::vector<Particle> _particles;
    bool _active = true;
    bool _autoRemove = false;
    bool _texturePlaceholder = false;
    double _elapsed = 0.0;
    double _emitCounter = 0.0;
};

// The particle system the game makes from a particle file.
class ParticleSystemQuad : public ParticleSystem {
public:
    ParticleSystemQuad() = default;
    [[nodiscard]] static ParticleSystemQuad* create();
    // Reads the ".json" stand-in of a ".plist" particle file; null (reason logged) when it is
    // missing or malformed.
    [[nodiscard]] static ParticleSystemQuad* create(const std::string& file);
    [[nodiscard]] static ParticleSystemQuad* createWithTotalParticles(int count);
    const std::string& getFile() const { return _file; }

private:
    std::string _file;
};

} // namespace eng
