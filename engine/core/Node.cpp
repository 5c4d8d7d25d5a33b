/*
 * Keeps a tree of nodes in which a parent holds references to its children, sorted by local z
 * order, and each child has a bare pointer back. Entering and leaving pass down the tree and
 * switch timers, actions and listeners on and off in the director's managers, which file them
 * under the node as target. visit() walks down the same tree to draw, combining transform, opacity
 * and colour on the way, while the world-space and displayed-value getters climb the parent links
 * instead. Hooks may change the tree during a walk, so the enter and exit walks go over copies of
 * the child list.
 */
#include "engine/core/Node.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
unsigned long gOrderOfArrival = 0;

Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
ActionManager* actions() { return Director::getInstance()->getActionManager(); }
} // namespace

Node::Node() = default;

Node* Node::create() { return createAutoreleased<Node>(); }

Node::~Node()
{
    // A child that someone else still retains outlives this node and must not keep a pointer to
    // it.
    for (const auto& child : _children)
        child->_parent = nullptr;
    _children.clear();
    // The managers know this node by its address, so it has to be struck off before the memory
    // goes. The test keeps a dying node from creating a director just for that.
    if (Director::exists()) {
        actions()->forgetTarget(this);
        scheduler()->forgetTarget(this);
        Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    }
}

// ---- children --------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder)
{
    // A child that already has a parent is refused, not moved: remove it from the old parent
    // first.
    if (!child || child->_parent || child == this)
        return;
    insertChild(child, localZOrder);
    if (_running) {
        child->onEnter();
        // Added while this node is still entering: its own finish reaches the child later.
        if (_transitionFinished)
            child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag)
{
    if (!child)
        return;
    // Set before the child is added, so its onEnter hook can already read the tag.
    child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (!child)
        return;
    child->setName(name);
    addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder)
{
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = ++gOrderOfArrival;
    child->_parent = this;
    // Finds the first child with a higher order, so equals stay in order of arrival: adding 0 to
    // -1, 0, 0, 5 puts the new child just before the 5. visit() relies on this sorting.
    auto at = std::upper_bound(_children.begin(), _children.end(), localZOrder,
                               [](int z, const RefPtr<Node>& n) { return z < n->_localZOrder; });
    _children.insert(at, RefPtr<Node>(child));
}

Node* Node::getChildByTag(int tag) const
{
    for (const auto& child : _children)
        if (child->_tag == tag)
            return child.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    for (const auto& child : _children)
        if (child->_name == name)
            return child.get();
    return nullptr;
}

Scene* Node::getScene() const
{
    const Node* node = this;
    while (node->_parent)
        node = node->_parent;
    // The topmost node need not be a scene; a subtree that is not in one gives null.
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (_parent)
        _parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup)
{
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end())
        detachChild(static_cast<size_t>(it - _children.begin()), cleanup);
}

void Node::detachChild(size_t index, bool cleanup)
{
    Node* child = _children[index].get();
    // The child may be running the callback that removes it: keep it alive to the frame's end.
    child->retain();
    child->autorelease();
    // The child leaves while its parent pointer still stands, so its exit hooks can look up the
    // tree. A parent that is not running never entered the child, so there is nothing to leave.
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup)
        child->cleanup();
    // The hooks may have added or removed siblings, which makes the index stale, or removed this
    // very child; hence the second search.
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end())
        _children.erase(it);
    child->_parent = nullptr;
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup)
{
    if (Node* child = getChildByName(name))
        removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    // The size is read afresh on each round, because exit hooks can change the list.
    while (!_children.empty())
        detachChild(_children.size() - 1, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder)
{
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end())
        return;
    // Holds the child while it is out of the list, which may own the only reference. The child
    // does not exit or enter again, but it goes behind its new equals, even when the order is
    // unchanged.
    const RefPtr<Node> kept = std::move(*it);
    _children.erase(it);
    insertChild(kept.get(), localZOrder);
}

void Node::setLocalZOrder(int z)
{
    // The parent has to move the child in its sorted list; writing the field alone would leave the
    // list out of order.
    if (_parent)
        _parent->reorderChild(this, z);
    else
        _localZOrder = z;
}

// ---- transform -------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) { _position = position; }

void Node::setNormalizedPosition(const Vec2& fraction)
{
    // Worked out once from the parent's present size and not followed later: (0.5, 0.25) in a 720
    // x 1280 parent gives (360, 320). Without a parent the result is (0, 0), so add the node
    // first.
    const Size parentSize = _parent ? _parent->getContentSize() : Size::ZERO;
    setPosition(Vec2(fraction.x * parentSize.width, fraction.y * parentSize.height));
}

void Node::setAnchorPoint(const Vec2& anchor) { _anchorPoint = anchor; }

void Node::setContentSize(const Size& size) { _contentSize = size; }

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY)
{
    _scaleX = scaleX;
    _scaleY = scaleY;
}

void Node::setScaleX(float scaleX) { setScale(scaleX, _scaleY); }

void Node::setScaleY(float scaleY) { setScale(_scaleX, scaleY); }

void Node::setRotation(float degrees) { _rotation = degrees; }

void Node::setPosition3D(const Vec3& position)
{
    setPosition(Vec2(position.x, position.y));
    _positionZ = position.z;
}

float Node::getWorldPositionZ() const
{
    float z = _positionZ;
    // Each ancestor scales the height gathered so far, then adds its own: a node at 10 in a parent
    // at 5 with z scale 2 stands at 5 + 2 * 10 = 25.
    for (const Node* p = _parent; p; p = p->_parent)
        z = p->_positionZ + p->_scaleZ * z;
    return z;
}

AffineTransform Node::getNodeToParentTransform() const
{
    // Rotation is clockwise in degrees, so it turns by -rotation in the usual y-up sense.
    const float radians = -_rotation * 3.14159265358979f / 180.f;
    const float c = std::cos(radians), s = std::sin(radians);
    const Vec2 anchor = getAnchorPointInPoints();
    AffineTransform t;
    // The columns a, b and c, d are where the node's x and y axes land. At rotation 90 and scale
    // 1, c is 0 and s is -1, so the point (1, 0) goes to (0, -1): clockwise with y up.
    t.a = c * _scaleX;
    t.b = s * _scaleX;
    t.c = -s * _scaleY;
    t.d = c * _scaleY;
    // Scale and rotation turn about the anchor. Normally the anchor sits at the position; a node
    // that ignores its anchor for positioning keeps its unscaled origin there instead.
    Vec2 origin = _ignoreAnchor ? _position + anchor : _position;
    // Takes off the turned and scaled anchor, so that the anchor itself lands on the chosen point.
    // With scale 2, anchor (50, 50) and position (100, 100), the origin becomes (0, 0) and the
    // anchor maps to (100, 100). A node that ignores its anchor gets origin (50, 50) and its
    // anchor at (150, 150).
    origin.x -= t.a * anchor.x + t.c * anchor.y;
    origin.y -= t.b * anchor.x + t.d * anchor.y;
    t.tx = origin.x;
    t.ty = origin.y;
    return t;
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }

AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform t = getNodeToParentTransform();
    // The parent goes on the left: a point passes through the node's own transform first and the
    // root's last. visit() multiplies in the same order.
    for (const Node* p = _parent; p; p = p->_parent)
        t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    // Measured from the anchor, not from the node's own origin; convertToWorldSpaceAR() adds the
    // same offset back.
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const
{
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2::ZERO;
}

Rect Node::getBoundingBox() const
{
    // In the parent's space and for this node's own content size alone: children that stick out
    // are not counted.
    return getNodeToParentTransform().applyToRect(Rect(0, 0, _contentSize.width, _contentSize.height));
}

// ---- display ---------------------------------------------------------------------------------

uint8_t Node::getDisplayedOpacity() const
{
    unsigned value = _opacity;
    // Climbs until a node does not cascade; that node's own value still counts, but nothing above
    // it does. Division drops the fraction: 128 under a parent of 128 gives 16384 / 255 = 64.
    for (const Node* n = this; n->_parent && n->_cascadeOpacity; n = n->_parent)
        value = value * n->_parent->_opacity / 255;
    return static_cast<uint8_t>(value);
}

Color3B Node::getDisplayedColor() const
{
    Color3B c = _color;
    for (const Node* n = this; n->_parent && n->_cascadeColor; n = n->_parent) {
        const Color3B& p = n->_parent->_color;
        c = Color3B(static_cast<uint8_t>(c.r * p.r / 255), static_cast<uint8_t>(c.g * p.g / 255),
                    static_cast<uint8_t>(c.b * p.b / 255));
    }
    return c;
}

void Node::setCameraMask(unsigned short mask, bool applyChildren)
{
    _cameraMask = mask;
    // Reaches the children present now; one added later keeps its own mask.
    if (applyChildren)
        for (const auto& child : _children)
            child->setCameraMask(mask, true);
}

void Node::setUserObject(Ref* object) { _userObject = object; }

// ---- lifecycle -------------------------------------------------------------------------------

void Node::onEnter()
{
    // Set before the hook, so that a child the hook adds enters at once through addChild().
    _running = true;
    _transitionFinished = false;
    // Children the hook adds have entered already, and those it removes must not enter.
    const auto children = _children;
    if (_onEnter)
        _onEnter();
    // The copy also keeps removed children alive during the loop, and the parent test skips them.
    for (const auto& child : children)
        if (child->_parent == this)
            child->onEnter();
    // Comes last, so this node's paused timers, actions and listeners start only after its
    // children have entered.
    resume();
}

void Node::onEnterTransitionDidFinish()
{
    _transitionFinished = true;
    // Copied after the flag is set but before the hook: a child added by the hook gets its finish
    // from addChild() and, not being in the copy, does not get a second one here.
    const auto children = _children;
    if (_onEnterTransitionDidFinish)
        _onEnterTransitionDidFinish();
    for (const auto& child : children)
        if (child->_parent == this)
            child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart()
{
    const auto children = _children;
    for (const auto& child : children)
        child->onExitTransitionDidStart();
}

void Node::onExit()
{
    // The hook runs while the node still counts as running; its timers, actions and listeners stop
    // right after it, before the children leave.
    if (_onExit)
        _onExit();
    pause();
    _running = false;
    const auto children = _children;
    for (const auto& child : children)
        child->onExit();
}

void Node::cleanup()
{
    // Event listeners are left alone here; the destructor removes them.
    stopAllActions();
    unscheduleAllCallbacks();
    for (const auto& child : _children)
        child->cleanup();
}

// ---- actions ---------------------------------------------------------------------------------

Action* Node::runAction(Action* action)
{
    if (!action)
        return nullptr;
    // On a node that is not running the action is added paused, and the resume() in onEnter() sets
    // it going. Timers and updates are scheduled by the same rule.
    actions()->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() { actions()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { actions()->removeAction(action); }

void Node::stopActionByTag(int tag) { actions()->removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) { actions()->removeAllActionsByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return actions()->getActionByTag(tag, this); }

size_t Node::getNumberOfRunningActions() const
{
    return actions()->getNumberOfRunningActionsInTarget(this);
}

size_t Node::getNumberOfRunningActionsByTag(int tag) const
{
    return actions()->getNumberOfRunningActionsInTargetByTag(this, tag);
}

// ---- scheduling ------------------------------------------------------------------------------

void Node::scheduleUpdateWithPriority(int priority)
{
    // The lambda holds a bare pointer and does not keep the node alive; the destructor's
    // forgetTarget() call is what ends the tie.
    scheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, priority, !_running, this);
}

void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(Scheduler::Callback callback, const std::string& key)
{
    schedule(std::move(callback), 0.f, Scheduler::REPEAT_FOREVER, 0.f, key);
}

void Node::schedule(Scheduler::Callback callback, float interval, const std::string& key)
{
    schedule(std::move(callback), interval, Scheduler::REPEAT_FOREVER, 0.f, key);
}

void Node::schedule(Scheduler::Callback callback, float interval, unsigned repeat, float delay,
                    const std::string& key)
{
    scheduler()->schedule(std::move(callback), this, interval, repeat, delay, !_running, key, this);
}

void Node::scheduleOnce(Scheduler::Callback callback, float delay, const std::string& key)
{
    schedule(std::move(callback), 0.f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const
{
    return scheduler()->isScheduled(key, const_cast<Node*>(this));
}

void Node::unscheduleAllCallbacks() { scheduler()->unscheduleAllForTarget(this); }

void Node::pause()
{
    // Acts on this node alone. Children are paused on leaving because onExit() visits each of
    // them.
    pauseSchedulerAndActions();
    Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume()
{
    resumeSchedulerAndActions();
    Director::getInstance()->getEventDispatcher()->resumeEventListenersForTarget(this);
}

void Node::pauseSchedulerAndActions()
{
    scheduler()->pauseTarget(this);
    actions()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions()
{
    scheduler()->resumeTarget(this);
    actions()->resumeTarget(this);
}

// ---- drawing ---------------------------------------------------------------------------------

void Node::visit(RenderContext& context, const AffineTransform& parentTransform,
                 uint8_t parentOpacity, const Color3B& parentColor)
{
    // Returning here hides the whole subtree, not just this node.
    if (!_visible)
        return;
    // A raised node and its subtree are seen as the camera sees the plane at their height.
    DepthScope depth(context, _positionZ, _scaleZ);
    // Both scopes last until visit() returns, so they cover the node's own drawing and its
    // children's.
    GlobalZScope globalZ(context, _globalZOrder);
    const AffineTransform transform = parentTransform.concat(getNodeToParentTransform());
    // A node that does not cascade starts afresh: its own opacity, not the parent's product, is
    // what it draws with and hands to its children. Colour follows the same rule with its own
    // switch.
    const uint8_t opacity =
        _cascadeOpacity ? static_cast<uint8_t>(unsigned(_opacity) * parentOpacity / 255) : _opacity;
    const Color3B color =
        _cascadeColor ? Color3B(static_cast<uint8_t>(_color.r * parentColor.r / 255),
                                static_cast<uint8_t>(_color.g * parentColor.g / 255),
                                static_cast<uint8_t>(_color.b * parentColor.b / 255))
                      : _color;
    // One index runs through both loops. Children below zero are drawn under the node and the rest
    // over it: with orders -2, -1, 0, 3 the sequence is -2, -1, the node, 0, 3.
    size_t i = 0;
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i)
        _children[i]->visit(context, transform, opacity, color);
    // The mask holds back this node's own drawing only; the children are visited anyway and test
    // their own masks.
    if (_cameraMask & context.cameraFlag)
        draw(context, transform, opacity, color);
    for (; i < _children.size(); ++i)
        _children[i]->visit(context, transform, opacity, color);
}

void Node::draw(RenderContext&, const AffineTransform&, uint8_t, const Color3B&) {}

} // namespace eng
