#pragma once
// Delivers touches, keys and custom events to listeners in priority order: fixed priorities
// below 0 first, then scene-graph listeners from the topmost node down, then fixed priorities
// above 0. Listeners of nodes that are not running (or are paused) are skipped.

#include "engine/core/Ref.h"
#include "engine/core/Types.h"
#include "engine/input/Event.h"
#include "engine/input/Touch.h"

#include <map>
#include <string>
#include <vector>

namespace eng {

class EventListener;
class Node;

class EventDispatcher {
public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // priority must not be 0 (that is the scene graph's band).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    size_t listenerCount() const { return _listeners.size(); }

    // Touches by id in design coordinates; the dispatcher tracks each touch from began to end.
    void dispatchTouch(EventTouch::EventCode code, int id, const Vec2& location);
    void dispatchKey(KeyCode key, bool pressed);
    void dispatchCustomEvent(const std::string& name, void* data = nullptr);

private:
    std::vector<EventListener*> ordered(int type) const;
    void dispatchTouchEvent(EventTouch& event, Touch* touch);

    std::vector<EventListener*> _listeners;
    std::map<int, RefPtr<Touch>> _touches;
    unsigned long _nextOrder = 0;
    bool _enabled = true;
};

} // namespace eng
