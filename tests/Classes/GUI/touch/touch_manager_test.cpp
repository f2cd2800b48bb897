// The touch layer, driven by injected touches and frames: taps reported late, double taps,
// taps elsewhere, drawn paths through the recogniser, cancels and listening on and off.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Core/services_fixture.h"
#include "GUI/CTouchManager.h"
#include "GUI/SampleGestures.h"
#include "engine/2d/Scene.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"

namespace {

using FingerRecognizer::Path2D;

// Injected touches travel through the engine's dispatcher to the touch layer, which calls member
// functions of its owner; the owner records what it was told, and the tests read those records.
// SetUp builds scene, owner and layer and switches listening on. Time moves when a test runs
// frames, 60 to the second, so holds and waits are frame counts: 12 frames are the 0.2 s that
// separate a tap from a stroke and that delay a single tap on the owner.
struct Call {
    bool gesture;
    int kind;
    // Stays at its default for gestures, whose handler is given a kind and no position.
    eng::Vec2 position;
};

// The object whose member functions the layer calls.
class Owner : public eng::Node {
public:
    // The result is autoreleased, so a parent has to take it before the pool drains, or the object
    // is destroyed.
    static Owner* create() {
        auto* o = new Owner();
        o->init();
        o->autorelease();
        return o;
    }
    void onClick(int kind, const eng::Vec2& position) {
        calls.push_back({false, kind, position});
        // The record is written first, because removal can drop the last reference and destroy
        // this object together with `calls`.
        if (removeOnCall) removeFromParent();
    }
    void onGesture(int kind) {
        calls.push_back({true, kind, {}});
        if (removeOnCall) removeFromParent();
    }
    std::vector<Call> calls;
    bool removeOnCall = false;
};

class TouchLayerTest : public servicestest::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        owner = Owner::create();
        owner->setContentSize(eng::Size(100, 100));
        owner->setPosition(400, 300);  // world rectangle (400, 300) to (500, 400)
        scene->addChild(owner);
        layer = CTouchManager::create(owner, &Owner::onClick, &Owner::onGesture);
        ASSERT_NE(layer, nullptr);
        owner->addChild(layer);
        // Creating the layer and adding it to the owner is not enough: touches arrive once the
        // listener is registered here.
        layer->addTouchCallback();
        frames(1);
        // Points into the owner, so it must not be read once a test has let the owner go.
        calls = &owner->calls;
    }

    static eng::EventDispatcher* input() { return eng::Director::getInstance()->getEventDispatcher(); }
    // A touch held for `held` frames at one world point.
    static void tap(const eng::Vec2& at, int held) {
        // The "At" calls take world points with y up, whereas stroke() uses the calls that take
        // view points with y down.
        input()->dispatchTouchBeganAt(0, at);
        frames(held);
        input()->dispatchTouchEndedAt(0, at);
    }
    // A stroke in view coordinates (y down): began on the first point, one move per point and
    // frame, ended on the last.
    static void stroke(const Path2D& view, int extraFrames = 0) {
        input()->dispatchTouchBegan(0, eng::Vec2(view.front().x, view.front().y));
        for (const auto& p : view) {
            // The first move repeats the starting point, so a path of n points costs n frames plus
            // the extra ones.
            input()->dispatchTouchMoved(0, eng::Vec2(p.x, p.y));
            frames(1);
        }
        frames(extraFrames);
        input()->dispatchTouchEnded(0, eng::Vec2(view.back().x, view.back().y));
    }
    // Works on its own copy and scales before it shifts: with dx 300 and scale 25, an x of 4
    // becomes 4 * 25 + 300 = 400.
    static Path2D place(Path2D path, double dx, double dy, double scale) {
        for (auto& p : path) p = FingerRecognizer::Point2D(p.x * scale + dx, p.y * scale + dy);
        return path;
    }
    // Flips y within the 640-high window: world (450, 350) becomes view (450, 290).
    static eng::Vec2 view(const eng::Vec2& world) { return eng::Director::getInstance()->convertToUI(world); }

    // Lies inside the owner's rectangle, while (100, 100) lies outside it; the layer treats short
    // taps differently by that.
    const eng::Vec2 onOwner{450, 350};
    const eng::Vec2 elsewhere{100, 100};
    eng::Scene* scene = nullptr;
    Owner* owner = nullptr;
    CTouchManager* layer = nullptr;
    std::vector<Call>* calls = nullptr;
};

}  // namespace

TEST_F(TouchLayerTest, TouchHeldWithoutMovingIsATapAtOnce) {
    tap(onOwner, 15);  // 250 ms
    // No frame runs between the release and this check, so the report has to come from the release
    // itself, even on the owner.
    ASSERT_EQ(calls->size(), 1u);
    EXPECT_FALSE((*calls)[0].gesture);
    EXPECT_EQ((*calls)[0].kind, INPUT_KIND_CLICK);
    EXPECT_EQ((*calls)[0].position, view(onOwner));  // view coordinates, y down
    EXPECT_EQ((*calls)[0].position, eng::Vec2(450, 290));
    // Half a second outlasts the 0.2 s wait, so a second, delayed report of the same touch would
    // show up here.
    frames(30);
    EXPECT_EQ(calls->size(), 1u);
}

TEST_F(TouchLayerTest, ShortTapOnOwnerIsReportedLate) {
    tap(onOwner, 6);  // 100 ms
    EXPECT_TRUE(calls->empty());
    EXPECT_TRUE(layer->isArmed());
    // 11 frames are about 183 ms, just short of the wait; the twelfth completes it.
    frames(11);
    EXPECT_TRUE(calls->empty());
    frames(1);  // 0.2 s after the tap ended
    ASSERT_EQ(calls->size(), 1u);
    EXPECT_EQ((*calls)[0].kind, INPUT_KIND_CLICK);
    EXPECT_EQ((*calls)[0].position, view(onOwner));
    EXPECT_FALSE(layer->isArmed());
    frames(30);
    EXPECT_EQ(calls->size(), 1u);
}

TEST_F(TouchLayerTest, TwoShortTapsOnOwnerAreOneDoubleTap) {
    tap(onOwner, 6);
    frames(3);
    // This release comes 3 + 3 = 6 frames after the first one, 0.1 s, and so falls within the
    // wait. The double tap is reported on the release.
    tap(onOwner, 3);
    ASSERT_EQ(calls->size(), 1u);
    EXPECT_EQ((*calls)[0].kind, INPUT_KIND_DOUBLE_CLICK);
    frames(30);
    EXPECT_EQ(calls->size(), 1u);  // no single tap after it

    // A third tap right after a double tap waits its own full 0.2 s.
    calls->clear();
    tap(onOwner, 6);
    frames(3);
    tap(onOwner, 2);  // double
    frames(1);
    // Counted from the start of this round, the releases fall at frames 6, 11 and 13. A timer left
    // over from the first would fire at frame 18, yet nothing may come until frame 25, which is 12
    // after the third release.
    tap(onOwner, 1);  // arms again, within 0.2 s of the first
    ASSERT_EQ(calls->size(), 1u);
    frames(11);
    EXPECT_EQ(calls->size(), 1u);
    frames(1);
    ASSERT_EQ(calls->size(), 2u);
    EXPECT_EQ((*calls)[1].kind, INPUT_KIND_CLICK);
}

TEST_F(TouchLayerTest, ShortTapElsewhereIsReportedAtOnce) {
    tap(elsewhere, 6);
    // Off the owner there is no double tap to wait for, so the report comes with the release and
    // nothing is left armed.
    ASSERT_EQ(calls->size(), 1u);
    EXPECT_EQ((*calls)[0].kind, INPUT_KIND_CLICK);
    EXPECT_EQ((*calls)[0].position, view(elsewhere));
    EXPECT_FALSE(layer->isArmed());
}

// Under 200 ms a touch is a tap however far it travels; only where it ends counts.
TEST_F(TouchLayerTest, QuickStrokeIsATapJudgedWhereItEnds) {
    struct Case {
        const char* name;
        eng::Vec2 from, to;
        bool armed;
    };
    const Case cases[] = {
        {"ends on the owner", elsewhere, onOwner, true},
        {"ends elsewhere", onOwner, elsewhere, false},
    };
    for (const Case& c : cases) {
        calls->clear();
        input()->dispatchTouchBeganAt(0, c.from);
        for (int i = 1; i <= 4; ++i) {
            // Dividing by 4.f keeps the fraction; the moves go a quarter of the way each and the
            // last lands on the end point. Four frames are about 67 ms, well under the tap limit.
            input()->dispatchTouchMovedAt(0, c.from + (c.to - c.from) * (i / 4.f));
            frames(1);
        }
        input()->dispatchTouchEndedAt(0, c.to);
        EXPECT_EQ(layer->isArmed(), c.armed) << c.name;
        if (c.armed) {
            EXPECT_TRUE(calls->empty()) << c.name;
            // The expected size equals the number of moves sent.
            EXPECT_EQ(layer->getPath().size(), 4u) << c.name;  // kept until the single tap
            // Lets the wait run out, so that the report is made and the next case starts with
            // nothing armed.
            frames(12);
        }
        ASSERT_EQ(calls->size(), 1u) << c.name;
        EXPECT_FALSE((*calls)[0].gesture) << c.name;
        EXPECT_EQ((*calls)[0].kind, INPUT_KIND_CLICK) << c.name;
        EXPECT_TRUE(layer->getPath().empty()) << c.name;
    }
}

TEST_F(TouchLayerTest, DrawnPathsGoToTheGestureHandlerWithTheirKind) {
    FingerRecognizer::SampleGestures samples;
    Path2D leftThenRight;
    // Gives 21 points from 600 down to 200; the next loop adds 20 from 220 up, so the turning
    // point is not doubled.
    for (int x = 600; x >= 200; x -= 20) leftThenRight.emplace_back(x, 300);
    for (int x = 220; x <= 600; x += 20) leftThenRight.emplace_back(x, 300);
    struct Case {
        const char* name;
        Path2D path;
        int kind;
    };
    // Each sample is scaled and shifted to suit the screen. The last row shows that a stroke
    // matching nothing still reaches the gesture handler, with the "none" kind.
    const std::vector<Case> cases = {
        {"down line", place(samples.getGestureUpToDownLine(), 300, 100, 25), INPUT_KIND_UP_TO_DOWN_LINE},
        {"up line", place(samples.getGestureDownToUpLine(), 300, 100, 25), INPUT_KIND_DOWN_TO_UP_LINE},
        {"circle", place(samples.getGestureCircle(), 100, 0, 2), INPUT_KIND_CIRCLE},
        {"reversed circle", place(samples.getGestureCircleR(), 100, 0, 2), INPUT_KIND_CIRCLE_R},
        {"swipe right", place(samples.getSwipeRight(), 0, 300, 2), INPUT_KIND_SWIPE_RIGHT},
        {"left then right: no match", leftThenRight, INPUT_KIND_NONE},
    };
    for (const Case& c : cases) {
        calls->clear();
        // Made anew for each case, so the score line of an earlier stroke cannot satisfy the
        // check.
        eng::ScopedLogCapture capture;
        // The 12 frames held at the end add 0.2 s, which takes even a path of few points past the
        // tap limit.
        stroke(c.path, 12);
        ASSERT_EQ(calls->size(), 1u) << c.name;
        EXPECT_TRUE((*calls)[0].gesture) << c.name;
        EXPECT_EQ((*calls)[0].kind, c.kind) << c.name;
        EXPECT_TRUE(capture.contains("gesture score = ")) << c.name;
        EXPECT_TRUE(layer->getPath().empty()) << c.name;
    }
}

TEST_F(TouchLayerTest, CancelReportsNothingAndDropsAPendingTap) {
    tap(onOwner, 6);
    ASSERT_TRUE(layer->isArmed());
    // A second finger id starts a new touch while the first tap is still waiting; after its cancel
    // neither of the two may be reported.
    input()->dispatchTouchBeganAt(1, elsewhere);
    input()->dispatchTouchMovedAt(1, elsewhere + eng::Vec2(50, 0));
    input()->dispatchTouchCancelledAt(1, elsewhere + eng::Vec2(50, 0));
    EXPECT_FALSE(layer->isArmed());
    EXPECT_TRUE(layer->getPath().empty());
    EXPECT_FALSE(layer->getTrailNode()->isVisible());
    frames(30);
    EXPECT_TRUE(calls->empty());
}

TEST_F(TouchLayerTest, ListeningOnAndOff) {
    EXPECT_TRUE(layer->isListening());
    layer->addTouchCallback();
    // Switching on twice must leave one listener, or each touch would be handled twice.
    EXPECT_EQ(input()->getListenersForTarget(layer).size(), 1u);

    // Stopping drops a single tap still waiting, and later touches reach nobody.
    tap(onOwner, 6);
    layer->removeTouchCallback();
    EXPECT_FALSE(layer->isListening());
    EXPECT_FALSE(layer->isArmed());
    EXPECT_TRUE(input()->getListenersForTarget(layer).empty());
    layer->removeTouchCallback();  // nothing to remove
    tap(elsewhere, 6);
    frames(30);
    EXPECT_TRUE(calls->empty());

    // Listening can be resumed after a stop, and a tap is again reported once.
    layer->addTouchCallback();
    tap(elsewhere, 6);
    EXPECT_EQ(calls->size(), 1u);
}

TEST_F(TouchLayerTest, TrailShowsOnlyWhileTheFingerIsDown) {
    EXPECT_FALSE(layer->getTrailNode()->isVisible());
    EXPECT_EQ(layer->getTrailNode()->getLocalZOrder(), 10);
    input()->dispatchTouchBeganAt(0, elsewhere);
    EXPECT_TRUE(layer->getTrailNode()->isVisible());
    input()->dispatchTouchMovedAt(0, eng::Vec2(150, 120));
    // The trail is positioned in the layer's own space, so the world point has to be converted
    // before comparing.
    EXPECT_EQ(layer->getTrailNode()->getPosition(), layer->convertToNodeSpace(eng::Vec2(150, 120)));
    input()->dispatchTouchEndedAt(0, eng::Vec2(150, 120));
    EXPECT_FALSE(layer->getTrailNode()->isVisible());
    EXPECT_EQ(layer->getTrailNode()->getChildrenCount(), 0u);
}

// The owner (and the layer with it) may go away inside a handler, or while a tap waits.
TEST_F(TouchLayerTest, OwnerRemovedByItsHandlerOrWhileATapWaits) {
    owner->removeOnCall = true;
    tap(elsewhere, 6);  // the owner and its layer are gone
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Runs on past the removal, where a callback still aimed at the freed layer would be hit. From
    // here `owner`, `layer` and `calls` must not be used.
    frames(2);

    // Repeats by hand the set-up of the fixture, whose own objects are gone by now.
    Owner* second = Owner::create();
    second->setContentSize(eng::Size(100, 100));
    second->setPosition(400, 300);
    scene->addChild(second);
    CTouchManager* secondLayer = CTouchManager::create(second, &Owner::onClick, &Owner::onGesture);
    second->addChild(secondLayer);
    secondLayer->addTouchCallback();
    frames(1);
    tap(onOwner, 6);
    ASSERT_TRUE(secondLayer->isArmed());
    // The tap is armed but not yet reported, so its timer has to end with the layer. The frames
    // that follow run well past the 0.2 s.
    second->removeFromParent();
    frames(30);  // the waiting tap went with the layer
}
