/*
 * Scrolls content by moving one inner container within the view. Child calls such as addChild()
 * and getChildren() are passed on to that container, so callers do not meet it as a child. Jumps,
 * animated scrolls and drags work out a container position and hand it to
 * setInnerContainerPosition(), which clamps it so that the content keeps covering the view.
 * Touches arrive directly or, from widgets inside, through interceptTouchEvent(), and both ways
 * feed beginDrag(), moveDrag() and endDrag(). The container reports removed children back, which
 * ListView uses to keep its items in step.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"

namespace eng::ui {

namespace {

constexpr const char* kLogTag = "ui";
constexpr const char* kAutoScrollKey = "eng.ui.ScrollView.autoScroll";

float clampPercent(float p) {
    if (std::isnan(p)) return 0;
    return p < 0 ? 0 : p > 100 ? 100 : p;
}
}  // namespace

// The content panel. It tells its scroll view when children leave it, by whatever path, so a
// list never keeps an item that is gone.
class ScrollInnerContainer : public Layout {
public:
    static ScrollInnerContainer* create(ScrollView* owner) {
        auto* c = new ScrollInnerContainer();
        if (!c->init()) {
            delete c;
            return nullptr;
        }
        c->_owner = owner;
        c->autorelease();
        return c;
    }

    void removeChild(Node* child, bool cleanup = true) override {
        if (!child || child->getParent() != this) return;
        // Removal may drop the last reference; keep holds the child alive for the parent check and
        // the callback below.
        RefPtr<Node> keep(child);
        Layout::removeChild(child, cleanup);
        if (_owner && child->getParent() != this) _owner->onInnerChildRemoved(child);
    }

    void removeAllChildrenWithCleanup(bool cleanup) override {
        Layout::removeAllChildrenWithCleanup(cleanup);
        // One call for the whole clear, without child pointers, because the children may be freed
        // by now.
        if (_owner) _owner->onInnerChildrenCleared();
    }

    ScrollView* _owner = nullptr;  // not retained: the owner holds this container

private:
    ScrollInnerContainer() = default;
};

ScrollView* ScrollView::create() {
    auto* w = new ScrollView();
    if (!w->init()) {
        delete w;
        return nullptr;
    }
    w->autorelease();
    return w;
}

ScrollView::~ScrollView() {
    // The container can outlive the view if something else retains it, and must then not call back
    // into a destroyed owner. The cast is valid because init() stores a ScrollInnerContainer in
    // _inner.
    if (_inner) static_cast<ScrollInnerContainer*>(_inner)->_owner = nullptr;
}

bool ScrollView::init() {
    if (!Layout::init()) return false;
    _clippingEnabled = true;
    _inner = ScrollInnerContainer::create(this);
    if (!_inner) return false;
    // The qualified call is needed: ScrollView::addChild() would add the container to itself.
    Layout::addChild(_inner, 0);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setDirection(Direction direction) { _direction = direction; }

// ---- children ----

void ScrollView::addChild(Node* child) { _inner->addChild(child); }
void ScrollView::addChild(Node* child, int localZOrder) { _inner->addChild(child, localZOrder); }
void ScrollView::addChild(Node* child, int localZOrder, int tag) { _inner->addChild(child, localZOrder, tag); }
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    _inner->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    if (child == _inner) {
        ENG_LOGW(kLogTag, "ScrollView '%s': the inner container cannot be removed", _name.c_str());
        return;
    }
    if (child->getParent() == _inner) {
        _inner->removeChild(child, cleanup);
        return;
    }
    Layout::removeChild(child, cleanup);
}

void ScrollView::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { _inner->removeAllChildrenWithCleanup(cleanup); }

Node* ScrollView::getChildByName(const std::string& name) const { return _inner->getChildByName(name); }
Node* ScrollView::getChildByTag(int tag) const { return _inner->getChildByTag(tag); }
const std::vector<Node*>& ScrollView::getChildren() const { return _inner->getChildren(); }
size_t ScrollView::getChildrenCount() const { return _inner->getChildrenCount(); }

// ---- geometry ----

const Size& ScrollView::getInnerContainerSize() const { return _inner->getContentSize(); }
const Vec2& ScrollView::getInnerContainerPosition() const { return _inner->getPosition(); }

Vec2 ScrollView::clampInnerPosition(const Vec2& position) const {
    const Size& inner = _inner->getContentSize();
    // With a view 100 high and content 300 high, minY is -200: y runs from -200 (top of the
    // content shown) to 0 (bottom shown). The min with 0 keeps the lower bound from passing the
    // upper one, which std::clamp requires; content smaller than the view is pinned at 0.
    float minX = std::min(0.0f, _contentSize.width - inner.width);
    float minY = std::min(0.0f, _contentSize.height - inner.height);
    return Vec2(std::clamp(position.x, minX, 0.0f), std::clamp(position.y, minY, 0.0f));
}

void ScrollView::setInnerContainerPosition(const Vec2& position) { _inner->setPosition(clampInnerPosition(position)); }

// Example: a view 100 high and content 300 high at y -150 give a topGap of 100 - (-150 + 300) =
// -50, so 50 points are scrolled off the top. Growing the content to 400 gives y = 100 - 400 + 50
// = -250, and the same 50 points stay hidden above.
void ScrollView::setInnerContainerSize(const Size& size) {
    Size view = _contentSize;
    Size s(std::max(size.width, view.width), std::max(size.height, view.height));
    const Size old = _inner->getContentSize();
    Vec2 pos = _inner->getPosition();
    // Keep what is shown at the top (the gap between the view's top and the content's top,
    // measured with the view as it was) and at the left.
    float topGap = old.isZero() ? 0 : _lastViewSize.height - (pos.y + old.height);
    // Kept for the next call, since after a view resize _contentSize already holds the new size.
    _lastViewSize = view;
    _inner->setContentSize(s);
    _inner->setPosition(clampInnerPosition(Vec2(pos.x, view.height - s.height - topGap)));
}

void ScrollView::onSizeChanged() {
    if (!_inner) return;
    // Passing the current size again raises it to the new view size where needed. This never
    // shrinks the container; ListView sets the size afresh from its items afterwards.
    setInnerContainerSize(_inner->getContentSize());
}

// Percent 0 is the top, but y grows upwards, so the vertical share is inverted. With minY -200, 0
// percent gives y -200, 25 gives -150 and 100 gives 0.
Vec2 ScrollView::positionForPercent(float percentH, float percentV) const {
    const Size& inner = _inner->getContentSize();
    float minX = std::min(0.0f, _contentSize.width - inner.width);
    float minY = std::min(0.0f, _contentSize.height - inner.height);
    return clampInnerPosition(
        Vec2(minX * clampPercent(percentH) / 100.0f, minY * (1.0f - clampPercent(percentV) / 100.0f)));
}

float ScrollView::getScrolledPercentVertical() const {
    float minY = _contentSize.height - _inner->getContentSize().height;
    // Content no taller than the view cannot scroll, and returning here also avoids dividing by
    // zero. Otherwise, with minY -200 and y -150, the result is (1 - 0.75) * 100 = 25.
    if (minY >= 0) return 0;
    return (1.0f - _inner->getPositionY() / minY) * 100.0f;
}

float ScrollView::getScrolledPercentHorizontal() const {
    float minX = _contentSize.width - _inner->getContentSize().width;
    if (minX >= 0) return 0;
    return _inner->getPositionX() / minX * 100.0f;
}

// ---- jumps ----

void ScrollView::jumpToTop() { jumpToPercentVertical(0); }
void ScrollView::jumpToBottom() { jumpToPercentVertical(100); }
void ScrollView::jumpToLeft() { jumpToPercentHorizontal(0); }
void ScrollView::jumpToRight() { jumpToPercentHorizontal(100); }
void ScrollView::jumpToTopLeft() { jumpToPercentBothDirection(Vec2(0, 0)); }
void ScrollView::jumpToTopRight() { jumpToPercentBothDirection(Vec2(100, 0)); }
void ScrollView::jumpToBottomLeft() { jumpToPercentBothDirection(Vec2(0, 100)); }
void ScrollView::jumpToBottomRight() { jumpToPercentBothDirection(Vec2(100, 100)); }

void ScrollView::jumpToPercentVertical(float percent) {
    // A running scroll would overwrite the jump on its next step.
    stopAutoScroll();
    Vec2 target = positionForPercent(0, percent);
    setInnerContainerPosition(Vec2(_inner->getPositionX(), target.y));
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    stopAutoScroll();
    Vec2 target = positionForPercent(percent, 0);
    setInnerContainerPosition(Vec2(target.x, _inner->getPositionY()));
}

void ScrollView::jumpToPercentBothDirection(const Vec2& percent) {
    stopAutoScroll();
    setInnerContainerPosition(positionForPercent(percent.x, percent.y));
}

// ---- animated scrolls ----

void ScrollView::scrollToTop(float seconds, bool attenuated) { scrollToPercentVertical(0, seconds, attenuated); }
void ScrollView::scrollToBottom(float seconds, bool attenuated) { scrollToPercentVertical(100, seconds, attenuated); }
void ScrollView::scrollToLeft(float seconds, bool attenuated) { scrollToPercentHorizontal(0, seconds, attenuated); }
void ScrollView::scrollToRight(float seconds, bool attenuated) { scrollToPercentHorizontal(100, seconds, attenuated); }

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    Vec2 target = positionForPercent(0, percent);
    startAutoScroll(Vec2(_inner->getPositionX(), target.y), seconds, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    Vec2 target = positionForPercent(percent, 0);
    startAutoScroll(Vec2(target.x, _inner->getPositionY()), seconds, attenuated);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float seconds, bool attenuated) {
    startAutoScroll(positionForPercent(percent.x, percent.y), seconds, attenuated);
}

void ScrollView::startAutoScroll(const Vec2& target, float seconds, bool attenuated) {
    stopAutoScroll();
    // Written as a negation so that NaN, like zero and negative times, moves the content at once.
    if (!(seconds > 0)) {
        setInnerContainerPosition(target);
        return;
    }
    _autoScrolling = true;
    _scrollFrom = _inner->getPosition();
    _scrollTo = target;
    _scrollDuration = seconds;
    _scrollElapsed = 0;
    _scrollAttenuated = attenuated;
    // The step runs under one key, and stopAutoScroll() above has removed any earlier one, so a
    // single scroll is active at a time.
    schedule([this](float dt) { autoScrollStep(dt); }, kAutoScrollKey);
}

void ScrollView::stopAutoScroll() {
    if (!_autoScrolling) return;
    _autoScrolling = false;
    unschedule(kAutoScrollKey);
}

void ScrollView::autoScrollStep(float dt) {
    if (!_autoScrolling) return;
    _scrollElapsed += dt;
    bool done = FiniteTimeAction::reached(_scrollElapsed, _scrollDuration);
    double t = done ? 1.0 : _scrollElapsed / _scrollDuration;
    // Fast at first, slow at the end: halfway, t = 0.5 becomes 1 - 0.125 = 0.875, so a scroll from
    // y -200 to 0 is already at -25.
    if (_scrollAttenuated) t = 1.0 - (1.0 - t) * (1.0 - t) * (1.0 - t);
    Vec2 pos = done ? _scrollTo : _scrollFrom + (_scrollTo - _scrollFrom) * static_cast<float>(t);
    setInnerContainerPosition(pos);
    if (done) stopAutoScroll();
}

// ---- dragging ----

void ScrollView::beginDrag(const Vec2& worldPoint) {
    // The touch is only tracked at first; it becomes a drag in moveDrag() once it has travelled
    // kDragThreshold, and a running scroll goes on until then.
    _dragTracking = true;
    _dragging = false;
    _dragStart = _dragLast = worldPoint;
}

void ScrollView::moveDrag(const Vec2& worldPoint, Widget* sender) {
    if (!_dragTracking || _direction == Direction::NONE) return;
    if (!_dragging) {
        Vec2 d = worldPoint - _dragStart;
        float along = _direction == Direction::VERTICAL     ? std::fabs(d.y)
                      : _direction == Direction::HORIZONTAL ? std::fabs(d.x)
                                                            : d.length();
        // _dragLast is not updated here, so the move that crosses the threshold carries the whole
        // distance since the touch began, and the content catches up with the finger.
        if (along < kDragThreshold) return;
        _dragging = true;
        stopAutoScroll();
        // A drag is not a tap: the touched row (or the view itself) ends its touch cancelled.
        if (sender) {
            sender->loseTouchFocus();
        } else {
            loseTouchFocus();
        }
    }
    Vec2 delta = worldPoint - _dragLast;
    _dragLast = worldPoint;
    if (_direction == Direction::VERTICAL) delta.x = 0;
    if (_direction == Direction::HORIZONTAL) delta.y = 0;
    // The finger moves in world space; the content moves in this view's space.
    Vec2 localDelta = convertToNodeSpace(worldPoint) - convertToNodeSpace(worldPoint - delta);
    setInnerContainerPosition(_inner->getPosition() + localDelta);
}

void ScrollView::endDrag() {
    _dragTracking = false;
    _dragging = false;
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    if (!Layout::onTouchBegan(touch, event)) return false;
    beginDrag(touch->getLocation());
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    if (!isTouchActive()) return;
    Layout::onTouchMoved(touch, event);
    // Asked again because the base handler may have ended the touch.
    if (isTouchActive()) moveDrag(touch->getLocation(), nullptr);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    // Read before the base call, which may clear the active touch; endDrag() then runs only for a
    // touch this view was following.
    bool mine = isTouchActive();
    Layout::onTouchEnded(touch, event);
    if (mine) endDrag();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    bool mine = isTouchActive();
    Layout::onTouchCancelled(touch, event);
    if (mine) endDrag();
}

void ScrollView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    // A touch this view follows itself (a row that does not swallow) is handled once, here.
    if (touch && touch != getActiveTouch()) {
        switch (event) {
            case TouchEventType::BEGAN: beginDrag(touch->getLocation()); break;
            // The sender goes along so that the row, not this view, loses its touch when the drag
            // starts.
            case TouchEventType::MOVED: moveDrag(touch->getLocation(), sender); break;
            case TouchEventType::ENDED:
            case TouchEventType::CANCELED: endDrag(); break;
        }
    }
    Layout::interceptTouchEvent(event, sender, touch);
}

// ---- cloning ----

Widget* ScrollView::createCloneInstance() const { return ScrollView::create(); }

void ScrollView::copySpecialProperties(const Widget* model) {
    Layout::copySpecialProperties(model);
    auto* m = dynamic_cast<const ScrollView*>(model);
    if (!m) return;
    _direction = m->_direction;
    _bounceEnabled = m->_bounceEnabled;
    _inertiaEnabled = m->_inertiaEnabled;
    _scrollBarEnabled = m->_scrollBarEnabled;
}

void ScrollView::copyClonedWidgetChildren(const Widget* model) {
    auto* m = dynamic_cast<const ScrollView*>(model);
    if (!m) return;
    for (Node* c : m->getChildren()) {
        if (Node* copy = cloneChildNode(c)) addChild(copy, c->getLocalZOrder());
    }
    // Size before position, because the position is clamped to the size: a y of -150 would become
    // 0 in a container still as small as the view.
    setInnerContainerSize(m->getInnerContainerSize());
    setInnerContainerPosition(m->getInnerContainerPosition());
}

}  // namespace eng::ui
