// What each kind of action does to its node: end values (a table), and the shape on the way
// where it matters.

#include <cmath>
#include <functional>
#include <string>

#include "ActionsFixture.h"
#include "engine/2d/Animation.h"
#include "engine/2d/ProgressTimer.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"

namespace eng::test {
namespace {

// Runs actions on nodes in a live scene and compares the nodes' state with expected numbers. In
// the table part, EndValue gives a node a known state, lets the row's setup change it, runs the
// action that make returns and calls check once the node is idle. The single tests below step a
// chosen number of frames instead, so they can also read values on the way. Durations turn into
// frames at 1/60 s each, so 0.5 s is 30 frames, and the frame counts must change along with the
// durations.
struct KindCase {
    // Becomes the suffix of the test's name, so GoogleTest needs it unique within the table and
    // made of letters, digits or underscores.
    const char* name;
    // Runs after the common starting state is set, so it can override it; an empty function is
    // skipped.
    std::function<void(Node*)> setup;
    // A factory, not a ready action: the table is built when tests are registered, while the
    // action has to be made inside the test body, after SetUp has reset the director.
    std::function<Action*()> make;
    std::function<void(Node*)> check;  // after the action has ended
};

// Takes the scene from ActionsTest and the row from the parameter interface. Each row is a test of
// its own with a new scene, so no row sees what another left behind.
class KindTable : public ActionsTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(KindTable, EndValue) {
    const KindCase& c = GetParam();
    Node* node = addNode();
    // The starting values differ from a new node's, so absolute and relative actions give
    // different results: MoveBy (5, -5) must end at (15, 15), not at (5, -5). The unequal scales
    // also show when the two axes are mixed up.
    node->setPosition(10, 20);
    node->setScale(2, 3);
    node->setRotation(30);
    node->setOpacity(200);
    node->setColor(Color3B(100, 150, 200));
    if (c.setup) c.setup(node);
    node->runAction(c.make());
    // framesUntilIdle gives -1 if the action is still running after 600 frames (10 s), and the
    // assert then stops the test before check reads a half-way state. The longest row takes 2.5 s,
    // about 150 frames.
    ASSERT_GT(framesUntilIdle(node, 600), 0);
    c.check(node);
}

void noSetup(Node*) {}

INSTANTIATE_TEST_SUITE_P(
    Actions, KindTable,
    ::testing::Values(
        KindCase{"MoveTo", noSetup, [] { return MoveTo::create(0.5f, Vec2(-3.5f, 7.25f)); },
                 [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(-3.5f, 7.25f)); }},
        KindCase{"MoveBy", noSetup, [] { return MoveBy::create(0.5f, Vec2(5, -5)); },
                 [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(15, 15)); }},
        KindCase{"JumpTo", noSetup, [] { return JumpTo::create(0.5f, Vec2(110, 20), 200, 1); },
                 [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(110, 20)); }},
        KindCase{"JumpBy", noSetup, [] { return JumpBy::create(0.3f, Vec2(-40, -100), 90, 2); },
                 [](Node* n) {
                     // (10, 20) + (-40, -100) = (-30, -80): the two hops add no height once they
                     // have landed.
                     EXPECT_FLOAT_EQ(n->getPositionX(), -30);
                     EXPECT_FLOAT_EQ(n->getPositionY(), -80);
                 }},
        KindCase{"BezierTo", noSetup,
                 [] {
                     // The end point comes first in BezierConfig, followed by the two control
                     // points.
                     return BezierTo::create(1.0f, BezierConfig{Vec2(300, 40), Vec2(100, 400), Vec2(200, -400)});
                 },
                 [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(300, 40)); }},
        KindCase{"BezierBy", noSetup,
                 [] {
                     // The same curve taken as offsets from the start: (10, 20) + (300, 40) =
                     // (310, 60).
                     return BezierBy::create(1.0f, BezierConfig{Vec2(300, 40), Vec2(100, 400), Vec2(200, -400)});
                 },
                 [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(310, 60)); }},
        KindCase{"ScaleToUniform", noSetup, [] { return ScaleTo::create(0.2f, 1.3f); },
                 [](Node* n) {
                     EXPECT_EQ(n->getScaleX(), 1.3f);
                     EXPECT_EQ(n->getScaleY(), 1.3f);
                 }},
        KindCase{"ScaleToPerAxis", noSetup, [] { return ScaleTo::create(0.1f, 1.3f, -0.7f); },
                 [](Node* n) {
                     EXPECT_EQ(n->getScaleX(), 1.3f);
                     EXPECT_EQ(n->getScaleY(), -0.7f);
                 }},
        KindCase{"ScaleBy", noSetup, [] { return ScaleBy::create(0.2f, 1.5f, -2.0f); },
                 [](Node* n) {
                     // Factors multiply the starting scale on each axis: 2 * 1.5 = 3 and 3 * -2 =
                     // -6.
                     EXPECT_FLOAT_EQ(n->getScaleX(), 3.0f);
                     EXPECT_FLOAT_EQ(n->getScaleY(), -6.0f);
                 }},
        KindCase{"RotateTo", noSetup, [] { return RotateTo::create(2.5f, 135); },
                 [](Node* n) { EXPECT_EQ(n->getRotation(), 135); }},
        KindCase{"RotateToAcrossZero", [](Node* n) { n->setRotation(350); }, [] { return RotateTo::create(0.2f, 10); },
                 [](Node* n) { EXPECT_EQ(n->getRotation(), 10); }},
        KindCase{"RotateBy", noSetup, [] { return RotateBy::create(2.0f, 360); },
                 [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 390); }},
        KindCase{"FadeOut", noSetup, [] { return FadeOut::create(0.5f); },
                 [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        KindCase{"FadeIn", noSetup, [] { return FadeIn::create(0.5f); },
                 [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        KindCase{"FadeTo", noSetup, [] { return FadeTo::create(0.5f, 77); },
                 [](Node* n) { EXPECT_EQ(n->getOpacity(), 77); }},
        KindCase{"TintTo", noSetup, [] { return TintTo::create(0.5f, Color3B(77, 0, 255)); },
                 [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(77, 0, 255)); }},
        KindCase{"TintByClamps", noSetup, [] { return TintBy::create(0.5f, -120, 10, 100); },
                 [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(0, 160, 255)); }},
        KindCase{"Hide", noSetup, [] { return Hide::create(); }, [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
        KindCase{"Show", [](Node* n) { n->setVisible(false); }, [] { return Show::create(); },
                 [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
        KindCase{"ToggleVisibility", noSetup, [] { return ToggleVisibility::create(); },
                 [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
        KindCase{"Place", noSetup, [] { return Place::create(Vec2(-1, 2)); },
                 [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(-1, 2)); }},
        KindCase{"BlinkRestoresVisibility", [](Node* n) { n->setVisible(false); },
                 [] { return Blink::create(1.0f, 3); }, [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
        KindCase{"SpawnOfMoves", noSetup,
                 [] {
                     // The parts have different lengths, and the spawn lasts as long as the
                     // longest, 0.4 s. The fade is over after 0.1 s and its value must hold until
                     // the end.
                     return Spawn::create(MoveBy::create(0.2f, Vec2(5, 0)), MoveBy::create(0.4f, Vec2(0, 5)),
                                          FadeTo::create(0.1f, 0));
                 },
                 [](Node* n) {
                     EXPECT_FLOAT_EQ(n->getPositionX(), 15);
                     EXPECT_FLOAT_EQ(n->getPositionY(), 25);
                     EXPECT_EQ(n->getOpacity(), 0);
                 }},
        KindCase{"ReverseOfASequence", noSetup,
                 [] {
                     // The reverse has to undo both parts: x goes 10, 14, 10 and the scale (2, 3),
                     // (4, 6), (2, 3), back to where the node began.
                     auto* s = Sequence::create(MoveBy::create(0.1f, Vec2(4, 0)), ScaleBy::create(0.1f, 2));
                     return Sequence::create(s, s->reverse());
                 },
                 [](Node* n) {
                     EXPECT_FLOAT_EQ(n->getPositionX(), 10);
                     EXPECT_FLOAT_EQ(n->getScaleX(), 2);
                     EXPECT_FLOAT_EQ(n->getScaleY(), 3);
                 }},
        KindCase{"RepeatOfRelativeMove", noSetup, [] { return Repeat::create(MoveBy::create(0.1f, Vec2(1, 0)), 7); },
                 [](Node* n) { EXPECT_FLOAT_EQ(n->getPositionX(), 17); }}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

TEST_F(ActionsTest, MidwayValues) {
    Node* node = addNode();
    node->runAction(MoveTo::create(0.5f, Vec2(300, 0)));  // 30 frames
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 150, 1e-3);
    // Lets the move finish, since a running action would go on changing the position that the next
    // block sets. Each block below ends the same way.
    frames(15);

    // The hop peaks at the height half-way through a single jump.
    node->setPosition(0, 0);
    node->runAction(JumpBy::create(0.5f, Vec2(100, 0), 200, 1));
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 200, 1e-3);
    frames(15);

    // Cubic Bezier at t = 0.5: (P0 + 3 C1 + 3 C2 + E) / 8.
    node->setPosition(0, 0);
    node->runAction(BezierTo::create(1.0f, BezierConfig{Vec2(80, 0), Vec2(0, 80), Vec2(80, 80)}));
    frames(30);
    // With P0 at the origin this is 320 / 8 = 40 for x and 480 / 8 = 60 for y.
    EXPECT_NEAR(node->getPositionX(), (0 + 0 + 240 + 80) / 8.0f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), (0 + 240 + 240 + 0) / 8.0f, 1e-3);
    frames(30);

    // RotateTo goes the short way round: from 350 up through 360 to 10.
    node->setRotation(350);
    node->runAction(RotateTo::create(0.2f, 10));
    frames(6);
    // The rotation may be stored as 0 or as 360 here; adding 720 and taking the remainder maps
    // both to 0. The long way round would be at 180 by now.
    float angle = std::fmod(node->getRotation() + 720.0f, 360.0f);
    EXPECT_NEAR(angle, 0, 1e-3);
    frames(6);

    // Fading 255 -> 0 over 1 s: half-way is 128 (rounded), never wrapping.
    node->setOpacity(255);
    node->runAction(FadeOut::create(1.0f));
    frames(30);
    // 255 * 0.5 = 127.5, which rounds up to 128.
    EXPECT_EQ(node->getOpacity(), 128);
    frames(30);
    EXPECT_EQ(node->getOpacity(), 0);
}

// Two relative moves at once both apply; a position set meanwhile is kept.
TEST_F(ActionsTest, RelativeMovesStack) {
    Node* node = addNode();
    node->runAction(MoveBy::create(0.5f, Vec2(100, 0)));
    node->runAction(JumpBy::create(0.5f, Vec2(0, 50), 30, 2));
    frames(10);
    // Shifts the node while both actions are under way. They must add their changes to the current
    // position; writing start plus offset would wipe out the 1000. The final y is 50 from the jump
    // plus 1000.
    node->setPosition(node->getPosition() + Vec2(0, 1000));
    frames(20);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_FLOAT_EQ(node->getPositionY(), 1050);
}

TEST_F(ActionsTest, BlinkTogglesAndStopsVisible) {
    Node* node = addNode();
    node->runAction(Blink::create(1.0f, 2));  // each blink: hidden 0.25 s, shown 0.25 s
    // One blink lasts 30 frames, hidden for the first 15. The checks fall at frames 6, 24, 36 and
    // 60: inside the first hidden and shown spans, inside the second hidden span, and at the end.
    frames(6);
    EXPECT_FALSE(node->isVisible());
    frames(18);
    EXPECT_TRUE(node->isVisible());
    frames(12);
    EXPECT_FALSE(node->isVisible());
    frames(24);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionsTest, RemoveSelfAndCallFuncN) {
    Node* node = addNode();
    Node* seen = nullptr;
    node->runAction(
        Sequence::create(DelayTime::create(0.1f), CallFuncN::create([&](Node* n) { seen = n; }), RemoveSelf::create()));
    // The delay takes all 6 frames, and both instant actions must run in the same frame in which
    // it ends.
    frames(6);
    // Compares addresses only: the node has left the scene and may be destroyed, so it must not be
    // dereferenced here.
    EXPECT_EQ(seen, node);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionsTest, CloneRunsIndependently) {
    Node* a = addNode();
    Node* b = addNode();
    b->setPosition(100, 0);
    auto* move = Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), MoveBy::create(0.1f, Vec2(0, 10)));
    move->setTag(7);
    a->runAction(move);
    // Cloned while the original is already running on a. An action can run on only one target at a
    // time, so b needs a copy, and the copy must carry the tag but not the tie to a.
    Action* copy = move->clone();
    EXPECT_EQ(copy->getTag(), 7);
    b->runAction(copy);
    frames(12);
    EXPECT_EQ(a->getPosition(), Vec2(10, 10));
    // The moves are relative, so the copy starts from b's own position: 100 + 10.
    EXPECT_EQ(b->getPosition(), Vec2(110, 10));
}

TEST_F(ActionsTest, RepeatForeverWithPlaceLoops) {
    // Wait, move along a curve, jump back to the start: each lap starts at the same place.
    Node* node = addNode();
    node->setPosition(0, 0);
    node->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(0.1f), BezierTo::create(0.5f, BezierConfig{Vec2(60, 0), Vec2(0, 30), Vec2(60, 30)}),
        Place::create(Vec2(0, 0)))));
    // A lap is 0.1 + 0.5 s, or 36 frames. The 3 extra frames land inside the fourth lap's wait,
    // clear of the lap boundary, where rounding could put the node on either side.
    frames(36 * 3 + 3);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    frames(18);  // 0.05 s of waiting + 0.25 s into the curve
    EXPECT_GT(node->getPositionX(), 0);
    // A RepeatForever never ends by itself, so it still counts as running after several laps.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, ProgressActions) {
    auto* timer = ProgressTimer::create(Sprite::create());
    scene->addChild(timer);
    timer->setPercentage(20);
    timer->runAction(ProgressTo::create(0.5f, 80));
    frames(15);
    EXPECT_NEAR(timer->getPercentage(), 50, 1e-3);
    frames(15);
    EXPECT_EQ(timer->getPercentage(), 80);

    timer->runAction(ProgressFromTo::create(1.0f, 100, 0));
    // The start value comes from the action, not from the timer, which stands at 80: one frame of
    // 60 takes 100 down to about 98.33.
    frames(1);
    EXPECT_NEAR(timer->getPercentage(), 100 - 100 / 60.0f, 1e-3);
    frames(59);
    EXPECT_EQ(timer->getPercentage(), 0);

    // On a plain node: nothing, no crash, a log line.
    ScopedLogCapture capture;
    Node* plain = addNode();
    plain->runAction(ProgressFromTo::create(0.1f, 0, 100));
    frames(6);
    EXPECT_TRUE(capture.contains("not a progress timer"));
}

TEST_F(ActionsTest, AnimateShowsEachFrameInTurn) {
    // Held here: the pool is drained every frame.
    std::vector<RefPtr<SpriteFrame>> held;
    std::vector<SpriteFrame*> frames3;
    for (int i = 0; i < 3; ++i) {
        // No texture is needed, as the test tells frames apart by pointer and never draws them.
        held.emplace_back(SpriteFrame::createWithTexture(nullptr, Rect(i * 10.0f, 0, 10, 10)));
        frames3.push_back(held.back().get());
    }
    SpriteFrame* original = SpriteFrame::createWithTexture(nullptr, Rect(0, 0, 50, 50));
    auto* sprite = Sprite::createWithSpriteFrame(original);
    scene->addChild(sprite);

    // 3 frames * 0.1 s * 2 passes = 0.6 s, or 36 game frames.
    Animation* anim = Animation::createWithSpriteFrames(frames3, 0.1f, 2);  // 0.6 s
    anim->setRestoreOriginalFrame(true);
    Animate* animate = Animate::create(anim);
    ASSERT_NE(animate, nullptr);
    EXPECT_NEAR(animate->getDuration(), 0.6f, 1e-6);
    sprite->runAction(animate);

    std::vector<int> shown;  // frame index shown after each game frame
    for (int f = 0; f < 36; ++f) {
        director()->mainLoop(kDt);
        // -1 stands for a sprite frame that is none of the three, which is how the restored
        // original shows up in the list.
        int idx = -1;
        for (int i = 0; i < 3; ++i)
            if (sprite->getSpriteFrame() == frames3[i]) idx = i;
        shown.push_back(idx);
    }
    // Frames 1-5 show frame 0, 6-11 frame 1, 12-17 frame 2, then the second pass; at the end
    // the original frame is back.
    for (int f = 0; f < 35; ++f) EXPECT_EQ(shown[f], ((f + 1) / 6) % 3) << "game frame " << f + 1;
    EXPECT_EQ(shown[35], -1);
    EXPECT_EQ(sprite->getSpriteFrame(), original);

    // Without restoring it stays on the last frame.
    RefPtr<Animation> once(Animation::createWithSpriteFrames(frames3, 0.1f));
    // The animation is used again for the reverse below, after the pool has been drained, hence
    // the RefPtr that keeps it alive.
    sprite->runAction(Animate::create(once.get()));
    frames(18);
    EXPECT_EQ(sprite->getSpriteFrame(), frames3[2]);

    // The reverse plays the frames backwards.
    sprite->runAction(Animate::create(once.get())->reverse());
    frames(1);
    EXPECT_EQ(sprite->getSpriteFrame(), frames3[2]);
    // Seven frames in, past the 6 that the first picture lasts, so the middle one shows.
    frames(6);
    EXPECT_EQ(sprite->getSpriteFrame(), frames3[1]);
    // Brings the total to 19 frames, enough to finish the 18-frame reverse.
    frames(12);

    // No animation, or an empty one: no action.
    ScopedLogCapture capture;
    EXPECT_EQ(Animate::create(nullptr), nullptr);
    EXPECT_EQ(Animate::create(Animation::create()), nullptr);
    // Both failed creations must log an error as well as return null.
    EXPECT_GE(capture.errors(), 2u);
}

}  // namespace
}  // namespace eng::test
