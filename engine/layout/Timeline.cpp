/*
 * Plays key-framed tracks on a node tree as an action. Starting on a target binds track and event
 * names to nodes; step then moves a playhead measured in frames, applies the tracks at that
 * position, fires the events passed and handles the end of the range. The play and goto methods
 * only set the range and playhead, and touch nodes at once only while the action is running.
 * Callbacks may replay or stop the timeline from inside a step, so each such change bumps a
 * generation counter, which step compares before it goes on.
 */
#include "engine/layout/Timeline.h"

#include "engine/actions/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/layout/NodeFactory.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Frame positions are sums of float steps: 30 steps of 1/60 s must reach frame 30.
constexpr double kSlack = 1e-4;
// A looped range shorter than a step wraps at most this often per step.
constexpr int kMaxWrapsPerStep = 1000;

float lerp(float a, float b, double t) { return static_cast<float>(a + (b - a) * t); }

// Rounds and clamps before the cast, so out-of-range values do not wrap: 254.6 gives 255 and -3
// gives 0.
uint8_t channel(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }
} // namespace

namespace {
// Direct children first, then each child's subtree in child order.
Node* searchChildren(Node* node, const std::string& name)
{
    // This pass covers all direct children before any descent, so a later direct child wins over
    // an earlier child's descendant of the same name.
    for (const auto& child : node->getChildren())
        if (child->getName() == name)
            return child.get();
    for (const auto& child : node->getChildren())
        if (Node* found = searchChildren(child.get(), name))
            return found;
    return nullptr;
}
} // namespace

Node* findNodeByName(Node* root, const std::string& name)
{
    if (!root)
        return nullptr;
    return root->getName() == name ? root : searchChildren(root, name);
}

Timeline* Timeline::create(std::shared_ptr<const TimelineData> data)
{
    return createAutoreleased<Timeline>(std::move(data));
}

bool Timeline::init(std::shared_ptr<const TimelineData> data)
{
    if (!data)
        return false;
    _data = std::move(data);
    _speed = _data->speed > 0.f ? _data->speed : 1.f;
    _startFrame = 0;
    _endFrame = _data->duration;
    _position = 0;
    _nextEventFrame = 0;
    _playing = false;
    // With these defaults, a resume() straight after creation loops the whole timeline from frame
    // 0.
    _loop = true;
    return true;
}

Timeline::~Timeline() = default;

// ---- named animations ----------------------------------------------------------------------

bool Timeline::isAnimationInfoExists(const std::string& name) const
{
    return std::any_of(_data->animations.begin(), _data->animations.end(),
                       [&](const AnimationInfo& a) { return a.name == name; });
}

AnimationInfo Timeline::getAnimationInfo(const std::string& name) const
{
    for (const auto& a : _data->animations)
        if (a.name == name)
            return a;
    return {};
}

const std::vector<AnimationInfo>& Timeline::getAnimations() const { return _data->animations; }

bool Timeline::play(const std::string& name, bool loop)
{
    for (const auto& a : _data->animations)
        if (a.name == name) {
            // setRange clears _animation, so the name must be stored after this call or its end
            // callback would not be found.
            setRange(a.startIndex, a.endIndex, a.startIndex, loop);
            _animation = name;
            return true;
        }
    return false;
}

float Timeline::getAnimationDuration(const std::string& name) const
{
    if (!isAnimationInfoExists(name))
        return 0.f;
    const AnimationInfo info = getAnimationInfo(name);
    // Frames 30 to 90 at speed 2 last 60 / (2 x 60) = 0.5 s.
    return static_cast<float>(info.endIndex - info.startIndex) / (_speed * FRAMES_PER_SECOND);
}

// ---- whole timeline and frames -------------------------------------------------------------

void Timeline::gotoFrameAndPlay(int startFrame, bool loop)
{
    setRange(startFrame, _data->duration, startFrame, loop);
}

void Timeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop)
{
    setRange(startFrame, endFrame, startFrame, loop);
}

void Timeline::gotoFrameAndPlay(int startFrame, int endFrame, int currentFrame, bool loop)
{
    setRange(startFrame, endFrame, currentFrame, loop);
}

// Every play variant ends here. The clamps run in order, end, start, then current, so that 0 <=
// start <= current <= end <= duration holds. With a duration of 100, a request for 80 to 150 at
// frame 20 becomes 80 to 100 at frame 80.
void Timeline::setRange(int startFrame, int endFrame, int currentFrame, bool loop)
{
    const int last = _data->duration;
    _endFrame = std::clamp(endFrame, 0, last);
    _startFrame = std::clamp(startFrame, 0, _endFrame);
    const int current = std::clamp(currentFrame, _startFrame, _endFrame);
    _position = current;
    // Events before the current frame are not due in this first pass; after a wrap they are
    // counted from the start frame.
    _nextEventFrame = current;
    _loop = loop;
    _playing = true;
    _animation.clear();
    ++_generation;
    // When not running, nothing is applied here; startWithTarget shows the playhead's frame later.
    if (isRunningOnTarget())
        applyAt(_position, true);
}

void Timeline::gotoFrameAndPause(int frame)
{
    const int at = std::clamp(frame, 0, _data->duration);
    // Keeps the start from passing the end: after a range of 0 to 30, pausing at 50 of 100 leaves
    // the range 50 to 100 for a later resume().
    if (_endFrame < at)
        _endFrame = _data->duration;
    _startFrame = at;
    _position = at;
    _nextEventFrame = at;
    _playing = false;
    _animation.clear();
    ++_generation;
    if (isRunningOnTarget())
        applyAt(_position, true);
}

void Timeline::pause() { _playing = false; }

void Timeline::resume() { _playing = true; }

void Timeline::setTimeSpeed(float speed)
{
    // A speed of 0 or below would stop time for good and make every length infinite.
    if (std::isfinite(speed) && speed > 0.f)
        _speed = speed;
}

int Timeline::getDuration() const { return _data->duration; }

// The slack makes a summed position such as 29.99995 count as frame 30.
int Timeline::getCurrentFrame() const { return static_cast<int>(std::floor(_position + kSlack)); }

void Timeline::setAnimationEndCallFunc(const std::string& name, std::function<void()> callback)
{
    if (callback)
        _animationEnd[name] = std::move(callback);
    else
        _animationEnd.erase(name);
}

// ---- action --------------------------------------------------------------------------------

void Timeline::startWithTarget(Node* target)
{
    // Old bindings go first, so a restart does not apply tracks twice. The base call must come
    // before bind, which reads the target.
    unbind();
    Action::startWithTarget(target);
    bind();
    applyAt(_position, true);
}

void Timeline::stop()
{
    unbind();
    // Lets a step in progress notice that one of its callbacks stopped the action.
    ++_generation;
    Action::stop();
}

// Names are resolved once, here; nodes added or renamed later are not picked up until the next
// start. The bindings point into _data, which stays alive through the shared pointer, and hold
// references to their nodes until unbind.
void Timeline::bind()
{
    Node* target = getTarget();
    if (!target)
        return;
    for (const Track& track : _data->tracks) {
        Bound bound;
        bound.track = &track;
        // A track with no name, or with the target's own, keeps a null node, which nodeFor turns
        // into the target.
        if (!track.node.empty() && track.node != target->getName()) {
            Node* node = findNodeByName(target, track.node);
            if (!node)
                continue; // that node was left out of this part of the tree
            bound.node = RefPtr<Node>(node);
        }
        _bound.push_back(std::move(bound));
    }
    for (const FrameEventData& event : _data->events) {
        // Unlike a track, an event whose node is not found is kept and fires with a null node.
        Node* node = event.node.empty() ? nullptr : findNodeByName(target, event.node);
        _eventNodes.emplace_back(&event, RefPtr<Node>(node));
    }
}

void Timeline::unbind()
{
    _bound.clear();
    _eventNodes.clear();
}

Node* Timeline::nodeFor(const Bound& bound) const { return bound.node ? bound.node.get() : getTarget(); }

bool Timeline::isRunningOnTarget() const
{
    // A timeline whose node was dropped by the action manager (its node cleaned up or gone) keeps
    // its frame but touches no node until it runs again.
    return getTarget() && Director::getInstance()->getActionManager()->containsAction(this);
}

void Timeline::applyAt(double frame, bool force)
{
    for (Bound& bound : _bound)
        applyTrack(bound, frame, force);
}

// Needs at least one key frame, sorted by frame. It finds the segment under the playhead, skips
// held values already set, and otherwise blends or copies the values and sets the property.
void Timeline::applyTrack(Bound& bound, double frame, bool force)
{
    const auto& frames = bound.track->frames;
    const int count = static_cast<int>(frames.size());
    const double at = frame + kSlack;
    // The key frame at or before the playhead; before the first, the first holds. The playhead
    // moves on a little each frame, so the segment entered last is tried first.
    int index = bound.appliedSegment;
    const bool stays = index >= 0 && index < count && frames[index].frame <= at &&
                       (index + 1 == count || at < frames[index + 1].frame);
    if (!stays) {
        auto after = std::upper_bound(frames.begin(), frames.end(), at,
                                      [](double f, const KeyFrame& k) { return f < k.frame; });
        // With key frames at 0, 20 and 40, a playhead at 25 finds 40 as the first later one and
        // gives index 1. Before the first key frame the index is -1.
        index = static_cast<int>(after - frames.begin()) - 1;
    }
    const bool tweening = index >= 0 && index + 1 < count && frames[index].tween;
    // Held values are set when their key frame is entered, so the game may change them between.
    if (!force && !tweening && index == bound.appliedSegment)
        return;
    bound.appliedSegment = index;

    const KeyFrame& from = frames[std::max(index, 0)];
    float v[3] = {from.value[0], from.value[1], from.value[2]};
    if (tweening) {
        const KeyFrame& to = frames[index + 1];
        // Between frames 20 and 40, position 25 gives t = 0.25. The divisor cannot be zero,
        // because the search put the playhead at or after one key frame and before the next. The
        // clamp covers a position that only the slack lifted to the key frame.
        const double t = std::clamp((frame - from.frame) / double(to.frame - from.frame), 0.0, 1.0);
        for (int i = 0; i < 3; ++i)
            v[i] = lerp(from.value[i], to.value[i], t);
    }
    Node* node = nodeFor(bound);
    switch (bound.track->property) {
    case TrackProperty::Position: node->setPosition(v[0], v[1]); break;
    case TrackProperty::Scale: node->setScale(v[0], v[1]); break;
    case TrackProperty::Rotation: node->setRotation(v[0]); break;
    case TrackProperty::Opacity: node->setOpacity(channel(v[0])); break;
    case TrackProperty::Visible: node->setVisible(v[0] >= 0.5f); break;
    case TrackProperty::Color: node->setColor(Color3B(channel(v[0]), channel(v[1]), channel(v[2]))); break;
    // Names cannot be blended, so the segment's first key frame supplies it.
    case TrackProperty::SpriteFrame: NodeFactory::setSpriteFrame(node, from.frameName); break;
    }
}

bool Timeline::fireEvents(int from, int to, unsigned generation)
{
    if (!_frameEvent || from > to)
        return true;
    // Copies: a callback may clear the callback or replay the timeline.
    const auto events = _eventNodes;
    for (const auto& [event, node] : events) {
        if (event->frame < from || event->frame > to)
            continue;
        // Read again for each event, so a callback cleared by an earlier event is not called.
        auto callback = _frameEvent;
        if (!callback)
            return true;
        callback(FrameEvent{event->name, node.get(), event->frame});
        if (generation != _generation || !getTarget())
            return false;
    }
    return true;
}

bool Timeline::reachEnd(unsigned generation)
{
    // Copied, because the last-frame callback may start another play, which clears the member.
    const std::string animation = _animation;
    // Done before the callbacks, so that one which replays the timeline is not switched off again
    // afterwards.
    if (!_loop)
        _playing = false;
    if (_lastFrame) {
        auto callback = _lastFrame;
        callback();
        if (generation != _generation || !getTarget())
            return false;
    }
    if (!animation.empty()) {
        auto it = _animationEnd.find(animation);
        if (it != _animationEnd.end()) {
            auto callback = it->second;
            callback();
            if (generation != _generation || !getTarget())
                return false;
        }
    }
    return true;
}

void Timeline::step(float dt)
{
    // Written as a negated comparison so that a NaN step is refused too.
    if (!_playing || !getTarget() || !(dt > 0.f))
        return;
    _position += double(dt) * FRAMES_PER_SECOND * _speed;
    // Most frames only move the playhead within the animation: no callback can run.
    if (_position < _endFrame - kSlack && !_frameEvent) {
        applyAt(_position, false);
        // Frames passed without an event callback count as done; one set later does not receive
        // their events.
        _nextEventFrame = static_cast<int>(_position + kSlack) + 1; // the playhead is never negative
        return;
    }
    RefPtr<Timeline> keep(this); // a callback may drop the last other reference
    const unsigned generation = _generation;
    for (int wraps = 0; wraps <= kMaxWrapsPerStep; ++wraps) {
        if (_position < _endFrame - kSlack) {
            const int reached = static_cast<int>(std::floor(_position + kSlack));
            applyAt(_position, false);
            const int from = _nextEventFrame;
            // Updated before the events fire, so a callback that replays the timeline has its own
            // value kept.
            _nextEventFrame = reached + 1;
            fireEvents(from, reached, generation);
            return;
        }
        // In a loop from 0 to 30, position 31.5 leaves 1.5 over: the end frame is applied with its
        // callbacks, then the next turn shows 1.5 and fires the events of frames 0 and 1.
        const double over = std::max(0.0, _position - _endFrame);
        _position = _endFrame;
        applyAt(_position, false);
        const int from = _nextEventFrame;
        _nextEventFrame = _endFrame + 1;
        if (!fireEvents(from, _endFrame, generation) || !reachEnd(generation))
            return;
        if (!_playing || !_loop)
            return;
        // Looped: go on from the start with what was left of the step.
        _position = _startFrame + over;
        _nextEventFrame = _startFrame;
        // With nothing left over, the start waits for the next step. An empty range also returns
        // here, so it reaches its end once per step instead of spinning.
        if (over < kSlack || _endFrame <= _startFrame)
            return;
    }
}

// Shares the data and copies only the speed; the range, playhead and callbacks are not taken over,
// so the copy is paused at frame 0.
Timeline* Timeline::clone() const
{
    Timeline* copy = Timeline::create(_data);
    if (copy)
        copy->setTimeSpeed(_speed);
    return copy;
}

} // namespace eng
