/*
 * Checks how a skeleton's slots resolve through skins, take colours, follow bones and are drawn,
 * using the fixture's horse and box files. Tests build their own nodes, which the fixture puts in
 * the running scene, so frames(n) moves them on by n/60 s; setup values are read straight after
 * creation, before a frame has run. Slot and attachment pointers are kept across later calls and
 * read again, so those calls must change the objects in place. Several rejected calls run under a
 * log capture, which must then hold the unknown name.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/2d/Texture2D.h"
#include "spine_fixture.h"

using namespace spinetest;
using eng::Color4F;

class SpineSlots : public SpineTest {};

TEST_F(SpineSlots, AttachmentLookupTriesTheSkinThenTheDefaultSkin) {
    auto* h = horse();
    EXPECT_EQ(h->getSkin(), nullptr);
    // With no skin set the lookup goes to the default skin; the arguments are the slot, then the
    // attachment name.
    EXPECT_EQ(h->getAttachment("body", "body")->region.name, "body");
    // The hat exists only in "brown": no attachment yet, though the slot keeps its setup key.
    eng::Slot* hat = h->findSlot("hat");
    EXPECT_EQ(hat->getAttachment(), nullptr);
    EXPECT_EQ(hat->getAttachmentName(), "hat");
    EXPECT_EQ(h->getAttachment("hat", "hat"), nullptr);

    // Switching skins refills the slots at once, without a frame: the body turns brown and the
    // hat, so far only a name, gets its attachment.
    ASSERT_TRUE(h->setSkin("brown"));
    EXPECT_EQ(h->getAttachment("body", "body")->region.name, "body_brown");
    EXPECT_EQ(h->getAttachment("shadow", "shadow")->region.name, "shadow");  // from the default skin
    EXPECT_EQ(h->findSlot("body")->getAttachment()->region.name, "body_brown");
    ASSERT_NE(hat->getAttachment(), nullptr);

    eng::ScopedLogCapture capture;
    EXPECT_FALSE(h->setSkin("spotted"));
    EXPECT_TRUE(capture.contains("spotted"));
    // The rejected name must not clear the skin: brown stays current.
    EXPECT_EQ(h->getSkin()->getName(), "brown");

    ASSERT_TRUE(h->setSkin(""));
    EXPECT_EQ(h->findSlot("body")->getAttachment()->region.name, "body");
    EXPECT_EQ(h->getAttachment("nope", "body"), nullptr);
    EXPECT_EQ(h->getAttachment("body", "nope"), nullptr);

    auto* b = box();
    ASSERT_TRUE(b->setSkin("skins1"));
    EXPECT_EQ(b->findSlot("box")->getAttachment()->region.name, "box_blue");
}

TEST_F(SpineSlots, SetAttachmentByNameOrNone) {
    auto* h = horse();
    eng::Slot* dirt = h->findSlot("dirt");
    EXPECT_EQ(dirt->getAttachment(), nullptr);
    EXPECT_TRUE(h->setAttachment("dirt", "dirt_1"));
    ASSERT_NE(dirt->getAttachment(), nullptr);
    EXPECT_EQ(dirt->getAttachmentName(), "dirt_1");
    // Null empties the slot and counts as success; false is for names that are not found.
    EXPECT_TRUE(h->setAttachment("dirt", nullptr));
    EXPECT_EQ(dirt->getAttachment(), nullptr);
    EXPECT_TRUE(h->setAttachment("dirt", "dirt_1"));
    EXPECT_TRUE(h->setAttachment("dirt", ""));
    EXPECT_EQ(dirt->getAttachment(), nullptr);
    EXPECT_EQ(dirt->getAttachmentName(), "");

    // Filled again first, so that the two rejected calls below have a value they could spoil.
    h->setAttachment("dirt", "dirt_1");
    eng::ScopedLogCapture capture;
    EXPECT_FALSE(h->setAttachment("dirt", "dirt_9"));
    EXPECT_FALSE(h->setAttachment("mane", "dirt_1"));
    EXPECT_TRUE(capture.contains("dirt_9"));
    EXPECT_TRUE(capture.contains("mane"));
    EXPECT_EQ(dirt->getAttachmentName(), "dirt_1");  // unchanged
}

TEST_F(SpineSlots, SlotColourAndAlpha) {
    auto* h = horse();
    Color4F saddle = h->getSlotColor("saddle");
    // Channels are bytes over 255: 128 gives about 0.502, and the lid's 204 gives 0.8.
    EXPECT_FLOAT_EQ(saddle.a, 128.0f / 255);
    EXPECT_FLOAT_EQ(saddle.r, 1);
    EXPECT_FLOAT_EQ(box()->getSlotColor("lid").a, 204.0f / 255);

    EXPECT_TRUE(h->setSlotColor("saddle", Color4F(0.5f, 0.25f, 1, 1)));
    EXPECT_FLOAT_EQ(h->getSlotColor("saddle").g, 0.25f);
    h->findSlot("saddle")->setAlpha(0);
    EXPECT_FLOAT_EQ(h->getSlotColor("saddle").a, 0);
    EXPECT_FLOAT_EQ(h->getSlotColor("saddle").r, 0.5f);

    eng::ScopedLogCapture capture;
    EXPECT_FALSE(h->setSlotColor("mane", Color4F()));
    EXPECT_TRUE(capture.contains("mane"));
    // An unknown slot still reads as a colour with alpha 1, so this value does not prove that the
    // slot exists.
    EXPECT_FLOAT_EQ(h->getSlotColor("mane").a, 1);

    // Code-set colours stay while the playing animation does not key the slot.
    h->setAnimation(0, "run", true);
    frames(20);
    EXPECT_FLOAT_EQ(h->getSlotColor("saddle").a, 0);
}

TEST_F(SpineSlots, SlotTimelinesOwnTheSlotsTheyKey) {
    auto* h = horse();
    h->setAnimation(0, "blink", false);
    // 5/60 s is about 0.083 s, one step short of the attachment key; the sixth step reaches 0.1 s
    // and must already apply it.
    frames(5);
    // Stepped first key: red, transparent, until 0.2 s; the attachment key comes at 0.1 s.
    EXPECT_FLOAT_EQ(h->getSlotColor("saddle").r, 1);
    EXPECT_FLOAT_EQ(h->getSlotColor("saddle").a, 0);
    EXPECT_EQ(h->findSlot("dirt")->getAttachment(), nullptr);
    frames(1);
    EXPECT_EQ(h->findSlot("dirt")->getAttachmentName(), "dirt_1");
    ASSERT_NE(h->findSlot("dirt")->getAttachment(), nullptr);
    // Twelve steps make 0.2 s, where the second colour key takes over in one jump, from
    // transparent red to opaque green.
    frames(6);
    Color4F c = h->getSlotColor("saddle");
    EXPECT_FLOAT_EQ(c.r, 0);
    EXPECT_FLOAT_EQ(c.g, 1);
    EXPECT_FLOAT_EQ(c.a, 1);

    auto* b = box();
    b->setAnimation(0, "baohe04", false);
    frames(6);  // 0.1 of 0.25 s: alpha linear from 1 to 0
    EXPECT_NEAR(b->getSlotColor("box").a, 0.6f, 1e-3);
}

TEST_F(SpineSlots, BonesGiveSlotPositionsInTheSetupAndAnimatedPose) {
    struct Case {
        float scale;
        eng::Vec2 body, head;
    } cases[] = {{1, {10, 50}, {10, 90}}, {0.5f, {5, 25}, {5, 45}}};
    // The load scale multiplies bone positions but not rotations: at 0.5 the body moves from (10,
    // 50) to (5, 25) and still points at 90 degrees.
    for (const Case& c : cases) {
        auto* h = horse(c.scale);
        EXPECT_TRUE(h->getBoneWorldPosition("body").fuzzyEquals(c.body, 1e-4)) << c.scale;
        EXPECT_TRUE(h->getBoneWorldPosition("head").fuzzyEquals(c.head, 1e-4)) << c.scale;
        // A slot's position is that of its bone, so it can be read even while the slot shows
        // nothing, as the hat does without a skin.
        EXPECT_TRUE(h->getSlotWorldPosition("hat").fuzzyEquals(c.head, 1e-4)) << c.scale;
        EXPECT_NEAR(h->findBone("head")->getWorldRotationX(), 0, 1e-3);
        EXPECT_NEAR(h->findBone("body")->getWorldRotationX(), 90, 1e-3);
    }
    auto* h = horse();
    // A missing bone reads as (0, 0), like a bone at the origin; findBone tells the two apart.
    EXPECT_EQ(h->getBoneWorldPosition("tail"), eng::Vec2());
    EXPECT_EQ(h->findBone("tail"), nullptr);
    h->setPosition(100, 100);
    // Positions are in the node's own space, so its (100, 100) comes in only with the conversion:
    // (10, 90) becomes (110, 190).
    EXPECT_TRUE(h->convertToWorldSpace(h->getSlotWorldPosition("hat")).fuzzyEquals(eng::Vec2(110, 190), 1e-3));

    h->setAnimation(0, "run", true);
    frames(15);  // the root is at the top of its 10-point hop
    EXPECT_NEAR(h->getSlotWorldPosition("shadow").y, 10, 1e-3);
    EXPECT_NEAR(h->getSlotWorldPosition("hat").y, 100, 1e-3);

    // 4.x keys: "value" for rotation, the first key's time left out.
    auto* b = box();
    b->setAnimation(0, "baohe01", true);
    frames(18);
    EXPECT_NEAR(b->findBone("lid")->getWorldRotationX(), 5, 1e-3);
}

TEST_F(SpineSlots, ImageOverrideDrawsTheWholeImageOverTheOldArea) {
    auto* h = horse();
    auto* other = horse();
    eng::Attachment* saddle = h->getAttachment("saddle", "ani_saddle_01");
    float before[8];
    // Copied because the override edits this very attachment; the same pointer shows the new
    // values below.
    std::copy(saddle->offset, saddle->offset + 8, before);
    ASSERT_TRUE(h->setAttachmentImage("saddle", "ani_saddle_01", "saddle_gold.png"));
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(saddle->offset[i], before[i]) << i;
    // One u, v pair for each corner, spanning the full image; with the offsets unchanged, the
    // picture is stretched over the old quad.
    const float whole[8] = {0, 1, 0, 0, 1, 0, 1, 1};
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(saddle->uvs[i], whole[i]) << i;
    ASSERT_NE(saddle->getTexture(), nullptr);
    EXPECT_EQ(saddle->getTexture()->getPixelsWide(), 12);
    EXPECT_EQ(saddle->region.page->name, "saddle_gold.png");
    // Only this node's skeleton changes.
    EXPECT_EQ(other->getAttachment("saddle", "ani_saddle_01")->region.name, "saddle_red");
    EXPECT_NE(other->getAttachment("saddle", "ani_saddle_01")->uvs[0], 0);
    // It stays when the slot shows it again later.
    h->setAttachment("saddle", "");
    h->setAttachment("saddle", "ani_saddle_01");
    EXPECT_EQ(h->findSlot("saddle")->getAttachment()->region.page->name, "saddle_gold.png");

    // A mesh takes the image as its whole region: its texture coordinates become its region UVs.
    ASSERT_TRUE(h->setAttachmentImage("leg", "leg", "saddle_gold.png"));
    eng::Attachment* leg = h->getAttachment("leg", "leg");
    // A mesh UV is the region's start plus its extent times the region UV; for a whole image that
    // is 0 + 1 * t = t, hence equal arrays.
    EXPECT_EQ(leg->meshUVs, leg->regionUVs);

    // A rotated region comes out upright.
    auto* b = box();
    b->setSkin("skins1");
    ASSERT_TRUE(b->setAttachmentImage("box", "box", "saddle_gold.png"));
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(b->getAttachment("box", "box")->uvs[i], whole[i]) << i;

    // Unknown slot or attachment, or a kind without an image: nothing changes, the image is cached.
    eng::TextureCache::getInstance()->removeAllTextures();
    EXPECT_FALSE(h->setAttachmentImage("mane", "mane_01", "saddle_gold.png"));
    // The cache was emptied just above, so this entry can only come from the rejected call: the
    // image is loaded even when the slot does not exist.
    EXPECT_NE(eng::TextureCache::getInstance()->getTextureForKey("saddle_gold.png"), nullptr);
    EXPECT_FALSE(h->setAttachmentImage("dirt", "hitbox", "saddle_gold.png"));
    EXPECT_FALSE(h->setAttachmentImage("saddle", "nope", "saddle_gold.png"));
}

TEST_F(SpineSlots, BoundsCoverTheDrawnAttachments) {
    auto* h = horse();
    eng::Rect r = h->getSkeletonBounds();
    // The shadow spans x -15..15 at y 4 +- 4; the leg mesh reaches x -24 and y 26.
    EXPECT_LE(r.getMinX(), -24 + 1e-3);
    // The checks are one-sided because other attachments may reach further.
    EXPECT_GE(r.getMaxX(), 15 - 1e-3);
    EXPECT_LE(r.getMinY(), 0 + 1e-3);
    std::vector<float> legs = h->computeSlotVertices(*h->findSlot("leg"));
    // Four vertices as x, y pairs: index 0 is the first x, index 5 the third y.
    ASSERT_EQ(legs.size(), 8u);
    EXPECT_FLOAT_EQ(legs[0], -24);
    EXPECT_FLOAT_EQ(legs[5], 26);
    auto* b = box();
    std::vector<float> lid = b->computeSlotVertices(*b->findSlot("lid"));
    ASSERT_EQ(lid.size(), 8u);
    // Weighted: half root (0,0), half lid (0,30) for the first vertex.
    EXPECT_FLOAT_EQ(lid[0], -9);
    EXPECT_FLOAT_EQ(lid[1], -5 + 15);
    EXPECT_FLOAT_EQ(lid[5], 35);
}
