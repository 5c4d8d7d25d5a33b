/*
 * Records where a node has been and draws that path as fading line segments. Once onEnter has
 * scheduled it, update ages the points, drops the expired ones at the front and adds the current
 * position at the back. That keeps _points ordered from oldest to newest, which draw relies on to
 * join neighbours and to find the head.
 */
#include "engine/render/MotionStreak.h"

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace eng {

MotionStreak* MotionStreak::create(float fadeTime, float minSegment, float strokeWidth,
                                   const Color3B& color, const std::string& texture)
{
    return createAutoreleasedWith<MotionStreak>([&](MotionStreak* streak) {
        return streak->initWithFade(fadeTime, minSegment, strokeWidth, color, texture);
    });
}

bool MotionStreak::initWithFade(float fadeTime, float minSegment, float strokeWidth,
                                const Color3B& color, const std::string& texture)
{
    // The fade time must be above 0 because draw divides by it. A minimum segment of 0 is allowed
    // and records a point on every update, even at rest.
    if (!(fadeTime > 0.f) || !(minSegment >= 0.f) || !(strokeWidth >= 0.f) ||
        !std::isfinite(fadeTime) || !std::isfinite(minSegment) || !std::isfinite(strokeWidth)) {
        log("MotionStreak::create: refused fade %g, segment %g, stroke %g", double(fadeTime),
            double(minSegment), double(strokeWidth));
        return false;
    }
    _fadeTime = fadeTime;
    _minSegment = minSegment;
    _stroke = strokeWidth;
    _texture = texture;
    setColor(color);
    return true;
}

void MotionStreak::onEnter()
{
    // Here rather than at creation: a streak removed with cleanup and added again trails on.
    scheduleUpdate();
    Node::onEnter();
}

void MotionStreak::update(float dt)
{
    for (Point& point : _points)
        point.age += dt;
    // Points enter at age 0 and age together, so the front is the oldest and the loop can stop at
    // the first one still alive.
    while (!_points.empty() && _points.front().age >= _fadeTime)
        _points.pop_front();
    // The empty test must come first, as back() needs a point. Running after the drop, it gives a
    // resting node a fresh point once its last one expires.
    if (_points.empty() || _points.back().at.distance(_position) >= _minSegment)
        _points.push_back(Point{_position, 0.f});
}

void MotionStreak::draw(RenderContext& context, const AffineTransform& transform, uint8_t opacity,
                        const Color3B& color)
{
    if (!context.list || opacity == 0 || _points.empty())
        return;
    // Points are in the parent's space: undo the node's own place.
    const AffineTransform parent = transform.concat(getNodeToParentTransform().inverse());
    auto segment = [&](const Vec2& from, const Vec2& to, float age) {
        // Fades linearly: at age 0.25 of a fade time of 1, 0.75 is left, and an opacity of 200
        // becomes 150.
        const float left = std::clamp(1.f - age / _fadeTime, 0.f, 1.f);
        DrawCommand command;
        command.kind = DrawCommand::Kind::Line;
        command.node = this;
        const AffineTransform start{1.f, 0.f, 0.f, 1.f, from.x, from.y};
        command.transform = parent.concat(start);
        // This is the offset from start to end, not a box, so either part may be negative.
        command.size = Size(to.x - from.x, to.y - from.y);
        command.lineWidth = _stroke;
        command.color = Color4B(color, static_cast<uint8_t>(opacity * left + 0.5f));
        command.image = _texture;
        context.emit(std::move(command));
    };
    // Each segment takes the age of its older end.
    for (size_t i = 1; i < _points.size(); ++i)
        segment(_points[i - 1].at, _points[i].at, _points[i - 1].age);
    // The head: from the newest point to where the node is now.
    if (_points.back().at != _position)
        segment(_points.back().at, _position, _points.back().age);
}

} // namespace eng
