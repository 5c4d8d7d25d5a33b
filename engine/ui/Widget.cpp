/*
 * Turns touches from the event dispatcher into highlight, touch and click callbacks. A touch is
 * claimed in onTouchBegan, after which moves update _highlighted and the release reads that flag
 * to decide between a click and CANCELED. At every stage the nearest TouchInterceptor above the
 * widget hears of the touch first, before the user's callback, and may call cancelPress to take it
 * over. Handlers hold a reference to the widget while they run, since a callback may drop the last
 * one elsewhere.
 */
#include "engine/ui/Widget.h"

#include "engine/camera/Camera.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

namespace eng::ui {

// The default camera wins if its bit is in the mask, whatever other bits are set. Otherwise the
// scene's direct children are searched in order, and the first running camera that shares a bit
// with the mask does the conversion. With no scene or no such camera, the point comes back
// unchanged.
Vec2 touchPointFor(const Node* node, const Vec2& surfacePoint)
{
    if (!node)
        return surfacePoint;
    const auto mask = node->getCameraMask();
    const float z = node->getWorldPositionZ();
    if (mask & static_cast<unsigned short>(CameraFlag::DEFAULT))
        return z == 0.f ? surfacePoint
                        : Camera::getDefaultSpaceProjection().planeAt(z).inverse().apply(surfacePoint);
    const Scene* scene = node->getScene();
    if (!scene)
        return surfacePoint;
    for (const auto& child : scene->getChildren())
        if (auto* camera = dynamic_cast<Camera*>(child.get());
            camera && camera->isRunning() && (mask & static_cast<unsigned short>(camera->getCameraFlag())))
            return camera->unprojectToPlane(surfacePoint, z);
    return surfacePoint;
}

Widget::Widget() { _anchorPoint = Vec2::ANCHOR_MIDDLE; }

Widget::~Widget()
{
    // The listener's lambdas hold a bare `this`, so it must leave the dispatcher before the widget
    // is gone.
    if (_listener && Director::exists())
        Director::getInstance()->getEventDispatcher()->removeEventListener(_listener.get());
}

Widget* Widget::create() { return createAutoreleased<Widget>(); }

bool Widget::init() { return true; }

void Widget::setEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    // Cleared directly, not through setHighlighted, so that onStateChanged runs once and sees both
    // changes. A press under way then ends as CANCELED unless a later move highlights the widget
    // again.
    if (!enabled)
        _highlighted = false;
    onStateChanged();
}

void Widget::setTouchEnabled(bool enabled)
{
    // Without this check a second enable would replace _listener while the first one was still
    // registered.
    if (_touchEnabled == enabled)
        return;
    _touchEnabled = enabled;
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!enabled) {
        if (_listener) {
            dispatcher->removeEventListener(_listener.get());
            _listener.reset();
        }
        return;
    }
    _listener = EventListenerTouchOneByOne::create();
    _listener->setSwallowTouches(_swallowTouches);
    // The handlers are virtual, so a subclass's overrides are reached through these lambdas.
    _listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    _listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    _listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    _listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    // The dispatcher keeps it paused until the widget is running.
    dispatcher->addEventListenerWithSceneGraphPriority(_listener.get(), this);
}

void Widget::setSwallowTouches(bool swallow)
{
    // Stored even when there is no listener, as setTouchEnabled reads it when it creates one.
    _swallowTouches = swallow;
    if (_listener)
        _listener->setSwallowTouches(swallow);
}

void Widget::setHighlighted(bool highlighted)
{
    if (_highlighted == highlighted)
        return;
    _highlighted = highlighted;
    onStateChanged();
}

bool Widget::hitTest(const Vec2& worldPoint) const
{
    // Testing in node space takes the widget's rotation and scale into account.
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(0, 0, _contentSize.width, _contentSize.height).containsPoint(local);
}

bool Widget::isShownAndEnabled() const
{
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible())
            return false;
        if (auto* w = dynamic_cast<const Widget*>(n); w && !w->isEnabled())
            return false;
    }
    return true;
}

TouchInterceptor* Widget::interceptor() const
{
    // Starts at the parent, so a scroll view never finds itself but may find an outer one.
    for (Node* n = _parent; n; n = n->getParent())
        if (auto* i = dynamic_cast<TouchInterceptor*>(n))
            return i;
    return nullptr;
}

void Widget::forwardToInterceptor(Widget::TouchEventType type, Touch* touch)
{
    if (TouchInterceptor* i = interceptor())
        i->interceptTouchEvent(static_cast<int>(type), this, touch);
}

bool Widget::onTouchBegan(Touch* touch, Event*)
{
    if (!touch || !isShownAndEnabled())
        return false;
    const Vec2 at = touchPointFor(this, touch->getLocation());
    if (!hitTest(at))
        return false;
    // A part of the widget that its scrolling ancestors clip away cannot be touched.
    for (Node* n = _parent; n; n = n->getParent())
        if (auto* i = dynamic_cast<TouchInterceptor*>(n); i && !i->isTouchInside(touch->getLocation()))
            return false;
    RefPtr<Widget> keep(this);
    _touchBeganPosition = at;
    _pressCancelled = false;
    setHighlighted(true);
    forwardToInterceptor(TouchEventType::BEGAN, touch);
    if (_touchCallback)
        _touchCallback(this, TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*)
{
    RefPtr<Widget> keep(this);
    _touchMovePosition = touch->getLocation();
    // Comes before the highlight update: if the interceptor calls cancelPress here, the same move
    // must not highlight the widget again.
    forwardToInterceptor(TouchEventType::MOVED, touch);
    if (!_pressCancelled)
        setHighlighted(isShownAndEnabled() && hitTest(touchPointFor(this, _touchMovePosition)));
    if (_touchCallback)
        _touchCallback(this, TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*)
{
    RefPtr<Widget> keep(this);
    _touchEndPosition = touch->getLocation();
    forwardToInterceptor(TouchEventType::ENDED, touch);
    // Read after the interceptor has had its say and before the highlight is cleared. The release
    // point is not tested again; the state left by the last move decides.
    const bool click = _highlighted && !_pressCancelled && _enabled;
    setHighlighted(false);
    if (!click) {
        if (_touchCallback)
            _touchCallback(this, TouchEventType::CANCELED);
        return;
    }
    // Copies: the callbacks may replace themselves.
    auto touchCallback = _touchCallback;
    auto clickCallback = _clickCallback;
    // ENDED is reported before the click, and the click still follows if this callback replaces
    // _clickCallback.
    if (touchCallback)
        touchCallback(this, TouchEventType::ENDED);
    if (clickCallback)
        clickCallback(this);
}

void Widget::onTouchCancelled(Touch* touch, Event*)
{
    RefPtr<Widget> keep(this);
    // Passed on so that a scroll view dragged past its edge still gets its release and can glide
    // back.
    forwardToInterceptor(TouchEventType::CANCELED, touch);
    setHighlighted(false);
    if (_touchCallback)
        _touchCallback(this, TouchEventType::CANCELED);
}

void Widget::cancelPress()
{
    // Stays set until the next onTouchBegan, so further moves still reach the interceptor but
    // cannot restore the highlight.
    _pressCancelled = true;
    setHighlighted(false);
}

} // namespace eng::ui
