#include "common/ParabolicSpline1To.h"

#include "engine/core/Node.h"

#include <cmath>

namespace pro {

ParabolicSpline1To* ParabolicSpline1To::create(float duration, const eng::Vec2& start,
                                               const eng::Vec2& end, float apex)
{
    return eng::createAutoreleasedWith<ParabolicSpline1To>(
        [&](ParabolicSpline1To* action) { return action->initWithDuration(duration, start, end, apex); });
}

bool ParabolicSpline1To::initWithDuration(float duration, const eng::Vec2& start,
                                          const eng::Vec2& end, float apex)
{
    if (!(duration >= 0.f) || !std::isfinite(duration))
        return false;
    // The vertex must lie strictly beyond both ends on the same side, or the curve would divide
    // by zero (apex level with an end) or take the root of a negative number (apex between).
    const bool above = apex > start.y && apex > end.y;
    const bool below = apex < start.y && apex < end.y;
    if (!above && !below)
        return false;
    if (!eng::ActionInterval::initWithDuration(duration))
        return false;
    from = start;
    to = end;
    apexY = apex;
    vertical = start.x == end.x;
    if (vertical) {
        a = start.y;
        h = end.y;
        return true;
    }
    const float g = std::sqrt((end.y - apex) / (start.y - apex));
    h = (end.x + g * start.x) / (1.f + g);
    a = (start.y - apex) / ((start.x - h) * (start.x - h));
    return std::isfinite(a) && std::isfinite(h);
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
