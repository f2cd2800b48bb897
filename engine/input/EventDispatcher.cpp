/*
 * Keeps the registered listeners and delivers touches and keys to them. Each touch start or key
 * builds a fresh ordered list, fixed-priority listeners first and then those of the running scene
 * from the top-most node down, and canReceive() checks each entry again just before its callback.
 * Listeners that claim a touch when it begins are remembered under its id, and only they get its
 * moves and its end. Callbacks may add or remove listeners and end touches, so the loops work on
 * copies and look up shared state again afterwards.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <climits>
#include <unordered_map>

#include "engine/2d/Node.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

namespace eng {

namespace {

constexpr const char* kLogTag = "EventDispatcher";

void collectSubtree(Node* node, std::vector<Node*>* out) {
    out->push_back(node);
    for (Node* c : node->getChildren()) collectSubtree(c, out);
}

// The node, and with `recursive` its whole subtree. Without it only the address is used, so
// the node may be mid-destruction.
std::vector<Node*> nodesFor(Node* target, bool recursive) {
    std::vector<Node*> nodes;
    if (recursive) collectSubtree(target, &nodes);
    else nodes.push_back(target);
    return nodes;
}

// Numbers the nodes of a tree in draw order: negative-z children, the node, the others.
void rankInDrawOrder(Node* node, std::unordered_map<Node*, size_t>* ranks, size_t* counter) {
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) rankInDrawOrder(children[i], ranks, counter);
    auto it = ranks->find(node);
    // Only nodes already in the map get a rank, but the counter moves on for every node.
    if (it != ranks->end()) it->second = *counter;
    ++*counter;
    for (; i < children.size(); ++i) rankInDrawOrder(children[i], ranks, counter);
}

}  // namespace

EventDispatcher::EventDispatcher() = default;

// Drops touches that are still down without calling any cancelled callback.
EventDispatcher::~EventDispatcher() {
    _touches.clear();
    // A copy, because detach() erases from _listeners while it walks the list it was given.
    std::vector<EventListener*> all = _listeners;
    detach(all);
}

// ---- registration ----

void EventDispatcher::addListener(EventListener* listener, Node* node, int priority) {
    if (!listener) {
        ENG_LOGE(kLogTag, "null listener ignored");
        return;
    }
    if (listener->_registered) {
        ENG_LOGE(kLogTag, "listener %p is registered already; ignored", static_cast<void*>(listener));
        return;
    }
    // The dispatcher holds one reference from here until detach() releases it.
    listener->retain();
    listener->_registered = true;
    listener->_node = node;
    listener->_fixedPriority = priority;
    // A new number for each registration. Lists made earlier carry the old one, which is how
    // canReceive() notices a listener that was removed and added again.
    listener->_registration = _nextRegistration++;
    listener->_order = _nextOrder++;
    _listeners.push_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!node) {
        ENG_LOGE(kLogTag, "scene-graph listener without a node ignored");
        return;
    }
    // The priority is not used for these listeners; ordered() sorts them by the draw rank of their
    // node.
    addListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    addListener(listener, nullptr, priority);
}

// Takes all listeners out of the list before it releases any. A release may destroy a listener and
// whatever its callbacks hold, and code run by that may call the dispatcher again, which then
// finds the list complete and consistent.
void EventDispatcher::detach(const std::vector<EventListener*>& listeners) {
    std::vector<EventListener*> gone;
    for (EventListener* l : listeners) {
        auto it = std::find(_listeners.begin(), _listeners.end(), l);
        // Skips listeners that are not registered, and also the second mention of one listed
        // twice, so each registration is released once.
        if (it == _listeners.end()) continue;
        _listeners.erase(it);
        l->_registered = false;
        l->_node = nullptr;
        gone.push_back(l);
    }
    for (EventListener* l : gone) l->release();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener) detach({listener});
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    const std::vector<Node*> nodes = nodesFor(target, recursive);
    std::vector<EventListener*> matching;
    for (EventListener* l : _listeners)
        if (l->_node && std::find(nodes.begin(), nodes.end(), l->_node) != nodes.end()) matching.push_back(l);
    // Forgets the pause as well. Nodes are known only by address here, and a later node at the
    // same address would otherwise start out paused.
    for (Node* n : nodes) _pausedNodes.erase(n);
    detach(matching);
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    const std::vector<Node*> nodes = nodesFor(target, recursive);
    // The pause belongs to the node, so listeners added to it later are held back too. Pauses do
    // not add up: one resume ends any number of them.
    _pausedNodes.insert(nodes.begin(), nodes.end());
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    for (Node* n : nodesFor(target, recursive)) _pausedNodes.erase(n);
}

void EventDispatcher::removeAllEventListeners() {
    _touches.clear();
    std::vector<EventListener*> all = _listeners;
    detach(all);
}

// A null target returns the fixed-priority listeners, since those have no node. The pointers carry
// no reference of their own.
std::vector<EventListener*> EventDispatcher::getListenersForTarget(Node* target) const {
    std::vector<EventListener*> out;
    for (EventListener* l : _listeners)
        if (l->_node == target) out.push_back(l);
    return out;
}

// ---- order ----

std::vector<EventDispatcher::Slot> EventDispatcher::ordered(EventListener::Type type) const {
    std::vector<EventListener*> fixed, graph;
    for (EventListener* l : _listeners) {
        if (l->_type != type) continue;
        (l->_node ? graph : fixed).push_back(l);
    }
    std::stable_sort(fixed.begin(), fixed.end(), [](EventListener* a, EventListener* b) {
        // Lower numbers go first, so -1 comes before 0 and 0 before 5; equal ones keep the order
        // in which they were added.
        if (a->_fixedPriority != b->_fixedPriority) return a->_fixedPriority < b->_fixedPriority;
        return a->_order < b->_order;
    });

    std::vector<Slot> out;
    out.reserve(fixed.size() + graph.size());
    for (EventListener* l : fixed) out.push_back({l, l->_registration});

    Scene* scene = Director::getInstance()->getRunningScene();
    if (!graph.empty() && scene) {
        std::unordered_map<Node*, size_t> ranks;
        // SIZE_MAX means not reached. Nodes that the walk over the running scene does not find
        // keep it and are dropped below.
        for (EventListener* l : graph) ranks.emplace(l->_node, SIZE_MAX);
        size_t counter = 0;
        rankInDrawOrder(scene, &ranks, &counter);
        // Nodes outside the running scene's tree get nothing.
        graph.erase(
            std::remove_if(graph.begin(), graph.end(), [&](EventListener* l) { return ranks[l->_node] == SIZE_MAX; }),
            graph.end());
        // With ranks 3 and 7 the listener on 7 is called first, as its node is drawn over the
        // other. Listeners on the same node go in the order they were added.
        std::stable_sort(graph.begin(), graph.end(), [&](EventListener* a, EventListener* b) {
            size_t ra = ranks[a->_node], rb = ranks[b->_node];
            if (ra != rb) return ra > rb;  // top-most first
            return a->_order < b->_order;
        });
        for (EventListener* l : graph) out.push_back({l, l->_registration});
    }
    return out;
}

// Asked before each callback and not once per list, because an earlier callback may have removed,
// disabled or paused a listener that is still to come.
bool EventDispatcher::canReceive(const Slot& slot) const {
    EventListener* l = slot.listener.get();
    // A removed (or removed and registered again) listener is never called from an old list.
    if (!l->_registered || l->_registration != slot.registration || !l->_enabled) return false;
    // Running and paused are states of a node, so fixed-priority listeners pass this test.
    if (l->_node && (!l->_node->isRunning() || _pausedNodes.count(l->_node))) return false;
    return true;
}

// ---- touches ----

bool EventDispatcher::dispatchTouchBegan(int id, const Vec2& viewPoint) {
    ENG_TRACE("touch", "began %d %s", id, Trace::designPoint(viewPoint).c_str());
    auto old = _touches.find(id);
    if (old != _touches.end()) {
        ENG_LOGW(kLogTag, "touch %d began again while down; cancelling the first", id);
        // Uses the last known position, so the cancelled callbacks see the touch where it was.
        // This also erases the old entry before the new touch takes the id.
        finishTouch(id, old->second.touch->getLocationInView(), EventTouch::EventCode::CANCELLED);
    }
    RefPtr<Touch> touch(new Touch(id, viewPoint));
    touch->release();  // the RefPtr holds the one reference
    // Entered before the callbacks run, so one of them can already end or cancel this touch. Until
    // the loop is over it has no claimants, and a move sent from inside a callback reaches nobody.
    _touches[id] = DownTouch{touch, {}};

    EventTouch event(EventTouch::EventCode::BEGAN, touch.get());
    std::vector<Slot> claimants;
    bool claimed = false;
    for (const Slot& slot : ordered(EventListener::Type::TOUCH_ONE_BY_ONE)) {
        if (!canReceive(slot)) continue;
        auto* l = static_cast<EventListenerTouchOneByOne*>(slot.listener.get());
        // Without a began callback a listener cannot claim, so its moved, ended and cancelled
        // callbacks are not called either.
        if (!l->onTouchBegan) continue;
        // A copy: the callback may reassign its own slot while it runs.
        auto began = l->onTouchBegan;
        event.setCurrentTarget(l->_node);
        const bool claims = began(touch.get(), &event);
        if (claims) {
            claimed = true;
            // A listener that removed or disabled itself while claiming still makes the result
            // true, but gets no further events of this touch.
            if (canReceive(slot)) claimants.push_back(slot);
            // Swallowing ends the round only for a listener that claimed the touch;
            // stopPropagation() ends it whether or not it was claimed.
            if (l->isSwallowTouches()) break;
        }
        if (event.isStopped()) break;
    }
    // Stored only if this touch is still the one down under this id (a callback may have
    // ended it, or started another).
    auto it = _touches.find(id);
    if (it != _touches.end() && it->second.touch.get() == touch.get()) it->second.claimants = std::move(claimants);
    return claimed;
}

void EventDispatcher::dispatchTouchMoved(int id, const Vec2& viewPoint) {
    auto it = _touches.find(id);
    // Moves of an unknown id are dropped before the trace, so they leave no line.
    if (it == _touches.end()) return;
    ENG_TRACE("touch", "moved %d %s", id, Trace::designPoint(viewPoint).c_str());
    // The touch and the claimants are copied out of the map, because a callback may end this touch
    // and erase the entry during the loop.
    RefPtr<Touch> touch = it->second.touch;
    std::vector<Slot> claimants = it->second.claimants;
    touch->moveTo(viewPoint);
    EventTouch event(EventTouch::EventCode::MOVED, touch.get());
    for (const Slot& slot : claimants) {
        if (!canReceive(slot)) continue;
        auto* l = static_cast<EventListenerTouchOneByOne*>(slot.listener.get());
        if (!l->onTouchMoved) continue;
        auto moved = l->onTouchMoved;
        event.setCurrentTarget(l->_node);
        moved(touch.get(), &event);
        if (event.isStopped()) break;
    }
}

// Shared end of a touch for both ways it can finish; code picks the callback and the trace word.
// An id that is not down is ignored, so ending a touch twice has no effect the second time.
void EventDispatcher::finishTouch(int id, const Vec2& viewPoint, EventTouch::EventCode code) {
    auto it = _touches.find(id);
    if (it == _touches.end()) return;
    ENG_TRACE("touch", "%s %d %s", code == EventTouch::EventCode::ENDED ? "ended" : "cancelled", id,
              Trace::designPoint(viewPoint).c_str());
    // Gone before the callbacks run, so a callback sees the touch as up and may start a new one.
    DownTouch down = std::move(it->second);
    _touches.erase(it);
    down.touch->moveTo(viewPoint);
    EventTouch event(code, down.touch.get());
    for (const Slot& slot : down.claimants) {
        if (!canReceive(slot)) continue;
        auto* l = static_cast<EventListenerTouchOneByOne*>(slot.listener.get());
        // This is a copy of the callback, so a listener may replace its own while it runs.
        auto fn = code == EventTouch::EventCode::ENDED ? l->onTouchEnded : l->onTouchCancelled;
        if (!fn) continue;
        event.setCurrentTarget(l->_node);
        fn(down.touch.get(), &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchTouchEnded(int id, const Vec2& viewPoint) {
    finishTouch(id, viewPoint, EventTouch::EventCode::ENDED);
}

void EventDispatcher::dispatchTouchCancelled(int id, const Vec2& viewPoint) {
    finishTouch(id, viewPoint, EventTouch::EventCode::CANCELLED);
}

bool EventDispatcher::dispatchTouchBeganAt(int id, const Vec2& worldPoint) {
    // World points are turned into view points first, because touches are kept in view
    // coordinates.
    return dispatchTouchBegan(id, Director::getInstance()->convertToUI(worldPoint));
}

void EventDispatcher::dispatchTouchMovedAt(int id, const Vec2& worldPoint) {
    dispatchTouchMoved(id, Director::getInstance()->convertToUI(worldPoint));
}

void EventDispatcher::dispatchTouchEndedAt(int id, const Vec2& worldPoint) {
    dispatchTouchEnded(id, Director::getInstance()->convertToUI(worldPoint));
}

void EventDispatcher::dispatchTouchCancelledAt(int id, const Vec2& worldPoint) {
    dispatchTouchCancelled(id, Director::getInstance()->convertToUI(worldPoint));
}

bool EventDispatcher::tapAt(const Vec2& worldPoint, int id) {
    bool claimed = dispatchTouchBeganAt(id, worldPoint);
    // Sent even if nobody claimed the touch; otherwise the id would stay down and the next tap
    // with it would log a warning and cancel this one.
    dispatchTouchEndedAt(id, worldPoint);
    return claimed;
}

void EventDispatcher::cancelAllTouches() {
    // The ids are collected first because finishTouch() erases from the map. Each is looked up
    // again, since a callback may have ended other touches by then. A touch that a callback starts
    // under a new id is not cancelled.
    std::vector<int> ids;
    for (const auto& t : _touches) ids.push_back(t.first);
    for (int id : ids) {
        auto it = _touches.find(id);
        if (it != _touches.end())
            finishTouch(id, it->second.touch->getLocationInView(), EventTouch::EventCode::CANCELLED);
    }
}

// ---- keys ----

bool EventDispatcher::dispatchKey(EventKeyboard::KeyCode key, bool pressed) {
    // Keys are traced by enum value: a pressed KEY_ENTER gives "pressed 3", and KEY_BACK and
    // KEY_ESCAPE both give 1.
    ENG_TRACE("key", "%s %d", pressed ? "pressed" : "released", static_cast<int>(key));
    EventKeyboard event(key, pressed);
    bool delivered = false;
    for (const Slot& slot : ordered(EventListener::Type::KEYBOARD)) {
        if (!canReceive(slot)) continue;
        auto* l = static_cast<EventListenerKeyboard*>(slot.listener.get());
        // A listener that has only the other callback is passed over and does not count as
        // delivered.
        auto fn = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (!fn) continue;
        event.setCurrentTarget(l->_node);
        fn(key, &event);
        // Keys have no claiming. The result says that at least one callback ran, and every
        // listener able to receive gets the key until one stops it.
        delivered = true;
        if (event.isStopped()) break;
    }
    return delivered;
}

bool EventDispatcher::dispatchKeyPressed(EventKeyboard::KeyCode key) { return dispatchKey(key, true); }

bool EventDispatcher::dispatchKeyReleased(EventKeyboard::KeyCode key) { return dispatchKey(key, false); }

}  // namespace eng
