#include "engine/actions/Action.h"

#include <algorithm>

namespace eng {

namespace {
// Sums of float frame times are compared with this slack so that 30 steps of 1/60 s end an action
// of 0.5 s on the 30th step.
constexpr double kSlack = 1e-6;
} // namespace

void Action::startWithTarget(Node* target)
{
    _originalTarget = target;
    _target = target;
}

void Action::stop() { _target = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

bool ActionInterval::initWithDuration(float duration)
{
    _duration = std::max(duration, 0.f);
    _elapsed = 0;
    _done = false;
    return true;
}

bool ActionInterval::isDone() const { return _done; }

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0;
    _done = false;
}

void ActionInterval::step(float dt)
{
    _elapsed += dt;
    float t = 1.f;
    if (_duration > 0.f && _elapsed < _duration - kSlack)
        t = static_cast<float>(std::clamp(_elapsed / _duration, 0.0, 1.0));
    if (t >= 1.f)
        _elapsed = std::max<double>(_elapsed, _duration);
    update(t);
    _done = t >= 1.f;
}

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float)
{
    update(1.f);
    _done = true;
}

} // namespace eng
