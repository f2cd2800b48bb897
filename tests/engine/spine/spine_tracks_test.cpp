/*
 * Plays animations on tracks and checks when listeners run, in what order, and what pose and state
 * result. Many tests hang the fixture's recorder on a node, run frames and compare the whole
 * journal, so a missing, extra or swapped call fails. Calls that set or clear entries change the
 * track at once, but the listener calls they cause wait for the next update. Journal stamps come
 * from the fixture's frame counter, which some tests reset to count from a new start.
 */
#include <gtest/gtest.h>

#include <string>

#include "spine_fixture.h"

using namespace spinetest;
using eng::SkeletonAnimation;
using eng::TrackEntry;

class SpineTracks : public SpineTest {};

TEST_F(SpineTracks, EventsFireOnTheFrameThatReachesTheirTime) {
    auto* h = horse();
    record(h);
    h->setAnimation(0, "eat", false);
    // Events at 0.1, 0.5 and 1.0 s give frames 6, 30 and 60. Ten frames past the end show that
    // nothing fires twice, and the event on the last instant still comes before complete.
    frames(70);
    EXPECT_EQ(j, (Journal{"1 start eat", "6 event eat eat", "30 event eat eat02", "60 event eat eat03:three",
                          "60 complete eat"}));
    // A finished non-looping entry holds its end and stays current.
    ASSERT_NE(h->getCurrent(0), nullptr);
    EXPECT_TRUE(h->getCurrent(0)->isComplete());
    // 70 frames are about 1.17 s, but the animation time is held at the 1.0 s length.
    EXPECT_FLOAT_EQ(h->getCurrent(0)->getAnimationTime(), 1.0f);
}

TEST_F(SpineTracks, EventValuesComeFromTheKeyThenTheEventDefaults) {
    auto* h = horse();
    struct Seen {
        std::string name, text;
        int i;
        float f;
    };
    std::vector<Seen> seen;
    h->setEventListener([&](TrackEntry*, eng::SkeletonEvent* e) {
        seen.push_back({e->getName(), e->getStringValue(), e->getIntValue(), e->getFloatValue()});
    });
    h->setAnimation(0, "eat", false);
    frames(60);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].name, "eat02");
    EXPECT_EQ(seen[1].i, 2);
    EXPECT_EQ(seen[2].i, 30);
    EXPECT_FLOAT_EQ(seen[2].f, 0.5f);
    EXPECT_EQ(seen[2].text, "three");
}

TEST_F(SpineTracks, LoopWrapFiresTheEndKeysThenCompleteThenTheKeysFromZero) {
    auto* h = horse();
    record(h);
    h->setAnimation(0, "run", true);
    // The 0.5 s loop ends on frame 30. That update plays the key at 0.5, then complete, then the
    // key at 0 of the next loop.
    frames(60);
    EXPECT_EQ(j, (Journal{"1 start run", "1 event run step:hoof", "15 event run step:mid", "30 event run step:end",
                          "30 complete run", "30 event run step:hoof", "45 event run step:mid", "60 event run step:end",
                          "60 complete run", "60 event run step:hoof"}));
}

TEST_F(SpineTracks, ALongStepOverTheLoopEndKeepsTheOrder) {
    auto* h = horse();
    record(h);
    h->setAnimation(0, "run", true);
    // Called directly, so the frame counter stays 0 and so do the stamps. The start and the key at
    // 0 fall in this first call and are cleared away.
    h->update(0.2f);
    j.clear();
    h->update(0.4f);  // 0.2 -> 0.6 crosses 0.25, the end at 0.5 and 0 of the next loop
    EXPECT_EQ(j, (Journal{"0 event run step:mid", "0 event run step:end", "0 complete run", "0 event run step:hoof"}));
}

TEST_F(SpineTracks, CompleteFiresAtEveryLoopEnd) {
    auto* h = horse();
    int completes = 0;
    TrackEntry* e = h->setAnimation(0, "run", true);
    e->setCompleteListener([&](TrackEntry*) { ++completes; });
    // 29 frames are about 0.483 s, just short of the loop end; with 61 more the total is 90, or
    // 1.5 s, which is three loops.
    frames(29);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(e->isComplete());
    frames(61);
    EXPECT_EQ(completes, 3);
    EXPECT_TRUE(e->isComplete());
}

// With a length of 0 there is no loop end to wait for, so looping must not repeat complete: both
// passes expect one call in five frames.
TEST_F(SpineTracks, ZeroLengthAnimationCompletesOnceInItsFirstUpdate) {
    for (bool loop : {false, true}) {
        auto* h = horse();
        j.clear();
        frame = 0;
        record(h);
        h->setAnimation(0, "empty", loop);
        frames(5);
        EXPECT_EQ(j, (Journal{"1 start empty", "1 complete empty"})) << loop;
        // Both passes share the journal; a horse left in the scene would go on updating beside the
        // next one.
        h->removeFromParent();
    }
}

TEST_F(SpineTracks, ReplacingEndsTheOldEntryInTheNextUpdateBeforeTheNewStart) {
    auto* h = horse();
    record(h);
    h->setAnimation(0, "run", true);
    frames(10);
    j.clear();
    TrackEntry* jump = h->setAnimation(0, "jump", false);
    EXPECT_TRUE(j.empty());  // listeners run from update only
    EXPECT_EQ(h->getCurrent(0), jump);
    // The jump's first update is frame 11 and carries a full step, so its 0.4 s, 24 steps, end on
    // frame 10 + 24 = 34. Run was cut off and gets an end without a complete.
    frames(30);
    EXPECT_EQ(j, (Journal{"11 end run", "11 start jump", "34 complete jump"}));
}

TEST_F(SpineTracks, EntryListenersRunBeforeTheNodesAndOnlyForTheirEntry) {
    auto* h = horse();
    record(h);
    TrackEntry* eat = h->setAnimation(0, "eat", false);
    eat->setEventListener([this](TrackEntry* e, eng::SkeletonEvent* ev) { log("own event " + ev->getName()); });
    eat->setCompleteListener([this](TrackEntry*) { log("own complete"); });
    eat->setEndListener([this](TrackEntry*) { log("own end"); });
    frames(6);
    EXPECT_EQ(j, (Journal{"1 start eat", "6 own event eat", "6 event eat eat"}));
    frames(54);
    // Drops the lines up to frame 60, the entry's own complete among them, so the journal starts
    // with the change to run.
    j.clear();
    TrackEntry* run = h->setAnimation(0, "run", true);
    // Set through the node instead of the entry, yet it still runs before the node-wide listener.
    h->setTrackCompleteListener(run, [this](TrackEntry*) { log("run's own complete"); });
    frames(30);
    EXPECT_EQ(j,
              (Journal{"61 own end", "61 end eat", "61 start run", "61 event run step:hoof", "75 event run step:mid",
                       "90 event run step:end", "90 run's own complete", "90 complete run", "90 event run step:hoof"}));
}

TEST_F(SpineTracks, AddAnimationStartsAfterTheRightDelay) {
    // A queued entry starts at its exact time inside a frame and that frame's remaining time
    // is carried into it; its first event (0.1 s in) therefore comes 6 frames after a start
    // on a frame boundary, 5 when the whole frame was carried (as for setAnimation).
    struct Case {
        const char* first;  // null: an empty track
        bool firstLoop;
        int framesBefore;  // played before the second is queued
        float delay;
        int startFrame;  // frame in which the second starts, counted from the first frame
        int eventFrame;  // frame of its first event
    } cases[] = {
        {"jump", false, 0, 0.0f, 24, 30},   // at the end of the 0.4 s jump
        {"jump", false, 0, 0.2f, 12, 18},   // 0.2 s after the jump starts
        {"jump", false, 0, -0.1f, 18, 24},  // 0.1 s before its end
        {"jump", false, 30, 0.0f, 31, 36},  // already finished: in the next frame
        {"run", true, 36, 0.0f, 60, 66},    // at the end of the loop it is in (0.6 s -> 1.0 s)
        {nullptr, false, 0, 0.5f, 30, 36},  // an empty track waits its delay
        {nullptr, false, 0, 0.0f, 1, 6},
    };
    for (const Case& c : cases) {
        auto* h = horse();
        frame = 0;
        int started = -1, eventFrame = -1;
        if (c.first) h->setAnimation(0, c.first, c.firstLoop);
        frames(c.framesBefore);
        // A positive delay counts from the start of the entry before, zero or less from its end:
        // with the 0.4 s jump, 0.2 starts on frame 12 and -0.1 at 0.3 s, frame 18.
        TrackEntry* eat = h->addAnimation(0, "eat", false, c.delay);
        ASSERT_NE(eat, nullptr);
        eat->setStartListener([&](TrackEntry*) { started = frame; });
        eat->setEventListener([&](TrackEntry*, eng::SkeletonEvent* ev) {
            if (ev->getName() == "eat" && eventFrame < 0) eventFrame = frame;
        });
        // Each case plays 80 frames in all, beyond the latest expected event on frame 66.
        frames(80 - c.framesBefore);
        std::string label = std::string(c.first ? c.first : "empty") + " delay " + std::to_string(c.delay);
        EXPECT_EQ(started, c.startFrame) << label;
        EXPECT_EQ(eventFrame, c.eventFrame) << label;
        // The listeners hold references to this pass's locals, so the node must stop updating
        // before these go out of scope.
        h->removeFromParent();
    }
}

TEST_F(SpineTracks, QueuedEntryEndsThePreviousInTheSameUpdate) {
    auto* h = horse();
    record(h);
    h->setAnimation(0, "jump", false);
    h->addAnimation(0, "run", true);
    frames(24);
    // Unlike setAnimation, a queued entry takes over inside the update that reaches its start, and
    // run's key at 0 fires there too.
    EXPECT_EQ(j,
              (Journal{"1 start jump", "24 complete jump", "24 end jump", "24 start run", "24 event run step:hoof"}));
}

TEST_F(SpineTracks, MixCrossFadesTheBonesOverTheMixTime) {
    auto* h = horse();
    // The pair's own time wins over the default and holds in one direction only: run to jump still
    // gets 0.25.
    h->setMix("jump", "run", 0.1f);
    h->setDefaultMix(0.25f);
    EXPECT_FLOAT_EQ(h->getMix("jump", "run"), 0.1f);
    EXPECT_FLOAT_EQ(h->getMix("run", "jump"), 0.25f);
    h->setAnimation(0, "jump", false);
    frames(12);
    eng::Bone* body = h->findBone("body");
    eng::Bone* root = h->findBone("root");
    EXPECT_NEAR(body->y, 100, 1e-3);  // halfway up the jump
    TrackEntry* run = h->setAnimation(0, "run", true);
    EXPECT_FLOAT_EQ(run->getMixDuration(), 0.1f);
    frames(1);
    // Run keys the root only: it fades in from the setup pose; the body keeps the jump's pose.
    float unmixed = 10 * (1.0f / 60) / 0.25f;
    // One frame is 1/6 of the 0.1 s mix. Unmixed, the root would be at about 0.67; a weight near
    // 1/6 keeps it well under half of that.
    EXPECT_GT(root->y, 0);
    EXPECT_LT(root->y, unmixed * 0.5f);
    // Higher than before the change, so the outgoing jump keeps advancing while it is mixed.
    EXPECT_GT(body->y, 100);
    // Six frames in all fill the mix. Run then has full weight, with the root at 10 * 0.1 / 0.25 =
    // 4.
    frames(5);
    EXPECT_NEAR(body->y, 50, 1e-3);  // mix over: the setup pose run leaves alone
    EXPECT_NEAR(root->y, 10 * (6.0f / 60) / 0.25f, 1e-3);
    TrackEntry* eat = h->setAnimation(0, "eat", false);
    EXPECT_FLOAT_EQ(eat->getMixDuration(), 0.25f);
}

TEST_F(SpineTracks, UnknownAnimationIsALoggedNoOp) {
    auto* h = horse();
    TrackEntry* run = h->setAnimation(0, "run", true);
    eng::ScopedLogCapture capture;
    // A null result leaves the track untouched: run stays current and still starts normally in the
    // frames below.
    EXPECT_EQ(h->setAnimation(0, "gallop", true), nullptr);
    EXPECT_EQ(h->addAnimation(0, "trot", false, 0), nullptr);
    EXPECT_EQ(h->setAnimation(-1, "run", true), nullptr);
    h->setMix("run", "canter", 0.2f);
    EXPECT_TRUE(capture.contains("gallop"));
    EXPECT_TRUE(capture.contains("trot"));
    EXPECT_TRUE(capture.contains("canter"));
    EXPECT_EQ(h->getCurrent(0), run);
    frames(15);
    EXPECT_TRUE(run->hasStarted());
    EXPECT_FALSE(run->hasEnded());
}

TEST_F(SpineTracks, ClearingEndsTheCurrentEntryAndDropsTheQueue) {
    auto* h = horse();
    record(h);
    h->setAnimation(0, "run", true);
    h->addAnimation(0, "jump", false, 0);
    h->setAnimation(1, "blink", false);
    frames(2);
    j.clear();
    // The current entry is gone at once, but its end call waits for the next update, frame 3.
    h->clearTrack(0);
    EXPECT_EQ(h->getCurrent(0), nullptr);
    EXPECT_NE(h->getCurrent(1), nullptr);
    frames(40);
    // The queued jump never started, so it reports nothing.
    EXPECT_EQ(j, (Journal{"3 end run", "12 complete blink"}));
    j.clear();
    // Blink finished on frame 12 yet stayed current, so clearing still ends it, on frame 2 + 40 +
    // 1 = 43.
    h->clearTracks();
    frames(1);
    EXPECT_EQ(j, (Journal{"43 end blink"}));
    EXPECT_EQ(h->getCurrent(1), nullptr);
}

TEST_F(SpineTracks, TimeScalesMultiply) {
    auto* h = horse();
    int eventFrame = -1;
    h->setEventListener([&](TrackEntry*, eng::SkeletonEvent*) {
        if (eventFrame < 0) eventFrame = frame;
    });
    h->setTimeScale(2);
    h->setAnimation(0, "eat", false);
    frames(10);
    // Each step counts double: 3 * 2/60 s = 0.1 s, the time of the first event.
    EXPECT_EQ(eventFrame, 3);
    eventFrame = -1;
    h->setTimeScale(1);
    TrackEntry* slow = h->setAnimation(0, "eat", false);
    slow->setTimeScale(0.5f);
    frame = 0;
    frames(20);
    // At half speed the same 0.1 s takes 12 steps: 12 * 0.5/60 s.
    EXPECT_EQ(eventFrame, 12);
}

// A subclass the way the horse body is made: constructed with its files, set up in init().
class Body : public SkeletonAnimation {
public:
    static Body* create(bool* destroyed) {
        auto* b = new Body(destroyed);
        // A node whose init fails is deleted here; a good one goes to the autorelease pool, so a
        // caller must add it to a parent or retain it to keep it.
        if (!b->init()) {
            delete b;
            return nullptr;
        }
        b->autorelease();
        return b;
    }
    // The flag belongs to the test and must outlive the node.
    ~Body() override { *_destroyed = true; }

protected:
    explicit Body(bool* destroyed) : SkeletonAnimation("horse3.json", "horse3.atlas", 1), _destroyed(destroyed) {}
    bool init() override {
        // The base goes first: the calls below look animations up by name, so the skeleton data
        // has to be there.
        if (!SkeletonAnimation::init()) return false;
        setMix("jump", "run", 0.1f);
        setAnimation(0, "stand", true);
        return true;
    }

private:
    bool* _destroyed;
};

TEST_F(SpineTracks, SubclassInitRunsAfterTheLoad) {
    bool destroyed = false;
    Body* b = Body::create(&destroyed);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getCurrent(0)->getAnimationName(), "stand");
    EXPECT_FLOAT_EQ(b->getMix("jump", "run"), 0.1f);
    scene->addChild(b);
    frames(3);
    EXPECT_TRUE(b->getCurrent(0)->hasStarted());
    b->removeFromParent();
    // The pool's reference went during the frames above, so the scene held the last one and
    // removal deletes the node at once; b dangles from here.
    EXPECT_TRUE(destroyed);
}

TEST_F(SpineTracks, ListenerMayRemoveTheNode) {
    bool destroyed = false;
    Body* b = Body::create(&destroyed);
    scene->addChild(b);
    record(b);
    // Removed at the loop end: the key from 0 in the same update is dropped.
    b->setCompleteListener([&](TrackEntry*) {
        // This listener replaces the one from record, so its line has no animation name.
        log("complete");
        b->removeFromParent();
    });
    b->setAnimation(0, "run", true);
    frames(31);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(j.back(), "30 complete");
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(SpineTracks, ListenerMayReplaceOrClearTheAnimation) {
    auto* h = horse();
    record(h);
    TrackEntry* jump = h->setAnimation(0, "jump", false);
    // Made during frame 24's update, the replacement shows in frame 25's, where jump ends and run
    // starts.
    jump->setCompleteListener([&](TrackEntry*) { h->setAnimation(0, "run", true); });
    TrackEntry* eat = h->setAnimation(1, "eat", false);
    // Clears the track from within its own event. The node-wide listener still gets that event on
    // frame 6, and the end follows on frame 7.
    eat->setEventListener([&](TrackEntry*, eng::SkeletonEvent*) { h->clearTrack(1); });
    frames(26);
    EXPECT_EQ(j, (Journal{"1 start jump", "1 start eat", "6 event eat eat", "7 end eat", "24 complete jump",
                          "25 end jump", "25 start run", "25 event run step:hoof"}));
}

TEST_F(SpineTracks, NodeAddedAgainAfterRemovalKeepsAnimating) {
    auto* h = horse();
    TrackEntry* run = h->setAnimation(0, "run", true);
    frames(5);
    // Without this reference the removal would delete the node; it is given back once the scene
    // holds the node again.
    h->retain();
    h->removeFromParent();  // cleanup stops its update
    frames(5);
    double held = run->getTrackTime();
    scene->addChild(h);
    h->release();
    frames(5);
    EXPECT_NEAR(held, 5.0 / 60, 1e-5);
    // Time goes on from the held 5/60 s, so the five frames outside the scene are not made up:
    // 10/60, not 15/60.
    EXPECT_NEAR(run->getTrackTime(), 10.0 / 60, 1e-5);
}
