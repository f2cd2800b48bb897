// Easing curves: exact end points for every kind, known values, and the elastic in-out shape.

#include <cmath>
#include <functional>
#include <string>

#include "ActionsFixture.h"

namespace eng::test {
namespace {

struct EaseCase {
    const char* name;
    std::function<ActionEase*(ActionInterval*)> make;
    std::vector<std::pair<float, float>> points;  // (t, eased t)
};

class EaseTable : public ActionsTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseTable, EndPointsAndKnownValues) {
    const EaseCase& c = GetParam();
    RefPtr<ActionEase> ease(c.make(DelayTime::create(1.0f)));
    EXPECT_EQ(ease->ease(0.0f), 0.0f);
    EXPECT_EQ(ease->ease(1.0f), 1.0f);
    for (auto [t, expected] : c.points) EXPECT_NEAR(ease->ease(t), expected, 1e-4) << "t = " << t;

    // Run on a node, it ends exactly on the inner action's end value.
    Node* node = addNode();
    node->setPosition(3, 4);
    node->runAction(c.make(MoveTo::create(0.5f, Vec2(0.7f, -0.3f))));
    EXPECT_EQ(framesUntilIdle(node), 30);
    EXPECT_EQ(node->getPosition(), Vec2(0.7f, -0.3f));

    // The reverse is an ease too, with the same duration.
    RefPtr<ActionEase> reversed(static_cast<ActionEase*>(ease->reverse()));
    ASSERT_TRUE(reversed);
    EXPECT_EQ(reversed->getDuration(), 1.0f);
    EXPECT_EQ(reversed->ease(1.0f), 1.0f);
}

constexpr float kHalfSqrt2 = 0.70710678f;

INSTANTIATE_TEST_SUITE_P(
    Actions, EaseTable,
    ::testing::Values(
        EaseCase{"In", [](ActionInterval* a) { return EaseIn::create(a, 2); }, {{0.5f, 0.25f}}},
        EaseCase{"Out", [](ActionInterval* a) { return EaseOut::create(a, 2); }, {{0.25f, 0.5f}}},
        EaseCase{"InOut",
                 [](ActionInterval* a) { return EaseInOut::create(a, 3); },
                 {{0.25f, 0.0625f}, {0.5f, 0.5f}, {0.75f, 0.9375f}}},
        EaseCase{"SineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, {{0.5f, 1 - kHalfSqrt2}}},
        EaseCase{"SineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, {{0.5f, kHalfSqrt2}}},
        EaseCase{"SineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }, {{0.5f, 0.5f}}},
        EaseCase{"ExponentialIn", [](ActionInterval* a) { return EaseExponentialIn::create(a); }, {{0.5f, 1 / 32.0f}}},
        EaseCase{
            "ExponentialOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); }, {{0.5f, 1 - 1 / 32.0f}}},
        EaseCase{"ExponentialInOut",
                 [](ActionInterval* a) { return EaseExponentialInOut::create(a); },
                 {{0.5f, 0.5f}, {0.25f, 1 / 64.0f}}},
        EaseCase{"QuadraticIn", [](ActionInterval* a) { return EaseQuadraticIn::create(a); }, {{0.5f, 0.25f}}},
        EaseCase{"QuadraticOut", [](ActionInterval* a) { return EaseQuadraticOut::create(a); }, {{0.5f, 0.75f}}},
        EaseCase{"QuadraticInOut",
                 [](ActionInterval* a) { return EaseQuadraticInOut::create(a); },
                 {{0.25f, 0.125f}, {0.5f, 0.5f}}},
        // Back: dips below 0 early (in), passes 1 late (out).
        EaseCase{"BackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, {{0.3f, -0.0802f}}},
        EaseCase{"BackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }, {{0.7f, 1.0802f}}},
        EaseCase{"BackInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); }, {{0.5f, 0.5f}}},
        EaseCase{"BounceOut",
                 [](ActionInterval* a) { return EaseBounceOut::create(a); },
                 {{0.5f, 0.765625f}, {1 / 2.75f, 1.0f}}},
        EaseCase{"BounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); }, {{0.5f, 0.234375f}}},
        EaseCase{"BounceInOut", [](ActionInterval* a) { return EaseBounceInOut::create(a); }, {{0.5f, 0.5f}}},
        EaseCase{"ElasticIn",
                 [](ActionInterval* a) { return EaseElasticIn::create(a, 0.3f); },
                 {{0.85f, -0.353553f}, {0.7f, 0.125f}}},
        EaseCase{"ElasticOut",
                 [](ActionInterval* a) { return EaseElasticOut::create(a, 0.3f); },
                 {{0.15f, 1.353553f}, {0.3f, 0.875f}}},
        EaseCase{"ElasticInOut", [](ActionInterval* a) { return EaseElasticInOut::create(a, 0.3f); }, {{0.5f, 0.5f}}}),
    [](const ::testing::TestParamInfo<EaseCase>& info) { return std::string(info.param.name); });

// f(t) = -0.5 * 2^(10u) * sin((u - p/4) * 2pi/p) for u = 2t - 1 < 0, mirrored for u >= 0:
// swings about 0 in the first half and about 1 in the second, crossing them every p/4 of t.
TEST(EaseElasticInOutShape, SwingsWithItsPeriod) {
    RefPtr<EaseElasticInOut> e(EaseElasticInOut::create(DelayTime::create(1.0f), 0.3f));
    EXPECT_FLOAT_EQ(e->getPeriod(), 0.3f);
    EXPECT_NEAR(e->ease(0.5f - 0.3f / 8), 0.0f, 1e-6);  // at the start value
    EXPECT_NEAR(e->ease(0.5f - 3 * 0.3f / 8), 0.0f, 1e-6);
    EXPECT_NEAR(e->ease(0.45f), -0.125f, 1e-5);  // below the start: the spring pulls back
    EXPECT_NEAR(e->ease(0.5f), 0.5f, 1e-6);
    EXPECT_NEAR(e->ease(0.5f + 0.3f / 8), 1.0f, 1e-6);  // at the end value
    EXPECT_NEAR(e->ease(0.55f), 1.125f, 1e-5);          // past the end
    for (float t : {0.05f, 0.2f, 0.33f, 0.41f, 0.48f})
        EXPECT_NEAR(e->ease(1 - t), 1 - e->ease(t), 1e-5) << "t = " << t;  // point symmetry

    // Another period moves the crossings.
    RefPtr<EaseElasticInOut> wide(EaseElasticInOut::create(DelayTime::create(1.0f), 0.45f));
    EXPECT_NEAR(wide->ease(0.5f - 0.45f / 8), 0.0f, 1e-6);
    EXPECT_GT(std::fabs(wide->ease(0.5f - 0.3f / 8)), 0.05f);
    // Period 0 falls back to the usual spring instead of dividing by zero.
    RefPtr<EaseElasticInOut> zero(EaseElasticInOut::create(DelayTime::create(1.0f), 0.0f));
    EXPECT_NEAR(zero->ease(0.5f - 0.45f / 8), 0.0f, 1e-6);
}

// A pop-in: scale 0 to 1 over 1 s with period 0.3. The scale swings
// through negative values and past 1 on the way, and lands exactly on 1.
TEST_F(ActionsTest, ElasticScaleEntrance) {
    Node* node = addNode();
    node->setScale(0);
    node->runAction(EaseElasticInOut::create(ScaleTo::create(1.0f, 1.0f), 0.3f));
    float lowest = 0, highest = 0;
    for (int f = 0; f < 60; ++f) {
        director()->mainLoop(kDt);
        lowest = std::min(lowest, node->getScaleX());
        highest = std::max(highest, node->getScaleX());
    }
    EXPECT_LT(lowest, -0.05f);
    EXPECT_GT(highest, 1.05f);
    EXPECT_EQ(node->getScaleX(), 1.0f);
    EXPECT_EQ(node->getScaleY(), 1.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// An ease around a sequence still runs every part, and its callback once.
TEST_F(ActionsTest, EaseAroundASequence) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(EaseBackInOut::create(Sequence::create(
        MoveBy::create(0.25f, Vec2(100, 0)), CallFunc::create([&] { ++calls; }), MoveBy::create(0.25f, Vec2(0, 100)))));
    EXPECT_EQ(framesUntilIdle(node), 30);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_FLOAT_EQ(node->getPositionY(), 100);
}

// An elastic ease swings time back and forth across the parts of a sequence: the parts are
// left and re-entered without harm and the sequence still ends on its last value.
TEST_F(ActionsTest, ElasticEaseSwingingAcrossSequenceParts) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(EaseElasticInOut::create(
        Sequence::create(MoveTo::create(0.05f, Vec2(10, 0)), CallFunc::create([&] { ++calls; }),
                         FadeTo::create(0.05f, 0), MoveTo::create(0.9f, Vec2(100, 50))),
        0.3f));
    EXPECT_EQ(framesUntilIdle(node), 60);
    EXPECT_GE(calls, 1);
    EXPECT_EQ(node->getPosition(), Vec2(100, 50));
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST(EaseCreate, NullInnerGivesNull) {
    ScopedLogCapture capture;
    EXPECT_EQ(EaseElasticInOut::create(nullptr, 0.3f), nullptr);
    EXPECT_EQ(EaseSineOut::create(nullptr), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_GE(capture.errors(), 4u);
}

}  // namespace
}  // namespace eng::test
