/*
 * Plays timelines read from a layout file on live nodes and checks the frame, the pose of the
 * nodes and the order of the callbacks. Each test gets the loaded tree in the scene, attaches a
 * timeline to a node as an action, starts a segment and then steps the main loop. Playback runs at
 * 60 frames a second, so one fixed step moves one frame at normal speed. Events and last-frame
 * calls are logged as text with their frame, which makes their order easy to compare.
 */
#include "engine/layout/Timeline.h"
#include "engine/base/Log.h"
#include "engine/ui/ui_fixture.h"

using namespace uitest;
using namespace eng;
using namespace eng::ui;

namespace {

class TimelineTest : public UITest {
protected:
    void SetUp() override {
        // The base class has to run first, since it provides the scene the loaded tree is added
        // to.
        UITest::SetUp();
        root = LayoutReader::createNode("timeline.csb");
        ASSERT_NE(root, nullptr);
        scene->addChild(root);
        a = findNodeByName(root, "Img_A");
        b = findNodeByName(root, "Img_B");
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
    }
    // Attaches a new timeline to the given node, or to root when none is given. This only makes it
    // the node's action; nothing moves until one of the play calls is made.
    Timeline* timeline(Node* on = nullptr) {
        Timeline* t = LayoutReader::createTimeline("timeline.csb");
        EXPECT_NE(t, nullptr);
        (on ? on : root)->runAction(t);
        return t;
    }
    // Logs "name@frame" for frame events and "last@frame" for last-frame calls.
    void watch(Timeline* t) {
        t->setFrameEventCallFunc(
            [this](const TimelineEvent& e) { calls.push_back(e.name + "@" + std::to_string(e.frame)); });
        // t is captured as a plain pointer. A counted reference stored in the timeline's own
        // callback would keep the timeline alive for good.
        t->setLastFrameCallFunc([this, t] { calls.push_back("last@" + std::to_string(t->getCurrentFrame())); });
    }

    // The node the timeline ran on is gone: playing does nothing there; on a new node it works.
    void drainAndPlayAgain(Timeline* t) {
        // Drops the references still held by the pool, so the removed node is really destroyed
        // before the timeline is used again.
        AutoreleasePool::getInstance()->clear();
        t->play("move", false);
        frames(3);
        b->runAction(t);
        // "other" starts at frame 50, and its first five frames bring Img_B to (550, 500), which
        // shows the timeline has bound itself to the new node.
        t->play("other", false);
        frames(5);
        EXPECT_TRUE(nearVec(b->getPosition(), {550, 500}));
    }

    Node* root = nullptr;
    Node* a = nullptr;
    Node* b = nullptr;
    std::vector<std::string> calls;
};

TEST_F(TimelineTest, ReadsSegmentsAndDuration) {
    Timeline* t = timeline();
    EXPECT_EQ(t->getDuration(), 60);
    EXPECT_EQ(t->getAnimationNames(), (std::vector<std::string>{"move", "hit", "loopy", "held", "other"}));
    ASSERT_NE(t->getAnimationInfo("hit"), nullptr);
    EXPECT_EQ(t->getAnimationInfo("hit")->start, 20);
    EXPECT_EQ(t->getAnimationInfo("hit")->end, 30);
    EXPECT_FALSE(t->hasAnimation("nope"));
    EXPECT_FALSE(t->isPlaying());
    ScopedLogCapture log;
    // Frame 3 serves as a marker: the failed play() below must neither move the timeline nor start
    // it.
    t->gotoFrameAndPause(3);
    EXPECT_FALSE(t->play("nope", true));
    EXPECT_TRUE(log.contains("nope"));
    EXPECT_TRUE(log.contains("timeline.csb"));
    EXPECT_FALSE(t->isPlaying());
    EXPECT_EQ(t->getCurrentFrame(), 3);
}

TEST_F(TimelineTest, AdvancesOneFramePerFixedStepAndInterpolates) {
    Timeline* t = timeline();
    watch(t);
    t->play("move", false);
    EXPECT_TRUE(t->isPlaying());
    EXPECT_TRUE(nearVec(a->getPosition(), {0, 0}));  // the start pose at once
    EXPECT_TRUE(calls.empty());                      // events wait for the first step
    frames(5);
    EXPECT_EQ(t->getCurrentFrame(), 5);
    // Halfway through the ten frames to (100, 50): 100 * 5 / 10 = 50 and 50 * 5 / 10 = 25.
    EXPECT_TRUE(nearVec(a->getPosition(), {50, 25}));
    EXPECT_FLOAT_EQ(a->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(a->getScaleY(), 2.0f);
    EXPECT_FLOAT_EQ(a->getRotation(), 0);  // that key does not tween: held
    EXPECT_FALSE(a->isVisible());          // visibility steps at frame 5
    frames(4);
    EXPECT_EQ(t->getCurrentFrame(), 9);
    EXPECT_TRUE(t->isPlaying());
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(calls, (std::vector<std::string>{"Start@0", "Two@2"}));
    frames(1);
    // The tenth step reaches the end of the segment, makes the last-frame call and stops the
    // playback.
    EXPECT_EQ(calls, (std::vector<std::string>{"Start@0", "Two@2", "last@10"}));
    EXPECT_FALSE(t->isPlaying());
    EXPECT_TRUE(nearVec(a->getPosition(), {100, 50}));
    EXPECT_FLOAT_EQ(a->getRotation(), 90);
    EXPECT_TRUE(a->isVisible());
    frames(10);  // stays on its last frame, no more calls
    EXPECT_EQ(t->getCurrentFrame(), 10);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(TimelineTest, SixtyFramesPerSecondWhateverTheStep) {
    Timeline* t = timeline();
    t->gotoFrameAndPlay(0, 60, false);
    watch(t);
    // Single steps, so that rounding errors of 1/60 can add up. Not one frame may be lost or
    // gained before the sixtieth step.
    for (int i = 0; i < 59; ++i) director()->mainLoop(1.0f / 60);
    EXPECT_EQ(t->getCurrentFrame(), 59);
    EXPECT_TRUE(t->isPlaying());
    director()->mainLoop(1.0f / 60);
    EXPECT_FALSE(t->isPlaying());  // exactly one second
    EXPECT_EQ(calls.back(), "last@60");

    // A 1/30 s step moves two frames, and both frames' events fire in order.
    calls.clear();
    t->gotoFrameAndPlay(0, 10, false);
    // 60 / 30 = 2 frames in one step, and the event on frame 2 is already due within it.
    director()->mainLoop(1.0f / 30);
    EXPECT_EQ(t->getCurrentFrame(), 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"Start@0", "Two@2"}));
    // Speed scales the frame rate.
    t->setTimeSpeed(0.5f);
    t->gotoFrameAndPlay(0, 10, false);
    // At half speed four steps advance 4 * 0.5 = 2 frames.
    frames(4);
    EXPECT_EQ(t->getCurrentFrame(), 2);
}

TEST_F(TimelineTest, LoopsCallTheLastFrameEveryCycle) {
    Timeline* t = timeline();
    watch(t);
    t->play("loopy", true);  // frames 0..4: a cycle of 4 frames
    frames(4);
    // The end of one cycle is the start of the next: the fourth step reports frame 4 and then, in
    // the same step, frame 0 again.
    EXPECT_EQ(calls, (std::vector<std::string>{"Start@0", "Two@2", "last@4", "Start@0"}));
    EXPECT_EQ(t->getCurrentFrame(), 0);
    frames(1);
    EXPECT_EQ(t->getCurrentFrame(), 1);
    frames(7);
    // 4 + 1 + 7 = 12 steps make three full cycles of four frames.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "last@4"), 3);
    EXPECT_TRUE(t->isPlaying());

    // A held frame, looping: its event and last-frame call once, then it holds, still playing.
    calls.clear();
    t->play("held", true);
    frames(5);
    // The segment is a single frame long, so a loop has no distance to cover; the calls must not
    // repeat on every step.
    EXPECT_EQ(calls, (std::vector<std::string>{"Held@40", "last@40"}));
    EXPECT_TRUE(t->isPlaying());
    EXPECT_EQ(t->getCurrentFrame(), 40);
    EXPECT_FLOAT_EQ(root->getRotation(), 30);  // a track without a node animates the target
}

TEST_F(TimelineTest, FrameEventsInFrameOrderThenLastFrame) {
    Timeline* t = timeline();
    std::vector<Node*> nodes;
    t->setFrameEventCallFunc([&](const TimelineEvent& e) {
        calls.push_back(e.name + "@" + std::to_string(e.frame));
        nodes.push_back(e.node);
        EXPECT_EQ(e.timeline, t);
    });
    t->setLastFrameCallFunc([&] { calls.push_back("last"); });
    t->play("hit", false);
    frames(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"OnHit@25"}));
    // 255 * 5 / 10 is 127.5, which is rounded up.
    EXPECT_EQ(a->getOpacity(), 128);  // 255 -> 0 over frames 20..30, halfway
    frames(5);
    // Frame 30 has both an event and the end of the segment; the event comes first.
    EXPECT_EQ(calls, (std::vector<std::string>{"OnHit@25", "OnHit@28", "End@30", "last"}));
    // OnHit carries Img_A, the other two events the node the timeline runs on.
    EXPECT_EQ(nodes, (std::vector<Node*>{a, root, root}));
    EXPECT_EQ(a->getOpacity(), 0);
}

TEST_F(TimelineTest, CallbacksAreClearedAndMayTakeOver) {
    Timeline* t = timeline();
    watch(t);
    t->clearFrameEventCallFunc();
    t->clearLastFrameCallFunc();
    EXPECT_FALSE(t->hasFrameEventCallFunc());
    t->play("move", false);
    // Two steps more than the segment needs, so the end is passed with no callback set.
    frames(12);
    EXPECT_TRUE(calls.empty());

    // At the last frame of one segment, play another looping and drop the call (the pick-up
    // of a rub tool).
    t->setLastFrameCallFunc([&] {
        calls.push_back("switch");
        // Starting a segment from inside the last-frame call must win over the stop that would
        // otherwise follow it.
        t->play("other", true);
        t->clearLastFrameCallFunc();
    });
    t->play("move", false);
    frames(10);
    EXPECT_EQ(calls, (std::vector<std::string>{"switch"}));
    EXPECT_TRUE(t->isPlaying());
    EXPECT_EQ(t->getStartFrame(), 50);
    // The step that ended "move" shows the first frame of "other" and goes no further; the next
    // step is the first to advance it.
    EXPECT_EQ(t->getCurrentFrame(), 50);
    frames(5);
    EXPECT_TRUE(nearVec(b->getPosition(), {550, 500}));

    // An event callback that stops the timeline ends the step there.
    calls.clear();
    t->setFrameEventCallFunc([&](const TimelineEvent& e) {
        calls.push_back(e.name);
        t->stop();
    });
    t->play("hit", false);
    frames(10);
    // OnHit is on frame 25. The events on frames 28 and 30 never come, although ten steps were
    // run.
    EXPECT_EQ(calls, (std::vector<std::string>{"OnHit"}));
    EXPECT_FALSE(t->isPlaying());
    t->resume();  // stopped: nothing to resume
    EXPECT_FALSE(t->isPlaying());
}

TEST_F(TimelineTest, CallbackMayRemoveTheNodeAndAHeldTimelineOutlivesIt) {
    // The node drops its actions when it is removed, so the test needs a reference of its own to
    // go on using the timeline.
    RefPtr<Timeline> t(timeline(a));
    t->setFrameEventCallFunc([&](const TimelineEvent&) { a->removeFromParent(); });
    t->play("hit", false);
    // The node goes at frame 25, in the fifth step; the other five steps run with the timeline no
    // longer attached.
    frames(10);
    EXPECT_EQ(findNodeByName(root, "Img_A"), nullptr);
    drainAndPlayAgain(t.get());
}

TEST_F(TimelineTest, HeldTimelineOfADestroyedNodeIsHarmless) {
    RefPtr<Timeline> t(timeline(a));
    t->play("move", true);
    // Stops in the middle of a looping segment, so the node is taken away while playback is still
    // going on, this time from outside a callback.
    frames(2);
    a->removeFromParent();  // a dies with the frame's pool drain
    frames(1);
    drainAndPlayAgain(t.get());
}

TEST_F(TimelineTest, PauseResumeAndGotoFrameAndPause) {
    Timeline* t = timeline();
    t->gotoFrameAndPlay(0, 10, true);
    frames(3);
    t->pause();
    EXPECT_FALSE(t->isPlaying());
    frames(5);
    EXPECT_EQ(t->getCurrentFrame(), 3);
    t->resume();
    frames(2);
    EXPECT_EQ(t->getCurrentFrame(), 5);
    t->gotoFrameAndPause(8);
    // Jumping to a frame applies its pose without waiting for a step: 8 / 10 of (100, 50) is (80,
    // 40).
    EXPECT_TRUE(nearVec(a->getPosition(), {80, 40}));
    frames(3);
    EXPECT_EQ(t->getCurrentFrame(), 8);
    t->gotoFrameAndPause(500);  // clamped
    EXPECT_EQ(t->getCurrentFrame(), 60);
    t->gotoFrameAndPlay(4, 2, 4, false);  // an end before the start is the start
    EXPECT_EQ(t->getEndFrame(), 4);
}

TEST_F(TimelineTest, SeveralTimelinesOnOneRootAndStateSetBeforeRunning) {
    Timeline* first = LayoutReader::createTimeline("timeline.csb");
    Timeline* second = LayoutReader::createTimeline("timeline.csb");
    first->play("move", true);  // before running: kept and shown once it starts
    second->play("other", false);
    root->runAction(first);
    root->runAction(second);
    EXPECT_TRUE(nearVec(a->getPosition(), {0, 0}));
    frames(5);
    // The two timelines move different nodes in the same five steps, so neither replaces the other
    // on their shared root.
    EXPECT_TRUE(nearVec(a->getPosition(), {50, 25}));
    EXPECT_TRUE(nearVec(b->getPosition(), {550, 500}));
    EXPECT_EQ(root->getNumberOfRunningActions(), 2u);

    // Run on a child, the timeline animates that child only.
    Timeline* onB = LayoutReader::createTimeline("timeline.csb");
    onB->setTag(10000);
    b->runAction(onB);
    onB->play("move", false);
    frames(10);
    EXPECT_EQ(b->getActionByTag(10000), onB);
    EXPECT_EQ(onB->getCurrentFrame(), 10);

    // A clone plays on its own.
    Timeline* copy = first->clone();
    // first is still looping at this point, so the clone copies the data but not the state of
    // playback.
    EXPECT_FALSE(copy->isPlaying());
    EXPECT_EQ(copy->getDuration(), 60);
}

TEST_F(TimelineTest, BadTimelineEntriesAreSkippedAndLogged) {
    // Good and bad entries are mixed in each list: an end before its start, a missing and a
    // repeated name, an unknown property, a negative and a fractional frame, an opacity above 255
    // and a track with no keys.
    const char* json = R"({
      "root": { "name": "R", "children": [ { "name": "N" } ] },
      "timeline": {
        "duration": 5,
        "animations": [ { "name": "ok", "start": 0, "end": 20 }, { "name": "backwards", "start": 9, "end": 3 },
                        { "start": 1, "end": 2 }, { "name": "ok", "start": 1, "end": 2 } ],
        "tracks": [ { "node": "N", "property": "colour", "keys": [ { "frame": 0, "value": 1 } ] },
                    { "node": "N", "property": "opacity", "keys": [ { "frame": -1, "value": 1 },
                                                                     { "frame": 2, "value": 999 },
                                                                     { "frame": 4, "value": 40 } ] },
                    { "node": "N", "property": "position" } ],
        "events": [ { "frame": 3 }, { "frame": 1.5, "name": "x" } ]
      }
    })";
    ScopedLogCapture log;
    Timeline* t = LayoutReader::createTimelineFromString(json, "inline.json");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getDuration(), 20);  // extended to the animation's end
    // The entry without a name and the second "ok" are dropped; the first "ok" stays.
    EXPECT_EQ(t->getAnimationNames(), (std::vector<std::string>{"ok", "backwards"}));
    // The end of 3 lies before the start of 9 and is raised to it, which leaves a segment of a
    // single frame.
    EXPECT_EQ(t->getAnimationInfo("backwards")->end, 9);
    for (const char* needle :
         {"\"property\"", "\"frame\"", "\"value\"", "\"keys\"", "\"name\"", "\"duration\"", "\"end\""}) {
        EXPECT_TRUE(log.contains(needle)) << needle;
    }
    EXPECT_TRUE(log.contains("inline.json"));
    Node* r = LayoutReader::createNodeFromString(json, "inline.json");
    ASSERT_NE(r, nullptr);
    scene->addChild(r);
    r->runAction(t);
    t->gotoFrameAndPause(4);
    // The keys at frame -1 and with value 999 were dropped, which leaves 40 at frame 4.
    EXPECT_EQ(findNodeByName(r, "N")->getOpacity(), 40);  // the one good key
}

}  // namespace
