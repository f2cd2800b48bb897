// Render-to-texture: drawing, saving (PNG round trip, JPEG, refused names), showing the
// picture in a scene; and screenshots from the host.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Screenshot.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/Texture2D.h"
#include "engine/base/Log.h"
#include "engine/render/ImageIO.h"
#include "engine/render/RenderTexture.h"
#include "render_fixture.h"

using namespace rendertest;
using eng::LayerColor;
using eng::RenderTexture;
using eng::Sprite;
using eng::Vec2;

namespace {

// Gives null when the file is empty or doesn't decode, so callers assert on the result first. The
// image goes into the autorelease pool before decoding, so a failed decode leaks nothing. It must
// be used before the next frame() or pool clear.
eng::Image* readBack(const std::string& path) {
    std::vector<uint8_t> bytes = eng::readWholeFile(path);
    auto* img = new eng::Image();
    img->autorelease();
    if (bytes.empty() || !img->initWithImageData(bytes.data(), bytes.size(), path)) return nullptr;
    return img;
}

// An 8 x 8 picture: a quad sprite (one texel per pixel) over half-transparent blue.
RenderTexture* samplePicture() {
    RenderTexture* rt = RenderTexture::create(8, 8);
    rt->beginWithClear(0, 0, 1, 0.5f);
    Sprite* s = Sprite::create("quad_4x4.png");
    // Without aliased sampling, neighbouring texels could blend at the quadrant edges and the
    // exact colours expected below would not come out.
    s->getTexture()->setAliasTexParameters();
    // With the sprite's centre anchor, the 4 x 4 quad spans 2 to 6 on both axes and leaves a 2
    // pixel border of the clear colour.
    s->setPosition(4, 4);
    rt->drawNode(s);
    rt->end();
    return rt;
}

// What samplePicture() must contain, as straight RGBA: the border keeps blue at 255 and carries
// the half transparency in alpha alone, 0.5 * 255 = 127.5, taken as 128.
Expected samplePixels() {
    Expected e(8, 8, Color4B(0, 0, 255, 128));
    e.rect(2, 2, 4, 4, kRed);
    e.rect(4, 2, 6, 4, kGreen);
    e.rect(2, 4, 4, 6, kBlue);
    e.rect(4, 4, 6, 6, kWhite);
    return e;
}

}  // namespace

class RenderTextureTest : public RenderTest {};

TEST_F(RenderTextureTest, BeginDrawEndUpdatesThePictureOnlyAtEnd) {
    RenderTexture* rt = RenderTexture::create(8, 8);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->getSprite()->getContentSize(), eng::Size(8, 8));
    EXPECT_TRUE(samePixels(*rt->getImage(), Expected(8, 8, kClear)));

    rt->begin();
    rt->drawNode(LayerColor::create(kRed, 4, 8));
    EXPECT_TRUE(samePixels(*rt->getImage(), Expected(8, 8, kClear)));  // not yet
    rt->end();
    Expected left(8, 8, kClear);
    left.rect(0, 0, 4, 8, kRed);
    EXPECT_TRUE(samePixels(*rt->getImage(), left));

    // begin keeps what is there; clear wipes it.
    rt->begin();
    LayerColor* green = LayerColor::create(kGreen, 4, 4);
    // Node y points up while picture rows run down, so (4, 4) .. (8, 8) is the top right quarter:
    // columns 4 to 7, rows 0 to 3.
    green->setPosition(4, 4);
    rt->drawNode(green);
    rt->end();
    left.rect(4, 0, 8, 4, kGreen);
    EXPECT_TRUE(samePixels(*rt->getImage(), left));
    rt->clear(0, 0, 0, 0);
    EXPECT_TRUE(samePixels(*rt->getImage(), Expected(8, 8, kClear)));

    // Sizes out of range give no render texture.
    eng::ScopedLogCapture log;
    // A zero side and an oversized side are each refused with null, and each must log an error.
    // The capture therefore has to exist before these calls.
    EXPECT_EQ(RenderTexture::create(0, 8), nullptr);
    EXPECT_EQ(RenderTexture::create(8, 100000), nullptr);
    EXPECT_GE(log.errors(), 2u);
}

TEST_F(RenderTextureTest, PngRoundTripGivesTheSamePixelsAndTheCallbackThePath) {
    RenderTexture* rt = samplePicture();
    // samplePicture() returns an autoreleased object, and rt is still read after frame().
    eng::RefPtr<RenderTexture> keep(rt);  // past the frame that drains the pool
    ASSERT_TRUE(samePixels(*rt->getImage(), samplePixels(), 1));
    std::vector<std::string> paths;
    RenderTexture* seen = nullptr;
    EXPECT_TRUE(rt->saveToFile("shots/pic.png", RenderTexture::Format::PNG, true,
                               [&](RenderTexture* r, const std::string& path) {
                                   seen = r;
                                   paths.push_back(path);
                               }));
    // saveToFile() only queues the callback, even though it has already returned its result.
    EXPECT_TRUE(paths.empty());  // on the next frame
    frame();
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(seen, rt);
    // The callback gets the full path, not the name passed in. The writable directory starts out
    // empty, so the save also has to create "shots".
    EXPECT_EQ(paths[0], _writable + "shots/pic.png");
    eng::Image* back = readBack(paths[0]);
    ASSERT_NE(back, nullptr);
    // Equal lengths are asserted first because memcmp reads that many bytes from both buffers.
    ASSERT_EQ(back->getDataLen(), rt->getImage()->getDataLen());
    // No tolerance here: PNG is lossless, so even the half-transparent border must survive byte
    // for byte.
    EXPECT_EQ(0, std::memcmp(back->getData(), rt->getImage()->getData(), back->getDataLen()));
}

TEST_F(RenderTextureTest, JpegAndOpaquePngAreTheSceneOverBlack) {
    RenderTexture* rt = samplePicture();
    std::string jpeg, png;
    // This overload takes no Format; a .jpg name must come out as JPEG, which is checked on the
    // decoded file below.
    ASSERT_TRUE(rt->saveToFile("pic.jpg", false, [&](RenderTexture*, const std::string& p) { jpeg = p; }));
    ASSERT_TRUE(rt->saveToFile("flat.png", RenderTexture::Format::PNG, false,
                               [&](RenderTexture*, const std::string& p) { png = p; }));
    // Both callbacks run in this frame and fill in the paths. rt needs no extra reference because
    // it isn't touched afterwards.
    frame();
    ASSERT_FALSE(jpeg.empty());
    eng::Image* j = readBack(jpeg);
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->getFormat(), eng::Image::Format::JPEG);
    EXPECT_EQ(j->getWidth(), 8);
    const Color4B corner = pixelOf(*j, 0, 0);  // half blue over black
    // The tolerance is wide because JPEG is lossy and the corner lies close to the coloured quad.
    EXPECT_NEAR(corner.b, 128, 24);
    EXPECT_LT(corner.r, 40);

    eng::Image* p = readBack(png);
    ASSERT_NE(p, nullptr);
    Expected e = samplePixels();
    // Flattens the expected pixels over black, rounding to nearest: border blue becomes (255 * 128
    // + 127) / 255 = 128 with alpha 255, while opaque pixels stay as they are.
    for (Color4B& c : e.px) {
        c = Color4B((uint8_t)((c.r * c.a + 127) / 255), (uint8_t)((c.g * c.a + 127) / 255),
                    (uint8_t)((c.b * c.a + 127) / 255), 255);
    }
    EXPECT_TRUE(samePixels(*p, e, 1));
}

TEST_F(RenderTextureTest, NamesOutsideTheWritablePathAreRefusedAndReportedEmpty) {
    RenderTexture* rt = samplePicture();
    eng::RefPtr<RenderTexture> keep(rt);
    eng::ScopedLogCapture log;
    std::vector<std::string> results;
    auto cb = [&](RenderTexture*, const std::string& p) { results.push_back(p); };
    // Covers no name, climbing out directly, climbing out through a subdirectory, an absolute
    // path, and a directory without a file name.
    for (const char* name : {"", "../escape.png", "a/../../escape.png", "/tmp/abs.png", "dir/"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(rt->saveToFile(name, RenderTexture::Format::PNG, true, cb));
    }
    frame();
    // A refused save still delivers its callback on the next frame, once per call, so a caller
    // waiting for it is never left hanging.
    EXPECT_EQ(results, std::vector<std::string>(5, ""));
    EXPECT_GE(log.errors(), 5u);
    EXPECT_FALSE(std::filesystem::exists(_writable + "../escape.png"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/abs.png"));

    // No writable path at all: nothing written anywhere.
    eng::FileUtils::getInstance()->setWritablePath("");
    EXPECT_FALSE(rt->saveToFile("pic.png", RenderTexture::Format::PNG, true, cb));
    // A relative path, so this looks in the working directory, where a bare file name would land.
    EXPECT_FALSE(std::filesystem::exists("pic.png"));
}

TEST_F(RenderTextureTest, TheCallbackKeepsThePictureAliveAndMayBeDropped) {
    RenderTexture* rt = samplePicture();
    // Takes a reference of the test's own before the pool drops its one, so that the release()
    // below leaves the pending callback as the only holder.
    rt->retain();
    eng::AutoreleasePool::getInstance()->clear();
    bool called = false;
    rt->saveToFile("a.png", RenderTexture::Format::PNG, true,
                   [&](RenderTexture* r, const std::string&) { called = r->getPixelsWide() == 8; });
    rt->release();  // the pending callback still holds it
    frame();
    EXPECT_TRUE(called);

    // A queue cleared before the frame drops the callback without leaking the picture.
    RenderTexture* other = samplePicture();
    other->saveToFile("b.png", RenderTexture::Format::PNG, true, [](RenderTexture*, const std::string&) {});
    eng::MainThreadQueue::getInstance()->clear();
}

TEST_F(RenderTextureTest, APictureInTheSceneShowsWhatWasDrawnAndTheFormDrawsAtItsWorldPlace) {
    // screen() runs a frame, which drains the pool, so it comes before the autoreleased nodes are
    // created.
    eng::Scene* scene = screen();
    // The "form": a layer somewhere in the scene; the picture takes it at its world position.
    eng::Node* holder = eng::Node::create();
    holder->setPosition(2, 2);
    scene->addChild(holder);
    LayerColor* form = LayerColor::create(kRed, 4, 4);
    form->setPosition(1, 1);  // world (3, 3) .. (7, 7)
    holder->addChild(form);
    RenderTexture* rt = RenderTexture::create(8, 8);
    rt->begin();
    rt->drawNode(form);
    rt->end();
    Expected pic(8, 8, kClear);
    // World y 3 .. 7 in a picture 8 high becomes rows 8 - 7 = 1 to 8 - 3 = 5.
    pic.rect(3, 1, 7, 5, kRed);
    EXPECT_TRUE(samePixels(*rt->getImage(), pic));

    // Shown centred on its node, scaled to half: 4 x 4 design points around (12, 8).
    form->setVisible(false);
    rt->setPosition(12, 8);
    rt->setScale(0.5f);
    scene->addChild(rt);
    rt->getSprite()->getTexture()->setAliasTexParameters();
    Expected e = screenWith(kBlack);
    // The half-size picture starts at (12 - 2, 8 - 2) = (10, 6). Its red square at 3 .. 7 shrinks
    // to 1.5 .. 3.5, giving x 11.5 .. 13.5 and y 7.5 .. 9.5. At 2 pixels per point, each texel
    // again fills exactly one pixel.
    e.design(11.5f, 7.5f, 13.5f, 9.5f, kRed);
    EXPECT_TRUE(samePixels(draw(), e));
}

class HostScreenshot : public RenderTest {};

TEST_F(HostScreenshot, TheScriptCommandWritesTheFrame) {
    eng::Scene* scene = screen();
    scene->addChild(LayerColor::create(kGrey, 16, 16));
    host::registerScreenshotCommand();
    host::Host h;
    host::ScriptCommand c;
    c.name = "screenshot";
    c.args = {_writable + "shots/frame.png"};
    ASSERT_TRUE(h.execute(c));
    eng::Image* png = readBack(c.args[0]);
    ASSERT_NE(png, nullptr);
    EXPECT_TRUE(samePixels(*png, screenWith(kGrey)));

    c.args = {_writable + "frame.jpeg"};
    ASSERT_TRUE(h.execute(c));
    eng::Image* jpg = readBack(c.args[0]);
    ASSERT_NE(jpg, nullptr);
    EXPECT_EQ(jpg->getFormat(), eng::Image::Format::JPEG);
    EXPECT_EQ(jpg->getWidth(), 64);
    EXPECT_EQ(jpg->getHeight(), 32);

    eng::ScopedLogCapture log;
    c.args = {};
    EXPECT_FALSE(h.execute(c));
    // Creates "plain" as an ordinary file, so that the path below needs a directory where a file
    // already stands.
    std::FILE* f = std::fopen((_writable + "plain").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    c.args = {_writable + "plain/y.png"};  // a directory that cannot be made
    EXPECT_FALSE(h.execute(c));
    EXPECT_GE(log.errors(), 2u);
}

TEST_F(HostScreenshot, OptionValuesParseIntoTimedCommands) {
    struct Case {
        const char* value;
        bool ok;
        const char* file;
        double at;
    };
    const Case cases[] = {
        {"shot.png@2.5", true, "shot.png", 2.5},
        {"out/a@b.png@0", true, "out/a@b.png", 0},
        {"shot.png", false, "", 0},
        {"@3", false, "", 0},
        {"shot.png@", false, "", 0},
        {"shot.png@-1", false, "", 0},
        {"shot.png@soon", false, "", 0},
        {"shot.png@nan", false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        host::ScriptCommand cmd;
        std::string error;
        EXPECT_EQ(host::parseScreenshotOption(c.value, cmd, error), c.ok);
        if (c.ok) {
            EXPECT_EQ(cmd.name, "screenshot");
            EXPECT_EQ(cmd.args, std::vector<std::string>{c.file});
            EXPECT_DOUBLE_EQ(cmd.at, c.at);
        } else {
            // A refusal must come with a message; cmd is not checked in that case.
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST_F(HostScreenshot, WithoutAViewNothingIsWritten) {
    eng::ScopedLogCapture log;
    // SetUp() resets the director and this test never calls screen(), so there is no view to
    // capture.
    EXPECT_FALSE(host::saveScreenshot(_writable + "none.png"));
    EXPECT_FALSE(std::filesystem::exists(_writable + "none.png"));
}
