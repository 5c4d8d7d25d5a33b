#include "common/ParabolicSpline1To.h"

#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

namespace pro {

ParabolicSpline1To* ParabolicSpline1To::create(float duration, const eng::Vec2& start,
                                               const eng::Vec2& end, float apex)
{
    return eng::createAutoreleasedWith<ParabolicSpline1To>(
        [&](ParabolicSpline1To* action) { return action->initWithDuration(duration, start, end, apex); });
}

void ParabolicSpline1To::vertexAt(float vertexX, float x, float y)
{
    h = vertexX;
    const float dx = x - vertexX;
    a = (y - apexY) / (dx * dx);
    // Ends so close in x that the square vanishes: the arc flattens; update still lands on `to`.
    if (!std::isfinite(a))
        a = 0.f;
}

bool ParabolicSpline1To::initWithDuration(float duration, const eng::Vec2& start,
                                          const eng::Vec2& end, float apex)
{
    if (!(duration >= 0.f) || !std::isfinite(duration))
        return false;
    if (!eng::ActionInterval::initWithDuration(duration))
        return false;
    from = start;
    to = end;
    // A vertex strictly beyond both ends on one side gives a full arc. Anywhere else no parabola
    // through both ends has its vertex there (the curve would divide by zero or take the root of
    // a negative number), so the arc turns at the higher end instead.
    const bool above = apex > start.y && apex > end.y;
    const bool below = apex < start.y && apex < end.y;
    apexY = (above || below) && std::isfinite(apex) ? apex : std::max(start.y, end.y);
    vertical = start.x == end.x;
    if (vertical) {
        a = start.y;
        h = end.y;
        return true;
    }
    if (apexY == start.y) {
        vertexAt(start.x, end.x, end.y);
        return true;
    }
    if (apexY == end.y) {
        vertexAt(end.x, start.x, start.y);
        return true;
    }
    const float g = std::sqrt((end.y - apexY) / (start.y - apexY));
    h = (end.x + g * start.x) / (1.f + g);
    const float dx = start.x - h;
    a = (start.y - apexY) / (dx * dx);
    if (!std::isfinite(a) || !std::isfinite(h)) {
        // One end lies so near the vertex height that the ratio overflows: the vertex is at
        // that end.
        const bool startNearer = std::fabs(start.y - apexY) < std::fabs(end.y - apexY);
        apexY = startNearer ? start.y : end.y;
        if (startNearer)
            vertexAt(start.x, end.x, end.y);
        else
            vertexAt(end.x, start.x, start.y);
    }
    return true;
}

void ParabolicSpline1To::update(float t)
{
    if (!_target)
        return;
    if (t >= 1.f) {
        _target->setPosition(to);
        return;
    }
    if (vertical) {
        // Straight up (or down) to the apex and back to the end at constant speed.
        const float d = 2.f * apexY - from.y - to.y;
        if (d == 0.f) {
            _target->setPosition(from);
            return;
        }
        const float e = (apexY - from.y) / d;
        const float y = t < e ? from.y + d * t : apexY - d * (t - e);
        _target->setPosition(from.x, y);
        return;
    }
    const float x = from.x + (to.x - from.x) * t;
    _target->setPosition(x, apexY + a * (x - h) * (x - h));
}

ParabolicSpline1To* ParabolicSpline1To::clone() const { return create(_duration, from, to, apexY); }

ParabolicSpline1To* ParabolicSpline1To::reverse() const { return create(_duration, to, from, apexY); }

} // namespace pro
