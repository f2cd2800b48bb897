/*
 * Checks how Spine atlases and skeleton JSON are read, for both the 3.x and 4.x forms. The first
 * tests load fixture files through the SpineTest helpers and compare pages, regions, bones, skins,
 * events, durations and scaled attachments. The later ones mostly feed short texts straight to
 * readJson and createFromText, to pin down which faults refuse a whole file, which drop one record
 * and which fall back to a default. These rely on a log capture per case, since the message is
 * part of the expected result.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/2d/Texture2D.h"
#include "spine_fixture.h"

using namespace spinetest;
using eng::AttachmentType;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class SpineData : public SpineTest {};

TEST_F(SpineData, AtlasReadsBothRegionForms) {
    auto old = eng::Atlas::createFromFile("horse3.atlas");
    ASSERT_NE(old, nullptr);
    ASSERT_EQ(old->getPages().size(), 2u);
    EXPECT_EQ(old->getPages()[0]->name, "horse3.png");
    EXPECT_EQ(old->getPages()[0]->width, 64);
    EXPECT_EQ(old->getPages()[1]->magFilter, "Nearest");
    ASSERT_NE(old->getPages()[0]->getTexture(), nullptr);
    EXPECT_EQ(old->getPages()[0]->getTexture()->getPixelsWide(), 64);

    const eng::AtlasRegion* body = old->findRegion("body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->width, 20);
    // Trimming took 4 pixels off the width: 2 on the left, which is offsetX, and so 24 - 20 - 2 =
    // 2 on the right.
    EXPECT_EQ(body->originalWidth, 24);
    EXPECT_EQ(body->offsetX, 2);
    EXPECT_EQ(body->offsetY, 1);
    EXPECT_FALSE(body->rotate());
    // u2 is the region's right edge over the page width; 20 / 64 for a width of 20 puts its left
    // edge at x = 0.
    EXPECT_FLOAT_EQ(body->u2, 20.0f / 64);
    const eng::AtlasRegion* brown = old->findRegion("body_brown");
    ASSERT_NE(brown, nullptr);
    // With the sides swapped, a u2 of 30 / 64 means that the region starts at x = 20, just right
    // of "body". Using the unrotated 20 as its width would give 40 / 64.
    EXPECT_EQ(brown->degrees, 90);
    // Rotated: it takes 10 x 20 pixels of the page.
    EXPECT_FLOAT_EQ(brown->u2, 30.0f / 64);
    EXPECT_FLOAT_EQ(brown->v2, 20.0f / 32);
    const eng::AtlasRegion* leg = old->findRegion("leg");
    ASSERT_NE(leg, nullptr);
    // A region points at the page object itself, so regions of a second page carry their own
    // texture and size.
    EXPECT_EQ(leg->page, old->getPages()[1]);

    auto v4 = eng::Atlas::createFromFile("box4.atlas");
    ASSERT_NE(v4, nullptr);
    ASSERT_EQ(v4->getPages().size(), 1u);
    EXPECT_TRUE(v4->getPages()[0]->pma);
    const eng::AtlasRegion* lid = v4->findRegion("lid");
    ASSERT_NE(lid, nullptr);
    EXPECT_EQ(lid->y, 16);
    EXPECT_EQ(lid->height, 8);
    EXPECT_EQ(lid->originalWidth, 18);
    EXPECT_EQ(lid->offsetY, 1);
    const eng::AtlasRegion* plain = v4->findRegion("box");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->originalWidth, 16);  // no offsets line: the packed size
    EXPECT_EQ(v4->findRegion("box_blue")->degrees, 90);
    EXPECT_EQ(v4->findRegion("lid2")->degrees, 90);
    EXPECT_EQ(v4->findRegion("nothing"), nullptr);
}

// The duration has to cover events, deforms and draw order as well as bones. An animation such as
// "stand", which has no other keys, would otherwise come out with a length of 0.
TEST_F(SpineData, DurationIsTheLastKeyOfAnyTimeline) {
    struct Case {
        const char* json;
        const char* atlas;
        const char* animation;
        float duration;
    } cases[] = {
        {"horse3.json", "horse3.atlas", "eat", 1.0f},  // last event
        {"horse3.json", "horse3.atlas", "run", 0.5f},
        {"horse3.json", "horse3.atlas", "jump", 0.4f},   // bone keys with a 3.x curve
        {"horse3.json", "horse3.atlas", "stand", 1.5f},  // deform and draw order only
        {"horse3.json", "horse3.atlas", "blink", 0.2f},
        {"horse3.json", "horse3.atlas", "empty", 0.0f},
        {"box4.json", "box4.atlas", "baohe01", 0.6f},  // 4.x: first key without time
        {"box4.json", "box4.atlas", "baohe03", 0.5f},
        {"box4.json", "box4.atlas", "baohe04", 0.25f},
        {"box4.json", "box4.atlas", "wobble", 0.9f},  // 4.x deform under "attachments"
    };
    for (const Case& c : cases) {
        auto* s = add(c.json, c.atlas, 1);
        // An ASSERT leaves the whole test, so the rows after a file that does not load are not
        // tried.
        ASSERT_NE(s, nullptr) << c.json;
        const eng::SkeletonAnimationData* a = s->findAnimation(c.animation);
        ASSERT_NE(a, nullptr) << c.animation;
        EXPECT_FLOAT_EQ(a->duration, c.duration) << c.json << " " << c.animation;
    }
}

TEST_F(SpineData, ReadsBonesSlotsSkinsAndEventsOfBothVersions) {
    // Covers both loads, so the count at the end shows that neither the 3.6 nor the 4.1 file logs
    // an error.
    eng::ScopedLogCapture capture;
    auto* h = horse();
    ASSERT_NE(h, nullptr);
    const eng::SkeletonData* d = h->getSkeletonData();
    EXPECT_EQ(d->getVersion(), "3.6.53");
    EXPECT_EQ(d->getHash(), "h3hash");
    ASSERT_EQ(d->getBones().size(), 4u);
    EXPECT_EQ(d->getBones()[2].name, "head");
    // A parent is an index into getBones(), not a name; a root has -1.
    EXPECT_EQ(d->getBones()[2].parent, 1);
    // Slot order is drawing order, from back to front, so the names are compared as a sequence and
    // not as a set.
    std::vector<std::string> order;
    for (const auto& s : h->getSlots()) order.push_back(s->getName());
    EXPECT_EQ(order, (std::vector<std::string>{"shadow", "leg", "body", "saddle", "dirt", "hat"}));
    // The default skin is counted among the skins: here it is that one and "brown".
    ASSERT_EQ(d->getSkins().size(), 2u);
    EXPECT_NE(d->getDefaultSkin(), nullptr);
    EXPECT_NE(d->findSkin("brown"), nullptr);
    const eng::SkeletonEventData* eat03 = d->findEvent("eat03");
    ASSERT_NE(eat03, nullptr);
    EXPECT_EQ(eat03->intValue, 3);
    EXPECT_EQ(eat03->stringValue, "three");
    // Key values override the event's defaults; missing ones come from them.
    const eng::SkeletonAnimationData* eat = d->findAnimation("eat");
    // The third key sets its own integer, 30 in place of the event's 3, but has no string and so
    // keeps "three".
    ASSERT_EQ(eat->events.size(), 3u);
    EXPECT_EQ(eat->events[2].intValue, 30);
    EXPECT_FLOAT_EQ(eat->events[2].floatValue, 0.5f);
    EXPECT_EQ(eat->events[2].stringValue, "three");

    auto* b = box();
    ASSERT_NE(b, nullptr);
    const eng::SkeletonData* d4 = b->getSkeletonData();
    EXPECT_EQ(d4->getVersion(), "4.1.17");
    // Skins keep the order of the file, which is why one can be checked by index.
    ASSERT_EQ(d4->getSkins().size(), 3u);
    EXPECT_EQ(d4->getSkins()[1]->getName(), "skins1");
    EXPECT_FLOAT_EQ(d4->findEvent("event")->volume, 0.8f);
    EXPECT_EQ(d4->findEvent("event")->audioPath, "open.ogg");
    const eng::SkeletonAnimationData* open = d4->findAnimation("baohe03");
    ASSERT_EQ(open->events.size(), 1u);
    EXPECT_EQ(open->events[0].intValue, 1);
    EXPECT_EQ(capture.errors(), 0u);
}

// The scale applies to lengths only. The horse is loaded at 0.5 and the box at 2, so a value that
// was left unscaled, or scaled when it should not be, shows up.
TEST_F(SpineData, AttachmentsCarryTheirRegionAndMeshDataScaled) {
    auto* h = horse(0.5f);
    ASSERT_NE(h, nullptr);
    eng::Attachment* shadow = h->getAttachment("shadow", "shadow");
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->type, AttachmentType::Region);
    EXPECT_FLOAT_EQ(shadow->y, 2);
    EXPECT_FLOAT_EQ(shadow->width, 15);
    EXPECT_FLOAT_EQ(shadow->height, 4);
    EXPECT_EQ(shadow->region.name, "shadow");
    // Untrimmed, unrotated: corners bottom-left, top-left, top-right, bottom-right.
    const float corners[8] = {-7.5f, 0, -7.5f, 4, 7.5f, 4, 7.5f, 0};
    // The image is 15 x 4 and centred on (0, 2), so x runs from -7.5 to 7.5 and y from 2 - 2 = 0
    // to 2 + 2 = 4.
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(shadow->offset[i], corners[i], 1e-4) << i;

    // The key names the attachment in the skin; `name` and `path` name its image.
    eng::Attachment* saddle = h->getAttachment("saddle", "ani_saddle_01");
    ASSERT_NE(saddle, nullptr);
    EXPECT_EQ(saddle->name, "saddle");
    EXPECT_EQ(saddle->path, "saddle_red");
    // The image is looked up by the path and not by the name when the two differ.
    EXPECT_EQ(saddle->region.name, "saddle_red");
    EXPECT_NE(saddle->getTexture(), nullptr);

    eng::Attachment* leg = h->getAttachment("leg", "leg");
    ASSERT_NE(leg, nullptr);
    EXPECT_EQ(leg->type, AttachmentType::Mesh);
    // Without weights the vertices are plain x, y pairs, so indices 4 and 5 below are the third
    // vertex.
    EXPECT_FALSE(leg->weighted);
    EXPECT_EQ(leg->vertexCount(), 4);
    EXPECT_EQ(leg->triangles.size(), 6u);
    // Counted in vertices, not in coordinates, which would make it 8.
    EXPECT_EQ(leg->hullLength, 4);
    EXPECT_FLOAT_EQ(leg->vertices[4], 2);  // 4 * 0.5
    EXPECT_FLOAT_EQ(leg->vertices[5], 8);  // 16 * 0.5
    EXPECT_FLOAT_EQ(leg->width, 4);
    // Two coordinates for each of the 4 vertices. They are stored as page coordinates, already
    // mapped from the region, so drawing can use them as they are.
    ASSERT_EQ(leg->meshUVs.size(), 8u);
    EXPECT_FLOAT_EQ(leg->meshUVs[2], 0.5f);  // (1, 1) of the region on the 16 x 16 page
    EXPECT_FLOAT_EQ(leg->meshUVs[3], 1.0f);
    EXPECT_EQ(h->getAttachment("dirt", "hitbox")->type, AttachmentType::BoundingBox);

    auto* b = box(2);
    ASSERT_NE(b, nullptr);
    eng::Attachment* lid = b->getAttachment("lid", "lid");
    ASSERT_NE(lid, nullptr);
    EXPECT_TRUE(lid->weighted);
    // [count, bone, x, y, weight, ...]: positions scaled, bones and weights not.
    EXPECT_FLOAT_EQ(lid->vertices[0], 2);
    // The leading 2 says that two bones move this vertex, so two groups of bone, x, y and weight
    // follow. The first is bone 0 at x = -9 * 2 = -18 with weight 0.5.
    EXPECT_FLOAT_EQ(lid->vertices[1], 0);
    EXPECT_FLOAT_EQ(lid->vertices[2], -18);
    EXPECT_FLOAT_EQ(lid->vertices[4], 0.5f);
    // The same slot and key now lead to another attachment, because the lookup goes through the
    // current skin.
    ASSERT_TRUE(b->setSkin("skins2"));
    eng::Attachment* linked = b->getAttachment("lid", "lid");
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(linked->type, AttachmentType::LinkedMesh);
    // A linked mesh takes its geometry from its parent mesh but keeps a region of its own, so a
    // skin can change the image alone.
    EXPECT_EQ(linked->triangles, lid->triangles);
    EXPECT_EQ(linked->region.name, "lid2");
}

TEST_F(SpineData, MissingOrBrokenFilesGiveNullAndALogLine) {
    // The logged text must point to the cause: the name of a file that cannot be used, the offset
    // where the JSON breaks, or the lack of bones.
    struct Case {
        const char* json;
        const char* atlas;
        const char* logged;
    } cases[] = {
        {"nothing.json", "horse3.atlas", "nothing.json"}, {"horse3.json", "nothing.atlas", "nothing.atlas"},
        {"broken.json", "horse3.atlas", "offset"},        {"nobones.json", "horse3.atlas", "no bones"},
        {"horse3.json", "blank.atlas", "blank.atlas"},
    };
    for (const Case& c : cases) {
        eng::ScopedLogCapture capture;
        EXPECT_EQ(eng::SkeletonAnimation::createWithJsonFile(c.json, c.atlas, 1), nullptr) << c.json;
        EXPECT_TRUE(capture.contains(c.logged)) << c.json << " / " << c.atlas;
        EXPECT_GE(capture.errors(), 1u);
    }
}

TEST_F(SpineData, BadRecordsAreLoggedAndSkipped) {
    // Holds one unknown name of each kind: a parent bone, a slot's bone, an atlas region and an
    // event. Each fault must cost no more than its own record.
    const char* text = R"({
        "bones": [ { "name": "root" }, { "name": "arm", "parent": "nobody" } ],
        "slots": [ { "name": "lost", "bone": "ghost" }, { "name": "a", "bone": "root", "attachment": "a" } ],
        "skins": { "default": { "a": { "a": { "path": "no_region", "width": 4, "height": 4 } },
                                "lost": { "x": { "width": 1, "height": 1 } } } },
        "events": { "hit": {} },
        "animations": { "go": { "events": [ { "time": 0.2, "name": "miss" }, { "time": 0.1, "name": "hit" } ] } }
    })";
    auto atlas = eng::Atlas::createFromFile("horse3.atlas");
    // Starts after the atlas is loaded, so it holds the lines of the skeleton reader alone.
    eng::ScopedLogCapture capture;
    auto data = eng::SkeletonData::readJson(text, atlas.get(), 1, "inline.json");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getBones()[1].parent, -1);  // unknown parent: made a root
    ASSERT_EQ(data->getSlots().size(), 1u);     // the slot on an unknown bone is gone
    // Slot "a" was second in the text but has index 0, since "lost" was dropped. Skin entries must
    // follow the new numbering, not the one in the file.
    eng::Attachment* a = data->getDefaultSkin()->getAttachment(0, "a");
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->hasRegion());  // drawn as nothing
    const eng::SkeletonAnimationData* go = data->findAnimation("go");
    // "hit" at 0.1 is kept and "miss" at 0.2 is dropped, yet the duration below is 0.2.
    ASSERT_EQ(go->events.size(), 1u);
    EXPECT_EQ(go->events[0].data->name, "hit");
    EXPECT_FLOAT_EQ(go->duration, 0.2f);  // the skipped key still counts as a key
    for (const char* what : {"nobody", "ghost", "no_region", "miss"}) {
        EXPECT_TRUE(capture.contains(what)) << what;
    }
    EXPECT_TRUE(capture.contains("inline.json"));
}

// A member of the wrong kind anywhere in the file is logged with the file and the key and read
// as its default; the skeleton still loads. (A top-level "skeleton" that is a number used to
// crash the reader.)
TEST_F(SpineData, MembersOfTheWrongKindAreLoggedAndDefaulted) {
    const std::string bones = R"("bones": [{"name": "root"}])";
    const std::string slot = R"("slots": [{"name": "s", "bone": "root", "attachment": "a"}])";
    // Wraps one attachment as "a" on slot "s" in the default skin, using the 4.x list form, so a
    // row has to spell out just the faulty part.
    const auto skin = [&](const std::string& attachment) {
        return bones + ", " + slot + R"(, "skins": [{"name": "default", "attachments": {"s": {"a": )" + attachment +
               "}}}]";
    };
    // Does the same for the body of one animation, "go".
    const auto anim = [&](const std::string& body) {
        return bones + ", " + slot + R"(, "animations": {"go": )" + body + "}";
    };
    // 1e39 is valid JSON but exceeds the largest float, about 3.4e38, so it is refused like a
    // wrong kind. In the weighted rows the 5 vertex values do not match the 2 UV values, so they
    // are read as weighted: 1e30 is then an impossible bone count, and 9 a bone index in a
    // skeleton with a single bone.
    struct Case {
        std::string body;
        const char* logged;
    } cases[] = {
        {R"("skeleton": 42, )" + bones, "\"skeleton\" holds an integer"},
        {R"("skeleton": "4.2", )" + bones, "\"skeleton\" holds a text"},
        {R"("skeleton": {"width": "wide", "spine": 4}, )" + bones, "\"width\" holds a text"},
        {R"("bones": [{"name": "root", "x": [1], "rotation": 1e39}, 7])", "\"x\" holds an array"},
        {R"("bones": [{"name": "root", "rotation": 1e39}])", "\"rotation\" holds a fraction"},
        {R"("bones": [{"name": 5}, {"name": "root"}])", "\"name\" holds an integer"},
        {bones + R"(, "slots": 7)", "\"slots\" holds an integer"},
        {bones + R"(, "slots": [{"name": "s", "bone": "root", "color": 5, "blend": []}])",
         "\"color\" holds an integer"},
        {bones + R"(, "skins": 7)", "\"skins\" holds an integer"},
        {bones + ", " + slot + R"(, "skins": {"default": {"s": 3}})", "\"s\" holds an integer"},
        {bones + ", " + slot + R"(, "skins": [{"name": "default", "attachments": 3}])",
         "\"attachments\" holds an integer"},
        {skin(R"({"width": "w"})"), "\"width\" holds a text"},
        {skin(R"({"type": 3})"), "\"type\" holds an integer"},
        {skin(R"({"type": "mesh", "uvs": "x"})"), "\"uvs\" holds a text"},
        {skin(R"({"type": "mesh", "uvs": [0, 0, 1, 1e39], "triangles": [0, 1, 0]})"), "\"uvs\" holds a fraction"},
        {skin(R"({"type": "mesh", "uvs": [0, 0, 1, 1], "triangles": [0, 1.5, 0]})"), "\"triangles\""},
        {skin(R"({"type": "mesh", "uvs": [0, 0, 1, 1], "hull": 2.5})"), "\"hull\" holds a fraction"},
        {skin(R"({"type": "mesh", "uvs": [0, 0], "vertices": [1e30, 0, 1, 2, 1]})"), "weighted vertices"},
        {skin(R"({"type": "mesh", "uvs": [0, 0], "vertices": [1, 9, 1, 2, 1]})"), "weighted vertices"},
        {skin(R"({"sequence": [1]})"), "\"sequence\" holds an array"},
        {skin(R"({"sequence": {"count": 1e9}})"), "\"count\""},
        {bones + R"(, "events": [1])", "\"events\" holds an array"},
        {bones + R"(, "events": {"hit": {"int": "one", "volume": true}})", "\"int\" holds a text"},
        {bones + R"(, "animations": [1])", "\"animations\" holds an array"},
        {bones + R"(, "animations": {"go": 3})", "\"go\" holds an integer"},
        {anim(R"({"bones": {"root": 3}})"), "\"root\" holds an integer"},
        {anim(R"({"bones": {"root": {"rotate": [{"time": "late"}]}}})"), "\"time\" holds a text"},
        {anim(R"({"bones": {"root": {"rotate": [{"value": 1e39}]}}})"), "\"value\" holds a fraction"},
        {anim(R"({"slots": {"s": {"attachment": [{"name": 3}]}}})"), "\"name\" holds an integer"},
        {anim(R"({"slots": 1})"), "\"slots\" holds an integer"},
        {anim(R"({"events": {}})"), "\"events\" holds an object"},
        {anim(R"({"events": [{"name": 1}]})"), "\"name\" holds an integer"},
        {anim(R"({"attachments": {"default": {"s": {"a": {"sequence": [{"mode": 2}]}}}}})"), "no sequence attachment"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // A new capture for each row keeps a message from an earlier row from satisfying this one.
        eng::ScopedLogCapture log;
        std::string error;
        // The rows leave out the outer braces, which are added here. No atlas is passed, so
        // attachments are read without looking up a region.
        auto data = eng::SkeletonData::readJson("{" + c.body + "}", nullptr, 1, "kinds.json", &error);
        ASSERT_NE(data, nullptr) << error;
        // Looks at the last bone because one row puts a misnamed bone before "root" and another
        // puts a 7 after it; that 7 must not become a bone.
        EXPECT_EQ(data->getBones().back().name, "root");
        EXPECT_TRUE(log.contains("kinds.json")) << c.logged;
        EXPECT_TRUE(log.contains(c.logged)) << c.logged;
    }
}

// Region values that no int holds, that leave the page, or that the format does not know are
// logged with the line; the region is skipped (or, for a rotation, read as none) and the rest
// of the atlas loads. A complete byte-order mark is not part of the page name; a broken one
// refuses the atlas.
TEST_F(SpineData, AtlasValuesOutOfRangeAreLoggedAndSkipped) {
    const std::string page = "page.png\nsize: 64,64\n";
    // Follows the faulty region in the rows, so finding it shows that reading went on after the
    // fault.
    const std::string good = "good\n  bounds: 0, 0, 4, 4\n";
    // 2147483648 is one more than an int holds. 2147483647 does fit, but adding the width of 4
    // would overflow, so the page check must still find it outside. The rotated row turns on
    // swapped sides: at y = 62 a height of 2 would just fit in 64, but rotated it takes 4 and ends
    // at 66.
    struct Case {
        std::string text;
        const char* region;  // looked up; null: the atlas is refused
        bool kept;
        const char* logged;  // null: nothing logged
    } cases[] = {
        {"\xEF\xBB\xBF" + page + good, "good", true, nullptr},
        {"\xEF\xBB" + page + good, nullptr, false, "byte-order mark"},
        {page + "r\n  bounds: 2147483648, 7, 45, 45\n" + good, "r", false, "line 4"},
        {page + "r\n  xy: -2147483649, 0\n  size: 4, 4\n" + good, "r", false, "xy: -2147483649, 0"},
        {page + "r\n  xy: 2147483647, 0\n  size: 4, 4\n" + good, "r", false, "outside its 64 x 64 page"},
        {page + "r\n  bounds: 62, 0, 4, 4\n" + good, "r", false, "outside"},
        {page + "r\n  bounds: 0, 62, 4, 2\n  rotate: 90\n" + good, "r", false, "outside"},
        {page + "r\n  bounds: 0, 0, four, 4\n" + good, "r", false, "four"},
        {page + "r\n  bounds: 0, 0, 4, 4\n  rotate: 45\n" + good, "r", true, "rotate: 45"},
        {page + "r\n  bounds: 0, 0, 4, 4\n  offsets: 0, 0, -4, 4\n" + good, "r", false, "negative original size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        eng::ScopedLogCapture log;
        std::string error;
        // With false here, regions are checked against the declared 64 x 64; the atlases further
        // down that pass true take the size of the image.
        auto atlas = eng::Atlas::createFromText(c.text, "", false, &error, "t.atlas");
        if (!c.region) {
            EXPECT_EQ(atlas, nullptr);
            // A refused atlas gives its reason through the error text, so that is searched here
            // and not the log.
            EXPECT_NE(error.find(c.logged), std::string::npos) << error;
            continue;
        }
        ASSERT_NE(atlas, nullptr) << error;
        EXPECT_EQ(atlas->getPages()[0]->name, "page.png");
        EXPECT_NE(atlas->findRegion("good"), nullptr);
        EXPECT_EQ(atlas->findRegion(c.region) != nullptr, c.kept);
        if (c.kept) {
            // The format allows a rotation of 45 no meaning here: the region stays, upright.
            EXPECT_EQ(atlas->findRegion(c.region)->degrees, 0);
        }
        if (c.logged) {
            EXPECT_TRUE(log.contains("t.atlas")) << c.logged;
            EXPECT_TRUE(log.contains(c.logged)) << c.logged;
        } else {
            // Reached by the row with the complete byte-order mark, which must load without any
            // error.
            EXPECT_EQ(log.errors(), 0u);
        }
    }

    // A page size of 0 is the image's: warned, then filled from the loaded texture.
    eng::ScopedLogCapture log;
    auto atlas = eng::Atlas::createFromText("horse3_2.png\nsize: 0, 0\nleg\n  bounds: 0, 0, 8, 16\n", "", true, nullptr,
                                            "zero.atlas");
    ASSERT_NE(atlas, nullptr);
    EXPECT_TRUE(log.contains("zero.atlas line 2"));
    EXPECT_EQ(atlas->getPages()[0]->width, 16);
    ASSERT_NE(atlas->findRegion("leg"), nullptr);
    // The region is 16 high on a page that is 16 high once the image has filled in the size: 16 /
    // 16 = 1. Dividing by the declared 0 would give no usable coordinate.
    EXPECT_FLOAT_EQ(atlas->findRegion("leg")->v2, 1.0f);
}

// Lines an atlas reads past or doubts: values past those a key needs, a region without bounds,
// a key given twice. Each is one warning naming the file, the line and the page or region, and
// the region still loads as read.
TEST_F(SpineData, AtlasDoubtfulLinesAreWarnedOnceWithTheFileAndKey) {
    const std::string page = "page.png\nsize: 64,64\n";
    // A sound region for the rows whose doubtful line belongs to the page, so the one warning must
    // come from there.
    const std::string region = "r\n  bounds: 1, 2, 4, 4\n";
    struct Case {
        std::string text;
        // What was not given stays 0: "xy: 1, 2" alone gives 1, 2, 0, 0. When a key is repeated
        // the later values win, so 0, 0, 4, 4 followed by 1, 2, 2, 2 reads as the latter.
        int x, y, width, height;  // region r as read
        // For missing bounds the line is that of the region's name, 3, as there is no faulty line
        // to point at.
        const char* logged;
    } cases[] = {
        {page + "r\n  bounds: 1, 2, 4, 4, 9\n", 1, 2, 4, 4, "line 4: region r: \"bounds: 1, 2, 4, 4, 9\" has 5 values"},
        {page + "r\n  xy: 1, 2, 3\n  size: 4, 4\n", 1, 2, 4, 4, "line 4: region r: \"xy: 1, 2, 3\" has 3 values"},
        {page + "r\n  bounds: 1, 2, 4, 4\n  index: 3, 4\n", 1, 2, 4, 4, "line 5: region r: \"index: 3, 4\" has 2"},
        {"page.png\nsize: 64, 64, 1\n" + region, 1, 2, 4, 4, "line 2: page page.png: \"size: 64, 64, 1\" has 3"},
        {page + "filter: Linear, Linear, Nearest\n" + region, 1, 2, 4, 4, "line 3: page page.png: \"filter: Linear"},
        {page + "r\n  rotate: false\n", 0, 0, 0, 0, "line 3: region r has no bounds"},
        {page + "r\n  xy: 1, 2\n", 1, 2, 0, 0, "line 3: region r has no bounds"},
        {page + "r\n  size: 4, 4\n", 0, 0, 4, 4, "line 3: region r has no bounds"},
        {page + "r\n  bounds: 0, 0, 4, 4\n  bounds: 1, 2, 2, 2\n", 1, 2, 2, 2,
         "line 5: region r: \"bounds\" is given again; the last one is read"},
        {page + "size: 64,64\n" + region, 1, 2, 4, 4, "line 3: page page.png: \"size\" is given again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        eng::ScopedLogCapture log;
        auto atlas = eng::Atlas::createFromText(c.text, "", false, nullptr, "t.atlas");
        ASSERT_NE(atlas, nullptr);
        const eng::AtlasRegion* r = atlas->findRegion("r");
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->x, c.x);
        EXPECT_EQ(r->y, c.y);
        EXPECT_EQ(r->width, c.width);
        EXPECT_EQ(r->height, c.height);
        // Exactly one: a doubtful line must not set off a second warning elsewhere, nor be
        // reported twice.
        EXPECT_EQ(log.sink().count(eng::LogLevel::Warn), 1u);
        // The file name is joined to the text, so it must stand directly before the line number.
        EXPECT_TRUE(log.contains("t.atlas " + std::string(c.logged))) << c.logged;
    }

    // A page whose declared size is not its image's (16 x 16) is its image's size: regions past
    // the real image are skipped, and the rest map onto the pixels that are there.
    eng::ScopedLogCapture log;
    auto atlas = eng::Atlas::createFromText(
        "horse3_2.png\nsize: 64, 64\nleg\n  bounds: 0, 0, 8, 16\nfar\n  bounds: 20, 0, 8, 8\n", "", true, nullptr,
        "big.atlas");
    ASSERT_NE(atlas, nullptr);
    EXPECT_TRUE(log.contains("big.atlas: page horse3_2.png: \"size: 64, 64\" is not the size of its image, 16 x 16"));
    EXPECT_EQ(atlas->getPages()[0]->width, 16);
    ASSERT_NE(atlas->findRegion("leg"), nullptr);
    // 8 / 16 = 0.5 uses the real width; the declared 64 would give 0.125 and show the wrong part
    // of the image.
    EXPECT_FLOAT_EQ(atlas->findRegion("leg")->u2, 0.5f);
    // It ends at 20 + 8 = 28, inside the declared 64 but past the real 16, so the check has to
    // come after the size is corrected.
    EXPECT_EQ(atlas->findRegion("far"), nullptr);
    EXPECT_TRUE(log.contains("region far (20, 0, 8 x 8) lies outside its 16 x 16 page"));
    // One warning for the page size and one for "far"; "leg" fits both sizes and adds none.
    EXPECT_EQ(log.sink().count(eng::LogLevel::Warn), 2u);
}
