#pragma once
// A layout's timeline, run as an action on the node it animates (usually the layout's root, or a
// node taken out of the layout together with the timeline). Key frames set the position, scale,
// rotation, opacity, visibility, colour and sprite frame of named nodes; frame events call back.
//
// Time: 60 frames a second at speed 1, so a range from frame a to frame b lasts
// (b - a) / (speed x 60) s. The playhead shows frame `from` when play starts and reaches frame f
// after (f - from) steps of 1/60 s at speed 1; the callbacks of a frame fire in the step that
// reaches it (the first frame's events in the first step). The action is never done: once its
// range has played it holds the last frame until it is told to play again.
//
// Key-framed nodes are named in the timeline and found, when the timeline starts on its node, as
// that node itself or by a search of its subtree (direct children first, then each child's
// subtree in child order).

#include "engine/actions/Action.h"
#include "engine/core/Ref.h"
#include "engine/layout/LayoutData.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Node;

// What a frame-event callback receives.
struct FrameEvent {
    std::string name;
    Node* node = nullptr; // the named node, or null when the timeline's node has none of that name
    int frame = 0;
};

class Timeline : public Action {
public:
    static constexpr float FRAMES_PER_SECOND = 60.f;

    // An autoreleased timeline over shared data, paused at frame 0.
    [[nodiscard]] static Timeline* create(std::shared_ptr<const TimelineData> data);
    [[nodiscard]] bool init(std::shared_ptr<const TimelineData> data);
    ~Timeline() override;

    // ---- named animations ----
    bool isAnimationInfoExists(const std::string& name) const;
    // The named animation's frames; a zero range when there is none.
    AnimationInfo getAnimationInfo(const std::string& name) const;
    const std::vector<AnimationInfo>& getAnimations() const;
    // Plays the named animation from its start frame; false (and nothing changes) when absent.
    bool play(const std::string& name, bool loop);
    // Seconds the named animation lasts at the current speed; 0 when absent.
    float getAnimationDuration(const std::string& name) const;

    // ---- whole timeline and frames ----
    // Plays from `startFrame` to the last frame, looped or once.
    void gotoFrameAndPlay(int startFrame, bool loop = true);
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    void gotoFrameAndPlay(int startFrame, int endFrame, int currentFrame, bool loop);
    // Shows that frame and stops there.
    void gotoFrameAndPause(int frame);
    void pause();
    void resume();
    bool isPlaying() const { return _playing; }
    bool isLoop() const { return _loop; }

    void setTimeSpeed(float speed);
    float getTimeSpeed() const { return _speed; }
    // The last frame of the timeline.
    int getDuration() const;
    int getStartFrame() const { return _startFrame; }
    int getEndFrame() const { return _endFrame; }
    int getCurrentFrame() const;

    // ---- callbacks ----
    // Called each time the playing range reaches its last frame (every loop).
    void setLastFrameCallFunc(std::function<void()> callback) { _lastFrame = std::move(callback); }
    void clearLastFrameCallFunc() { _lastFrame = nullptr; }
    // Called when the named animation, played by play(name), reaches its end frame.
    void setAnimationEndCallFunc(const std::string& name, std::function<void()> callback);
    void clearAnimationEndCallFunc(const std::string& name) { _animationEnd.erase(name); }
    void setFrameEventCallFunc(std::function<void(const FrameEvent&)> callback)
    {
        _frameEvent = std::move(callback);
    }
    void clearFrameEventCallFunc() { _frameEvent = nullptr; }

    // ---- action ----
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    Timeline* clone() const override;
    Timeline* reverse() const override { return clone(); }

private:
    struct Bound {
        const Track* track = nullptr;
        RefPtr<Node> node;     // null for the target itself
        int appliedSegment = -2; // key frame last entered; -2 forces the next apply
    };

    Node* nodeFor(const Bound& bound) const;
    bool isRunningOnTarget() const;
    void bind();
    void unbind();
    void applyAt(double frame, bool force);
    void applyTrack(Bound& bound, double frame, bool force);
    void setRange(int startFrame, int endFrame, int currentFrame, bool loop);
    // Fires the events of frames in [from, to] in order; false when a callback changed the state.
    bool fireEvents(int from, int to, unsigned generation);
    // The range has reached its end: callbacks, then wrap or hold. False when a callback took over.
    bool reachEnd(unsigned generation);

    std::shared_ptr<const TimelineData> _data;
    float _speed = 1.f;
    int _startFrame = 0;
    int _endFrame = 0;
    double _position = 0; // the playhead in frames
    int _nextEventFrame = 0; // events from this frame on are still due in this pass
    bool _playing = false;
    bool _loop = false;
    std::string _animation; // the named animation playing, or ""
    unsigned _generation = 0; // bumped by every play, goto and stop
    std::vector<Bound> _bound;
    std::vector<std::pair<const FrameEventData*, RefPtr<Node>>> _eventNodes;

    std::function<void()> _lastFrame;
    std::map<std::string, std::function<void()>> _animationEnd;
    std::function<void(const FrameEvent&)> _frameEvent;
};

// The node of that name: `root` itself, else a direct child, else the first match in each child's
// subtree in child order. Null when there is none.
Node* findNodeByName(Node* root, const std::string& name);

} // namespace eng
