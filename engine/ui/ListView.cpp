/*
 * Keeps an ordered list of widgets and places them one after another inside the scroll view's
 * inner container. _items gives the order while the container holds the widgets, so the two must
 * stay in step: insertion adds to the container first and then to _items, and removal goes through
 * the container, which calls back onInnerChildRemoved() or onInnerChildrenCleared() to drop the
 * entries. These changes end in doLayout(), which resizes the container and sets each item's
 * position.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace eng::ui {

namespace {
constexpr const char* kLogTag = "ui";
}

ListView* ListView::create() {
    auto* w = new ListView();
    if (!w->init()) {
        delete w;
        return nullptr;
    }
    w->autorelease();
    return w;
}

ListView::~ListView() {
    _items.clear();
    if (_itemModel) _itemModel->release();
}

bool ListView::init() {
    if (!ScrollView::init()) return false;
    _direction = Direction::VERTICAL;
    return true;
}

// ---- items ----

bool ListView::acceptItem(Widget* item) const {
    if (!item) {
        ENG_LOGW(kLogTag, "ListView '%s': null item ignored", _name.c_str());
        return false;
    }
    if (item->getParent()) {
        ENG_LOGW(kLogTag, "ListView '%s': item '%s' already has a parent; remove it first", _name.c_str(),
                 item->getName().c_str());
        return false;
    }
    if (item == this) {
        ENG_LOGW(kLogTag, "ListView '%s': a list cannot be its own item", _name.c_str());
        return false;
    }
    return true;
}

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, static_cast<ssize_t>(_items.size())); }

void ListView::insertCustomItem(Widget* item, ssize_t index) {
    if (!acceptItem(item)) return;
    index = std::clamp<ssize_t>(index, 0, static_cast<ssize_t>(_items.size()));
    // The qualified call puts the item straight into the inner container; ListView::addChild()
    // would come back here through pushBackCustomItem().
    ScrollView::addChild(item);
    if (item->getParent() != _inner) return;  // refused by the tree (logged there)
    _items.insert(_items.begin() + index, item);
    doLayout();
}

void ListView::removeItem(ssize_t index) {
    if (index < 0 || index >= static_cast<ssize_t>(_items.size())) {
        ENG_LOGW(kLogTag, "ListView '%s': removeItem(%zd) outside 0..%zu", _name.c_str(), index, _items.size());
        return;
    }
    // The container reports the removal back (onInnerChildRemoved), which updates the items.
    _inner->removeChild(_items[static_cast<size_t>(index)], true);
}

void ListView::removeLastItem() {
    if (_items.empty()) return;
    removeItem(static_cast<ssize_t>(_items.size()) - 1);
}

// Clears the whole inner container, so nodes that are not items go too.
void ListView::removeAllItems() { _inner->removeAllChildrenWithCleanup(true); }

Widget* ListView::getItem(ssize_t index) const {
    if (index < 0 || index >= static_cast<ssize_t>(_items.size())) return nullptr;
    return _items[static_cast<size_t>(index)];
}

ssize_t ListView::getIndex(Widget* item) const {
    auto it = std::find(_items.begin(), _items.end(), item);
    return it == _items.end() ? -1 : static_cast<ssize_t>(it - _items.begin());
}

void ListView::setItemModel(Widget* model) {
    // Retaining before releasing keeps the model alive when the same one is set again.
    if (model) model->retain();
    if (_itemModel) _itemModel->release();
    _itemModel = model;
}

void ListView::pushBackDefaultItem() { insertDefaultItem(static_cast<ssize_t>(_items.size())); }

void ListView::insertDefaultItem(ssize_t index) {
    if (!_itemModel) {
        ENG_LOGW(kLogTag, "ListView '%s': no item model set", _name.c_str());
        return;
    }
    // The clone passes through acceptItem() like any other item, so a null clone is logged and
    // ignored.
    insertCustomItem(_itemModel->clone(), index);
}

void ListView::onInnerChildRemoved(Node* child) {
    auto it = std::find(_items.begin(), _items.end(), child);
    if (it == _items.end()) return;
    _items.erase(it);
    doLayout();
}

void ListView::onInnerChildrenCleared() {
    // The removed rows may already be freed: keep only pointers still among the children,
    // without reading through the others.
    const auto& kids = _inner->getChildren();
    _items.erase(std::remove_if(_items.begin(), _items.end(),
                                [&kids](Widget* w) { return std::find(kids.begin(), kids.end(), w) == kids.end(); }),
                 _items.end());
    doLayout();
}

// ---- children added as such ----

void ListView::addChild(Node* child) {
    if (auto* w = dynamic_cast<Widget*>(child)) {
        pushBackCustomItem(w);
    } else {
        ScrollView::addChild(child);
    }
}

void ListView::addChild(Node* child, int localZOrder) {
    // Set before the child is added, as the one-argument overload carries no order. A child that
    // already has a parent is left untouched.
    if (child && !child->getParent()) child->setLocalZOrder(localZOrder);
    addChild(child);
}

void ListView::addChild(Node* child, int localZOrder, int tag) {
    if (child && !child->getParent()) child->setTag(tag);
    addChild(child, localZOrder);
}

void ListView::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child && !child->getParent()) child->setName(name);
    addChild(child, localZOrder);
}

// ---- layout ----

void ListView::setItemsMargin(float margin) {
    _itemsMargin = margin;
    doLayout();
}

void ListView::setGravity(Gravity gravity) {
    _gravity = gravity;
    doLayout();
}

void ListView::setDirection(Direction direction) {
    if (direction != Direction::VERTICAL && direction != Direction::HORIZONTAL) {
        ENG_LOGW(kLogTag, "ListView '%s': lists run vertically or horizontally; taking vertical", _name.c_str());
        direction = Direction::VERTICAL;
    }
    ScrollView::setDirection(direction);
    doLayout();
}

void ListView::onSizeChanged() {
    ScrollView::onSizeChanged();
    doLayout();
}

// Two passes: the first sums the item lengths to size the container, the second places the items.
// Vertical example: heights 40 and 60, margin 10 and a view 100 high give a total of 110. With
// anchors at 0.5 the first item's top is 110 and its y 90; the cursor moves to 50, so the second
// item's top is 60 and its y 30, which puts its bottom edge exactly at 0.
void ListView::doLayout() {
    // _inner is null until ScrollView::init() has made it. _inLayout stops a nested call, should
    // resizing or moving things lead back here.
    if (!_inner || _inLayout) return;
    _inLayout = true;
    const bool vertical = _direction != Direction::HORIZONTAL;
    const Size view = _contentSize;

    float total = 0;
    for (Widget* item : _items) {
        const Size& s = item->getContentSize();
        total += vertical ? s.height : s.width;
    }
    if (_items.size() > 1) total += _itemsMargin * static_cast<float>(_items.size() - 1);
    setInnerContainerSize(vertical ? Size(view.width, total) : Size(total, view.height));
    // Read back after the resize, because the container is never smaller than the view: a total of
    // 60 in a view 100 high gives 100, and the first item still starts at the top.
    const Size inner = _inner->getContentSize();

    float cursor = 0;
    for (Widget* item : _items) {
        const Size& s = item->getContentSize();
        const Vec2& a = item->getAnchorPoint();
        float x, y;
        if (vertical) {
            float top = inner.height - cursor;
            y = top - s.height * (1 - a.y);
            switch (_gravity) {
                case Gravity::LEFT: x = s.width * a.x; break;
                case Gravity::RIGHT: x = inner.width - s.width * (1 - a.x); break;
                // Centres the item whatever its anchor: in a width of 200, an item 80 wide with
                // anchor 0 gets x 60 and covers 60 to 140.
                default: x = inner.width / 2 + s.width * (a.x - 0.5f); break;
            }
            cursor += s.height + _itemsMargin;
        } else {
            x = cursor + s.width * a.x;
            switch (_gravity) {
                case Gravity::BOTTOM: y = s.height * a.y; break;
                case Gravity::TOP: y = inner.height - s.height * (1 - a.y); break;
                default: y = inner.height / 2 + s.height * (a.y - 0.5f); break;
            }
            cursor += s.width + _itemsMargin;
        }
        item->setPosition(Vec2(x, y));
    }
    _inLayout = false;
}

// ---- cloning ----

Widget* ListView::createCloneInstance() const { return ListView::create(); }

void ListView::copySpecialProperties(const Widget* model) {
    ScrollView::copySpecialProperties(model);
    auto* m = dynamic_cast<const ListView*>(model);
    if (!m) return;
    _itemsMargin = m->_itemsMargin;
    _gravity = m->_gravity;
    setItemModel(m->_itemModel);
}

void ListView::copyClonedWidgetChildren(const Widget* model) {
    auto* m = dynamic_cast<const ListView*>(model);
    if (!m) return;
    // Items in item order first, then whatever else the content holds.
    for (Widget* item : m->_items) {
        if (Widget* copy = item->clone()) pushBackCustomItem(copy);
    }
    // getChildren() returns the inner container's children, items included, so those are skipped
    // here. The qualified addChild() keeps a widget that is no item in the model from becoming one
    // in the copy.
    for (Node* c : m->getChildren()) {
        if (dynamic_cast<Widget*>(c) && m->getIndex(static_cast<Widget*>(c)) >= 0) continue;
        if (Node* copy = cloneChildNode(c)) ScrollView::addChild(copy, c->getLocalZOrder());
    }
    // Done last, because the layouts above can move the container, and the position is clamped to
    // its size at this moment.
    setInnerContainerPosition(m->getInnerContainerPosition());
}

}  // namespace eng::ui
