// The race result: what closing it pays, charges and saves in each closing case, the level-up
// chain, and that the result is applied once whichever way out is taken.

#include "race_pages_fixture.h"

#include "Core/TaskTips.h"
#include "Entity/FoodItem.h"
#include "Entity/MapTrack.h"
#include "GUI/Race/RaceGameOverForm.h"
#include "GUI/Reward/LevelUpForm.h"
#include "GUI/Reward/LevelUpUnlockItemsForm.h"
#include "GUI/WidgetTools.h"

namespace racepages {
namespace {

// Shows the race result form in a bare scene with values set by hand, closes it in different ways
// and compares coins, care, progress, best distances and the rate counter. The closing case is set
// up by pairing the last passed track with the raced one: -1 with track 0 is the first race, 0
// with track 1 the second, and later progress gives a normal race. A level-up puts further pop-ups
// between the closing and the loading screen. The last test repeats the writes against a save file
// to check that they stay together.
class RaceResultTest : public RacePagesTest {
protected:
    // Sets all values before the form joins the scene, so it has them when it appears. The scene
    // owns the form; a test that reads it after it has been removed must hold its own reference.
    RaceGameOverForm* showResult(int track, bool success, int distance, int reward, int exps) {
        eng::Scene* scene = bareScene();
        RaceGameOverForm* result = RaceGameOverForm::create();
        result->setTrackID(track);
        result->setIsSuccess(success);
        result->setDistance(distance);
        result->setReward(reward);
        result->setExps(exps);
        scene->addChild(result, 99);
        seconds(0.3f);  // opening animation
        return result;
    }
    // Fetches the horse anew on each call, so it also works after the player has been destroyed
    // and reloaded. Every cleaning part must match one value and every health part the other.
    static void expectCare(int power, int cleaningEach, int healthEach, const char* what) {
        HorseData* h = horse();
        EXPECT_EQ(h->getPowerValue(), power) << what;
        for (int v : {h->getCleaningValue1(), h->getCleaningValue2(), h->getCleaningValue3(), h->getCleaningValue4()})
            EXPECT_EQ(v, cleaningEach) << what;
        for (int v : {h->getHealthValue1(), h->getHealthValue2(), h->getHealthValue3(), h->getHealthValue4()})
            EXPECT_EQ(v, healthEach) << what;
    }
    static int rateCount() { return SaveManage::getInstance()->getIntSave(SAVE_ID_RATE_COUNT, 0); }
};

// Power goes from 80 to a fixed 5, not to 60 as the map's cost of 20 would give, while each care
// part loses its normal share: 25 - 5 = 20.
TEST_F(RaceResultTest, FirstRaceSetsPowerToFiveChargesCareAndFinishesStepFour) {
    ASSERT_EQ(items()->getLastPassTrack(), -1);
    setCare(80, 25, 25);
    setCoins(100);
    RaceGameOverForm* result = showResult(0, true, 50, 30, 1);
    EXPECT_EQ(textOf(result->getRootWidget(), "Txt_Distance"), "50m/0m");
    EXPECT_EQ(textOf(result->getRootWidget(), "Txt_Reward"), "30");
    ASSERT_TRUE(tap(find(result->getRootWidget(), "Btn_Ok")));

    EXPECT_EQ(coins(), 130);
    // Map 1 costs 20 cleaning and 20 health: a share of 5 from each part; power is not charged.
    expectCare(5, 20, 20, "first race");
    // This test uses a bare scene and not buildHub, which would have finished step 4 itself, so
    // the mark must come from closing the result.
    EXPECT_TRUE(GuideManager::getInstance()->isFinishGuideStep(4));
    EXPECT_EQ(items()->getLastPassTrack(), 0);
    EXPECT_EQ(items()->getTrackScore(0), 50);
    EXPECT_EQ(rateCount(), 1);
    // Saved, not just in memory.
    Player::destroyInstance();
    // The next access creates a new player from the store, so values kept only in the old object
    // would be lost here.
    expectCare(5, 20, 20, "after reloading the player");

    seconds(0.5f);
    EXPECT_TRUE(switchedToLoading()) << "no level-up: straight home through the loading screen";
}

// The mirror image of the first race: power pays the normal cost, 90 - 20 = 70, while every care
// part is set to 3 instead of dropping to 20.
TEST_F(RaceResultTest, SecondRaceSetsCareToThreeAndStillChargesPower) {
    setLastPass(0);
    setCare(90, 25, 25);
    RaceGameOverForm* result = showResult(1, false, 100, 10, 1);
    EXPECT_EQ(textOf(result->getRootWidget(), "Txt_Distance"), "100m/360m");
    EXPECT_TRUE(shown(find(result->getRootWidget(), "Img_Titlte_Failure")));
    EXPECT_FALSE(shown(find(result->getRootWidget(), "Img_Titlte_Success")));
    ASSERT_TRUE(tap(find(result->getRootWidget(), "Btn_Ok")));

    expectCare(70, 3, 3, "second race");
    EXPECT_EQ(items()->getLastPassTrack(), 0) << "a failed race does not pass its track";
    EXPECT_EQ(items()->getTrackScore(1), 100) << "a failed race still stores a new best";
    EXPECT_EQ(rateCount(), 1);
}

// With track 4 already passed neither special case applies: 100 - 20 = 80 power and 10 - 5 = 5 in
// each part. Running 200 against a best of 200 leaves it at 200.
TEST_F(RaceResultTest, NormalRaceKeepsAnEqualBestAndSkipsCostsWithoutAMap) {
    setLastPass(4);
    items()->setTrackScore(3, 200);
    setCare(100, 10, 10);
    RaceGameOverForm* result = showResult(3, true, 200, 5, 1);
    ASSERT_TRUE(tap(find(result->getRootWidget(), "Btn_Ok")));
    EXPECT_EQ(items()->getTrackScore(3), 200);
    expectCare(80, 5, 5, "normal race on map 1");
    EXPECT_EQ(items()->getLastPassTrack(), 4) << "passing never lowers the progress";
    EXPECT_EQ(rateCount(), 1);

    // A track whose map is unknown: paid, but nothing charged, passed, stored or counted.
    eng::Director::getInstance()->reset();
    // A track's item class names its map, and no map has number 99, so the cost lookup finds
    // nothing. The expected care and counter below are those left by the first half.
    items()->getTrackByID(6)->setItemClass(99);
    setCoins(0);
    result = showResult(6, true, 300, 7, 1);
    ASSERT_TRUE(tap(find(result->getRootWidget(), "Btn_Ok")));
    EXPECT_EQ(coins(), 7);
    expectCare(80, 5, 5, "no map");
    EXPECT_EQ(items()->getLastPassTrack(), 4);
    EXPECT_EQ(items()->getTrackScore(6), 0);
    EXPECT_EQ(rateCount(), 1);
}

// Truncation goes towards zero: 3 / 4 gives 0, and -5 / 4 gives -1, which then raises the value
// from 25 to 26. Charging 25 from 20 stops at 0 instead of reaching -5.
TEST_F(RaceResultTest, CostShareIsAQuarterTruncatedAndChargingStopsAtZero) {
    struct Case {
        int cost, share, value, charged;
    };
    const Case cases[] = {
        {10, 2, 20, 18}, {3, 0, 20, 20}, {100, 25, 20, 0}, {20, 5, 5, 0}, {-5, -1, 25, 26},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RaceGameOverForm::costShare(c.cost), c.share) << c.cost;
        EXPECT_EQ(RaceGameOverForm::chargeValue(c.value, c.share), c.charged) << c.cost;
    }
}

// Goes through four ways of ending the form in a row. Applied each time, the reward would reach
// 100 coins; it must stay at 25, with a single count.
TEST_F(RaceResultTest, ResultIsAppliedOnceWhicheverWayOutFollows) {
    // Has to be set before the form is shown, since the answer decides whether the second button
    // appears.
    activity.setAnswer("hasFacebook", JavaValue::ofBool(true));
    setCoins(0);
    RaceGameOverForm* result = showResult(0, true, 40, 25, 1);
    eng::Node* root = result->getRootWidget();
    EXPECT_TRUE(shown(find(root, "Btn_Facebook")));
    ASSERT_TRUE(tap(find(root, "Btn_Ok")));
    result->closeForm(nullptr);
    tap(find(root, "Btn_Facebook"));
    result->finishReward();
    EXPECT_EQ(coins(), 25);
    EXPECT_EQ(rateCount(), 1);
}

// No answer is set up for the social page here, so its button stays hidden and OK moves to half
// its parent's width.
TEST_F(RaceResultTest, WithoutTheSocialPageOnlyOkShowsCentred) {
    RaceGameOverForm* result = showResult(0, true, 40, 25, 1);
    eng::ui::Widget* ok = find(result->getRootWidget(), "Btn_Ok");
    EXPECT_FALSE(shown(find(result->getRootWidget(), "Btn_Facebook")));
    ASSERT_NE(ok, nullptr);
    EXPECT_FLOAT_EQ(ok->getPositionX(), ok->getParent()->getContentSize().width / 2);
}

TEST_F(RaceResultTest, GiftBoxEndsWithTheSameSingleClosing) {
    activity.setAnswer("hasFacebook", JavaValue::ofBool(true));
    setCoins(0);
    // Kept past the closing, which removes the form.
    eng::RefPtr<RaceGameOverForm> result(showResult(0, true, 40, 25, 1));
    eng::Node* root = result->getRootWidget();
    ASSERT_TRUE(tap(find(root, "Btn_Facebook")));
    // Pressing this button only brings up the gift box; the race itself is not yet paid.
    EXPECT_FALSE(result->isResultApplied());
    seconds(0.2f);
    ASSERT_TRUE(tap(find(root, "Panel_Spine")));
    // A second tap on the box must not start a second opening or closing; the single count below
    // covers it.
    tap(find(root, "Panel_Spine"));
    seconds(1.5f);
    EXPECT_FALSE(result->isResultApplied()) << "the gift shows for 2 s first";
    // Waits for the closing frame by frame but gives up after 300, so a result that is never
    // applied fails the test instead of hanging it.
    for (int i = 0; i < 300 && !result->isResultApplied(); ++i) frames(1);
    EXPECT_TRUE(result->isResultApplied());
    // Only a lower bound, because the gift may add coins of its own to the 25 from the race.
    EXPECT_GE(coins(), 25) << "the race pays its coins as well as the gift";
    EXPECT_EQ(rateCount(), 1);
    seconds(0.5f);
    EXPECT_TRUE(switchedToLoading());
}

TEST_F(RaceResultTest, FirstRaceLevelUpGivesThreeOfFoodOneThenGoesHome) {
    FoodItem* food = items()->getFoodByID(1);
    ASSERT_NE(food, nullptr);
    const int before = food->getFoodItemCount();
    const int level = Player::getInstance()->getLv();
    RaceGameOverForm* result = showResult(0, true, 40, 25, 100000);
    ASSERT_TRUE(tap(find(result->getRootWidget(), "Btn_Ok")));
    // Even 100000 experience raises the level by just one for this closing.
    EXPECT_EQ(Player::getInstance()->getLv(), level + 1);
    auto* levelUp = form<LevelUpForm>(WINDOW_ID_LEVEL_UP_FORM);
    ASSERT_NE(levelUp, nullptr);
    // The pop-ups are children of the result, so the result has to stay in the scene until the
    // chain is finished.
    EXPECT_EQ(levelUp->getParent(), result);
    EXPECT_EQ(food->getFoodItemCount(), before) << "the gift comes only after the level-up pop-up";

    seconds(0.7f);
    ASSERT_TRUE(tap(find(levelUp, "Btn_Ok")));
    seconds(0.6f);
    EXPECT_EQ(food->getFoodItemCount(), before + 3);
    EXPECT_TRUE(TaskTips::getInstance()->hasTaskTips(food->getItemKey()));
    BuySuccessForm* gift = popupIn(result);
    ASSERT_NE(gift, nullptr);
    // The way home waits for the food pop-up to be closed; leaving earlier would take it off the
    // screen unseen.
    EXPECT_FALSE(switchedToLoading());
    ASSERT_TRUE(tapPopup(gift));
    seconds(0.5f);
    EXPECT_TRUE(switchedToLoading());
}

TEST_F(RaceResultTest, SecondRaceLevelUpContinuesWithTheUnlockList) {
    setLastPass(0);
    setCare(90, 25, 25);
    FoodItem* food = items()->getFoodByID(1);
    const int foodBefore = food->getFoodItemCount();
    RaceGameOverForm* result = showResult(1, true, 400, 10, 100000);
    ASSERT_TRUE(tap(find(result->getRootWidget(), "Btn_Ok")));
    expectCare(70, 3, 3, "second race with a level-up");
    // The unlock list needs something to show at the new level, so this states the precondition
    // before the chain is followed.
    ASSERT_FALSE(items()->getLevelReward(Player::getInstance()->getLv()).empty());
    auto* levelUp = form<LevelUpForm>(WINDOW_ID_LEVEL_UP_FORM);
    ASSERT_NE(levelUp, nullptr);
    seconds(0.7f);
    ASSERT_TRUE(tap(find(levelUp, "Btn_Ok")));
    seconds(0.6f);
    auto* unlock = form<LevelUpUnlockItemsForm>(WINDOW_ID_LEVEL_UP_UNLOCK_ITEMS_FORM);
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(unlock->getParent(), result);
    EXPECT_EQ(food->getFoodItemCount(), foodBefore) << "the food gift belongs to the first race";
    EXPECT_FALSE(switchedToLoading());
    seconds(1.0f);
    ASSERT_TRUE(tap(find(unlock->getLayoutRoot(), "Btn_Ok")));
    seconds(1.0f);
    EXPECT_TRUE(switchedToLoading());
}

}  // namespace
}  // namespace racepages

namespace racepages {
namespace {

// Closing the race pays, charges and records in one save, and the first race's food gift with
// its tip is another: a kill at any of their writes keeps all of it or none.
TEST_F(RaceResultTest, AKillDuringAnyGrantOfTheResultKeepsAllOrNone) {
    const std::string coin = SaveMapping::getSaveKey(SAVE_ID_INT_COIN);
    const std::string rate = SaveMapping::getSaveKey(SAVE_ID_RATE_COUNT);
    // Collects eight keys, from Enum_SaveID_Horse1_Cleaning_1 to Enum_SaveID_Horse1_Health_4,
    // because closing charges every part.
    std::vector<std::string> care;
    for (const char* kind : {"Cleaning", "Health"}) {
        for (int part = 1; part <= 4; ++part) care.push_back(gui::format("Enum_SaveID_Horse1_%s_%d", kind, part));
    }
    // Takes the list by value and appends the care keys, so each case names only what is
    // particular to it.
    auto with = [&care](std::vector<std::string> keys) {
        keys.insert(keys.end(), care.begin(), care.end());
        return keys;
    };
    struct Case {
        const char* what;
        int lastPass, track, exps;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {"first race", -1, 0, 1,
         with({coin, "Enum_SaveID_Exp", "Enum_SaveID_Horse1_Food", "GuideStep_4", "Enum_SaveID_PassTrack",
               "Track_0_Score", rate})},
        {"normal race with a level-up", 1, 2, 100000,
         with({coin, "Enum_SaveID_Exp", "Enum_SaveID_Lv", "Enum_SaveID_Horse1_Food", "Enum_SaveID_PassTrack",
               "Track_2_Score", rate})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = openSaveFile("race_close_");
        setLastPass(c.lastPass);
        setCoins(100);
        // Drops the player left from before, so that it is read again from the new file. setCare
        // must follow, or its values would go to the old object.
        Player::destroyInstance();
        setCare(80, 25, 25);
        RaceGameOverForm* result = showResult(c.track, true, 500, 30, c.exps);
        // Takes the store off the file first, so the file keeps the state from before the closing
        // and the check can work on it through its path.
        eng::UserDefault::getInstance()->openInMemory();
        engtest::expectAllOrNone(path, c.keys, [result] { result->closeForm(nullptr); });
        eng::Director::getInstance()->reset();
        std::remove(path.c_str());
    }

    SCOPED_TRACE("first race's food gift");
    const std::string path = openSaveFile("race_gift_");
    RaceGameOverForm* result = showResult(0, true, 40, 25, 100000);
    // Makes the closing's own writes now, ahead of the check, so that only the food gift is left
    // to be measured.
    result->closeForm(nullptr);
    auto* levelUp = form<LevelUpForm>(WINDOW_ID_LEVEL_UP_FORM);
    ASSERT_NE(levelUp, nullptr);
    // The level-up's report, as its OK gives it, without the level-up's own writes.
    std::function<void(bool)> report = levelUp->getSubWindowCallback();
    eng::UserDefault::getInstance()->openInMemory();
    // The food count and its tip must appear together: a gift without its tip, or a tip without
    // the gift, counts as a failure.
    engtest::expectAllOrNone(path, {"Food_1_Number", "Enum_SaveID_UnlockTips"}, [report] { report(true); });
    std::remove(path.c_str());
}

}  // namespace
}  // namespace racepages
