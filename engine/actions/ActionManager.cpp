#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/core/Node.h"

#include <algorithm>

namespace eng {

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target)
        return;
    auto held = std::find_if(_slots.begin(), _slots.end(), [&](const Slot& s) { return s.action == action; });
    if (held != _slots.end()) {
        restart(*held, target, paused);
        return;
    }
    const TargetState* state = countIn(target, paused);
    _slots.push_back({target, action, 0, state});
    action->startWithTarget(target);
}

void ActionManager::restart(Slot& slot, Node* target, bool paused)
{
    // A node that left the scene without cleanup still has its actions here; when it runs one of
    // them again (its enter code replays a timeline), that action starts over in its own slot.
    Action* action = slot.action.get();
    if (slot.target != target) {
        countOut(slot.target);
        slot.state = countIn(target, paused);
        slot.target = target;
    }
    // Restarted during this frame's pass, it waits for the next frame as a newly run action does.
    slot.firstPass = _updating > 0 ? _pass + 1 : 0;
    if (action->getTarget())
        action->stop();
    action->startWithTarget(target);
}

const ActionManager::TargetState* ActionManager::countIn(const Node* target, bool paused)
{
    auto [it, inserted] = _targets.try_emplace(target);
    if (inserted)
        it->second.paused = paused;
    ++it->second.count;
    return &it->second; // entries of an unordered map stay where they are
}

void ActionManager::countOut(const Node* target)
{
    auto it = _targets.find(target);
    if (it != _targets.end() && --it->second.count == 0 && !it->second.paused)
        _targets.erase(it);
}

void ActionManager::drop(size_t index, bool stop)
{
    Slot& slot = _slots[index];
    if (!slot.action)
        return;
    RefPtr<Action> action = std::move(slot.action);
    _dirty = true;
    countOut(slot.target);
    // Stopping tells a sequence in the middle of its step (its call removed the node) not to go
    // on with the actions after it.
    if (stop && action->getTarget())
        action->stop();
    compact();
}

void ActionManager::compact()
{
    if (_updating > 0 || !_dirty)
        return;
    std::erase_if(_slots, [](const Slot& s) { return s.action == nullptr; });
    _dirty = false;
}

void ActionManager::removeAction(Action* action)
{
    for (size_t i = 0; i < _slots.size(); ++i)
        if (_slots[i].action == action) {
            drop(i);
            return;
        }
}

void ActionManager::removeActionByTag(int tag, const Node* target)
{
    for (size_t i = 0; i < _slots.size(); ++i)
        if (_slots[i].action && _slots[i].target == target && _slots[i].action->getTag() == tag) {
            drop(i);
            return;
        }
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target)
{
    for (size_t i = 0; i < _slots.size(); ++i)
        if (_slots[i].action && _slots[i].target == target && _slots[i].action->getTag() == tag)
            drop(i);
}

void ActionManager::removeAllActionsFromTarget(const Node* target)
{
    auto it = _targets.find(target);
    if (it == _targets.end() || it->second.count == 0)
        return;
    for (size_t i = 0; i < _slots.size(); ++i)
        if (_slots[i].action && _slots[i].target == target)
            drop(i);
}

void ActionManager::forgetTarget(const Node* target)
{
    // The node is being destroyed: its actions are dropped without being stopped, since stop()
    // may touch the target.
    for (size_t i = 0; i < _slots.size(); ++i)
        if (_slots[i].action && _slots[i].target == target)
            drop(i, false);
    _targets.erase(target);
}

void ActionManager::removeAllActions()
{
    for (size_t i = 0; i < _slots.size(); ++i)
        drop(i, false);
    _targets.clear();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    for (const Slot& slot : _slots)
        if (slot.action && slot.target == target && slot.action->getTag() == tag)
            return slot.action.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    auto it = _targets.find(target);
    return it == _targets.end() ? 0 : it->second.count;
}

size_t ActionManager::getNumberOfRunningActionsInTargetByTag(const Node* target, int tag) const
{
    return static_cast<size_t>(std::count_if(_slots.begin(), _slots.end(), [&](const Slot& s) {
        return s.action && s.target == target && s.action->getTag() == tag;
    }));
}

size_t ActionManager::getNumberOfRunningActions() const
{
    return static_cast<size_t>(std::count_if(_slots.begin(), _slots.end(),
                                             [](const Slot& s) { return s.action != nullptr; }));
}

bool ActionManager::containsAction(const Action* action) const
{
    return action && std::any_of(_slots.begin(), _slots.end(),
                                 [&](const Slot& s) { return s.action == action; });
}

void ActionManager::pauseTarget(const Node* target)
{
    // Remembered even without actions, so that an action run on a paused node waits too.
    _targets[target].paused = true;
}

void ActionManager::resumeTarget(const Node* target)
{
    auto it = _targets.find(target);
    if (it == _targets.end())
        return;
    it->second.paused = false;
    if (it->second.count == 0)
        _targets.erase(it);
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    auto it = _targets.find(target);
    return it != _targets.end() && it->second.paused;
}

void ActionManager::update(float dt)
{
    ++_updating;
    ++_pass;
    // Actions run during this pass start stepping next frame.
    const size_t n = _slots.size();
    for (size_t i = 0; i < n; ++i) {
        // A copy: the step may remove the target from its parent or stop the action, and both
        // must live until it returns.
        const Slot slot = _slots[i];
        if (!slot.action || slot.firstPass > _pass || slot.state->paused)
            continue;
        RefPtr<Node> target(slot.target);
        slot.action->step(dt);
        if (_slots[i].action == slot.action && slot.action->isDone())
            drop(i);
    }
    --_updating;
    compact();
}

} // namespace eng
