// The module's screens on a window wider than the 960 their layouts are drawn for: what spans
// the window does so, what sits at an edge stays there, and the pause button still works.

#include <functional>
#include <string>

#include "MiniGames/MiniFindCatScene.h"
#include "MiniGames/MiniFishingScene.h"
#include "MiniGames/MiniGamePreview.h"
#include "MiniGames/MiniHitMouseScene.h"
#include "MiniGames/MiniLoadingLayer.h"
#include "mggames_fixture.h"
#include "support/EngineTestSupport.h"

namespace mggames {
namespace {

// Window size in points for both tests. It is the design size that start-up derives from a 2160 x
// 1080 frame, as StartupTest checks: 320 points wider than the 960 of the layouts, at the same
// height of 640.
constexpr float kW = 1280, kH = 640;

class WideScreenTest : public GamesTest {
protected:
    void SetUp() override {
        GamesTest::SetUp();
        // Comes before a test body creates a layer, so layouts are built with the wide window
        // already in place.
        engtest::useDesignWindow(kW, kH);
    }
    // The named widget's box in window points; empty when it is missing.
    static eng::Rect box(const std::string& name) {
        eng::ui::Widget* w = find(name);
        if (!w) return eng::Rect();
        const eng::Size s = w->getContentSize();
        // The local box starts at 0,0 and the node-to-world transform adds the position, anchor
        // and scale of the widget and its parents, so widgets at different depths can be compared
        // directly.
        return w->getNodeToWorldTransform().apply(eng::Rect(0, 0, s.width, s.height));
    }
    static void expectSpan(const std::string& name, float left, float right) {
        SCOPED_TRACE(name);
        const eng::Rect r = box(name);
        // A missing widget gives an empty box, so zero width stops here before the edges are
        // compared. ASSERT leaves only this helper; the calling test goes on.
        ASSERT_GT(r.size.width, 0);
        EXPECT_NEAR(r.getMinX(), left, 0.01f);
        EXPECT_NEAR(r.getMaxX(), right, 0.01f);
    }
    static void show(eng::Scene* s) {
        eng::Director::getInstance()->pushScene(s);
        // The pushed scene needs a frame to be entered before find() can see its widgets.
        frames(1);
    }
};

TEST_F(WideScreenTest, GamesSpreadOverTheWindowAndThePauseButtonSitsOnTheBar) {
    struct Case {
        const char* name;
        // Held as a function so that each game is created in its own turn of the loop. startGame()
        // replaces the running scene, so the names looked up belong to the current game.
        std::function<MiniBaseLayer*()> start;
        std::vector<const char*> fullWidth;  // besides the top bar
    };
    const Case cases[] = {
        {"hit the mouse", [this] { return startGame<MiniHitMouseScene>(); }, {}},
        {"find the cat", [this] { return startGame<MiniFindCatScene>(); }, {"Image_Bg"}},
        {"fishing", [this] { return startGame<MiniFishingScene>(); }, {"Image_Sea", "Image_Sky"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MiniBaseLayer* game = c.start();
        ASSERT_NE(game, nullptr);
        expectSpan("Img_Bar_Bg", 0, kW);
        for (const char* name : c.fullWidth) expectSpan(name, 0, kW);
        const eng::Rect bar = box("Img_Bar_Bg");
        const eng::Rect pause = box("Button_Pause");
        // Only the centre of the button has to lie on the bar.
        EXPECT_TRUE(bar.containsPoint(eng::Vec2(pause.getMidX(), pause.getMidY())));
        // The button's top is 10 points under the window's top, at y 630, and its centre 33 points
        // from the right edge, at x 1247.
        EXPECT_NEAR(pause.getMaxY(), kH - 10, 0.01f);
        EXPECT_NEAR(pause.getMidX(), kW - 33, 0.01f);

        run(3.0f);
        // Uses the box measured before the three seconds, so the button must still be there.
        tap(eng::Vec2(pause.getMidX(), pause.getMidY()));
        ASSERT_NE(game->getPausePanel(), nullptr);
        run(1.0f);
        const eng::Rect close = box("Button_Close");  // over the pause button
        EXPECT_NEAR(close.getMidX(), pause.getMidX(), 0.01f);
        EXPECT_NEAR(close.getMidY(), pause.getMidY(), 0.01f);
        const eng::Rect board = box("Img_Center");
        EXPECT_NEAR(board.getMidX(), kW / 2, 0.01f);
    }
    // Hit the mouse: the field keeps its length, the house fills the rest.
    MiniHitMouseScene* game = startGame<MiniHitMouseScene>();
    expectSpan("Image_Bg", 0, 700);
    expectSpan("Image_House", 700, kW);
    EXPECT_FLOAT_EQ(game->getHammer()->getPositionX(), 710);
}

TEST_F(WideScreenTest, LoadingListAndPreviewSpreadOverTheWindow) {
    show(MiniGame::loadMiniGame(false));
    expectSpan("Image_Bg", 0, kW);
    EXPECT_NEAR(box("Image_Loading").getMidX(), kW / 2, 0.01f);
    frames(1);
    tap(eng::Vec2(1200, 320));  // beyond 960: still taken by the loading screen
    EXPECT_NE(layerOf<MiniLoadingLayer>(), nullptr);

    run(3.0f);
    ASSERT_NE(layerOf<MiniGame>(), nullptr);
    expectSpan("Image_Bg", 0, kW);
    expectSpan("Image_Bar", 0, kW);
    EXPECT_NEAR(box("Image_Bar").getMaxY(), kH, 0.01f);  // seen, against the top edge
    EXPECT_NEAR(box("Img_Title").getMidX(), kW / 2, 0.01f);
    EXPECT_NEAR(box("Button_Close").getMaxX(), kW - 10, 0.01f);
    // Item centres as shares of the width: 256, 640 and 1024 at 1280. The loop below indexes this
    // with kMiniGameCount, so it needs one entry per game.
    const float fractions[] = {0.2f, 0.5f, 0.8f};
    for (int i = 0; i < kMiniGameCount; ++i) {
        EXPECT_NEAR(box("Item_" + std::to_string(i + 1)).getMidX(), kW * fractions[i], 0.01f) << i;
    }

    const eng::Rect third = box("Item_3");
    tap(eng::Vec2(third.getMidX(), third.getMidY()));
    frames(1);
    MiniGamePreview* preview = layerOf<MiniGamePreview>();
    ASSERT_NE(preview, nullptr);
    // Widget names count from 1 and game indexes from 0, so Item_3 opens index 2.
    EXPECT_EQ(preview->getGameIndex(), 2);
    expectSpan("Image_Bg", 0, kW);
    expectSpan("Image_Bar", 0, kW);
    EXPECT_NEAR(box("Image_Name_Title").getMidX(), kW / 2, 0.01f);
    EXPECT_NEAR(box("Image_Preview").getMidX(), kW / 2, 0.01f);
    EXPECT_NEAR(box("Button_Start").getMaxX(), kW - 10, 0.01f);
}

}  // namespace
}  // namespace mggames
