#pragma once
// A list: a scroll view whose widget children are items laid out one after another, in item
// order, along its direction, with a margin between neighbours.
//
// Layout (done at once after every change of items, margin, gravity, direction or size, and on
// doLayout()): item sizes are their content sizes (their scale is not counted). Vertically the
// first item's top edge is at the top of the inner container and each next item starts
// `margin` below the previous one's bottom; the inner height is the total, at least the view's
// height; across, gravity LEFT, RIGHT or centre (any other value) places the item's edge or
// centre. Horizontally the first item's left edge is at x 0, the inner width is the total, at
// least the view's width, and gravity TOP, BOTTOM or centre places each item vertically. Each
// item's anchor is honoured (its position is its anchor point).
//
// Items: the list retains them (they are children of the inner container). Removing an item by
// any path (removeItem, removeFromParent, removeChild) takes it out of the list. An item that
// is a child elsewhere is refused (logged). An index outside the list is a logged no-op
// (null for getItem, -1 for getIndex). Direction NONE or BOTH is taken as VERTICAL (logged).

#include <sys/types.h>

#include <vector>

#include "engine/ui/ScrollView.h"

namespace eng::ui {

class ListView : public ScrollView {
public:
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };

    static ListView* create();
    ~ListView() override;

    void pushBackCustomItem(Widget* item);
    // index 0..count (clamped).
    void insertCustomItem(Widget* item, ssize_t index);
    void removeItem(ssize_t index);
    void removeLastItem();
    void removeAllItems();
    const std::vector<Widget*>& getItems() const { return _items; }
    Widget* getItem(ssize_t index) const;
    ssize_t getIndex(Widget* item) const;

    // A model cloned by pushBackDefaultItem / insertDefaultItem (retained).
    void setItemModel(Widget* model);
    void pushBackDefaultItem();
    void insertDefaultItem(ssize_t index);

    void setItemsMargin(float margin);
    float getItemsMargin() const { return _itemsMargin; }
    void setGravity(Gravity gravity);
    Gravity getGravity() const { return _gravity; }
    void setDirection(Direction direction) override;

    void doLayout();
    void refreshView() { doLayout(); }

    // Widget children become items (appended); other nodes join the inner container only.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;

    std::string getDescription() const override { return "ListView"; }

protected:
    ListView() = default;
    bool init() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void copyClonedWidgetChildren(const Widget* model) override;
    void onSizeChanged() override;
    void onInnerChildRemoved(Node* child) override;
    void onInnerChildrenCleared() override;

private:
    bool acceptItem(Widget* item) const;

    std::vector<Widget*> _items;   // not retained here: the inner container holds them
    Widget* _itemModel = nullptr;  // retained
    float _itemsMargin = 0;
    Gravity _gravity = Gravity::CENTER_VERTICAL;
    bool _inLayout = false;
};

}  // namespace eng::ui
