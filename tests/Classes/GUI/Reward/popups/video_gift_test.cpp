// The video gift offer and its four gift boxes: what the opener hears, when the boxes come,
// and that only the picked box pays.

#include <gtest/gtest.h>

#include <vector>

#include "Classes/GUI/Reward/popups/popups_fixture.h"
#include "Entity/FoodItem.h"
#include "GUI/AlertDialog.h"
#include "GUI/BuySuccessForm.h"
#include "GUI/Home/GameLayer.h"
#include "GUI/Reward/VideoGetGiftForm.h"
#include "GUI/Reward/VideoRewardForm.h"
#include "engine/layout/LayoutReader.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Text.h"

namespace {

using popupstest::PopupsTest;

// Follows the video offer from its button to the gift boxes, then tests the boxes alone, and last
// the payout when their layout cannot be read. Each answer to the opener is appended to a vector,
// so comparing the whole vector catches a repeated report as well as a wrong one. The boxes are
// created by the offer itself, so tests find them through UIManager. Payouts are checked by
// comparing a stock snapshot taken before the pick with one taken after it, and both with the
// amount on screen.
class VideoRewardFormTest : public PopupsTest {
protected:
    // The callback is in place before the clock moves, so a report made during the pop-in second
    // would be recorded too.
    VideoRewardForm* open() {
        auto* form = new VideoRewardForm();
        EXPECT_TRUE(form->init());
        form->autorelease();
        form->setOwnerForm(owner);
        form->show();
        form->setSubWindowCallback([this](bool watched) { reports.push_back(watched); });
        run(1.0f);  // the buttons have popped in
        return form;
    }
    // Gives null while no gift form is registered, which the tests use to show that the boxes have
    // not come yet.
    VideoGetGiftForm* giftForm() const {
        return dynamic_cast<VideoGetGiftForm*>(UIManager::getInstance()->findForm(WINDOW_ID_VIDEO_GET_GIFT_FORM));
    }
    // Grows across all offers opened in one test, so a test that opens several has to clear it in
    // between.
    std::vector<bool> reports;
};

TEST_F(VideoRewardFormTest, VideoButtonRequestsTheVideoReportsTrueAndOpensTheBoxesRightAway) {
    videoAvailable(true);
    VideoRewardForm* offer = open();
    // The offer closes during the test and is still queried afterwards, so a reference is held.
    eng::RefPtr<VideoRewardForm> keep(offer);
    tapWidget(widget(offer->getRootWidget(), "Btn_Video"));
    // 0.15 s is still inside the 0.2 s delay after the touch, so neither the request nor the
    // report may have happened.
    run(0.15f);
    EXPECT_EQ(calls("playRewardVideo"), 0u);
    EXPECT_TRUE(reports.empty());

    run(0.1f);  // 0.2 s after the touch: request, report, closing
    EXPECT_EQ(calls("playRewardVideo"), 1u);
    EXPECT_EQ(reports, std::vector<bool>{true});
    EXPECT_TRUE(offer->isWatched());
    EXPECT_TRUE(widget(offer->getRootWidget(), "Panel_Spine")->isVisible());
    EXPECT_EQ(giftForm(), nullptr);

    // 0.15 + 0.1 + 0.1 = 0.35 s after the touch, just past the 0.3 s at which the boxes are due.
    run(0.1f);  // the boxes 0.1 s after the request, on the offer's owner
    VideoGetGiftForm* gift = giftForm();
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->getParent(), owner);
    EXPECT_EQ(gift->getOwnerForm(), owner);
    run(0.5f);
    EXPECT_FALSE(inScene(offer));

    backKey();  // reaches nothing that reports again
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(VideoRewardFormTest, WithoutAVideoItShowsMessageFiveAndReportsFalse) {
    videoAvailable(false);
    VideoRewardForm* offer = open();
    tapWidget(widget(offer->getRootWidget(), "Btn_Video"));
    run(0.25f);
    EXPECT_EQ(calls("playRewardVideo"), 0u);
    EXPECT_EQ(reports, std::vector<bool>{false});
    auto* box = dynamic_cast<AlertDialog*>(UIManager::getInstance()->findForm(WINDOW_ID_ALERT_DIALOG));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getMsgID(), 5);
    EXPECT_FALSE(box->getIsConfirmButton());
    // The boxes would come 0.1 s after a request, so a whole further second shows that none are on
    // the way.
    run(1.0f);
    EXPECT_EQ(giftForm(), nullptr);
}

TEST_F(VideoRewardFormTest, ClosingWithoutAVideoReportsFalseOnceWhateverClosesIt) {
    // Close button then the back key during the animation; the back key twice.
    for (bool byButton : {true, false}) {
        SCOPED_TRACE(byButton);
        // Both passes use the same fixture, so the answer of the first must not count in the
        // second.
        reports.clear();
        VideoRewardForm* offer = open();
        eng::RefPtr<VideoRewardForm> keep(offer);
        if (byButton) {
            tapWidget(widget(offer->getRootWidget(), "Btn_Close"));
            run(0.25f);
        } else {
            backKey();
        }
        // By now the form is already closing on either path, so this press tests that a second
        // close request adds no report.
        backKey();
        run(0.5f);
        EXPECT_EQ(reports, std::vector<bool>{false});
        EXPECT_FALSE(inScene(offer));
        EXPECT_EQ(calls("playRewardVideo"), 0u);
    }
}

TEST_F(VideoRewardFormTest, OnTheCareHubOfferAndBoxesAreItsPopLayers) {
    GameLayer* hub = GameLayer::create(0);
    ASSERT_NE(hub, nullptr);
    scene->addChild(hub);
    owner = nullptr;
    auto* offer = new VideoRewardForm();
    ASSERT_TRUE(offer->init());
    offer->autorelease();
    offer->setOwnerForm(hub);
    offer->show();
    EXPECT_EQ(offer->getParent(), hub);
    EXPECT_EQ(offer->getLocalZOrder(), GameLayer::kPopLayerZOrder);
    // Called directly, without the button, so the test covers only what follows a finished video:
    // the boxes must land on the same hub and layer as the offer.
    offer->finishVideoWatch("Video_Reward");
    run(0.15f);
    ASSERT_NE(giftForm(), nullptr);
    EXPECT_EQ(giftForm()->getParent(), hub);
    EXPECT_EQ(giftForm()->getLocalZOrder(), GameLayer::kPopLayerZOrder);
}

TEST_F(VideoRewardFormTest, OnlyItsOwnVideoTagOpensTheBoxes) {
    VideoRewardForm* offer = open();
    offer->finishVideoWatch("Revive_Video");
    // Five times the 0.1 s delay of the boxes, so a wrongly accepted tag would have opened them by
    // now.
    run(0.5f);
    EXPECT_FALSE(offer->isWatched());
    EXPECT_EQ(giftForm(), nullptr);
}

// The reward is rolled at random, so no fixed amount can be expected. The helpers read icon and
// amount from the revealed clone, and the test compares the grant with what the player sees.
class VideoGetGiftFormTest : public PopupsTest {
protected:
    // The reward clone shown on a block, null before its reveal.
    static eng::ui::Widget* shown(eng::ui::Widget* block) {
        for (eng::Node* child : block->getChildren()) {
            if (child->getName() == "Img_Reward") return dynamic_cast<eng::ui::Widget*>(child);
        }
        return nullptr;
    }
    static int shownAmount(eng::ui::Widget* clone) {
        return std::stoi(dynamic_cast<eng::ui::Text*>(widget(clone, "Text_Number"))->getString());
    }
    static std::string shownIcon(eng::ui::Widget* clone) {
        return dynamic_cast<eng::ui::ImageView*>(widget(clone, "Img_Reward_Icon"))->getRenderFile();
    }
};

TEST_F(VideoGetGiftFormTest, PickedBoxPaysOnceOthersOnlyShowAndTheFormLeavesAfterFiveSeconds) {
    // Levels up to 5 are tier 0, 6 to 10 are tier 1 and higher ones tier 2, so 3, 8 and 20 reach
    // one each.
    for (int level : {3, 8, 20}) {  // one pick on each reward tier
        SCOPED_TRACE(level);
        Player::getInstance()->setLv(level);
        auto* gift = new VideoGetGiftForm();
        ASSERT_TRUE(gift->init());
        gift->autorelease();
        eng::RefPtr<VideoGetGiftForm> keep(gift);
        gift->setOwnerForm(owner);
        gift->show();
        std::vector<bool> reports;
        gift->setSubWindowCallback([&](bool done) { reports.push_back(done); });
        NotificationCounter refreshes("ENotify_Refresh");

        const auto& blocks = gift->getBlocks();
        const auto& boxes = gift->getBoxes();
        ASSERT_EQ(blocks.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            ASSERT_NE(boxes[i], nullptr);
            EXPECT_EQ(boxes[i]->getCurrent(0)->getAnimationName(), "baohe01");
            // The first skin has no number: boxes 0 to 3 wear "skins", "skins1", "skins2" and
            // "skins3".
            EXPECT_EQ(boxes[i]->getSkin()->getName(), i == 0 ? "skins" : "skins" + std::to_string(i));
        }
        run(1.0f);
        // Taken after the pop-in and before the pick, so any difference later comes from the pick.
        const Stock before = stock();

        tapWidget(blocks[2]);
        EXPECT_EQ(gift->getPickedIndex(), 2);
        EXPECT_EQ(boxes[2]->getCurrent(0)->getAnimationName(), "baohe03");
        tapWidget(blocks[0]);  // later taps change nothing
        tapWidget(blocks[2]);
        EXPECT_EQ(gift->getPickedIndex(), 2);
        // One pick locks all four blocks, not just the chosen one, which is why the two later taps
        // are ignored.
        for (auto* b : blocks) EXPECT_FALSE(b->isTouchEnabled());

        run(1.02f);  // the picked reward, granted
        eng::ui::Widget* picked = shown(blocks[2]);
        ASSERT_NE(picked, nullptr);
        // The light child marks the picked reward; the other three are checked below to have none.
        EXPECT_NE(picked->getChildByTag(VideoGetGiftForm::kLightTag), nullptr);
        EXPECT_EQ(shown(blocks[0]), nullptr);
        EXPECT_EQ(refreshes.count, 1);
        const Stock after = stock();
        const int amount = shownAmount(picked);
        EXPECT_GT(amount, 0);
        // The icon tells which kind was rolled: this image stands for coins, any other must belong
        // to a food.
        if (shownIcon(picked) == "imgs/Common/ui_reward_0.png") {
            EXPECT_EQ(after.coins, before.coins + amount);
            EXPECT_EQ(after.foods, before.foods);
        } else {
            EXPECT_EQ(after.coins, before.coins);
            // Counting the foods that moved catches a grant that touches a second food, or none at
            // all.
            int changed = 0;
            const auto& foods = ItemList::getInstance()->getFoodList();
            for (size_t f = 0; f < foods.size(); ++f) {
                if (after.foods[f] == before.foods[f]) continue;
                ++changed;
                EXPECT_EQ(after.foods[f], before.foods[f] + amount);
                EXPECT_EQ(foods[f]->getUIIcon(), shownIcon(picked));
            }
            EXPECT_EQ(changed, 1);
        }

        run(1.0f);  // the others open at 2 s and show at 3 s, granting nothing
        EXPECT_EQ(boxes[0]->getCurrent(0)->getAnimationName(), "baohe04");
        EXPECT_EQ(shown(blocks[0]), nullptr);
        // 1.02 + 1 + 1 = 3.02 s after the pick, just past the reveal of the other boxes.
        run(1.0f);
        for (int i : {0, 1, 3}) {
            eng::ui::Widget* other = shown(blocks[i]);
            ASSERT_NE(other, nullptr);
            EXPECT_EQ(other->getChildByTag(VideoGetGiftForm::kLightTag), nullptr);
        }
        EXPECT_EQ(stock().coins, after.coins);
        EXPECT_EQ(stock().foods, after.foods);
        EXPECT_EQ(refreshes.count, 1);

        backKey();
        // 3.02 + 1.9 = 4.92 s after the pick, so the form must still be there despite the back
        // key. The next 0.1 s crosses the 5 s mark.
        run(1.9f);
        EXPECT_TRUE(inScene(gift));
        EXPECT_TRUE(reports.empty());
        run(0.1f);  // 5 s after the pick
        EXPECT_FALSE(inScene(gift));
        EXPECT_EQ(reports, std::vector<bool>{true});
    }
}

// A gift layout that cannot be read (a truncated file in front of the assets).
class BrokenGiftLayoutTest : public VideoRewardFormTest {
protected:
    void SetUp() override {
        VideoRewardFormTest::SetUp();
        // Comes after the base set-up, so the broken folder is put in front of search paths that
        // already exist and its file is found first.
        useFixtureInFront("broken_gift");
    }
    void TearDown() override {
        // Empties the layout cache, so nothing read from the broken folder is served to a later
        // test.
        eng::LayoutReader::purgeCache();
        VideoRewardFormTest::TearDown();
    }
};

TEST_F(BrokenGiftLayoutTest, AWatchedVideoStillPaysAndShowsItsReward) {
    videoAvailable(true);
    VideoRewardForm* offer = open();
    const Stock before = stock();
    tapWidget(widget(offer->getRootWidget(), "Btn_Video"));
    run(0.4f);

    auto* gift = dynamic_cast<VideoGetGiftForm*>(UIManager::getInstance()->findForm(WINDOW_ID_VIDEO_GET_GIFT_FORM));
    ASSERT_NE(gift, nullptr);
    eng::RefPtr<VideoGetGiftForm> keep(gift);
    std::vector<bool> giftReports;
    // Attached after the form has opened and paid, so the report recorded here can only come from
    // closing it.
    gift->setSubWindowCallback([&](bool done) { giftReports.push_back(done); });
    auto* received = dynamic_cast<BuySuccessForm*>(UIManager::getInstance()->findForm(WINDOW_ID_BUY_SUCCESS_FORM));
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(received->getParent(), gift);
    // Granted once, coins or portions, as much as the pop-up shows.
    const Stock after = stock();
    // One roll pays coins or one food, so adding all differences gives its amount: 50 coins sum to
    // 50 and 3 portions to 3. A double payment would give 100 against a shown "+50".
    int gained = after.coins - before.coins;
    for (size_t f = 0; f < after.foods.size(); ++f) gained += after.foods[f] - before.foods[f];
    ASSERT_NE(received->getCountLabel(), nullptr);
    EXPECT_GT(gained, 0);
    EXPECT_EQ(received->getCountLabel()->getString(), "+" + std::to_string(gained));

    tap({480, 320});
    run(0.1f);
    EXPECT_FALSE(inScene(gift));
    EXPECT_EQ(giftReports, std::vector<bool>{true});
    EXPECT_EQ(reports, std::vector<bool>{true}) << "the offer reported the watched video";
    // Closing the pop-up must not pay again.
    EXPECT_EQ(stock().coins, after.coins);
}

}  // namespace
