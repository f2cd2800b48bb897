/*
 * Checks how ListView and ScrollView place, scroll, edit and copy their children, against
 * positions worked out by hand. Rows live in an inner container at least as large as the view, and
 * scrolling moves that container: with y pointing up, the top shows when its y is view height
 * minus content height, the bottom when it is 0. Tests build rows, change the list and read
 * positions back straight away. Lists that scroll over time or take touches are put in the scene
 * first, then driven by frames() or by down(), move() and up().
 */
#include "engine/base/Log.h"
#include "engine/ui/ui_fixture.h"

using namespace uitest;
using namespace eng;
using namespace eng::ui;

namespace {

// Adds row and list builders to the shared fixture, so that tests can state geometry in round
// numbers.
class ListViewTest : public UITest {
protected:
    // The default anchor is the bottom-left corner, so a row's position is then its lower left
    // point; other anchors shift the expected position by that share of the row's size. The row
    // starts with just an autorelease reference, so it has to be added to a parent before a frame
    // is stepped.
    static Layout* row(const std::string& name, Size size, Vec2 anchor = Vec2(0, 0)) {
        Layout* r = Layout::create();
        r->setName(name);
        r->setContentSize(size);
        r->setAnchorPoint(anchor);
        return r;
    }
    // A vertical list 200 x 300 at the origin of the scene with `n` rows 100 high.
    ListView* tallList(int n, bool touchRows = false) {
        // Row i starts at world y 200 - 100 * i while the list shows its top: row 0 covers
        // 200..300, row 1 100..200, and row 3 already lies below the view at -100..0. More than
        // three rows are needed for anything to scroll.
        ListView* list = ListView::create();
        list->setContentSize(Size(200, 300));
        scene->addChild(list);
        for (int i = 0; i < n; ++i) {
            Layout* r = row("row" + std::to_string(i), Size(200, 100));
            r->setTouchEnabled(touchRows);
            list->pushBackCustomItem(r);
        }
        return list;
    }
};

// Rows are stacked downwards from y 300 with a margin of 10 between them. Row a spans 250..300, b
// 200..240 and c 90..190. Their anchors turn these spans into 250 (bottom), 220 (middle) and 190
// (top).
TEST_F(ListViewTest, VerticalItemsFromTheTopWithMarginsAnchorsAndGravity) {
    // The x values belong to three different anchors: left edge of a, centre of b, right edge of
    // c. With RIGHT, for example, a starts at 200 - 100 = 100, b is centred at 200 - 40 = 160 and
    // c ends at 200.
    struct Case {
        ListView::Gravity gravity;
        float xa, xb, xc;
    };
    const Case cases[] = {
        {ListView::Gravity::CENTER_VERTICAL, 50, 100, 130},  // the default: centred across
        {ListView::Gravity::CENTER_HORIZONTAL, 50, 100, 130},
        {ListView::Gravity::LEFT, 0, 40, 60},
        {ListView::Gravity::RIGHT, 100, 160, 200},
    };
    for (const Case& c : cases) {
        ListView* list = ListView::create();
        list->setContentSize(Size(200, 300));
        list->setItemsMargin(10);
        list->setGravity(c.gravity);
        Layout* a = row("a", Size(100, 50));
        Layout* b = row("b", Size(80, 40), Vec2(0.5f, 0.5f));
        Layout* cc = row("c", Size(60, 100), Vec2(1, 1));
        list->pushBackCustomItem(a);
        list->pushBackCustomItem(b);
        list->pushBackCustomItem(cc);
        // The content needs just 50 + 40 + 100 + 2 * 10 = 210 of the height, so the inner
        // container stays at the view's 300 and the rows still hang from the top.
        EXPECT_EQ(list->getInnerContainerSize(), Size(200, 300));
        EXPECT_TRUE(nearVec(a->getPosition(), {c.xa, 250}));
        EXPECT_TRUE(nearVec(b->getPosition(), {c.xb, 220}));
        EXPECT_TRUE(nearVec(cc->getPosition(), {c.xc, 190}));
    }
}

// Here the gravity acts on y, across the scrolling direction. Changes of gravity and margin show
// in the positions at once, with no doLayout() call in between.
TEST_F(ListViewTest, HorizontalItemsFromTheLeft) {
    ListView* list = ListView::create();
    list->setDirection(ScrollView::Direction::HORIZONTAL);
    list->setContentSize(Size(500, 120));
    std::vector<Layout*> rows;
    for (int i = 0; i < 10; ++i) {
        rows.push_back(row("r" + std::to_string(i), Size(149, 100), Vec2(0.5f, 0.5f)));
        list->pushBackCustomItem(rows.back());
    }
    // Ten rows of 149 with no margin give 1490. With centred anchors, row i sits at i * 149 +
    // 74.5, and y is half of the list's 120.
    EXPECT_EQ(list->getInnerContainerSize(), Size(1490, 120));
    EXPECT_TRUE(nearVec(rows[0]->getPosition(), {74.5f, 60}));
    EXPECT_TRUE(nearVec(rows[3]->getPosition(), {3 * 149 + 74.5f, 60}));
    list->setGravity(ListView::Gravity::BOTTOM);
    // A row 100 high resting on the bottom has its centre at 50; against the top it is 120 - 50 =
    // 70.
    EXPECT_TRUE(nearVec(rows[0]->getPosition(), {74.5f, 50}));
    list->setGravity(ListView::Gravity::TOP);
    EXPECT_TRUE(nearVec(rows[0]->getPosition(), {74.5f, 70}));
    // Margins lie between rows, not around them: nine gaps of 1 turn 1490 into 1499, and the step
    // from row to row becomes 150.
    list->setItemsMargin(1);
    EXPECT_EQ(list->getInnerContainerSize(), Size(1499, 120));
    EXPECT_TRUE(nearVec(rows[9]->getPosition(), {9 * 150 + 74.5f, 70}));

    // The track list's arrow arithmetic: x ranges over [500 - 1499, 0].
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, 0);
    list->jumpToRight();
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, -999);
    // Percent 0 is the left end and 100 the right end, so 50 gives half of -999.
    list->jumpToPercentHorizontal(50);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, -499.5f);
    EXPECT_FLOAT_EQ(list->getScrolledPercentHorizontal(), 50);
    list->jumpToLeft();
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, 0);
    list->jumpToPercentHorizontal(250);  // clamped
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, -999);
}

// The container's y depends on both view and content height, so it has to be worked out again when
// either changes. For a list showing its top it is 300 - 600 = -300 at first, 300 - 700 = -400
// after a seventh row, and 500 - 700 = -200 in the taller view.
TEST_F(ListViewTest, VerticalJumpsAndGrowthKeepTheTop) {
    ListView* list = tallList(6);
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 600));
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -300);  // showing the top
    // The first row's top edge is at the list's top edge.
    Widget* first = list->getItem(0);
    EXPECT_TRUE(nearVec(first->convertToWorldSpace(Vec2(0, 100)), {0, 300}));
    list->jumpToBottom();
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0);
    // Vertical percentages count from the top down: 0 is y -300, 100 is y 0, so 50 is -150.
    list->jumpToPercentVertical(50);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -150);
    EXPECT_FLOAT_EQ(list->getScrolledPercentVertical(), 50);
    list->jumpToTop();
    list->pushBackCustomItem(row("more", Size(200, 100)));
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -400);  // still showing the top
    // A taller view relayouts: still the top.
    list->setContentSize(Size(200, 500));
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 700));
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -200);
    EXPECT_TRUE(nearVec(first->convertToWorldSpace(Vec2(0, 100)), {0, 500}));
}

// Half a second takes 30 frames, so 15 frames are half the time. The test looks at the start, the
// middle, one frame before the end and the end, to catch a scroll that stops a frame early or
// late.
TEST_F(ListViewTest, ScrollsOverTimeOnTheFrameStep) {
    struct Case {
        bool attenuated;
        // The attenuated value fits a curve that slows towards the end: 1 - (1 - 0.5)^3 = 0.875,
        // which puts the container at -262.5 where the linear scroll is at -150.
        float atHalfTime;  // fraction of the way after half the duration
    };
    for (Case c : {Case{false, 0.5f}, Case{true, 0.875f}}) {
        SCOPED_TRACE(c.attenuated ? "attenuated" : "linear");
        ListView* list = tallList(6);
        list->jumpToBottom();
        list->scrollToTop(0.5f, c.attenuated);
        EXPECT_TRUE(list->isAutoScrolling());
        // Starting a scroll moves nothing yet; the first step comes with the next frame.
        EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0);
        frames(15);
        EXPECT_NEAR(list->getInnerContainerPosition().y, -300 * c.atHalfTime, 1e-3);
        frames(14);
        EXPECT_TRUE(list->isAutoScrolling());
        EXPECT_GT(list->getInnerContainerPosition().y, -300);
        frames(1);
        EXPECT_FALSE(list->isAutoScrolling());
        EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -300);
        list->removeFromParent();
    }
    // A jump stops a scroll; a scroll of no duration is a jump.
    ListView* list = tallList(6);
    list->scrollToBottom(1.0f, false);
    frames(3);
    list->jumpToTop();
    EXPECT_FALSE(list->isAutoScrolling());
    // Further frames are stepped to show that the stopped scroll does not pull the list away from
    // the top again.
    frames(5);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -300);
    list->scrollToPercentVertical(100, 0, true);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0);
    // The horizontal form.
    ListView* h = ListView::create();
    h->setDirection(ScrollView::Direction::HORIZONTAL);
    h->setContentSize(Size(100, 50));
    scene->addChild(h);
    // Four rows of 100 in a view of 100 leave x a range of [-300, 0], and 0.2 seconds are 12
    // frames, so the scroll has just arrived at the right end.
    for (int i = 0; i < 4; ++i) h->pushBackCustomItem(row("h", Size(100, 50)));
    h->scrollToPercentHorizontal(100, 0.2f, false);
    frames(12);
    EXPECT_FLOAT_EQ(h->getInnerContainerPosition().x, -300);
}

// The four heights 10, 20, 30 and 40 fill the view of 100 exactly, so positions follow by
// subtraction. Later steps build on the items left by earlier ones, so their order matters.
TEST_F(ListViewTest, InsertRemoveAndIndexes) {
    ListView* list = ListView::create();
    list->setContentSize(Size(100, 100));
    Layout* a = row("a", Size(100, 10));
    Layout* b = row("b", Size(100, 20));
    Layout* c = row("c", Size(100, 30));
    Layout* d = row("d", Size(100, 40));
    // The items grow as b, then a b, then a b d, then a b c d. An index past the end appends
    // instead of failing.
    list->pushBackCustomItem(b);
    list->insertCustomItem(a, 0);
    list->insertCustomItem(d, 99);  // clamped to the end
    list->insertCustomItem(c, 2);
    ASSERT_EQ(list->getItems(), (std::vector<Widget*>{a, b, c, d}));
    EXPECT_EQ(list->getIndex(c), 2);
    EXPECT_EQ(list->getIndex(nullptr), -1);
    EXPECT_EQ(list->getItem(4), nullptr);
    EXPECT_EQ(list->getItem(-1), nullptr);
    // Item order, not z order, decides the layout.
    a->setLocalZOrder(10);
    list->doLayout();
    EXPECT_FLOAT_EQ(a->getPositionY(), 90);
    EXPECT_FLOAT_EQ(d->getPositionY(), 0);

    {
        // Calls with a bad index, a row that already has a parent, or null leave the four items as
        // they are. The first two also log a message.
        ScopedLogCapture log;
        list->removeItem(7);
        EXPECT_TRUE(log.contains("removeItem(7)"));
        list->pushBackCustomItem(a);  // already a child
        EXPECT_TRUE(log.contains("already has a parent"));
        list->pushBackCustomItem(nullptr);
        EXPECT_EQ(list->getItems().size(), 4u);
    }

    // Taking a template out by itself (removeFromParent) updates the list too.
    RefPtr<Layout> keep(b);
    b->removeFromParent();
    EXPECT_EQ(list->getItems(), (std::vector<Widget*>{a, c, d}));
    // Row c moves up into the gap left by b, directly below a's 10.
    EXPECT_FLOAT_EQ(c->getPositionY(), 100 - 10 - 30);
    list->removeItem(0);
    EXPECT_EQ(list->getItems(), (std::vector<Widget*>{c, d}));
    list->removeLastItem();
    EXPECT_EQ(list->getItems(), (std::vector<Widget*>{c}));
    list->pushBackCustomItem(b);
    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    EXPECT_EQ(list->getChildrenCount(), 0u);
    list->removeLastItem();  // empty: nothing happens

    // A moved row: out, then back at the end.
    list->pushBackCustomItem(b);
    list->pushBackCustomItem(row("e", Size(100, 5)));
    // The row has to leave the list before it is pushed again, because a row with a parent is
    // refused. The items go from b e to e and then to e b.
    list->removeItem(list->getIndex(b));
    list->pushBackCustomItem(b);
    EXPECT_EQ(list->getItem(1), b);

    // Default items from a model.
    list->setItemModel(row("model", Size(100, 1)));
    list->pushBackDefaultItem();
    list->insertDefaultItem(0);
    EXPECT_EQ(list->getItems().size(), 4u);
    EXPECT_EQ(list->getItem(0)->getName(), "model");
}

// Rows held only by the list die as they are removed; the list must not read them afterwards.
TEST_F(ListViewTest, RemovingAllRowsTheListAloneHolds) {
    ListView* list = tallList(3);
    frames(1);  // the rows' autorelease references are gone: the list holds the only ones
    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    // A push after clearing makes the list lay out its items again, which would go wrong if
    // removed rows were still on record.
    list->pushBackCustomItem(row("again", Size(200, 100)));
    EXPECT_EQ(list->getItems().size(), 1u);
}

// The same drag is run with propagation on and off. The row gets the touch first, and the list can
// only follow the finger if the row passes its touches on. Without that the list stays put and the
// row sees an ordinary tap.
TEST_F(ListViewTest, DraggingARowScrollsTheListAndCancelsTheRow) {
    for (bool propagate : {true, false}) {
        SCOPED_TRACE(propagate ? "propagation on" : "propagation off");
        // The fixture's event list lasts for the whole test, so it is emptied for each pass.
        events.clear();
        ListView* list = tallList(6, true);
        Widget* r1 = list->getItem(1);  // world y 100..200 while the list shows its top
        r1->setPropagateTouchEvents(propagate);
        record(r1, "row");
        ASSERT_TRUE(down({50, 150}));
        move({50, 155});  // under the threshold: nothing moves
        EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -300);
        move({50, 180});
        up({50, 180});
        if (propagate) {
            // The list moves by the full distance from the first touch, 180 - 150 = 30, including
            // the 5 points spent under the threshold: -300 + 30 = -270.
            EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -270);
            // The row moved with the finger and is still under it, but a drag is no tap.
            EXPECT_TRUE(r1->hitTest({50, 180}));
            EXPECT_EQ(events.back(), "row:canceled");
        } else {
            EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -300);
            EXPECT_EQ(events.back(), "row:ended");
        }
        // Takes the list out so that the next pass has a single list at the origin.
        list->removeFromParent();
    }
}

// Covers a drag that starts on a row without touch, one that starts on a touchable row, and a
// touch outside the view.
TEST_F(ListViewTest, DraggingTheListItselfAndClippedRows) {
    ListView* list = tallList(6, true);
    list->getItem(1)->setTouchEnabled(false);
    ASSERT_TRUE(down({50, 150}));  // on a row without touch: the list takes it
    move({50, 130});
    move({50, 100});
    up({50, 100});
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -300);  // already at the top: clamped
    list->jumpToBottom();
    // At the bottom, row 4 covers world y 100..200, so this drag starts on a touchable row with
    // its default propagation. The finger goes from 150 down to 90, which moves the container from
    // 0 to -60, inside its range of [-300, 0].
    ASSERT_TRUE(down({50, 150}));
    move({50, 100});
    move({50, 90});
    up({50, 90});
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -60);

    // Rows outside the list's area are clipped away from touches.
    list->jumpToTop();
    Widget* below = list->getItem(3);  // world y -100..0, under the list's area
    // hitTest() looks at the row's own area and says yes here; canTakeTouchAt() also minds the
    // clipping by the list, and the dispatcher agrees with it.
    EXPECT_TRUE(below->hitTest({50, -50}));
    EXPECT_FALSE(below->canTakeTouchAt({50, -50}));
    EXPECT_FALSE(down({50, -50}));
}

// The rows are added in the reverse of their item order, so a copy that went by the order of
// adding would swap them.
TEST_F(ListViewTest, CloneKeepsItemsInOrder) {
    ListView* list = ListView::create();
    list->setContentSize(Size(100, 50));
    list->setItemsMargin(4);
    list->setScrollBarEnabled(false);
    list->pushBackCustomItem(row("second", Size(100, 10)));
    list->insertCustomItem(row("first", Size(100, 10)), 0);
    auto* copy = dynamic_cast<ListView*>(list->clone());
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->getItems().size(), 2u);
    EXPECT_EQ(copy->getItem(0)->getName(), "first");
    EXPECT_EQ(copy->getItem(1)->getName(), "second");
    EXPECT_FLOAT_EQ(copy->getItemsMargin(), 4);
    EXPECT_FALSE(copy->isScrollBarEnabled());
    // Equal positions show that the copy has laid out its rows with the same margin: 50 - 10 - 4 -
    // 10 = 26 for the second.
    EXPECT_FLOAT_EQ(copy->getItem(1)->getPositionY(), list->getItem(1)->getPositionY());
}

// Children given to the scroll view really go into its inner container, while lookups, counts and
// removal on the view act as if they were its own.
TEST_F(ListViewTest, ScrollViewKeepsChildrenInItsContent) {
    ScrollView* sv = ScrollView::create();
    sv->setContentSize(Size(100, 100));
    sv->setInnerContainerSize(Size(50, 400));  // grown to the view's width
    EXPECT_EQ(sv->getInnerContainerSize(), Size(100, 400));
    // A new inner size shows the top: 100 - 400 = -300.
    EXPECT_FLOAT_EQ(sv->getInnerContainerPosition().y, -300);
    Layout* child = row("child", Size(10, 10));
    sv->addChild(child, 2, 77);
    EXPECT_EQ(child->getParent(), sv->getInnerContainer());
    EXPECT_EQ(sv->getChildByTag(77), child);
    EXPECT_EQ(sv->getChildren().size(), 1u);
    sv->removeChild(child);
    EXPECT_EQ(sv->getChildrenCount(), 0u);
    {
        ScopedLogCapture log;
        // The container is a real child of the view, but removing it would leave the content
        // without a home, so the call just logs.
        sv->removeChild(sv->getInnerContainer());  // refused
        EXPECT_TRUE(log.contains("inner container"));
    }
    EXPECT_EQ(sv->getInnerContainer()->getParent(), sv);
    // The width equals the view's, so x can only be 0, and y 100 is cut back to the upper limit of
    // [-300, 0].
    sv->setInnerContainerPosition(Vec2(-50, 100));
    EXPECT_TRUE(nearVec(sv->getInnerContainerPosition(), {0, 0}));
    sv->jumpToPercentBothDirection(Vec2(0, 0));
    EXPECT_FLOAT_EQ(sv->getInnerContainerPosition().y, -300);
}

}  // namespace
