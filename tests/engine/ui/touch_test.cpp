/*
 * Checks which widget gets a touch, which events its listener sees and in what order. Tests place
 * panels in the scene, attach record() or a listener of their own, and send touches through the
 * dispatcher in world points. The dispatcher offers a touch to the widget drawn on top first; the
 * one that takes it at began then gets the moves and the end, wherever the finger goes. The
 * collected events are compared as a whole, so extra ones fail a test as much as missing ones.
 */
#include <functional>

#include "engine/ui/ui_fixture.h"

using namespace uitest;
using namespace eng;
using namespace eng::ui;

namespace {

class WidgetTouchTest : public UITest {};

// The panel covers 50..150 on both axes. Where the finger is released decides between ended and
// canceled; having left the panel on the way does not matter. The far corner (150, 150) still
// counts as inside.
TEST_F(WidgetTouchTest, EndedOnlyWhenReleasedInsideElseCancelled) {
    struct Case {
        const char* what;
        std::vector<Vec2> moves;
        Vec2 release;
        // The event expected last, in the "name:event" form that record() writes.
        const char* last;
    };
    const Case cases[] = {
        {"release inside", {{60, 60}}, {70, 70}, "w:ended"},
        {"release outside", {{60, 60}}, {300, 300}, "w:canceled"},
        {"out and back in", {{300, 300}, {55, 55}}, {55, 55}, "w:ended"},
        {"release on the edge", {}, {150, 150}, "w:ended"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        Layout* w = panel(scene, {50, 50}, {100, 100}, "w");
        record(w, "w");
        ASSERT_TRUE(down({51, 52}));
        EXPECT_TRUE(w->isHighlighted());
        for (Vec2 m : c.moves) {
            move(m);
            EXPECT_TRUE(nearVec(w->getTouchMovePosition(), m));
            // The highlight follows the finger: off while it is outside, on again when it comes
            // back.
            EXPECT_EQ(w->isHighlighted(), w->hitTest(m));
        }
        up(c.release);
        EXPECT_TRUE(nearVec(w->getTouchBeganPosition(), {51, 52}));
        EXPECT_TRUE(nearVec(w->getTouchEndPosition(), c.release));
        // One began, one moved for each move and one closing event. Moves outside the panel are
        // reported too, so "out and back in" gives 2 + 2 = 4.
        ASSERT_EQ(events.size(), c.moves.size() + 2);
        EXPECT_EQ(events.front(), "w:began");
        EXPECT_EQ(events.back(), c.last);
        EXPECT_FALSE(w->isHighlighted());
        EXPECT_FALSE(w->isTouchActive());
        w->removeFromParent();
    }
}

// A click listener and a touch listener work side by side on one widget. A cancelled touch reaches
// just the touch listener; a full tap inside also counts as a click.
TEST_F(WidgetTouchTest, CancelledTouchAndClickCallback) {
    Layout* w = panel(scene, {0, 0}, {100, 100}, "w");
    record(w, "w");
    int clicks = 0;
    w->addClickEventListener([&](Ref* sender) {
        EXPECT_EQ(sender, w);
        ++clicks;
    });
    down({10, 10});
    cancel({10, 10});
    EXPECT_EQ(events, (std::vector<std::string>{"w:began", "w:canceled"}));
    EXPECT_EQ(clicks, 0);
    dispatcher()->tapAt({10, 10});
    EXPECT_EQ(clicks, 1);
}

// The listener switches its own widget off during the first moved event. The second move and the
// release must then go unreported, not even as a cancel, and the highlight must go out.
TEST_F(WidgetTouchTest, TurningTouchOffOrDisablingMidTouchDropsTheRest) {
    for (int disable = 0; disable < 2; ++disable) {
        SCOPED_TRACE(disable ? "setEnabled(false)" : "setTouchEnabled(false)");
        events.clear();
        Layout* w = panel(scene, {0, 0}, {100, 100}, "w");
        // The pointer w is captured by value and the rest by reference, which is fine as the
        // listener is replaced before the pass ends.
        w->addTouchEventListener([&, w](Ref*, TouchType t) {
            events.push_back(t == TouchType::BEGAN ? "began" : t == TouchType::MOVED ? "moved" : "end");
            if (t == TouchType::MOVED) {
                if (disable) {
                    w->setEnabled(false);
                } else {
                    w->setTouchEnabled(false);
                }
            }
        });
        down({10, 10});
        move({20, 20});
        move({30, 30});
        up({30, 30});
        EXPECT_EQ(events, (std::vector<std::string>{"began", "moved"}));
        EXPECT_FALSE(w->isHighlighted());
        // Back on, the next touch is taken again.
        w->setTouchEnabled(true);
        w->setEnabled(true);
        w->addTouchEventListener(nullptr);
        record(w, "w");
        events.clear();
        dispatcher()->tapAt({10, 10});
        EXPECT_EQ(events, (std::vector<std::string>{"w:began", "w:ended"}));
        w->removeFromParent();
    }
}

// The widget's area is 100..150 on both axes before setup changes it. Each case is asked twice,
// through canTakeTouchAt() and through a real touch, and both answers must agree.
TEST_F(WidgetTouchTest, HitTestFollowsWorldTransformVisibilityAndFlags) {
    struct Case {
        const char* what;
        // Runs after both nodes are in the scene, so it changes a live tree. The parent is always
        // a Layout made by panel(), which is what makes the casts in the clipping cases valid.
        std::function<void(Node* parent, Widget* w)> setup;
        Vec2 point;
        bool hit;
    };
    // Worked areas: a parent scaled by 2 moves the widget to 200..300; a turn of 90 degrees about
    // its bottom-left corner is clockwise and leaves it at x 100..150, y 50..100. With a scale of
    // 0 there is no area at all, so even the point everything collapses onto is a miss. A clipping
    // parent of 105 leaves 100..105 of the widget touchable: (102, 102) hits, (120, 120) does not.
    const Case cases[] = {
        {"plain inside", [](Node*, Widget*) {}, {110, 110}, true},
        {"plain outside", [](Node*, Widget*) {}, {99, 110}, false},
        {"scaled parent moves the area", [](Node* p, Widget*) { p->setScale(2); }, {290, 290}, true},
        {"scaled parent, unscaled area", [](Node* p, Widget*) { p->setScale(2); }, {110, 110}, false},
        {"rotated self", [](Node*, Widget* w) { w->setRotation(90); }, {110, 90}, true},
        {"rotated self, old area", [](Node*, Widget* w) { w->setRotation(90); }, {110, 110}, false},
        {"scale 0 self", [](Node*, Widget* w) { w->setScale(0); }, {100, 100}, false},
        {"scale 0 on one axis of the parent", [](Node* p, Widget*) { p->setScaleY(0); }, {110, 0}, false},
        {"invisible self", [](Node*, Widget* w) { w->setVisible(false); }, {110, 110}, false},
        {"invisible ancestor", [](Node* p, Widget*) { p->setVisible(false); }, {110, 110}, false},
        {"disabled", [](Node*, Widget* w) { w->setEnabled(false); }, {110, 110}, false},
        {"touch off", [](Node*, Widget* w) { w->setTouchEnabled(false); }, {110, 110}, false},
        {"clipping ancestor outside",
         [](Node* p, Widget*) {
             auto* clip = static_cast<Layout*>(p);
             clip->setContentSize(Size(105, 105));
             clip->setClippingEnabled(true);
         },
         {120, 120},
         false},
        {"clipping ancestor inside",
         [](Node* p, Widget*) {
             auto* clip = static_cast<Layout*>(p);
             clip->setContentSize(Size(105, 105));
             clip->setClippingEnabled(true);
         },
         {102, 102},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        // The parent has touch off, so it cannot take the touch itself and hide a miss of the
        // widget.
        Layout* parent = panel(scene, {0, 0}, {0, 0}, "parent", false);
        Layout* w = panel(parent, {100, 100}, {50, 50}, "w");
        record(w, "w");
        c.setup(parent, w);
        EXPECT_EQ(w->canTakeTouchAt(c.point), c.hit);
        EXPECT_EQ(down(c.point), c.hit);
        up(c.point);
        EXPECT_EQ(events.empty(), !c.hit);
        parent->removeFromParent();
    }
}

// The panels overlap in 50..100, and the one added later lies on top. Without swallowing both
// follow the same touch, and each phase goes to the upper one first.
TEST_F(WidgetTouchTest, SwallowingKeepsTheTouchFromTheWidgetBelow) {
    for (bool swallow : {true, false}) {
        SCOPED_TRACE(swallow ? "swallow" : "no swallow");
        events.clear();
        Layout* below = panel(scene, {0, 0}, {100, 100}, "below");
        Layout* above = panel(scene, {50, 50}, {100, 100}, "above");
        above->setSwallowTouches(swallow);
        record(below, "below");
        record(above, "above");
        dispatcher()->tapAt({75, 75});  // where both overlap
        if (swallow) {
            EXPECT_EQ(events, (std::vector<std::string>{"above:began", "above:ended"}));
        } else {
            EXPECT_EQ(events, (std::vector<std::string>{"above:began", "below:began", "above:ended", "below:ended"}));
        }
        events.clear();
        dispatcher()->tapAt({25, 25});  // only the lower one
        EXPECT_EQ(events, (std::vector<std::string>{"below:began", "below:ended"}));
        below->removeFromParent();
        above->removeFromParent();
    }
}

// The child covers 10..60 inside its parent, so (20, 20) is in both. Touch order follows drawing
// order: a negative z order puts the child behind its parent, which then takes and swallows the
// touch.
TEST_F(WidgetTouchTest, ChildOnTopTakesTheTouchBeforeItsParent) {
    Layout* parent = panel(scene, {0, 0}, {200, 200}, "parent");
    Layout* child = panel(parent, {10, 10}, {50, 50}, "child");
    record(parent, "parent");
    record(child, "child");
    dispatcher()->tapAt({20, 20});
    EXPECT_EQ(events, (std::vector<std::string>{"child:began", "child:ended"}));
    events.clear();
    child->setLocalZOrder(-1);  // now drawn below its parent
    dispatcher()->tapAt({20, 20});
    EXPECT_EQ(events, (std::vector<std::string>{"parent:began", "parent:ended"}));
}

// A listener may take its widget out of the scene in the middle of being called. No more events
// may reach it after that.
TEST_F(WidgetTouchTest, CallbackMayRemoveItsWidget) {
    for (TouchType when : {TouchType::BEGAN, TouchType::MOVED, TouchType::ENDED}) {
        Layout* w = panel(scene, {0, 0}, {100, 100}, "w");
        int calls = 0;
        w->addTouchEventListener([&, when](Ref* sender, TouchType t) {
            ++calls;
            if (t == when) static_cast<Node*>(sender)->removeFromParent();
        });
        down({10, 10});
        move({12, 12});
        up({12, 12});
        // A step lets the autorelease references go, so trouble with a removed widget would show
        // up within the pass.
        frames(1);
        // The event values count up from BEGAN = 0, so the calls up to and including the removal
        // are 1 for BEGAN, 2 for MOVED and 3 for ENDED.
        EXPECT_EQ(calls, 1 + static_cast<int>(when));
        EXPECT_EQ(scene->getChildrenCount(), 0u);
    }
}

TEST_F(WidgetTouchTest, WidgetAddedAgainAfterRemovalTakesTouches) {
    // The reference keeps the panel alive between leaving the scene and being added again.
    RefPtr<Layout> w(panel(scene, {0, 0}, {100, 100}, "w"));
    record(w.get(), "w");
    w->removeFromParent();  // a cleanup drops its listener
    EXPECT_FALSE(dispatcher()->tapAt({10, 10}));
    scene->addChild(w.get());
    // record() is not called a second time: the widget keeps its touch callback, while its place
    // in the dispatcher is lost on removal and regained on adding.
    EXPECT_TRUE(dispatcher()->tapAt({10, 10}));
    EXPECT_EQ(events, (std::vector<std::string>{"w:began", "w:ended"}));
}

// While finger 1 holds the widget, a touch with another id is refused, and lifting that second
// finger must not end the first touch.
TEST_F(WidgetTouchTest, OneTouchAtATime) {
    Layout* w = panel(scene, {0, 0}, {100, 100}, "w");
    record(w, "w");
    EXPECT_TRUE(down({10, 10}, 1));
    EXPECT_FALSE(down({20, 20}, 2));
    up({20, 20}, 2);
    up({10, 10}, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"w:began", "w:ended"}));
}

// Follows one button through its states. The pressed zoom applies to the drawn image alone, so the
// node's scale, and with it the layout, stays the same.
TEST_F(WidgetTouchTest, ButtonShowsPressedAndDisabledImages) {
    Button* b = Button::create("imgs/button_120x50.png", "imgs/button_pressed_120x50.png", "");
    b->setPosition(Vec2(200, 200));
    b->setPressedActionEnabled(true);
    scene->addChild(b);
    EXPECT_TRUE(b->isTouchEnabled());
    EXPECT_EQ(b->getContentSize(), Size(120, 50));
    EXPECT_EQ(b->getCurrentState(), Button::State::NORMAL);
    down({200, 200});
    EXPECT_EQ(b->getCurrentState(), Button::State::PRESSED);
    EXPECT_EQ(b->getCurrentImage().getFile(), "imgs/button_pressed_120x50.png");
    EXPECT_FLOAT_EQ(b->getRendererScale(), 1.1f);
    EXPECT_FLOAT_EQ(b->getScale(), 1.0f);  // the node itself is not zoomed
    up({200, 200});
    EXPECT_EQ(b->getCurrentState(), Button::State::NORMAL);
    b->setEnabled(false);
    EXPECT_EQ(b->getCurrentState(), Button::State::DISABLED);
    // No disabled image: the normal one stands in.
    EXPECT_EQ(b->getCurrentImage().getFile(), "imgs/button_120x50.png");
    EXPECT_FALSE(dispatcher()->tapAt({200, 200}));
    b->setEnabled(true);
    // Not bright changes only the look: the button shows its disabled state but still takes a tap,
    // unlike after setEnabled(false).
    b->setBright(false);
    EXPECT_EQ(b->getCurrentState(), Button::State::DISABLED);
    EXPECT_TRUE(dispatcher()->tapAt({200, 200}));
}

}  // namespace
