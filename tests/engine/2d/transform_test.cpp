#include <gtest/gtest.h>

#include <cmath>

#include "engine/2d/Layer.h"
#include "support/CoreFixture.h"

using namespace coretest;
using eng::Node;
using eng::Rect;
using eng::Vec2;

namespace {

::testing::AssertionResult near(const Vec2& got, const Vec2& want) {
    if (got.fuzzyEquals(want, 1e-3f)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.x << "," << got.y << ") != (" << want.x << "," << want.y << ")";
}

::testing::AssertionResult near(const Rect& got, const Rect& want) {
    if (got.origin.fuzzyEquals(want.origin, 1e-3f) && std::fabs(got.size.width - want.size.width) < 1e-3f &&
        std::fabs(got.size.height - want.size.height) < 1e-3f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.origin.x << "," << got.origin.y << " " << got.size.width << "x"
                                         << got.size.height << ")";
}

}  // namespace

class NodeTransform : public CoreTest {};

TEST_F(NodeTransform, SingleNodeCases) {
    struct Case {
        const char* what;
        Vec2 anchor;
        float rotation, scaleX, scaleY;
        bool ignoreAnchor;
        Vec2 local, world;
        Rect box;
    };
    // A 100 x 50 node at (200, 100).
    const Case cases[] = {
        {"centre anchor", {0.5f, 0.5f}, 0, 1, 1, false, {0, 0}, {150, 75}, {150, 75, 100, 50}},
        {"bottom-left anchor", {0, 0}, 0, 1, 1, false, {10, 5}, {210, 105}, {200, 100, 100, 50}},
        {"rotated 90 clockwise", {0.5f, 0.5f}, 90, 1, 1, false, {100, 25}, {200, 50}, {175, 50, 50, 100}},
        {"rotated -90", {0.5f, 0.5f}, -90, 1, 1, false, {100, 25}, {200, 150}, {175, 50, 50, 100}},
        {"rotated 180 about a corner", {0, 0}, 180, 1, 1, false, {100, 0}, {100, 100}, {100, 50, 100, 50}},
        {"flipped x", {0.5f, 0.5f}, 0, -1, 1, false, {100, 25}, {150, 100}, {150, 75, 100, 50}},
        {"flipped y, scaled", {0, 0}, 0, 2, -1, false, {10, 10}, {220, 90}, {200, 50, 200, 50}},
        {"ignored anchor, scaled about the centre",
         {0.5f, 0.5f},
         0,
         2,
         2,
         true,
         {0, 0},
         {150, 75},
         {150, 75, 200, 100}},
        {"ignored anchor, rotated about the centre",
         {0.5f, 0.5f},
         90,
         1,
         1,
         true,
         {100, 25},
         {250, 75},
         {225, 75, 50, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = Node::create();
        n->setContentSize(eng::Size(100, 50));
        n->setAnchorPoint(c.anchor);
        n->setPosition(200, 100);
        n->setRotation(c.rotation);
        n->setScale(c.scaleX, c.scaleY);
        n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        EXPECT_TRUE(near(n->convertToWorldSpace(c.local), c.world));
        EXPECT_TRUE(near(n->convertToNodeSpace(c.world), c.local));
        EXPECT_TRUE(near(n->getBoundingBox(), c.box));
    }
}

TEST_F(NodeTransform, NestedNodesAndAnchorRelativeConversions) {
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setRotation(90);
    Node* child = Node::create();
    child->setContentSize(eng::Size(20, 10));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 0);
    child->setScaleX(-2);
    parent->addChild(child);
    // The child's anchor sits 10 along the parent's x axis, which points down in the world.
    EXPECT_TRUE(near(child->convertToWorldSpaceAR(Vec2::ZERO), Vec2(100, 90)));
    EXPECT_TRUE(near(child->convertToNodeSpaceAR(Vec2(100, 90)), Vec2::ZERO));
    EXPECT_TRUE(near(child->convertToNodeSpace(Vec2(100, 90)), Vec2(10, 5)));
    // One unit along the child's x: flipped and doubled, then turned by the parent.
    EXPECT_TRUE(near(child->convertToWorldSpaceAR(Vec2(1, 0)), Vec2(100, 92)));
    // The bounding box is in the parent's space, not the world's.
    EXPECT_TRUE(near(child->getBoundingBox(), Rect(-10, -5, 40, 10)));
    // Round trips through a chain of three.
    Node* leaf = Node::create();
    leaf->setPosition(3, 4);
    leaf->setRotation(33);
    leaf->setScale(0.5f);
    child->addChild(leaf);
    for (Vec2 p : {Vec2(0, 0), Vec2(7, -3), Vec2(-120, 45)}) {
        EXPECT_TRUE(near(leaf->convertToNodeSpace(leaf->convertToWorldSpace(p)), p));
    }
    auto w = leaf->getNodeToWorldTransform().concat(leaf->getWorldToNodeTransform());
    EXPECT_NEAR(w.a, 1, 1e-5);
    EXPECT_NEAR(w.tx, 0, 1e-3);
}

TEST_F(NodeTransform, SkewAndZeroScale) {
    Node* n = Node::create();
    n->setPosition(10, 10);
    n->setSkewX(45);  // the y axis leans towards +x
    EXPECT_TRUE(near(n->convertToWorldSpace(Vec2(0, 1)), Vec2(11, 11)));
    EXPECT_TRUE(near(n->convertToWorldSpace(Vec2(1, 0)), Vec2(11, 10)));
    n->setSkewX(0);
    n->setSkewY(45);  // the x axis leans towards +y
    EXPECT_TRUE(near(n->convertToWorldSpace(Vec2(1, 0)), Vec2(11, 11)));

    // A node scaled to nothing is hit nowhere.
    Node* flat = Node::create();
    flat->setContentSize(eng::Size(100, 100));
    flat->setScale(0);
    Vec2 local = flat->convertToNodeSpace(Vec2(0, 0));
    EXPECT_FALSE(Rect(0, 0, 100, 100).containsPoint(local));
}

// Layers and scenes ignore the anchor for positioning only: scaling and rotating still happen
// about the anchor, so a window-sized layer scaled down shrinks towards the window centre.
TEST_F(NodeTransform, AnchorIgnoringLayerScalesAboutItsCentre) {
    auto* layer = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0));  // 960 x 640
    layer->setScale(0.5f);
    eng::Rect box = layer->getBoundingBox();
    EXPECT_NEAR(box.origin.x, 240, 1e-3);
    EXPECT_NEAR(box.origin.y, 160, 1e-3);
    EXPECT_NEAR(box.size.width, 480, 1e-3);
    EXPECT_NEAR(box.size.height, 320, 1e-3);
    // Unscaled, its origin is at its position.
    layer->setScale(1);
    layer->setPosition(10, 20);
    EXPECT_TRUE(layer->convertToWorldSpace(Vec2::ZERO).fuzzyEquals(Vec2(10, 20), 1e-3f));
}

// Anchor, clockwise rotation, skew and a negative scale all at once, against the matrix
// product worked out by hand: p' = pos + R(rot) * S(sx, sy) * K(skewX, skewY) * (p - anchor).
TEST_F(NodeTransform, EverythingAtOnceMatchesTheHandComputation) {
    Node* n = Node::create();
    n->setContentSize(eng::Size(40, 20));
    n->setAnchorPoint(Vec2(0.25f, 0.5f));  // (10, 10) in points
    n->setPosition(100, 50);
    n->setRotation(30);
    n->setScale(-2, 1.5f);
    n->setSkewX(20);
    n->setSkewY(10);
    const double d = 3.14159265358979323846 / 180;
    auto hand = [&](double x, double y) {
        x -= 10, y -= 10;
        double kx = x + std::tan(20 * d) * y, ky = std::tan(10 * d) * x + y;
        double sx = -2 * kx, sy = 1.5 * ky;
        double c = std::cos(30 * d), s = std::sin(30 * d);
        return Vec2(static_cast<float>(100 + sx * c + sy * s), static_cast<float>(50 - sx * s + sy * c));
    };
    for (Vec2 p : {Vec2(30, 5), Vec2(0, 0), Vec2(40, 20), Vec2(-7, 13)}) {
        Vec2 got = n->convertToWorldSpace(p), want = hand(p.x, p.y);
        EXPECT_TRUE(got.fuzzyEquals(want, 1e-3f)) << got.x << "," << got.y << " vs " << want.x << "," << want.y;
        EXPECT_TRUE(n->convertToNodeSpace(got).fuzzyEquals(p, 1e-3f));
    }
    // The rotation each axis is turned by, clockwise: y by rotation + skewX, x by rotation - skewY.
    EXPECT_FLOAT_EQ(n->getRotationSkewX(), 50);
    EXPECT_FLOAT_EQ(n->getRotationSkewY(), 20);
    Node* plain = Node::create();
    plain->setRotation(-35);
    EXPECT_FLOAT_EQ(plain->getRotationSkewX(), -35);
    EXPECT_FLOAT_EQ(plain->getRotationSkewY(), -35);
}
