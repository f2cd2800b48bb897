/*
 * Implements the retained node tree: linking and ordering children, composing transforms, passing
 * opacity and colour down, and walking the life cycle through subtrees. Callbacks may change the
 * tree at any point, so the walks copy and retain the child list, then check each child's parent
 * again before touching it. The _running flag ties the parts together: it decides whether an added
 * child is entered at once, and with _paused whether schedules and actions start paused. Timers,
 * actions and input listeners live in the director's services, keyed by the node's address, so
 * they must be dropped before the node dies.
 */
#include "engine/2d/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/2d/Scene.h"
#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Scheduler.h"
#include "engine/input/EventDispatcher.h"

namespace eng {

namespace {
constexpr const char* kLogTag = "Node";
// One counter for every node, so equal z orders keep the order in which children arrived.
unsigned g_orderOfArrival = 0;

constexpr float kDegToRad = 3.14159265358979323846f / 180.f;

// Children of a node, retained for the duration of a walk, so callbacks may remove any of them
// (or the walking node) without the walk reading freed memory.
class RetainedSnapshot {
public:
    // The walk runs over this copy, so a callback that grows or shrinks the live vector cannot
    // invalidate the iteration. Children added after the copy are not visited by it.
    explicit RetainedSnapshot(const std::vector<Node*>& nodes) : _nodes(nodes) {
        for (Node* n : _nodes) n->retain();
    }
    ~RetainedSnapshot() {
        for (Node* n : _nodes) n->release();
    }
    RetainedSnapshot(const RetainedSnapshot&) = delete;
    RetainedSnapshot& operator=(const RetainedSnapshot&) = delete;
    const std::vector<Node*>& nodes() const { return _nodes; }

private:
    std::vector<Node*> _nodes;
};

// Keeps a node alive for the rest of a scope.
class RetainGuard {
public:
    // The reference must not be null; it is used without a check at both ends of the scope.
    explicit RetainGuard(Ref* r) : _r(r) { _r->retain(); }
    ~RetainGuard() { _r->release(); }
    RetainGuard(const RetainGuard&) = delete;
    RetainGuard& operator=(const RetainGuard&) = delete;

private:
    Ref* _r;
};
}  // namespace

Node::Node() = default;

Node* Node::create() {
    auto* node = new Node();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool Node::init() { return true; }

Node::~Node() {
    // Normally cleanup() has already stopped everything; a node destroyed without it (never
    // added, or removed without cleanup) must still not leave callbacks pointing at it.
    Director* director = Director::getInstance();
    // The services are reached through the director and checked for null, so a node can still be
    // destroyed when one of them is gone.
    if (Scheduler* s = director->getScheduler()) s->unscheduleAllForTarget(this);
    if (ActionManager* am = director->getActionManager()) am->removeAllActionsFromTarget(this);
    if (EventDispatcher* ed = director->getEventDispatcher()) ed->removeEventListenersForTarget(this);
    // An observer left behind would call into a dead node on the next post.
    NotificationCenter::getInstance()->removeAllObservers(this);

    for (Node* child : _children) {
        // A child kept alive by another reference outlives this node, so its parent pointer is
        // cleared before the release. No exit callbacks are sent from here.
        child->_parent = nullptr;
        child->release();
    }
    _children.clear();
    if (_userObject) {
        Ref* object = _userObject;
        // The slot is emptied before the release, so code run by the object's destructor finds no
        // pointer to it here.
        _userObject = nullptr;
        object->release();
    }
}

// ---- tree ----

void Node::addChild(Node* child) { doAddChild(child, child ? child->_localZOrder : 0, INVALID_TAG, "", false); }

void Node::addChild(Node* child, int localZOrder) { doAddChild(child, localZOrder, INVALID_TAG, "", false); }

// The only overload that writes the tag, so INVALID_TAG can be set on purpose here. The others
// leave the child's existing tag alone.
void Node::addChild(Node* child, int localZOrder, int tag) { doAddChild(child, localZOrder, tag, "", true); }

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    doAddChild(child, localZOrder, INVALID_TAG, name, false);
}

// `name` is set when not empty: the name overload is the only caller that passes one.
void Node::doAddChild(Node* child, int localZOrder, int tag, const std::string& name, bool setTag) {
    if (!child) {
        ENG_LOGE(kLogTag, "addChild: null child");
        return;
    }
    if (child->_parent) {
        ENG_LOGE(kLogTag, "addChild: node '%s' already has a parent", child->_name.c_str());
        return;
    }
    if (child == this) {
        ENG_LOGE(kLogTag, "addChild: a node cannot be its own child");
        return;
    }
    // The child has no parent at this point, so it can only be an ancestor by being the root of
    // this tree. Linking it would close a loop, and the upward walks in getScene and
    // getNodeToWorldTransform would never end.
    for (Node* p = _parent; p; p = p->_parent) {
        if (p == child) {
            ENG_LOGE(kLogTag, "addChild: node '%s' is an ancestor", child->_name.c_str());
            return;
        }
    }
    // Tag, name, order and displayed colours are all settled before onEnter, so the callbacks see
    // a fully linked child.
    if (setTag) child->_tag = tag;
    if (!name.empty()) child->_name = name;
    insertChild(child, localZOrder);

    // A parent that does not cascade passes 255 and white, the neutral factors, so the child shows
    // its own values.
    child->updateDisplayedOpacity(_cascadeOpacity ? _displayedOpacity : 255);
    child->updateDisplayedColor(_cascadeColor ? _displayedColor : Color3B::WHITE);

    if (_running) {
        RetainGuard keep(child);
        child->onEnter();
        // onEnter may already have taken it out again.
        if (child->_parent == this && child->_running) child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int z) {
    child->retain();
    child->_parent = this;
    child->_localZOrder = z;
    child->_orderOfArrival = ++g_orderOfArrival;
    // Once the list is dirty a sort is due anyway, so the comparison is skipped. With a last z of
    // 0, a newcomer at 0 keeps the list sorted because its arrival number is higher, while one at
    // -1 marks it dirty.
    if (!_children.empty() && !_childrenDirty) {
        const Node* last = _children.back();
        // Appending keeps the order when the newcomer sorts last (the usual case).
        if (last->_localZOrder > z) _childrenDirty = true;
    }
    _children.push_back(child);
}

// Sorting waits until somebody needs the order, so a run of additions costs one sort. It is const
// because lookups need it too, hence the mutable list and flag.
void Node::sortChildrenIfNeeded() const {
    if (!_childrenDirty) return;
    // Children with z 1, 0, 1 and arrivals 5, 6, 7 come out as arrivals 6, 5, 7.
    std::stable_sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
        if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
        return a->_orderOfArrival < b->_orderOfArrival;
    });
    _childrenDirty = false;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    // This is the live vector, not a copy: adding, removing or sorting children while iterating
    // over it breaks the iteration.
    return _children;
}

Node* Node::getChildByTag(int tag) const {
    sortChildrenIfNeeded();
    for (Node* c : _children) {
        if (c->_tag == tag) return c;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    // Unnamed children all carry an empty name, so an empty search matches nothing rather than the
    // first of them.
    if (name.empty()) return nullptr;
    sortChildrenIfNeeded();
    for (Node* c : _children) {
        if (c->_name == name) return c;
    }
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->_parent != this) return;
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    detachChild(child, static_cast<size_t>(it - _children.begin()), cleanup);
}

void Node::detachChild(Node* child, size_t index, bool cleanup) {
    (void)index;
    // Callbacks below may drop the last outside reference to the child or to this node, and both
    // are still used afterwards.
    RetainGuard keepChild(child);
    RetainGuard keepSelf(this);
    // The child's own flag decides: during this node's onExit the node is already marked as
    // stopped while a child removed by a sibling's callback is still running.
    if (child->_running) {
        // Exit comes before cleanup, and the parent link stays in place for both, so overrides can
        // still reach the parent and the scene.
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The callbacks above may have moved the child elsewhere already.
    if (child->_parent != this) return;
    // Searched for after the callbacks, since they may have added, removed or sorted siblings and
    // so moved the child.
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    _children.erase(it);
    child->_parent = nullptr;
    // Without a parent the neutral factors apply, so the displayed values fall back to the child's
    // own.
    child->updateDisplayedOpacity(255);
    child->updateDisplayedColor(Color3B::WHITE);
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    Node* child = getChildByTag(tag);
    if (!child) {
        ENG_LOGD(kLogTag, "removeChildByTag: no child with tag %d", tag);
        return;
    }
    removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    Node* child = getChildByName(name);
    if (!child) {
        ENG_LOGD(kLogTag, "removeChildByName: no child named '%s'", name.c_str());
        return;
    }
    removeChild(child, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    if (_children.empty()) return;
    RetainGuard keepSelf(this);
    sortChildrenIfNeeded();
    RetainedSnapshot snapshot(_children);
    // First pass: the children exit and are cleaned while still listed, so callbacks see an intact
    // tree. Unlinking happens afterwards in one go.
    for (Node* child : snapshot.nodes()) {
        if (child->_parent != this) continue;
        if (child->_running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup && child->_parent == this) child->cleanup();
    }
    // Children that arrived during the callbacks stay; the snapshot's ones go.
    std::vector<Node*> before = snapshot.nodes();
    // Sorted by address only to allow the binary search below; the draw order is not taken from
    // this copy.
    std::sort(before.begin(), before.end());
    std::vector<Node*> kept;
    std::vector<Node*> gone;
    std::vector<Node*> current;
    // If the list was A, B and B's exit adds C, current holds A, B, C: A and B go, C is kept. Kept
    // children stay in their relative order. The member list is final before the first release, so
    // a destructor run from that loop never meets a half-removed child.
    current.swap(_children);
    for (Node* c : current) {
        bool wasThere = std::binary_search(before.begin(), before.end(), c);
        (wasThere ? gone : kept).push_back(c);
    }
    _children.swap(kept);
    for (Node* c : gone) {
        c->_parent = nullptr;
        c->updateDisplayedOpacity(255);
        c->updateDisplayedColor(Color3B::WHITE);
        c->release();
    }
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder) {
    // A node that is not a direct child is ignored. Calling this with an unchanged z still moves
    // the child behind its peers, whereas setLocalZOrder returns early in that case.
    if (!child || child->_parent != this) return;
    child->_localZOrder = localZOrder;
    // A reordered child goes behind its new z-order peers' latest arrival.
    child->_orderOfArrival = ++g_orderOfArrival;
    _childrenDirty = true;
}

void Node::setLocalZOrder(int z) {
    if (_localZOrder == z) return;
    if (_parent) {
        _parent->reorderChild(this, z);
    } else {
        _localZOrder = z;
    }
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->_parent) root = root->_parent;
    // Only the topmost ancestor is tested. A detached subtree ends in a plain node and yields
    // null, and a scene without a parent yields itself.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

// ---- transform ----

void Node::setPosition(const Vec2& position) { _position = position; }

void Node::setAnchorPoint(const Vec2& anchor) { _anchorPoint = anchor; }

Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height);
}

void Node::setContentSize(const Size& size) {
    if (size == _contentSize) return;
    _contentSize = size;
    onContentSizeChanged();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) { _ignoreAnchorPointForPosition = ignore; }

void Node::setScale(float scale) { _scaleX = _scaleY = scale; }
void Node::setScale(float scaleX, float scaleY) {
    _scaleX = scaleX;
    _scaleY = scaleY;
}
void Node::setScaleX(float scaleX) { _scaleX = scaleX; }
void Node::setScaleY(float scaleY) { _scaleY = scaleY; }
void Node::setRotation(float degrees) { _rotation = degrees; }
void Node::setSkewX(float degrees) { _skewX = degrees; }
void Node::setSkewY(float degrees) { _skewY = degrees; }

AffineTransform Node::getNodeToParentTransform() const {
    // parent = T(position) * R(rotation, clockwise) * S(scale) * K(skew) * T(-anchor)
    Vec2 anchor = getAnchorPointInPoints();
    // Ignoring the anchor places the unrotated, unscaled origin at the position; scaling and
    // rotation still turn about the anchor (a scaled layer shrinks towards its centre).
    Vec2 pos = _position;
    if (_ignoreAnchorPointForPosition) pos += anchor;

    float rad = _rotation * kDegToRad;
    float cr = std::cos(rad), sr = std::sin(rad);
    if (_rotation == 0) {
        cr = 1;
        sr = 0;
    }
    // Clockwise in a y-up space: (1,0) -> (cos, -sin), (0,1) -> (sin, cos).
    AffineTransform r{cr, -sr, sr, cr, 0, 0};
    AffineTransform s{_scaleX, 0, 0, _scaleY, 0, 0};
    // In a concat the right-hand transform reaches the point first: skew, then scale, then
    // rotation.
    AffineTransform m = r.concat(s);
    if (_skewX != 0 || _skewY != 0) {
        AffineTransform k{1, std::tan(_skewY * kDegToRad), std::tan(_skewX * kDegToRad), 1, 0, 0};
        m = m.concat(k);
    }
    // Translation: pos - M * anchor.
    m.tx = pos.x - (m.a * anchor.x + m.c * anchor.y);
    m.ty = pos.y - (m.b * anchor.x + m.d * anchor.y);
    return m;
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().invert(); }

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor goes on the left, so a point passes through the nearest parent first and the
    // root last. Nothing is cached: the chain is rebuilt on each call, so to convert many points,
    // fetch the transform once.
    for (const Node* p = _parent; p; p = p->_parent) t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().invert(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // A world point lying on the node's anchor converts to (0, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const { return getNodeToParentTransform().apply(Rect(Vec2::ZERO, _contentSize)); }

// ---- appearance ----

void Node::setOpacity(uint8_t opacity) {
    _realOpacity = opacity;
    uint8_t parentOpacity = (_parent && _parent->_cascadeOpacity) ? _parent->_displayedOpacity : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed as int, so 255 * 255 does not overflow, and the division rounds
    // down: own 200 under a parent's 128 gives 25600 / 255 = 100.
    _displayedOpacity = static_cast<uint8_t>(_realOpacity * parentOpacity / 255);
    // A node that does not cascade ends the walk here, as its children do not depend on its
    // opacity.
    if (_cascadeOpacity) {
        for (Node* c : _children) c->updateDisplayedOpacity(_displayedOpacity);
    }
}

void Node::setColor(const Color3B& color) {
    _realColor = color;
    Color3B parentColor = (_parent && _parent->_cascadeColor) ? _parent->_displayedColor : Color3B::WHITE;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    _displayedColor = Color3B(static_cast<uint8_t>(_realColor.r * parentColor.r / 255),
                              static_cast<uint8_t>(_realColor.g * parentColor.g / 255),
                              static_cast<uint8_t>(_realColor.b * parentColor.b / 255));
    if (_cascadeColor) {
        for (Node* c : _children) c->updateDisplayedColor(_displayedColor);
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (_cascadeOpacity == enabled) return;
    _cascadeOpacity = enabled;
    // Turning the cascade on hands down the displayed value, which already includes the ancestors'
    // share. Turning it off hands down 255, so the children return to their own opacity.
    uint8_t mine = enabled ? _displayedOpacity : 255;
    for (Node* c : _children) c->updateDisplayedOpacity(mine);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (_cascadeColor == enabled) return;
    _cascadeColor = enabled;
    Color3B mine = enabled ? _displayedColor : Color3B::WHITE;
    for (Node* c : _children) c->updateDisplayedColor(mine);
}

// ---- life cycle ----

void Node::onEnter() {
    if (_running) return;
    RetainGuard keepSelf(this);
    // Set before resume(), which stops early on a node that is not running, and before the
    // children are walked, so that a child added by a callback is entered by doAddChild.
    _running = true;
    resume();
    sortChildrenIfNeeded();
    RetainedSnapshot snapshot(_children);
    for (Node* c : snapshot.nodes()) {
        // Skip children removed meanwhile, or added (and so entered) by a callback.
        if (c->_parent == this && !c->_running && _running) c->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    RetainGuard keepSelf(this);
    sortChildrenIfNeeded();
    RetainedSnapshot snapshot(_children);
    for (Node* c : snapshot.nodes()) {
        // Children that did not enter, or have left since, get no finish call.
        if (c->_parent == this && c->_running) c->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    RetainGuard keepSelf(this);
    sortChildrenIfNeeded();
    RetainedSnapshot snapshot(_children);
    for (Node* c : snapshot.nodes()) {
        if (c->_parent == this && c->_running) c->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    if (!_running) return;
    RetainGuard keepSelf(this);
    pause();
    // Cleared before the children exit, so a child added by one of their callbacks is not entered
    // into a tree that is leaving.
    _running = false;
    sortChildrenIfNeeded();
    RetainedSnapshot snapshot(_children);
    for (Node* c : snapshot.nodes()) {
        if (c->_parent == this && c->_running) c->onExit();
    }
}

void Node::cleanup() {
    RetainGuard keepSelf(this);
    stopAllActions();
    unscheduleAllCallbacks();
    // Notification observers are not dropped here; they stay registered until the destructor
    // removes them.
    if (EventDispatcher* ed = getEventDispatcher()) ed->removeEventListenersForTarget(this);
    RetainedSnapshot snapshot(_children);
    for (Node* c : snapshot.nodes()) {
        if (c->_parent == this) c->cleanup();
    }
}

void Node::pause() {
    // The flag is kept as well as passed to the services, so schedules and actions added later
    // also start paused. It does not survive entering: onEnter calls resume(), which clears it.
    _paused = true;
    if (Scheduler* s = getScheduler()) s->pauseTarget(this);
    if (ActionManager* am = getActionManager()) am->pauseTarget(this);
    if (EventDispatcher* ed = getEventDispatcher()) ed->pauseEventListenersForTarget(this);
}

void Node::resume() {
    _paused = false;
    // A node outside the running tree stays still until it enters (onEnter resumes it).
    if (!_running) return;
    if (Scheduler* s = getScheduler()) s->resumeTarget(this);
    if (ActionManager* am = getActionManager()) am->resumeTarget(this);
    if (EventDispatcher* ed = getEventDispatcher()) ed->resumeEventListenersForTarget(this);
}

// ---- user data ----

void Node::setUserObject(Ref* object) {
    if (object == _userObject) return;
    // The new object is retained before the old one is released, because the old one may hold the
    // only other reference to it. The old one goes last, when the slot already points to its
    // successor.
    if (object) object->retain();
    Ref* old = _userObject;
    _userObject = object;
    if (old) old->release();
}

// ---- scheduling ----

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
    // The lambda holds a bare pointer to this node and does not keep it alive; the unscheduling in
    // cleanup() and the destructor is what ends its use. A node outside the running scene
    // registers paused, and onEnter's resume() starts it.
    getScheduler()->scheduleUpdate(this, priority, !_running || _paused, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { getScheduler()->unscheduleUpdate(this); }

void Node::schedule(const std::function<void(float)>& callback, const std::string& key) {
    schedule(callback, 0.0f, REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    schedule(callback, interval, REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    getScheduler()->schedule(callback, this, interval, repeat, delay, !_running || _paused, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    // Repeat counts the runs after the first, so 0 means a single run once the delay has passed.
    schedule(callback, 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { getScheduler()->unschedule(key, this); }

void Node::unscheduleAllCallbacks() { getScheduler()->unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const {
    return getScheduler()->isScheduled(key, const_cast<Node*>(this));
}

// ---- actions ----

Action* Node::runAction(Action* action) {
    if (!action) {
        ENG_LOGE(kLogTag, "runAction: null action on '%s'", _name.c_str());
        return nullptr;
    }
    // Paused under the same condition as schedules, so an action may be given to a node before it
    // is added to a scene and begins to advance on entry.
    getActionManager()->addAction(action, this, !_running || _paused);
    return action;
}

void Node::stopAllActions() { getActionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
    if (action) getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) { getActionManager()->removeAllActionsByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return getActionManager()->getActionByTag(tag, this); }

size_t Node::getNumberOfRunningActions() const { return getActionManager()->getNumberOfRunningActionsInTarget(this); }

Scheduler* Node::getScheduler() const { return Director::getInstance()->getScheduler(); }
ActionManager* Node::getActionManager() const { return Director::getInstance()->getActionManager(); }
EventDispatcher* Node::getEventDispatcher() const { return Director::getInstance()->getEventDispatcher(); }

void Node::visitTree(const std::function<void(Node*)>& fn) {
    RetainGuard keepSelf(this);
    // Called before the sort and the snapshot, so children that fn adds to or removes from this
    // node are already accounted for in the walk below.
    fn(this);
    sortChildrenIfNeeded();
    RetainedSnapshot snapshot(_children);
    for (Node* c : snapshot.nodes()) {
        if (c->_parent == this) c->visitTree(fn);
    }
}

}  // namespace eng
