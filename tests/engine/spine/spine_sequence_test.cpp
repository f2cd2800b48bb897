// Sequence attachments: frame regions, the setup frame, and the sequence timeline on the
// fixed step (fixture: a wing with regions left-wing01 to left-wing09).

#include <gtest/gtest.h>

#include <string>

#include "spine_fixture.h"

using namespace spinetest;
using Mode = eng::SkeletonAnimationData::SequenceMode;

namespace {

class SpineSequence : public SpineTest {
protected:
    eng::SkeletonAnimation* wing() { return add("wing.json", "wing.atlas", 1); }
    static std::string shown(eng::SkeletonAnimation* s) {
        const eng::Attachment* a = s->findSlot("wing")->getAttachment();
        return a ? a->region.name : "none";
    }
};

TEST_F(SpineSequence, FramesAreTheNumberedRegionsAndTheSetupFrameShowsAtRest) {
    eng::ScopedLogCapture log;
    auto* s = wing();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(log.errors(), 0u) << "the bare path has no region of its own and needs none";
    const eng::Attachment* a = s->findSlot("wing")->getAttachment();
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->sequence.count(), 9);
    EXPECT_EQ(a->sequence.frames[0].name, "left-wing01");
    EXPECT_EQ(a->sequence.frames[8].name, "left-wing09");
    EXPECT_EQ(shown(s), "left-wing03");  // setup 2
    EXPECT_FLOAT_EQ(a->uvs[0], 16.0f / 72);
    frames(5);
    EXPECT_EQ(shown(s), "left-wing03");

    // Another path, more digits and a start of 0 name other regions (absent here: drawn as nothing).
    eng::AttachmentSequence other;
    other.start = 0;
    other.digits = 4;
    EXPECT_EQ(other.frameName("wing", 7), "wing0007");
    EXPECT_EQ(other.frameName("wing", 12345), "wing12345");
}

// Looping at 0.05 s a frame: a new region every third 1/60 s step, back to the first after nine.
TEST_F(SpineSequence, ALoopTimelineAdvancesAFrameEveryDelayOnTheFixedStep) {
    auto* s = wing();
    ASSERT_NE(s, nullptr);
    s->setAnimation(0, "flap", true);
    const std::pair<int, const char*> expected[] = {{1, "left-wing01"},  {2, "left-wing01"}, {3, "left-wing02"},
                                                    {5, "left-wing02"},  {6, "left-wing03"}, {26, "left-wing09"},
                                                    {27, "left-wing01"}, {30, "left-wing02"}};
    float lastU = -1;
    for (const auto& [step, name] : expected) {
        frames(step - frame);
        EXPECT_EQ(shown(s), name) << "step " << step;
        // What is drawn follows: the corners sample the frame's own place on the page.
        const float u = s->findSlot("wing")->getAttachment()->uvs[0];
        EXPECT_FLOAT_EQ(u, s->findSlot("wing")->getAttachment()->region.u);
        lastU = u;
    }
    EXPECT_FLOAT_EQ(lastU, 8.0f / 72);

    s->setAnimation(0, "rest", false);  // hold frame 4
    frames(1);
    EXPECT_EQ(shown(s), "left-wing05");
    s->setToSetupPose();
    EXPECT_EQ(shown(s), "left-wing03");
}

TEST_F(SpineSequence, ModesCountFramesFromTheKey) {
    eng::Attachment four;
    four.sequence.frames.resize(4);
    const auto at = [&](Mode mode, int index, float time) {
        eng::SkeletonAnimationData::SequenceTimeline tl;
        tl.attachment = &four;
        tl.keys.push_back({0.5f, mode, index, 0.1f});
        return tl.frameAt(time);
    };
    struct Case {
        Mode mode;
        int index;
        std::vector<int> frames;  // at 0.5, 0.6, ... 1.2 s
    } cases[] = {
        {Mode::Hold, 1, {1, 1, 1, 1, 1, 1, 1, 1}},        {Mode::Hold, 9, {3, 3, 3, 3, 3, 3, 3, 3}},
        {Mode::Once, 0, {0, 1, 2, 3, 3, 3, 3, 3}},        {Mode::Loop, 1, {1, 2, 3, 0, 1, 2, 3, 0}},
        {Mode::Pingpong, 0, {0, 1, 2, 3, 2, 1, 0, 1}},    {Mode::OnceReverse, 0, {3, 2, 1, 0, 0, 0, 0, 0}},
        {Mode::LoopReverse, 0, {3, 2, 1, 0, 3, 2, 1, 0}}, {Mode::PingpongReverse, 0, {3, 2, 1, 0, 1, 2, 3, 2}},
    };
    for (const Case& c : cases) {
        for (size_t i = 0; i < c.frames.size(); ++i) {
            EXPECT_EQ(at(c.mode, c.index, 0.5f + 0.1f * i), c.frames[i]) << int(c.mode) << " at step " << i;
        }
    }
    EXPECT_EQ(at(Mode::Loop, 0, 0.4f), -1) << "before the first key";
    // A tiny delay over a long time stays a frame of the sequence.
    eng::SkeletonAnimationData::SequenceTimeline tl;
    tl.attachment = &four;
    tl.keys.push_back({0, Mode::Loop, 0, 1e-30f});
    const int f = tl.frameAt(1e30f);
    EXPECT_TRUE(f >= 0 && f < 4) << f;
}

}  // namespace
