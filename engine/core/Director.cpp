/*
 * Runs the program a frame at a time and decides which scene is live. The scene calls only edit
 * the stack and note a next scene; step() makes the switch before it does the frame's other work.
 * The stack holds one reference per entry and the running scene holds one more, so a scene popped
 * in mid-frame lives until it has left. Ending is put off in the same way: end() sets a flag, and
 * the next step() tears everything down in place of a frame.
 */
#include "engine/core/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventDispatcher.h"

#include <algorithm>

namespace eng {

namespace {
Director* gDirector = nullptr;
} // namespace

Director* Director::getInstance()
{
    // Never destroyed: nodes released during exit still reach its managers.
    if (!gDirector)
        gDirector = new Director();
    return gDirector;
}

bool Director::exists() { return gDirector != nullptr; }

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()),
      _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>())
{
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    _designSize = Size(width, height);
    _policy = policy;
}

void Director::setFrameSize(float width, float height) { _frameSize = Size(width, height); }

Vec2 Director::frameToDesign(const Vec2& p) const
{
    // A frame side of 0 scales by 1 instead of dividing by zero. With a 1440 x 2560 frame and a
    // 720 x 1280 design, the pixel (360, 640) scales to (180, 320) and flips to (180, 960).
    const float sx = _frameSize.width > 0 ? _designSize.width / _frameSize.width : 1.f;
    const float sy = _frameSize.height > 0 ? _designSize.height / _frameSize.height : 1.f;
    return {p.x * sx, _designSize.height - p.y * sy};
}

// ---- scenes ----------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene)
{
    if (!scene || _runningScene || !_stack.empty())
        return;
    pushScene(scene);
}

void Director::replaceScene(Scene* scene)
{
    if (!scene)
        return;
    if (_stack.empty()) {
        pushScene(scene);
        return;
    }
    // Retain before release: the new scene may be the one already on top, and it must not lose its
    // last reference in between.
    scene->retain();
    _stack.back()->release();
    _stack.back() = scene;
    _nextScene = scene;
    _cleanupRunning = true;
}

void Director::pushScene(Scene* scene)
{
    if (!scene)
        return;
    scene->retain();
    _stack.push_back(scene);
    _nextScene = scene;
    _cleanupRunning = false;
}

void Director::popScene()
{
    if (_stack.empty())
        return;
    Scene* top = _stack.back();
    _stack.pop_back();
    // The running scene holds a reference of its own until it has left.
    top->release();
    // With nothing left to show the run ends; the running scene stays until step() shuts down.
    if (_stack.empty()) {
        end();
        return;
    }
    _nextScene = _stack.back();
    _cleanupRunning = true;
}

void Director::popToRootScene()
{
    // Stops at one, since popping the last scene would end the run.
    while (_stack.size() > 1)
        popScene();
}

void Director::applySceneChange()
{
    // A push undone by a pop before the next frame ends up here, and the running scene sees
    // neither exit nor enter.
    if (!_nextScene || _nextScene == _runningScene) {
        _nextScene = nullptr;
        return;
    }
    Scene* leaving = _runningScene;
    Scene* entering = _nextScene;
    // Cleared before the hooks run, so a scene change they ask for is kept for the next frame.
    _nextScene = nullptr;
    if (leaving) {
        RefPtr<Scene> keep(leaving);
        leaving->onExitTransitionDidStart();
        leaving->onExit();
        // A scene covered by a push keeps its actions and timers for its return; a replaced or
        // popped one loses them.
        if (_cleanupRunning)
            leaving->cleanup();
        leaving->release(); // the running reference
    }
    _runningScene = entering;
    entering->retain();
    entering->onEnter();
    entering->onEnterTransitionDidFinish();
}

// ---- frame -----------------------------------------------------------------------------------

void Director::postInput(std::function<void()> input) { _input.push_back(std::move(input)); }

void Director::step(float dt)
{
    if (_ended)
        return;
    if (_endRequested) {
        shutdown();
        return;
    }
    _deltaTime = dt;
    applySceneChange();
    _mainQueue.drain();
    if (!_paused) {
        _scheduler->update(dt);
        _actionManager->update(dt);
    }
    std::vector<std::function<void()>> input;
    // Handlers may post more input. With the list swapped out, the one being walked stays intact
    // and the new events wait for the next frame.
    input.swap(_input);
    for (auto& event : input)
        event();
    _drawList.clear();
    if (_runningScene && _drawing)
        _runningScene->render(_drawList);
    AutoreleasePool::getInstance().clear();
    ++_frames;
    _runningTime += dt;
}

void Director::shutdown()
{
    if (_runningScene) {
        _runningScene->onExitTransitionDidStart();
        _runningScene->onExit();
        _runningScene->cleanup();
        _runningScene->release();
        _runningScene = nullptr;
    }
    // Top of the stack first: a pushed scene may use what a scene below it owns.
    while (!_stack.empty()) {
        Scene* top = _stack.back();
        _stack.pop_back();
        top->release();
    }
    _nextScene = nullptr;
    _input.clear();
    _mainQueue.clear();
    _drawList.clear();
    AutoreleasePool::getInstance().clear();
    _ended = true;
}

void Director::reset()
{
    shutdown();
    AutoreleasePool::getInstance().clear();
    _scheduler->unscheduleAll();
    _scheduler->setTimeScale(1.f);
    _actionManager->removeAllActions();
    _eventDispatcher->removeAllEventListeners();
    _eventDispatcher->setEnabled(true);
    _designSize = Size(720.f, 1280.f);
    _frameSize = Size(720.f, 1280.f);
    _policy = ResolutionPolicy::EXACT_FIT;
    _animationInterval = 1.0 / 60.0;
    _deltaTime = 0.f;
    _paused = false;
    _drawing = true;
    _endRequested = false;
    // shutdown() has just set this, and step() does nothing while it stands.
    _ended = false;
    _frames = 0;
    _runningTime = 0;
}

} // namespace eng
