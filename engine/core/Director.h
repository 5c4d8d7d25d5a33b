#pragma once
// The director: the design surface, the scene stack and the frame. One frame, in order: a scene
// change asked for during the previous frame takes effect; the tasks posted to the main thread
// run; the scheduled updates and timers; the actions; the input that arrived; the drawing; the
// release pool is drained.

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Types.h"
#include "engine/render/DrawList.h"

#include <functional>
#include <memory>
#include <vector>

namespace eng {

class ActionManager;
class EventDispatcher;
class Scene;
class Scheduler;

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL, FIXED_HEIGHT, FIXED_WIDTH };

class Director {
public:
    static Director* getInstance();
    static bool exists();

    // ---- surface ----
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    // The window or screen in pixels.
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return _frameSize; }
    // The design surface: what nodes are laid out on. With exact fit all of it is visible.
    Size getWinSize() const { return _designSize; }
    Size getVisibleSize() const { return _designSize; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    // A point in frame pixels (origin top left, y down) on the design surface (y up).
    Vec2 frameToDesign(const Vec2& framePoint) const;
    void setAnimationInterval(double seconds) { _animationInterval = seconds; }
    double getAnimationInterval() const { return _animationInterval; }

    // ---- scenes ----
    // The stack changes at once; the running scene changes at the start of the next frame.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    void popToRootScene();
    Scene* getRunningScene() const { return _runningScene; }
    size_t getSceneCount() const { return _stack.size(); }

    // ---- running ----
    // Pausing stops updates, timers and actions; posted tasks and input still arrive.
    void pause() { _paused = true; }
    void resume() { _paused = false; }
    bool isPaused() const { return _paused; }
    // Ends the run: the scenes leave at the next frame and the main loop stops.
    void end() { _endRequested = true; }
    bool hasEnded() const { return _ended; }
    bool isEndRequested() const { return _endRequested; }

    // Runs one frame of dt seconds.
    void step(float dt = 1.f / 60.f);
    // Input from the backend: delivered in the input phase of the next frame.
    void postInput(std::function<void()> input);

    Scheduler* getScheduler() const { return _scheduler.get(); }
    ActionManager* getActionManager() const { return _actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }
    MainThreadQueue& getMainThreadQueue() { return _mainQueue; }
    // Posts work to the main thread from any thread.
    void performFunctionInMainThread(std::function<void()> task) { _mainQueue.post(std::move(task)); }

    // Drawing on by default; a headless run that only plays may leave it off: its frames then
    // build no draw list (the list stays empty).
    void setDrawing(bool on) { _drawing = on; }
    bool isDrawing() const { return _drawing; }
    const DrawList& getDrawList() const { return _drawList; }
    uint64_t getTotalFrames() const { return _frames; }
    float getDeltaTime() const { return _deltaTime; }
    double getRunningTime() const { return _runningTime; }

    // Drops every scene, timer, action, listener, task and pooled object: a fresh director for
    // the next test.
    void reset();

private:
    Director();
    void applySceneChange();
    void shutdown();

    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;
    MainThreadQueue _mainQueue;
    std::vector<std::function<void()>> _input;
    std::vector<Scene*> _stack;
    Scene* _runningScene = nullptr;
    Scene* _nextScene = nullptr;
    bool _cleanupRunning = false;
    DrawList _drawList;
    Size _designSize{720.f, 1280.f};
    Size _frameSize{720.f, 1280.f};
    ResolutionPolicy _policy = ResolutionPolicy::EXACT_FIT;
    double _animationInterval = 1.0 / 60.0;
    bool _paused = false;
    bool _drawing = true;
    bool _endRequested = false;
    bool _ended = false;
    uint64_t _frames = 0;
    float _deltaTime = 0.f;
    double _runningTime = 0;
};

} // namespace eng
