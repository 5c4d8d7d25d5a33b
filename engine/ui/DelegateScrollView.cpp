/*
 * Scrolls a container behind a fixed view by changing the container's position. Touches come from
 * the view's own listener or through interceptTouchEvent, and both routes end in pressAt, dragBy
 * and endDrag. When a drag ends, update carries the motion on, either as a tween or as a glide,
 * and a new press stops both. Offset changes made by these paths go through moveTo, which tells
 * the delegate. Most methods use the container without a check, so initWithViewSize has to run
 * first.
 */
#include "engine/ui/DelegateScrollView.h"

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/render/RectClip.h"
#include "engine/ui/WidgetImage.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// The glide after a fling loses this share of its speed every frame and ends below 1 unit.
constexpr float kGlideKeep = 0.95f;
constexpr float kGlideStop = 1.f;
} // namespace

// Defined here because the header only forward-declares EventListenerTouchOneByOne, which the
// _listener member refers to.
DelegateScrollView::DelegateScrollView() = default;

DelegateScrollView::~DelegateScrollView()
{
    // The listener's callbacks capture this, so it must be gone from the dispatcher before the
    // view is. At shutdown the Director may already have been destroyed.
    if (_listener && Director::exists())
        Director::getInstance()->getEventDispatcher()->removeEventListener(_listener.get());
}

DelegateScrollView* DelegateScrollView::create() { return createAutoreleased<DelegateScrollView>(); }

DelegateScrollView* DelegateScrollView::create(const Size& viewSize, Node* container)
{
    return createAutoreleasedWith<DelegateScrollView>(
        [&](DelegateScrollView* view) { return view->initWithViewSize(viewSize, container); });
}

bool DelegateScrollView::init() { return initWithViewSize(Size(200, 200), nullptr); }

bool DelegateScrollView::initWithViewSize(const Size& viewSize, Node* container)
{
    if (!Layer::init())
        return false;
    setAnchorPoint(Vec2::ZERO);
    // A container must exist from here on, so an empty node is made when the caller gives none.
    setContainer(container ? container : Node::create());
    setViewSize(viewSize);
    setTouchEnabled(true);
    // update drives both the tween and the glide; without it an animated offset would never move.
    scheduleUpdate();
    return true;
}

void DelegateScrollView::setViewSize(const Size& size) { _viewSize = size; }

void DelegateScrollView::setContainer(Node* container)
{
    // Null is ignored, which keeps the rule that a container, once set, is never missing.
    if (!container || container == _container)
        return;
    if (_container)
        Node::removeChild(_container.get(), true);
    _container = container;
    container->setIgnoreAnchorPointForPosition(false);
    container->setAnchorPoint(Vec2::ZERO);
    // The Node versions are called on purpose: this class's addChild would put the container into
    // itself.
    Node::addChild(container, 0);
    Node::setContentSize(container->getContentSize());
}

void DelegateScrollView::setContentSize(const Size& size)
{
    Node::setContentSize(size);
    // There is no container until setContainer has run; a size set before that reaches only the
    // node.
    if (_container)
        _container->setContentSize(size);
}

void DelegateScrollView::setTouchEnabled(bool enabled)
{
    // Asking for the present state does nothing, so a second listener is never registered.
    if (enabled == (_listener != nullptr) || !Director::exists())
        return;
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!enabled) {
        dispatcher->removeEventListener(_listener.get());
        _listener.reset();
        return;
    }
    _listener = EventListenerTouchOneByOne::create();
    // A touch that pressAt accepts is kept from listeners below the view.
    _listener->setSwallowTouches(true);
    _listener->onTouchBegan = [this](Touch* t, Event*) { return pressAt(t); };
    _listener->onTouchMoved = [this](Touch* t, Event*) { dragBy(t, nullptr); };
    _listener->onTouchEnded = [this](Touch*, Event*) { endDrag(); };
    _listener->onTouchCancelled = [this](Touch*, Event*) { endDrag(); };
    dispatcher->addEventListenerWithSceneGraphPriority(_listener.get(), this);
}

// ---- offset --------------------------------------------------------------------------------

Vec2 DelegateScrollView::getContentOffset() const { return _container->getPosition(); }

// With a view 200 wide and a container 500 wide, x is -300 at scale 1 and -50 at scale 0.5. It
// turns positive when the container is smaller than the view.
Vec2 DelegateScrollView::minContainerOffset() const
{
    const Size& size = _container->getContentSize();
    return Vec2(_viewSize.width - size.width * _container->getScaleX(),
                _viewSize.height - size.height * _container->getScaleY());
}

Vec2 DelegateScrollView::clampOffset(const Vec2& offset) const
{
    // With limits -300 and 0, an offset of -350 becomes -300 and one of 20 becomes 0. For a
    // container smaller than the view the lower limit would be positive; taking the smaller of the
    // two limits pins the offset at 0.
    const Vec2 low = minContainerOffset(), high = maxContainerOffset();
    return Vec2(std::max(std::min(low.x, high.x), std::min(high.x, offset.x)),
                std::max(std::min(low.y, high.y), std::min(high.y, offset.y)));
}

void DelegateScrollView::moveTo(const Vec2& offset)
{
    _container->setPosition(offset);
    if (_delegate)
        _delegate->scrollViewDidScroll(this);
}

void DelegateScrollView::setContentOffset(const Vec2& offset, bool animated)
{
    if (animated) {
        setContentOffsetInDuration(offset, ANIMATION_TIME);
        return;
    }
    // A tween or glide still running would otherwise move the container away again on the next
    // update.
    _tween.cancel();
    _gliding = false;
    moveTo(_bounceable ? offset : clampOffset(offset));
}

void DelegateScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds)
{
    _gliding = false;
    // Starts from the present offset, so a call during a running tween goes on from where the
    // container is. The target is clamped now, against the sizes of this moment.
    _tween.start(getContentOffset(), _bounceable ? offset : clampOffset(offset), seconds, false);
}

void DelegateScrollView::update(float dt)
{
    // A tween has priority over a glide, and its steps are not clamped here; the target was
    // settled when it started.
    if (_tween.isRunning()) {
        moveTo(_tween.step(dt));
        return;
    }
    if (!_gliding)
        return;
    const Vec2 offset = getContentOffset() + _velocity;
    const Vec2 inside = clampOffset(offset);
    // Velocity is distance per frame and dt plays no part: a glide moving 10 units in one frame
    // moves 9.5 in the next.
    _velocity *= kGlideKeep;
    if (!_bounceable || _velocity.length() < kGlideStop || offset != inside) {
        _gliding = false;
        moveTo(_bounceable ? offset : inside);
        // Back inside with a bounce.
        if (getContentOffset() != inside)
            _tween.start(getContentOffset(), inside, ANIMATION_TIME, false);
        return;
    }
    moveTo(offset);
}

// ---- children ------------------------------------------------------------------------------

void DelegateScrollView::addChild(Node* child) { _container->addChild(child); }
void DelegateScrollView::addChild(Node* child, int localZOrder) { _container->addChild(child, localZOrder); }
void DelegateScrollView::addChild(Node* child, int localZOrder, int tag)
{
    _container->addChild(child, localZOrder, tag);
}
void DelegateScrollView::addChild(Node* child, int localZOrder, const std::string& name)
{
    _container->addChild(child, localZOrder, name);
}

void DelegateScrollView::removeChild(Node* child, bool cleanup)
{
    // Children normally live in the container, so removal is redirected there. A request to remove
    // the container itself is ignored, as the other methods depend on it.
    if (child && child->getParent() == _container)
        _container->removeChild(child, cleanup);
    else if (child != _container)
        Node::removeChild(child, cleanup);
}

void DelegateScrollView::removeAllChildrenWithCleanup(bool cleanup)
{
    // Empties the container but leaves it attached to the view.
    _container->removeAllChildrenWithCleanup(cleanup);
}

void DelegateScrollView::visit(RenderContext& context, const AffineTransform& parentTransform,
                       uint8_t parentOpacity, const Color3B& parentColor)
{
    // No clip is set when this camera does not draw the view. The two scope objects below must
    // outlive Layer::visit, since their effect covers the drawing done inside it.
    const bool clip = _clipping && _visible && (_cameraMask & context.cameraFlag);
    // Clipped to the part of the screen the view fills, where its touches are taken too.
    // The clip's own commands go with the view's global z order, as its content does.
    GlobalZScope globalZ(context, getGlobalZOrder());
    RectClip scope(context, this, parentTransform.concat(getNodeToParentTransform()), _viewSize, clip, true);
    Layer::visit(context, parentTransform, parentOpacity, parentColor);
}

// ---- touches -------------------------------------------------------------------------------

bool DelegateScrollView::isTouchInside(const Vec2& surfacePoint) const
{
    // Without clipping, content is drawn beyond the view's rectangle, so a touch out there still
    // counts as inside.
    if (!_clipping)
        return true;
    const Vec2 local = convertToNodeSpace(surfacePoint);
    return Rect(0, 0, _viewSize.width, _viewSize.height).containsPoint(local);
}

bool DelegateScrollView::pressAt(Touch* touch)
{
    // A hidden ancestor hides the view as well, so the whole parent chain is checked, not just
    // this node.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    // The view is tested on the design surface, where the player sees the screen: a view seen
    // through a tilted camera takes touches over the whole rectangle it fills there.
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    if (!Rect(0, 0, _viewSize.width, _viewSize.height).containsPoint(local))
        return false;
    // A press catches moving content: the tween and the glide stop where they are. Clearing the
    // velocity keeps an old fling from resuming when the finger lifts.
    _tween.cancel();
    _gliding = false;
    _dragging = true;
    _touchMoved = false;
    _velocity = Vec2::ZERO;
    return true;
}

void DelegateScrollView::dragBy(Touch* touch, ui::Widget* sender)
{
    if (!_dragging)
        return;
    // Moves are measured on the design surface too: the content moves as far as the finger.
    Vec2 delta = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
    if (_direction == Direction::VERTICAL || _direction == Direction::NONE)
        delta.x = 0.f;
    if (_direction == Direction::HORIZONTAL || _direction == Direction::NONE)
        delta.y = 0.f;
    // The distance is taken from the start of the touch and in any direction, so a sideways pull
    // on a vertical view also counts as a drag. Moves before the threshold of 10 are not made up
    // for later.
    if (!_touchMoved && touch->getLocation().distance(touch->getStartLocation()) > DRAG_THRESHOLD)
        _touchMoved = true;
    // Once the touch is a drag, the widget under the finger must not take it as a click. The
    // view's own listener passes no sender.
    if (_touchMoved && sender)
        sender->cancelPress();
    if (!_touchMoved)
        return;
    // The latest move becomes the speed of the glide if the finger lifts now.
    _velocity = delta;
    const Vec2 next = getContentOffset() + delta;
    moveTo(_bounceable ? next : clampOffset(next));
}

void DelegateScrollView::endDrag()
{
    if (!_dragging)
        return;
    _dragging = false;
    // A glide needs a real drag and a last move of at least 1 unit; update takes over from here.
    if (_touchMoved && _velocity.length() >= kGlideStop) {
        _gliding = true;
        return;
    }
    // Also needed after a plain tap: pressAt may have stopped a bounce halfway, leaving the
    // content outside its limits.
    const Vec2 inside = clampOffset(getContentOffset());
    if (inside != getContentOffset())
        _tween.start(getContentOffset(), inside, ANIMATION_TIME, false);
}

// Entry for touches that a widget received first. The result of pressAt is not needed: if it
// refuses the touch, _dragging is not set by it, and dragBy and endDrag do nothing unless a drag
// is on.
void DelegateScrollView::interceptTouchEvent(int eventType, ui::Widget* sender, Touch* touch)
{
    using Type = ui::Widget::TouchEventType;
    switch (static_cast<Type>(eventType)) {
    case Type::BEGAN: pressAt(touch); break;
    case Type::MOVED: dragBy(touch, sender); break;
    case Type::ENDED:
    case Type::CANCELED: endDrag(); break;
    }
}

} // namespace eng
