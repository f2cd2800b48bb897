/*
 * Checks that actions follow the life of their node: they stop when it is removed, and wait while
 * it is outside the running scene, paused or covered by another scene. Each test attaches actions
 * to nodes, steps time with frames(n) and compares positions or the journal j that the Probe nodes
 * write. The expected numbers rest on 60 frames to the second.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/actions/Actions.h"
#include "support/CoreFixture.h"

using namespace coretest;
using Journal = std::vector<std::string>;

class NodeActions : public CoreTest {};

TEST_F(NodeActions, NodeRemovesItselfFromItsOwnActionCallback) {
    eng::Scene* scene = runScene();
    auto* node = Probe::create("n", &j);
    auto* sibling = Probe::create("s", &j);
    scene->addChild(node);
    scene->addChild(sibling);
    bool siblingMoved = false;
    // Both delays end in the same frame and this action was started first, so its callback must
    // cancel the sibling's before that one fires.
    node->runAction(eng::Sequence::create(eng::DelayTime::create(0.1f), eng::CallFunc::create([node, sibling] {
                                              sibling->removeFromParent();
                                              node->removeFromParent();
                                          })));
    sibling->runAction(
        eng::Sequence::create(eng::DelayTime::create(0.1f), eng::CallFunc::create([&] { siblingMoved = true; })));
    frames(1);  // the pool drains: the scene is their only owner
    // Drops the set-up entries, so the six counted below come from the removal alone.
    j.clear();
    // With the frame above this makes six, the 0.1 s delay.
    frames(5);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_FALSE(siblingMoved);
    // Both die once the action pass lets go of them (in whichever order it releases).
    ASSERT_EQ(j.size(), 6u);
    EXPECT_EQ(Journal(j.begin(), j.begin() + 4), (Journal{"exit s", "cleanup s", "exit n", "cleanup n"}));
    EXPECT_EQ(std::count(j.begin(), j.end(), "dtor s") + std::count(j.begin(), j.end(), "dtor n"), 2);
    EXPECT_EQ(director()->getActionManager()->getNumberOfTargets(), 0u);
}

TEST_F(NodeActions, ActionsRunOnlyWhileTheNodeRunsAndIsNotPaused) {
    eng::Scene* scene = runScene();
    eng::Node* n = eng::Node::create();
    // 60 units in one second is one unit a frame, so the positions below count the frames in which
    // the action ran.
    n->runAction(eng::MoveBy::create(1.0f, eng::Vec2(60, 0)));
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    frames(10);
    EXPECT_EQ(n->getPositionX(), 0);  // not running yet
    scene->addChild(n);
    frames(30);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
    n->pause();
    frames(30);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
    // The move goes on from 30; the paused frames are not made up.
    n->resume();
    frames(30);
    EXPECT_NEAR(n->getPositionX(), 60, 1e-3);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);

    auto* tagged = eng::RotateBy::create(1.0f, 90);
    tagged->setTag(5);
    n->runAction(tagged);
    EXPECT_EQ(n->getActionByTag(5), tagged);
    n->stopActionByTag(5);
    EXPECT_EQ(n->getActionByTag(5), nullptr);
    n->runAction(eng::RotateBy::create(1.0f, 90));
    // The scene holds the only other reference, so without this the removal would destroy n before
    // the next check.
    n->retain();
    n->removeFromParent();  // cleanup stops it
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    n->release();
}

TEST_F(NodeActions, CoveredScenesActionsWait) {
    eng::Scene* a = runScene();
    eng::Node* mover = eng::Node::create();
    a->addChild(mover);
    mover->runAction(eng::MoveBy::create(1.0f, eng::Vec2(60, 0)));
    frames(29);  // 30 frames of motion: the 29 plus the push frame, whose actions run first
    director()->pushScene(eng::Scene::create());
    frames(1);
    float atPush = mover->getPositionX();
    EXPECT_NEAR(atPush, 30, 1e-3);
    // Two seconds is longer than the whole move, so an action still running would have reached 60.
    frames(120);
    EXPECT_EQ(mover->getPositionX(), atPush);
    director()->popScene();
    frames(1);  // actions run before the switch: still waiting
    EXPECT_EQ(mover->getPositionX(), atPush);
    frames(30);
    EXPECT_NEAR(mover->getPositionX(), 60, 1e-3);
}
