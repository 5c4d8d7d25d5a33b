/*
 * Moves a node along a Bezier curve and, after each step, turns it towards the direction it has
 * just moved.
 */
#include "common/BezierToEx.h"

#include "common/Math.h"
#include "engine/core/Node.h"

namespace pro {

BezierToEx* BezierToEx::create(float duration, const eng::BezierConfig& config)
{
    return eng::createAutoreleasedWith<BezierToEx>(
        [&](BezierToEx* action) { return action->init(duration, config); });
}

void BezierToEx::update(float t)
{
    if (!_target)
        return;
    // The old position must be read before the base moves the node, because the angle comes from
    // the difference between the two points.
    const eng::Vec2 before = _target->getPosition();
    eng::BezierTo::update(t);
    _target->setRotation(Math::getRotation(before, _target->getPosition()));
}

BezierToEx* BezierToEx::clone() const
{
    // BezierTo keeps the absolute points it was made with.
    return create(_duration, _toConfig);
}

} // namespace pro
