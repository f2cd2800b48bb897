/*
 * Checks the data side of frame animation: how timing adds up, who owns the frames, and how
 * finished animations are stored by name. The tests cut small frames from one sheet, wrap them in
 * Animation objects and read back durations, loops and reference counts. Objects from create()
 * belong to the autorelease pool at first, so a test that calls drain() must give them another
 * owner beforehand. The cache test fills SpriteFrameCache first, because buildFromCache looks its
 * frames up there before it stores the result in AnimationCache.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/2d/Animation.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/Texture2D.h"
#include "engine/base/Log.h"
#include "support/SpritesFixture.h"

using eng::Animation;
using eng::AnimationCache;
using eng::AnimationFrame;
using eng::Rect;
using eng::SpriteFrame;
using spritetest::SpritesTest;

class AnimationTest : public SpritesTest {
protected:
    // A one-pixel cell at column x, so different x values give distinct frames of the same sheet.
    static SpriteFrame* frame(float x) { return SpriteFrame::create("atlas/icons_sheet.png", Rect(x, 0, 1, 1)); }
};

TEST_F(AnimationTest, DurationIsDelayUnitsTimesDelayPerUnit) {
    Animation* a = Animation::createWithSpriteFrames({frame(0), frame(1), frame(2)}, 0.1f);
    EXPECT_EQ(a->getFrames().size(), 3u);
    EXPECT_FLOAT_EQ(a->getTotalDelayUnits(), 3);
    EXPECT_FLOAT_EQ(a->getDuration(), 0.3f);
    EXPECT_EQ(a->getLoops(), 1u);
    EXPECT_FALSE(a->getRestoreOriginalFrame());

    // Frames may last several units.
    std::vector<AnimationFrame*> frames = {AnimationFrame::create(frame(0), 1), AnimationFrame::create(frame(1), 3)};
    // The units sum to 1 + 3 = 4, so a pass lasts 4 * 0.05 = 0.2 s; multiplying by the four loops
    // would give 0.8.
    Animation* b = Animation::create(frames, 0.05f, 4);
    EXPECT_FLOAT_EQ(b->getTotalDelayUnits(), 4);
    EXPECT_FLOAT_EQ(b->getDuration(), 0.2f);  // one pass; loops are the player's business
    EXPECT_EQ(b->getLoops(), 4u);

    // The appended frame lasts one unit, making 4 * 0.1 = 0.4 s, and with no rect given it covers
    // the whole 3x2 image.
    a->addSpriteFrameWithFile("red_3x2.png");
    EXPECT_FLOAT_EQ(a->getDuration(), 0.4f);
    EXPECT_EQ(a->getFrames().back()->getSpriteFrame()->getRect(), Rect(0, 0, 3, 2));

    // Nonsense timing counts as none; no loops counts as one.
    a->setDelayPerUnit(-1);
    EXPECT_EQ(a->getDuration(), 0);
    b->setLoops(0);
    EXPECT_EQ(b->getLoops(), 1u);
    // The -5 counts as 0, so the total is 0 + 3 and not -2; the change to a frame already in the
    // list shows in the animation's total.
    b->getFrames()[0]->setDelayUnits(-5);
    EXPECT_FLOAT_EQ(b->getTotalDelayUnits(), 3);
}

TEST_F(AnimationTest, NullFramesAreSkippedAndLogged) {
    eng::ScopedLogCapture log;
    // The null in the middle leaves no gap: the two real frames end up next to each other.
    Animation* a = Animation::createWithSpriteFrames({frame(0), nullptr, frame(1)}, 0.1f);
    EXPECT_EQ(a->getFrames().size(), 2u);
    a->addSpriteFrame(nullptr);
    EXPECT_EQ(a->getFrames().size(), 2u);
    EXPECT_EQ(AnimationFrame::create(nullptr, 1), nullptr);
    EXPECT_GE(log.errors(), 2u);
}

TEST_F(AnimationTest, OwnershipOfFramesAndClone) {
    SpriteFrame* f = frame(0);
    Animation* a = Animation::createWithSpriteFrames({f}, 0.1f);
    // Without this retain the drain would destroy the animation, and f with it.
    a->retain();
    drain();
    EXPECT_EQ(f->getReferenceCount(), 1u);  // through its AnimationFrame
    Animation* c = a->clone();
    c->setDelayPerUnit(1);
    // The clone has AnimationFrame objects of its own, so two units at 1 s make it last 2 s while
    // the source stays at 0.1 s.
    c->getFrames()[0]->setDelayUnits(2);
    EXPECT_FLOAT_EQ(a->getDuration(), 0.1f);  // the original is untouched
    EXPECT_FLOAT_EQ(c->getDuration(), 2);
    EXPECT_EQ(c->getFrames()[0]->getSpriteFrame(), f);  // sprite frames are shared
    // The animation is the only owner of these frames, so releasing the old list before retaining
    // the new one would free them.
    a->setFrames(a->getFrames());                       // re-setting its own list keeps the frames alive
    EXPECT_EQ(a->getFrames()[0]->getSpriteFrame(), f);
    a->release();
}

// How the game builds its frame animations: frames "<prefix>NN.png" from 01 until one is missing.
static bool buildFromCache(const std::string& prefix, const std::string& name, int count) {
    std::vector<SpriteFrame*> frames;
    // The bound is exclusive: a count of 99 tries 01 to 98 at most.
    for (int i = 1; i < count; ++i) {
        char buf[128];
        std::snprintf(buf, sizeof(buf), "%s%02d.png", prefix.c_str(), i);
        SpriteFrame* f = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(buf);
        if (!f) break;
        frames.push_back(f);
    }
    // Nothing is stored when the first frame is missing, so a later lookup of that name finds no
    // animation.
    if (frames.empty()) return false;
    AnimationCache::getInstance()->addAnimation(Animation::createWithSpriteFrames(frames, 0.1f, 1), name);
    return true;
}

TEST_F(AnimationTest, CacheByNameWithReplaceAndRemove) {
    AnimationCache* cache = AnimationCache::getInstance();
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    // The names run from 01 to 03, so the lookup of 04 ends the loop with three frames.
    for (int i = 1; i <= 3; ++i) frames->addSpriteFrame(frame((float)i), "fish_glow_0" + std::to_string(i) + ".png");

    ASSERT_TRUE(buildFromCache("fish_glow_", "ANI_GLOW", 99));
    Animation* glow = cache->getAnimation("ANI_GLOW");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->getFrames().size(), 3u);
    EXPECT_FLOAT_EQ(glow->getDuration(), 0.3f);
    EXPECT_FALSE(buildFromCache("no_such_", "ANI_NONE", 99));

    {
        eng::ScopedLogCapture log;
        EXPECT_EQ(cache->getAnimation("ANI_NONE"), nullptr);
        EXPECT_TRUE(log.contains("ANI_NONE"));
    }

    // The cache keeps what it is given past the frame; a new one under the name replaces it.
    drain();
    EXPECT_EQ(glow->getReferenceCount(), 1u);
    // This second reference keeps glow alive through the replacement, so its count can be seen to
    // fall from 2 to 1.
    glow->retain();
    cache->addAnimation(Animation::create(), "ANI_GLOW");
    EXPECT_NE(cache->getAnimation("ANI_GLOW"), glow);
    EXPECT_EQ(glow->getReferenceCount(), 1u);
    glow->release();
    cache->addAnimation(cache->getAnimation("ANI_GLOW"), "ANI_GLOW");  // same object again: kept
    ASSERT_NE(cache->getAnimation("ANI_GLOW"), nullptr);

    cache->removeAnimation("ANI_GLOW");
    cache->removeAnimation("ANI_GLOW");  // twice: no-op
    EXPECT_EQ(cache->getAnimation("ANI_GLOW"), nullptr);
    // A null animation adds no entry, and ANI_GLOW is already removed, so the count is zero.
    cache->addAnimation(nullptr, "ANI_NULL");
    EXPECT_EQ(cache->getAnimationCount(), 0u);
}
