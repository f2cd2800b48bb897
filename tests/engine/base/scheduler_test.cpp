#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Scheduler.h"
#include "support/CoreFixture.h"

using namespace coretest;
using eng::Scheduler;

namespace {

// Frames (1-based) on which a timer fired.
struct Firings {
    std::vector<int> frames;
    int* now = nullptr;
    eng::SchedulerFunc fn() {
        return [this](float) { frames.push_back(*now); };
    }
};

void run(Scheduler& s, int& frame, int count) {
    for (int i = 0; i < count; ++i) {
        ++frame;
        s.update(kStep);
    }
}

int targetA, targetB;  // non-node targets: any address will do

}  // namespace

TEST(SchedulerTiming, IntervalsFireOnExactFrames) {
    struct Case {
        float interval;
        int everyFrames;
    };
    const Case cases[] = {{0.1f, 6},  {1.0f / 60, 1}, {0.05f, 3}, {0.2f, 12}, {0.25f, 15},
                          {0.3f, 18}, {0.5f, 30},     {1.0f, 60}, {2.0f, 120}};
    for (const Case& c : cases) {
        Scheduler s;
        int frame = 0;
        Firings f;
        f.now = &frame;
        s.schedule(f.fn(), &targetA, c.interval, false, "t");
        run(s, frame, c.everyFrames * 3);
        std::vector<int> expected = {c.everyFrames, 2 * c.everyFrames, 3 * c.everyFrames};
        EXPECT_EQ(f.frames, expected) << "interval " << c.interval;
    }
}

TEST(SchedulerTiming, AnHourOfFramesHasNoDrift) {
    Scheduler s;
    int frame = 0;
    struct Case {
        float interval;
        int everyFrames;
        Firings f;
    };
    Case cases[] = {{0.1f, 6, {}}, {0.3f, 18, {}}, {1.0f, 60, {}}, {0.7f, 42, {}}, {1.0f / 60, 1, {}}};
    for (Case& c : cases) {
        c.f.now = &frame;
        s.schedule(c.f.fn(), &c, c.interval, false, "t");
    }
    const int hour = 216000;
    run(s, frame, hour);
    for (Case& c : cases) {
        SCOPED_TRACE(c.interval);
        ASSERT_EQ(c.f.frames.size(), static_cast<size_t>(hour / c.everyFrames));
        // Every firing on its own frame, to the last one.
        for (size_t i = 0; i < c.f.frames.size(); ++i) {
            ASSERT_EQ(c.f.frames[i], static_cast<int>((i + 1) * c.everyFrames)) << "firing " << i;
        }
    }
}

TEST(SchedulerTiming, RepeatAndDelay) {
    struct Case {
        float interval;
        unsigned repeat;
        float delay;
        std::vector<int> frames;
    };
    const Case cases[] = {
        {0.5f, 2, 1.0f, {60, 90, 120}},  // first after the delay, then every interval
        {0.5f, 0, 0.0f, {30}},           // repeat 0: one run
        {0.1f, 3, 0.0f, {6, 12, 18, 24}},
        {0.0f, 2, 0.0f, {1, 2, 3}},  // every frame, three runs
        {0.0f, 1, 0.1f, {6, 7}},     // delayed, then the very next frame
        {0.0f, 0, 0.02f, {2}},       // a one-shot 0.02 s away: 1.2 frames
    };
    for (const Case& c : cases) {
        Scheduler s;
        int frame = 0;
        Firings f;
        f.now = &frame;
        s.schedule(f.fn(), &targetA, c.interval, c.repeat, c.delay, false, "k");
        run(s, frame, 200);
        EXPECT_EQ(f.frames, c.frames) << "interval " << c.interval << " repeat " << c.repeat << " delay " << c.delay;
        EXPECT_FALSE(s.isScheduled("k", &targetA));
    }
}

TEST(SchedulerTiming, CallbackReceivesTheTimeItCovers) {
    Scheduler s;
    std::vector<float> seen;
    s.schedule([&](float dt) { seen.push_back(dt); }, &targetA, 0.5f, 1, 1.0f, false, "k");
    s.schedule([&](float dt) { seen.push_back(dt); }, &targetB, 0.0f, 0, 0.0f, false, "k");
    for (int i = 0; i < 120; ++i) s.update(kStep);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_FLOAT_EQ(seen[0], kStep);
    EXPECT_FLOAT_EQ(seen[1], 1.0f);
    EXPECT_FLOAT_EQ(seen[2], 0.5f);
}

TEST(SchedulerKeys, OnePendingOneShotPerTargetAndKey) {
    Scheduler s;
    int runsA = 0, runsB = 0, second = 0;
    // The second request while the first is pending adds nothing, even with another callback.
    s.schedule([&](float) { ++runsA; }, &targetA, 0.0f, 0, 0.02f, false, "SCHEDULE_CLEAR");
    s.update(kStep);
    s.schedule([&](float) { ++second; }, &targetA, 0.0f, 0, 0.02f, false, "SCHEDULE_CLEAR");
    // Same key, other target: its own entry.
    s.schedule([&](float) { ++runsB; }, &targetB, 0.0f, 0, 0.02f, false, "SCHEDULE_CLEAR");
    EXPECT_EQ(s.timerCount(), 2u);
    s.update(kStep);  // 0.033 s after the first request
    EXPECT_EQ(runsA, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(runsB, 0);
    s.update(kStep);
    EXPECT_EQ(runsB, 1);
    for (int i = 0; i < 10; ++i) s.update(kStep);
    EXPECT_EQ(runsA, 1);
    EXPECT_EQ(runsB, 1);
    // Once it has run the key is free again.
    EXPECT_FALSE(s.isScheduled("SCHEDULE_CLEAR", &targetA));
    s.schedule([&](float) { ++second; }, &targetA, 0.0f, 0, 0.0f, false, "SCHEDULE_CLEAR");
    s.update(kStep);
    EXPECT_EQ(second, 1);
}

TEST(SchedulerKeys, SchedulingAgainOnlyChangesTheInterval) {
    Scheduler s;
    int frame = 0;
    Firings first, other;
    first.now = other.now = &frame;
    s.schedule(first.fn(), &targetA, 1.0f, false, "k");
    run(s, frame, 20);
    s.schedule(other.fn(), &targetA, 0.5f, false, "k");  // 20 frames already count
    run(s, frame, 40);
    EXPECT_EQ(first.frames, (std::vector<int>{30, 60}));
    EXPECT_TRUE(other.frames.empty());
}

TEST(SchedulerTargets, PauseStopsTheClockOfOneTarget) {
    Scheduler s;
    int frame = 0;
    Firings a, b;
    a.now = b.now = &frame;
    s.schedule(a.fn(), &targetA, 0.1f, false, "t");
    s.schedule(b.fn(), &targetB, 0.1f, false, "t");
    int updates = 0;
    s.scheduleUpdate(&targetA, 0, false, [&](float) { ++updates; });
    run(s, frame, 3);
    s.pauseTarget(&targetA);
    EXPECT_TRUE(s.isTargetPaused(&targetA));
    EXPECT_FALSE(s.isTargetPaused(&targetB));
    run(s, frame, 30);
    s.resumeTarget(&targetA);
    run(s, frame, 3);
    EXPECT_EQ(a.frames, (std::vector<int>{36}));  // 3 frames before the pause, 3 after
    EXPECT_EQ(b.frames, (std::vector<int>{6, 12, 18, 24, 30, 36}));
    EXPECT_EQ(updates, 6);

    // Entries created paused wait for a resume.
    int late = 0;
    int targetC;
    s.schedule([&](float) { ++late; }, &targetC, 0.0f, true, "t");
    s.update(kStep);
    EXPECT_EQ(late, 0);
    s.resumeTarget(&targetC);
    s.update(kStep);
    EXPECT_EQ(late, 1);
}

TEST(SchedulerTargets, UnscheduleOneAndAll) {
    Scheduler s;
    int x = 0, y = 0, u = 0;
    s.schedule([&](float) { ++x; }, &targetA, 0.0f, false, "x");
    s.schedule([&](float) { ++y; }, &targetA, 0.0f, false, "y");
    s.scheduleUpdate(&targetA, 0, false, [&](float) { ++u; });
    s.update(kStep);
    s.unschedule("x", &targetA);
    s.update(kStep);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
    s.unscheduleAllForTarget(&targetA);
    s.update(kStep);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(u, 2);
    EXPECT_EQ(s.timerCount(), 0u);
    EXPECT_EQ(s.updateCount(), 0u);
    EXPECT_FALSE(s.isUpdateScheduled(&targetA));
}

TEST(SchedulerUpdates, RunByPriorityThenOrderAndBeforeTimers) {
    Scheduler s;
    std::string order;
    int t1, t2, t3, t4, t5;
    s.schedule([&](float) { order += "T"; }, &t5, 0.0f, false, "timer");
    s.scheduleUpdate(&t1, 5, false, [&](float) { order += "5"; });
    s.scheduleUpdate(&t2, 0, false, [&](float) { order += "a"; });
    s.scheduleUpdate(&t3, -1, false, [&](float) { order += "-"; });
    s.scheduleUpdate(&t4, 0, false, [&](float) { order += "b"; });
    s.update(kStep);
    EXPECT_EQ(order, "-ab5T");
    // A new priority moves the entry and keeps its callback.
    s.scheduleUpdate(&t1, -5, false, [&](float) { order += "X"; });
    order.clear();
    s.update(kStep);
    EXPECT_EQ(order, "5-abT");
}

TEST(SchedulerReentrancy, CallbacksChangeTheSchedulerMidPass) {
    Scheduler s;
    std::vector<std::string> log;
    int frame = 0;
    int self, victim, spawner, late;
    s.schedule(
        [&](float) {
            log.push_back("self@" + std::to_string(frame));
            s.unschedule("k", &self);
        },
        &self, 0.0f, false, "k");
    s.schedule(
        [&](float) {
            log.push_back("spawner@" + std::to_string(frame));
            s.unschedule("k", &victim);  // later in this pass: must not run
            s.schedule([&](float) { log.push_back("late@" + std::to_string(frame)); }, &late, 0.0f, false, "k");
            s.scheduleUpdate(&late, 0, false, [&](float) { log.push_back("update@" + std::to_string(frame)); });
            s.unschedule("k", &spawner);
        },
        &spawner, 0.0f, false, "k");
    s.schedule([&](float) { log.push_back("victim@" + std::to_string(frame)); }, &victim, 0.0f, false, "k");
    run(s, frame, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"self@1", "spawner@1", "update@2", "late@2"}));
}

TEST(SchedulerReentrancy, UnscheduleAllFromACallback) {
    Scheduler s;
    int runs = 0;
    int a, b;
    s.schedule(
        [&](float) {
            ++runs;
            s.unscheduleAll();
        },
        &a, 0.0f, false, "k");
    s.schedule([&](float) { ++runs; }, &b, 0.0f, false, "k");
    s.update(kStep);
    s.update(kStep);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(s.timerCount(), 0u);
}

TEST(SchedulerReentrancy, CatchUpStopsWhenTheTimerGoesAway) {
    Scheduler s;
    int runs = 0;
    s.schedule(
        [&](float) {
            if (++runs == 2) s.unschedule("k", &targetA);
        },
        &targetA, 0.1f, false, "k");
    s.update(1.0f);  // ten intervals in one step
    EXPECT_EQ(runs, 2);
}

// ---- through nodes ----

class NodeSchedule : public CoreTest {};

TEST_F(NodeSchedule, NodeRemovesItselfFromItsOwnCallback) {
    eng::Scene* scene = runScene();
    auto* node = Probe::create("n", &j);
    auto* sibling = Probe::create("s", &j);
    scene->addChild(node);
    scene->addChild(sibling);
    // The node's only owner is the scene: removal destroys it inside its own callback, and it
    // takes its sibling (whose timer is due later in the same pass) with it.
    node->schedule(
        [node, sibling](float) {
            sibling->removeFromParent();
            node->removeFromParent();
        },
        0.1f, "die");
    int siblingRuns = 0;
    sibling->schedule([&](float) { ++siblingRuns; }, 0.1f, "tick");
    frames(6);
    EXPECT_EQ(siblingRuns, 0);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(j, (std::vector<std::string>{"enter n", "enter s", "exit s", "cleanup s", "dtor s", "exit n", "cleanup n",
                                           "dtor n"}));
    frames(10);
    EXPECT_EQ(director()->getScheduler()->timerCount(), 0u);
}

TEST_F(NodeSchedule, UpdateAndTimersFollowTheNodeLifeCycle) {
    eng::Scene* scene = runScene();
    struct Ticker : eng::Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    auto* t = new Ticker();
    t->autorelease();
    t->retain();
    int timer = 0;
    // Scheduled before the node runs: waits.
    t->scheduleUpdate();
    t->schedule([&](float) { ++timer; }, "every");
    frames(3);
    EXPECT_EQ(t->updates, 0);
    scene->addChild(t);
    frames(3);
    EXPECT_EQ(t->updates, 3);
    EXPECT_EQ(timer, 3);
    // Removed without cleanup: paused, kept.
    t->removeFromParentAndCleanup(false);
    t->resume();  // not running: stays still
    frames(3);
    EXPECT_EQ(t->updates, 3);
    EXPECT_TRUE(t->isScheduled("every"));
    scene->addChild(t);
    frames(1);
    EXPECT_EQ(t->updates, 4);
    // Paused by hand: its own schedules stop, a child's do not.
    auto* child = eng::Node::create();
    t->addChild(child);
    int childRuns = 0;
    child->schedule([&](float) { ++childRuns; }, "c");
    t->pause();
    frames(2);
    EXPECT_EQ(t->updates, 4);
    EXPECT_EQ(childRuns, 2);
    // Scheduling on a paused node waits too.
    int whilePaused = 0;
    t->scheduleOnce([&](float) { ++whilePaused; }, 0.0f, "once");
    frames(2);
    EXPECT_EQ(whilePaused, 0);
    t->resume();
    frames(2);
    EXPECT_EQ(t->updates, 6);
    EXPECT_EQ(whilePaused, 1);
    // Removal with cleanup ends everything, recursively.
    t->removeFromParent();
    EXPECT_FALSE(t->isScheduled("every"));
    EXPECT_FALSE(child->isScheduled("c"));
    EXPECT_FALSE(director()->getScheduler()->isUpdateScheduled(t));
    t->release();
}

TEST_F(NodeSchedule, DestroyedNodeLeavesNoEntries) {
    auto* n = eng::Node::create();
    n->schedule([](float) {}, 1.0f, "x");
    n->scheduleUpdate();
    EXPECT_EQ(director()->getScheduler()->timerCount(), 1u);
    frames(1);  // the pool drains: the node dies
    EXPECT_EQ(director()->getScheduler()->timerCount(), 0u);
    EXPECT_EQ(director()->getScheduler()->updateCount(), 0u);
}

// A 0.1 s timer takes 6 frames however it was started: from outside the loop, from a timer,
// from an action's callback or from a hand-off run at the start of a frame.
TEST_F(NodeSchedule, TimerStartedFromAnyCallbackWaitsItsFullInterval) {
    eng::Scene* scene = runScene();
    eng::Node* n = eng::Node::create();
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
