// A tiny scene on a 64 x 32 frame, compared pixel by pixel with pictures built here.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/2d/ClippingNode.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/Texture2D.h"
#include "engine/base/Log.h"
#include "engine/ui/Layout.h"
#include "render_fixture.h"

using namespace rendertest;
using eng::ClippingNode;
using eng::LayerColor;
using eng::Sprite;
using eng::Vec2;

namespace {

// quad_4x4.png: top-left red, top-right green, bottom-left blue, bottom-right white.
Sprite* quad() {
    Sprite* s = Sprite::create("quad_4x4.png");
    s->getTexture()->setAliasTexParameters();
    return s;
}

// The four 2 x 2 quadrants of a 4 x 4 picture whose bottom-left is at design (x, y), one
// design point per texel, coloured tl, tr, bl, br.
void quadrants(Expected& e, float x, float y, Color4B tl, Color4B tr, Color4B bl, Color4B br) {
    e.design(x, y + 2, x + 2, y + 4, tl);
    e.design(x + 2, y + 2, x + 4, y + 4, tr);
    e.design(x, y, x + 2, y + 2, bl);
    e.design(x + 2, y, x + 4, y + 2, br);
}

}  // namespace

class SceneRender : public RenderTest {};

TEST_F(SceneRender, LetterboxBarsStayBlackAndNothingSpillsIntoThem) {
    eng::Scene* scene = screen();
    // Wider than the design area on both sides: the bars must still be black.
    LayerColor* bg = LayerColor::create(kGrey, 40, 16);
    bg->setPosition(-12, 0);
    scene->addChild(bg);
    EXPECT_TRUE(samePixels(draw(), screenWith(kGrey)));

    // A 4:3 frame letterboxes top and bottom instead.
    eng::Director::getInstance()->getOpenGLView()->setFrameSize(32, 48);
    eng::Canvas c = draw();
    Expected e(32, 48, kBlack);
    e.rect(0, 8, 32, 40, kGrey);
    EXPECT_TRUE(samePixels(c, e));
}

// Each case places the quad picture at design (4, 4) .. (8, 8) by some transform and says how
// its quadrants must come out (tl, tr, bl, br).
struct TransformCase {
    const char* name;
    std::function<void(Sprite*)> place;
    Color4B tl, tr, bl, br;
};

TEST_F(SceneRender, PositionAnchorScaleRotationAndMirroring) {
    const TransformCase cases[] = {
        {"anchor bottom-left",
         [](Sprite* s) {
             s->setAnchorPoint(Vec2(0, 0));
             s->setPosition(4, 4);
         },
         kRed, kGreen, kBlue, kWhite},
        {"centre anchor", [](Sprite* s) { s->setPosition(6, 6); }, kRed, kGreen, kBlue, kWhite},
        {"anchor top-right",
         [](Sprite* s) {
             s->setAnchorPoint(Vec2(1, 1));
             s->setPosition(8, 8);
         },
         kRed, kGreen, kBlue, kWhite},
        {"rotation 90 clockwise",
         [](Sprite* s) {
             s->setPosition(6, 6);
             s->setRotation(90);
         },
         kBlue, kRed, kWhite, kGreen},
        {"rotation -90",
         [](Sprite* s) {
             s->setPosition(6, 6);
             s->setRotation(-90);
         },
         kGreen, kWhite, kRed, kBlue},
        {"rotation 180",
         [](Sprite* s) {
             s->setPosition(6, 6);
             s->setRotation(180);
         },
         kWhite, kBlue, kGreen, kRed},
        {"flipped x",
         [](Sprite* s) {
             s->setPosition(6, 6);
             s->setFlippedX(true);
         },
         kGreen, kRed, kWhite, kBlue},
        {"flipped y",
         [](Sprite* s) {
             s->setPosition(6, 6);
             s->setFlippedY(true);
         },
         kBlue, kWhite, kRed, kGreen},
        {"mirrored by scale -1",
         [](Sprite* s) {
             s->setPosition(6, 6);
             s->setScaleX(-1);
         },
         kGreen, kRed, kWhite, kBlue},
    };
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Director::getInstance()->reset();
        eng::Scene* scene = screen();
        Sprite* s = quad();
        c.place(s);
        scene->addChild(s);
        Expected e = screenWith(kBlack);
        quadrants(e, 4, 4, c.tl, c.tr, c.bl, c.br);
        EXPECT_TRUE(samePixels(draw(), e));
    }
}

TEST_F(SceneRender, SkewLeansTheYAxis) {
    eng::Scene* scene = screen();
    Sprite* s = quad();
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(4, 4);
    s->setSkewX(45);  // local (x, y) -> (4 + x + y, 4 + y)
    scene->addChild(s);
    const Color4B texels[4][4] = {{kRed, kRed, kGreen, kGreen},
                                  {kRed, kRed, kGreen, kGreen},
                                  {kBlue, kBlue, kWhite, kWhite},
                                  {kBlue, kBlue, kWhite, kWhite}};
    Expected e = screenWith(kBlack);
    for (int py = 0; py < 32; ++py) {
        for (int px = 16; px < 48; ++px) {
            const float dx = (px + 0.5f - 16) / 2, dy = (32 - (py + 0.5f)) / 2;
            const float ly = dy - 4, lx = dx - 4 - ly;
            if (lx >= 0 && lx < 4 && ly >= 0 && ly < 4) e.rect(px, py, px + 1, py + 1, texels[3 - (int)ly][(int)lx]);
        }
    }
    EXPECT_TRUE(samePixels(draw(), e));
}

TEST_F(SceneRender, ParentTransformsComposeAndDrawOrderFollowsZ) {
    eng::Scene* scene = screen();
    eng::Node* parent = eng::Node::create();
    parent->setPosition(8, 8);
    parent->setScale(0.5f);
    parent->setRotation(90);
    scene->addChild(parent);
    // 8 x 8 texels at half scale: 4 x 4 design points centred on (8, 8), turned clockwise.
    Sprite* s = quad();
    s->setScale(2);
    parent->addChild(s);
    // A red block under the parent's own level (negative z) and a white one over everything.
    LayerColor* under = LayerColor::create(kRed, 16, 16);
    under->setPosition(-8, -8);
    parent->addChild(under, -1);
    LayerColor* over = LayerColor::create(kWhite, 2, 2);
    over->setPosition(-1, -1);
    parent->addChild(over, 5);

    Expected e = screenWith(kBlack);
    e.design(4, 4, 12, 12, kRed);                     // the under block: 16 x 16 at half scale
    quadrants(e, 6, 6, kBlue, kRed, kWhite, kGreen);  // the sprite over it, rotated
    e.design(7.5f, 7.5f, 8.5f, 8.5f, kWhite);         // the top block at the centre
    EXPECT_TRUE(samePixels(draw(), e));

    // An invisible parent hides its whole subtree.
    parent->setVisible(false);
    EXPECT_TRUE(samePixels(draw(), screenWith(kBlack)));
}

TEST_F(SceneRender, OpacityAndColourAsDisplayedWithCascades) {
    eng::Scene* scene = screen();
    scene->addChild(LayerColor::create(kWhite, 16, 16));
    // A red-tinted sprite at half opacity over white: white texels become (255, 128, 128).
    Sprite* s = quad();
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(0, 0);
    s->setColor(eng::Color3B(255, 0, 0));
    s->setOpacity(128);
    scene->addChild(s);
    // A half-opaque layer colour: its alpha is its opacity.
    LayerColor* half = LayerColor::create(Color4B(0, 0, 255, 128), 4, 4);
    half->setPosition(8, 0);
    scene->addChild(half);
    // Opacity cascading from a parent onto a sprite of its own full opacity.
    eng::Node* fader = eng::Node::create();
    fader->setCascadeOpacityEnabled(true);
    fader->setOpacity(128);
    scene->addChild(fader);
    Sprite* child = quad();
    child->setAnchorPoint(Vec2(0, 0));
    child->setPosition(0, 8);
    fader->addChild(child);
    // A parent that does not cascade leaves its child alone.
    eng::Node* plain = eng::Node::create();
    plain->setOpacity(0);
    scene->addChild(plain);
    LayerColor* kept = LayerColor::create(kGreen, 2, 2);
    kept->setPosition(12, 12);
    plain->addChild(kept);

    Expected e = screenWith(kWhite);
    const Color4B pink(255, 127, 127, 255), lightBlue(127, 127, 255, 255);
    const Color4B halfRed(255, 127, 127, 255), halfGreen(127, 255, 127, 255);
    const Color4B grey(127, 127, 127, 255);
    quadrants(e, 0, 0, pink, grey, grey, pink);  // the red tint turns green and blue texels black
    e.design(8, 0, 12, 4, lightBlue);
    quadrants(e, 0, 8, halfRed, halfGreen, lightBlue, kWhite);
    e.design(12, 12, 14, 14, kGreen);
    EXPECT_TRUE(samePixels(draw(), e, 2));
}

TEST_F(SceneRender, ClippingStencilInvertedAndAlphaThreshold) {
    struct Case {
        const char* name;
        bool inverted;
        float threshold;
        bool alphaStencil;  // the half-transparent picture instead of a solid block
    };
    const Case cases[] = {
        {"solid stencil", false, 1, false},
        {"inverted", true, 1, false},
        {"picture stencil, whole shape counts", false, 1, true},
        {"picture stencil, only opaque texels count", false, 0.5f, true},
        {"picture stencil, inverted with threshold", true, 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Director::getInstance()->reset();
        eng::Scene* scene = screen();
        eng::Node* stencil;
        if (c.alphaStencil) {
            // half_alpha_4x2.png: left half opaque, right half transparent; scaled to 8 x 4.
            Sprite* s = Sprite::create("half_alpha_4x2.png");
            s->getTexture()->setAliasTexParameters();
            s->setAnchorPoint(Vec2(0, 0));
            s->setScale(2);
            stencil = s;
        } else {
            stencil = LayerColor::create(kWhite, 8, 4);
        }
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setPosition(4, 6);
        clip->setInverted(c.inverted);
        clip->setAlphaThreshold(c.threshold);
        scene->addChild(clip);
        LayerColor* red = LayerColor::create(kRed, 16, 16);
        red->setPosition(-4, -6);  // the whole design area
        clip->addChild(red);

        const bool onlyOpaqueHalf = c.alphaStencil && c.threshold < 1;
        Expected e = screenWith(c.inverted ? kRed : kBlack);
        e.design(4, 6, onlyOpaqueHalf ? 8 : 12, 10, c.inverted ? kBlack : kRed);
        EXPECT_TRUE(samePixels(draw(), e));
    }
}

TEST_F(SceneRender, NestedClipsIntersectAndClippingPanelsClipTheirChildren) {
    eng::Scene* scene = screen();
    ClippingNode* outer = ClippingNode::create(LayerColor::create(kWhite, 8, 8));
    scene->addChild(outer);  // clips to (0, 0) .. (8, 8)
    ClippingNode* inner = ClippingNode::create(LayerColor::create(kWhite, 8, 8));
    inner->setPosition(4, 4);  // clips to (4, 4) .. (12, 12) in the world
    outer->addChild(inner);
    LayerColor* red = LayerColor::create(kRed, 16, 16);
    red->setPosition(-4, -4);
    inner->addChild(red);

    // A clipping panel turned by 90 degrees: its child overflows but shows only inside it.
    eng::ui::Layout* panel = eng::ui::Layout::create();
    panel->setContentSize(eng::Size(4, 2));
    panel->setClippingEnabled(true);
    panel->setAnchorPoint(Vec2(0.5f, 0.5f));
    panel->setPosition(13, 8);
    panel->setRotation(90);  // shows as 2 wide, 4 high: (12, 6) .. (14, 10)
    scene->addChild(panel);
    LayerColor* green = LayerColor::create(kGreen, 10, 10);
    green->setPosition(-3, -3);
    panel->addChild(green);

    Expected e = screenWith(kBlack);
    e.design(4, 4, 8, 8, kRed);
    e.design(12, 6, 14, 10, kGreen);
    EXPECT_TRUE(samePixels(draw(), e));

    // Without clipping the panel's child shows in full.
    panel->setClippingEnabled(false);
    eng::Canvas c = draw();
    EXPECT_EQ(c.getPixel(16 + 2 * 15, 32 - 2 * 7 - 1), kGreen);  // (15, 7): outside the panel
}

TEST_F(SceneRender, RotatedAtlasFrameShowsUpright) {
    ASSERT_TRUE(eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas_rot.plist"));
    eng::Scene* scene = screen();
    Sprite* s = Sprite::createWithSpriteFrameName("flag.png");
    ASSERT_NE(s->getTexture(), nullptr);
    s->getTexture()->setAliasTexParameters();
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(2, 2);
    scene->addChild(s);
    EXPECT_EQ(s->getContentSize(), eng::Size(4, 2));
    Expected e = screenWith(kBlack);
    e.design(2, 3, 4, 4, kRed);
    e.design(4, 3, 6, 4, kGreen);
    e.design(2, 2, 4, 3, kBlue);
    e.design(4, 2, 6, 3, kWhite);
    EXPECT_TRUE(samePixels(draw(), e));
}

TEST_F(SceneRender, RenderingChangesNothingInTheGame) {
    eng::Scene* scene = screen();
    Sprite* s = quad();
    scene->addChild(s);
    Sprite* missing = Sprite::create("nowhere/missing.png");
    scene->addChild(missing);
    eng::ui::Layout* panel = eng::ui::Layout::create();
    panel->setBackGroundImage("nowhere/panel.png");
    scene->addChild(panel);
    const size_t textures = eng::TextureCache::getInstance()->getTextureCount();
    const unsigned refs = s->getTexture()->getReferenceCount();
    const size_t pending = eng::MainThreadQueue::getInstance()->pendingCount();
    draw();
    EXPECT_EQ(eng::TextureCache::getInstance()->getTextureCount(), textures);
    EXPECT_EQ(s->getTexture()->getReferenceCount(), refs);
    EXPECT_EQ(eng::MainThreadQueue::getInstance()->pendingCount(), pending);
    EXPECT_EQ(s->getPosition(), Vec2::ZERO);
}

TEST_F(SceneRender, NoViewIsReportedNoSceneIsBlack) {
    eng::ScopedLogCapture log;
    eng::Canvas c;
    EXPECT_FALSE(eng::Renderer::getInstance()->renderRunningScene(c));
    EXPECT_GE(log.errors(), 1u);
    eng::GLView* view = eng::GLView::create("test");
    view->setFrameSize(8, 4);
    eng::Director::getInstance()->setOpenGLView(view);
    EXPECT_TRUE(samePixels(draw(), Expected(8, 4, kBlack)));
}
