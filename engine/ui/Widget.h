#pragma once
// The base of the UI widgets: a node that can be enabled or not, takes touches through the
// engine's event dispatcher (one scene-graph listener while touch is enabled), highlights while a
// touch that began on it stays over it, and reports a click when that touch is released over it.
// A touch released outside, cancelled, or taken over by a scrolling ancestor reports CANCELED.

#include "engine/core/Node.h"
#include "engine/core/Ref.h"

#include <functional>

namespace eng {
class Event;
class EventListenerTouchOneByOne;
class Touch;
} // namespace eng

namespace eng::ui {

class Widget;

// Where a touch at a design-surface point lands in the world of `node`: the point on the plane at
// the node's world height that the camera drawing the node shows there (so a button seen through
// a tilted camera, or raised towards the eye, is hit where it is drawn); for a node on the plane
// z 0 drawn by the default camera, the point itself.
Vec2 touchPointFor(const Node* node, const Vec2& surfacePoint);

// An ancestor that scrolls its content: it may clip what its descendants show (so a touch outside
// its view misses them) and hears the touches of its descendant widgets, so that a drag that
// starts on a button still scrolls; once it scrolls it cancels the widget's press.
class TouchInterceptor {
public:
    virtual ~TouchInterceptor() = default;
    // Whether a touch at this design-surface point (the touch's location) may reach the
    // interceptor's descendants.
    virtual bool isTouchInside(const Vec2& surfacePoint) const = 0;
    virtual void interceptTouchEvent(int eventType, Widget* sender, Touch* touch) = 0;
};

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    Widget();
    ~Widget() override;
    [[nodiscard]] static Widget* create();
    [[nodiscard]] bool init() override;

    // A disabled widget claims no touch: touches go on to what lies below it.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    // On by default: a claimed touch reaches no listener below the widget.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallowTouches; }

    bool isHighlighted() const { return _highlighted; }
    void setHighlighted(bool highlighted);
    // Whether a design-space point lies on the widget's content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;

    void addTouchEventListener(TouchCallback callback) { _touchCallback = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { _clickCallback = std::move(callback); }

    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }

    // The touch handlers the widget's listener calls.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // A scrolling ancestor took the touch over: no click at its release.
    void cancelPress();

    // Whether this node and all its ancestors are visible, and no ancestor widget is disabled.
    bool isShownAndEnabled() const;

protected:
    // The look follows the state: pressed, disabled or normal.
    virtual void onStateChanged() {}
    TouchInterceptor* interceptor() const;
    void forwardToInterceptor(Widget::TouchEventType type, Touch* touch);

    bool _enabled = true;
    bool _touchEnabled = false;
    bool _swallowTouches = true;
    bool _highlighted = false;
    bool _pressCancelled = false;
    Vec2 _touchBeganPosition;
    Vec2 _touchMovePosition;
    Vec2 _touchEndPosition;
    RefPtr<EventListenerTouchOneByOne> _listener;
    TouchCallback _touchCallback;
    ClickCallback _clickCallback;
};

} // namespace eng::ui
