/*
 * Checks that the texture cache gives one shared object per resolved path, and how entries leave
 * it. Failed loads are cached as well, as invalid textures of zero size, so callers get an object
 * rather than null. Textures leave by key, by object, all together or when nobody else holds them;
 * the last depends on draining the autorelease pool first.
 */
#include <gtest/gtest.h>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/Texture2D.h"
#include "engine/base/Log.h"
#include "engine/platform/Image.h"
#include "support/SpritesFixture.h"

using eng::ScopedLogCapture;
using eng::Texture2D;
using eng::TextureCache;
using spritetest::SpritesTest;

class TextureCacheTest : public SpritesTest {
protected:
    TextureCache* cache() { return TextureCache::getInstance(); }
};

TEST_F(TextureCacheTest, SameResolvedPathGivesTheSameTexture) {
    // The three spellings (through the search path, from the root and absolute) lead to one file,
    // so a single texture is stored.
    Texture2D* viaSearchPath = cache()->addImage("red_3x2.png");
    Texture2D* viaRoot = cache()->addImage("sprites/red_3x2.png");
    Texture2D* viaAbsolute = cache()->addImage(fixture("red_3x2.png"));
    EXPECT_EQ(viaSearchPath, viaRoot);
    EXPECT_EQ(viaSearchPath, viaAbsolute);
    EXPECT_EQ(cache()->getTextureCount(), 1u);
    EXPECT_EQ(viaSearchPath->getPath(), fixture("red_3x2.png"));
    EXPECT_EQ(viaSearchPath->getPixelsWide(), 3);
    EXPECT_EQ(viaSearchPath->getPixelsHigh(), 2);
    EXPECT_TRUE(viaSearchPath->isValid());
    // Lookups resolve their key just as loading does, so the short name and the absolute path both
    // find the entry.
    EXPECT_EQ(cache()->getTextureForKey("red_3x2.png"), viaSearchPath);
    EXPECT_EQ(cache()->getTextureForKey(fixture("red_3x2.png")), viaSearchPath);

    // A different file of the same base name is a different texture.
    Texture2D* other = cache()->addImage("atlas/icons_sheet.png");
    EXPECT_NE(other, cache()->addImage("icons_sheet.png"));
}

TEST_F(TextureCacheTest, MissingOrBrokenImagesGiveALoggedZeroSizeTexture) {
    for (const char* file : {"nowhere.png", "not_an_image.png", "truncated.png", "../outside.png", ""}) {
        ScopedLogCapture log;
        Texture2D* t = cache()->addImage(file);
        ASSERT_NE(t, nullptr) << file;
        EXPECT_FALSE(t->isValid()) << file;
        EXPECT_EQ(t->getPixelsWide(), 0) << file;
        EXPECT_EQ(t->getContentSize(), eng::Size::ZERO) << file;
        // The log must quote the name as it was asked for.
        EXPECT_TRUE(log.contains(std::string("'") + file + "'")) << file;
        EXPECT_GE(log.errors(), 1u) << file;

        // Asked again: the same object, without another line from the cache.
        log.sink().clear();
        EXPECT_EQ(cache()->addImage(file), t) << file;
        // Other parts may log again; the check bars lines tagged by the cache itself.
        for (const auto& line : log.sink().lines()) EXPECT_NE(line.tag, "TextureCache") << file;
    }
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsTexturesHeldBySpritesAndFrames) {
    Texture2D* bySprite = cache()->addImage("red_3x2.png");
    Texture2D* byFrame = cache()->addImage("colour_7x5.jpg");
    Texture2D* unused = cache()->addImage("gray_4x3.jpg");
    Texture2D* missing = cache()->addImage("missing.png");
    (void)unused;
    (void)missing;

    eng::Sprite* sprite = eng::Sprite::create("red_3x2.png");
    sprite->retain();
    eng::SpriteFrame* frame = eng::SpriteFrame::createWithTexture(byFrame, eng::Rect(0, 0, 2, 2));
    frame->retain();
    // Drops the pool's references. The sprite and the frame survive through the retain() calls
    // above and keep their textures in use.
    drain();

    // The two are the gray image and the empty texture of the missing file. Their pointers must
    // not be used after this call.
    EXPECT_EQ(cache()->removeUnusedTextures(), 2u);
    EXPECT_EQ(cache()->getTextureCount(), 2u);
    EXPECT_EQ(cache()->getTextureForKey("red_3x2.png"), bySprite);
    EXPECT_EQ(cache()->getTextureForKey("colour_7x5.jpg"), byFrame);
    EXPECT_EQ(cache()->getTextureForKey("gray_4x3.jpg"), nullptr);
    EXPECT_EQ(cache()->getTextureForKey("missing.png"), nullptr);

    sprite->release();
    frame->release();
    // With the sprite and the frame released, the two remaining textures have lost their outside
    // holders and go as well.
    EXPECT_EQ(cache()->removeUnusedTextures(), 2u);
    EXPECT_EQ(cache()->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, RemovalByKeyOrObjectLeavesHoldersAValidTexture) {
    Texture2D* t = cache()->addImage("red_3x2.png");
    // This reference keeps the texture alive once the cache entry is gone, which makes reading its
    // width below valid.
    t->retain();
    cache()->removeTextureForKey("red_3x2.png");
    EXPECT_EQ(cache()->getTextureForKey("red_3x2.png"), nullptr);
    EXPECT_EQ(t->getPixelsWide(), 3);  // still alive for its holder
    // The key is free again, so the file can be added anew while the earlier texture is still
    // held.
    Texture2D* again = cache()->addImage("red_3x2.png");
    EXPECT_NE(again, nullptr);
    cache()->removeTexture(again);
    cache()->removeTextureForKey("never-added.png");  // no-op
    EXPECT_EQ(cache()->getTextureCount(), 0u);
    t->release();

    cache()->addImage("red_3x2.png");
    cache()->addImage("gray_4x3.jpg");
    cache()->removeAllTextures();
    EXPECT_EQ(cache()->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, TexturesFromDecodedImagesAndSamplingParameters) {
    auto* img = new eng::Image();
    ASSERT_TRUE(img->initWithImageFile("palette_2x2.png"));
    Texture2D* t = cache()->addImage(img, "generated:palette");
    // Gives up the reference that came with new. The pixel data must stay reachable through the
    // texture, which the checks below rely on.
    img->release();  // the texture keeps it
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelsWide(), 2);
    ASSERT_NE(t->getImage(), nullptr);
    // 2 x 2 pixels at 4 bytes each make 16, so the palette image has been expanded to four
    // channels.
    EXPECT_EQ(t->getImage()->getDataLen(), 16u);
    EXPECT_EQ(cache()->getTextureForKey("generated:palette"), t);

    eng::Image empty;
    // An image without decoded data gives null here, unlike adding by file name, where a failure
    // gives an invalid texture. Callers of this overload have to test for null.
    EXPECT_EQ(cache()->addImage(&empty, "empty"), nullptr);

    // Smoothing is on by default. The two setters switch the filters back and forth on the same
    // texture, so the change reaches whoever shares it.
    EXPECT_TRUE(t->isAntialiased());
    t->setAliasTexParameters();
    EXPECT_FALSE(t->isAntialiased());
    EXPECT_EQ(t->getTexParameters().minFilter, Texture2D::Filter::NEAREST);
    t->setAntiAliasTexParameters();
    EXPECT_TRUE(t->isAntialiased());
}
