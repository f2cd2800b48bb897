// Node kinds drawn 1:1 into render textures: placeholders for missing art, texts, nine-slices,
// progress timers, widgets, skeletons and particles.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/2d/ParticleSystem.h"
#include "engine/2d/ProgressTimer.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/Texture2D.h"
#include "engine/2d/TextureCache.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"
#include "render_fixture.h"

using namespace rendertest;
using eng::RenderTexture;
using eng::Sprite;
using eng::Vec2;

class NodeKinds : public RenderTest {
protected:
    // The node drawn alone into a transparent w x h picture, world points = pixels.
    static const eng::Image& paint(eng::Node* node, int w, int h) {
        RenderTexture* rt = RenderTexture::create(w, h);
        rt->drawNode(node);
        return *rt->getImage();
    }
    static void alias(eng::Texture2D* t) {
        ASSERT_NE(t, nullptr);
        t->setAliasTexParameters();
    }
    // Counts pixels of the picture inside [x0, x1) x [y0, y1) that pass `test`.
    template <class F>
    static int count(const eng::Image& img, int x0, int y0, int x1, int y1, F test) {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(img.getHeight(), y1); ++y)
            for (int x = std::max(0, x0); x < std::min(img.getWidth(), x1); ++x) n += test(pixelOf(img, x, y)) ? 1 : 0;
        return n;
    }
    static bool reddish(Color4B c) { return c.a > 128 && c.r > 150 && c.g < 90 && c.b < 90; }
    static bool bluish(Color4B c) { return c.a > 128 && c.b > 150 && c.r < 90 && c.g < 90; }
};

TEST_F(NodeKinds, MissingArtDrawsAFramedPlaceholderWithItsName) {
    eng::ui::ImageView* iv = eng::ui::ImageView::create("nowhere/pic.png");
    iv->ignoreContentAdaptWithSize(false);
    iv->setContentSize(eng::Size(40, 24));
    iv->setAnchorPoint(Vec2(0, 0));
    iv->setPosition(Vec2(4, 4));
    const eng::Image& img = paint(iv, 48, 32);
    // Box columns 4..43, rows 4..27 (rows counted from the top: 32 - 28 = 4).
    const Color4B frame = eng::Renderer::kPlaceholderFrame;
    for (int x = 4; x < 44; ++x) {
        EXPECT_EQ(pixelOf(img, x, 4), frame) << x;
        EXPECT_EQ(pixelOf(img, x, 27), frame) << x;
    }
    for (int y = 4; y < 28; ++y) {
        EXPECT_EQ(pixelOf(img, 4, y), frame) << y;
        EXPECT_EQ(pixelOf(img, 43, y), frame) << y;
    }
    EXPECT_EQ(pixelOf(img, 3, 10), kClear);
    EXPECT_EQ(pixelOf(img, 44, 10), kClear);
    EXPECT_EQ(pixelOf(img, 20, 3), kClear);
    // Inside: the translucent fill, and the name in light text.
    const Color4B fill = pixelOf(img, 5, 5);
    EXPECT_EQ(fill.a, eng::Renderer::kPlaceholderFill.a);
    EXPECT_EQ(fill.r, 255);
    EXPECT_EQ(fill.g, 0);
    EXPECT_GT(count(img, 5, 5, 43, 27, [](Color4B c) { return c.g > 150 && c.a > 150; }), 10);

    // A node of no size gets a box of kPlaceholderSize centred on its origin.
    Sprite* s = Sprite::create("nowhere/s.png");
    s->setPosition(32, 32);
    const eng::Image& img2 = paint(s, 64, 64);
    EXPECT_EQ(pixelOf(img2, 12, 30), frame);
    EXPECT_EQ(pixelOf(img2, 51, 30), frame);
    EXPECT_EQ(pixelOf(img2, 30, 12), frame);
    EXPECT_EQ(pixelOf(img2, 11, 30), kClear);
    EXPECT_EQ(pixelOf(img2, 52, 30), kClear);
}

TEST_F(NodeKinds, AnUndecodableImageIsAPlaceholderAndLoggedOnce) {
    eng::FileUtils::getInstance()->addSearchPath("sprites");
    Sprite* s = Sprite::create("corrupt_data.png");  // its header reads 4 x 4, its pixels do not
    ASSERT_TRUE(s->getTexture()->isValid());
    s->setScale(4);
    s->setPosition(8, 8);
    eng::ScopedLogCapture log;
    const eng::Image& img = paint(s, 16, 16);
    EXPECT_EQ(pixelOf(img, 0, 0), eng::Renderer::kPlaceholderFrame);
    EXPECT_TRUE(log.contains("corrupt_data.png"));
    const size_t lines = log.sink().lines().size();
    paint(s, 16, 16);
    EXPECT_EQ(log.sink().lines().size(), lines);
}

TEST_F(NodeKinds, TextsUseTheNamedFontOrTheFallbackWithOneLogLine) {
    eng::ScopedLogCapture log;
    eng::ui::Text* t = eng::ui::Text::create("Hi", "fonts/none.ttf", 20);
    t->setTextColor(kRed);
    t->setPosition(Vec2(32, 16));
    const eng::Image& img = paint(t, 64, 32);
    const eng::Size size = t->getContentSize();
    const int x0 = 32 - (int)size.width / 2, x1 = 32 + (int)size.width / 2;
    const int y0 = 16 - (int)size.height / 2, y1 = 16 + (int)size.height / 2;
    const int inside = count(img, x0, y0, x1, y1, reddish);
    EXPECT_GT(inside, 20);
    EXPECT_EQ(count(img, 0, 0, 64, 32, reddish), inside);  // nothing outside the text's box
    paint(t, 64, 32);
    size_t mentions = 0;
    for (const auto& line : log.sink().lines()) mentions += line.text.find("fonts/none.ttf") != std::string::npos;
    EXPECT_EQ(mentions, 1u);

    // The outline is drawn around the glyphs, in its colour.
    t->enableOutline(kBlue, 2);
    const eng::Image& outlined = paint(t, 64, 32);
    EXPECT_GT(count(outlined, 0, 0, 64, 32, bluish), 20);
    EXPECT_GT(count(outlined, 0, 0, 64, 32, reddish), 10);

    // Labels made in code draw the same way.
    eng::ui::Label* l = eng::ui::Label::createWithTTF("Hi", "fonts/none.ttf", 20);
    l->setTextColor(kRed);
    l->setPosition(32, 16);
    EXPECT_GT(count(paint(l, 64, 32), 0, 0, 64, 32, reddish), 20);
}

TEST_F(NodeKinds, AFontInTheAssetsIsUsedAndAMissingFallbackDrawsNothing) {
    // An asset root holding a monospaced font under the name the layout gives.
    const std::string root = _writable + "assets";
    std::filesystem::create_directories(root + "/fonts");
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", root + "/fonts/Mono.ttf");
    eng::FileUtils::getInstance()->setAssetRoot(root);
    eng::TextRenderer* tr = eng::TextRenderer::getInstance();
    EXPECT_EQ(tr->resolveFont("fonts/Mono.ttf"), root + "/fonts/Mono.ttf");
    eng::TextStyle mono;
    mono.font = "fonts/Mono.ttf";
    mono.fontSize = 20;
    EXPECT_FLOAT_EQ(tr->measure("iiii", mono).width, tr->measure("MMMM", mono).width);
    eng::TextStyle sans = mono;
    sans.font = "";
    EXPECT_LT(tr->measure("iiii", sans).width, tr->measure("MMMM", sans).width);

    eng::ScopedLogCapture log;
    tr->setFallbackFontPath("/nonexistent/font.ttf");
    eng::ui::Text* t = eng::ui::Text::create("Hi", "", 20);
    t->setPosition(Vec2(16, 16));
    EXPECT_EQ(count(paint(t, 32, 32), 0, 0, 32, 32, [](Color4B c) { return c.a > 0; }), 0);
    EXPECT_EQ(log.errors(), 1u);
}

TEST_F(NodeKinds, NineSliceKeepsCornersAndStretchesTheRest) {
    // nine_6x6.png: 2-pixel red corners, green edges, a blue 2 x 2 centre.
    eng::Scale9Sprite* s = eng::Scale9Sprite::create("nine_6x6.png", eng::Rect::ZERO, eng::Rect(2, 2, 2, 2));
    alias(s->getTexture());
    s->setContentSize(eng::Size(10, 8));
    s->setAnchorPoint(Vec2(0, 0));
    Expected e(10, 8, kGreen);
    e.rect(2, 2, 8, 6, kBlue);
    for (auto [x, y] : {std::pair{0, 0}, {8, 0}, {0, 6}, {8, 6}}) e.rect(x, y, x + 2, y + 2, kRed);
    EXPECT_TRUE(samePixels(paint(s, 10, 8), e));

    // The same image in an image view with nine-slicing on.
    eng::ui::ImageView* iv = eng::ui::ImageView::create("nine_6x6.png");
    alias(iv->getTexture());
    iv->setScale9Enabled(true);
    iv->setCapInsets(eng::Rect(2, 2, 2, 2));
    iv->ignoreContentAdaptWithSize(false);
    iv->setContentSize(eng::Size(10, 8));
    iv->setAnchorPoint(Vec2(0, 0));
    EXPECT_TRUE(samePixels(paint(iv, 10, 8), e));

    // A box smaller than its corners: the corners shrink together.
    s->setContentSize(eng::Size(2, 2));
    Expected small(2, 2, kRed);
    EXPECT_TRUE(samePixels(paint(s, 2, 2), small));
}

TEST_F(NodeKinds, NineSliceLeavesNoGapWhereSlicesMeetInsideAPixel) {
    // Scaled so that the slice edges fall on or near pixel centres (2 x 1.25 = 2.5 pixels, as a
    // 40-point corner at 1920 x 1080 falls on 67.5): every pixel of the box is still painted.
    eng::Scale9Sprite* s = eng::Scale9Sprite::create("nine_6x6.png", eng::Rect::ZERO, eng::Rect(2, 2, 2, 2));
    alias(s->getTexture());
    s->setContentSize(eng::Size(40, 24));
    s->setAnchorPoint(Vec2(0, 0));
    for (float scale : {1.25f, 1.6875f, 1.125f, 0.75f}) {
        for (float at : {0.f, 0.25f, 0.5f}) {
            s->setScale(scale);
            s->setPosition(Vec2(at, at));
            const int w = (int)(40 * scale), h = (int)(24 * scale);
            const eng::Image& img = paint(s, w + 2, h + 2);
            // Pixels whose centres lie inside the box, away from its outer edges.
            EXPECT_EQ(count(img, 1, 2, w, h, [](Color4B c) { return c.a < 255; }), 0)
                << "scale " << scale << " at " << at;
        }
    }
}

TEST_F(NodeKinds, ProgressTimersShowTheirBarOrSector) {
    struct Case {
        const char* name;
        eng::ProgressTimer::Type type;
        float percent;
        bool reverse;
        Vec2 midpoint, rate;
        // Which 8 x 8 quadrants show (tl, tr, bl, br) of the 16 x 16 picture.
        bool tl, tr, bl, br;
    };
    const Case cases[] = {
        {"bar from the left, half",
         eng::ProgressTimer::Type::BAR,
         50,
         false,
         {0, 0.5f},
         {1, 0},
         true,
         false,
         true,
         false},
        {"bar from the top, half",
         eng::ProgressTimer::Type::BAR,
         50,
         false,
         {0.5f, 1},
         {0, 1},
         true,
         true,
         false,
         false},
        {"bar full", eng::ProgressTimer::Type::BAR, 100, false, {0, 0.5f}, {1, 0}, true, true, true, true},
        {"radial quarter",
         eng::ProgressTimer::Type::RADIAL,
         25,
         false,
         {0.5f, 0.5f},
         {1, 1},
         false,
         true,
         false,
         false},
        {"radial three quarters",
         eng::ProgressTimer::Type::RADIAL,
         75,
         false,
         {0.5f, 0.5f},
         {1, 1},
         false,
         true,
         true,
         true},
        {"radial quarter reversed",
         eng::ProgressTimer::Type::RADIAL,
         25,
         true,
         {0.5f, 0.5f},
         {1, 1},
         true,
         false,
         false,
         false},
        {"empty", eng::ProgressTimer::Type::RADIAL, 0, false, {0.5f, 0.5f}, {1, 1}, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* s = Sprite::create("quad_4x4.png");
        alias(s->getTexture());
        eng::ProgressTimer* p = eng::ProgressTimer::create(s);
        p->setType(c.type);
        p->setReverseDirection(c.reverse);
        p->setMidpoint(c.midpoint);
        p->setBarChangeRate(c.rate);
        p->setPercentage(c.percent);
        p->setScale(4);
        p->setPosition(8, 8);
        Expected e(16, 16, kClear);
        if (c.tl) e.rect(0, 0, 8, 8, kRed);
        if (c.tr) e.rect(8, 0, 16, 8, kGreen);
        if (c.bl) e.rect(0, 8, 8, 16, kBlue);
        if (c.br) e.rect(8, 8, 16, 16, kWhite);
        EXPECT_TRUE(samePixels(paint(p, 16, 16), e));
    }
}

TEST_F(NodeKinds, WidgetImagesBarsPanelsAndAtlasTexts) {
    // An image view showing a rotated atlas frame by name.
    ASSERT_TRUE(eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas_rot.plist"));
    eng::ui::ImageView* iv = eng::ui::ImageView::create("flag.png", eng::ui::TextureResType::PLIST);
    alias(iv->getTexture());
    iv->setAnchorPoint(Vec2(0, 0));
    Expected flag(4, 2, kClear);
    flag.rect(0, 0, 2, 1, kRed);
    flag.rect(2, 0, 4, 1, kGreen);
    flag.rect(0, 1, 2, 2, kBlue);
    flag.rect(2, 1, 4, 2, kWhite);
    EXPECT_TRUE(samePixels(paint(iv, 4, 2), flag));

    // A loading bar at half shows the left half of its image, unsqueezed.
    eng::ui::LoadingBar* bar = eng::ui::LoadingBar::create("quad_4x4.png", 50);
    alias(bar->getTexture());
    bar->setAnchorPoint(Vec2(0, 0));
    Expected half(4, 4, kClear);
    half.rect(0, 0, 2, 2, kRed);
    half.rect(0, 2, 2, 4, kBlue);
    EXPECT_TRUE(samePixels(paint(bar, 4, 4), half));
    bar->setDirection(eng::ui::LoadingBar::Direction::RIGHT);
    Expected right(4, 4, kClear);
    right.rect(2, 0, 4, 2, kGreen);
    right.rect(2, 2, 4, 4, kWhite);
    EXPECT_TRUE(samePixels(paint(bar, 4, 4), right));

    // A panel's solid background with its own opacity, under its children.
    eng::ui::Layout* panel = eng::ui::Layout::create();
    panel->setContentSize(eng::Size(4, 4));
    panel->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::SOLID);
    panel->setBackGroundColor(eng::Color3B(0, 0, 255));
    panel->setBackGroundColorOpacity(255);
    eng::ui::ImageView* dot = eng::ui::ImageView::create("quad_4x4.png");
    alias(dot->getTexture());
    dot->setScale(0.5f);
    dot->setPosition(Vec2(1, 3));  // shows as 2 x 2: (0, 2) .. (2, 4), one texel per quadrant
    panel->addChild(dot);
    Expected bg(4, 4, kBlue);
    bg.rect(0, 0, 1, 1, kRed);
    bg.rect(1, 0, 2, 1, kGreen);
    bg.rect(0, 1, 1, 2, kBlue);
    bg.rect(1, 1, 2, 2, kWhite);
    EXPECT_TRUE(samePixels(paint(panel, 4, 4), bg));

    // An atlas text: cells of 2 x 2 from the char map, cell n for character '0' + n.
    eng::ui::TextAtlas* ta = eng::ui::TextAtlas::create("031", "quad_4x4.png", 2, 2, "0");
    alias(ta->getTexture());
    ta->setAnchorPoint(Vec2(0, 0));
    Expected cells(6, 2, kClear);
    cells.rect(0, 0, 2, 2, kRed);    // '0': top-left cell
    cells.rect(2, 0, 4, 2, kWhite);  // '3': bottom-right cell
    cells.rect(4, 0, 6, 2, kGreen);  // '1': top-right cell
    EXPECT_TRUE(samePixels(paint(ta, 6, 2), cells));
}

TEST_F(NodeKinds, BitmapFontTextsDrawTheirGlyphsOrFallBack) {
    // cells.fnt: 'A' is the red 2 x 2 cell of quad_4x4.png, 'B' the white one; line height 2.
    eng::ui::TextBMFont* t = eng::ui::TextBMFont::create("AB?A", "cells.fnt");
    ASSERT_TRUE(t->isFontLoaded());
    t->setAnchorPoint(Vec2(0, 0));
    ASSERT_EQ(t->getContentSize(), eng::Size(7, 2));  // a missing '?' advances half a line
    Expected e(7, 2, kClear);
    e.rect(0, 0, 2, 2, kRed);
    e.rect(2, 0, 4, 2, kWhite);
    e.rect(5, 0, 7, 2, kRed);
    EXPECT_TRUE(samePixels(paint(t, 7, 2), e));

    eng::ScopedLogCapture log;
    eng::ui::TextBMFont* lost = eng::ui::TextBMFont::create("Hi", "nowhere.fnt");
    lost->setPosition(Vec2(32, 16));
    EXPECT_GT(count(paint(lost, 64, 32), 0, 0, 64, 32, [](Color4B c) { return c.a > 128; }), 10);
    EXPECT_TRUE(log.contains("nowhere.fnt"));
}

TEST_F(NodeKinds, ButtonsShowTheirStateImageZoomedWhilePressed) {
    eng::ui::Button* b = eng::ui::Button::create("quad_4x4.png", "nine_6x6.png");
    alias(b->getNormalImage().getTexture());
    b->ignoreContentAdaptWithSize(false);
    b->setContentSize(eng::Size(8, 8));
    b->setPosition(Vec2(8, 8));
    Expected normal(16, 16, kClear);
    normal.rect(4, 4, 8, 8, kRed);
    normal.rect(8, 4, 12, 8, kGreen);
    normal.rect(4, 8, 8, 12, kBlue);
    normal.rect(8, 8, 12, 12, kWhite);
    EXPECT_TRUE(samePixels(paint(b, 16, 16), normal));

    // Pressed with the zoom on: the pressed image, 1.5 x as large, the node itself unscaled.
    alias(b->getPressedImage().getTexture());
    b->setPressedActionEnabled(true);
    b->setZoomScale(0.5f);
    b->setHighlighted(true);
    ASSERT_EQ(b->getCurrentState(), eng::ui::Button::State::PRESSED);
    const eng::Image& pressed = paint(b, 16, 16);
    EXPECT_EQ(pixelOf(pressed, 2, 2), kRed);   // a corner of the nine-slice image, 12 x 12 now
    EXPECT_EQ(pixelOf(pressed, 8, 8), kBlue);  // its centre
    EXPECT_EQ(pixelOf(pressed, 1, 1), kClear);
    EXPECT_FLOAT_EQ(b->getScale(), 1);
}

TEST_F(NodeKinds, SkeletonSlotsByTheirBonesRegionsAndMeshes) {
    eng::SkeletonAnimation* sk = eng::SkeletonAnimation::createWithJsonFile("skel.json", "skel.atlas");
    ASSERT_NE(sk, nullptr);
    sk->updateWorldTransform();
    sk->setPosition(16, 8);
    const eng::Image& img = paint(sk, 32, 16);
    // Slot a: a 4 x 4 red region on the root, centred at the node.
    EXPECT_EQ(pixelOf(img, 15, 7), kRed);
    EXPECT_EQ(pixelOf(img, 17, 8), kRed);
    EXPECT_EQ(pixelOf(img, 13, 7), kClear);
    // Slot b: on a bone at x 10 turned 90 degrees counter-clockwise: the image's top (green)
    // turns to the left, its bottom (blue) to the right.
    EXPECT_EQ(pixelOf(img, 24, 7), kGreen);
    EXPECT_EQ(pixelOf(img, 25, 8), kGreen);
    EXPECT_EQ(pixelOf(img, 26, 7), kBlue);
    EXPECT_EQ(pixelOf(img, 27, 8), kBlue);
    // Slot m: a mesh of two triangles over x -12 .. -8.
    EXPECT_EQ(pixelOf(img, 5, 7), kRed);
    EXPECT_EQ(pixelOf(img, 6, 8), kRed);
    EXPECT_EQ(pixelOf(img, 9, 8), kClear);

    // Slot colour and the node's opacity multiply in; an emptied slot draws nothing.
    sk->setSlotColor("a", eng::Color4F(1, 1, 1, 0.5f));
    ASSERT_TRUE(sk->setAttachment("b", ""));
    const eng::Image& faded = paint(sk, 32, 16);
    EXPECT_NEAR(pixelOf(faded, 15, 7).a, 128, 2);
    EXPECT_EQ(pixelOf(faded, 25, 8), kClear);
}

TEST_F(NodeKinds, ArmatureBonesShowTheirImagesAsTheMovementPosesThem) {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas_rot.plist");
    eng::ArmatureDataManager* data = eng::ArmatureDataManager::getInstance();
    data->clear();
    ASSERT_TRUE(data->addArmatureFileInfo("arm.json"));
    eng::Scene* scene = screen();
    eng::Armature* arm = eng::Armature::create("Arm");
    ASSERT_NE(arm, nullptr);
    scene->addChild(arm);
    eng::ScopedLogCapture capture;
    const eng::Image& still = paint(arm, 104, 16);
    // An image file centred on its bone: world (6..10, 6..10) is rows 6..9.
    EXPECT_EQ(pixelOf(still, 6, 6), kRed);
    EXPECT_EQ(pixelOf(still, 8, 7), kGreen);
    EXPECT_EQ(pixelOf(still, 7, 9), kBlue);
    EXPECT_EQ(pixelOf(still, 9, 8), kWhite);
    EXPECT_EQ(pixelOf(still, 5, 7), kClear);
    // A rotated atlas frame upright on the child bone at world (20, 8): rows 7 and 8.
    EXPECT_EQ(pixelOf(still, 18, 7), kRed);
    EXPECT_EQ(pixelOf(still, 21, 7), kGreen);
    EXPECT_EQ(pixelOf(still, 19, 8), kBlue);
    EXPECT_EQ(pixelOf(still, 20, 8), kWhite);
    EXPECT_EQ(pixelOf(still, 22, 8), kClear);
    // A missing image: the placeholder box centred on the bone (60..100), logged once however
    // often it is drawn.
    EXPECT_EQ(pixelOf(still, 60, 8), eng::Renderer::kPlaceholderFrame);
    EXPECT_EQ(pixelOf(still, 59, 8), kClear);
    paint(arm, 104, 16);
    EXPECT_EQ(capture.sink().lines().size(), 1u);
    EXPECT_TRUE(capture.contains("nowhere.png"));

    // The movement: the quad at half opacity, the flag 4 lower, the ghost gone; later the
    // flag too.
    arm->getAnimation()->play("drop");
    const eng::Image& moved = paint(arm, 104, 16);
    EXPECT_NEAR(pixelOf(moved, 6, 6).a, 128, 2);
    EXPECT_EQ(pixelOf(moved, 18, 7), kClear);
    EXPECT_EQ(pixelOf(moved, 18, 11), kRed);
    EXPECT_EQ(pixelOf(moved, 20, 12), kWhite);
    EXPECT_EQ(pixelOf(moved, 60, 8), kClear);
    for (int i = 0; i < 31; ++i) frame();
    const eng::Image& later = paint(arm, 104, 16);
    EXPECT_EQ(pixelOf(later, 18, 11), kClear);
    EXPECT_NEAR(pixelOf(later, 6, 6).a, 128, 2);
    data->clear();
}

TEST_F(NodeKinds, ParticlesAsSquaresOfTheirColour) {
    eng::ParticleSystem* ps = eng::ParticleSystem::createWithTotalParticles(4);
    ps->setLife(10);
    ps->setEmissionRate(60);
    ps->setStartSize(4);
    ps->setEndSize(4);
    ps->setStartColor(eng::Color4F(1, 0, 0, 1));
    ps->setEndColor(eng::Color4F(1, 0, 0, 1));
    ps->setPosition(8, 8);
    ps->update(1.0f / 60);
    ASSERT_EQ(ps->getParticleCount(), 1);
    const eng::Image& img = paint(ps, 16, 16);
    Expected e(16, 16, kClear);
    e.rect(6, 6, 10, 10, kRed);
    EXPECT_TRUE(samePixels(img, e));
}
