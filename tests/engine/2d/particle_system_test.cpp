#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/2d/ParticleSystem.h"
#include "engine/2d/Texture2D.h"
#include "engine/base/Log.h"
#include "support/EngineTestSupport.h"

using eng::ParticleBatchNode;
using eng::ParticleSystem;
using eng::ParticleSystemQuad;
using eng::Vec2;

namespace {

class Particles : public engtest::SceneTest {
protected:
    Particles() : SceneTest("particles") {}
    // Each test reads its files afresh, so that what a file logs is seen where it is read.
    void SetUp() override {
        SceneTest::SetUp();
        ParticleSystem::purgeCache();
    }

    ParticleSystemQuad* add(const std::string& file, eng::Node* parent = nullptr) {
        ParticleSystemQuad* ps = ParticleSystemQuad::create(file);
        if (ps) (parent ? parent : scene)->addChild(ps);
        return ps;
    }
    static Vec2 worldOf(ParticleSystem* ps, size_t i) { return ps->convertToWorldSpace(ps->getParticlePosition(i)); }
};

}  // namespace

TEST_F(Particles, ReadsThePropertyList) {
    eng::ScopedLogCapture capture;
    ParticleSystemQuad* ps = add("burst.plist");
    ASSERT_NE(ps, nullptr);
    EXPECT_FLOAT_EQ(ps->getDuration(), 0.1f);
    EXPECT_EQ(ps->getTotalParticles(), 10);
    EXPECT_FLOAT_EQ(ps->getLife(), 0.5f);
    EXPECT_FLOAT_EQ(ps->getEmissionRate(), 20);  // maxParticles / lifespan
    EXPECT_EQ(ps->getPosition(), Vec2(30, 40));  // the source position places the emitter
    EXPECT_EQ(ps->getPositionType(), ParticleSystem::PositionType::FREE);
    EXPECT_EQ(ps->getEmitterMode(), ParticleSystem::Mode::GRAVITY);
    EXPECT_FLOAT_EQ(ps->getStartColor().g, 0.5f);
    EXPECT_FLOAT_EQ(ps->getEndSize(), 20);
    EXPECT_EQ(ps->getBlendFuncDestination(), 1);
    ASSERT_NE(ps->getTexture(), nullptr);
    EXPECT_EQ(ps->getTexture()->getPixelsWide(), 8);  // spark.png beside the plist
    EXPECT_TRUE(ps->isActive());
    EXPECT_FALSE(ps->isAutoRemoveOnFinish());
    EXPECT_EQ(capture.errors(), 0u);
    EXPECT_EQ(add("swirl.plist")->getEmitterMode(), ParticleSystem::Mode::RADIUS);
}

TEST_F(Particles, AutoRemoveComesTheFrameAfterTheLastParticleDied) {
    // 20 particles a second for 0.1 s: one on frame 3, one on frame 6; each lives 30 frames.
    eng::Node* holder = eng::Node::create();
    scene->addChild(holder);
    ParticleSystemQuad* ps = add("burst.plist", holder);
    ps->setAutoRemoveOnFinish(true);
    ps->retain();
    struct Step {
        int frame, count;
        bool active, attached;
    } steps[] = {{2, 0, true, true},   {3, 1, true, true},   {5, 1, true, true},   {6, 2, false, true},
                 {31, 2, false, true}, {32, 1, false, true}, {35, 0, false, true}, {36, 0, false, false}};
    for (const Step& s : steps) {
        frames(s.frame - frame);  // frames() counts in `frame`
        EXPECT_EQ(ps->getParticleCount(), s.count) << "frame " << s.frame;
        EXPECT_EQ(ps->isActive(), s.active) << "frame " << s.frame;
        EXPECT_EQ(ps->getParent() != nullptr, s.attached) << "frame " << s.frame;
    }
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    ps->release();

    // Without auto-remove a finished system stays where it is.
    ParticleSystemQuad* kept = add("burst.plist", holder);
    frames(60);
    EXPECT_EQ(kept->getParticleCount(), 0);
    EXPECT_EQ(kept->getParent(), holder);
}

TEST_F(Particles, EmissionFollowsTheRateAndTheCap) {
    ParticleSystemQuad* ps = add("trail.plist");
    frames(30);
    EXPECT_EQ(ps->getParticleCount(), 50);  // 100 a second for 0.5 s, none dead yet
    frames(90);
    EXPECT_LE(ps->getParticleCount(), 100);
    EXPECT_GE(ps->getParticleCount(), 98);
    EXPECT_TRUE(ps->isActive());  // duration -1: forever
}

TEST_F(Particles, SimulationIsRepeatableAndLeavesTheCRandomSequenceAlone) {
    std::srand(7);
    int expected = std::rand();
    std::srand(7);
    ParticleSystemQuad* a = add("noisy.plist");
    ParticleSystemQuad* b = add("noisy.plist");
    frames(90);
    EXPECT_EQ(std::rand(), expected);
    ASSERT_EQ(a->getParticleCount(), b->getParticleCount());
    ASSERT_GT(a->getParticleCount(), 10);
    for (int i = 0; i < a->getParticleCount(); ++i) {
        EXPECT_EQ(a->getParticlePosition(i), b->getParticlePosition(i)) << i;
    }
    // Different seeds, different particles.
    ParticleSystemQuad* c = add("noisy.plist");
    c->setRandomSeed(12345);
    frames(10);
    ParticleSystemQuad* d = add("noisy.plist");
    frames(10);
    EXPECT_NE(c->getParticlePosition(0), d->getParticlePosition(0));
}

TEST_F(Particles, StopLetsParticlesFinishAndResetStartsAgain) {
    ParticleSystemQuad* ps = add("trail.plist");
    frames(12);
    int count = ps->getParticleCount();
    EXPECT_EQ(count, 20);
    ps->stopSystem();
    EXPECT_FALSE(ps->isActive());
    frames(30);
    EXPECT_EQ(ps->getParticleCount(), count);  // none added, none dead yet
    frames(30);
    EXPECT_EQ(ps->getParticleCount(), 0);
    ps->resetSystem();
    EXPECT_TRUE(ps->isActive());
    frames(6);
    EXPECT_EQ(ps->getParticleCount(), 10);
    ps->resetSystem();
    EXPECT_EQ(ps->getParticleCount(), 0);
}

TEST_F(Particles, PositionTypeDecidesWhatParticlesFollow) {
    struct Case {
        ParticleSystem::PositionType type;
        float shiftWhenEmitterMoves, shiftWhenParentMoves;
    } cases[] = {
        {ParticleSystem::PositionType::FREE, 0, 0},
        {ParticleSystem::PositionType::RELATIVE, 0, 30},
        {ParticleSystem::PositionType::GROUPED, 50, 30},
    };
    for (const Case& c : cases) {
        eng::Node* parent = eng::Node::create();
        parent->setPosition(10, 20);
        scene->addChild(parent);
        ParticleSystemQuad* ps = add("trail.plist", parent);
        ps->setPositionType(c.type);
        ps->setPosition(100, 0);
        frames(1);
        ASSERT_GT(ps->getParticleCount(), 0);
        Vec2 start = worldOf(ps, 0);
        EXPECT_TRUE(start.fuzzyEquals(Vec2(110, 20), 1e-3)) << (int)c.type;
        ps->setPosition(150, 0);
        EXPECT_NEAR(worldOf(ps, 0).x - start.x, c.shiftWhenEmitterMoves, 1e-3) << (int)c.type;
        parent->setPosition(40, 20);
        EXPECT_NEAR(worldOf(ps, 0).x - start.x, c.shiftWhenEmitterMoves + c.shiftWhenParentMoves, 1e-3) << (int)c.type;
        // New particles are born at the emitter's new place.
        frames(1);
        Vec2 newest = worldOf(ps, ps->getParticleCount() - 1);
        EXPECT_TRUE(newest.fuzzyEquals(Vec2(190, 20), 1e-3)) << (int)c.type;
        parent->removeFromParent();
    }
}

TEST_F(Particles, ParticlesKeepWhatARendererNeeds) {
    ParticleSystemQuad* ps = add("trail.plist");
    ps->setSpeed(60);
    ps->setAngle(0);
    frames(30);
    const eng::Particle& oldest = ps->getParticles().front();
    // Emitted on frame 1 and aged 30 frames (0.5 s of its 1 s life).
    EXPECT_NEAR(oldest.size, 15, 1e-3);
    EXPECT_NEAR(oldest.color.a, 0.5f, 1e-3);
    EXPECT_NEAR(oldest.color.g, 0.75f, 1e-3);
    EXPECT_NEAR(ps->getParticlePosition(0).x, 30, 1e-3);
    EXPECT_NEAR(oldest.timeToLive, 0.5, 1e-5);

    ParticleSystemQuad* swirl = add("swirl.plist");
    frames(30);
    // Radius mode: 50 -> 0 over its life while turning 90 degrees a second.
    Vec2 p = swirl->getParticlePosition(0);
    EXPECT_NEAR(p.x, 25 * std::cos(3.14159265f / 4), 1e-2);
    EXPECT_NEAR(p.y, 25 * std::sin(3.14159265f / 4), 1e-2);
}

TEST_F(Particles, MissingOrBrokenFilesGiveNullAndALogLine) {
    for (const char* file : {"nothing.plist", "broken.plist", "notadict.plist"}) {
        eng::ScopedLogCapture capture;
        EXPECT_EQ(ParticleSystemQuad::create(file), nullptr) << file;
        EXPECT_EQ(ParticleSystem::create(file), nullptr) << file;
        EXPECT_TRUE(capture.contains(file)) << file;
        EXPECT_GE(capture.errors(), 1u);
        if (std::string(file) == "broken.plist") {
            EXPECT_TRUE(capture.contains("offset"));
        }
    }
}

TEST_F(Particles, OddContentDegradesGently) {
    eng::ScopedLogCapture capture;
    // No life: nothing is emitted, and the system still finishes and removes itself.
    ParticleSystemQuad* lifeless = add("lifeless.plist");
    ASSERT_NE(lifeless, nullptr);
    EXPECT_TRUE(capture.contains("lifeless.plist"));
    lifeless->setAutoRemoveOnFinish(true);
    lifeless->retain();
    frames(30);
    EXPECT_EQ(lifeless->getParticleCount(), 0);
    EXPECT_FALSE(lifeless->isActive());
    EXPECT_NE(lifeless->getParent(), nullptr);
    frames(1);
    EXPECT_EQ(lifeless->getParent(), nullptr);
    lifeless->release();

    // An image embedded in the plist is not decoded: the system runs without a texture.
    capture.sink().clear();
    ParticleSystemQuad* embedded = add("embedded.plist");
    ASSERT_NE(embedded, nullptr);
    EXPECT_EQ(embedded->getTexture(), nullptr);
    EXPECT_TRUE(capture.contains("not decoded"));
    frames(30);
    EXPECT_GT(embedded->getParticleCount(), 0);

    // An absurd particle count is capped instead of reserving gigabytes.
    capture.sink().clear();
    ParticleSystemQuad* huge = add("huge.plist");
    ASSERT_NE(huge, nullptr);
    EXPECT_TRUE(capture.contains("capped"));
    EXPECT_LE(huge->getTotalParticles(), 10000);
}

// A value that is no number (or a dict where a text belongs) reads as the default, with a line
// naming the file and the key.
TEST_F(Particles, ValuesOfTheWrongKindAreLoggedAndDefaulted) {
    eng::ScopedLogCapture capture;
    ParticleSystemQuad* ps = add("kinds.plist");
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->getTotalParticles(), 0);
    EXPECT_EQ(ps->getTexture(), nullptr);
    for (const char* key : {"maxParticles", "speed", "angle", "startColorRed", "textureFileName"}) {
        EXPECT_TRUE(capture.contains(std::string("kinds.plist: top level: \"") + key + "\"")) << key;
    }
}

// A file is read once: later systems of the same file (by any name of it) start from that
// parse and run as the first did; its doubts are logged the first time only. Forgetting the
// parses reads the file again.
TEST_F(Particles, SystemsOfOneFileShareOneParse) {
    eng::ScopedLogCapture capture;
    ParticleSystemQuad* first = add("kinds.plist");
    ASSERT_NE(first, nullptr);
    const size_t warned = capture.sink().count(eng::LogLevel::Warn);
    EXPECT_GT(warned, 0u);
    ParticleSystemQuad* again = add("kinds.plist");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(capture.sink().count(eng::LogLevel::Warn), warned);
    EXPECT_EQ(ParticleSystem::getCachedFileCount(), 1u);

    ParticleSystemQuad* a = add("burst.plist");
    ParticleSystemQuad* b = add("particles/burst.plist");  // the same file through the asset root
    EXPECT_EQ(ParticleSystem::getCachedFileCount(), 2u);
    EXPECT_EQ(b->getPosition(), a->getPosition());
    EXPECT_EQ(b->getTexture(), a->getTexture());
    EXPECT_EQ(b->getPlistFile(), "particles/burst.plist");
    b->setRandomSeed(7);
    a->setRandomSeed(7);
    frames(6);
    ASSERT_EQ(a->getParticleCount(), b->getParticleCount());
    ASSERT_GT(a->getParticleCount(), 0);
    EXPECT_EQ(a->getParticlePosition(0), b->getParticlePosition(0));
    EXPECT_FLOAT_EQ(a->getParticles()[0].size, b->getParticles()[0].size);

    ParticleSystem::purgeCache();
    EXPECT_EQ(ParticleSystem::getCachedFileCount(), 0u);
    capture.sink().clear();
    ASSERT_NE(add("kinds.plist"), nullptr);
    EXPECT_EQ(capture.sink().count(eng::LogLevel::Warn), warned);
}

TEST_F(Particles, BatchNodeTakesSystemsOnly) {
    ParticleBatchNode* batch = ParticleBatchNode::create("trail.plist", 500);
    ASSERT_NE(batch, nullptr);
    ASSERT_NE(batch->getTexture(), nullptr);
    EXPECT_EQ(batch->getTexture()->getPixelsWide(), 4);  // trail's bubble.png
    EXPECT_EQ(batch->getCapacity(), 500);
    scene->addChild(batch, 9);

    ParticleSystemQuad* trail = ParticleSystemQuad::create("trail.plist");
    batch->addChild(trail);
    EXPECT_EQ(trail->getParent(), batch);
    eng::ScopedLogCapture capture;
    batch->addChild(eng::Node::create(), 1, 7);
    EXPECT_EQ(batch->getChildrenCount(), 1u);
    EXPECT_TRUE(capture.contains("only particle systems"));

    // A one-shot in a batch removes itself from the batch when done.
    ParticleSystemQuad* burst = ParticleSystemQuad::create("burst.plist");
    burst->setAutoRemoveOnFinish(true);
    batch->addChild(burst, 2);
    EXPECT_TRUE(capture.contains("another texture"));
    EXPECT_EQ(batch->getChildrenCount(), 2u);
    frames(36);
    EXPECT_EQ(batch->getChildrenCount(), 1u);
    EXPECT_GT(trail->getParticleCount(), 0);

    ParticleBatchNode* byImage = ParticleBatchNode::create("spark.png");
    ASSERT_NE(byImage, nullptr);
    EXPECT_EQ(byImage->getTexture()->getPixelsWide(), 8);
}
