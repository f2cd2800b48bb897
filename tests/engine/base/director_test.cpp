/*
 * Drives the director frame by frame to check when scene changes take effect and how sizes and
 * points convert between window pixels and design units. A run, replace, push or pop is a request
 * that a later frames() call carries out. The probes write their enter, exit, cleanup and dtor
 * entries into the shared journal j, and tests clear it after their setup so that the expected
 * list covers just the switch under test. The view tests set a frame size before a design size and
 * read the result back through both the view and the director.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/2d/Layer.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Clock.h"
#include "engine/base/MainThreadQueue.h"
#include "support/CoreFixture.h"

using namespace coretest;
using eng::Director;
using eng::Scene;
using Journal = std::vector<std::string>;

// Adds nothing of its own: the director, the frame stepping and the journal come from the support
// fixture.
class DirectorScenes : public CoreTest {};

TEST_F(DirectorScenes, RunEntersOnTheFirstFrame) {
    auto* a = ProbeScene::create("A", &j);
    auto* child = Probe::create("a1", &j);
    a->addChild(child);
    director()->runWithScene(a);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_FALSE(a->isRunning());
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), a);
    EXPECT_TRUE(a->isRunning());
    EXPECT_TRUE(child->isRunning());
    // The scene enters before its children, whose own overrides log after the base call.
    EXPECT_EQ(j, (Journal{"enter a1", "enter A"}));
    EXPECT_EQ(child->getScene(), a);
}

TEST_F(DirectorScenes, ReplaceReleasesTheOldSceneOnTheNextFrame) {
    auto* a = ProbeScene::create("A", &j);
    director()->runWithScene(a);
    frames(1);
    int aTicks = 0;
    a->schedule([&](float) { ++aTicks; }, "tick");
    j.clear();
    director()->replaceScene(ProbeScene::create("B", &j));
    // The request alone has no effect: A stays the running scene, with nothing logged, until the
    // next frame.
    EXPECT_TRUE(j.empty());
    EXPECT_EQ(director()->getRunningScene(), a);
    frames(1);
    // A is destroyed before B enters, so the pointer a is dangling from here on and must not be
    // used.
    EXPECT_EQ(j, (Journal{"exit A", "cleanup A", "dtor A", "enter B"}));
    EXPECT_EQ(director()->getRunningScene()->getName(), "B");
    EXPECT_EQ(aTicks, 1);  // ran in the frame that switched, before the switch
    EXPECT_EQ(director()->getSceneCount(), 1u);
}

TEST_F(DirectorScenes, ReplaceFromAScheduledCallbackSwitchesAtTheEndOfThatFrame) {
    auto* a = ProbeScene::create("A", &j);
    director()->runWithScene(a);
    frames(1);
    j.clear();
    // 0.1 s is six frames of 1/60 s. Five frames leave the journal empty; the sixth fires the
    // callback and then makes the switch it asked for.
    a->scheduleOnce([&](float) { director()->replaceScene(ProbeScene::create("B", &j)); }, 0.1f, "go");
    frames(5);
    EXPECT_TRUE(j.empty());
    frames(1);
    EXPECT_EQ(j, (Journal{"exit A", "cleanup A", "dtor A", "enter B"}));
}

TEST_F(DirectorScenes, PushedOverSceneWaitsAndEntersAgainOnPop) {
    auto* a = ProbeScene::create("A", &j);
    director()->runWithScene(a);
    frames(1);
    int aTicks = 0;
    a->schedule([&](float) { ++aTicks; }, 0.1f, "tick");
    frames(3);  // half-way to the first tick
    j.clear();
    auto* b = ProbeScene::create("B", &j);
    director()->pushScene(b);
    frames(1);
    // A covered scene exits but gets no cleanup, so its timer and the time already counted towards
    // the first tick are kept for the pop.
    EXPECT_EQ(j, (Journal{"exit A", "enter B"}));
    EXPECT_EQ(director()->getRunningScene(), b);
    EXPECT_FALSE(a->isRunning());
    EXPECT_EQ(director()->getSceneCount(), 2u);
    frames(60);
    EXPECT_EQ(aTicks, 0);  // the covered scene's clock stood still
    j.clear();
    director()->popScene();
    frames(1);
    EXPECT_EQ(j, (Journal{"exit B", "cleanup B", "dtor B", "enter A"}));
    EXPECT_EQ(director()->getRunningScene(), a);
    // The frame that popped B does not count for A, which was still paused until the switch at its
    // end. That leaves 3 + 1 + 2 = 6 frames, exactly the 0.1 s interval.
    frames(2);
    EXPECT_EQ(aTicks, 1);  // 3 frames before the push, the push frame and 2 after the pop
}

TEST_F(DirectorScenes, PopOfTheLastSceneLeavesNone) {
    director()->runWithScene(ProbeScene::create("A", &j));
    frames(1);
    j.clear();
    director()->popScene();
    frames(1);
    EXPECT_EQ(j, (Journal{"exit A", "cleanup A", "dtor A"}));
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    director()->popScene();  // nothing left: logged, ignored
    frames(1);
}

TEST_F(DirectorScenes, RequestsWithinOneFrameCollapse) {
    auto* a = ProbeScene::create("A", &j);
    director()->runWithScene(a);
    frames(1);
    j.clear();
    // Pushed and popped before any frame: the running scene never leaves. B never runs, so
    // it is cleaned up as it leaves the stack.
    director()->pushScene(ProbeScene::create("B", &j));
    director()->popScene();
    frames(1);
    EXPECT_EQ(j, (Journal{"cleanup B", "dtor B"}));
    EXPECT_EQ(director()->getRunningScene(), a);
    EXPECT_TRUE(a->isRunning());
    // Push then replace the pushed one: A is still on the stack, so it is covered, not done for.
    j.clear();
    director()->pushScene(ProbeScene::create("C", &j));
    director()->replaceScene(ProbeScene::create("D", &j));
    frames(1);
    // C never entered, so it gets a cleanup but no exit. It was created since the last frame and
    // the autorelease pool still holds it, which is why its destructor comes after D has entered.
    EXPECT_EQ(j, (Journal{"cleanup C", "exit A", "enter D", "dtor C"}));
    // The stack holds just A and D here, so going to the root amounts to a single pop.
    director()->popToRootScene();
    j.clear();
    frames(1);
    EXPECT_EQ(j, (Journal{"exit D", "cleanup D", "dtor D", "enter A"}));
}

TEST_F(DirectorScenes, ResetReleasesEveryScene) {
    director()->runWithScene(ProbeScene::create("A", &j));
    frames(1);
    director()->pushScene(ProbeScene::create("B", &j));
    frames(1);
    j.clear();
    // Unlike the scene requests, reset works at once, with no frame in between. B is running, so
    // it exits and is cleaned up; A already exited when B covered it, so it gets the cleanup
    // alone.
    director()->reset();
    EXPECT_EQ(j, (Journal{"exit B", "cleanup B", "cleanup A", "dtor A", "dtor B"}));
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getTotalFrames(), 0u);
}

TEST_F(DirectorScenes, StoppedAnimationRunsNoSchedulesNorSwitches) {
    auto* a = ProbeScene::create("A", &j);
    director()->runWithScene(a);
    frames(1);
    int ticks = 0;
    a->schedule([&](float) { ++ticks; }, "tick");
    unsigned before = director()->getTotalFrames();
    double clockBefore = eng::Clock::nowSeconds();
    int queued = 0;
    director()->stopAnimation();
    EXPECT_FALSE(director()->isAnimating());
    // A request made while the animation is stopped is kept, not dropped: it takes effect in the
    // first frame after startAnimation.
    director()->replaceScene(ProbeScene::create("B", &j));
    eng::MainThreadQueue::getInstance()->post([&] { ++queued; });
    j.clear();
    frames(60);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(director()->getTotalFrames(), before);
    EXPECT_TRUE(j.empty());
    EXPECT_EQ(queued, 1);  // the hand-off and the clock keep going
    // 60 frames of 1/60 s move the clock by one second even though no frame was counted.
    EXPECT_NEAR(eng::Clock::nowSeconds() - clockBefore, 1.0, 1e-3);
    director()->startAnimation();
    frames(1);
    // One tick, not 61: the stopped frames are not made up for. The tick also runs before the
    // switch that destroys A.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(j, (Journal{"exit A", "cleanup A", "dtor A", "enter B"}));
}

TEST_F(DirectorScenes, FrameOrderQueueThenUpdatesThenHook) {
    Scene* scene = runScene();
    std::string order;
    scene->schedule([&](float) { order += "T"; }, "timer");
    struct U : eng::Node {
        // A local class cannot use the test's local variables, so the string is passed in by
        // pointer and must be set before the first update.
        std::string* order;
        void update(float) override { *order += "U"; }
    };
    auto* u = new U();
    u->order = &order;
    // Hands the reference from new over to the pool; after the pool drains, the scene's reference
    // keeps the node alive.
    u->autorelease();
    scene->addChild(u);
    u->scheduleUpdate();
    // The four callbacks are registered in the order T, U, Q, H but expected as Q, U, T, H, so the
    // result shows the phases of the loop and not the order of registration.
    eng::MainThreadQueue::getInstance()->post([&] { order += "Q"; });
    director()->setFrameHook([&] { order += "H"; });
    frames(1);
    EXPECT_EQ(order, "QUTH");
}

// ---- window and design sizes ----

// A covered scene that leaves the stack without entering again (a pop to the root, two pops in
// one frame) is cleaned up: its nodes' paused actions and timers must not keep them alive.
TEST_F(DirectorScenes, CoveredScenesLeavingTheStackAreCleanedUpAndFreed) {
    // 0 stands for one popToRootScene call, 2 for two popScene calls before the same frame. In
    // both cases B leaves the stack while covered.
    for (int pops : {0, 2}) {
        SCOPED_TRACE(pops ? "two pops in one frame" : "pop to root");
        j.clear();
        director()->runWithScene(ProbeScene::create("A", &j));
        frames(1);
        auto* b = ProbeScene::create("B", &j);
        auto* mover = Probe::create("b1", &j);
        b->addChild(mover);
        // Neither this action nor the timer below ever finishes by itself, so only the cleanup of
        // B can remove them.
        mover->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0f, 90)));
        mover->schedule([](float) {}, 0.5f, "tick");
        director()->pushScene(b);
        frames(1);
        director()->pushScene(ProbeScene::create("C", &j));
        frames(1);
        if (pops) {
            director()->popScene();
            director()->popScene();
        } else {
            director()->popToRootScene();
        }
        frames(1);
        EXPECT_EQ(director()->getRunningScene()->getName(), "A");
        // The order of the destructors is left open; each one must just have happened by the end
        // of the frame.
        for (const char* gone : {"dtor B", "dtor b1", "dtor C"})
            EXPECT_NE(std::find(j.begin(), j.end(), gone), j.end()) << gone;
        EXPECT_EQ(director()->getActionManager()->getNumberOfTargets(), 0u);
        EXPECT_EQ(director()->getScheduler()->timerCount(), 0u);
        // gtest calls SetUp once per test, so the loop has to do it itself: runWithScene in the
        // second pass needs a director that has no running scene.
        SetUp();  // a fresh director for the next case
    }
}

class DirectorView : public CoreTest {};

TEST_F(DirectorView, WindowSizeIsTheFrameUntilADesignSizeIsSet) {
    eng::GLView* view = director()->getOpenGLView();
    view->setFrameSize(1920, 1080);
    EXPECT_EQ(director()->getWinSize(), eng::Size(1920, 1080));
    EXPECT_EQ(director()->getVisibleSize(), eng::Size(1920, 1080));
    // The game's own rule for a 16:9 frame: 640 * r by 640.
    float r = 1920.0f / 1080.0f;
    view->setDesignResolutionSize(640 * r, 640, eng::ResolutionPolicy::SHOW_ALL);
    EXPECT_FLOAT_EQ(director()->getWinSize().width, 640 * r);
    EXPECT_FLOAT_EQ(director()->getWinSize().height, 640);
    // The design width is 640 * 1.7778 = 1137.78. Both 1920 / 1137.78 and 1080 / 640 give 1.6875,
    // so the design area fills the frame without bars and the visible origin stays at zero.
    EXPECT_FLOAT_EQ(view->getScaleX(), 1080.0f / 640.0f);
    EXPECT_FLOAT_EQ(view->getScaleY(), 1080.0f / 640.0f);
    EXPECT_EQ(director()->getVisibleOrigin(), eng::Vec2::ZERO);
    // Scenes and layers made now take the design size.
    EXPECT_EQ(Scene::create()->getContentSize(), director()->getWinSize());
    EXPECT_EQ(eng::Layer::create()->getContentSize(), director()->getWinSize());
    // A bad design size changes nothing.
    view->setDesignResolutionSize(0, 640, eng::ResolutionPolicy::SHOW_ALL);
    EXPECT_FLOAT_EQ(director()->getWinSize().width, 640 * r);
    // No view: zero.
    director()->setOpenGLView(nullptr);
    EXPECT_EQ(director()->getWinSize(), eng::Size::ZERO);
}

TEST_F(DirectorView, ShowAllLetterboxesAndConvertsThroughTheViewport) {
    eng::GLView* view = director()->getOpenGLView();
    view->setFrameSize(1920, 1080);
    view->setDesignResolutionSize(960, 640, eng::ResolutionPolicy::SHOW_ALL);
    EXPECT_EQ(director()->getWinSize(), eng::Size(960, 640));
    EXPECT_EQ(director()->getVisibleSize(), eng::Size(960, 640));
    // min(2, 1.6875): bars of 150 px left and right.
    EXPECT_FLOAT_EQ(view->getScaleX(), 1.6875f);
    // 960 * 1.6875 = 1620 px of width are used, and (1920 - 1620) / 2 = 150 px are left on each
    // side.
    EXPECT_EQ(view->getViewPortRect(), eng::Rect(150, 0, 1620, 1080));
    struct Case {
        eng::Vec2 pixel, world;
    };
    // Pixels count down from the top-left corner and world units up from the bottom-left of the
    // design area, so y is flipped. The centre gives x = (960 - 150) / 1.6875 = 480 and y = (1080
    // - 540) / 1.6875 = 320.
    const Case cases[] = {
        {{150, 1080}, {0, 0}},             // bottom-left of the design area
        {{1770, 0}, {960, 640}},           // top-right
        {{960, 540}, {480, 320}},          // centre
        {{0, 1080}, {-150 / 1.6875f, 0}},  // in the bar: outside the design area
    };
    for (const Case& c : cases) {
        eng::Vec2 w = director()->convertToGL(c.pixel);
        EXPECT_TRUE(w.fuzzyEquals(c.world, 1e-3f)) << w.x << "," << w.y;
        // Converting back must return the starting pixel, also for the point in the bar, so
        // neither direction clamps to the design area.
        EXPECT_TRUE(director()->convertToUI(w).fuzzyEquals(c.pixel, 1e-3f));
    }
    // Taller frame: bars at top and bottom.
    view->setFrameSize(960, 960);
    // The design size survives the change of frame and the viewport is worked out again: min(960 /
    // 960, 960 / 640) = 1, which leaves (960 - 640) / 2 = 160 px above and below.
    EXPECT_EQ(view->getViewPortRect(), eng::Rect(0, 160, 960, 640));
    // Pixel row 800 is 160 + 640, the lower edge of the viewport, and so world y = 0.
    EXPECT_TRUE(director()->convertToGL(eng::Vec2(0, 800)).fuzzyEquals(eng::Vec2(0, 0), 1e-3f));
}

TEST_F(DirectorView, SettingsAndContextAttributes) {
    director()->setAnimationInterval(1.0 / 30);
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 30);
    director()->setAnimationInterval(0);  // ignored
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 30);
    director()->setDisplayStats(true);
    EXPECT_TRUE(director()->isDisplayStats());
    eng::GLContextAttrs attrs;
    attrs.depth = 16;
    attrs.multisamplingCount = 4;
    eng::GLView::setGLContextAttrs(attrs);
    EXPECT_EQ(eng::GLView::getGLContextAttrs().depth, 16);
    EXPECT_EQ(eng::GLView::getGLContextAttrs().multisamplingCount, 4);
    // The attributes are static and not tied to a director, so the defaults are put back by hand
    // to keep these values out of later tests.
    eng::GLView::setGLContextAttrs(eng::GLContextAttrs());
    EXPECT_EQ(eng::GLView::create("x")->getTitle(), "x");
    EXPECT_EQ(eng::GLView::create("x")->getFrameSize(), eng::GLView::getDefaultFrameSize());
    // Brings back the 1/60 s interval, switches the stats off and lets go of the view, so a new
    // view has to be set after a reset.
    director()->reset();
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
    EXPECT_FALSE(director()->isDisplayStats());
    EXPECT_EQ(director()->getOpenGLView(), nullptr);
}
