// The tutorial pointer overlay: its pointers, the hand's paths and that it never takes a touch.

#include <gtest/gtest.h>

#include "Classes/GUI/guide/guide_fixture.h"
#include "GUI/UIGuideForm.h"
#include "GUI/UIManager.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Helper.h"

namespace {

// The centre is (250, 330), the point most tests tap; (260, 340) is still inside, (800, 500) is
// outside.
const eng::Rect kTargetRect(200, 300, 100, 60);

class GuideFormTest : public guidetest::GuideTest {
protected:
    // The target goes in first and the overlay above it at order 2, so a tap at the target's
    // centre has to get past the overlay before targetTouches can rise.
    void SetUp() override {
        GuideTest::SetUp();
        addTarget(kTargetRect, &targetTouches);
        overlay = UIGuideForm::create();
        ASSERT_NE(overlay, nullptr);
        hub->addChild(overlay, 2);
        frames(1);
        hand = overlay->getHand();
        ASSERT_NE(hand, nullptr);
    }

    // Half a point is tighter than one frame of travel: at 400 points per second and 60 frames per
    // second the hand moves about 6.7 points a frame, so a path that is one frame early or late
    // fails.
    static void expectAt(eng::Node* node, float x, float y) {
        EXPECT_NEAR(node->getPositionX(), x, 0.5f);
        EXPECT_NEAR(node->getPositionY(), y, 0.5f);
    }

    UIGuideForm* overlay = nullptr;
    // Borrowed from the overlay, which dies when a test removes it from its parent; do not use it
    // after that.
    eng::Node* hand = nullptr;
    int targetTouches = 0;
};

TEST_F(GuideFormTest, BuildsThreeHiddenLoopingPointers) {
    EXPECT_EQ(UIManager::getInstance()->findForm(WINDOW_ID_UI_GUIDE_FORM), overlay);
    EXPECT_FALSE(overlay->isBackKeyEnabled());
    struct Pointer {
        eng::Node* node;
        const char* layoutRoot;
        const char* animated;
    };
    const Pointer pointers[] = {
        {overlay->getHand(), "Ani_Guide_Hand", "Img_Hand"},
        {overlay->getClick(), "Ani_Guide_Click", "Img_Ring"},
        {overlay->getIndicator(), "Ani_Guide_Arrow", "Img_Arrow"},
    };
    for (const Pointer& p : pointers) {
        SCOPED_TRACE(p.layoutRoot);
        ASSERT_NE(p.node, nullptr);
        EXPECT_EQ(p.node->getName(), p.layoutRoot);
        EXPECT_EQ(p.node->getParent(), overlay);
        EXPECT_FALSE(p.node->isVisible());
        EXPECT_EQ(p.node->getNumberOfRunningActions(), 1u);  // its timeline
    }
    // The animations play in a loop: the click ring grows over its 30 frames, then starts again.
    eng::Node* ring = eng::ui::findNodeByName(overlay->getClick(), "Img_Ring");
    ASSERT_NE(ring, nullptr);
    // 15 frames is halfway through the growth. 20 more make 35, about 5 frames into the second
    // round, so the ring must be smaller than at the middle. An animation that played only once
    // would have stayed large.
    frames(15);
    const float mid = ring->getScaleX();
    EXPECT_GT(mid, 0.5f);
    frames(20);
    EXPECT_LT(ring->getScaleX(), mid);

    ASSERT_NE(overlay->getTouchListener(), nullptr);
    EXPECT_TRUE(overlay->getTouchListener()->isRegistered());
    EXPECT_EQ(overlay->getTouchListener()->getFixedPriority(), -2);
}

// The ring and the arrow stand right on the target's centre, and the hand starts there, so the
// taps land where a pointer could get in the way. The counter proves that both arrived below.
TEST_F(GuideFormTest, TouchesAlwaysReachTheFormsBelow) {
    overlay->showSlideGuide(eng::Vec2(250, 330), eng::Vec2(600, 330));
    overlay->showClick(eng::Vec2(250, 330));
    overlay->showIndicator(eng::Vec2(250, 330));
    frames(10);
    tap(eng::Vec2(250, 330));
    tap(eng::Vec2(260, 340));
    EXPECT_EQ(targetTouches, 2);
    EXPECT_FALSE(tap(eng::Vec2(800, 500)));  // nothing there, and the overlay claims nothing
}

TEST_F(GuideFormTest, SlideGuideTravelsWaitsAndStartsAgain) {
    // 200 points: 0.5 s of travel, then 1 s at the end, then back to the start.
    overlay->showSlideGuide(eng::Vec2(100, 100), eng::Vec2(300, 100));
    EXPECT_TRUE(hand->isVisible());
    expectAt(hand, 100, 100);
    EXPECT_NE(hand->getActionByTag(UIGuideForm::kTrackActionTag), nullptr);

    // 15 frames are 0.25 s, which at 400 points per second is 100 of the 200 points.
    frames(15);
    expectAt(hand, 200, 100);
    frames(15);
    expectAt(hand, 300, 100);
    frames(58);  // 1.47 s: still waiting at the end
    expectAt(hand, 300, 100);
    // The whole round is 1.5 s, or 90 frames. At frame 92 the hand is two frames into the next
    // round, near x = 113, hence the limit of 120.
    frames(4);  // 1.53 s: the path has started again
    EXPECT_LT(hand->getPositionX(), 120);
    EXPECT_TRUE(hand->isVisible());
}

TEST_F(GuideFormTest, SecondSlideGuideReplacesTheFirst) {
    overlay->showSlideGuide(eng::Vec2(100, 100), eng::Vec2(300, 100));
    frames(10);
    overlay->showSlideGuide(eng::Vec2(500, 200), eng::Vec2(500, 400));
    // No frame has run since the call: the hand is put at the new start at once, not on the next
    // update.
    expectAt(hand, 500, 200);
    // One action in all means that neither the first path nor the looping timeline the hand was
    // built with is still running beside the new path.
    EXPECT_EQ(hand->getNumberOfRunningActions(), 1u);
    frames(15);
    expectAt(hand, 500, 300);
    frames(15);
    expectAt(hand, 500, 400);
}

TEST_F(GuideFormTest, HideGuideLeavesTheTravelRunningHideTrackStopsIt) {
    overlay->showSlideGuide(eng::Vec2(100, 100), eng::Vec2(300, 100));
    overlay->showClick(eng::Vec2(10, 10));
    overlay->showIndicator(eng::Vec2(20, 20));
    frames(5);
    overlay->hideGuide();
    EXPECT_FALSE(hand->isVisible());
    EXPECT_TRUE(overlay->getClick()->isVisible()) << "the hand only";
    EXPECT_TRUE(overlay->getIndicator()->isVisible());
    // With the 5 frames before hiding this makes 15, so the hand is halfway at x = 200, just as if
    // it had stayed visible.
    frames(10);
    expectAt(hand, 200, 100);  // still travelling, hidden

    overlay->showSlideGuide(eng::Vec2(100, 500), eng::Vec2(300, 500));
    EXPECT_TRUE(hand->isVisible());
    expectAt(hand, 100, 500);

    frames(5);
    overlay->hideTrack();
    EXPECT_FALSE(hand->isVisible());
    EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
    const eng::Vec2 stopped = hand->getPosition();
    // 30 frames would be enough for the full 200 points, so any travel left over would show.
    frames(30);
    EXPECT_EQ(hand->getPosition(), stopped);
}

// Both legs are 200 points long and take 30 frames each, with no stop at the corner. Visibility is
// separate from the path: startTrack leaves the hand hidden, while showSlideGuide and
// showSwipeGuide show it.
TEST_F(GuideFormTest, TrackFollowsEveryPointWithoutShowingTheHand) {
    overlay->startTrack({eng::Vec2(0, 0), eng::Vec2(0, 200), eng::Vec2(200, 200)});
    EXPECT_FALSE(hand->isVisible());
    frames(30);
    expectAt(hand, 0, 200);
    frames(15);
    expectAt(hand, 100, 200);
    frames(15);
    expectAt(hand, 200, 200);

    // An empty path only stops the hand.
    overlay->startTrack({});
    EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
    frames(5);
    expectAt(hand, 200, 200);
}

TEST_F(GuideFormTest, SwipeGuideSwingsAroundThePoint) {
    // The swing runs from 100 points left of the point to 100 points right of it and back, 30
    // frames each way, so the hand is never placed on the point first.
    overlay->showSwipeGuide(eng::Vec2(400, 300));
    EXPECT_TRUE(hand->isVisible());
    expectAt(hand, 300, 300);
    frames(30);
    expectAt(hand, 500, 300);
    frames(30);
    expectAt(hand, 300, 300);
    // A slide replaces the swipe (same tag).
    overlay->showSlideGuide(eng::Vec2(0, 0), eng::Vec2(0, 100));
    EXPECT_EQ(hand->getNumberOfRunningActions(), 1u);
}

TEST_F(GuideFormTest, ClickRingAndIndicator) {
    overlay->showClick(eng::Vec2(50, 60));
    overlay->showIndicator(eng::Vec2(70, 80));
    EXPECT_TRUE(overlay->getClick()->isVisible());
    expectAt(overlay->getClick(), 50, 60);
    EXPECT_TRUE(overlay->getIndicator()->isVisible());
    expectAt(overlay->getIndicator(), 70, 80);
    overlay->hideClick();
    EXPECT_FALSE(overlay->getClick()->isVisible());
    EXPECT_TRUE(overlay->getIndicator()->isVisible());
    overlay->hideIndicator();
    EXPECT_FALSE(overlay->getIndicator()->isVisible());

    overlay->showSlideGuide(eng::Vec2(0, 0), eng::Vec2(0, 100));
    overlay->showClick(eng::Vec2(50, 60));
    // One call hides both the hand and the ring and also stops the path, unlike hideGuide. The
    // indicator is already hidden here, so this says nothing about it.
    overlay->autoHideGuide();
    EXPECT_FALSE(overlay->getClick()->isVisible());
    EXPECT_FALSE(hand->isVisible());
    EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
}

TEST_F(GuideFormTest, TouchListenerGoesWithTheOverlay) {
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    const size_t withOverlay = dispatcher->getListenerCount();
    overlay->removeFromParent();  // leaves the scene (and dies)
    EXPECT_LT(dispatcher->getListenerCount(), withOverlay);

    // One that never entered a scene takes its listener with it when it dies.
    const size_t before = dispatcher->getListenerCount();
    {
        eng::RefPtr<UIGuideForm> unused(UIGuideForm::create());
        ASSERT_TRUE(unused);
        // The listener is added on creation, not on entering a scene, so removal from a scene
        // cannot be the only place that takes it out.
        EXPECT_EQ(dispatcher->getListenerCount(), before + 1);
        // Drops the pool's reference, leaving the RefPtr as the owner. Without this the form would
        // outlive the closing brace and its listener would still be counted below.
        eng::AutoreleasePool::getInstance()->clear();
    }
    EXPECT_EQ(dispatcher->getListenerCount(), before);
    EXPECT_EQ(UIManager::getInstance()->findForm(WINDOW_ID_UI_GUIDE_FORM), nullptr);
}

TEST_F(GuideFormTest, MissingAssetsLeaveThePointersOut) {
    overlay->removeFromParent();
    frames(1);
    // The animation list and the cached layouts must go before the new form is created, or data
    // loaded earlier could stand in for the assets that the new search path lacks.
    AniList::destroyInstance();
    eng::LayoutReader::purgeCache();
    eng::FileUtils::getInstance()->setSearchPaths({"tests/fixtures/gui/guide/res"});  // no Ani.json, no layouts
    eng::ScopedLogCapture logs;
    UIGuideForm* bare = UIGuideForm::create();
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(logs.contains("ui/UI_Guide.csb"));
    EXPECT_EQ(bare->getHand(), nullptr);
    EXPECT_EQ(bare->getClick(), nullptr);
    EXPECT_EQ(bare->getIndicator(), nullptr);
    hub->addChild(bare, 2);
    // All three pointers are null here, so these calls pass simply by returning; each must cope
    // with a pointer that was never built.
    bare->showSlideGuide(eng::Vec2(0, 0), eng::Vec2(10, 10));
    bare->showSwipeGuide(eng::Vec2(0, 0));
    bare->startTrack({eng::Vec2(0, 0)});
    bare->showClick(eng::Vec2(0, 0));
    bare->showIndicator(eng::Vec2(0, 0));
    bare->hideGuide();
    bare->autoHideGuide();
    frames(3);
    tap(eng::Vec2(250, 330));
    EXPECT_EQ(targetTouches, 1);
    // Leaves nothing cached under this test's search path for the tests that follow.
    eng::LayoutReader::purgeCache();
}

}  // namespace
