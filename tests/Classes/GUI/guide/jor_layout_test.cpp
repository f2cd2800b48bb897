// Portrait layout helpers: design size per aspect ratio, lazy scales, anchored points.

#include <gtest/gtest.h>

#include "Classes/Core/services_fixture.h"
#include "GUI/JorLayout.h"
#include "engine/2d/Node.h"
#include "engine/base/Log.h"

namespace {

class JorLayoutTest : public servicestest::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The JOR_ values are globals that outlive a test, so each test puts them back. A scale of
        // 0 stands for "not computed yet", and the height of 1280 differs from the 960 that a 2:3
        // window yields, which shows whether a computation took place.
        JOR_DEFAULT_W = 640;
        JOR_DEFAULT_H = 1280;
        JOR_SCALE_X = 0;
        JOR_SCALE_Y = 0;
    }
};

TEST_F(JorLayoutTest, DesignSizeFollowsTheAspectRatio) {
    struct Case {
        float w, h;
        float designW, designH;
    };
    const Case cases[] = {
        {640, 960, 640, 960},    // the design ratio itself
        {1280, 1920, 640, 960},  // same ratio, larger
        {720, 960, 720, 960},    // wider: keeps the height
        {960, 640, 1440, 960},   // landscape
        {640, 1136, 640, 1136},  // narrower: keeps the width
    };
    // The base is 640 x 960. A wider window keeps the height and gets 960 * w / h as width: 960 x
    // 640 gives 1440 and a horizontal scale of 2.25. A narrower one keeps the width and gets 640 *
    // h / w as height: 640 x 1136 gives 1136.
    for (const Case& c : cases) {
        setWindow(c.w, c.h);
        JorLayout::JorLayoutInit();
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        EXPECT_NEAR(JOR_DEFAULT_W, c.designW, 1e-3);
        EXPECT_NEAR(JOR_DEFAULT_H, c.designH, 1e-3);
        EXPECT_NEAR(JOR_SCALE_X, c.designW / 640, 1e-5);
        EXPECT_NEAR(JOR_SCALE_Y, c.designH / 960, 1e-5);
    }
}

TEST_F(JorLayoutTest, ScalesAreComputedOnFirstUse) {
    setWindow(640, 1136);
    EXPECT_FLOAT_EQ(JorLayout::JorGetScaleY(), 1136.0f / 960.0f);
    // Asking for one scale has set the design height as well, so the first getter runs the full
    // computation.
    EXPECT_FLOAT_EQ(JOR_DEFAULT_H, 1136);
    EXPECT_FLOAT_EQ(JorLayout::JorGetScaleX(), 1);
    // Once set they are kept, even when the window changes.
    setWindow(960, 640);
    // A new computation for 960 x 640 would give 2.25; the 1 shows that the stored value was used.
    EXPECT_FLOAT_EQ(JorLayout::JorGetScaleX(), 1);
}

TEST_F(JorLayoutTest, WindowWithoutSizeLeavesTheDesignSizeAlone) {
    eng::Director::getInstance()->reset();  // no view: a zero window
    eng::ScopedLogCapture logs;
    JorLayout::JorLayoutInit();
    EXPECT_FLOAT_EQ(JOR_DEFAULT_W, 640);
    EXPECT_FLOAT_EQ(JOR_DEFAULT_H, 1280);
    // The scale is still 0 after the getter, as there is no window size to compute it from.
    EXPECT_FLOAT_EQ(JorLayout::JorGetScaleX(), 0);
    EXPECT_TRUE(logs.contains("has no size"));
}

TEST_F(JorLayoutTest, AnchoredPoints) {
    setWindow(640, 960);
    struct Case {
        JorAlignment align;
        float x, y;
        float ex, ey;
    };
    const Case cases[] = {
        {JOR_ALIGN_BOTTOM_LEFT, 10, 20, 10, 20},    {JOR_ALIGN_BOTTOM_CENTER, 10, 20, 330, 20},
        {JOR_ALIGN_BOTTOM_RIGHT, -50, 20, 640, 20},  // the right edge, whatever x says
        {JOR_ALIGN_CENTER_LEFT, 10, -20, 10, 460},  {JOR_ALIGN_CENTER, -10, 20, 310, 500},
        {JOR_ALIGN_CENTER_RIGHT, 0, 0, 640, 480},   {JOR_ALIGN_TOP_LEFT, 10, -50, 10, 910},
        {JOR_ALIGN_TOP_CENTER, 0, 0, 320, 960},     {JOR_ALIGN_TOP_RIGHT, -50, -50, 640, 910},
    };
    // Offsets are added to the anchor: the centre of 640 x 960 is (320, 480), so (-10, 20) lands
    // on (310, 500), and at the top -50 gives 910. The right anchors ignore x and answer 640.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "anchor " << c.align);
        const eng::Vec2 p = JorLayout::JorGetScreenPoint(c.x, c.y, c.align);
        EXPECT_FLOAT_EQ(p.x, c.ex);
        EXPECT_FLOAT_EQ(p.y, c.ey);
        EXPECT_EQ(JorLayout::JorGetScreenPoint(eng::Vec2(c.x, c.y), c.align), p);
    }
    EXPECT_EQ(JorLayout::JorGetCenterXY(), eng::Vec2(320, 480));
    EXPECT_FLOAT_EQ(JorLayout::JorGetCenterX(), 320);
    EXPECT_FLOAT_EQ(JorLayout::JorGetCenterY(), 480);
}

TEST_F(JorLayoutTest, SetRelativePosPlacesAndScales) {
    setWindow(640, 1136);
    JorLayout::JorLayoutInit();
    const float sy = 1136.0f / 960.0f;
    struct Case {
        EJorScale mode;
        float scaleX, scaleY;
    };
    const Case cases[] = {
        {JOR_SCALE_ONLY_X, 1, 0.5f},
        {JOR_SCALE_ONLY_Y, 0.5f, sy},
        {JOR_SCALE_BOTH, 1, sy},
        {JOR_SCALE_NONE, 0.5f, 0.5f},
        {static_cast<EJorScale>(7), 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        eng::RefPtr<eng::Node> node(eng::Node::create());
        // Starting from 0.5 shows which axes are written, and that the scale is replaced, not
        // multiplied. Mode 7 is outside the listed modes and leaves both axes alone, like
        // JOR_SCALE_NONE.
        node->setScale(0.5f);
        JorLayout::setRelativePos(node.get(), eng::Vec2(-40, -60), JOR_ALIGN_TOP_RIGHT, c.mode);
        // The offset itself is not scaled: 1136 - 60 is 1076, whereas a scaled offset would give
        // 1065.
        EXPECT_EQ(node->getPosition(), eng::Vec2(640, 1076));
        EXPECT_FLOAT_EQ(node->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(node->getScaleY(), c.scaleY);
    }
    JorLayout::setRelativePos(nullptr, 0, 0, JOR_ALIGN_CENTER, JOR_SCALE_BOTH);  // ignored
}

}  // namespace
