/*
 * Implements the concrete actions: containers that run other actions, instants that act once, and
 * intervals that move, scale, turn, fade, tint or blink a node. Intervals read the node's state in
 * startWithTarget() and compute each frame from that state and t, so one object can be run again
 * from a new state. Containers start, update and stop their children themselves. A child's update
 * may stop the whole container through a callback or by removing the node, so Sequence, Spawn and
 * Repeat check _target after it. clone() goes through the factories with the settings alone and
 * carries over no progress.
 */
#include "engine/actions/Actions.h"

#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Tolerance for comparing summed times, in the unit of the durations. Without it a rounding error
// could hold a finished child back for one more frame.
constexpr float kSlack = 1e-6f;

template <class T, class... Args>
T* make(Args&&... args)
{
    return createAutoreleased<T>(std::forward<Args>(args)...);
}

using Actions = std::vector<RefPtr<FiniteTimeAction>>;

// The copies are returned as raw pointers. They get an owner when create() puts them into the new
// container through holdAll(), so pass them on at once.
std::vector<FiniteTimeAction*> cloneAll(const Actions& actions)
{
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(actions.size());
    for (const auto& a : actions)
        copies.push_back(a->clone());
    return copies;
}

// The actions to hold, or false when there are none or one is missing.
bool holdAll(const std::vector<FiniteTimeAction*>& actions, Actions& held)
{
    // One missing action rejects the whole list, and held is left untouched; the container's
    // init() then fails too.
    if (actions.empty() || std::any_of(actions.begin(), actions.end(), [](auto* a) { return a == nullptr; }))
        return false;
    held.assign(actions.begin(), actions.end());
    return true;
}
} // namespace

// ---- Sequence --------------------------------------------------------------------------------

Sequence* Sequence::create(std::vector<FiniteTimeAction*> actions) { return make<Sequence>(std::move(actions)); }

// The duration is the sum of the children's, fixed here. Later changes to a child's duration would
// put it out of step with update(), which reads them afresh.
bool Sequence::init(std::vector<FiniteTimeAction*> actions)
{
    if (!holdAll(actions, _actions))
        return false;
    float total = 0.f;
    for (const auto& a : _actions)
        total += a->getDuration();
    return initWithDuration(total);
}

// No child is started yet. update() starts each one when its turn comes, so that it reads the node
// as the one before left it.
void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
}

void Sequence::stop()
{
    // The current child may not have started yet, and those before it were stopped when they
    // finished.
    if (_current < _actions.size() && _currentStarted)
        _actions[_current]->stop();
    // Past the end, so a later update() finds nothing to run.
    _current = _actions.size();
    ActionInterval::stop();
}

// Finds the child that t falls into and finishes all those passed on the way. With durations 1 and
// 2, t = 0.5 is time 1.5: the first child gets update(1) and stop(), then the second starts and
// gets 0.5 / 2 = 0.25. A long frame thus skips no child.
void Sequence::update(float t)
{
    const float now = t * _duration;
    float start = 0.f;
    // Recomputes where the current child begins by adding up the children before it.
    for (size_t i = 0; i < _current; ++i)
        start += _actions[i]->getDuration();
    while (_current < _actions.size()) {
        FiniteTimeAction* action = _actions[_current].get();
        if (!_currentStarted) {
            action->startWithTarget(_target);
            _currentStarted = true;
        }
        const float duration = action->getDuration();
        const float local = now - start;
        // At t = 1 everything left is finished whatever the rounding in the sums. An instant has
        // duration 0 and is done as soon as its start is reached.
        if (t >= 1.f || local >= duration - kSlack) {
            action->update(1.f);
            // The call may have removed the node with cleanup, which stops this sequence.
            if (!_target)
                return;
            action->stop();
            start += duration;
            ++_current;
            _currentStarted = false;
            continue;
        }
        // An ease may move time back to before this child's start. Finished children are not
        // reopened; the current one is held at 0.
        action->update(duration > 0.f ? std::max(local, 0.f) / duration : 1.f);
        break;
    }
}

Sequence* Sequence::clone() const { return create(cloneAll(_actions)); }

// Reverses both the order and each child: A then B becomes reversed B, then reversed A.
Sequence* Sequence::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = _actions.rbegin(); it != _actions.rend(); ++it)
        reversed.push_back((*it)->reverse());
    return create(std::move(reversed));
}

// ---- Spawn -----------------------------------------------------------------------------------

Spawn* Spawn::create(std::vector<FiniteTimeAction*> actions) { return make<Spawn>(std::move(actions)); }

// Lasts as long as the longest child; shorter ones finish early and are left alone after that.
bool Spawn::init(std::vector<FiniteTimeAction*> actions)
{
    if (!holdAll(actions, _actions))
        return false;
    float longest = 0.f;
    for (const auto& a : _actions)
        longest = std::max(longest, a->getDuration());
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Reset on each start so that every child runs again in a new round.
    _finished.assign(_actions.size(), false);
    for (const auto& a : _actions)
        a->startWithTarget(target);
}

void Spawn::stop()
{
    // The size check covers a stop before the first start, when _finished is still empty. Children
    // that already finished were stopped in update() and are not stopped twice.
    for (size_t i = 0; i < _actions.size(); ++i)
        if (i < _finished.size() && !_finished[i]) {
            _actions[i]->stop();
            _finished[i] = true;
        }
    ActionInterval::stop();
}

// Each child gets its own share of the common time. With durations 1 and 2, t = 0.75 is time 1.5:
// the first child is finished and the second gets 0.75.
void Spawn::update(float t)
{
    const float now = t * _duration;
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (_finished[i])
            continue;
        const float d = _actions[i]->getDuration();
        if (t >= 1.f || now >= d - kSlack) {
            _actions[i]->update(1.f);
            if (!_target)
                return; // stopped by what the action did
            _actions[i]->stop();
            // Keeps an instant from firing again in later frames, as the spawn goes on until its
            // longest child is done.
            _finished[i] = true;
        } else {
            _actions[i]->update(now / d);
            if (!_target)
                return;
        }
    }
}

Spawn* Spawn::clone() const { return create(cloneAll(_actions)); }

Spawn* Spawn::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    for (const auto& a : _actions)
        reversed.push_back(a->reverse());
    return create(std::move(reversed));
}

// ---- Repeat ----------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) { return make<Repeat>(action, times); }

// With 0 times the duration is 0, and the inner action is neither started nor updated.
bool Repeat::init(FiniteTimeAction* action, unsigned times)
{
    if (!action)
        return false;
    _inner = action;
    _times = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _count = 0;
    _innerRunning = false;
    if (_times > 0) {
        _inner->startWithTarget(target);
        _innerRunning = true;
    }
}

void Repeat::stop()
{
    if (_innerRunning)
        _inner->stop();
    _innerRunning = false;
    ActionInterval::stop();
}

// Finishes each round that time has passed, then updates the current one. With an inner duration
// of 2 and 3 times, t = 0.5 is time 3: round one ends at 2, and the second round gets (3 - 2) / 2
// = 0.5.
void Repeat::update(float t)
{
    const float d = _inner->getDuration();
    const float now = t * _duration;
    // A zero-length inner action runs all its rounds in the first update, since no time separates
    // them.
    while (_count < _times && (t >= 1.f || d <= 0.f || now >= (_count + 1) * d - kSlack)) {
        _inner->update(1.f);
        if (!_target)
            return; // stopped by what the inner action did
        _inner->stop();
        // Cleared between stop() and the next start so that Repeat::stop() does not stop the inner
        // action a second time after the last round.
        _innerRunning = false;
        ++_count;
        if (_count < _times) {
            // Starting again makes the inner action read the node's present state, so a relative
            // move goes on from where the last round ended.
            _inner->startWithTarget(_target);
            _innerRunning = true;
        }
    }
    if (_count < _times && d > 0.f)
        _inner->update(std::clamp((now - _count * d) / d, 0.f, 1.f));
}

Repeat* Repeat::clone() const { return create(_inner->clone(), _times); }

Repeat* Repeat::reverse() const { return create(_inner->reverse(), _times); }

// ---- RepeatForever ---------------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) { return make<RepeatForever>(action); }

// The duration is that of a single round.
bool RepeatForever::init(ActionInterval* action)
{
    if (!action)
        return false;
    _inner = action;
    return initWithDuration(action->getDuration());
}

void RepeatForever::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop()
{
    _inner->stop();
    ActionInterval::stop();
}

// Steps the inner action directly, so the inner action's own elapsed time decides when a round
// ends.
void RepeatForever::step(float dt)
{
    _inner->step(dt);
    // Carry the time past the end into the next round; a zero-length inner action runs once a
    // frame. A round that removed the node with cleanup has stopped this action.
    int guard = 0;
    // The count limits one frame to 1000 rounds, so a very short inner action and a long dt cannot
    // hold the frame up.
    while (_target && _inner->isDone() && guard++ < 1000) {
        // Has to be read before the restart. With a duration of 0.5 and an elapsed time of 0.75,
        // the next round begins with a step of 0.25.
        const float over = _inner->getElapsed() - _inner->getDuration();
        _inner->stop();
        _inner->startWithTarget(_target);
        if (over <= kSlack || _inner->getDuration() <= 0.f)
            break;
        _inner->step(over);
    }
}

RepeatForever* RepeatForever::clone() const { return create(_inner->clone()); }

RepeatForever* RepeatForever::reverse() const { return create(_inner->reverse()); }

// ---- TargetedAction --------------------------------------------------------------------------

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action)
{
    return make<TargetedAction>(target, action);
}

// Here, where the node type is complete, for the handle to it.
TargetedAction::~TargetedAction() = default;

// Holds the node, so it stays alive as long as this action does.
bool TargetedAction::init(Node* target, FiniteTimeAction* action)
{
    if (!target || !action)
        return false;
    _forcedTarget = target;
    _action = action;
    return initWithDuration(action->getDuration());
}

// This action keeps the node it was run on as its own target while the child works on the forced
// one. The manager files the action under the former, so pausing the forced node does not pause
// it.
void TargetedAction::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _action->startWithTarget(_forcedTarget.get());
}

void TargetedAction::stop()
{
    _action->stop();
    ActionInterval::stop();
}

// Both have the same duration, so t needs no conversion.
void TargetedAction::update(float t) { _action->update(t); }

TargetedAction* TargetedAction::clone() const { return create(_forcedTarget.get(), _action->clone()); }

TargetedAction* TargetedAction::reverse() const { return create(_forcedTarget.get(), _action->reverse()); }

// ---- Speed -----------------------------------------------------------------------------------

Speed* Speed::create(ActionInterval* action, float speed) { return make<Speed>(action, speed); }

// No duration is set here: time and completion are left to the inner action.
bool Speed::init(ActionInterval* action, float speed)
{
    if (!action)
        return false;
    _inner = action;
    _speed = speed;
    return true;
}

bool Speed::isDone() const { return _inner->isDone(); }

void Speed::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void Speed::stop()
{
    _inner->stop();
    Action::stop();
}

// Scales the time step and not t: at speed 2 an inner action of 4 seconds is through in 2, and at
// 0 it stands still.
void Speed::step(float dt) { _inner->step(dt * _speed); }

Speed* Speed::clone() const { return create(_inner->clone(), _speed); }

Speed* Speed::reverse() const { return create(_inner->reverse(), _speed); }

// ---- timing and instants ---------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) { return make<DelayTime>(duration); }
DelayTime* DelayTime::clone() const { return create(_duration); }
// A delay is its own reverse and keeps its length, so a reversed sequence keeps its timing.
DelayTime* DelayTime::reverse() const { return create(_duration); }

CallFunc* CallFunc::create(std::function<void()> callback) { return make<CallFunc>(std::move(callback)); }

bool CallFunc::init(std::function<void()> callback)
{
    _callback = std::move(callback);
    return true;
}

void CallFunc::update(float)
{
    if (!_callback)
        return;
    // The call may stop this action and release it: run a copy.
    auto callback = _callback;
    // Since a copy runs, changes a mutable lambda makes to its own captured values are gone the
    // next time.
    callback();
}

CallFunc* CallFunc::clone() const { return create(_callback); }
// A callback has no inverse, so a reversed sequence calls the same function at its new place.
CallFunc* CallFunc::reverse() const { return clone(); }

CallFuncN* CallFuncN::create(std::function<void(Node*)> callback)
{
    return make<CallFuncN>(std::move(callback));
}

bool CallFuncN::init(std::function<void(Node*)> callback)
{
    _callback = std::move(callback);
    return true;
}

void CallFuncN::update(float)
{
    if (!_callback)
        return;
    // Copied for the same reason as in CallFunc: the call may release this action.
    auto callback = _callback;
    callback(_target);
}

CallFuncN* CallFuncN::clone() const { return create(_callback); }
CallFuncN* CallFuncN::reverse() const { return clone(); }

Show* Show::create() { return make<Show>(); }
void Show::update(float) { if (_target) _target->setVisible(true); }
Show* Show::clone() const { return create(); }
ActionInstant* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return make<Hide>(); }
void Hide::update(float) { if (_target) _target->setVisible(false); }
Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }

ToggleVisibility* ToggleVisibility::create() { return make<ToggleVisibility>(); }
void ToggleVisibility::update(float) { if (_target) _target->setVisible(!_target->isVisible()); }
ToggleVisibility* ToggleVisibility::clone() const { return create(); }
ToggleVisibility* ToggleVisibility::reverse() const { return create(); }

Place* Place::create(const Vec2& position) { return make<Place>(position); }
bool Place::init(const Vec2& position)
{
    _position = position;
    return true;
}
void Place::update(float) { if (_target) _target->setPosition(_position); }
Place* Place::clone() const { return create(_position); }
// The earlier position is not recorded, so the reverse places the node at the same point again.
Place* Place::reverse() const { return clone(); }

RemoveSelf* RemoveSelf::create(bool cleanup) { return make<RemoveSelf>(cleanup); }
bool RemoveSelf::init(bool cleanup)
{
    _cleanup = cleanup;
    return true;
}
// With cleanup this can stop the very action that is running, which is the case the containers
// check for after an update.
void RemoveSelf::update(float) { if (_target) _target->removeFromParentAndCleanup(_cleanup); }
RemoveSelf* RemoveSelf::clone() const { return create(_cleanup); }
RemoveSelf* RemoveSelf::reverse() const { return clone(); }

// ---- moves -----------------------------------------------------------------------------------
// Moves stack: when something else moves the node too, the two displacements add up.

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return make<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, const Vec2& delta)
{
    _delta = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = _previous = target->getPosition();
}

// Whatever moved the node since the last update is added to the start point. From 0 with a delta
// of 100, t = 0.5 puts it at 50; if something else moves it to 60, the start becomes 10 and t =
// 0.6 gives 70.
void MoveBy::update(float t)
{
    if (!_target)
        return;
    const Vec2 current = _target->getPosition();
    _start += current - _previous;
    const Vec2 next = _start + _delta * t;
    _target->setPosition(next);
    // Must be the position just written, or the action would take its own movement for someone
    // else's.
    _previous = next;
}

MoveBy* MoveBy::clone() const { return create(_duration, _delta); }
MoveBy* MoveBy::reverse() const { return create(_duration, -_delta); }

MoveTo* MoveTo::create(float duration, const Vec2& position) { return make<MoveTo>(duration, position); }

bool MoveTo::init(float duration, const Vec2& position)
{
    _end = position;
    // The real delta depends on where the node is, so it stays zero until the start.
    return MoveBy::init(duration, Vec2::ZERO);
}

void MoveTo::startWithTarget(Node* target)
{
    MoveBy::startWithTarget(target);
    // Worked out anew on each start. Movement from elsewhere still adds up during the run, and the
    // node then ends off _end by that amount.
    _delta = _end - target->getPosition();
}

MoveTo* MoveTo::clone() const { return create(_duration, _end); }
MoveTo* MoveTo::reverse() const { return clone(); }

// ---- scale -----------------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) { return make<ScaleTo>(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return make<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY)
{
    _endX = scaleX;
    _endY = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
    _deltaX = _endX - _startX;
    _deltaY = _endY - _startY;
}

// Writes the scale from the recorded start and does not stack: of two scale actions on one node,
// the later write in a frame wins.
void ScaleTo::update(float t)
{
    if (_target)
        _target->setScale(_startX + _deltaX * t, _startY + _deltaY * t);
}

ScaleTo* ScaleTo::clone() const { return create(_duration, _endX, _endY); }
ScaleTo* ScaleTo::reverse() const { return clone(); }

ScaleBy* ScaleBy::create(float duration, float scale) { return make<ScaleBy>(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY)
{
    return make<ScaleBy>(duration, scaleX, scaleY);
}

// Here _endX and _endY are factors, not goals, so the deltas set by the base class are replaced. A
// scale of 2 with factor 1.5 gives a delta of 1 and ends at 3.
void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    _deltaX = _startX * _endX - _startX;
    _deltaY = _startY * _endY - _startY;
}

ScaleBy* ScaleBy::clone() const { return create(_duration, _endX, _endY); }
// The inverse factors undo the scaling: 2 becomes 0.5.
ScaleBy* ScaleBy::reverse() const { return create(_duration, 1.f / _endX, 1.f / _endY); }

// ---- rotation --------------------------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float angle) { return make<RotateTo>(duration, angle); }

bool RotateTo::init(float duration, float angle)
{
    _end = angle;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Drops whole turns, which look the same: 725 becomes 5.
    _start = std::fmod(target->getRotation(), 360.f);
    // Any number of whole turns in the goal is no reason to spin: bring the way into a half turn.
    _delta = std::fmod(_end - _start, 360.f);
    // fmod leaves a value between -360 and 360, so one correction is enough. From 350 to 10 the
    // difference is -340, which becomes 20, and the node ends at 370, the same direction as 10.
    if (_delta > 180.f)
        _delta -= 360.f;
    if (_delta < -180.f)
        _delta += 360.f;
}

void RotateTo::update(float t)
{
    if (_target)
        _target->setRotation(_start + _delta * t);
}

RotateTo* RotateTo::clone() const { return create(_duration, _end); }
RotateTo* RotateTo::reverse() const { return clone(); }

RotateBy* RotateBy::create(float duration, float delta) { return make<RotateBy>(duration, delta); }

bool RotateBy::init(float duration, float delta)
{
    _delta = delta;
    return initWithDuration(duration);
}

// Unlike RotateTo, no turns are dropped: a delta of 720 spins the node twice.
void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}

void RotateBy::update(float t)
{
    if (_target)
        _target->setRotation(_start + _delta * t);
}

RotateBy* RotateBy::clone() const { return create(_duration, _delta); }
RotateBy* RotateBy::reverse() const { return create(_duration, -_delta); }

// ---- opacity and colour ----------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return make<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, uint8_t opacity)
{
    _to = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _from = target->getOpacity();
}

void FadeTo::update(float t)
{
    // The operands are promoted to int, so fading down gives a negative difference. From 255 to 0,
    // t = 0.5 gives 127.5, which rounds to 128.
    if (_target)
        _target->setOpacity(static_cast<uint8_t>(std::lround(_from + (_to - _from) * t)));
}

FadeTo* FadeTo::clone() const { return create(_duration, _to); }
// The way back leads to the opacity read at the start, so ask for the reverse after the action has
// been started.
FadeTo* FadeTo::reverse() const { return create(_duration, _from); }

// Fades from whatever opacity the node has at the start; it does not set it to 0 first.
FadeIn* FadeIn::create(float duration)
{
    return createAutoreleasedWith<FadeIn>([&](FadeIn* a) { return a->init(duration, 255); });
}
FadeIn* FadeIn::clone() const { return create(_duration); }
FadeTo* FadeIn::reverse() const { return FadeOut::create(_duration); }

FadeOut* FadeOut::create(float duration)
{
    return createAutoreleasedWith<FadeOut>([&](FadeOut* a) { return a->init(duration, 0); });
}
FadeOut* FadeOut::clone() const { return create(_duration); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(_duration); }

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b)
{
    return make<TintTo>(duration, Color3B(r, g, b));
}

TintTo* TintTo::create(float duration, const Color3B& color) { return make<TintTo>(duration, color); }

bool TintTo::init(float duration, const Color3B& color)
{
    _to = color;
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintTo::update(float t)
{
    if (!_target)
        return;
    auto mix = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); };
    _target->setColor(Color3B(mix(_from.r, _to.r), mix(_from.g, _to.g), mix(_from.b, _to.b)));
}

TintTo* TintTo::clone() const { return create(_duration, _to); }
// The starting colour is not used, so the reverse tints to the same goal.
TintTo* TintTo::reverse() const { return clone(); }

TintBy* TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db)
{
    return make<TintBy>(duration, dr, dg, db);
}

bool TintBy::init(float duration, int16_t dr, int16_t dg, int16_t db)
{
    _dr = dr;
    _dg = dg;
    _db = db;
    return initWithDuration(duration);
}

void TintBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintBy::update(float t)
{
    if (!_target)
        return;
    auto add = [t](uint8_t a, int16_t d) {
        // Clamped before the cast, since a sum out of range would wrap around: 200 with a change
        // of 100 is 275 at t = 0.75 and is held at 255.
        return static_cast<uint8_t>(std::clamp<long>(std::lround(a + d * t), 0, 255));
    };
    _target->setColor(Color3B(add(_from.r, _dr), add(_from.g, _dg), add(_from.b, _db)));
}

TintBy* TintBy::clone() const { return create(_duration, _dr, _dg, _db); }
TintBy* TintBy::reverse() const
{
    // Negating an int16_t yields an int, hence the casts.
    return create(_duration, static_cast<int16_t>(-_dr), static_cast<int16_t>(-_dg),
                  static_cast<int16_t>(-_db));
}

// ---- Bezier ----------------------------------------------------------------------------------

float bezierAt(float a, float b, float c, float d, float t)
{
    // The four weights add up to 1, so the curve begins at a, ends at d and is drawn towards b and
    // c between them.
    const float u = 1.f - t;
    return u * u * u * a + 3.f * t * u * u * b + 3.f * t * t * u * c + t * t * t * d;
}

BezierBy* BezierBy::create(float duration, const BezierConfig& config)
{
    return make<BezierBy>(duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config)
{
    _config = config;
    return initWithDuration(duration);
}

void BezierBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = _previous = target->getPosition();
}

void BezierBy::update(float t)
{
    if (!_target)
        return;
    // The first point is 0 because the curve is an offset from the start. With control points (0,
    // 100) and (100, 100) and end (100, 0), t = 0.5 gives (50, 75).
    const Vec2 offset(bezierAt(0, _config.controlPoint_1.x, _config.controlPoint_2.x, _config.endPosition.x, t),
                      bezierAt(0, _config.controlPoint_1.y, _config.controlPoint_2.y, _config.endPosition.y, t));
    // Takes in movement from elsewhere, as MoveBy does.
    _start += _target->getPosition() - _previous;
    const Vec2 next = _start + offset;
    _target->setPosition(next);
    _previous = next;
}

BezierBy* BezierBy::clone() const { return create(_duration, _config); }

// Runs the same curve from its far end: the control points swap places and are measured from the
// old end. Points (0, 100) and (50, 80) with end (100, 0) become (-50, 80) and (-100, 100) with
// end (-100, 0).
BezierBy* BezierBy::reverse() const
{
    BezierConfig r;
    r.endPosition = -_config.endPosition;
    r.controlPoint_1 = _config.controlPoint_2 - _config.endPosition;
    r.controlPoint_2 = _config.controlPoint_1 - _config.endPosition;
    return create(_duration, r);
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) { return make<BezierTo>(duration, config); }

bool BezierTo::init(float duration, const BezierConfig& config)
{
    _toConfig = config;
    return BezierBy::init(duration, config);
}

// _toConfig keeps the absolute points and _config gets the offsets from the present position. Each
// start derives them again, so clone() has to pass on _toConfig.
void BezierTo::startWithTarget(Node* target)
{
    BezierBy::startWithTarget(target);
    const Vec2 start = target->getPosition();
    _config.controlPoint_1 = _toConfig.controlPoint_1 - start;
    _config.controlPoint_2 = _toConfig.controlPoint_2 - start;
    _config.endPosition = _toConfig.endPosition - start;
}

BezierTo* BezierTo::clone() const { return create(_duration, _toConfig); }
BezierTo* BezierTo::reverse() const { return clone(); }

// ---- jumps and blinks ------------------------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps)
{
    return make<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps)
{
    _delta = delta;
    _height = height;
    // At least one jump; with 0 the arc would vanish.
    _jumps = std::max(jumps, 1);
    return initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = _previous = target->getPosition();
}

void JumpBy::update(float t)
{
    if (!_target)
        return;
    // The position within the current jump. With 2 jumps, t = 0.25 gives 0.5, where 4 * 0.5 * 0.5
    // is 1 and the arc is at full height. At t = 1 it is 0, so the node lands on the delta.
    const float frac = std::fmod(t * _jumps, 1.f);
    const float y = _height * 4.f * frac * (1.f - frac) + _delta.y * t;
    _start += _target->getPosition() - _previous;
    const Vec2 next = _start + Vec2(_delta.x * t, y);
    _target->setPosition(next);
    _previous = next;
}

JumpBy* JumpBy::clone() const { return create(_duration, _delta, _height, _jumps); }
// The height keeps its sign, so the way back arcs to the same side.
JumpBy* JumpBy::reverse() const { return create(_duration, -_delta, _height, _jumps); }

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps)
{
    return createAutoreleasedWith<JumpTo>([&](JumpTo* a) {
        // Set here because the inherited init() knows only a delta, which startWithTarget() fills
        // in later.
        a->_end = position;
        return a->init(duration, Vec2::ZERO, height, jumps);
    });
}

void JumpTo::startWithTarget(Node* target)
{
    JumpBy::startWithTarget(target);
    _delta = _end - target->getPosition();
}

JumpTo* JumpTo::clone() const { return create(_duration, _end, _height, _jumps); }
JumpTo* JumpTo::reverse() const { return clone(); }

Blink* Blink::create(float duration, int blinks) { return make<Blink>(duration, blinks); }

bool Blink::init(float duration, int blinks)
{
    // Also keeps the division in update() from dividing by 0.
    _blinks = std::max(blinks, 1);
    return initWithDuration(duration);
}

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _originalVisible = target->isVisible();
}

// Restores the visibility from before the blinking, also when the action is cut short. This comes
// before the base stop(), while the target is still at hand.
void Blink::stop()
{
    if (_target)
        _target->setVisible(_originalVisible);
    ActionInterval::stop();
}

void Blink::update(float t)
{
    // The final state is left to stop(), which follows when the action is done.
    if (!_target || t >= 1.f)
        return;
    const float slice = 1.f / _blinks;
    // Each blink hides the node in its first half and shows it in the second. With 2 blinks a
    // slice is 0.5, so t = 0.1 is hidden and t = 0.3 is visible.
    _target->setVisible(std::fmod(t, slice) > slice / 2.f);
}

Blink* Blink::clone() const { return create(_duration, _blinks); }
Blink* Blink::reverse() const { return clone(); }

} // namespace eng
