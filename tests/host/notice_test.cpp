// The host's notices for what a phone would open: when they are posted and for how long, which
// taps post them, and how one is drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/JorSDK.h"
#include "DesktopActivity.h"
#include "Notice.h"
#include "WindowInput.h"
#include "engine/ui/Widget.h"
#include "support/EngineTestSupport.h"

namespace {

using host::NoticeBoard;

class NoticeTest : public testing::Test {
protected:
    void SetUp() override {
        engtest::director()->reset();
        engtest::useDesignWindow(400, 200);
        engtest::useAssets(STABLEMATE_ASSETS_DIR, {"res"});
        scene = engtest::runNewScene();
        board().setOn(true);
    }
    void TearDown() override {
        board().setOn(false);
        engtest::director()->reset();
    }
    static NoticeBoard& board() { return NoticeBoard::get(); }
    // A touch-enabled widget of 100 x 60 points with its lower-left corner at (x, y).
    eng::ui::Widget* button(const std::string& name, float x, float y) {
        eng::ui::Widget* w = eng::ui::Widget::create();
        w->setName(name);
        w->setAnchorPoint(eng::Vec2(0, 0));
        w->setContentSize(eng::Size(100, 60));
        w->setPosition(eng::Vec2(x, y));
        w->setTouchEnabled(true);
        scene->addChild(w);
        return w;
    }
    eng::Scene* scene = nullptr;
};

TEST_F(NoticeTest, ANoticeShowsForItsFramesAndOnlyWithTheBoardOn) {
    board().post("one");
    for (long i = 1; i < NoticeBoard::kShowFrames; ++i) board().frameShown();
    EXPECT_EQ(board().text(), "one");
    board().frameShown();
    EXPECT_EQ(board().text(), "");

    board().post("one");
    for (int i = 0; i < 100; ++i) board().frameShown();
    board().post("two");  // in its place, with its whole time
    for (long i = 1; i < NoticeBoard::kShowFrames; ++i) board().frameShown();
    EXPECT_EQ(board().text(), "two");

    board().setOn(false);
    EXPECT_EQ(board().text(), "");
    board().post("headless");
    EXPECT_EQ(board().text(), "");
}

TEST_F(NoticeTest, WhatThePhoneWouldOpenPostsItsNotice) {
    host::installDesktopActivity(true);
    JorSDK* sdk = JorSDK::getInstance();
    struct Case {
        const char* what;
        void (*call)(JorSDK*);
        bool notice;
    };
    const std::vector<Case> cases = {
        {"parents' page", [](JorSDK* s) { s->showParentsMail(); }, true},
        {"rating page", [](JorSDK* s) { s->comment(); }, true},
        {"rewarded video", [](JorSDK* s) { s->playVideo(); }, true},
        {"banner hidden", [](JorSDK* s) { s->hideBannerAD(); }, false},
        {"analytics event", [](JorSDK* s) { s->showUmEvent("UMEVENT_GIFT"); }, false},
    };
    for (const Case& c : cases) {
        board().setOn(true);
        c.call(sdk);
        EXPECT_EQ(!board().text().empty(), c.notice) << c.what << ": '" << board().text() << "'";
        engtest::stepFrames(200);  // a video started is watched
    }
    EXPECT_EQ(NoticeBoard::forActivityMethod("showParentsMail"), "The parents' page opens here on a phone");
    EXPECT_NE(NoticeBoard::forPayout(50).find("50 coins"), std::string::npos);
    JavaActivity::install(nullptr);
}

TEST_F(NoticeTest, ATapOnAButtonOnlyThePhonesShellAnswersPostsItsNotice) {
    // The window is 400 x 200 design points; window input takes frame pixels (y down).
    struct Case {
        const char* what;
        eng::Vec2 down, up;  // frame pixels
        bool covered;        // a swallowing widget on top of the button
        const char* name;
        bool notice;
    };
    const eng::Vec2 inside(150, 130), outside(350, 30);  // the button spans x 100-200, y 80-140
    const std::vector<Case> cases = {
        {"a tap on more games", inside, inside, false, "Img_MoreGame", true},
        {"a tap on the side gift", inside, inside, false, "Img_Giftbox", true},
        {"released off the button", inside, outside, false, "Img_MoreGame", false},
        {"pressed elsewhere, released on it", outside, inside, false, "Img_MoreGame", false},
        {"under a pop-up", inside, inside, true, "Img_MoreGame", false},
        {"another button", inside, inside, false, "Btn_Start", false},
    };
    for (const Case& c : cases) {
        scene->removeAllChildren();
        board().setOn(true);
        button(c.name, 100, 60);
        if (c.covered) button("Panel_Block", 50, 20)->setContentSize(eng::Size(300, 160));
        host::WindowInput input;
        input.mouseDown(c.down);
        input.mouseUp(c.up);
        EXPECT_EQ(!board().text().empty(), c.notice) << c.what << ": '" << board().text() << "'";
    }
    // A second finger released on the button the mouse holds is not a tap on it.
    scene->removeAllChildren();
    board().setOn(true);
    button("Img_MoreGame", 100, 60);
    host::WindowInput input;
    input.mouseDown(inside);
    input.fingerDown(7, outside);
    input.fingerUp(7, inside);
    EXPECT_EQ(board().text(), "");
    input.mouseUp(inside);
    EXPECT_EQ(board().text(), "More games open here on a phone");
}

TEST_F(NoticeTest, ANoticeIsDrawnToTheFramesSizeOnADarkBand) {
    const std::string text = "The parents' page opens here on a phone";
    const eng::Canvas small = host::drawNotice(text, 400, 710);
    const eng::Canvas large = host::drawNotice(text, 1200, 2130);
    EXPECT_NEAR(large.height() / (double)small.height(), 3, 0.2);
    EXPECT_NEAR(large.width() / (double)small.width(), 3, 0.2);
    EXPECT_LE(small.width(), 710);
    // A see-through dark corner, and bright text in the middle row.
    const eng::Color4B corner = small.getPixel(0, 0);
    EXPECT_LT(corner.r, 60);
    EXPECT_GT(corner.a, 150);
    EXPECT_LT(corner.a, 255);
    int bright = 0;
    for (int x = 0; x < small.width(); ++x) bright += small.getPixel(x, small.height() / 2).r > 200;
    EXPECT_GT(bright, 10);
    // Narrow: the text wraps onto more lines instead of running off.
    const eng::Canvas narrow = host::drawNotice(text, 400, 200);
    EXPECT_LE(narrow.width(), 200);
    EXPECT_GT(narrow.height(), small.height());
}

}  // namespace
