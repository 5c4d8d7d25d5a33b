#pragma once
// Steps every running action once a frame, in the order the actions were run. An action that is
// done is stopped and dropped; a paused target's actions stand still.

#include "engine/actions/Action.h"
#include "engine/core/Ref.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace eng {

class Node;

class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Retains the action and starts it on the target. `paused` applies to a target the manager
    // does not know yet (no running action, never paused). A removed action is stopped first.
    // An action the manager still holds is restarted in its slot (on the new target, if another).
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    // Stops and drops the target's actions; a paused target stays paused for actions run later.
    void removeAllActionsFromTarget(const Node* target);
    // Drops the target's actions and its pause state: the target is going away.
    void forgetTarget(const Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActionsInTargetByTag(const Node* target, int tag) const;
    size_t getNumberOfRunningActions() const;
    // Whether the action is still held here (it was added and not yet removed).
    bool containsAction(const Action* action) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct TargetState {
        size_t count = 0;
        bool paused = false;
    };
    struct Slot {
        Node* target = nullptr;
        RefPtr<Action> action; // null once removed
        unsigned long firstPass = 0; // the first update pass that steps it
        // The target's entry, read every frame; it lives as long as the target has actions.
        const TargetState* state = nullptr;
    };

    void restart(Slot& slot, Node* target, bool paused);
    const TargetState* countIn(const Node* target, bool paused);
    void countOut(const Node* target);
    // Takes the action out of its slot, stops it (when it still runs) and releases it.
    void drop(size_t index, bool stop = true);
    void compact();

    std::vector<Slot> _slots;
    std::unordered_map<const Node*, TargetState> _targets;
    int _updating = 0;
    unsigned long _pass = 0;
    bool _dirty = false;
};

} // namespace eng
