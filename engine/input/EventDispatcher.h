#pragma once
// Routes touches and keys to listeners.
//
// Order of delivery: fixed-priority listeners first, lower priority value first; then
// scene-graph listeners, the top-most node in draw order first (the reverse of the draw
// order of the running scene's tree: children by z order then insertion, negative-z children
// below their parent). Equal priorities, and several listeners on one node: the earlier
// registered first. A scene-graph listener gets nothing while its node is not running, is
// not in the running scene, or is paused (pauseEventListenersForTarget); it is removed with
// its node's cleanup or destruction.
//
// Touches go one by one: began reaches listeners in order until one that claims it (its
// onTouchBegan returns true) swallows, or a callback stops the event's propagation. Moved,
// ended and cancelled of that touch reach its claimants only, in claim order.
//
// Safe during a dispatch: adding listeners (they take part from the next event), removing
// any listener (it is never called again, not even later in the same dispatch), and removing
// or destroying nodes. A widget takes part by registering a scene-graph touch listener with
// itself as the node.
//
// The dispatcher retains registered listeners; it does not retain nodes. Game thread only.

#include <map>
#include <set>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/Event.h"
#include "engine/input/EventListener.h"

namespace eng {

class Node;
class Touch;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // A listener can be registered once; a second registration is logged and ignored.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);
    // Also forgets the touches in progress.
    void removeAllEventListeners();

    // ---- injection, for the host and tests ----
    // View points: pixels of the frame, y down. True when some listener claimed the touch.
    // A began for an id already down cancels that touch first.
    bool dispatchTouchBegan(int id, const Vec2& viewPoint);
    // Unknown ids (no began, or already ended) are ignored.
    void dispatchTouchMoved(int id, const Vec2& viewPoint);
    void dispatchTouchEnded(int id, const Vec2& viewPoint);
    void dispatchTouchCancelled(int id, const Vec2& viewPoint);
    // The same with world points (design space, y up), converted by Director::convertToUI.
    bool dispatchTouchBeganAt(int id, const Vec2& worldPoint);
    void dispatchTouchMovedAt(int id, const Vec2& worldPoint);
    void dispatchTouchEndedAt(int id, const Vec2& worldPoint);
    void dispatchTouchCancelledAt(int id, const Vec2& worldPoint);
    // Began then ended at one world point; true when claimed.
    bool tapAt(const Vec2& worldPoint, int id = 0);
    // Cancels every touch that is down (the app going to the background).
    void cancelAllTouches();
    // True when some listener got the key.
    bool dispatchKeyPressed(EventKeyboard::KeyCode key);
    bool dispatchKeyReleased(EventKeyboard::KeyCode key);

    // ---- queries ----
    bool isTouchDown(int id) const { return _touches.count(id) != 0; }
    size_t getTouchDownCount() const { return _touches.size(); }
    size_t getListenerCount() const { return _listeners.size(); }
    std::vector<EventListener*> getListenersForTarget(Node* target) const;
    bool isTargetPaused(Node* target) const { return _pausedNodes.count(target) != 0; }

private:
    struct Slot {
        RefPtr<EventListener> listener;
        unsigned registration;
    };
    struct DownTouch {
        RefPtr<Touch> touch;
        std::vector<Slot> claimants;
    };

    void addListener(EventListener* listener, Node* node, int priority);
    // Unregisters the listeners, then releases them (releasing may run destructors that come
    // back here).
    void detach(const std::vector<EventListener*>& listeners);
    // Registered listeners of `type` in delivery order.
    std::vector<Slot> ordered(EventListener::Type type) const;
    bool canReceive(const Slot& slot) const;
    void finishTouch(int id, const Vec2& viewPoint, EventTouch::EventCode code);
    bool dispatchKey(EventKeyboard::KeyCode key, bool pressed);

    std::vector<EventListener*> _listeners;  // each retained
    std::set<Node*> _pausedNodes;
    std::map<int, DownTouch> _touches;
    unsigned _nextRegistration = 1;
    unsigned _nextOrder = 1;
};

}  // namespace eng
