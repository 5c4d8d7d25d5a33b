#pragma once
// Listeners: one callback set each, registered with the event dispatcher either at the priority
// of a node in the scene graph (topmost node first) or at a fixed priority.

#include "engine/core/Ref.h"
#include "engine/input/Event.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

class Node;
class Touch;

class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Keyboard, Custom };

    Type getType() const { return _type; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    bool isRegistered() const { return _registered; }
    Node* getSceneGraphNode() const { return _node; }
    int getFixedPriority() const { return _fixedPriority; }
    bool isPaused() const { return _paused; }

protected:
    explicit EventListener(Type type) : _type(type) {}

private:
    friend class EventDispatcher;
    Type _type;
    bool _enabled = true;
    bool _registered = false;
    bool _paused = false;
    Node* _node = nullptr;
    int _fixedPriority = 0;
    unsigned long _order = 0;
};

// One touch at a time: a listener takes part in a touch only if onTouchBegan claims it (returns
// true); then it gets the touch's moves and its end or cancel. A swallowing listener that claims
// keeps the touch from the listeners below it.
class EventListenerTouchOneByOne : public EventListener {
public:
    [[nodiscard]] static EventListenerTouchOneByOne* create();
    [[nodiscard]] bool init() { return true; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { _swallow = swallow; }
    bool isSwallowTouches() const { return _swallow; }

    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

private:
    friend class EventDispatcher;
    bool _swallow = false;
    std::vector<int> _claimed;
};

class EventListenerKeyboard : public EventListener {
public:
    [[nodiscard]] static EventListenerKeyboard* create();
    [[nodiscard]] bool init() { return true; }

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

class EventListenerCustom : public EventListener {
public:
    [[nodiscard]] static EventListenerCustom* create(const std::string& name,
                                                     std::function<void(EventCustom*)> callback);
    [[nodiscard]] bool init(const std::string& name, std::function<void(EventCustom*)> callback);
    const std::string& getEventName() const { return _name; }

    EventListenerCustom() : EventListener(Type::Custom) {}

private:
    friend class EventDispatcher;
    std::string _name;
    std::function<void(EventCustom*)> _callback;
};

} // namespace eng
