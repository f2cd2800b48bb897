/*
 * Checks what a sprite shows and how large it is when built from an image file, a part of one, a
 * frame or a frame name. File names go through the texture cache and frame names through the frame
 * cache. The resulting texture, rectangle, offset and untrimmed size then decide content size,
 * bounding box and draw rectangle. The last test follows the references from sprite to frame to
 * texture, where retain() must come before drain().
 */
#include <gtest/gtest.h>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/Texture2D.h"
#include "engine/base/Log.h"
#include "support/SpritesFixture.h"

using eng::Rect;
using eng::ScopedLogCapture;
using eng::Size;
using eng::Sprite;
using eng::SpriteFrame;
using eng::Vec2;
using spritetest::SpritesTest;

class SpriteTest : public SpritesTest {};

TEST_F(SpriteTest, ContentSizeIsTheImagesOwnSize) {
    struct Case {
        const char* file;
        Size size;
    } cases[] = {{"red_3x2.png", {3, 2}}, {"colour_7x5.jpg", {7, 5}}, {"gray_4x3.jpg", {4, 3}}};
    for (const Case& c : cases) {
        Sprite* s = Sprite::create(c.file);
        ASSERT_NE(s, nullptr) << c.file;
        EXPECT_EQ(s->getContentSize(), c.size) << c.file;
        EXPECT_EQ(s->getTextureRect(), Rect(Vec2::ZERO, c.size)) << c.file;
        EXPECT_EQ(s->getAnchorPoint(), Vec2::ANCHOR_MIDDLE) << c.file;
    }
    // A part of the image.
    Sprite* part = Sprite::create("colour_7x5.jpg", Rect(1, 1, 2, 3));
    EXPECT_EQ(part->getContentSize(), Size(2, 3));
    // The bounding box follows from the size and the centred anchor.
    Sprite* s = Sprite::create("red_3x2.png");
    s->setPosition(10, 10);
    // Half the size lies on either side of the position: 10 - 3 / 2 = 8.5 and 10 - 2 / 2 = 9.
    EXPECT_EQ(s->getBoundingBox(), Rect(8.5f, 9, 3, 2));
}

TEST_F(SpriteTest, MissingAssetsGiveAUsableEmptySpriteAndALogLine) {
    {
        // The inner blocks end one capture before the next begins, so the two failures cannot
        // satisfy each other's log checks.
        ScopedLogCapture log;
        Sprite* s = Sprite::create("imgs/none.png");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getContentSize(), Size::ZERO);
        // A missing file still yields a texture object, one that reports itself invalid. A missing
        // frame, checked below, leaves the texture null, so code using getTexture() has to handle
        // both.
        ASSERT_NE(s->getTexture(), nullptr);
        EXPECT_FALSE(s->getTexture()->isValid());
        EXPECT_TRUE(log.contains("imgs/none.png"));
        s->setScale(2);  // and it behaves as a node
        EXPECT_EQ(s->getBoundingBox().size, Size::ZERO);
    }
    {
        ScopedLogCapture log;
        Sprite* s = Sprite::createWithSpriteFrameName("no_frame.png");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getContentSize(), Size::ZERO);
        EXPECT_EQ(s->getTexture(), nullptr);
        EXPECT_EQ(s->getSpriteFrame(), nullptr);
        EXPECT_TRUE(log.contains("no_frame.png"));
        EXPECT_GE(log.errors(), 1u);
    }
    // A null frame is accepted too and gives a sprite of zero size instead of a null pointer.
    Sprite* s = Sprite::createWithSpriteFrame(nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size::ZERO);
}

// A subclass whose create refuses to build when its frame is missing, as game sprites do.
class FishLike : public Sprite {
public:
    static FishLike* create(const std::string& frameName) {
        auto* f = new FishLike();
        // The base init returns false for a missing frame, although Sprite's own create still
        // hands out an empty sprite. A subclass has to test this result to refuse.
        if (!f->initWithSpriteFrameName(frameName)) {
            // Plain delete is right here because the object has not been given to the autorelease
            // pool yet. Deleting it after autorelease() would leave the pool with a dangling
            // pointer.
            delete f;
            return nullptr;
        }
        f->autorelease();
        return f;
    }
};

TEST_F(SpriteTest, InitReportsMissingAssetsSoSubclassesCanRefuse) {
    ScopedLogCapture log;
    EXPECT_EQ(FishLike::create("missing_fish.png"), nullptr);
    // Registers a frame by hand, so the second create finds its name where the first one failed.
    eng::SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create("red_3x2.png", Rect(0, 0, 3, 2)),
                                                         "fish_01.png");
    FishLike* fish = FishLike::create("fish_01.png");
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(fish->getContentSize(), Size(3, 2));
}

TEST_F(SpriteTest, SetTextureShowsTheWholeNewImage) {
    Sprite* s = Sprite::create("red_3x2.png");
    s->setTexture("colour_7x5.jpg");
    EXPECT_EQ(s->getContentSize(), Size(7, 5));
    // The sprite uses the cached texture object itself, so asking the cache for the same file
    // gives the same pointer.
    EXPECT_EQ(s->getTexture(), eng::TextureCache::getInstance()->addImage("colour_7x5.jpg"));
    // Choosing a part of the texture also resizes the sprite; the content size does not stay at
    // that of the image.
    s->setTextureRect(Rect(0, 0, 4, 4));
    EXPECT_EQ(s->getContentSize(), Size(4, 4));
    // The cast selects the texture overload, as a bare nullptr could also be taken for a file
    // name.
    s->setTexture(static_cast<eng::Texture2D*>(nullptr));
    EXPECT_EQ(s->getContentSize(), Size::ZERO);
    EXPECT_EQ(s->getSpriteFrame(), nullptr);
}

TEST_F(SpriteTest, TrimmedFrameTakesItsOriginalSizeAndOffset) {
    eng::Texture2D* tex = eng::TextureCache::getInstance()->addImage("atlas/icons_sheet.png");
    // A 2 x 3 rect trimmed out of a 6 x 5 image, its centre 1 right and 1 down of the image's.
    SpriteFrame* frame = SpriteFrame::createWithTexture(tex, Rect(4, 0, 2, 3), true, Vec2(1, -1), Size(6, 5));
    Sprite* s = Sprite::createWithSpriteFrame(frame);
    EXPECT_EQ(s->getContentSize(), Size(6, 5));
    EXPECT_EQ(s->getTextureRect(), Rect(4, 0, 2, 3));
    EXPECT_TRUE(s->isTextureRectRotated());
    // Lower left corner of the trimmed part within the untrimmed box: x = (6 - 2) / 2 + 1 = 3 and
    // y = (5 - 3) / 2 - 1 = 0.
    EXPECT_EQ(s->getOffsetPosition(), Vec2(3, 0));
    EXPECT_EQ(s->getDrawRect(), Rect(3, 0, 2, 3));
    s->setFlippedX(true);
    // Flipping mirrors the margins inside the 6 wide box, so the part moves to 6 - 3 - 2 = 1 and
    // keeps its size.
    EXPECT_EQ(s->getDrawRect(), Rect(1, 0, 2, 3));
    s->setFlippedY(true);
    // The same vertically in the 5 high box: 5 - 0 - 3 = 2.
    EXPECT_EQ(s->getDrawRect(), Rect(1, 2, 2, 3));
    EXPECT_TRUE(s->isFlippedX());
    EXPECT_EQ(s->getContentSize(), Size(6, 5));  // flipping changes no geometry
    EXPECT_EQ(frame->getRegionInTexture(), Rect(4, 0, 3, 2));
}

TEST_F(SpriteTest, FrameDisplayedAndTheFrameOfATextureDisplay) {
    SpriteFrame* a = SpriteFrame::create("atlas/icons_sheet.png", Rect(0, 0, 4, 3));
    SpriteFrame* b = SpriteFrame::create("atlas/icons_sheet.png", Rect(4, 0, 2, 3));
    Sprite* s = Sprite::createWithSpriteFrame(a);
    EXPECT_EQ(s->getSpriteFrame(), a);
    EXPECT_TRUE(s->isFrameDisplayed(a));
    // Both frames share one texture, so the rectangle has to be compared as well.
    EXPECT_FALSE(s->isFrameDisplayed(b));
    EXPECT_FALSE(s->isFrameDisplayed(nullptr));
    s->setSpriteFrame(b);
    EXPECT_EQ(s->getSpriteFrame(), b);
    EXPECT_EQ(s->getContentSize(), Size(2, 3));
    EXPECT_TRUE(s->isFrameDisplayed(b));
    // A frame equal in texture and rectangle counts as displayed.
    EXPECT_TRUE(s->isFrameDisplayed(b->clone()));

    // Unknown frame names change nothing.
    {
        ScopedLogCapture log;
        s->setSpriteFrame("nope.png");
        EXPECT_EQ(s->getSpriteFrame(), b);
        EXPECT_TRUE(log.contains("nope.png"));
    }

    // A sprite made from a file describes its display as a frame, which can be shown elsewhere.
    Sprite* fromFile = Sprite::create("red_3x2.png");
    SpriteFrame* described = fromFile->getSpriteFrame();
    ASSERT_NE(described, nullptr);
    EXPECT_EQ(described, fromFile->getSpriteFrame());  // kept, not remade on every call
    EXPECT_EQ(described->getRect(), Rect(0, 0, 3, 2));
    EXPECT_TRUE(fromFile->isFrameDisplayed(described));
    // The frame brings its texture along, so this sprite switches from the atlas sheet to the
    // other sprite's image.
    s->setSpriteFrame(described);
    EXPECT_EQ(s->getContentSize(), Size(3, 2));
    EXPECT_EQ(s->getTexture(), fromFile->getTexture());
}

TEST_F(SpriteTest, SpriteOwnsItsFrameAndTexture) {
    SpriteFrame* frame = SpriteFrame::create("red_3x2.png", Rect(0, 0, 3, 2));
    Sprite* s = Sprite::createWithSpriteFrame(frame);
    s->retain();
    drain();  // the frame now lives only through the sprite
    // The pool's reference is gone, and the one left belongs to the sprite.
    EXPECT_EQ(frame->getReferenceCount(), 1u);
    EXPECT_EQ(s->getSpriteFrame()->getRect(), Rect(0, 0, 3, 2));
    // Re-setting the frame the sprite alone holds must not free it mid-call.
    s->setSpriteFrame(s->getSpriteFrame());
    EXPECT_EQ(s->getSpriteFrame(), frame);
    // Drops the last reference to the sprite, which lets go of its frame, which in turn lets go of
    // the texture. The cache is then the sole holder, and one texture counts as unused.
    s->release();
    EXPECT_EQ(eng::TextureCache::getInstance()->removeUnusedTextures(), 1u);
}
