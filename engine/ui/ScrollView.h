#pragma once
// A scroll view: a clipping panel (the view) holding one inner container (the content) that
// moves inside it. Children added to the scroll view go into the inner container; the
// lookups below (getChildByName, getChildByTag, getChildren) look there too when called on a
// ScrollView (or ListView) pointer; Helper::seekWidgetByName finds them from any pointer.
//
// Geometry: the inner container is anchored at (0, 0) and at least as large as the view. Its
// position is kept within [view - inner, 0] on each axis. Vertically, 0 % is the top (inner y =
// view height - inner height) and 100 % the bottom (y = 0); horizontally 0 % is the left end
// (x = 0) and 100 % the right end (x = view width - inner width). A new scroll view shows its
// top-left. When the inner size changes, the top edge (vertical) and left edge stay where they
// were, then the position is clamped again.
//
// Motion: jumpTo... moves at once; scrollTo...(seconds, attenuated) moves over that time on the
// frame step while the view is running (attenuated: fast start, slow end, 1 - (1 - t)^3;
// otherwise linear); a duration of 0 or less jumps. A jump or a new scroll stops one in
// progress. Dragging: a touch on the view, or one handed up by a row (propagation on), moves
// the content with the finger along the scroll direction; a row's touch is taken over (it ends
// as CANCELED) once it has moved kDragThreshold points along that direction. No inertia; the
// bounce flag is kept for layout files but content never leaves its range.
// Touch is on by default; clipping is on by default.

#include <string>
#include <vector>

#include "engine/ui/Layout.h"

namespace eng::ui {

class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    static constexpr float kDragThreshold = 8.0f;

    static ScrollView* create();
    ~ScrollView() override;

    virtual void setDirection(Direction direction);
    Direction getDirection() const { return _direction; }

    Layout* getInnerContainer() const { return _inner; }
    // Grown to the view size when smaller.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // Clamped into range.
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;

    // ---- children live in the inner container ----
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    Node* getChildByName(const std::string& name) const;
    template <class T>
    T getChildByName(const std::string& name) const {
        return dynamic_cast<T>(getChildByName(name));
    }
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const;

    // ---- jumps ----
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToTopLeft();
    void jumpToTopRight();
    void jumpToBottomLeft();
    void jumpToBottomRight();
    // Percent 0..100 (clamped).
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(const Vec2& percent);

    // ---- animated scrolls ----
    void scrollToTop(float seconds, bool attenuated);
    void scrollToBottom(float seconds, bool attenuated);
    void scrollToLeft(float seconds, bool attenuated);
    void scrollToRight(float seconds, bool attenuated);
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    void scrollToPercentBothDirection(const Vec2& percent, float seconds, bool attenuated);
    bool isAutoScrolling() const { return _autoScrolling; }
    void stopAutoScroll();

    // Where the content is now, in the percent terms above (0 when nothing can scroll).
    float getScrolledPercentVertical() const;
    float getScrolledPercentHorizontal() const;

    void setBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
    bool isBounceEnabled() const { return _bounceEnabled; }
    void setInertiaScrollEnabled(bool enabled) { _inertiaEnabled = enabled; }
    bool isInertiaScrollEnabled() const { return _inertiaEnabled; }
    void setScrollBarEnabled(bool enabled) { _scrollBarEnabled = enabled; }
    bool isScrollBarEnabled() const { return _scrollBarEnabled; }
    bool isDragging() const { return _dragging; }

    void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;
    std::string getDescription() const override { return "ScrollView"; }

protected:
    ScrollView() = default;
    bool init() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void copyClonedWidgetChildren(const Widget* model) override;
    void onSizeChanged() override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    // Called by the inner container when a child leaves it by any path.
    virtual void onInnerChildRemoved(Node* child) {}
    virtual void onInnerChildrenCleared() {}
    // The inner position for percentages; clamps.
    Vec2 positionForPercent(float percentH, float percentV) const;
    Vec2 clampInnerPosition(const Vec2& position) const;
    void startAutoScroll(const Vec2& target, float seconds, bool attenuated);

    Layout* _inner = nullptr;  // a child of this node
    Direction _direction = Direction::VERTICAL;
    bool _bounceEnabled = false;
    bool _inertiaEnabled = true;
    bool _scrollBarEnabled = true;

private:
    friend class ScrollInnerContainer;
    void autoScrollStep(float dt);
    void beginDrag(const Vec2& worldPoint);
    void moveDrag(const Vec2& worldPoint, Widget* sender);
    void endDrag();

    bool _autoScrolling = false;
    Vec2 _scrollFrom, _scrollTo;
    double _scrollDuration = 0, _scrollElapsed = 0;
    bool _scrollAttenuated = false;

    Size _lastViewSize;          // the view size the inner position was last fitted to
    bool _dragTracking = false;  // a touch is being followed (own or a row's)
    bool _dragging = false;      // the content follows the finger
    Vec2 _dragStart, _dragLast;
};

}  // namespace eng::ui
