/*
 * Gives a node touch input, a size that is either set or measured, and cloning. The dispatcher
 * delivers touches through one listener; onTouchBegan accepts a touch after canTakeTouchAt, and
 * the other handlers follow just that one, held in _activeTouch, until it ends, is cancelled or is
 * dropped. Accepted events go out through dispatchTouchEvent, to the nearest widget ancestor first
 * and then to the callbacks. _ignoreSize chooses between _customSize and the
 * getVirtualRendererSize of the subclass. clone() makes an instance of the same kind, copies the
 * properties and then the children.
 */
#include "engine/ui/Widget.h"

#include <typeinfo>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/ui/Layout.h"

namespace eng::ui {

namespace {
constexpr const char* kLogTag = "ui";
}

Widget::Widget() = default;

// The listener's lambdas hold a bare pointer to this widget, so it must be unregistered before the
// object goes.
Widget::~Widget() { unregisterTouchListener(); }

Widget* Widget::create() {
    auto* w = new Widget();
    if (!w->init()) {
        delete w;
        return nullptr;
    }
    w->autorelease();
    return w;
}

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // Widgets pass their opacity and colour on to their children (a tinted row tints its
    // icons, a fading board fades its buttons); either can be switched off per widget.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

// ---- touch flags ----

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == _touchEnabled) return;
    _touchEnabled = enabled;
    if (enabled) {
        // If no dispatcher is there yet, the flag still stays on, and onEnter tries the
        // registration again.
        registerTouchListener();
    } else {
        // The rest of a touch in progress is dropped: no further event reaches the callback.
        dropActiveTouch();
        unregisterTouchListener();
    }
}

// The look is forced to follow the flag even when the flag itself does not change:
// setEnabled(true) on an enabled widget that was dimmed with setBright(false) brightens it again.
void Widget::setEnabled(bool enabled) {
    bool changed = enabled != _enabled;
    _enabled = enabled;
    if (!enabled) dropActiveTouch();
    // A disabled widget looks disabled; setBright can still override the look afterwards.
    if (_bright != enabled) {
        _bright = enabled;
        changed = true;
    }
    if (changed) onPressStateChanged();
}

void Widget::setBright(bool bright) {
    if (bright == _bright) return;
    _bright = bright;
    onPressStateChanged();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == _highlighted) return;
    _highlighted = highlighted;
    onPressStateChanged();
}

void Widget::setSwallowTouches(bool swallow) {
    _swallowTouches = swallow;
    if (_touchListener) _touchListener->setSwallowTouches(swallow);
}

// ---- listener ----

void Widget::registerTouchListener() {
    // Makes repeated calls harmless; both setTouchEnabled and onEnter come here.
    if (_touchListener && _touchListener->isRegistered()) return;
    EventDispatcher* dispatcher = getEventDispatcher();
    if (!dispatcher) {
        ENG_LOGW(kLogTag, "widget '%s': no event dispatcher, touch stays off", _name.c_str());
        return;
    }
    if (_touchListener) {
        _touchListener->release();
        _touchListener = nullptr;
    }
    // A fresh listener each time: one that was removed (with a cleanup) cannot be re-registered.
    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(_swallowTouches);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    // The widget keeps a reference of its own, given back in unregisterTouchListener, in cleanup
    // or when a dead listener is replaced above.
    listener->retain();
    _touchListener = listener;
    dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
}

void Widget::unregisterTouchListener() {
    if (!_touchListener) return;
    EventListenerTouchOneByOne* listener = _touchListener;
    _touchListener = nullptr;
    if (listener->isRegistered()) {
        if (EventDispatcher* dispatcher = getEventDispatcher()) dispatcher->removeEventListener(listener);
    }
    // Released last, because this reference keeps the listener valid during the removal.
    listener->release();
}

// Forgets the touch without sending CANCELED: later events for it fail the comparison with
// _activeTouch in the handlers. Compare loseTouchFocus, which keeps following the touch.
void Widget::dropActiveTouch() {
    _activeTouch = nullptr;
    _touchFocusLost = false;
    setHighlighted(false);
}

void Widget::onEnter() {
    Node::onEnter();
    // A cleanup (removal from a parent) took the listener away; a widget added again with touch
    // on must take touches again.
    if (_touchEnabled && _running) registerTouchListener();
}

void Widget::cleanup() {
    Node::cleanup();
    // Only a listener that Node::cleanup left unregistered is given up. _touchEnabled stays as it
    // was, which is how onEnter knows to register a new one.
    if (_touchListener && !_touchListener->isRegistered()) {
        _touchListener->release();
        _touchListener = nullptr;
    }
    _activeTouch = nullptr;
    _touchFocusLost = false;
    // Set directly rather than through setHighlighted, so onPressStateChanged does not run during
    // the cleanup.
    _highlighted = false;
}

// ---- hit testing ----

bool Widget::hitTest(const Vec2& worldPoint) const {
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2::ZERO, _contentSize).containsPoint(local);
}

// Checks each clipping layout up the tree, not just the nearest. A row scrolled out of its list
// still contains the point in its own box, but must not react where it is cut off.
bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    for (Node* n = getParent(); n; n = n->getParent()) {
        auto* layout = dynamic_cast<Layout*>(n);
        if (layout && layout->isClippingEnabled() && !layout->hitTest(worldPoint)) return false;
    }
    return true;
}

bool Widget::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

// Decides only whether a touch may begin. Later moves and the end check the box and the clipping
// again, but not visibility.
bool Widget::canTakeTouchAt(const Vec2& worldPoint) const {
    return _touchEnabled && _enabled && isVisibleInTree() && hitTest(worldPoint) &&
           isClippingParentContainsPoint(worldPoint);
}

Widget* Widget::getWidgetParent() const {
    // Plain nodes in between are skipped, so grouping rows under a Node does not break the passing
    // on of touches.
    for (Node* n = getParent(); n; n = n->getParent()) {
        if (auto* w = dynamic_cast<Widget*>(n)) return w;
    }
    return nullptr;
}

// ---- touch events ----

bool Widget::onTouchBegan(Touch* touch, Event*) {
    if (_activeTouch) {
        // One touch at a time; a remembered touch the dispatcher no longer has down (all
        // listeners were dropped meanwhile) is stale and forgotten.
        EventDispatcher* dispatcher = getEventDispatcher();
        // Asked by id, since the remembered Touch pointer may no longer be valid.
        if (dispatcher && dispatcher->isTouchDown(_activeTouchId)) return false;
        dropActiveTouch();
    }
    Vec2 p = touch->getLocation();
    if (!canTakeTouchAt(p)) return false;
    // A callback may remove this widget from its parent and so drop the last other reference; this
    // one lasts until the method returns. The other handlers do the same.
    RefPtr<Widget> keep(this);
    _activeTouch = touch;
    _activeTouchId = touch->getID();
    _touchFocusLost = false;
    // All three positions are set before anything is called, so a callback for BEGAN never reads
    // those of an earlier touch.
    _touchBeganPosition = p;
    _touchMovePosition = p;
    _touchEndPosition = p;
    setHighlighted(true);
    dispatchTouchEvent(TouchEventType::BEGAN, touch);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    if (!touch || touch != _activeTouch) return;
    RefPtr<Widget> keep(this);
    Vec2 p = touch->getLocation();
    _touchMovePosition = p;
    // After the focus is lost the highlight stays off even if the finger comes back. MOVED is
    // still sent, because a scrolling ancestor follows the finger through these events.
    if (!_touchFocusLost) setHighlighted(hitTest(p) && isClippingParentContainsPoint(p));
    dispatchTouchEvent(TouchEventType::MOVED, touch);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    if (!touch || touch != _activeTouch) return;
    RefPtr<Widget> keep(this);
    Vec2 p = touch->getLocation();
    _touchEndPosition = p;
    // Worked out before the state is cleared, as it depends on _touchFocusLost. On a 100 x 40
    // widget, letting go at local (120, 10) gives CANCELED and therefore no click.
    bool inside = !_touchFocusLost && hitTest(p) && isClippingParentContainsPoint(p);
    // Cleared before dispatching, so a callback that disables the widget or turns its touch off
    // finds no touch in progress.
    _activeTouch = nullptr;
    _touchFocusLost = false;
    setHighlighted(false);
    dispatchTouchEvent(inside ? TouchEventType::ENDED : TouchEventType::CANCELED, touch);
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    if (!touch || touch != _activeTouch) return;
    RefPtr<Widget> keep(this);
    _touchEndPosition = touch->getLocation();
    _activeTouch = nullptr;
    _touchFocusLost = false;
    setHighlighted(false);
    dispatchTouchEvent(TouchEventType::CANCELED, touch);
}

void Widget::dispatchTouchEvent(TouchEventType type, Touch* touch) {
    RefPtr<Widget> keep(this);
    // The ancestor first: a list deciding to scroll takes the highlight away before the row
    // reacts to the same move.
    if (_propagateTouchEvents) {
        if (Widget* parent = getWidgetParent()) {
            RefPtr<Widget> keepParent(parent);
            parent->interceptTouchEvent(type, this, touch);
        }
    }
    if (_touchCallback) {
        TouchEventCallback callback = _touchCallback;  // the callback may replace itself
        callback(this, type);
    }
    // Checked after the touch callback has run, so a click callback that it sets or clears already
    // counts for this event.
    if (type == TouchEventType::ENDED && _clickCallback) {
        ClickCallback callback = _clickCallback;
        callback(this);
    }
}

// The base widget takes no action itself and hands the event further up with the original sender
// unchanged. The chain ends at the first widget with propagation off; containers such as
// ScrollView override this to act on it.
void Widget::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    if (!_propagateTouchEvents) return;
    if (Widget* parent = getWidgetParent()) {
        RefPtr<Widget> keepParent(parent);
        parent->interceptTouchEvent(event, sender, touch);
    }
}

// Keeps _activeTouch, so moves continue to arrive and the touch later finishes as CANCELED instead
// of ENDED.
void Widget::loseTouchFocus() {
    if (!_activeTouch) return;
    _touchFocusLost = true;
    setHighlighted(false);
}

// ---- size ----

void Widget::setContentSize(const Size& size) {
    // Remembered even while the natural size is in use, so that ignoreContentAdaptWithSize(false)
    // can bring it back.
    _customSize = size;
    Node::setContentSize(_ignoreSize ? getVirtualRendererSize() : size);
    onSizeChanged();
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    if (!ignore && _ignoreSize && _customSize.isZero()) {
        // Leaving the natural size without a custom one keeps the current size rather than
        // collapsing to nothing.
        _customSize = _contentSize;
    }
    _ignoreSize = ignore;
    Node::setContentSize(ignore ? getVirtualRendererSize() : _customSize);
    onSizeChanged();
}

// A plain widget has nothing to measure, so its natural size is the custom one and the ignore flag
// makes no visible difference.
Size Widget::getVirtualRendererSize() const { return _customSize; }

void Widget::updateContentSizeFromRenderer() {
    if (!_ignoreSize) return;
    // Goes to Node directly: the widget's own setContentSize would overwrite _customSize.
    Node::setContentSize(getVirtualRendererSize());
    onSizeChanged();
}

// ---- cloning ----

Widget* Widget::createCloneInstance() const { return Widget::create(); }

namespace {

// Plain nodes inside a widget tree (groups, embedded files) are copied by hand: Node itself
// has no clone.
Node* copyPlainNode(const Node* model) {
    Node* n = Node::create();
    n->setName(model->getName());
    n->setTag(model->getTag());
    n->setLocalZOrder(model->getLocalZOrder());
    n->setAnchorPoint(model->getAnchorPoint());
    n->setContentSize(model->getContentSize());
    n->setPosition(model->getPosition());
    n->setScale(model->getScaleX(), model->getScaleY());
    n->setRotation(model->getRotation());
    n->setSkewX(model->getSkewX());
    n->setSkewY(model->getSkewY());
    n->setIgnoreAnchorPointForPosition(model->isIgnoreAnchorPointForPosition());
    n->setVisible(model->isVisible());
    n->setOpacity(model->getOpacity());
    n->setColor(model->getColor());
    n->setCascadeOpacityEnabled(model->isCascadeOpacityEnabled());
    n->setCascadeColorEnabled(model->isCascadeColorEnabled());
    return n;
}

Node* cloneAnyNode(const Node* model) {
    if (auto* w = dynamic_cast<const Widget*>(model)) return w->clone();
    // An exact type match, not a dynamic_cast: a subclass copied as a plain Node would lose
    // whatever it adds. Such a node is left out together with its subtree, while its siblings are
    // still copied.
    if (typeid(*model) == typeid(Node)) {
        Node* n = copyPlainNode(model);
        for (Node* c : model->getChildren()) {
            if (Node* copy = cloneAnyNode(c)) n->addChild(copy, c->getLocalZOrder());
        }
        return n;
    }
    ENG_LOGD(kLogTag, "clone: node '%s' of a kind that cannot be copied is left out", model->getName().c_str());
    return nullptr;
}

}  // namespace

Node* Widget::cloneChildNode(const Node* model) { return model ? cloneAnyNode(model) : nullptr; }

void Widget::copyClonedWidgetChildren(const Widget* model) {
    // Node:: names the direct children explicitly, as ScrollView has a getChildren that looks into
    // its inner container. A copy that came back null is skipped.
    for (Node* c : model->Node::getChildren()) {
        if (Node* copy = cloneAnyNode(c)) addChild(copy, c->getLocalZOrder());
    }
}

void Widget::copyProperties(const Widget* model) {
    setName(model->getName());
    setTag(model->getTag());
    setLocalZOrder(model->getLocalZOrder());
    setAnchorPoint(model->getAnchorPoint());
    setPosition(model->getPosition());
    setScale(model->getScaleX(), model->getScaleY());
    setRotation(model->getRotation());
    setSkewX(model->getSkewX());
    setSkewY(model->getSkewY());
    setIgnoreAnchorPointForPosition(model->isIgnoreAnchorPointForPosition());
    setVisible(model->isVisible());
    setOpacity(model->getOpacity());
    setColor(model->getColor());
    setCascadeOpacityEnabled(model->isCascadeOpacityEnabled());
    setCascadeColorEnabled(model->isCascadeColorEnabled());

    _ignoreSize = model->_ignoreSize;
    _customSize = model->_customSize;
    // Runs before the size is applied, because getVirtualRendererSize measures the text, font or
    // image fields copied here.
    copySpecialProperties(model);
    Node::setContentSize(_ignoreSize ? getVirtualRendererSize() : _customSize);
    onSizeChanged();

    // Assigned directly, since setEnabled would make _bright equal to _enabled and lose a look the
    // model had overridden. The single onPressStateChanged at the end brings the look up to date.
    _enabled = model->_enabled;
    _bright = model->_bright;
    _propagateTouchEvents = model->_propagateTouchEvents;
    setSwallowTouches(model->_swallowTouches);
    // The clone calls the same functions with itself as the argument, but anything they captured
    // still refers to what the model's callbacks used.
    _touchCallback = model->_touchCallback;
    _clickCallback = model->_clickCallback;
    setTouchEnabled(model->_touchEnabled);
    onPressStateChanged();
}

// createCloneInstance picks the concrete type. Properties come before children, so the copies are
// added to a container that already has its size and settings. Instances made by create() are
// autoreleased, so the caller must retain the clone or add it to a parent.
Widget* Widget::clone() const {
    Widget* w = createCloneInstance();
    if (!w) return nullptr;
    w->copyProperties(this);
    w->copyClonedWidgetChildren(this);
    return w;
}

}  // namespace eng::ui
