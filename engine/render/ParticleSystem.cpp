/*
 * Runs a particle emitter frame by frame and turns the live particles into draw commands. While
 * the system is active, update adds particles through emit; it then moves, fades and removes them
 * in advance, and draw asks locate for positions in node space. The setters write into the shared
 * _config, so a new speed or colour shows in particles emitted later, while a new gravity also
 * bends the live ones.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Random.h"
#include "engine/render/DrawList.h"
#include "engine/render/ImageSize.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float PI = 3.14159265358979f;

// The variance is a half-width, not a percentage: with rand_minus1_1 giving -1 to 1, a base of 100
// and a variance of 20 land between 80 and 120.
float spread(float base, float variance) { return base + variance * rand_minus1_1(); }

Color4F spreadColor(const Color4F& base, const Color4F& variance)
{
    auto channel = [](float b, float v) { return std::clamp(spread(b, v), 0.f, 1.f); };
    return {channel(base.r, variance.r), channel(base.g, variance.g), channel(base.b, variance.b),
            channel(base.a, variance.a)};
}

AffineTransform translation(const Vec2& by) { return {1.f, 0.f, 0.f, 1.f, by.x, by.y}; }

uint8_t byte(float unit) { return static_cast<uint8_t>(std::clamp(unit, 0.f, 1.f) * 255.f + 0.5f); }
} // namespace

bool ParticleSystem::init() { return initWithConfig(ParticleConfig()); }

bool ParticleSystem::initWithConfig(const ParticleConfig& config)
{
    _config = config;
    setTexture(config.texture);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    resetSystem();
    return true;
}

void ParticleSystem::resetSystem()
{
    _active = true;
    _elapsed = 0.0;
    _emitCounter = 0.0;
    _particles.clear();
}

void ParticleSystem::stopSystem()
{
    _active = false;
    _emitCounter = 0.0;
}

void ParticleSystem::setTotalParticles(int count)
{
    _config.totalParticles = std::clamp(count, 1, ParticleConfig::MAX_PARTICLES);
    if (_particles.size() > size_t(_config.totalParticles))
        _particles.resize(size_t(_config.totalParticles));
}

void ParticleSystem::setTexture(const std::string& file)
{
    _config.texture = file;
    _texturePlaceholder = !file.empty() && !imageSizeOf(file);
}

void ParticleSystem::onEnter()
{
    // Here rather than at creation: a system removed with cleanup and added again plays on.
    scheduleUpdate();
    Node::onEnter();
}

void ParticleSystem::emit()
{
    Particle p;
    // A life of 0 is allowed: the advance in the same update removes such a particle before it can
    // be drawn.
    p.life = std::max(0.f, spread(_config.life, _config.lifeVar));
    p.offset = Vec2(_config.positionVar.x * rand_minus1_1(),
                    _config.positionVar.y * rand_minus1_1());
    switch (_config.positionType) {
    case PositionType::FREE: p.origin = getNodeToWorldTransform().apply(Vec2::ZERO); break;
    case PositionType::RELATIVE: p.origin = _position; break;
    case PositionType::GROUPED: p.origin = Vec2::ZERO; break;
    }
    const float angle = spread(_config.angle, _config.angleVar) * PI / 180.f;
    const float speed = spread(_config.speed, _config.speedVar);
    p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
    p.color = spreadColor(_config.startColor, _config.startColorVar);
    const Color4F end = spreadColor(_config.endColor, _config.endColorVar);
    const float life = p.life > 0.f ? p.life : 1.f;
    // Change per second: alpha going from 1 to 0 over a life of 2 gives -0.5.
    p.deltaColor = Color4F((end.r - p.color.r) / life, (end.g - p.color.g) / life,
                           (end.b - p.color.b) / life, (end.a - p.color.a) / life);
    p.size = std::max(0.f, spread(_config.startSize, _config.startSizeVar));
    // The marker value pins the end size to this particle's own random start size, so deltaSize
    // becomes 0; picking from startSize again would make it grow or shrink.
    const float endSize = _config.endSize == START_SIZE_EQUAL_TO_END_SIZE
                              ? p.size
                              : std::max(0.f, spread(_config.endSize, _config.endSizeVar));
    p.deltaSize = (endSize - p.size) / life;
    _particles.push_back(p);
}

void ParticleSystem::update(float dt)
{
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0.f))
        return;
    if (_active) {
        const float rate = _config.effectiveEmissionRate();
        if (rate > 0.f) {
            const double every = 1.0 / rate;
            // Time is banked only while there is room. Otherwise a full system would store up time
            // and release a burst as soon as particles died.
            if (_particles.size() < size_t(_config.totalParticles))
                _emitCounter += dt;
            // The remainder carries over to the next frame: at 50 per second and a dt of 0.05, two
            // particles leave and 0.01 stays in the counter.
            while (_particles.size() < size_t(_config.totalParticles) && _emitCounter > every) {
                emit();
                _emitCounter -= every;
            }
        }
        _elapsed += dt;
        if (_config.duration != DURATION_INFINITY && _elapsed > _config.duration)
            stopSystem();
    }
    // Runs after emission, so new particles take a full step in the frame that made them, and also
    // while stopped, so the remaining ones can die.
    advance(dt);
    // Done last, because leaving the parent may release the final reference to this node.
    if (!_active && _particles.empty() && _autoRemove && _parent) {
        unscheduleUpdate();
        removeFromParent();
    }
}

void ParticleSystem::advance(float dt)
{
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.life -= dt;
        if (p.life <= 0.f) {
            // Fills the gap with the last particle instead of shifting the rest. The index stays
            // put so that the moved particle gets its step too.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.velocity += _config.gravity * dt;
        p.offset += p.velocity * dt;
        p.color = Color4F(p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                          p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt);
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        ++i;
    }
}

Vec2 ParticleSystem::locate(const Particle& p, const AffineTransform& nodeToWorld) const
{
    switch (_config.positionType) {
    case PositionType::FREE: {
        // Where it was emitted in the world, moved by its own motion; seen from the node now.
        const AffineTransform linear{nodeToWorld.a, nodeToWorld.b, nodeToWorld.c, nodeToWorld.d,
                                     0.f, 0.f};
        return nodeToWorld.inverse().apply(p.origin + linear.apply(p.offset));
    }
    // Cancels the node's movement in its parent: emitted at x 100 with the node now at 130, a
    // particle is shifted by -30.
    case PositionType::RELATIVE: return p.offset + (p.origin - _position);
    case PositionType::GROUPED: break;
    }
    return p.offset;
}

Vec2 ParticleSystem::getParticlePosition(int index) const
{
    if (index < 0 || size_t(index) >= _particles.size())
        return Vec2::ZERO;
    return locate(_particles[size_t(index)], getNodeToWorldTransform());
}

void ParticleSystem::draw(RenderContext& context, const AffineTransform& transform,
                          uint8_t opacity, const Color3B& color)
{
    if (!context.list || opacity == 0)
        return;
    for (const Particle& p : _particles) {
        const Vec2 at = locate(p, transform);
        DrawCommand command;
        command.kind = DrawCommand::Kind::Particle;
        command.node = this;
        // Moves the square's corner so that the particle sits at its centre: size 10 at (50, 50)
        // starts at (45, 45).
        command.transform = transform.concat(translation(at - Vec2(p.size, p.size) / 2.f));
        command.size = Size(p.size, p.size);
        // The node's tint and opacity scale the particle's own channels; 200 under a tint of 128
        // gives 100.
        command.color = Color4B(static_cast<uint8_t>(byte(p.color.r) * color.r / 255),
                                static_cast<uint8_t>(byte(p.color.g) * color.g / 255),
                                static_cast<uint8_t>(byte(p.color.b) * color.b / 255),
                                static_cast<uint8_t>(byte(p.color.a) * opacity / 255));
        command.image = _config.texture;
        command.placeholder = _texturePlaceholder;
        context.emit(std::move(command));
    }
}

ParticleSystemQuad* ParticleSystemQuad::create()
{
    return createAutoreleased<ParticleSystemQuad>();
}

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& file)
{
    const auto config = ParticleConfig::load(file);
    if (!config)
        return nullptr;
    return createAutoreleasedWith<ParticleSystemQuad>([&](ParticleSystemQuad* system) {
        system->_file = file;
        return system->initWithConfig(*config);
    });
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int count)
{
    ParticleSystemQuad* system = create();
    if (system)
        system->setTotalParticles(count);
    return system;
}

} // namespace eng
