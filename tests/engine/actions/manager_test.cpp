// The action manager: tags and counts, pausing, ownership, and callbacks that change the tree
// or the running actions in the middle of an update.

#include <string>

#include "ActionsFixture.h"

namespace eng::test {
namespace {

Action* tagged(Action* a, int tag) {
    a->setTag(tag);
    return a;
}

TEST_F(ActionsTest, TagsAndCounts) {
    Node* node = addNode();
    Action* first = node->runAction(tagged(DelayTime::create(1), 1000));
    Action* second = node->runAction(tagged(MoveBy::create(1, Vec2(10, 0)), 1000));
    node->runAction(tagged(RotateBy::create(1, 90), 5));
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    EXPECT_EQ(node->getActionByTag(1000), first);
    EXPECT_EQ(node->getActionByTag(42), nullptr);

    node->stopActionByTag(1000);  // the first one only
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(node->getActionByTag(1000), second);

    node->runAction(tagged(DelayTime::create(1), 1000));
    node->stopAllActionsByTag(1000);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node->getActionByTag(1000), nullptr);

    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    frames(60);
    EXPECT_EQ(node->getRotation(), 0);
    EXPECT_EQ(node->getPositionX(), 0);
}

// A new travel replaces the old one by stopping the tagged action first.
TEST_F(ActionsTest, ReplacingATaggedRepeat) {
    Node* hand = addNode();
    auto travel = [&](float x) {
        hand->stopActionByTag(1000);
        hand->runAction(tagged(
            RepeatForever::create(Sequence::create(MoveTo::create(0.5f, Vec2(x, 0)), MoveTo::create(0.5f, Vec2(0, 0)))),
            1000));
    };
    travel(100);
    frames(15);
    travel(-100);
    EXPECT_EQ(hand->getNumberOfRunningActions(), 1u);
    frames(30);  // at the far end; the overshoot has just started the way back
    EXPECT_NEAR(hand->getPositionX(), -100, 1e-3);
}

TEST_F(ActionsTest, StopActionDuringItsOwnStep) {
    Node* node = addNode();
    Action* self = nullptr;
    std::string log;
    self = node->runAction(Sequence::create(CallFunc::create([&] {
                                                log += 'a';
                                                node->stopAction(self);
                                            }),
                                            CallFunc::create([&] { log += 'b'; })));
    frames(3);
    // Stopped means stopped: the rest of the sequence does not run, even in the same step.
    EXPECT_EQ(log, "a");
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, CallbackRemovesItsOwnNode) {
    bool destroyed = false;
    Node* node = ProbeNode::create(&destroyed);
    scene->addChild(node);
    int after = 0;
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { node->removeFromParent(); }),
                                     CallFunc::create([&] { ++after; })));
    node->runAction(RepeatForever::create(RotateBy::create(0.1f, 10)));
    frames(5);
    EXPECT_FALSE(destroyed);
    frames(1);
    EXPECT_TRUE(destroyed);  // nothing else held it: gone once the pass is over
    EXPECT_EQ(after, 0);
    frames(10);
}

TEST_F(ActionsTest, RemoveSelfInsideRepeatForeverAndSpawn) {
    bool destroyed = false;
    Node* node = ProbeNode::create(&destroyed);
    scene->addChild(node);
    node->runAction(RepeatForever::create(Spawn::create(
        MoveBy::create(0.1f, Vec2(1, 0)), Sequence::create(DelayTime::create(0.05f), RemoveSelf::create()))));
    frames(3);
    EXPECT_TRUE(destroyed);
    frames(10);
}

// One callback removes (and frees) another node whose actions the same pass has yet to step,
// and stops an action of a node already stepped.
TEST_F(ActionsTest, CallbackRemovesOtherNodesDuringThePass) {
    // Targets are stepped in the order they first got an action: early, killer, victim.
    Node* early = addNode();
    early->runAction(MoveBy::create(1, Vec2(60, 0)));
    Node* killer = addNode();
    bool victimDestroyed = false;
    Node* victim = ProbeNode::create(&victimDestroyed);
    scene->addChild(victim);
    killer->runAction(Sequence::create(DelayTime::create(2 * kDt), CallFunc::create([&] {
                                           victim->removeFromParent();
                                           early->stopAllActions();
                                       })));
    int victimSteps = 0;
    victim->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0), CallFunc::create([&] { ++victimSteps; }))));
    frames(1);
    EXPECT_EQ(victimSteps, 1);
    frames(1);
    EXPECT_TRUE(victimDestroyed);
    EXPECT_EQ(victimSteps, 1);
    EXPECT_EQ(early->getNumberOfRunningActions(), 0u);
    frames(5);
    EXPECT_NEAR(early->getPositionX(), 2.0f, 1e-4);  // moved for two frames, then stopped
}

TEST_F(ActionsTest, CallbackRunsANewActionOnItsTarget) {
    Node* node = addNode();
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                         node->stopAllActions();  // also the running sequence
                                         node->runAction(MoveBy::create(0.1f, Vec2(60, 0)));
                                     }),
                                     Hide::create()));
    frames(6);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node->getPositionX(), 0);  // starts on the next frame
    EXPECT_TRUE(node->isVisible());      // the stopped sequence went no further
    frames(5);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-4);
    frames(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ActionsWaitWhileTheNodeIsNotRunning) {
    RefPtr<Node> node(Node::create());
    node->runAction(MoveBy::create(0.1f, Vec2(60, 0)));
    frames(10);  // not in the scene: nothing moves
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    scene->addChild(node.get());
    frames(3);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-4);

    node->pause();
    frames(10);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-4);
    node->runAction(RotateBy::create(0.1f, 60));  // started while paused: waits too
    frames(5);
    EXPECT_EQ(node->getRotation(), 0);
    node->resume();
    frames(3);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    EXPECT_NEAR(node->getRotation(), 30, 1e-4);

    // Taken out without cleanup: the action waits and goes on when the node is back.
    node->runAction(MoveBy::create(0.1f, Vec2(0, 60)));
    frames(3);
    node->removeFromParentAndCleanup(false);
    frames(10);
    EXPECT_NEAR(node->getPositionY(), 30, 1e-4);
    scene->addChild(node.get());
    frames(3);
    EXPECT_FLOAT_EQ(node->getPositionY(), 60);

    // With cleanup: the actions are gone.
    node->runAction(MoveBy::create(0.1f, Vec2(0, 60)));
    node->removeFromParent();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, PausingFromACallbackHoldsTheTarget) {
    Node* rope = addNode();
    Node* hook = addNode();
    rope->runAction(RepeatForever::create(RotateBy::create(1.0f, 60)));  // 1 degree a frame
    frames(6);
    hook->runAction(Sequence::create(CallFunc::create([&] { rope->pause(); }), MoveBy::create(0.5f, Vec2(100, 0)),
                                     CallFunc::create([&] { rope->resume(); })));
    frames(1);  // the rope (stepped first) turned once more before the hook paused it
    const float angle = rope->getRotation();
    EXPECT_NEAR(angle, 7, 1e-3);
    frames(29);  // the hook's move ends and resumes the rope after the rope's turn this frame
    EXPECT_FLOAT_EQ(rope->getRotation(), angle);
    EXPECT_EQ(hook->getNumberOfRunningActions(), 0u);
    frames(6);
    EXPECT_NEAR(rope->getRotation(), angle + 6, 1e-3);
}

TEST_F(ActionsTest, TheManagerHoldsTheTargetUntilTheActionEnds) {
    bool destroyed = false;
    Node* node = ProbeNode::create(&destroyed);
    scene->addChild(node);
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([] {})));
    node->removeFromParentAndCleanup(false);  // no one else holds it now
    frames(1);
    EXPECT_FALSE(destroyed);
    // Not running, so the action waits forever: dropping it releases the node.
    director()->getActionManager()->removeAllActionsFromTarget(node);
    EXPECT_TRUE(destroyed);
}

TEST_F(ActionsTest, AnActionRunsOnOneTargetAtATime) {
    Node* a = addNode();
    Node* b = addNode();
    RefPtr<Action> held(MoveBy::create(0.1f, Vec2(10, 0)));  // kept past its end, to run it again
    Action* move = held.get();
    a->runAction(move);
    ScopedLogCapture capture;
    b->runAction(move);
    EXPECT_TRUE(capture.contains("already running"));
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
    frames(6);
    EXPECT_FLOAT_EQ(a->getPositionX(), 10);
    // Once done it may be run again.
    b->runAction(move);
    frames(6);
    EXPECT_FLOAT_EQ(b->getPositionX(), 10);
}

TEST(ActionManagerDirect, StepsTargetsInOrderAndSweeps) {
    ActionManager manager;
    RefPtr<Node> a(Node::create()), b(Node::create());
    const unsigned held = a->getReferenceCount();  // ours and the pool's
    std::string log;
    manager.addAction(RepeatForever::create(CallFunc::create([&] { log += 'a'; })), a.get(), false);
    manager.addAction(RepeatForever::create(CallFunc::create([&] { log += 'b'; })), b.get(), false);
    manager.addAction(Sequence::create(CallFunc::create([&] { log += 'c'; }), DelayTime::create(0.01f)), a.get(),
                      false);
    manager.update(kDt);
    EXPECT_EQ(log, "acb");
    EXPECT_EQ(manager.getNumberOfTargets(), 2u);
    EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(a.get()), 1u);

    manager.pauseTarget(a.get());
    EXPECT_TRUE(manager.isTargetPaused(a.get()));
    manager.update(kDt);
    EXPECT_EQ(log, "acbb");
    manager.resumeTarget(a.get());
    manager.removeAllActionsFromTarget(b.get());
    manager.update(kDt);
    EXPECT_EQ(log, "acbba");
    EXPECT_EQ(manager.getNumberOfTargets(), 1u);
    EXPECT_EQ(b->getReferenceCount(), held);  // the manager let go of it
    manager.removeAllActions();
    EXPECT_EQ(manager.getNumberOfTargets(), 0u);
    EXPECT_EQ(a->getReferenceCount(), held);

    // Null action or target: ignored.
    ScopedLogCapture capture;
    manager.addAction(nullptr, a.get(), false);
    manager.addAction(DelayTime::create(1), nullptr, false);
    EXPECT_EQ(manager.getNumberOfTargets(), 0u);
}

TEST_F(ActionsTest, DirectorResetDropsEverything) {
    bool destroyed = false;
    Node* node = ProbeNode::create(&destroyed);
    scene->addChild(node);
    node->runAction(RepeatForever::create(RotateBy::create(1, 10)));
    director()->reset();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(director()->getActionManager()->getNumberOfTargets(), 0u);
}

}  // namespace
}  // namespace eng::test
