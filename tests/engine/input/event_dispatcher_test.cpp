/*
 * Drives the touch and key entry points of the dispatcher by hand and checks which callbacks ran
 * and in what order. Each test starts with a fresh running scene, hangs nodes on it, registers
 * listeners that write to a shared log, then sends the phases of a touch under a chosen id. The
 * order within a "began" follows fixed priority and draw order, and the claims made there decide
 * who hears the later phases. Reading the log also empties it, so a test can check several touches
 * one after another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/platform/GLView.h"
#include "support/EngineTestSupport.h"

using namespace eng;
using KeyCode = EventKeyboard::KeyCode;

namespace {

// The director is one shared instance, so it is reset both before and after a test; otherwise
// scenes and listeners of one test would reach into the next.
class EventDispatcherTest : public testing::Test {
protected:
    void SetUp() override {
        director->reset();
        // Both axes have the same ratio, 400 / 200 = 2 and 200 / 100 = 2, so SHOW_ALL adds no
        // borders and a pixel converts to a point by plain halving.
        engtest::useWindow(400, 200)->setDesignResolutionSize(200, 100, ResolutionPolicy::SHOW_ALL);  // 2 px per point
        scene = engtest::runNewScene();
        scene->setName("scene");
        // Nodes that are not running get no touches, so without a running scene the tests would
        // fail for a reason unrelated to what they check.
        ASSERT_TRUE(scene->isRunning());
    }
    void TearDown() override { director->reset(); }

    EventDispatcher* dispatcher() { return director->getEventDispatcher(); }

    // The parent keeps the node alive and the caller only borrows the pointer. With the default z,
    // siblings stack in the order they were added.
    Node* child(Node* parent, const std::string& name, int z = 0) {
        Node* n = Node::create();
        n->setName(name);
        parent->addChild(n, z);
        return n;
    }

    // A touch listener that logs "name:phase" and claims (with or without swallowing).
    EventListenerTouchOneByOne* listen(const std::string& name, Node* node, bool claim = false, bool swallow = false,
                                       int fixedPriority = 0) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // The name and the claim are captured by copy because the callbacks run long after
        // listen() has returned.
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            log.push_back(name + ":began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + ":cancelled"); };
        // With a node the place in the order comes from the tree and fixedPriority is ignored; it
        // counts only when node is null.
        if (node) dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        else dispatcher()->addEventListenerWithFixedPriority(l, fixedPriority);
        return l;
    }

    std::vector<std::string> take() {
        std::vector<std::string> out;
        // The swap leaves the log empty, so the next check sees only what was logged since this
        // call.
        out.swap(log);
        return out;
    }

    Director* director = Director::getInstance();
    Scene* scene = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(EventDispatcherTest, TouchLocationsInWorldAndView) {
    Vec2 began, moved, prev, start, delta, view;
    int id = -1;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        began = t->getLocation();
        id = t->getID();
        // Without this claim the listener would not hear the move, and the values compared below
        // would never be filled in.
        return true;
    };
    l->onTouchMoved = [&](Touch* t, Event*) {
        moved = t->getLocation();
        prev = t->getPreviousLocation();
        start = t->getStartLocation();
        delta = t->getDelta();
        view = t->getLocationInView();
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, scene);
    EXPECT_TRUE(dispatcher()->dispatchTouchBegan(7, Vec2(20, 40)));  // pixels, y down
    dispatcher()->dispatchTouchMoved(7, Vec2(30, 60));
    EXPECT_EQ(id, 7);
    // x is 20 / 2 = 10. y is measured from the bottom of the 100 point high design area: 100 - 40
    // / 2 = 80.
    EXPECT_EQ(began, Vec2(10, 80));  // points, y up
    EXPECT_EQ(moved, Vec2(15, 70));
    // After a single move the previous point and the start point are the same one, (10, 80).
    EXPECT_EQ(prev, Vec2(10, 80));
    EXPECT_EQ(start, Vec2(10, 80));
    // From (10, 80) to (15, 70): a finger moving down the screen gives a negative y.
    EXPECT_EQ(delta, Vec2(5, -10));
    // The location in view stays in the pixels that were passed in, with y still pointing down.
    EXPECT_EQ(view, Vec2(30, 60));
    EXPECT_TRUE(dispatcher()->isTouchDown(7));
    dispatcher()->dispatchTouchEndedAt(7, Vec2(50, 50));
    EXPECT_FALSE(dispatcher()->isTouchDown(7));
}

TEST_F(EventDispatcherTest, FixedFirstThenTopMostInDrawOrder) {
    Node* a = child(scene, "a", 0);
    Node* b = child(scene, "b", 1);
    Node* c = child(a, "c", -1);     // drawn below its parent
    Node* d = child(scene, "d", 1);  // same z as b, added later: above b
    Node* e = child(c, "e", 0);
    // The cast gives the elements of the braced list one type; a Scene* among Node* would not let
    // the list's type be deduced.
    for (Node* n : {static_cast<Node*>(scene), a, b, c, d, e}) listen(n->getName(), n);
    listen("fixed3", nullptr, false, false, 3);
    listen("fixed-5", nullptr, false, false, -5);
    listen("fixed3-later", nullptr, false, false, 3);
    // Draw order: scene, c (z -1, under a) with its child e, a, b, d.
    EXPECT_FALSE(dispatcher()->dispatchTouchBegan(0, Vec2(1, 1)));
    // Nobody claims or swallows, so the whole order shows. Fixed priorities come first, the lower
    // number earlier and equal numbers in the order of adding. The node listeners follow in
    // exactly the reverse of the draw order.
    EXPECT_EQ(take(), (Log{"fixed-5:began", "fixed3:began", "fixed3-later:began", "d:began", "b:began", "a:began",
                           "e:began", "c:began", "scene:began"}));
    // Reordering the tree changes the order on the next touch.
    scene->reorderChild(a, 5);
    dispatcher()->dispatchTouchEnded(0, Vec2(1, 1));
    dispatcher()->dispatchTouchBegan(1, Vec2(1, 1));
    Log after = take();
    // The first three entries are the fixed listeners, which the move does not affect. Raising a
    // to z 5 carries c and e along with it, so that whole branch now comes before d and b.
    EXPECT_EQ(Log(after.begin() + 3, after.end()),
              (Log{"a:began", "e:began", "c:began", "d:began", "b:began", "scene:began"}));
}

TEST_F(EventDispatcherTest, ClaimsSwallowingAndPropagation) {
    Node* low = child(scene, "low", 0);
    Node* mid = child(scene, "mid", 1);
    Node* top = child(scene, "top", 2);
    listen("low", low, true, false);
    listen("mid", mid, true, true);   // claims and swallows
    listen("top", top, true, false);  // claims, lets it through
    EXPECT_TRUE(dispatcher()->dispatchTouchBegan(0, Vec2(1, 1)));
    dispatcher()->dispatchTouchMoved(0, Vec2(2, 2));
    dispatcher()->dispatchTouchEnded(0, Vec2(2, 2));
    // top claims but does not swallow, so mid is asked as well. mid swallows, so low never hears
    // this touch although it would have claimed it.
    EXPECT_EQ(take(), (Log{"top:began", "mid:began", "top:moved", "mid:moved", "top:ended", "mid:ended"}));

    // Only claimants hear the rest of a touch; a non-claimer above does not.
    Node* peek = child(scene, "peek", 3);
    listen("peek", peek, false);
    dispatcher()->dispatchTouchBegan(1, Vec2(1, 1));
    dispatcher()->dispatchTouchCancelled(1, Vec2(1, 1));
    // peek is asked first because of its z of 3, but it returned false and so does not hear the
    // cancel.
    EXPECT_EQ(take(), (Log{"peek:began", "top:began", "mid:began", "top:cancelled", "mid:cancelled"}));

    // stopPropagation in began stops the touch without a claim.
    auto* stopper = EventListenerTouchOneByOne::create();
    stopper->onTouchBegan = [this](Touch*, Event* ev) {
        log.push_back("stopper:began");
        ev->stopPropagation();
        return false;
    };
    // Fixed listeners run ahead of the node listeners, so stopping here keeps the touch from all
    // four of them.
    dispatcher()->addEventListenerWithFixedPriority(stopper, -1);
    EXPECT_FALSE(dispatcher()->dispatchTouchBegan(2, Vec2(1, 1)));
    dispatcher()->dispatchTouchEnded(2, Vec2(1, 1));
    // The single entry also shows that the end of a touch nobody claimed calls nobody.
    EXPECT_EQ(take(), (Log{"stopper:began"}));
}

TEST_F(EventDispatcherTest, PausedOrNotRunningNodesGetNothing) {
    Node* a = child(scene, "a");
    listen("a", a, true);
    Node* loose = Node::create();  // never in a scene
    listen("loose", loose, true);
    a->pause();
    // Both listeners would claim if asked, so false means that neither the paused node nor the one
    // outside the scene was reached.
    EXPECT_FALSE(dispatcher()->dispatchTouchBegan(0, Vec2(1, 1)));
    dispatcher()->dispatchTouchEnded(0, Vec2(1, 1));
    a->resume();
    // The id 0 can be used again because the earlier touch with it has been ended.
    EXPECT_TRUE(dispatcher()->dispatchTouchBegan(0, Vec2(1, 1)));
    dispatcher()->dispatchTouchEnded(0, Vec2(1, 1));
    EXPECT_EQ(take(), (Log{"a:began", "a:ended"}));

    // Covered by a pushed scene: waits, and hears touches again after the pop.
    Scene* over = Scene::create();
    director->pushScene(over);
    // The step lets the scene change take effect; the assertion after it makes sure a really
    // stopped running before the touch is sent.
    director->mainLoop(1.0f / 60);
    ASSERT_FALSE(a->isRunning());
    EXPECT_FALSE(dispatcher()->dispatchTouchBegan(0, Vec2(1, 1)));
    dispatcher()->dispatchTouchEnded(0, Vec2(1, 1));
    EXPECT_TRUE(take().empty());
    director->popScene();
    director->mainLoop(1.0f / 60);
    ASSERT_TRUE(a->isRunning());
    EXPECT_TRUE(dispatcher()->dispatchTouchBegan(0, Vec2(1, 1)));
    EXPECT_EQ(take(), (Log{"a:began"}));

    // A node that was paused before its listener was added.
    Node* b = child(scene, "b", 9);
    b->pause();
    listen("b", b, true);
    // Touch 0 is still claimed by a from the check above, so its end is logged first.
    dispatcher()->dispatchTouchEnded(0, Vec2(1, 1));
    dispatcher()->dispatchTouchBegan(1, Vec2(1, 1));
    // At z 9 b lies above a, so "b:began" would stand before "a:began" if the pause made before
    // registering had been missed.
    EXPECT_EQ(take(), (Log{"a:ended", "a:began"}));
}

TEST_F(EventDispatcherTest, ListenersGoWithTheirNodesCleanup) {
    Node* a = child(scene, "a");
    Node* inner = child(a, "inner");
    listen("a", a, true);
    listen("inner", inner, true);
    EXPECT_EQ(dispatcher()->getListenerCount(), 2u);
    // Removing the outer node cleans up its whole branch, which takes the count from 2 straight to
    // 0.
    a->removeFromParent();
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
    EXPECT_FALSE(dispatcher()->dispatchTouchBegan(0, Vec2(1, 1)));

    // Destroyed without cleanup: the destructor still unregisters.
    Node* kept = Node::create();
    // The extra reference keeps the node alive after it leaves the scene, so the test can see its
    // listener still registered. It is given back by the release() below.
    kept->retain();
    scene->addChild(kept);
    listen("kept", kept, true);
    // The false skips the cleanup, so the listener stays registered and the count is still 1.
    scene->removeChild(kept, false);
    EXPECT_EQ(dispatcher()->getListenerCount(), 1u);
    kept->release();
    director->mainLoop(1.0f / 60);  // the pool lets go of the last reference
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
    EXPECT_TRUE(take().empty());
}

TEST_F(EventDispatcherTest, CallbacksChangingListenersAndNodesMidDispatch) {
    Node* top = child(scene, "top", 3);
    Node* mid = child(scene, "mid", 2);
    Node* low = child(scene, "low", 1);
    Node* self = child(scene, "self", 0);
    Node* late = nullptr;
    // top removes mid's node and adds a new listener; neither change affects this dispatch's
    // order beyond mid never being called.
    auto* lt = EventListenerTouchOneByOne::create();
    lt->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("top:began");
        // late is null only during the first touch, so the second one neither removes mid again
        // nor adds another node.
        if (!late) {
            mid->removeFromParent();
            // z 10 is above top, the place asked first, yet the dispatch already under way must
            // not call the new listener.
            late = child(scene, "late", 10);
            listen("late", late, true);
        }
        return true;
    };
    lt->onTouchEnded = [&](Touch*, Event*) { log.push_back("top:ended"); };
    dispatcher()->addEventListenerWithSceneGraphPriority(lt, top);
    listen("mid", mid, true);
    // low removes its own listener while claiming: it must not hear the end.
    auto* ll = EventListenerTouchOneByOne::create();
    ll->onTouchBegan = [&, ll](Touch*, Event*) {
        log.push_back("low:began");
        // The listener is gone before its claim is returned, so the claim must not bring it back
        // for the later phases.
        dispatcher()->removeEventListener(ll);
        return true;
    };
    ll->onTouchEnded = [&](Touch*, Event*) { log.push_back("low:ended"); };
    dispatcher()->addEventListenerWithSceneGraphPriority(ll, low);
    // self removes its own node as it claims, then is never called again.
    auto* ls = EventListenerTouchOneByOne::create();
    ls->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("self:began");
        self->removeFromParent();
        return true;
    };
    ls->onTouchEnded = [&](Touch*, Event*) { log.push_back("self:ended"); };
    dispatcher()->addEventListenerWithSceneGraphPriority(ls, self);

    EXPECT_TRUE(dispatcher()->dispatchTouchBegan(0, Vec2(1, 1)));
    dispatcher()->dispatchTouchEnded(0, Vec2(1, 1));
    // mid is missing because its node left before its turn, and late because it came after the
    // dispatch began. Of the three that claimed, only top is still registered when the touch ends.
    EXPECT_EQ(take(), (Log{"top:began", "low:began", "self:began", "top:ended"}));
    director->mainLoop(1.0f / 60);  // drain what was autoreleased
    dispatcher()->dispatchTouchBegan(1, Vec2(1, 1));
    // Now late is part of the order and stands above top. It claims without swallowing, so top is
    // asked too.
    EXPECT_EQ(take(), (Log{"late:began", "top:began"}));
}

TEST_F(EventDispatcherTest, EndedCallbackMayStartANewTouchAndRemovedIsNeverCalled) {
    Node* a = child(scene, "a");
    int begans = 0;
    auto* l = EventListenerTouchOneByOne::create();
    // The comparison is true on every call, so this counts and claims in one expression.
    l->onTouchBegan = [&](Touch*, Event*) { return ++begans > 0; };
    l->onTouchEnded = [&](Touch*, Event*) {
        // The condition lets only the first end start a new touch.
        if (begans == 1) dispatcher()->dispatchTouchBegan(0, Vec2(5, 5));  // same id, nested
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, a);
    dispatcher()->dispatchTouchBegan(0, Vec2(1, 1));
    dispatcher()->dispatchTouchEnded(0, Vec2(1, 1));
    EXPECT_EQ(begans, 2);
    // The nested touch reuses the id that is just ending. It must survive the rest of the outer
    // call, which would not be so if the id were cleared after the callbacks.
    EXPECT_TRUE(dispatcher()->isTouchDown(0));
    // Removing and registering the same listener again inside a dispatch does not make it
    // run twice in that dispatch.
    dispatcher()->cancelAllTouches();
    int calls = 0;
    auto* again = EventListenerTouchOneByOne::create();
    again->onTouchBegan = [&](Touch*, Event*) {
        ++calls;
        dispatcher()->removeEventListener(again);
        // The new place, 100, lies behind the -100 where the dispatch is now. If the running
        // dispatch picked it up, calls would be 2.
        dispatcher()->addEventListenerWithFixedPriority(again, 100);
        return false;
    };
    dispatcher()->addEventListenerWithFixedPriority(again, -100);
    dispatcher()->dispatchTouchBegan(3, Vec2(1, 1));
    EXPECT_EQ(calls, 1);
}

TEST_F(EventDispatcherTest, BackKeyTopMostFirstWithStopPropagation) {
    // Both names stand for one value, so a listener that checks for one of them also reacts to the
    // other.
    EXPECT_EQ(KeyCode::KEY_ESCAPE, KeyCode::KEY_BACK);
    Node* base = child(scene, "base", 0);
    Node* popup = child(scene, "popup", 5);
    std::vector<std::string> keys;
    auto keyListener = [&](const std::string& name, Node* node, bool stop) {
        auto* k = EventListenerKeyboard::create();
        // keys is captured by reference and lives as long as the test; name and stop are
        // parameters of the helper and must be copied.
        k->onKeyReleased = [&, name, stop](KeyCode code, Event* ev) {
            keys.push_back(name + (code == KeyCode::KEY_BACK ? ":back" : ":other"));
            if (stop) ev->stopPropagation();
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(k, node);
        return k;
    };
    keyListener("base", base, false);
    keyListener("popup", popup, true);
    EXPECT_TRUE(dispatcher()->dispatchKeyReleased(KeyCode::KEY_BACK));
    // popup has z 5 and is asked before base, and its stopPropagation() keeps the key from base.
    EXPECT_EQ(keys, (std::vector<std::string>{"popup:back"}));
    keys.clear();
    popup->removeFromParent();
    dispatcher()->dispatchKeyReleased(KeyCode::KEY_A);
    EXPECT_FALSE(dispatcher()->dispatchKeyPressed(KeyCode::KEY_BACK));  // no onKeyPressed set
    // One entry for two calls: base heard the release of KEY_A, and the press of KEY_BACK found no
    // handler. popup left with its node.
    EXPECT_EQ(keys, (std::vector<std::string>{"base:other"}));
    // Touch listeners never hear keys, nor key listeners touches.
    listen("touch", base, true);
    keys.clear();
    dispatcher()->dispatchKeyReleased(KeyCode::KEY_BACK);
    EXPECT_EQ(keys, (std::vector<std::string>{"base:back"}));
    EXPECT_TRUE(take().empty());
}

}  // namespace
