// The demand bubble: choosing from the current horse's state, saving per horse, restoring,
// meeting a demand, taps, and the cases in which no bubble shows.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Classes/GUI/Home/horse/horse_fixture.h"
#include "Core/NodeUserData.h"
#include "Entity/FoodItem.h"
#include "Entity/ItemList.h"
#include "GUI/UIGuideDialog.h"

namespace {

using horsetest::HorseTest;

// Sets the current horse's care values and sometimes a saved demand, builds a body, calls
// showDialog(), then compares the stored text, getDemandData() and the bubble's widgets. The need
// is chosen when the bubble is shown, so care values must be set before the show, and the text
// under the body's save key carries a demand from one show to the next. Time moves only through
// seconds() and frames(), so a delay is tested by looking just before and just after it is due.
class HorseDemand : public HorseTest {
protected:
    void SetUp() override {
        HorseTest::SetUp();
        // A fixed seed repeats the same food draws on each run, so the share counted over 1000
        // draws cannot pass once and fail the next time.
        std::srand(7);
    }
    // A body of the current horse with the bubble allowed, idle, dressed from the player.
    RoleArmature* demandBody(int horseId = 1) {
        RoleArmature* body = addBody(horseId);
        // horse() is the player's current horse whatever horseId says, so a body made for horse 2
        // is still dressed from horse 1's data.
        body->setHorseData(horse());
        body->playIdleAnimation();
        body->enabledShowDemandDialg(true);
        return body;
    }
    static std::string saved(int horseId = 1) {
        return eng::UserDefault::getInstance()->getStringForKey(
            "Enum_SaveID_Horse" + std::to_string(horseId) + "_Demand", "<none>");
    }
    // The text has the form "{type,food id}": "{1,7}" asks for food 7, and types without a food
    // carry 0, as in "{4,0}".
    static void save(const std::string& text, int horseId = 1) {
        eng::UserDefault::getInstance()->setStringForKey("Enum_SaveID_Horse" + std::to_string(horseId) + "_Demand",
                                                         text);
    }
    // A missing image widget gives an empty string, so the caller's comparison fails instead of
    // the test crashing.
    static std::string icon(RoleArmature* body) {
        auto* image =
            dynamic_cast<eng::ui::ImageView*>(eng::ui::Helper::seekWidgetByName(body->getDemandBubble(), "Img_Icon"));
        return image ? image->getRenderFile() : "";
    }
    // Power is judged alone, but cleaning and health are judged by the sum of their four parts: 7
    // each makes 28, which is a need, while 25 each makes 100.
    void setCare(int power, int cleaningEach, int healthEach) {
        HorseData* h = horse();
        h->setPowerValue(power);
        // The list deduces a single pointer-to-member type, so the four setters must keep the same
        // signature.
        for (auto set : {&HorseData::setCleaningValue1, &HorseData::setCleaningValue2, &HorseData::setCleaningValue3,
                         &HorseData::setCleaningValue4}) {
            (h->*set)(cleaningEach);
        }
        for (auto set : {&HorseData::setHealthValue1, &HorseData::setHealthValue2, &HorseData::setHealthValue3,
                         &HorseData::setHealthValue4}) {
            (h->*set)(healthEach);
        }
    }
    // Ids of `n` random food demands (each drawn afresh).
    std::vector<int> drawFoods(RoleArmature* body, int n) {
        std::vector<int> ids;
        for (int i = 0; i < n; ++i) {
            // After this call getDemandData() gives a newly chosen demand without a show. The
            // horse must be hungry, since y is the food id and is 0 for the other demands.
            body->clearDemandData();
            ids.push_back(static_cast<int>(body->getDemandData().y));
        }
        return ids;
    }
};

TEST_F(HorseDemand, ChoosesFromTheCurrentHorseAndSavesIt) {
    struct Case {
        const char* what;
        int power;
        int cleaning[4];
        int health[4];
        int type;
        const char* text;
        const char* icon;
    };
    // The cases sit on both sides of the limit: power 29 or 30, cleaning 8+7+7+7 = 29 or 8+8+7+7 =
    // 30, and the same for health. They also fix the order in which needs win: food, cleaning,
    // health, then race.
    const Case cases[] = {
        {"hungry: the only food of level 1",
         29,
         {25, 25, 25, 25},
         {25, 25, 25, 25},
         1,
         "{1,1}",
         "imgs/Props/Food/ui_food_1.png"},
        {"fed, cleaning sum 29", 30, {8, 7, 7, 7}, {25, 25, 25, 25}, 4, "{4,0}", "imgs/Common/ui_cleaning_icon.png"},
        {"fed, clean at 30, health sum 29",
         30,
         {8, 8, 7, 7},
         {8, 7, 7, 7},
         5,
         "{5,0}",
         "imgs/Common/ui_health_icon.png"},
        {"all above 29: race", 30, {8, 8, 7, 7}, {8, 8, 7, 7}, 3, "{3,0}", "imgs/Common/ui_daohangdian_map.png"},
        {"hungry and dirty: food first", 0, {0, 0, 0, 0}, {0, 0, 0, 0}, 1, "{1,1}", "imgs/Props/Food/ui_food_1.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty save makes the result depend on the care values alone, not on what the previous
        // case stored.
        save("");
        HorseData* h = horse();
        h->setPowerValue(c.power);
        h->setCleaningValue1(c.cleaning[0]);
        h->setCleaningValue2(c.cleaning[1]);
        h->setCleaningValue3(c.cleaning[2]);
        h->setCleaningValue4(c.cleaning[3]);
        h->setHealthValue1(c.health[0]);
        h->setHealthValue2(c.health[1]);
        h->setHealthValue3(c.health[2]);
        h->setHealthValue4(c.health[3]);
        RoleArmature* body = demandBody();
        body->showDialog();
        EXPECT_EQ(saved(), c.text);
        EXPECT_EQ(body->getDemandData().x, c.type);
        // The bubble's tag repeats the demand type, so it has to change together with the demand
        // data.
        EXPECT_EQ(body->getDemandBubble()->getTag(), c.type);
        EXPECT_EQ(icon(body), c.icon);
        body->removeFromParent();
    }
}

TEST_F(HorseDemand, BubblePopsIn) {
    RoleArmature* body = demandBody();
    eng::ui::ImageView* bubble = body->getDemandBubble();
    EXPECT_EQ(body->getDemandData(), eng::Vec2::ZERO);
    body->showDialog();
    EXPECT_TRUE(bubble->isVisible());
    // The bubble is visible at once but has no size yet; the pop-in grows it from zero over the
    // next frames.
    EXPECT_EQ(bubble->getScale(), 0.0f);
    seconds(0.8f);
    // After 48 frames the bubble overshoots its final size by about 5 %, and it settles at exactly
    // 1 by frame 60.
    EXPECT_NEAR(bubble->getScale(), 1.05f, 0.02f);
    seconds(0.2f);
    EXPECT_FLOAT_EQ(bubble->getScale(), 1.0f);
}

TEST_F(HorseDemand, SavedFoodIsAskedForAgainUntilFed) {
    setCare(20, 25, 25);
    // The first-run player has only food 1 unlocked, so a 7 below can come from nowhere but the
    // save.
    save("{1,7}");
    RoleArmature* body = demandBody();
    body->showDialog();
    EXPECT_EQ(saved(), "{1,7}");
    EXPECT_EQ(body->getDemandData(), eng::Vec2(1, 7));
    // The food id also travels on the bubble node as user data and must match the y of the demand.
    EXPECT_EQ(NodeUserData::getInt1(body->getDemandBubble()), 7);
    EXPECT_EQ(icon(body), "imgs/Props/Food/ui_food_7.png");

    // Once power is above 29 the saved food gives way to the new need.
    horse()->setPowerValue(50);
    // Calling this on a bubble that is already showing chooses again, so the caller need not hide
    // it first.
    body->showDialog();
    EXPECT_EQ(saved(), "{3,0}");

    // A saved cleaning demand carries id 0: a hungry horse gets a random food.
    save("{4,0}");
    horse()->setPowerValue(20);
    body->showDialog();
    EXPECT_EQ(saved(), "{1,1}");
}

TEST_F(HorseDemand, SavedFoodWithoutARecordShowsTheGenericIcon) {
    setCare(10, 25, 25);
    save("{1,99}");
    RoleArmature* body = demandBody();
    body->showDialog();
    EXPECT_EQ(icon(body), "imgs/Common/ui_food_icon.png");
    // The unknown id stays in the save; only the icon falls back.
    EXPECT_EQ(saved(), "{1,99}");
    EXPECT_EQ(body->getDemandData(), eng::Vec2(1, 99));
}

TEST_F(HorseDemand, RandomFoodsComeFromTheEarliestAndLatestUnlocked) {
    // Power 0 keeps the horse hungry throughout, so each draw below is a food demand.
    setCare(0, 25, 25);
    RoleArmature* body = demandBody();

    // Level 1: one food.
    for (int id : drawFoods(body, 50)) ASSERT_EQ(id, 1);

    // Level 3: exactly four foods unlocked, all of them asked for.
    Player::getInstance()->setLv(3);
    std::set<int> seen;
    for (int id : drawFoods(body, 200)) seen.insert(id);
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));

    // Level 99: by unlock level the foods are 1 2 4 3 | 5 6 7 8 | 9 10 11 12; the middle ones
    // never come, the first four about 30 % of the time.
    Player::getInstance()->setLv(99);
    const std::set<int> early = {1, 2, 3, 4}, late = {9, 10, 11, 12};
    std::map<int, int> count;
    const int draws = 1000;
    for (int id : drawFoods(body, draws)) ++count[id];
    int earlyCount = 0;
    for (const auto& [id, n] : count) {
        EXPECT_TRUE(early.count(id) || late.count(id)) << id;
        if (early.count(id)) earlyCount += n;
    }
    // Together with the membership check above, eight distinct ids prove that each early and each
    // late food came up at least once.
    EXPECT_EQ(count.size(), 8u);
    // The early foods should get about 300 of 1000 draws. The bounds 220 and 380 lie more than
    // five standard deviations (about 14.5 each) away.
    EXPECT_GT(earlyCount, draws * 22 / 100);
    EXPECT_LT(earlyCount, draws * 38 / 100);
}

TEST_F(HorseDemand, NoFoodUnlockedGivesTheGenericFoodInsteadOfACrash) {
    // The first-run player is at level 1, so an unlock level of 50 on every food leaves nothing to
    // draw from.
    for (FoodItem* food : ItemList::getInstance()->getFoodList()) food->setUnlockLevel(50);
    setCare(0, 25, 25);
    RoleArmature* body = demandBody();
    body->showDialog();
    // Id 0 with type 1 is a food demand that names no particular food.
    EXPECT_EQ(saved(), "{1,0}");
    EXPECT_EQ(body->getDemandData(), eng::Vec2(1, 0));
    EXPECT_EQ(icon(body), "imgs/Common/ui_food_icon.png");
}

TEST_F(HorseDemand, NoBubbleWhenNotAllowedNotOwnedOrInATutorial) {
    // Not allowed.
    RoleArmature* body = demandBody();
    body->enabledShowDemandDialg(false);
    body->showDialog();
    EXPECT_FALSE(body->getDemandBubble()->isVisible());
    // The key was never written, so a refused show must stop before it saves anything.
    EXPECT_EQ(saved(), "<none>");

    // A horse the player does not own.
    RoleArmature* stranger = demandBody(2);
    // This body has the bubble allowed, so ownership alone is what stops it: the first-run save
    // owns just horse 1.
    stranger->showDialog();
    EXPECT_FALSE(stranger->getDemandBubble()->isVisible());
    EXPECT_EQ(saved(2), "<none>");

    // A running tutorial leaves a shown bubble alone but shows no new one.
    body->enabledShowDemandDialg(true);
    body->showDialog();
    ASSERT_TRUE(body->getDemandBubble()->isVisible());
    RoleArmature* other = demandBody();
    UIGuideDialog* runner = UIGuideDialog::create();
    ASSERT_NE(runner, nullptr);
    scene->addChild(runner);
    runner->enableGuide();
    // If no tutorial were running, the hidden bubble checked below would prove nothing, so the
    // test stops here.
    ASSERT_TRUE(RoleArmature::isTutorialRunning());
    other->showDialog();
    frames(2);
    EXPECT_FALSE(other->getDemandBubble()->isVisible());
    EXPECT_TRUE(body->getDemandBubble()->isVisible());
    runner->finishGuide();
    // Once the guide is finished the same body can show its bubble with no further set-up.
    other->showDialog();
    EXPECT_TRUE(other->getDemandBubble()->isVisible());
}

TEST_F(HorseDemand, DemandsAreSavedPerHorse) {
    eng::UserDefault::getInstance()->setBoolForKey("Enum_SaveID_Own_Horse2", true);
    // Power 30 is just enough to count as fed, and with both sums at 100 the remaining choice is
    // the race.
    setCare(30, 25, 25);
    save("{1,5}", 2);
    RoleArmature* second = demandBody(2);
    second->showDialog();
    // The need comes from the current horse (horse 1, fed); the key is the body's own.
    EXPECT_EQ(saved(2), "{3,0}");
    EXPECT_EQ(saved(1), "<none>");
    EXPECT_EQ(second->getDemandSaveKey(), "Enum_SaveID_Horse2_Demand");
}

TEST_F(HorseDemand, FinishingTheShownDemandClearsItAndAsksAgainLater) {
    setCare(20, 25, 25);
    save("{1,7}");
    RoleArmature* body = demandBody();
    body->showDialog();

    // Another food: the saved demand stays, the bubble hides and the same demand returns.
    body->finishDemand(1, 5);
    EXPECT_FALSE(body->getDemandBubble()->isVisible());
    // A food of the right type but the wrong id does not meet the demand.
    EXPECT_EQ(saved(), "{1,7}");
    // 114 frames, then 12 more, bracket the return of the bubble two seconds (120 frames) after
    // finishDemand().
    seconds(1.9f);
    EXPECT_FALSE(body->getDemandBubble()->isVisible());
    seconds(0.2f);
    EXPECT_TRUE(body->getDemandBubble()->isVisible());
    EXPECT_EQ(body->getDemandData(), eng::Vec2(1, 7));

    // The food asked for: cleared at once; the bubble keeps it until the next show, which asks
    // from the horse's new state.
    body->finishDemand(1, 7);
    EXPECT_EQ(saved(), "");
    EXPECT_EQ(body->getDemandData(), eng::Vec2(1, 7));
    // Power changes while the return is pending. Getting a race afterwards shows that the need is
    // read when the bubble appears, not when the food was given.
    horse()->setPowerValue(80);
    seconds(2.1f);
    EXPECT_TRUE(body->getDemandBubble()->isVisible());
    EXPECT_EQ(saved(), "{3,0}");
    EXPECT_EQ(body->getDemandData(), eng::Vec2(3, 0));
}

TEST_F(HorseDemand, DelayedShowAndHide) {
    RoleArmature* body = demandBody();
    body->delayShowDemandDialog(2.0f);
    seconds(1.9f);
    EXPECT_FALSE(body->getDemandBubble()->isVisible());
    seconds(0.2f);
    EXPECT_TRUE(body->getDemandBubble()->isVisible());
    body->hideDialog();
    EXPECT_FALSE(body->getDemandBubble()->isVisible());

    // A horse sent away hides its bubble; a show scheduled before does not bring it back.
    body->delayShowDemandDialog(2.0f);
    // Halfway through the two-second delay, so the show is still pending when the horse runs off.
    seconds(1.0f);
    body->playRunAnimation();
    body->hideDialog();
    seconds(3.0f);
    EXPECT_FALSE(body->getDemandBubble()->isVisible());
}

TEST_F(HorseDemand, TapsReachTheCallbackOnlyWhileIdle) {
    // Four cleaning parts of 7 add up to 28, below the limit of 30, which makes this a cleaning
    // demand.
    setCare(30, 7, 25);
    RoleArmature* body = demandBody();
    std::vector<int> taps;
    body->setDemandCallback([&](int type) { taps.push_back(type); });
    body->showDialog();
    // The pop-in has to finish first, because the scale checks below expect a bubble resting at 1.
    seconds(1.0f);
    eng::ui::ImageView* bubble = body->getDemandBubble();

    body->playEatAnimation(nullptr);
    // The bubble still takes the touch while the horse eats; only the callback and the squeeze are
    // held back.
    EXPECT_TRUE(tap(bubble));
    frames(3);
    EXPECT_TRUE(taps.empty());
    EXPECT_FLOAT_EQ(bubble->getScale(), 1.0f);

    body->playIdleAnimation();
    auto* dispatcher = engtest::director()->getEventDispatcher();
    const eng::Vec2 at = centreOf(bubble);
    // Press and release are sent separately so that frames can pass in between and the squeeze can
    // be seen.
    ASSERT_TRUE(dispatcher->dispatchTouchBeganAt(0, at));
    seconds(0.1f);
    // A held bubble is first squashed wide and flat, then swings the other way in the next tenth
    // of a second.
    EXPECT_NEAR(bubble->getScaleX(), 1.3f, 0.02f);
    EXPECT_NEAR(bubble->getScaleY(), 0.7f, 0.02f);
    seconds(0.1f);
    EXPECT_NEAR(bubble->getScaleX(), 0.7f, 0.02f);
    seconds(0.2f);
    dispatcher->dispatchTouchEndedAt(0, at);
    EXPECT_EQ(taps, std::vector<int>{DEMAND_TYPE_CLEANING});
    // Release must restore the exact scale even though it interrupts the squeeze midway.
    EXPECT_FLOAT_EQ(bubble->getScale(), 1.0f);
    EXPECT_TRUE(bubble->isVisible());
}

TEST_F(HorseDemand, ATapMayRemoveTheBody) {
    RoleArmature* body = demandBody();
    std::vector<int> taps;
    body->setDemandCallback([&](int type) {
        taps.push_back(type);
        // The callback runs from the bubble's own touch handling, so that code must survive losing
        // the body it belongs to.
        body->removeFromParent();
    });
    body->showDialog();
    seconds(1.0f);
    EXPECT_TRUE(tap(body->getDemandBubble()));
    EXPECT_EQ(taps, std::vector<int>{DEMAND_TYPE_RACE});
    // A few more frames would bring out any action or timer that still reached for the removed
    // body.
    frames(3);
}

}  // namespace
