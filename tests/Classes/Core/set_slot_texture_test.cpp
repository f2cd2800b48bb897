// Swapping one image on a skeleton.

#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/Core/services_fixture.h"
#include "Core/GTools.h"
#include "Core/SetSlotTexture.h"
#include "engine/2d/Texture2D.h"
#include "engine/2d/TextureCache.h"
#include "engine/spine/SkeletonAnimation.h"

namespace {

// Swaps the picture behind one attachment of a skeleton and checks what changes and what stays:
// the texture and its coordinates are replaced, while the corner offsets remain. Each test works
// on a skeleton created anew from the fixture files. Expected textures are fetched through the
// shared TextureCache, so the comparisons are between pointers: one image file has to give one
// texture object.
class SlotTextureTest : public servicestest::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        useAssets(STABLEMATE_FIXTURES_DIR "/fsvc");
        skeleton = eng::SkeletonAnimation::createWithJsonFile("skeleton/fsvc_horse.json", "skeleton/fsvc_horse.atlas");
        ASSERT_NE(skeleton, nullptr);
        // The reference keeps the raw pointer valid for the whole test, even if an autorelease
        // pool is drained in between.
        keep.reset(skeleton);
    }
    eng::SkeletonAnimation* skeleton = nullptr;
    eng::RefPtr<eng::SkeletonAnimation> keep;
};

TEST_F(SlotTextureTest, RegionDrawsTheWholeImageOverTheSameArea) {
    eng::Attachment* saddle = skeleton->getAttachment("saddle", "saddle");
    ASSERT_NE(saddle, nullptr);
    // Copied by value, because the swap works on this same attachment object; a pointer to offset
    // would compare the array with itself.
    std::vector<float> before(saddle->offset, saddle->offset + 8);
    eng::Texture2D* atlasTexture = saddle->getTexture();

    ASSERT_TRUE(SetSlotTexture(skeleton, "saddle", "saddle", "imgs/fsvc_saddle.png"));
    eng::Texture2D* image = eng::TextureCache::getInstance()->addImage("imgs/fsvc_saddle.png");
    EXPECT_EQ(saddle->getTexture(), image);
    EXPECT_NE(saddle->getTexture(), atlasTexture);
    EXPECT_EQ(std::vector<float>(saddle->offset, saddle->offset + 8), before);  // geometry kept
    // The bounds start at the wrong ends so that the corners have to move them. Four u,v pairs are
    // read, the last at indexes 6 and 7, and only a quad spanning the full image ends at exactly 0
    // and 1. The order of the corners is not checked, only their extent.
    float minU = 1, maxU = 0, minV = 1, maxV = 0;
    for (int i = 0; i < 4; ++i) {
        minU = std::min(minU, saddle->uvs[2 * i]);
        maxU = std::max(maxU, saddle->uvs[2 * i]);
        minV = std::min(minV, saddle->uvs[2 * i + 1]);
        maxV = std::max(maxV, saddle->uvs[2 * i + 1]);
    }
    EXPECT_EQ(minU, 0.f);
    EXPECT_EQ(maxU, 1.f);
    EXPECT_EQ(minV, 0.f);
    EXPECT_EQ(maxV, 1.f);

    // The same file gives the same texture on a second swap.
    ASSERT_TRUE(SetSlotTexture(skeleton, "body", "body", "imgs/fsvc_saddle.png"));
    EXPECT_EQ(skeleton->getAttachment("body", "body")->getTexture(), image);
}

TEST_F(SlotTextureTest, UnknownNamesAndOtherKindsChangeNothing) {
    eng::Attachment* saddle = skeleton->getAttachment("saddle", "saddle");
    eng::Texture2D* atlasTexture = saddle->getTexture();
    EXPECT_FALSE(SetSlotTexture(skeleton, "nope", "saddle", "imgs/fsvc_saddle.png"));
    EXPECT_FALSE(SetSlotTexture(skeleton, "saddle", "nope", "imgs/fsvc_saddle.png"));
    // Both names exist here, but the attachment is of a kind that takes no image, so the call
    // fails just as it does for an unknown name.
    EXPECT_FALSE(SetSlotTexture(skeleton, "box", "box", "imgs/fsvc_saddle.png"));
    EXPECT_FALSE(SetSlotTexture(nullptr, "saddle", "saddle", "imgs/fsvc_saddle.png"));
    EXPECT_EQ(saddle->getTexture(), atlasTexture);
    // The image was loaded all the same.
    EXPECT_NE(eng::TextureCache::getInstance()->getTextureForKey("imgs/fsvc_saddle.png"), nullptr);
}

TEST_F(SlotTextureTest, ChangeAttachmentGoesThroughIt) {
    // The null skeleton has no result to check; the call only has to return without crashing.
    GTools::getInstance()->changeAttachment(nullptr, "saddle", "saddle", "imgs/fsvc_saddle.png");
    GTools::getInstance()->changeAttachment(skeleton, "saddle", "saddle", "imgs/fsvc_saddle.png");
    EXPECT_EQ(skeleton->getAttachment("saddle", "saddle")->getTexture(),
              eng::TextureCache::getInstance()->addImage("imgs/fsvc_saddle.png"));
}

}  // namespace
