// The seven-day login board: which day it offers after which saved state, what a claim saves
// and grants, and that closing without a claim tells the opener nothing.

#include <gtest/gtest.h>

#include <vector>

#include "Classes/GUI/Reward/popups/popups_fixture.h"
#include "Core/TaskTips.h"
#include "Entity/FoodItem.h"
#include "Entity/LoginRewardItem.h"
#include "GUI/BuySuccessForm.h"
#include "GUI/Reward/LoginRewardForm.h"
#include "engine/2d/ParticleSystem.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Text.h"
#include "support/AllOrNone.h"

namespace {

using popupstest::PopupsTest;

// Runs the login board against a fixed clock and checks the day on offer, the claim and the
// closing. A test writes the last claimed day and its time, opens the board, and acts through its
// buttons, the back key or the video hook. A claim saves the day, grants the reward and puts the
// item-received pop-up on the board; only tapping that pop-up away sends the report and closes the
// board. Since a touch acts 0.2 s later and closing is animated, the tests run the clock between a
// step and its check. Boards that are looked at after closing are held by a RefPtr.
constexpr int kNow = 1'800'000'000;
// One day in seconds, the wait between two claims.
constexpr int kDay = 86400;

class LoginRewardFormTest : public PopupsTest {
protected:
    void SetUp() override {
        PopupsTest::SetUp();
        // Set after the shared set-up, so each test starts at exactly this time. The clock then
        // moves on with the frames, which the time checks below have to allow for.
        eng::Clock::setNow(kNow);
    }
    // As the home screen opens it.
    LoginRewardForm* open() {
        // After the autorelease the opener form holds the board, so a closed board may be gone
        // unless the test keeps its own reference.
        auto* board = new LoginRewardForm();
        EXPECT_TRUE(board->init());
        board->autorelease();
        board->setIsGamePlaying(false);
        owner->addChild(board, 10);
        // Each report is stored with its value, so a test can check both how many came and what
        // they said.
        board->setSubWindowCallback([this](bool done) { reports.push_back(done); });
        run(1.0f);  // buttons popped in
        return board;
    }
    // Days count from 1 to 7.
    static eng::ui::Widget* day(LoginRewardForm* board, int m) {
        return widget(board->getRootWidget(), "Btn_Day" + std::to_string(m));
    }
    // The glow is a child node with a fixed name, so its presence alone marks the day on offer.
    static bool glows(eng::ui::Widget* button) {
        return button->getChildByName(LoginRewardForm::kEffectName) != nullptr;
    }
    static bool grey(eng::Node* node) { return node->getColor() == eng::Color3B::GRAY; }
    // Gives nullptr while no such pop-up is open, which some tests expect.
    BuySuccessForm* popup() const {
        return dynamic_cast<BuySuccessForm*>(UIManager::getInstance()->findForm(WINDOW_ID_BUY_SUCCESS_FORM));
    }
    // Taps "Btn_Get" and waits for its action.
    void claim(LoginRewardForm* board) {
        tapWidget(widget(board->getRootWidget(), "Btn_Get"));
        // Just longer than the 0.2 s delay of the button, so the claim has run when this returns.
        run(0.25f);
    }
    std::vector<bool> reports;
};

TEST_F(LoginRewardFormTest, FirstRunOffersDayOneAndAClaimSavesGrantsAndReportsAfterThePopup) {
    LoginRewardForm* board = open();
    eng::RefPtr<LoginRewardForm> keep(board);
    EXPECT_EQ(board->getClaimDay(), 1);
    eng::ui::Widget* day1 = day(board, 1);
    ASSERT_TRUE(glows(day1));
    auto* particle = dynamic_cast<eng::ParticleSystem*>(
        eng::ui::findNodeByName(day1->getChildByName(LoginRewardForm::kEffectName), "Particle_1"));
    ASSERT_NE(particle, nullptr);
    EXPECT_EQ(particle->getPositionType(), eng::ParticleSystem::PositionType::FREE);
    for (int m = 2; m <= 7; ++m) EXPECT_FALSE(glows(day(board, m))) << m;
    EXPECT_FALSE(widget(day1, "Img_Check")->isVisible());
    auto* amount = dynamic_cast<eng::ui::Text*>(widget(day1, "Txt_Bonus_Num"));
    EXPECT_TRUE(amount->isVisible());
    EXPECT_EQ(amount->getString(), "X100");
    // Day 2 is a food day: its icon is the food's.
    FoodItem* hay = ItemList::getInstance()->getFoodByID(1);
    EXPECT_EQ(dynamic_cast<eng::ui::ImageView*>(widget(day(board, 2), "Img_Icon"))->getRenderFile(), hay->getUIIcon());
    EXPECT_FALSE(widget(board->getRootWidget(), "Btn_Get_Video")->isVisible());
    eng::ui::Widget* get = widget(board->getRootWidget(), "Btn_Get");
    EXPECT_TRUE(get->isEnabled());
    // With the video button hidden, the remaining button stands in the middle of its parent.
    EXPECT_FLOAT_EQ(get->getPositionX(), get->getParent()->getContentSize().width / 2);

    // The check below compares the gain, 100 for day 1, and not a fixed total.
    const int coinsBefore = coins();
    claim(board);
    EXPECT_EQ(ItemList::getInstance()->getLoginDay(), 1);
    EXPECT_NEAR(ItemList::getInstance()->getLastLoginTime(), kNow, 2);  // the clock moves with the frames
    EXPECT_EQ(coins(), coinsBefore + 100);
    BuySuccessForm* shown = popup();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getParent(), board);
    EXPECT_EQ(shown->getIcon()->getRenderFile(), LoginRewardForm::kCoinIcon);
    ASSERT_NE(shown->getCountLabel(), nullptr);
    EXPECT_EQ(shown->getCountLabel()->getString(), "+100");
    // The claim is saved and paid by now, but the opener hears of it only when the pop-up closes.
    EXPECT_TRUE(reports.empty());

    // Created after the claim, so it counts only the refresh sent by the closing pop-up.
    NotificationCounter refreshes("ENotify_Refresh");
    tap({480, 320});  // taps the item-received pop-up away
    EXPECT_EQ(refreshes.count, 1);
    EXPECT_EQ(reports, std::vector<bool>{true});
    run(0.5f);
    EXPECT_FALSE(inScene(board));
}

TEST_F(LoginRewardFormTest, OffersOnlyTheNextDayAndOnlyWhenADayHasPassedSinceTheLastClaim) {
    // The saved state before opening (last claimed day and time of that claim) and the day the
    // board must then offer.
    struct Case {
        const char* what;
        int claimed;
        int lastClaim;
        int offered;  // 0: nothing claimable
    };
    // The full day is inclusive: 86399 seconds offer nothing, 86400 offer the next day. Three days
    // away still offer day 2, not day 4, and a claim time in the future offers nothing. The case
    // that is one second short has to run first, because the clock moves with the frames and the
    // waits of an earlier case would use up that second.
    const Case cases[] = {
        {"one second short", 1, kNow - kDay + 1, 0},   {"a full day", 1, kNow - kDay, 2},
        {"three days away", 1, kNow - 3 * kDay, 2},    {"clock set back", 3, kNow + 100, 0},
        {"all seven claimed", 7, kNow - 10 * kDay, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ItemList::getInstance()->saveLastLoginTime(c.claimed, c.lastClaim);
        LoginRewardForm* board = open();
        EXPECT_EQ(board->getClaimDay(), c.offered);
        for (int m = 1; m <= 7; ++m) {
            SCOPED_TRACE(m);
            eng::ui::Widget* button = day(board, m);
            // Days up to the claimed one are ticked, grey and without an amount. With day 1
            // claimed and day 2 on offer, day 1 is ticked, day 2 glows, and days 3 to 7 show just
            // their amount.
            EXPECT_EQ(widget(button, "Img_Check")->isVisible(), m <= c.claimed);
            EXPECT_EQ(grey(button), m <= c.claimed);
            EXPECT_EQ(widget(button, "Txt_Bonus_Num")->isVisible(), m > c.claimed);
            EXPECT_EQ(glows(button), m == c.offered);
            // The day buttons only display; the claim goes through "Btn_Get".
            EXPECT_FALSE(button->isTouchEnabled());
        }
        eng::ui::Widget* get = widget(board->getRootWidget(), "Btn_Get");
        EXPECT_EQ(get->isEnabled(), c.offered != 0);
        EXPECT_EQ(grey(get), c.offered == 0);
        // Tapped in every case, also when disabled, to show that a grey button neither opens the
        // pop-up nor changes the saved day.
        tapWidget(get);
        run(0.3f);
        EXPECT_EQ(popup() != nullptr, c.offered != 0);
        EXPECT_EQ(ItemList::getInstance()->getLoginDay(), c.offered ? c.offered : c.claimed);
        // A board that paid stays open under its pop-up, so it is taken out by hand before the
        // next case looks for a pop-up.
        board->removeFromParent();
        frames(1);
    }
}

TEST_F(LoginRewardFormTest, ClosingWithoutAClaimReportsNothingAndSavesNothing) {
    // Two days have passed, so day 3 is claimable here; closing must leave it unclaimed.
    ItemList::getInstance()->saveLastLoginTime(2, kNow - 2 * kDay);
    for (bool byButton : {true, false}) {
        SCOPED_TRACE(byButton);
        LoginRewardForm* board = open();
        eng::RefPtr<LoginRewardForm> keep(board);
        if (byButton) {
            tapWidget(widget(board->getRootWidget(), "Btn_Close"));
        } else {
            backKey();
        }
        run(0.6f);
        EXPECT_FALSE(inScene(board));
        EXPECT_TRUE(reports.empty());
        EXPECT_EQ(ItemList::getInstance()->getLoginDay(), 2);
        EXPECT_EQ(ItemList::getInstance()->getLastLoginTime(), kNow - 2 * kDay);
    }
}

// Both actions run 0.2 s after their touch or key, so the claim queued first is paid first.
TEST_F(LoginRewardFormTest, ACloseOrBackKeyRightAfterGetPaysAndWaitsForTheItemReceivedPopup) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "close button");
        // Puts back the state of a first run, because the first round has claimed day 1 and been
        // paid.
        ItemList::getInstance()->saveLastLoginTime(0, 0);
        SaveManage::getInstance()->setIntSave(SAVE_ID_INT_COIN, 0);
        reports.clear();
        LoginRewardForm* board = open();
        eng::RefPtr<LoginRewardForm> keep(board);
        tapWidget(widget(board->getRootWidget(), "Btn_Get"));
        // A short gap, so that the key or the second touch follows while the claim is still
        // waiting for its delay.
        frames(3);
        if (byKey) {
            backKey();
        } else {
            tapWidget(widget(board->getRootWidget(), "Btn_Close"));
        }
        // Long enough for both queued actions. The board would have left the scene by now if the
        // close had been carried out.
        run(0.6f);
        EXPECT_EQ(ItemList::getInstance()->getLoginDay(), 1);
        EXPECT_EQ(coins(), 100);
        ASSERT_NE(popup(), nullptr);
        EXPECT_TRUE(inScene(board));
        backKey();  // taken by the pop-up
        run(0.6f);
        ASSERT_NE(popup(), nullptr);
        EXPECT_TRUE(inScene(board));

        NotificationCounter refreshes("ENotify_Refresh");
        tap({480, 320});
        EXPECT_EQ(refreshes.count, 1);
        // A single true: the early close adds no report of its own.
        EXPECT_EQ(reports, std::vector<bool>{true});
        run(0.5f);
        EXPECT_FALSE(inScene(board));
    }
}

// The claimed day and its reward are one save: killed at any of its writes, a claim keeps
// neither, and the day stays claimable.
TEST_F(LoginRewardFormTest, AClaimIsKeptWholeOrNotAtAll) {
    // The food is taken from the table's day 2, so the count key below belongs to the food this
    // claim really grants.
    FoodItem* hay = ItemList::getInstance()->getFoodByID(ItemList::getInstance()->getLoginRewardByDay(2)->getBonusID());
    ASSERT_NE(hay, nullptr);
    // One kind of reward per case, with all the keys that must change together.
    struct Case {
        const char* what;
        int claimed;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {"coins", 0, {"Enum_SaveID_LoginDay", "Enum_SaveID_LoginDateTime", "SAVE_ID_INT_COIN"}},
        {"food and its tip",
         1,
         {"Enum_SaveID_LoginDay", "Enum_SaveID_LoginDateTime", hay->getFoodCountKey(), "Enum_SaveID_UnlockTips"}},
    };
    // The process id keeps test runs at the same time from sharing a file.
    const std::string path = testing::TempDir() + "login_claim_" + std::to_string(::getpid()) + ".db";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(path.c_str());
        // The file has to be open before the starting state is saved, so that this state is in it.
        ASSERT_TRUE(eng::UserDefault::getInstance()->openFile(path));
        // Nothing claimed goes with time 0 and offers day 1; day 1 claimed a day ago offers day 2,
        // the food day.
        ItemList::getInstance()->saveLastLoginTime(c.claimed, c.claimed ? kNow - kDay : 0);
        SaveManage::getInstance()->setIntSave(SAVE_ID_INT_COIN, 10);
        LoginRewardForm* board = open();
        eng::RefPtr<LoginRewardForm> keep(board);
        tapWidget(widget(board->getRootWidget(), "Btn_Get"));  // the claim runs 0.2 s later
        eng::UserDefault::getInstance()->openInMemory();
        // The tap is already queued, so the action only has to run the clock past the 0.2 s for
        // the claim to write.
        engtest::expectAllOrNone(path, c.keys, [] { run(0.25f); });
        board->removeFromParent();
    }
    std::remove(path.c_str());
}

TEST_F(LoginRewardFormTest, AClaimAtTheCoinLimitKeepsTheLimit) {
    // The largest 32-bit signed number: adding 100 would overflow, so the total has to stay where
    // it is. The pop-up still shows the full reward.
    SaveManage::getInstance()->setIntSave(SAVE_ID_INT_COIN, 2147483647);
    LoginRewardForm* board = open();
    eng::RefPtr<LoginRewardForm> keep(board);
    claim(board);  // day 1: 100 coins
    EXPECT_EQ(coins(), 2147483647);
    EXPECT_EQ(popup()->getCountLabel()->getString(), "+100");
}

TEST_F(LoginRewardFormTest, ADayTheTableLacksIsPassedOverWithOneWarning) {
    // The table has no day 2.
    useFixtureInFront("no_day_2");
    // The tables must be read again from the fixture, so item pointers are fetched only after
    // this.
    datatest::dropDataSingletons();
    ItemList* items = ItemList::getInstance();
    items->saveLastLoginTime(1, kNow - kDay);

    eng::ScopedLogCapture logs;
    auto warnings = [&logs] {
        size_t n = 0;
        // The comparison adds 1 for a line with the warning and 0 for any other.
        for (const auto& line : logs.sink().lines()) n += line.text.find("no row for day 2") != std::string::npos;
        return n;
    };
    LoginRewardForm* board = open();
    eng::RefPtr<LoginRewardForm> keep(board);
    EXPECT_EQ(board->getClaimDay(), 3);
    EXPECT_TRUE(glows(day(board, 3)));
    EXPECT_FALSE(glows(day(board, 2)));
    EXPECT_TRUE(logs.contains("no row for day 2; day 3 is offered instead"));
    claim(board);
    // Claiming the replacement day saves day 3, not 2, so the missing day counts as passed and is
    // ticked from then on.
    EXPECT_EQ(items->getLoginDay(), 3);
    EXPECT_EQ(coins(), 200);
    // The count covers both the opening and the claim.
    EXPECT_EQ(warnings(), 1u);
    tap({480, 320});
    run(0.5f);

    // The claim was saved a second or so after kNow, because the clock ran while the board opened.
    // Exactly one day after kNow would therefore be too early; the extra minute makes up for it.
    eng::Clock::setNow(kNow + kDay + 60);
    board = open();
    // Lets go of the first board and holds the second.
    keep = board;
    EXPECT_EQ(board->getClaimDay(), 4);
    EXPECT_TRUE(widget(day(board, 2), "Img_Check")->isVisible());
}

TEST_F(LoginRewardFormTest, FoodDayAddsPortionsAndATipAndAnUnknownFoodGrantsNothingButCounts) {
    ItemList* items = ItemList::getInstance();
    LoginRewardItem* day2 = items->getLoginRewardByDay(2);
    FoodItem* hay = items->getFoodByID(day2->getBonusID());
    ASSERT_NE(hay, nullptr);
    // The known food has to come first: the tip it leaves is still expected in the second round,
    // and the bonus id changed there is not put back.
    for (bool known : {true, false}) {
        SCOPED_TRACE(known);
        items->saveLastLoginTime(1, kNow - kDay);
        // Changes the loaded table entry in place; no food has this id.
        if (!known) day2->setBonusID(999);
        const int before = hay->getFoodItemCount();
        LoginRewardForm* board = open();
        eng::RefPtr<LoginRewardForm> keep(board);
        claim(board);
        EXPECT_EQ(items->getLoginDay(), 2);
        EXPECT_EQ(hay->getFoodItemCount(), before + (known ? day2->getBonusNumber() : 0));
        EXPECT_EQ(TaskTips::getInstance()->hasTaskTips(hay->getItemKey()), true);  // from the first round
        BuySuccessForm* shown = popup();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getIcon()->getRenderFile(), known ? hay->getUIIcon() : LoginRewardForm::kCoinIcon);
        // The pop-up shows the amount from the table even when nothing was granted, and the day is
        // counted as claimed in both rounds.
        EXPECT_EQ(shown->getCountLabel()->getString(), "+" + std::to_string(day2->getBonusNumber()));
        EXPECT_EQ(coins(), 0);
        tap({480, 320});
        run(0.5f);
    }
}

TEST_F(LoginRewardFormTest, VideoDoubleGrantsTwiceTheAmountOncePerOpening) {
    LoginRewardForm* board = open();
    // Twice the 100 coins of day 1. The claim runs within this call, without the 0.2 s delay of a
    // touch.
    board->finishVideoWatch("Video_Reward");
    EXPECT_EQ(coins(), 200);
    EXPECT_EQ(popup()->getCountLabel()->getString(), "+200");
    claim(board);  // the pop-up covers the board; a second claim would be a second day anyway
    // Repeats the finished video on the same board, which must neither pay again nor move on to
    // the next day.
    board->finishVideoWatch("Video_Reward");
    EXPECT_EQ(coins(), 200);
    EXPECT_EQ(ItemList::getInstance()->getLoginDay(), 1);
}

}  // namespace
