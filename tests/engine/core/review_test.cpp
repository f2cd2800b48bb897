// Regression tests for faults found in review: transforms of anchor-ignoring layers, scenes
// leaving the stack without running again, timer timing from action callbacks, and nodes
// that die while they observe notifications.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/2d/Layer.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/NotificationCenter.h"

using namespace coretest;
using eng::Node;
using eng::Vec2;
using Journal = std::vector<std::string>;

class ReviewTransform : public CoreTest {};

// Layers and scenes ignore the anchor for positioning only: scaling and rotating still happen
// about the anchor, so a window-sized layer scaled down shrinks towards the window centre.
TEST_F(ReviewTransform, AnchorIgnoringLayerScalesAboutItsCentre) {
    auto* layer = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0));  // 960 x 640
    layer->setScale(0.5f);
    eng::Rect box = layer->getBoundingBox();
    EXPECT_NEAR(box.origin.x, 240, 1e-3);
    EXPECT_NEAR(box.origin.y, 160, 1e-3);
    EXPECT_NEAR(box.size.width, 480, 1e-3);
    EXPECT_NEAR(box.size.height, 320, 1e-3);
    // Unscaled, its origin is at its position.
    layer->setScale(1);
    layer->setPosition(10, 20);
    EXPECT_TRUE(layer->convertToWorldSpace(Vec2::ZERO).fuzzyEquals(Vec2(10, 20), 1e-3f));
}

// Anchor, clockwise rotation, skew and a negative scale all at once, against the matrix
// product worked out by hand: p' = pos + R(rot) * S(sx, sy) * K(skewX, skewY) * (p - anchor).
TEST_F(ReviewTransform, EverythingAtOnceMatchesTheHandComputation) {
    Node* n = Node::create();
    n->setContentSize(eng::Size(40, 20));
    n->setAnchorPoint(Vec2(0.25f, 0.5f));  // (10, 10) in points
    n->setPosition(100, 50);
    n->setRotation(30);
    n->setScale(-2, 1.5f);
    n->setSkewX(20);
    n->setSkewY(10);
    const double d = 3.14159265358979323846 / 180;
    auto hand = [&](double x, double y) {
        x -= 10, y -= 10;
        double kx = x + std::tan(20 * d) * y, ky = std::tan(10 * d) * x + y;
        double sx = -2 * kx, sy = 1.5 * ky;
        double c = std::cos(30 * d), s = std::sin(30 * d);
        return Vec2(static_cast<float>(100 + sx * c + sy * s), static_cast<float>(50 - sx * s + sy * c));
    };
    for (Vec2 p : {Vec2(30, 5), Vec2(0, 0), Vec2(40, 20), Vec2(-7, 13)}) {
        Vec2 got = n->convertToWorldSpace(p), want = hand(p.x, p.y);
        EXPECT_TRUE(got.fuzzyEquals(want, 1e-3f)) << got.x << "," << got.y << " vs " << want.x << "," << want.y;
        EXPECT_TRUE(n->convertToNodeSpace(got).fuzzyEquals(p, 1e-3f));
    }
    // The rotation each axis is turned by, clockwise: y by rotation + skewX, x by rotation - skewY.
    EXPECT_FLOAT_EQ(n->getRotationSkewX(), 50);
    EXPECT_FLOAT_EQ(n->getRotationSkewY(), 20);
    Node* plain = Node::create();
    plain->setRotation(-35);
    EXPECT_FLOAT_EQ(plain->getRotationSkewX(), -35);
    EXPECT_FLOAT_EQ(plain->getRotationSkewY(), -35);
}

class ReviewScenes : public CoreTest {};

// A covered scene that leaves the stack without entering again (a pop to the root, two pops in
// one frame) is cleaned up: its nodes' paused actions and timers must not keep them alive.
TEST_F(ReviewScenes, CoveredScenesLeavingTheStackAreCleanedUpAndFreed) {
    for (int pops : {0, 2}) {
        SCOPED_TRACE(pops ? "two pops in one frame" : "pop to root");
        j.clear();
        director()->runWithScene(ProbeScene::create("A", &j));
        frames(1);
        auto* b = ProbeScene::create("B", &j);
        auto* mover = Probe::create("b1", &j);
        b->addChild(mover);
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
        for (const char* gone : {"dtor B", "dtor b1", "dtor C"})
            EXPECT_NE(std::find(j.begin(), j.end(), gone), j.end()) << gone;
        EXPECT_EQ(director()->getActionManager()->getNumberOfTargets(), 0u);
        EXPECT_EQ(director()->getScheduler()->timerCount(), 0u);
        SetUp();  // a fresh director for the next case
    }
}

class ReviewTiming : public CoreTest {};

// A 0.1 s timer takes 6 frames however it was started: from outside the loop, from a timer,
// from an action's callback or from a hand-off run at the start of a frame.
TEST_F(ReviewTiming, TimerStartedFromAnyCallbackWaitsItsFullInterval) {
    eng::Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    int frame = 0, fired = -1, startedAt = -1;
    auto start = [&] {
        startedAt = frame;
        n->scheduleOnce([&](float) { fired = frame; }, 0.1f, "t");
    };
    auto run = [&](const std::function<void()>& kick) {
        fired = startedAt = -1;
        kick();
        for (int i = 0; i < 20 && fired < 0; ++i) {
            ++frame;
            director()->mainLoop(kStep);
        }
        return fired - startedAt;
    };
    // Frames are numbered as they run; made outside the loop counts as made in the frame last run.
    int outside = run([&] { start(); });
    int fromTimer = run([&] { n->scheduleOnce([&](float) { start(); }, 0.0f, "k"); });
    int fromAction = run([&] { n->runAction(eng::CallFunc::create([&] { start(); })); });
    int fromQueue = run([&] { eng::MainThreadQueue::getInstance()->post([&] { start(); }); });
    EXPECT_EQ(outside, 6);
    EXPECT_EQ(fromTimer, 6);
    EXPECT_EQ(fromAction, 6);
    // A hand-off arrived between frames, like a touch: it counts as made before its frame.
    EXPECT_EQ(fromQueue, 5);
}

class ReviewObservers : public CoreTest {};

// A node that dies while it still observes a notification is never called again; a live one
// still gets the boxed payload.
TEST_F(ReviewObservers, ANodeDestroyedWhileObservingIsForgotten) {
    auto* nc = eng::NotificationCenter::getInstance();
    nc->reset();
    std::vector<std::string> seen;
    auto observe = [&](Node* n) {
        nc->addObserver(n, "ENotify_Test", [n, &seen](eng::Ref* payload) {
            seen.push_back(n->getName() + ":" + std::to_string(static_cast<eng::Integer*>(payload)->getValue()));
        });
    };
    Node* dying = Node::create();
    dying->setName("dying");
    observe(dying);
    eng::RefPtr<Node> kept(Node::create());
    kept->setName("kept");
    observe(kept.get());
    frames(1);  // the pool drains: nothing else holds `dying`
    EXPECT_FALSE(nc->hasObserver(dying, "ENotify_Test"));
    nc->postNotification("ENotify_Test", eng::Integer::create(7));
    EXPECT_EQ(seen, (std::vector<std::string>{"kept:7"}));
    nc->reset();
}
