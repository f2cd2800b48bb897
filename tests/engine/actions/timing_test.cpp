// Timing on the fixed 1/60 s step: when actions end, and that repeated actions do not drift.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ActionsFixture.h"

namespace eng::test {
namespace {

struct TimingCase {
    const char* name;
    std::function<FiniteTimeAction*()> make;
    float duration;  // expected getDuration()
    int frames;      // the frame (after the one that ran it) on which it ends
};

class TimingTable : public ActionsTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(TimingTable, EndsOnTheExpectedFrame) {
    const TimingCase& c = GetParam();
    Node* node = addNode();
    FiniteTimeAction* action = c.make();
    EXPECT_NEAR(action->getDuration(), c.duration, 1e-6);
    node->runAction(action);
    EXPECT_EQ(framesUntilIdle(node), c.frames);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, TimingTable,
    ::testing::Values(
        TimingCase{"delay_0_1", [] { return DelayTime::create(0.1f); }, 0.1f, 6},
        TimingCase{"delay_0_5", [] { return DelayTime::create(0.5f); }, 0.5f, 30},
        TimingCase{"delay_1_5", [] { return DelayTime::create(1.5f); }, 1.5f, 90},
        TimingCase{"delay_one_frame", [] { return DelayTime::create(1.0f / 60.0f); }, 1.0f / 60.0f, 1},
        TimingCase{"delay_0_25", [] { return DelayTime::create(0.25f); }, 0.25f, 15},
        // Not a whole number of frames: ends on the first frame past it.
        TimingCase{"delay_0_11", [] { return DelayTime::create(0.11f); }, 0.11f, 7},
        TimingCase{"delay_zero", [] { return DelayTime::create(0.0f); }, 0.0f, 1},
        // A broken duration (a NaN from bad data) must still end, as 0 s.
        TimingCase{"delay_nan", [] { return DelayTime::create(std::nanf("")); }, 0.0f, 1},
        TimingCase{"move_negative", [] { return MoveBy::create(-1.0f, Vec2(1, 0)); }, 0.0f, 1},
        TimingCase{"callfunc", [] { return CallFunc::create(nullptr); }, 0.0f, 1},
        TimingCase{"move_0_1", [] { return MoveBy::create(0.1f, Vec2(10, 0)); }, 0.1f, 6},
        TimingCase{"sequence",
                   [] { return Sequence::create(DelayTime::create(0.1f), DelayTime::create(0.2f), nullptr); }, 0.3f,
                   18},
        TimingCase{"sequence_of_instants", [] { return Sequence::create(CallFunc::create(nullptr), Show::create()); },
                   0.0f, 1},
        TimingCase{"spawn", [] { return Spawn::create(DelayTime::create(0.1f), DelayTime::create(0.25f)); }, 0.25f, 15},
        TimingCase{"repeat", [] { return Repeat::create(DelayTime::create(0.1f), 3); }, 0.3f, 18},
        TimingCase{
            "repeat_of_sequence",
            [] { return Repeat::create(Sequence::create(DelayTime::create(0.05f), CallFunc::create(nullptr)), 4); },
            0.2f, 12},
        TimingCase{"ease", [] { return EaseElasticInOut::create(ScaleTo::create(1.0f, 1.0f), 0.3f); }, 1.0f, 60}),
    [](const ::testing::TestParamInfo<TimingCase>& info) { return std::string(info.param.name); });

TEST_F(ActionsTest, SpeedScalesTime) {
    Node* node = addNode();
    node->runAction(Speed::create(DelayTime::create(0.2f), 2.0f));
    EXPECT_EQ(framesUntilIdle(node), 6);
}

// A 0 s delay never ends inside the call or the update pass that started it.
TEST_F(ActionsTest, ZeroDelayEndsOnALaterFrame) {
    Node* node = addNode();
    std::vector<unsigned> started, ended;
    auto chain = [&] {
        started.push_back(director()->getTotalFrames());
        node->runAction(Sequence::create(DelayTime::create(0),
                                         CallFunc::create([&] { ended.push_back(director()->getTotalFrames()); })));
    };
    // From an action callback, during the action pass.
    node->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create(chain)));
    frames(3);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_TRUE(ended.empty());
    frames(1);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], started[0] + 1);

    // From a scheduled callback, after the action pass of its frame.
    node->scheduleOnce([&](float) { chain(); }, 0.05f, "chain");
    frames(3);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(ended.size(), 1u);
    frames(1);
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended[1], started[1] + 1);

    // From outside the loop: nothing happens synchronously.
    int calls = 0;
    node->runAction(Sequence::create(DelayTime::create(0), CallFunc::create([&] { ++calls; })));
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionsTest, AnHourOfRepeatForeverDoesNotDrift) {
    Node* node = addNode();
    long calls = 0;
    node->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; }))));
    const long hour = 60L * 60 * 60;  // frames
    long mismatches = 0;
    for (long f = 1; f <= hour; ++f) {
        director()->mainLoop(kDt);
        if (calls != f / 6) ++mismatches;  // a call on every sixth frame, none between
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(calls, 36000);
}

TEST_F(ActionsTest, RepeatPassesTheOvershootOn) {
    Node* node = addNode();
    std::vector<unsigned> at;
    const unsigned start = director()->getTotalFrames();
    // 0.05 s rounds are three frames each. (The frame count moves on after the action pass.)
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] {
                                                        at.push_back(director()->getTotalFrames() + 1 - start);
                                                    })),
                                   5));
    frames(20);
    EXPECT_EQ(at, (std::vector<unsigned>{3, 6, 9, 12, 15}));
}

// With large steps the leftover of each finished part runs the next parts in the same step.
TEST(ActionManagerTiming, LargeStepsCarryIntoTheNextActions) {
    ActionManager manager;
    RefPtr<Node> node(Node::create());
    std::string log;
    auto mark = [&](char c) { return CallFunc::create([&log, c] { log += c; }); };
    manager.addAction(
        Sequence::create(DelayTime::create(0.1f), mark('a'), DelayTime::create(0.1f), mark('b'),
                         DelayTime::create(0.1f), mark('c'), MoveBy::create(0.2f, Vec2(100, 0)), mark('d')),
        node.get(), false);
    manager.update(0.25f);
    EXPECT_EQ(log, "ab");
    manager.update(0.25f);  // t = 0.5: c at 0.3, then 0.2 s into the 0.2 s move: done
    EXPECT_EQ(log, "abcd");
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(node.get()), 0u);

    // A step much longer than a round runs every round it covers.
    int rounds = 0;
    manager.addAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++rounds; }))),
        node.get(), false);
    manager.update(1.05f);
    EXPECT_EQ(rounds, 10);
    manager.update(0.05f);
    EXPECT_EQ(rounds, 11);
    manager.removeAllActions();
}

TEST_F(ActionsTest, InstantsInARowHappenInOneStep) {
    Node* node = addNode();
    std::string log;
    node->runAction(Sequence::create(CallFunc::create([&] { log += 'a'; }), Hide::create(),
                                     CallFunc::create([&] { log += 'b'; }), DelayTime::create(0.1f),
                                     CallFunc::create([&] { log += 'c'; })));
    frames(1);
    EXPECT_EQ(log, "ab");
    EXPECT_FALSE(node->isVisible());
    frames(4);
    EXPECT_EQ(log, "ab");
    frames(1);
    EXPECT_EQ(log, "abc");
}

TEST_F(ActionsTest, MoveIsExactAtItsLastFrame) {
    Node* node = addNode();
    node->setPosition(0.1f, 0.2f);
    node->runAction(MoveTo::create(0.1f, Vec2(0.3f, 0.7f)));
    frames(5);
    EXPECT_NE(node->getPosition(), Vec2(0.3f, 0.7f));
    frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(0.3f, 0.7f));
}

}  // namespace
}  // namespace eng::test
