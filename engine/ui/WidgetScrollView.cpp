/*
 * Scrolls content by moving one inner node that holds the children, inside a view that can clip
 * it. The inner position runs from minPosition, zero or negative on each axis, up to 0; y at its
 * minimum shows the top of the content. Three things move it: direct jumps, a tween stepped from
 * update, and drags. Drags come from the view's own touches or, through interceptTouchEvent, from
 * widgets inside it, and both routes share handlePress, handleMove and handleRelease.
 */
#include "engine/ui/WidgetScrollView.h"

#include "engine/input/Touch.h"
#include "engine/render/DrawList.h"
#include "engine/render/RectClip.h"
#include "engine/ui/WidgetImage.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

namespace {
float percentOf(float value)
{
    // NaN is handled apart because std::clamp would return it and it would end up in the inner
    // position.
    return std::isnan(value) ? 0.f : std::clamp(value, 0.f, 100.f);
}
} // namespace

WidgetScrollView::WidgetScrollView() = default;

WidgetScrollView* WidgetScrollView::create() { return createAutoreleased<WidgetScrollView>(); }

bool WidgetScrollView::init()
{
    _inner = Node::create();
    // Must be Node's addChild: this class's own overloads would add the inner node to itself.
    Node::addChild(_inner.get(), 0);
    setTouchEnabled(true);
    // update is what advances the tween, so without this a started glide would not move.
    scheduleUpdate();
    return true;
}

void WidgetScrollView::setContentSize(const Size& size)
{
    Node::setContentSize(size);
    // The size may be set before init has created the inner node.
    if (!_inner)
        return;
    // Run again with the same inner size, since a larger view may need a larger inner node and the
    // allowed range has changed.
    setInnerContainerSize(_inner->getContentSize());
}

void WidgetScrollView::setInnerContainerSize(const Size& size)
{
    // The inner node is never smaller than the view, so content that fits cannot be scrolled.
    const Size inner(std::max(size.width, _contentSize.width), std::max(size.height, _contentSize.height));
    // Keep the top edge where it was, as the player sees the content from the top.
    const float top = _inner->getPositionY() + _inner->getContentSize().height;
    // `top` has to be read before this resize, and the clamp needs the new size. In a view 200
    // high, an inner node 500 high at y -100 has its top at 400; grown to 600, it moves to y -200.
    _inner->setContentSize(inner);
    _inner->setPosition(clamp(Vec2(_inner->getPositionX(), top - inner.height)));
}

// The position is taken as given, with no clamping to the scroll range.
void WidgetScrollView::setInnerContainerPosition(const Vec2& position) { _inner->setPosition(position); }

Vec2 WidgetScrollView::minPosition() const
{
    const Size& inner = _inner->getContentSize();
    // Capping at 0 also keeps the bounds valid for std::clamp, which needs low <= high.
    return Vec2(std::min(0.f, _contentSize.width - inner.width),
                std::min(0.f, _contentSize.height - inner.height));
}

Vec2 WidgetScrollView::clamp(const Vec2& position) const
{
    const Vec2 low = minPosition();
    return Vec2(std::clamp(position.x, low.x, 0.f), std::clamp(position.y, low.y, 0.f));
}

Vec2 WidgetScrollView::percentPosition(float vertical, float horizontal, bool setVertical,
                                 bool setHorizontal) const
{
    const Vec2 low = minPosition();
    Vec2 at = _inner->getPosition();
    if (setVertical)
        at.y = low.y - low.y * percentOf(vertical) / 100.f;
    if (setHorizontal)
        at.x = low.x * percentOf(horizontal) / 100.f;
    return at;
}

void WidgetScrollView::jumpToPercentVertical(float percent)
{
    // Otherwise the next update would carry on the old glide and undo the jump.
    _tween.cancel();
    _inner->setPosition(percentPosition(percent, 0.f, true, false));
}

void WidgetScrollView::jumpToPercentHorizontal(float percent)
{
    _tween.cancel();
    _inner->setPosition(percentPosition(0.f, percent, false, true));
}

void WidgetScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated)
{
    // A new glide replaces the one running, and the other axis stays where it is now, so a
    // horizontal glide under way stops there.
    _tween.start(_inner->getPosition(), percentPosition(percent, 0.f, true, false), seconds, attenuated);
}

void WidgetScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated)
{
    _tween.start(_inner->getPosition(), percentPosition(0.f, percent, false, true), seconds, attenuated);
}

float WidgetScrollView::getScrolledPercentVertical() const
{
    const float low = minPosition().y;
    // Content that fits gives 0 and avoids dividing by zero. While pulled past an edge the result
    // leaves 0..100: y 15 with low -300 gives 105.
    return low == 0.f ? 0.f : (_inner->getPositionY() - low) / -low * 100.f;
}

float WidgetScrollView::getScrolledPercentHorizontal() const
{
    const float low = minPosition().x;
    return low == 0.f ? 0.f : _inner->getPositionX() / low * 100.f;
}

void WidgetScrollView::addChild(Node* child) { _inner->addChild(child); }
void WidgetScrollView::addChild(Node* child, int localZOrder) { _inner->addChild(child, localZOrder); }
void WidgetScrollView::addChild(Node* child, int localZOrder, int tag) { _inner->addChild(child, localZOrder, tag); }
void WidgetScrollView::addChild(Node* child, int localZOrder, const std::string& name)
{
    _inner->addChild(child, localZOrder, name);
}

void WidgetScrollView::removeChild(Node* child, bool cleanup)
{
    // Children added through this class live in the inner node, so they are removed from there.
    // Other nodes go to Node's version, but the inner node itself is refused, as the rest of the
    // class relies on it.
    if (child && child->getParent() == _inner)
        _inner->removeChild(child, cleanup);
    else if (child != _inner)
        Node::removeChild(child, cleanup);
}

void WidgetScrollView::removeAllChildrenWithCleanup(bool cleanup) { _inner->removeAllChildrenWithCleanup(cleanup); }

void WidgetScrollView::update(float dt)
{
    if (_tween.isRunning())
        _inner->setPosition(_tween.step(dt));
}

void WidgetScrollView::visit(RenderContext& context, const AffineTransform& parentTransform,
                       uint8_t parentOpacity, const Color3B& parentColor)
{
    // Clips only when the view is visible and the current pass's camera draws it.
    const bool clip = _clipping && _visible && (_cameraMask & context.cameraFlag);
    // The clip's own commands go with the view's global z order, as its content does.
    GlobalZScope globalZ(context, getGlobalZOrder());
    // Declared after globalZ and therefore destroyed before it, so the clip also ends within that
    // z scope. It needs the view's full transform, whereas Layout::visit takes the parent's.
    RectClip scope(context, this, parentTransform.concat(getNodeToParentTransform()), _contentSize, clip);
    Layout::visit(context, parentTransform, parentOpacity, parentColor);
}

// ---- touches -------------------------------------------------------------------------------

bool WidgetScrollView::isTouchInside(const Vec2& surfacePoint) const
{
    return !_clipping || hitTest(touchPointFor(this, surfacePoint));
}

void WidgetScrollView::handlePress(Touch*)
{
    // A press stops a glide where it is, so content does not slide away under the finger.
    _tween.cancel();
    _dragging = false;
}

void WidgetScrollView::handleMove(Touch* touch)
{
    // Both points are mapped to the view's plane and space before subtracting, so the content
    // keeps up with the finger when the view is scaled or seen through another camera.
    Vec2 delta = convertToNodeSpace(touchPointFor(this, touch->getLocation())) -
                 convertToNodeSpace(touchPointFor(this, touch->getPreviousLocation()));
    if (_direction == Direction::VERTICAL || _direction == Direction::NONE)
        delta.x = 0.f;
    if (_direction == Direction::HORIZONTAL || _direction == Direction::NONE)
        delta.y = 0.f;
    if (touch->getLocation().distance(touch->getStartLocation()) > DRAG_THRESHOLD)
        _dragging = true;
    Vec2 next = _inner->getPosition() + delta;
    const Vec2 inside = clamp(next);
    if (!_bounce) {
        next = inside;
    } else if (next != inside) {
        // Past an edge the content follows the finger at half speed.
        next = _inner->getPosition() + delta * 0.5f;
    }
    _inner->setPosition(next);
}

void WidgetScrollView::handleRelease()
{
    _dragging = false;
    const Vec2 inside = clamp(_inner->getPosition());
    // Only content left outside its range needs a glide; inside it, scrolling stops at the
    // release.
    if (inside != _inner->getPosition())
        _tween.start(_inner->getPosition(), inside, BOUNCE_BACK_TIME, true);
}

bool WidgetScrollView::onTouchBegan(Touch* touch, Event* event)
{
    // Runs first because a touch the base class refuses must not stop a glide.
    if (!Widget::onTouchBegan(touch, event))
        return false;
    handlePress(touch);
    return true;
}

void WidgetScrollView::onTouchMoved(Touch* touch, Event* event)
{
    handleMove(touch);
    Widget::onTouchMoved(touch, event);
}

void WidgetScrollView::onTouchEnded(Touch* touch, Event* event)
{
    // Done before the base call, whose callbacks may release the view; nothing here touches it
    // afterwards.
    handleRelease();
    Widget::onTouchEnded(touch, event);
}

void WidgetScrollView::onTouchCancelled(Touch* touch, Event* event)
{
    handleRelease();
    Widget::onTouchCancelled(touch, event);
}

void WidgetScrollView::interceptTouchEvent(int eventType, Widget* sender, Touch* touch)
{
    switch (static_cast<TouchEventType>(eventType)) {
    case TouchEventType::BEGAN: handlePress(touch); break;
    case TouchEventType::MOVED:
        handleMove(touch);
        // Below the drag threshold the widget keeps its press, so a slightly unsteady tap still
        // clicks. Past it, the press is cancelled and the release reports CANCELED.
        if (_dragging && sender)
            sender->cancelPress();
        break;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED: handleRelease(); break;
    }
}

} // namespace eng::ui
