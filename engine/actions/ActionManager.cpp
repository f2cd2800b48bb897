/*
 * Keeps running actions grouped by target in a list that fixes the stepping order, with a map from
 * target to list entry for lookup. While update() walks the list, removals only null a slot or
 * flag an entry, so the indexes and iterators in use stay valid, and sweep() closes the gaps
 * afterwards. Outside a pass, compact() or detachEntry() tidies up at once. References to drop are
 * collected in a vector and released last, directly or by way of _pendingRelease when a pass is
 * running.
 */
#include "engine/actions/ActionManager.h"

#include "engine/2d/Node.h"
#include "engine/actions/Action.h"
#include "engine/base/Log.h"

namespace eng {

namespace {
constexpr const char* kLogTag = "Action";
}  // namespace

ActionManager::ActionManager() = default;

// Clears the back pointer of each action, since others may still hold it and addAction() refuses
// an action whose _manager is set. Neither stop() nor cancel() is called here.
ActionManager::~ActionManager() {
    std::vector<Ref*> released;
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
        for (Action* a : it->actions) {
            if (!a) continue;
            a->_manager = nullptr;
            released.push_back(a);
        }
        released.push_back(it->target);
    }
    _entries.clear();
    _byTarget.clear();
    released.insert(released.end(), _pendingRelease.begin(), _pendingRelease.end());
    _pendingRelease.clear();
    releaseAll(released);
}

void ActionManager::releaseAll(std::vector<Ref*>& objects) {
    // Swap out first: a release may re-enter and collect more objects elsewhere.
    std::vector<Ref*> now;
    now.swap(objects);
    for (Ref* r : now) r->release();
}

void ActionManager::releaseNowOrAfterPass(std::vector<Ref*>& objects) {
    if (_updating) {
        _pendingRelease.insert(_pendingRelease.end(), objects.begin(), objects.end());
        objects.clear();
        return;
    }
    releaseAll(objects);
}

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : &*it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        ENG_LOGW(kLogTag, "addAction: %s is null", action ? "target" : "action");
        return;
    }
    if (action->_manager) {
        ENG_LOGE(kLogTag, "addAction: the action (tag %d) is already running; refused", action->getTag());
        return;
    }
    auto found = _byTarget.find(target);
    std::list<Entry>::iterator it;
    // A new entry goes to the end of the list and holds one reference to the target, however many
    // actions follow. An entry whose slots were all nulled in this pass is still in the map and is
    // reused.
    if (found == _byTarget.end()) {
        Entry e;
        e.target = target;
        e.paused = paused;
        target->retain();
        it = _entries.insert(_entries.end(), std::move(e));
        _byTarget.emplace(target, it);
    } else {
        it = found->second;
    }
    action->retain();
    action->_manager = this;
    // Stamped with the running pass, so the pass that adds it does not also step it.
    action->_addedInPass = _updating ? _pass : 0;
    it->actions.push_back(action);
    // Started last, when the action already sits in its slot and points to this manager, so code
    // run by the start can find or remove it.
    action->startWithTarget(target);
}

void ActionManager::detachSlot(Entry& entry, size_t index, std::vector<Ref*>& released) {
    Action* a = entry.actions[index];
    if (!a) return;
    // The slot and the back pointer are cleared before cancel(), so a nested removeAction() for
    // the same action returns at its first check.
    entry.actions[index] = nullptr;
    a->_manager = nullptr;
    a->cancel();
    released.push_back(a);
    _dirty = true;
}

void ActionManager::detachEntry(std::list<Entry>::iterator it, std::vector<Ref*>& released) {
    for (size_t i = 0; i < it->actions.size(); ++i) detachSlot(*it, i, released);
    // The map forgets the target at once, even during a pass. A later addAction() for it then
    // builds a new entry while the old one waits, flagged, for the sweep.
    _byTarget.erase(it->target);
    if (_updating) {
        // The pass may be stepping this target: the entry (and its reference) stays until the sweep.
        it->removed = true;
        _dirty = true;
    } else {
        released.push_back(it->target);
        _entries.erase(it);
    }
}

void ActionManager::compact(std::list<Entry>::iterator it, std::vector<Ref*>& released) {
    if (_updating) return;  // the sweep after the pass does it
    auto& v = it->actions;
    size_t out = 0;
    // Closes the gaps in place and keeps the order of the actions: [A, null, B] becomes [A, B]
    // with out = 2.
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i]) v[out++] = v[i];
    v.resize(out);
    if (v.empty()) {
        _byTarget.erase(it->target);
        released.push_back(it->target);
        _entries.erase(it);
    }
}

void ActionManager::sweep(std::vector<Ref*>& released) {
    // Without a nulled slot or a flagged entry since the last sweep there is nothing to drop, and
    // the walk is saved.
    if (!_dirty) return;
    _dirty = false;
    for (auto it = _entries.begin(); it != _entries.end();) {
        auto& v = it->actions;
        size_t out = 0;
        for (size_t i = 0; i < v.size(); ++i)
            if (v[i]) v[out++] = v[i];
        v.resize(out);
        if (it->removed || v.empty()) {
            // A removed entry left the map in detachEntry(), and its target may have gained a new
            // entry since. Erasing by target here would unlink that new entry.
            if (!it->removed) _byTarget.erase(it->target);
            released.push_back(it->target);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

void ActionManager::removeAllActions() {
    std::vector<Ref*> released;
    for (auto it = _entries.begin(); it != _entries.end();) {
        // Taken beforehand, because outside a pass detachEntry() erases the entry that `it` points
        // to.
        auto next = std::next(it);
        if (!it->removed) detachEntry(it, released);
        it = next;
    }
    releaseNowOrAfterPass(released);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto found = _byTarget.find(target);
    if (found == _byTarget.end()) return;
    std::vector<Ref*> released;
    detachEntry(found->second, released);
    releaseNowOrAfterPass(released);
}

void ActionManager::removeAction(Action* action) {
    // _manager is cleared as soon as an action leaves its slot, so a finished or already removed
    // action is ignored here.
    if (!action || action->_manager != this) return;
    std::vector<Ref*> released;
    auto tryEntry = [&](std::list<Entry>::iterator it) {
        for (size_t i = 0; i < it->actions.size(); ++i) {
            if (it->actions[i] == action) {
                detachSlot(*it, i, released);
                compact(it, released);
                return true;
            }
        }
        return false;
    };
    // The original target leads straight to the entry; the whole list is searched only when that
    // lookup does not find the action.
    auto found = _byTarget.find(action->getOriginalTarget());
    bool done = found != _byTarget.end() && tryEntry(found->second);
    if (!done) {
        for (auto it = _entries.begin(); it != _entries.end() && !done; ++it)
            if (!it->removed) done = tryEntry(it);
    }
    releaseNowOrAfterPass(released);
}

void ActionManager::removeActionByTag(int tag, Node* target) { removeByTag(tag, target, false); }

void ActionManager::removeAllActionsByTag(int tag, Node* target) { removeByTag(tag, target, true); }

void ActionManager::removeByTag(int tag, Node* target, bool all) {
    auto found = _byTarget.find(target);
    if (found == _byTarget.end()) return;
    std::vector<Ref*> released;
    auto it = found->second;
    bool hit = false;
    for (size_t i = 0; i < it->actions.size(); ++i) {
        Action* a = it->actions[i];
        if (!a || a->getTag() != tag) continue;
        // Nulls the slot without shifting the others, so the index stays right for the rest of the
        // loop.
        detachSlot(*it, i, released);
        hit = true;
        if (!all) break;
    }
    // Has to wait until the loop is over: compact() moves slots and may erase the entry itself.
    if (hit) compact(it, released);
    releaseNowOrAfterPass(released);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Entry* e = find(target);
    if (!e) return nullptr;
    for (Action* a : e->actions)
        if (a && a->getTag() == tag) return a;
    return nullptr;
}

// Nulled slots can remain until the sweep, so the size of the vector would count too many during a
// pass.
size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* e = find(target);
    if (!e) return 0;
    size_t n = 0;
    for (Action* a : e->actions)
        if (a) ++n;
    return n;
}

// During a pass, a target whose actions have all finished still counts until the sweep, while one
// cleared by removeAllActionsFromTarget() drops out at once.
size_t ActionManager::getNumberOfTargets() const { return _byTarget.size(); }

// A target without an entry has nowhere to keep the flag, so the pause is not remembered; a later
// addAction() goes by its own argument.
void ActionManager::pauseTarget(Node* target) {
    if (Entry* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Entry* e = find(target);
    return e && e->paused;
}

void ActionManager::update(float dt) {
    if (_updating) {
        ENG_LOGE(kLogTag, "update: called from inside an update pass; ignored");
        return;
    }
    _updating = true;
    ++_pass;
    std::vector<Ref*> released;
    // Entries appended during the pass hold only actions stamped with this pass; std::list keeps
    // the iterators valid while callbacks add entries, and removed entries stay until the sweep.
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
        Entry& e = *it;
        if (e.removed || e.paused) continue;
        Node* target = e.target;
        target->retain();
        // Uses an index and reads the size anew each round, because a callback may append to this
        // vector and reallocate it. Slots are not shifted during a pass.
        for (size_t i = 0; i < e.actions.size(); ++i) {
            // Tested before each action, so a callback that pauses or clears the target also holds
            // back the actions after it.
            if (e.removed || e.paused) break;
            Action* a = e.actions[i];
            // Actions added outside a pass carry 0, which cannot match here because _pass is
            // raised before the first step.
            if (!a || a->_addedInPass == _pass) continue;
            a->retain();
            a->step(dt);
            // The step may have removed this action (or all of them); only a still-present,
            // finished action is stopped and dropped here.
            if (i < e.actions.size() && e.actions[i] == a && a->isDone()) {
                a->stop();
                // stop() may run code that removes this action. detachSlot() has then already
                // queued its reference, and queuing it again would release it twice.
                if (i < e.actions.size() && e.actions[i] == a) {
                    e.actions[i] = nullptr;
                    a->_manager = nullptr;
                    released.push_back(a);
                    _dirty = true;
                }
            }
            a->release();
        }
        target->release();  // the entry still holds its own reference until the sweep
    }
    // Cleared before the sweep and the releases, so a destructor that calls back into the manager
    // removes things directly instead of queuing them for a pass that is over.
    _updating = false;
    sweep(released);
    // Joins the references of actions that finished with those removed by callbacks, and empties
    // the queue before the first release can run outside code.
    released.insert(released.end(), _pendingRelease.begin(), _pendingRelease.end());
    _pendingRelease.clear();
    releaseAll(released);
}

}  // namespace eng
