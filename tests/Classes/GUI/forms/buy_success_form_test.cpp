// The item-received pop-up: what it shows, the rising count, closing on a tap, and that it
// keeps every touch and the back key from the screen beneath.

#include <gtest/gtest.h>

#include <filesystem>

#include "Classes/GUI/forms/forms_fixture.h"
#include "GUI/BuySuccessForm.h"
#include "engine/2d/ParticleSystem.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"

namespace {

using formstest::ProbeForm;

// Opens the pop-up as a child of a ProbeForm and checks it through its getters, the form registry
// and simulated taps, keys and frames. SetUp() puts the opener in the fixture's scene first, and
// open() hangs a new pop-up on it, so open() needs a live opener. Time moves on when a test calls
// run() or frames(). Once a tap has closed the pop-up its raw pointer is stale, so tests then ask
// UIManager by window id or compare the address.
class BuySuccessFormTest : public formstest::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        // Small particle files in front of the repo's assets.
        const std::string repo =
            std::filesystem::weakly_canonical(std::filesystem::path(STABLEMATE_FIXTURES_DIR) / ".." / "..").string();
        auto* files = eng::FileUtils::getInstance();
        files->reset();
        files->setAssetRoot(repo);
        files->setSearchPaths({"tests/fixtures/gui/forms/res", "assets/res"});

        opener = ProbeForm::create(WINDOW_ID_UNLOCK_ITEM_FORM);
        scene->addChild(opener);
    }

    BuySuccessForm* open(int count, BuySuccessForm::CloseCallback onClose = nullptr) {
        BuySuccessForm* popup = BuySuccessForm::create("imgs/Common/ui_reward_1.png", eng::ui::TextureResType::LOCAL,
                                                       1.0f, std::move(onClose), count);
        EXPECT_NE(popup, nullptr);
        // Order 10 puts the pop-up above whatever a test gives the opener, such as the button at
        // order 1 in the touch test.
        opener->addChild(popup, 10);
        return popup;
    }
    // Counts direct children alone: the comparison yields 1 for a particle system and 0 for other
    // nodes, and deeper levels are not searched.
    static size_t particlesUnder(eng::Node* node) {
        size_t n = 0;
        for (eng::Node* child : node->getChildren()) n += dynamic_cast<eng::ParticleSystem*>(child) != nullptr;
        return n;
    }

    ProbeForm* opener = nullptr;
    const eng::Vec2 centre{480, 320};
};

TEST_F(BuySuccessFormTest, ShowsIconLightParticlesAndSoundWithoutCountText) {
    BuySuccessForm* popup = open(0);
    EXPECT_EQ(UIManager::getInstance()->findForm(WINDOW_ID_BUY_SUCCESS_FORM), popup);
    EXPECT_EQ(popup->getCountLabel(), nullptr);
    EXPECT_EQ(effectPlays(RES_SOUND_ID_REWARD_SHOW), 1u);

    eng::ui::Layout* layer = popup->getTouchLayer();
    EXPECT_EQ(layer->getContentSize(), eng::Size(960, 640));
    EXPECT_EQ(layer->getBackGroundColorType(), eng::ui::Layout::BackGroundColorType::SOLID);
    EXPECT_EQ(layer->getBackGroundColorOpacity(), 150);
    EXPECT_EQ(popup->getIcon()->getParent(), layer);
    EXPECT_EQ(popup->getIcon()->getPosition(), centre);
    EXPECT_EQ(popup->getIcon()->getRenderFile(), "imgs/Common/ui_reward_1.png");
    EXPECT_EQ(popup->getIcon()->getLocalZOrder(), 1);
    EXPECT_EQ(popup->getLight()->getPosition(), centre);
    EXPECT_EQ(particlesUnder(layer), 2u);

    run(0.5f);
    // 0.5 s of a 2 s turn is a quarter, 90 degrees. One frame of 1/60 s turns the light by 3
    // degrees, so the tolerance of 1 would catch a frame too many or too few.
    EXPECT_NEAR(popup->getLight()->getRotation(), 90.f, 1.f);  // a turn every 2 s
    run(2.f);                                                  // the one-shot bursts are gone; the light still turns
    EXPECT_EQ(particlesUnder(layer), 0u);
    EXPECT_EQ(popup->getLight()->getNumberOfRunningActions(), 1u);
}

TEST_F(BuySuccessFormTest, CountRisesFromTheIconsLowerEdgeAndVanishes) {
    BuySuccessForm* popup = open(3);
    eng::ui::Label* label = popup->getCountLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "+3");
    EXPECT_EQ(label->getFontFile(), "fonts/ARLRDBD.TTF");
    EXPECT_FLOAT_EQ(label->getFontSize(), 50);
    EXPECT_EQ(label->getOutlineSize(), 1);
    EXPECT_EQ(label->getParent(), popup);
    EXPECT_EQ(label->getLocalZOrder(), 99);
    // The start follows the size of the artwork: an icon 100 high would start the count at 320 -
    // 50 = 270 and have it near 370 after 0.75 s.
    const float startY = centre.y - popup->getIcon()->getContentSize().height / 2;
    EXPECT_FLOAT_EQ(label->getPositionY(), startY);
    run(0.75f);
    EXPECT_NEAR(label->getPositionY(), startY + 100, 1.f);
    run(0.75f);
    // After 1.5 s in total the label has removed itself, and the getter must answer null rather
    // than keep a stale pointer.
    EXPECT_EQ(popup->getCountLabel(), nullptr);
    EXPECT_EQ(popup->getChildrenCount(), 1u);  // only the touch layer is left
}

TEST_F(BuySuccessFormTest, TapAnywhereReportsWithThePopupThenRemovesIt) {
    eng::Ref* reported = nullptr;
    bool attachedWhenReported = false;
    // Declared ahead of the call because the callback captures it by reference; it is read on the
    // tap, after open() has assigned it.
    BuySuccessForm* popup = nullptr;
    popup = open(5, [&](eng::Ref* sender) {
        reported = sender;
        // The parent has to be read inside the callback: this records that the report comes before
        // the removal, and after the tap the pop-up can no longer be asked.
        attachedWhenReported = popup->getParent() != nullptr;
    });
    run(0.5f);  // the count is still rising
    // A point near a corner of the 960 x 640 layer, far from the icon, so the whole layer has to
    // take the tap.
    tap(eng::Vec2(30, 600));
    EXPECT_EQ(reported, popup);
    EXPECT_TRUE(attachedWhenReported);
    EXPECT_EQ(UIManager::getInstance()->findForm(WINDOW_ID_BUY_SUCCESS_FORM), nullptr);
    EXPECT_EQ(effectPlays(RES_SOUND_ID_FORM_CLOSE), 0u);
}

TEST_F(BuySuccessFormTest, WithoutCallbackTheTapStillCloses) {
    open(0);
    tap(centre);
    frames(1);
    EXPECT_EQ(UIManager::getInstance()->findForm(WINDOW_ID_BUY_SUCCESS_FORM), nullptr);
}

TEST_F(BuySuccessFormTest, CallbackMayRemoveTheOpenerAndThePopupWithIt) {
    int reports = 0;
    open(2, [&](eng::Ref*) {
        ++reports;
        // The opener holds the pop-up, so this takes the pop-up down while it is still handling
        // its own tap. The closing code must cope with that and must not report twice.
        opener->removeFromParent();
    });
    tap(centre);
    frames(1);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(UIManager::getInstance()->findForm(WINDOW_ID_BUY_SUCCESS_FORM), nullptr);
    EXPECT_EQ(UIManager::getInstance()->findForm(WINDOW_ID_UNLOCK_ITEM_FORM), nullptr);
}

TEST_F(BuySuccessFormTest, ScreenBeneathGetsNoTouchAndNoBackKey) {
    auto* button = eng::ui::Layout::create();
    button->setContentSize(eng::Size(200, 200));
    // The button spans 380 to 580 across and 220 to 420 up, so a tap at (480, 320) would hit it if
    // the pop-up let the touch through.
    button->setPosition(eng::Vec2(380, 220));
    button->setTouchEnabled(true);
    int touches = 0;
    button->addTouchEventListener([&](eng::Ref*, eng::ui::Widget::TouchEventType) { ++touches; });
    opener->addChild(button, 1);

    BuySuccessForm* popup = open(0);
    // True means the key was consumed; the opener's counters at 0 show that the pop-up consumed
    // it, not the form beneath.
    EXPECT_TRUE(backKey());
    EXPECT_EQ(opener->keys, 0);
    EXPECT_EQ(opener->closes, 0);
    EXPECT_EQ(popup->getParent(), opener);  // the back key leaves it open

    tap(centre);
    EXPECT_EQ(touches, 0);
    tap(centre);  // gone now: the button beneath takes it
    EXPECT_GT(touches, 0);
}

TEST_F(BuySuccessFormTest, ShowPutsItOnTheRunningScene) {
    BuySuccessForm* popup =
        BuySuccessForm::create("imgs/Common/ui_reward_1.png", eng::ui::TextureResType::LOCAL, 0.5f, nullptr, 1);
    // The caller attaches nothing here: show() itself finds the running scene and adds the pop-up
    // at order 10.
    popup->show();
    EXPECT_EQ(popup->getParent(), scene);
    EXPECT_EQ(popup->getLocalZOrder(), 10);
    EXPECT_FLOAT_EQ(popup->getIcon()->getScale(), 0.5f);
    EXPECT_EQ(popup->getNumber(), 1);
}

}  // namespace
