#pragma once
// Runs the actions of every node, one step per frame (the director calls update(dt)).
//
// Ownership: the manager retains each running action and, while it has actions, its target
// node; both are released when the action ends or is removed (immediately, or at the end of the
// current update pass when removed from inside one).
//
// Re-entrancy: an action's callback may remove its own node, stop any actions, or run new ones
// during update. Target and action stay alive until the step returns; removed entries are
// swept after the pass. An action added during an update pass is first stepped in the next
// pass, so even a 0 s action ends on a later frame than the one that started it.
//
// Pausing is per target: a paused target's actions keep their state and do not advance.

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

namespace eng {

class Action;
class Node;
class Ref;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target`. `paused` applies only when the target has no running actions
    // yet; otherwise the target's current paused state is kept. An action already running
    // (here or on another target) is refused and logged.
    void addAction(Action* action, Node* target, bool paused);

    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    // The first action with this tag on the target.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);

    // The first running action with the tag, or nullptr. Not retained for the caller.
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfTargets() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Entry {
        Node* target = nullptr;        // retained
        std::vector<Action*> actions;  // retained; nullptr marks a removed slot
        bool paused = false;
        bool removed = false;
    };

    Entry* find(const Node* target) const;
    // The target's actions with `tag`: the first one, or all of them.
    void removeByTag(int tag, Node* target, bool all);
    // Takes the action out of its slot; its reference goes into `released`.
    void detachSlot(Entry& entry, size_t index, std::vector<Ref*>& released);
    // Takes every action out of the entry and forgets the target (its reference goes into
    // `released` too, or stays until the sweep while an update pass runs).
    void detachEntry(std::list<Entry>::iterator it, std::vector<Ref*>& released);
    // Outside an update pass: drops empty slots of the entry, and the entry when empty.
    void compact(std::list<Entry>::iterator it, std::vector<Ref*>& released);
    // After an update pass: drops removed slots and empty or removed entries.
    void sweep(std::vector<Ref*>& released);
    // Released last, once the manager's state is consistent again: a release may destroy a
    // node or a callback whose destructor calls back into the manager.
    static void releaseAll(std::vector<Ref*>& objects);
    // releaseAll, or during an update pass, once the pass is over.
    void releaseNowOrAfterPass(std::vector<Ref*>& objects);

    // In order of first use (the order targets are stepped in); stable under removal.
    std::list<Entry> _entries;
    std::unordered_map<const Node*, std::list<Entry>::iterator> _byTarget;
    uint64_t _pass = 0;  // counts update passes; 0 = none yet
    bool _updating = false;
    bool _dirty = false;                // some slot or entry awaits the sweep
    std::vector<Ref*> _pendingRelease;  // dropped during the pass, released after it
};

}  // namespace eng
