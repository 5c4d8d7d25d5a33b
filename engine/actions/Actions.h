/*
 * Declares the actions that nodes run: some schedule other actions, some take effect at one
 * instant, and some change a property over a duration. An action comes from a static create, is
 * bound to its node by startWithTarget, and advances through update, or through step in
 * RepeatForever and Speed. Settings such as an end or a delta sit in the same object as the state
 * of the current run, such as a start value, so one instance describes one run at a time and clone
 * supplies another. Overrides of clone and reverse narrow the return type, which spares callers a
 * cast.
 */
#pragma once
// The stock actions: composition (sequence, spawn, repeat), timing, visibility, placement and the
// property tweens (move, scale, rotate, fade, tint, Bezier, jump).

#include "engine/actions/Action.h"
#include "engine/core/Types.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace eng {

// ---- composition ---------------------------------------------------------------------------

// Runs its actions one after another. Instant actions at a boundary run in the same step.
class Sequence : public ActionInterval {
public:
    [[nodiscard]] static Sequence* create(std::vector<FiniteTimeAction*> actions);
    template <class... A>
    [[nodiscard]] static Sequence* create(FiniteTimeAction* first, A*... rest)
    {
        // The vector argument selects the overload above, so this does not call itself. The
        // separate first parameter makes an empty list a compile error, and a literal nullptr
        // cannot match A*, so the list takes no terminator.
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    [[nodiscard]] static Sequence* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two)
    {
        return create(std::vector<FiniteTimeAction*>{one, two});
    }
    [[nodiscard]] bool init(std::vector<FiniteTimeAction*> actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;
    Sequence* reverse() const override;

private:
    // Held through RefPtr, while create and init take raw pointers; the order of the elements is
    // the order of running.
    std::vector<RefPtr<FiniteTimeAction>> _actions;
    // Position in _actions that the run has reached. It carries over from one update to the next,
    // so it belongs to a single run and is no part of the settings.
    size_t _current = 0;
    // Kept apart from _current because reaching an action and starting it are two separate facts:
    // index 0 is current before anything has started.
    bool _currentStarted = false;
};

// Runs its actions at the same time; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    [[nodiscard]] static Spawn* create(std::vector<FiniteTimeAction*> actions);
    template <class... A>
    [[nodiscard]] static Spawn* create(FiniteTimeAction* first, A*... rest)
    {
        // Same forwarding as in Sequence: each argument has to convert to FiniteTimeAction*, so a
        // Speed, which derives from Action directly, cannot be listed here.
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    [[nodiscard]] static Spawn* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two)
    {
        return create(std::vector<FiniteTimeAction*>{one, two});
    }
    [[nodiscard]] bool init(std::vector<FiniteTimeAction*> actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> _actions;
    // One flag for each entry of _actions, so the two vectors have to agree in size and order.
    // Shorter actions end before the spawn does, and a single index as in Sequence could not
    // record that.
    std::vector<bool> _finished;
};

// Runs one inner action a fixed number of times. It is itself an interval action, so it can be
// nested in a Sequence or a Spawn.
class Repeat : public ActionInterval {
public:
    [[nodiscard]] static Repeat* create(FiniteTimeAction* action, unsigned times);

    [[nodiscard]] bool init(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;
    FiniteTimeAction* getInnerAction() const { return _inner.get(); }

private:
    RefPtr<FiniteTimeAction> _inner;
    // The number of rounds asked for, a setting; _count and _innerRunning beside it describe the
    // run in progress.
    unsigned _times = 0;
    unsigned _count = 0;
    bool _innerRunning = false;
};

// Repeats an interval action with no end of its own. It overrides step where Repeat overrides
// update, because without a last round there is no total duration to measure progress against.
class RepeatForever : public ActionInterval {
public:
    [[nodiscard]] static RepeatForever* create(ActionInterval* action);

    [[nodiscard]] bool init(ActionInterval* action);
    // Being constant, this never reports the action as finished; it runs until something stops it
    // from outside.
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    // Gives a plain pointer taken from _inner, so a caller that keeps it longer than this action
    // needs its own reference.
    ActionInterval* getInnerAction() const { return _inner.get(); }

private:
    RefPtr<ActionInterval> _inner;
};

// Runs an action on another node than the one it is run on.
class TargetedAction : public ActionInterval {
public:
    [[nodiscard]] static TargetedAction* create(Node* target, FiniteTimeAction* action);
    ~TargetedAction() override;

    [[nodiscard]] bool init(Node* target, FiniteTimeAction* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    TargetedAction* clone() const override;
    TargetedAction* reverse() const override;

private:
    // The node the inner action is meant for, as distinct from the target passed to
    // startWithTarget. It is held by reference here since the node running this action may be a
    // different one.
    RefPtr<Node> _forcedTarget;
    RefPtr<FiniteTimeAction> _action;
};

// Changes the pace of an inner action.
class Speed : public Action {
public:
    [[nodiscard]] static Speed* create(ActionInterval* action, float speed);

    [[nodiscard]] bool init(ActionInterval* action, float speed);
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    Speed* clone() const override;
    Speed* reverse() const override;
    float getSpeed() const { return _speed; }
    // Only stores the value, without restarting the inner action, so the pace can be changed in
    // the middle of a run.
    void setSpeed(float speed) { _speed = speed; }

private:
    RefPtr<ActionInterval> _inner;
    float _speed = 1.f;
};

// ---- timing and instants -------------------------------------------------------------------

class DelayTime : public ActionInterval {
public:
    [[nodiscard]] static DelayTime* create(float duration);
    [[nodiscard]] bool init(float duration) { return initWithDuration(duration); }
    // Empty on purpose: a delay changes nothing on the node, and only its duration counts, for
    // example as a gap between two actions of a Sequence.
    void update(float) override {}
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

// Calls a function that takes no arguments. Whatever the callback captures lives as long as the
// stored std::function; a captured raw pointer does not keep its object alive.
class CallFunc : public ActionInstant {
public:
    [[nodiscard]] static CallFunc* create(std::function<void()> callback);
    [[nodiscard]] bool init(std::function<void()> callback);
    void update(float t) override;
    CallFunc* clone() const override;
    CallFunc* reverse() const override;

private:
    std::function<void()> _callback;
};

// A call that receives the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    [[nodiscard]] static CallFuncN* create(std::function<void(Node*)> callback);
    [[nodiscard]] bool init(std::function<void(Node*)> callback);
    void update(float t) override;
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;

private:
    std::function<void(Node*)> _callback;
};

class Show : public ActionInstant {
public:
    [[nodiscard]] static Show* create();
    [[nodiscard]] bool init() { return true; }
    void update(float t) override;
    Show* clone() const override;
    // Typed as the base ActionInstant and not as Show, which lets the result be an action of
    // another class. Hide does the same.
    ActionInstant* reverse() const override;
};

class Hide : public ActionInstant {
public:
    [[nodiscard]] static Hide* create();
    [[nodiscard]] bool init() { return true; }
    void update(float t) override;
    Hide* clone() const override;
    ActionInstant* reverse() const override;
};

// Flipping visibility twice gives back the first state, so the inverse is the same kind of action
// and reverse can keep the class's own type.
class ToggleVisibility : public ActionInstant {
public:
    [[nodiscard]] static ToggleVisibility* create();
    [[nodiscard]] bool init() { return true; }
    void update(float t) override;
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override;
};

class Place : public ActionInstant {
public:
    [[nodiscard]] static Place* create(const Vec2& position);
    [[nodiscard]] bool init(const Vec2& position);
    void update(float t) override;
    Place* clone() const override;
    Place* reverse() const override;

private:
    Vec2 _position;
};

// Removes the node it runs on from its parent (with cleanup by default).
class RemoveSelf : public ActionInstant {
public:
    [[nodiscard]] static RemoveSelf* create(bool cleanup = true);
    [[nodiscard]] bool init(bool cleanup);
    void update(float t) override;
    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override;

private:
    // Matches the default of create; init has no default, so a direct caller must choose.
    bool _cleanup = true;
};

// ---- property tweens -----------------------------------------------------------------------

class MoveBy : public ActionInterval {
public:
    [[nodiscard]] static MoveBy* create(float duration, const Vec2& delta);
    [[nodiscard]] bool init(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    // Protected because MoveTo builds on these fields: it inherits update, which works from the
    // same delta and start.
    Vec2 _delta;
    Vec2 _start;
    Vec2 _previous;
};

// Moves to a fixed position using the update of MoveBy. For a node at (10, 0) and an end at (110,
// 0) the way to go is (100, 0), which is known only once there is a target, hence the separate
// startWithTarget.
class MoveTo : public MoveBy {
public:
    [[nodiscard]] static MoveTo* create(float duration, const Vec2& position);
    // Hides MoveBy::init, which has the same parameter types but reads the vector as a distance.
    // Which meaning applies depends on the class the call is made through.
    [[nodiscard]] bool init(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;
    MoveTo* reverse() const override;

private:
    Vec2 _end;
};

class ScaleTo : public ActionInterval {
public:
    [[nodiscard]] static ScaleTo* create(float duration, float scale);
    [[nodiscard]] static ScaleTo* create(float duration, float scaleX, float scaleY);
    // Takes both axes, so the create with a single scale has to supply its value for each.
    [[nodiscard]] bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;
    ScaleTo* reverse() const override;

protected:
    float _endX = 1.f, _endY = 1.f;
    float _startX = 1.f, _startY = 1.f;
    float _deltaX = 0.f, _deltaY = 0.f;
};

// Differs from ScaleTo in startWithTarget and inherits its update, so a change to ScaleTo::update
// affects both classes.
class ScaleBy : public ScaleTo {
public:
    [[nodiscard]] static ScaleBy* create(float duration, float scale);
    [[nodiscard]] static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
};

// Rotation in degrees, clockwise; RotateTo takes the shorter way round.
class RotateTo : public ActionInterval {
public:
    [[nodiscard]] static RotateTo* create(float duration, float angle);
    [[nodiscard]] bool init(float duration, float angle);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;
    RotateTo* reverse() const override;

private:
    // The shorter way is not always the plain difference: from 350 to 10 degrees it is +20, while
    // subtracting gives -340.
    float _end = 0.f, _start = 0.f, _delta = 0.f;
};

// Turns by a given amount. It keeps no end angle and is unrelated to RotateTo by inheritance, so
// changes to one do not reach the other.
class RotateBy : public ActionInterval {
public:
    [[nodiscard]] static RotateBy* create(float duration, float delta);
    [[nodiscard]] bool init(float duration, float delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

private:
    float _delta = 0.f, _start = 0.f;
};

class FadeTo : public ActionInterval {
public:
    [[nodiscard]] static FadeTo* create(float duration, uint8_t opacity);
    [[nodiscard]] bool init(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;
    FadeTo* reverse() const override;

protected:
    // Opacity runs from 0 to 255. Subtracting two uint8_t values is done in int, so a fade from
    // 255 to 0 has a difference of -255; stored back in a uint8_t, that would wrap.
    uint8_t _to = 255;
    uint8_t _from = 255;
};

// Adds no state and no update of its own; the fading is done by FadeTo. Its create hides those of
// FadeTo, so an opacity cannot be passed through this name.
class FadeIn : public FadeTo {
public:
    [[nodiscard]] static FadeIn* create(float duration);
    FadeIn* clone() const override;
    // Returns the base type, so the result need not be a FadeIn; FadeOut declares the same.
    FadeTo* reverse() const override;
};

class FadeOut : public FadeTo {
public:
    [[nodiscard]] static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

class TintTo : public ActionInterval {
public:
    [[nodiscard]] static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    [[nodiscard]] static TintTo* create(float duration, const Color3B& color);
    [[nodiscard]] bool init(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;
    TintTo* reverse() const override;

private:
    Color3B _to;
    Color3B _from;
};

class TintBy : public ActionInterval {
public:
    [[nodiscard]] static TintBy* create(float duration, int16_t dr, int16_t dg, int16_t db);
    [[nodiscard]] bool init(float duration, int16_t dr, int16_t dg, int16_t db);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override;
    TintBy* reverse() const override;

private:
    // Signed and wider than a color channel, because a change can be negative and can span -255 to
    // 255, which uint8_t cannot hold.
    int16_t _dr = 0, _dg = 0, _db = 0;
    Color3B _from;
};

// The end point is declared first, so a braced initializer reads end, first control, second
// control, and not the order along the curve.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
};

// The value at t of the cubic Bezier polynomial through a, b, c, d.
float bezierAt(float a, float b, float c, float d, float t);

// Moves along a cubic curve. bezierAt works on single floats, so a point on the curve takes one
// evaluation for x and one for y.
class BezierBy : public ActionInterval {
public:
    [[nodiscard]] static BezierBy* create(float duration, const BezierConfig& config);
    [[nodiscard]] bool init(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierBy* clone() const override;
    BezierBy* reverse() const override;

protected:
    BezierConfig _config;
    Vec2 _start;
    Vec2 _previous;
};

class BezierTo : public BezierBy {
public:
    [[nodiscard]] static BezierTo* create(float duration, const BezierConfig& config);
    [[nodiscard]] bool init(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    BezierTo* clone() const override;
    BezierTo* reverse() const override;

protected:
    // The points as given, kept beside the inherited _config that BezierBy::update works from. Two
    // copies let the working one depend on where the node starts without losing the original.
    BezierConfig _toConfig;
};

class JumpBy : public ActionInterval {
public:
    [[nodiscard]] static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    [[nodiscard]] bool init(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

protected:
    Vec2 _delta;
    float _height = 0.f;
    int _jumps = 1;
    Vec2 _start;
    Vec2 _previous;
};

// Declares no init and no update, so both come from JumpBy; _end holds the fixed landing point,
// and the distance to it depends on where the node stands at the start.
class JumpTo : public JumpBy {
public:
    [[nodiscard]] static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    JumpTo* clone() const override;
    JumpTo* reverse() const override;

private:
    Vec2 _end;
};

// Blinks the node's visibility `blinks` times over the duration.
class Blink : public ActionInterval {
public:
    [[nodiscard]] static Blink* create(float duration, int blinks);
    [[nodiscard]] bool init(float duration, int blinks);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Blink* clone() const override;
    Blink* reverse() const override;

private:
    int _blinks = 1;
    // Has to be remembered separately, since blinking overwrites the node's own visible flag and
    // the earlier value could not be read back from it.
    bool _originalVisible = true;
};

} // namespace eng
