#pragma once
// The base of every UI widget: a node that can take touches.
//
// Touch: while touch is enabled the widget owns one one-by-one touch listener, registered with
// the event dispatcher at scene-graph priority for the widget itself (top-most in draw order
// first) and swallowing by default. A touch is taken when it begins on the widget: touch
// enabled, enabled, the widget and all its ancestors visible, the point inside the content
// rectangle through the world transform (a scale of 0 anywhere up the tree means no hit), and
// inside every clipping ancestor. The callback then sees BEGAN, any number of MOVED, and ENDED
// when the finger is released inside the widget or CANCELED when released outside (or when
// the touch is cancelled, or when a scrolling ancestor took the drag over). A widget follows one
// touch at a time: a second finger on it is not taken. Turning touch off
// or disabling the widget during a touch drops the rest of that touch: no further event.
// Positions (getTouchBeganPosition ...) are world points, y up.
//
// Propagation: with propagation on (the default) the widget also hands each of its touch
// events to its nearest widget ancestor's interceptTouchEvent, which lets a list scroll when
// one of its rows is dragged. Swallowing is the dispatcher's: a swallowing widget keeps the
// touch from listeners below it; one that does not swallow lets them have it too.
//
// Size: a widget "ignoring its size" (ignoreContentAdaptWithSize(true)) takes the size of what
// it shows (an image's own size, a text's estimated size); otherwise its content size is the
// custom size last given to setContentSize. Images, buttons, texts and bars ignore by default;
// panels and lists never do.
//
// Enabled and bright: a disabled widget takes no touches and, as setEnabled also sets bright,
// shows its disabled look; setBright alone changes only the look.
//
// Opacity and colour cascade to children by default (setCascade...Enabled(false) to stop).
//
// Ownership: create() and clone() return autoreleased widgets. The widget holds its listener
// and releases it with itself. A callback may remove or destroy the widget: the widget is kept
// alive until the event it is handling returns.

#include <functional>
#include <string>

#include "engine/2d/Node.h"

namespace eng {
class Touch;
class Event;
class EventListenerTouchOneByOne;
}  // namespace eng

namespace eng::ui {

// Where an image comes from: a file looked up through FileUtils, or a frame of a loaded
// sprite-frame atlas (".plist"), by frame name.
enum class TextureResType { LOCAL = 0, PLIST = 1 };

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TextureResType = ui::TextureResType;
    // sender: the widget itself.
    using TouchEventCallback = std::function<void(Ref* sender, TouchEventType type)>;
    // Called after an ENDED event.
    using ClickCallback = std::function<void(Ref* sender)>;

    static Widget* create();
    ~Widget() override;

    // ---- touch ----
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    virtual void setBright(bool bright);
    bool isBright() const { return _bright; }
    // Pressed look; set while a touch is down inside the widget.
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return _highlighted; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallowTouches; }
    void setPropagateTouchEvents(bool propagate) { _propagateTouchEvents = propagate; }
    bool isPropagateTouchEvents() const { return _propagateTouchEvents; }

    // Replaces the callback; an empty function clears it.
    void addTouchEventListener(TouchEventCallback callback) { _touchCallback = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { _clickCallback = std::move(callback); }

    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }

    // True when the world point lies inside the content rectangle (edges included) through the
    // world transform. Only geometry: visibility and touch flags are not looked at.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // False when a clipping ancestor (a panel or list with clipping on) does not contain the point.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    // Whether a touch beginning at the world point would be taken now (all the rules above).
    bool canTakeTouchAt(const Vec2& worldPoint) const;
    // True when the widget and every ancestor are visible.
    bool isVisibleInTree() const;
    // True between a taken BEGAN and the end of that touch.
    bool isTouchActive() const { return _activeTouch != nullptr; }

    // Called by descendant widgets with propagation on, for each of their touch events. The base
    // hands the event further up when this widget propagates too.
    virtual void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch);
    // Drops the highlight of the touch in progress so that it ends as CANCELED; moves are still
    // reported. Scrolling ancestors call it when they take a drag over.
    void loseTouchFocus();

    // The nearest ancestor that is a widget, or null.
    Widget* getWidgetParent() const;

    // ---- size ----
    // Records the custom size; applies it unless the widget ignores its size.
    void setContentSize(const Size& size) override;
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }
    const Size& getCustomSize() const { return _customSize; }
    // The natural size of what the widget shows; the custom size for plain widgets.
    virtual Size getVirtualRendererSize() const;

    // ---- cloning ----
    // A new autoreleased widget of the same kind with the same properties, textures, texts,
    // callbacks, name and tag, and clones of its children: widget children are cloned, plain
    // Node children are copied as plain nodes (with their own children), other node kinds are
    // left out. The user object, running actions and schedules are not copied.
    Widget* clone() const;

    // Kind name as used in layout files ("Widget", "Button", ...).
    virtual std::string getDescription() const { return "Widget"; }

    // The listener while touch is enabled and the widget is registered, else null.
    EventListenerTouchOneByOne* getTouchListener() const { return _touchListener; }

    void onEnter() override;
    void cleanup() override;

protected:
    Widget();
    bool init() override;

    // Cloning steps: a fresh instance of the most derived kind, then kind properties.
    virtual Widget* createCloneInstance() const;
    virtual void copySpecialProperties(const Widget* model) {}
    virtual void copyClonedWidgetChildren(const Widget* model);
    void copyProperties(const Widget* model);
    // A clone of any child node for copyClonedWidgetChildren: widgets clone themselves, plain
    // nodes are copied with their children, other kinds give null (left out).
    static Node* cloneChildNode(const Node* model);

    // A subclass's renderer size changed (new image, text...): refresh the content size.
    void updateContentSizeFromRenderer();
    // After the content size changed.
    virtual void onSizeChanged() {}
    // After enabled, bright or highlighted changed.
    virtual void onPressStateChanged() {}

    // Listener entry points; a subclass may extend them (call the base).
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // The touch being followed, null when none (identity only).
    Touch* getActiveTouch() const { return _activeTouch; }
    // Hands the event to the callback, the click callback and (with propagation) the ancestor.
    void dispatchTouchEvent(TouchEventType type, Touch* touch);

    bool _touchEnabled = false;
    bool _enabled = true;
    bool _bright = true;
    bool _highlighted = false;
    bool _swallowTouches = true;
    bool _propagateTouchEvents = true;
    bool _ignoreSize = false;
    Size _customSize;

    Vec2 _touchBeganPosition, _touchMovePosition, _touchEndPosition;
    TouchEventCallback _touchCallback;
    ClickCallback _clickCallback;

private:
    void registerTouchListener();
    void unregisterTouchListener();
    void dropActiveTouch();

    EventListenerTouchOneByOne* _touchListener = nullptr;  // retained
    Touch* _activeTouch = nullptr;                         // the taken touch, identity only
    int _activeTouchId = -1;
    bool _touchFocusLost = false;
};

}  // namespace eng::ui
