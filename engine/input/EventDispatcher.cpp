/*
 * Keeps the registered listeners and hands each touch, key or custom event to those that fit.
 * Registering retains a listener and removal releases it. Each dispatch takes a fresh sorted list
 * from ordered(), holds references to its members and walks them until one stops the event or
 * swallows the touch, so callbacks may add or remove listeners on the way. Touches carry extra
 * state: _touches maps an id to its live Touch, and each touch listener remembers the ids it
 * claimed, which decides who hears later moves and ends.
 */
#include "engine/input/EventDispatcher.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

#include <algorithm>
#include <unordered_map>

namespace eng {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create()
{
    return createAutoreleased<EventListenerTouchOneByOne>();
}

EventListenerKeyboard* EventListenerKeyboard::create()
{
    return createAutoreleased<EventListenerKeyboard>();
}

EventListenerCustom* EventListenerCustom::create(const std::string& name,
                                                 std::function<void(EventCustom*)> callback)
{
    return createAutoreleased<EventListenerCustom>(name, std::move(callback));
}

bool EventListenerCustom::init(const std::string& name, std::function<void(EventCustom*)> callback)
{
    _name = name;
    _callback = std::move(callback);
    return true;
}

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    // A listener that is already registered is ignored, which keeps one list entry matched to one
    // retain.
    if (!listener || !node || listener->_registered)
        return;
    listener->retain();
    listener->_registered = true;
    listener->_node = node;
    listener->_fixedPriority = 0;
    // If the node is not running yet, its listener starts paused and hears nothing until
    // resumeEventListenersForTarget clears the flag.
    listener->_paused = !node->isRunning();
    listener->_order = ++_nextOrder;
    _listeners.push_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority)
{
    if (!listener || priority == 0 || listener->_registered)
        return;
    listener->retain();
    listener->_registered = true;
    listener->_node = nullptr;
    listener->_fixedPriority = priority;
    listener->_paused = false;
    listener->_order = ++_nextOrder;
    _listeners.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    auto it = std::find(_listeners.begin(), _listeners.end(), listener);
    if (it == _listeners.end())
        return;
    _listeners.erase(it);
    listener->_registered = false;
    listener->_node = nullptr;
    // Comes last, since it may drop the final reference and destroy the listener.
    listener->release();
}

namespace {
bool inSubtree(const Node* node, const Node* root)
{
    for (; node; node = node->getParent())
        if (node == root)
            return true;
    return false;
}
} // namespace

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive)
{
    // Collected first because removeEventListener erases from _listeners, which would invalidate
    // the iterators of a loop over it.
    std::vector<EventListener*> doomed;
    for (auto* l : _listeners)
        if (l->_node && (l->_node == node || (recursive && inSubtree(l->_node, node))))
            doomed.push_back(l);
    for (auto* l : doomed)
        removeEventListener(l);
}

void EventDispatcher::removeAllEventListeners()
{
    auto all = _listeners;
    for (auto* l : all)
        removeEventListener(l);
    // Nobody is left to claim the touches under way.
    _touches.clear();
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive)
{
    for (auto* l : _listeners)
        if (l->_node && (l->_node == node || (recursive && inSubtree(l->_node, node))))
            l->_paused = true;
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive)
{
    for (auto* l : _listeners)
        if (l->_node && (l->_node == node || (recursive && inSubtree(l->_node, node))))
            l->_paused = false;
}

namespace {
// The nodes from the running scene down to the node; empty when the node is not in that scene.
std::vector<const Node*> chainFromScene(const Node* node, const Scene* scene)
{
    std::vector<const Node*> chain;
    for (const Node* n = node; n; n = n->getParent())
        chain.push_back(n);
    if (!scene || chain.back() != scene)
        return {};
    std::reverse(chain.begin(), chain.end());
    return chain;
}

size_t indexAmongChildren(const Node* parent, const Node* child)
{
    const auto& children = parent->getChildren();
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i].get() == child)
            return i;
    return children.size();
}

// Where a node is drawn among its children: after those of the leading run with negative z.
size_t ownSlot(const Node* parent)
{
    const auto& children = parent->getChildren();
    // Stops at the first child whose z is 0 or more: -2, -1, 0, 3 gives slot 2, and a list without
    // negative z gives 0.
    size_t i = 0;
    while (i < children.size() && children[i]->getLocalZOrder() < 0)
        ++i;
    return i;
}

// Whether the node at the end of chain `a` is drawn after the one at the end of chain `b` (both
// from the scene; distinct nodes). A node is drawn after its children of the leading negative-z
// run and before the others; siblings in the order of their parent's list.
bool drawnAfter(const std::vector<const Node*>& a, const std::vector<const Node*>& b)
{
    size_t i = 0;
    // Skips the shared ancestors. Both chains begin with the scene, so i ends at 1 or more and a[i
    // - 1] is the deepest common node. For scene, A, B and scene, A, C it stops at 2, with A as
    // parent.
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    const Node* parent = a[i - 1];
    // The ancestor a covers b only if the branch leading to b lies in the negative-z run. With
    // children at z -1 and 0 the slot is 1, so the branch at index 0 is beneath a and the one at
    // index 1 above it.
    if (i == a.size()) // a holds b
        return indexAmongChildren(parent, b[i]) < ownSlot(parent);
    if (i == b.size()) // b holds a
        return indexAmongChildren(parent, a[i]) >= ownSlot(parent);
    return indexAmongChildren(parent, a[i]) > indexAmongChildren(parent, b[i]);
}
} // namespace

std::vector<EventListener*> EventDispatcher::ordered(int type) const
{
    std::vector<EventListener*> fixedLow, fixedHigh, graph;
    for (auto* l : _listeners) {
        if (static_cast<int>(l->getType()) != type)
            continue;
        if (l->_node)
            graph.push_back(l);
        else if (l->_fixedPriority < 0)
            fixedLow.push_back(l);
        else
            fixedHigh.push_back(l);
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        // std::sort does not keep equal elements in their old order, so _order settles ties: the
        // listener registered earlier goes first.
        return a->_fixedPriority != b->_fixedPriority ? a->_fixedPriority < b->_fixedPriority
                                                      : a->_order < b->_order;
    };
    std::sort(fixedLow.begin(), fixedLow.end(), byPriority);
    std::sort(fixedHigh.begin(), fixedHigh.end(), byPriority);

    // Scene-graph listeners, the node drawn last first; only the paths of their own nodes are
    // walked, not the whole scene.
    const Scene* scene = graph.empty() ? nullptr : Director::getInstance()->getRunningScene();
    std::unordered_map<const EventListener*, std::vector<const Node*>> chains;
    for (const EventListener* l : graph)
        chains[l] = chainFromScene(l->_node, scene);
    // Listeners with empty chains must go before the sort, because drawnAfter reads the node
    // before the first difference and needs the scene at the front of both chains.
    std::erase_if(graph, [&](const EventListener* l) { return chains[l].empty(); });
    std::sort(graph.begin(), graph.end(), [&](const EventListener* a, const EventListener* b) {
        // Listeners on one node have equal chains, which drawnAfter cannot rank; the one
        // registered later goes first.
        if (a->_node == b->_node)
            return a->_order > b->_order;
        return drawnAfter(chains[a], chains[b]);
    });

    std::vector<EventListener*> all;
    all.reserve(fixedLow.size() + graph.size() + fixedHigh.size());
    all.insert(all.end(), fixedLow.begin(), fixedLow.end());
    all.insert(all.end(), graph.begin(), graph.end());
    all.insert(all.end(), fixedHigh.begin(), fixedHigh.end());
    return all;
}

void EventDispatcher::dispatchTouch(EventTouch::EventCode code, int id, const Vec2& location)
{
    RefPtr<Touch> touch;
    if (code == EventTouch::EventCode::BEGAN) {
        touch = RefPtr<Touch>(new Touch());
        touch->release(); // the handle holds the only reference
        touch->begin(id, location);
        _touches[id] = touch;
    } else {
        auto it = _touches.find(id);
        // A move, end or cancel for an id that is not being tracked goes nowhere.
        if (it == _touches.end())
            return;
        touch = it->second;
        touch->moveTo(location);
        // Forgotten before the listeners run; the local handle keeps the touch alive until the
        // dispatch is over.
        if (code != EventTouch::EventCode::MOVED)
            _touches.erase(it);
    }
    EventTouch event(code, touch.get());
    dispatchTouchEvent(event, touch.get());
}

void EventDispatcher::dispatchTouchEvent(EventTouch& event, Touch* touch)
{
    if (!_enabled)
        return;
    const auto code = event.getEventCode();
    const int id = touch->getId();
    // Each handle holds a reference, so a listener removed by an earlier callback stays valid
    // until the loop ends, and the _registered check passes it over.
    std::vector<RefPtr<EventListener>> listeners;
    for (auto* l : ordered(static_cast<int>(EventListener::Type::TouchOneByOne)))
        listeners.emplace_back(l);

    for (auto& handle : listeners) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(handle.get());
        if (!l->_registered)
            continue;
        auto claimedAt = std::find(l->_claimed.begin(), l->_claimed.end(), id);
        const bool claimed = claimedAt != l->_claimed.end();
        event.setCurrentTarget(l->_node);
        if (code == EventTouch::EventCode::BEGAN) {
            if (!l->isEnabled() || l->_paused || !l->onTouchBegan)
                continue;
            if (!l->onTouchBegan(touch, &event)) {
                // Not claimed: the touch goes on unless the listener stopped it.
                if (event.isStopped())
                    break;
                continue;
            }
            // onTouchBegan may have removed this very listener, which then records no claim and
            // does not swallow either.
            if (l->_registered)
                l->_claimed.push_back(id);
        } else {
            if (!claimed)
                continue;
            // The claim is dropped even if the listener is disabled or paused and gets no call.
            // claimedAt is still valid, as no callback has run since the search.
            if (code != EventTouch::EventCode::MOVED)
                l->_claimed.erase(claimedAt);
            auto& callback = code == EventTouch::EventCode::MOVED   ? l->onTouchMoved
                             : code == EventTouch::EventCode::ENDED ? l->onTouchEnded
                                                                    : l->onTouchCancelled;
            if (callback && l->isEnabled() && !l->_paused) {
                // Runs a copy, so the callback may replace or clear its own slot without
                // destroying the function being executed.
                auto copy = callback;
                copy(touch, &event);
            }
        }
        // Listeners that did not claim the touch have left through continue, so swallowing takes
        // effect only for a claimed one.
        if (event.isStopped() || (l->_registered && l->_swallow))
            break;
    }
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed)
{
    if (!_enabled)
        return;
    EventKeyboard event(key, pressed);
    std::vector<RefPtr<EventListener>> listeners;
    for (auto* l : ordered(static_cast<int>(EventListener::Type::Keyboard)))
        listeners.emplace_back(l);
    for (auto& handle : listeners) {
        auto* l = static_cast<EventListenerKeyboard*>(handle.get());
        // Tested right before the call, not when the list is built, so a change made by an earlier
        // callback takes effect within the same key event.
        if (!l->_registered || !l->isEnabled() || l->_paused)
            continue;
        event.setCurrentTarget(l->_node);
        auto callback = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (callback)
            callback(key, &event);
        if (event.isStopped())
            break;
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* data)
{
    if (!_enabled)
        return;
    EventCustom event(name, data);
    std::vector<RefPtr<EventListener>> listeners;
    for (auto* l : ordered(static_cast<int>(EventListener::Type::Custom)))
        listeners.emplace_back(l);
    for (auto& handle : listeners) {
        auto* l = static_cast<EventListenerCustom*>(handle.get());
        // The list holds custom listeners of every name, so the name is matched here. An empty
        // callback is passed over, since calling an empty std::function throws.
        if (!l->_registered || !l->isEnabled() || l->_paused || l->_name != name || !l->_callback)
            continue;
        event.setCurrentTarget(l->_node);
        auto callback = l->_callback;
        callback(&event);
        if (event.isStopped())
            break;
    }
}

} // namespace eng
