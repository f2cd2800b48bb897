// The level-up pop-up: the levels it shows, its two ways out (each reporting true exactly
// once), the social-page gift box, and the gift box without its skeleton files.

#include <gtest/gtest.h>

#include "Classes/GUI/Reward/progression/progression_fixture.h"
#include "GUI/Reward/GiftBoxReward.h"
#include "GUI/Reward/LevelUpForm.h"
#include "engine/base/Log.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"

namespace {

using rewardtest::ProgressionTest;

// Takes the level-up pop-up through both ways out, plain OK and the gift box, and counts what each
// reports and pays. The level and the social-page answer have to be set before the form is built,
// since they decide the texts, the buttons and the reward tier. The gift-box path runs from the
// button through a short delay, a tap and the opening animation to the grant, then to the report
// and the close. The last tests run that path without skeleton or layout files, where reward and
// report must still arrive.
class LevelUpFormTest : public ProgressionTest {
protected:
    // The hasFacebook answer comes first because it decides which buttons the form offers. The
    // callback is set before show(), so even an immediate report is caught.
    LevelUpForm* open(bool facebook = true) {
        activity.setAnswer("hasFacebook", JavaValue::ofBool(facebook));
        auto* form = new LevelUpForm();
        EXPECT_TRUE(form->init());
        form->autorelease();
        form->setOwnerForm(owner);
        form->setSubWindowCallback(reports.callback());
        form->show(owner);
        return form;
    }
    // Asks the manager, not the scene. The tests using it hold no reference to the form, so it
    // turns false once the closed form is destroyed.
    bool isOpen() const { return UIManager::getInstance()->findForm(WINDOW_ID_LEVEL_UP_FORM) != nullptr; }
    // Opens the pop-up, takes the social-page button and taps the gift box once it is there.
    LevelUpForm* openGiftBox() {
        LevelUpForm* form = open();
        run(1.f);
        tapWidget(form, "Btn_Facebook");
        // The box appears 0.1 s after the button, so the tap waits 0.2 s to be sure of hitting it.
        run(0.2f);
        tap({480, 320});
        return form;
    }

    Reports reports;
};

TEST_F(LevelUpFormTest, ShowsThePreviousAndTheNewLevel) {
    struct Case {
        int level;
        const char* before;
        const char* after;
    };
    // Level 1 has no level before it, so both texts show 1 instead of 0 and 1. The other cases
    // show level - 1, as in 98 and 99.
    for (const Case& c : {Case{1, "1", "1"}, Case{2, "1", "2"}, Case{3, "2", "3"}, Case{99, "98", "99"}}) {
        SCOPED_TRACE(c.level);
        setLevel(c.level);
        LevelUpForm* form = open();
        EXPECT_EQ(form->getParent(), owner);
        EXPECT_EQ(form->getLocalZOrder(), 10);
        EXPECT_EQ(text(form, "Text_Lv_1"), c.before);
        EXPECT_EQ(text(form, "Text_Lv_2"), c.after);
        form->removeFromParent();
    }
    // One sound for each of the four openings, so a form that played it twice would fail.
    EXPECT_EQ(effectPlays(RES_SOUND_ID_LEVEL_UP), 4u);
}

TEST_F(LevelUpFormTest, OkReportsTrueOnceAndCloses) {
    setLevel(4);
    LevelUpForm* form = open();
    EXPECT_TRUE(widget(form, "Btn_Facebook")->isVisible());
    EXPECT_GE(activity.countCalls("hideBannerAD"), 2u);  // constructor and entry
    run(1.f);
    tapWidget(form, "Btn_Ok");
    EXPECT_FALSE(widget(form, "Btn_Ok")->isTouchEnabled());
    tapWidget(form, "Btn_Facebook");  // too late: the pop-up is leaving, no box and no report
    run(0.25f);
    // Comparing the whole list checks that there is one answer and that it is true, although both
    // buttons were tapped.
    EXPECT_EQ(reports.answers, std::vector<bool>{true});
    run(0.5f);
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(owner->getChildren().empty());
    EXPECT_EQ(reports.answers.size(), 1u);
    // OK leaves without a gift box, so nothing is paid.
    EXPECT_EQ(coins(), 0);
}

TEST_F(LevelUpFormTest, WithoutTheSocialPageOnlyACentredOkIsOffered) {
    LevelUpForm* form = open(false);
    eng::ui::Widget* ok = widget(form, "Btn_Ok");
    EXPECT_FALSE(widget(form, "Btn_Facebook")->isVisible());
    // With its neighbour hidden, the button moves to the middle of its parent instead of staying
    // at one side.
    EXPECT_FLOAT_EQ(ok->getPositionX(), ok->getParent()->getContentSize().width / 2);
    EXPECT_TRUE(ok->isVisible());
}

TEST_F(LevelUpFormTest, SocialPageOpensTheGiftBoxWhichPaysOnceThenReportsAndCloses) {
    setLevel(4);  // tier 0: 50 coins
    NotificationCounter refresh("ENotify_Refresh");
    LevelUpForm* form = open();
    eng::ui::Widget* panel = widget(form, "Panel_Spine");
    EXPECT_FALSE(panel->isVisible());
    run(1.f);
    // Calls made while the form was being built are dropped, so the counts below belong to the tap
    // alone.
    activity.clearCalls();

    tapWidget(form, "Btn_Facebook");
    EXPECT_EQ(activity.countCalls("showFacebook"), 1u);
    EXPECT_EQ(activity.countCalls("censusEventTimes"), 1u);
    EXPECT_EQ(activity.countCalls("hideNativeAd"), 1u);
    EXPECT_TRUE(panel->isVisible());
    // The panel's tag holds the state of the box: 0 while it waits and 1 once it has been tapped,
    // which is how a second tap is refused.
    EXPECT_EQ(panel->getTag(), 0);
    EXPECT_EQ(panel->getChildByName("GiftBox_Skeleton"), nullptr);  // it comes 0.1 s later
    run(0.15f);
    auto* box = dynamic_cast<eng::SkeletonAnimation*>(panel->getChildByName("GiftBox_Skeleton"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getPosition(), eng::Vec2(480, 320));
    EXPECT_EQ(box->getCurrent(0)->getAnimationName(), "baohe04");
    EXPECT_TRUE(box->getCurrent(0)->getLoop());

    // The sound is counted from a baseline, so earlier plays do not matter.
    const size_t soundsBefore = effectPlays(RES_SOUND_ID_REWARD_SHOW);
    // If the tap reached the OK button beneath, the form would report and close without paying.
    tapWidget(form, "Btn_Ok");  // the box covers the screen: this tap opens it
    EXPECT_EQ(panel->getTag(), 1);
    EXPECT_EQ(effectPlays(RES_SOUND_ID_REWARD_SHOW), soundsBefore + 1);
    EXPECT_EQ(box->getCurrent(0)->getAnimationName(), "baohe03");
    tap({480, 320});  // the box opens only once
    EXPECT_EQ(effectPlays(RES_SOUND_ID_REWARD_SHOW), soundsBefore + 1);

    run(0.6f);  // the opening's event
    // The grant waits for the animation's event, not the tap, so the coins arrive while the box
    // opens.
    EXPECT_EQ(coins(), 50);
    EXPECT_EQ(refresh.count, 1);
    eng::Node* floater = panel->getChildByName("GiftBox_Float");
    ASSERT_NE(floater, nullptr);
    EXPECT_EQ(floater->getLocalZOrder(), 10);
    // Label and icon are looked up by type, taking the first child of each kind.
    eng::ui::Label* amount = nullptr;
    eng::ui::ImageView* icon = nullptr;
    for (eng::Node* child : floater->getChildren()) {
        if (!amount) amount = dynamic_cast<eng::ui::Label*>(child);
        if (!icon) icon = dynamic_cast<eng::ui::ImageView*>(child);
    }
    ASSERT_NE(amount, nullptr);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(amount->getString(), "+50");
    EXPECT_EQ(icon->getRenderFile(), "imgs/Common/ui_reward_0.png");
    // The amount sits 25 below the icon's lower edge: an icon 80 high would put it at -40 - 25 =
    // -65.
    EXPECT_FLOAT_EQ(amount->getPositionY(), -(icon->getContentSize().height / 2) - 25);
    const float startY = floater->getPositionY();
    run(1.f);
    EXPECT_NEAR(floater->getPositionY() - startY, 100.f, 5.f);
    // The report has to wait until the reward has been shown, otherwise the opener would go on
    // while it is still floating.
    EXPECT_TRUE(reports.answers.empty());

    run(1.1f);  // 2 s after the reward
    EXPECT_EQ(reports.answers, std::vector<bool>{true});
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(panel->getChildren().empty());
    run(0.5f);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(reports.answers.size(), 1u);
    EXPECT_EQ(coins(), 50);
}

TEST_F(LevelUpFormTest, AFoodRewardFloatsTheFoodsIconLarger) {
    setLevel(7);  // tier 1: 3 portions of food 2
    LevelUpForm* form = open();
    run(1.f);
    tapWidget(form, "Btn_Facebook");
    run(0.2f);
    tap({480, 320});
    run(0.6f);
    // The fixture's tier 1 row pays 3 portions, and the player started with none.
    EXPECT_EQ(foodCount(2), 3);
    eng::Node* floater = widget(form, "Panel_Spine")->getChildByName("GiftBox_Float");
    ASSERT_NE(floater, nullptr);
    for (eng::Node* child : floater->getChildren()) {
        if (auto* icon = dynamic_cast<eng::ui::ImageView*>(child)) {
            EXPECT_EQ(icon->getRenderFile(), "imgs/Food/f2.png");
            EXPECT_FLOAT_EQ(icon->getScale(), 1.5f);
        }
    }
}

// The gift box through the social-page button, with opening animations that break the one-event
// rule: each way pays once and reports once.
TEST_F(LevelUpFormTest, EveryOpeningOfTheGiftBoxPaysAndReportsOnce) {
    struct Case {
        const char* box;  // fixture folder holding skeleton/giftbox/baohe.json
        float paidAfter;  // seconds from the tap
        const char* logged;
    };
    // Two events must pay only on one of them, no event pays when the animation ends, and a
    // missing opening animation pays at the tap itself, hence its 0 s.
    const Case cases[] = {
        {"two_events", 0.35f, "carries more than one event"},
        {"no_event", 0.85f, "ended without an event"},
        {"no_opening", 0.f, "has no animation 'baohe03'"},
    };
    setLevel(4);  // tier 0: 50 coins
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        auto* files = eng::FileUtils::getInstance();
        // Earlier paths win, so the variant's skeleton hides the regular one while tables and
        // layouts still come from the later folders.
        files->setSearchPaths({std::string("tests/fixtures/gui/reward/progression/giftbox/") + c.box,
                               "tests/fixtures/gui/reward/progression/res", "assets/res"});
        SaveManage::getInstance()->setIntSave(SAVE_ID_INT_COIN, 0);
        reports.answers.clear();
        // Has to exist before the box is opened, because the message is logged while the opening
        // is handled.
        eng::ScopedLogCapture logs;
        openGiftBox();
        // With a wait of 0 the coins are already there after the tap, so the check for "not yet
        // paid" applies only to the other two.
        if (c.paidAfter > 0.f) {
            EXPECT_EQ(coins(), 0);
            run(c.paidAfter);
        }
        EXPECT_EQ(coins(), 50);
        tap({480, 320});
        // Long enough for a late second event or the animation's end to try to pay again after the
        // extra tap.
        run(1.f);
        EXPECT_EQ(coins(), 50);
        EXPECT_TRUE(logs.contains(c.logged));
        run(1.5f);
        EXPECT_EQ(reports.answers, std::vector<bool>{true});
        run(0.5f);
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(coins(), 50);
    }
}

// The gift box at the coin limit: the grant saturates instead of overflowing.
TEST_F(LevelUpFormTest, AGiftBoxAtTheCoinLimitKeepsTheLimit) {
    setLevel(4);
    // This is the largest 32-bit int. Adding the 50 coins of tier 0 directly would overflow, so
    // the total has to stay where it is.
    SaveManage::getInstance()->setIntSave(SAVE_ID_INT_COIN, 2147483647);
    openGiftBox();
    run(1.f);
    EXPECT_EQ(coins(), 2147483647);
}

// Only the fixture tables: the gift-box skeleton (and every layout) is missing.
class GiftBoxWithoutSkeletonTest : public ProgressionTest {
protected:
    // Leaves the shipped assets out of the search paths.
    bool withAssets() const override { return false; }
};

TEST_F(GiftBoxWithoutSkeletonTest, AnEmptyBoxStillPaysOnTheFirstTapAndRunsTheFollowUp) {
    setLevel(2);
    auto* root = eng::ui::Widget::create();
    auto* panel = eng::ui::Layout::create();
    // The box is placed in a panel of this name, so the hand-made root needs one. Its 960 x 640
    // size makes the tap at (480, 320) land on it.
    panel->setName("Panel_Spine");
    panel->setContentSize(eng::Size(960, 640));
    panel->setVisible(false);
    root->addChild(panel);
    owner->addChild(root);
    int followUps = 0;
    ASSERT_TRUE(playSingleGiftBox(owner, root, [&] { ++followUps; }));
    run(0.2f);
    // A node of the same name is put in place even without skeleton data, so there is still
    // something to tap.
    ASSERT_NE(panel->getChildByName("GiftBox_Skeleton"), nullptr);
    tap({480, 320});
    tap({480, 320});
    // Checked without running time after the taps: there is no opening to wait for, so the first
    // pays at once, and the second must not raise it to 100.
    EXPECT_EQ(coins(), 50);
    run(2.1f);
    EXPECT_EQ(followUps, 1);

    // The follow-up passed above only counts, so the cleanup is called by hand: it hides and
    // empties the panel and closes the owner once.
    finishGiftBoxAndClose(owner, root);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(panel->getChildren().empty());
    EXPECT_EQ(owner->closes, 1);

    auto* bare = eng::ui::Widget::create();
    owner->addChild(bare);
    // Without the panel there is nowhere to put the box, so the call returns false.
    EXPECT_FALSE(playSingleGiftBox(owner, bare, [&] { ++followUps; }));
}

TEST_F(GiftBoxWithoutSkeletonTest, ALevelUpWithoutItsLayoutStillReportsAndLeaves) {
    Reports reports;
    auto* form = new LevelUpForm();
    // The result is not asserted, since the layout is missing here and only the report and the
    // removal matter.
    form->init();
    form->autorelease();
    form->setSubWindowCallback(reports.callback());
    form->show(owner);
    // No tap is made: there is no button to press, so the form has to report and leave by itself
    // or the opener would wait forever.
    run(0.1f);
    EXPECT_EQ(reports.answers, std::vector<bool>{true});
    EXPECT_TRUE(owner->getChildren().empty());
}

}  // namespace
