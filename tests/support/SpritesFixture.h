#pragma once
// Shared fixture: the asset root is tests/fixtures, with "sprites" as the only search path;
// every cache starts and ends empty.

#include <gtest/gtest.h>

#include <string>

#include "engine/2d/Animation.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TextureCache.h"
#include "engine/base/Director.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "support/EngineTestSupport.h"

namespace spritetest {

class SpritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::getInstance()->reset();
        engtest::useAssets(STABLEMATE_FIXTURES_DIR, {"sprites"});
        clearCaches();
    }
    void TearDown() override {
        eng::Director::getInstance()->reset();
        clearCaches();
        eng::FileUtils::getInstance()->reset();
    }
    static void clearCaches() {
        eng::AutoreleasePool::getInstance()->clear();
        eng::AnimationCache::getInstance()->removeAllAnimations();
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        eng::TextureCache::getInstance()->removeAllTextures();
    }
    // Ends the frame: what only the pool held is released.
    static void drain() { eng::AutoreleasePool::getInstance()->clear(); }
    static std::string fixture(const std::string& rel) { return engtest::fixturePath("sprites/" + rel); }
};

}  // namespace spritetest
