// The feeding module driven by touches and frames inside a real care hub.

#include "Classes/GUI/Module/care_module_fixture.h"
#include "Core/TaskTips.h"
#include "Entity/FoodItem.h"
#include "Entity/GuideItem.h"
#include "GUI/Home/NavMenuForm.h"
#include "GUI/Module/ModuleFoodsForm.h"
#include "GUI/Reward/UnlockItemForm.h"
#include "GUI/Reward/UnlockItemWarningForm.h"
#include "GUI/UIGuideDialog.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "support/AllOrNone.h"

namespace {

using moduletest::ModuleTest;

class FoodsTest : public ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        store()->setIntegerForKey("Food_1_Number", 3);
        setPower(50);
    }
    ModuleFoodsForm* open() { return openModule<ModuleFoodsForm>(); }
    static FoodItem* food(int id) { return ItemList::getInstance()->getFoodByID(id); }
    static int stock(int id) { return food(id)->getFoodItemCount(); }
    // Opens class `c` by tapping its button and lets the menu arrive.
    void openClass(ModuleFoodsForm* m, int c) {
        ASSERT_TRUE(tap(m->getClassButtons()[c]));
        seconds(0.6f);
    }
    // The floating notices on the module.
    static std::vector<std::string> notices(ModuleFoodsForm* m) {
        std::vector<std::string> out;
        for (eng::Node* child : m->getChildren()) {
            if (auto* label = dynamic_cast<eng::ui::Label*>(child)) out.push_back(label->getString());
        }
        return out;
    }
    static eng::ui::Widget* rowIconOf(ModuleFoodsForm* m, int id) {
        eng::ui::Widget* row = m->findRow(id);
        return row ? find(row, "Img_Icon") : nullptr;
    }
    // Runs frames until the meal has ended and the horse stands idle again (at most 10 s).
    void finishMeal(ModuleFoodsForm* m) {
        for (int i = 0; i < 600 && m->getRoleArmature()->getStatus() != 2; ++i) frames(1);
    }
};

TEST_F(FoodsTest, ChoosingAClassFillsTheListAndSlidesTheMenuInOnce) {
    ModuleFoodsForm* m = open();
    const eng::Vec2 home = m->getMenuHome();
    EXPECT_EQ(m->getCurrentClass(), -1);
    EXPECT_TRUE(m->getListView()->getItems().empty());

    openClass(m, 0);
    EXPECT_EQ(m->getCurrentClass(), 0);
    ASSERT_EQ(m->getListView()->getItems().size(), 3u);
    expectNear(m->getMenuPanel()->getPosition(), home + eng::Vec2(-120, 0), 0.5f, "open menu");
    EXPECT_EQ(textOf(m->findRow(2), "Text_Unlock_Lv"), "Lv 2");
    EXPECT_FLOAT_EQ(m->getClassButtons()[0]->getScale(), 1.2f);
    EXPECT_FLOAT_EQ(m->getClassButtons()[1]->getScale(), 1.0f);
    // Level 1: food 1 shows its stock, food 2 its lock.
    EXPECT_TRUE(shown(find(m->findRow(1), "Text_Number")));
    EXPECT_EQ(textOf(m->findRow(1), "Text_Number"), "X3");
    EXPECT_TRUE(shown(find(m->findRow(2), "Img_Lock")));
    EXPECT_FALSE(shown(find(m->findRow(2), "Text_Number")));

    // The open class again: the same rows, the menu stays.
    eng::ui::Widget* firstRow = m->getListView()->getItems().front();
    m->getMenuPanel()->setPosition(home + eng::Vec2(-60, 0));
    seconds(0.6f);
    ASSERT_TRUE(tap(m->getClassButtons()[0]));
    seconds(0.6f);
    EXPECT_EQ(m->getListView()->getItems().front(), firstRow);
    expectNear(m->getMenuPanel()->getPosition(), home + eng::Vec2(-60, 0), 0.5f, "menu not moved");

    // Another class replaces the rows.
    ASSERT_TRUE(tap(m->getClassButtons()[1]));
    seconds(0.6f);
    EXPECT_EQ(m->getCurrentClass(), 1);
    EXPECT_EQ(m->getListView()->getItems().size(), ItemList::getInstance()->getFoodListByClass(1).size());
    EXPECT_EQ(m->findRow(1), nullptr);
    EXPECT_NE(m->findRow(4), nullptr);

    // Closing: home again, class -1.
    ASSERT_TRUE(tap(find(m->getRootNode(), "Img_Close")));
    seconds(0.6f);
    EXPECT_EQ(m->getCurrentClass(), -1);
    expectNear(m->getMenuPanel()->getPosition(), home, 0.5f, "closed menu");
}

TEST_F(FoodsTest, FeedingLowersTheStockAndGrantsPowerAndExperienceWhenTheMealEnds) {
    store()->setIntegerForKey("Food_1_Number", 1);
    ModuleFoodsForm* m = open();
    seconds(2.5f);  // the bubble asks (race: power 50 needs nothing)
    openClass(m, 0);
    const int exp = Player::getInstance()->getExp();

    ASSERT_TRUE(tap(rowIconOf(m, 1)));
    EXPECT_EQ(stock(1), 1);  // saved as taken only with the grant
    EXPECT_EQ(m->getRoleArmature()->getStatus(), 3);
    EXPECT_FLOAT_EQ(m->getMangerFood()->getScaleY(), 1.f);
    // Stock 1 -> 0: the row switches from the count to the price.
    EXPECT_FALSE(shown(find(m->findRow(1), "Text_Number")));
    EXPECT_TRUE(shown(find(m->findRow(1), "Img_Coin_Icon")));
    EXPECT_EQ(horse()->getPowerValue(), 50);  // nothing granted before the meal ends

    finishMeal(m);
    EXPECT_EQ(m->getRoleArmature()->getStatus(), 2);
    EXPECT_FLOAT_EQ(m->getMangerFood()->getScaleY(), 0.f);
    EXPECT_EQ(horse()->getPowerValue(), 80);
    EXPECT_EQ(Player::getInstance()->getExp(), exp + 5);
    EXPECT_EQ(store()->getIntegerForKey("Enum_SaveID_Horse1_Food", -1), 80);
    EXPECT_EQ(stock(1), 0);
}

TEST_F(FoodsTest, TheDemandedFoodGivesDoubleExperience) {
    setPower(20);
    saveDemand(1, 1);
    ModuleFoodsForm* m = open();
    seconds(2.5f);
    ASSERT_EQ(m->getRoleArmature()->getDemandData(), eng::Vec2(1, 1));
    openClass(m, 0);
    ASSERT_TRUE(tap(rowIconOf(m, 1)));
    finishMeal(m);
    EXPECT_EQ(Player::getInstance()->getExp(), 10);
    EXPECT_EQ(horse()->getPowerValue(), 50);
    EXPECT_EQ(store()->getStringForKey("Enum_SaveID_Horse1_Demand", "?"), "");
}

TEST_F(FoodsTest, AnotherFoodGivesSingleExperienceAndTheSameDemandReturns) {
    setPower(20);
    saveDemand(1, 2);
    ModuleFoodsForm* m = open();
    seconds(2.5f);
    ASSERT_EQ(m->getRoleArmature()->getDemandData(), eng::Vec2(1, 2));
    openClass(m, 0);
    ASSERT_TRUE(tap(rowIconOf(m, 1)));
    finishMeal(m);
    EXPECT_EQ(Player::getInstance()->getExp(), food(1)->getExps());
    EXPECT_FALSE(shown(m->getRoleArmature()->getDemandBubble()));
    // The unmet demand stays saved for the horse's next request.
    EXPECT_EQ(store()->getStringForKey("Enum_SaveID_Horse1_Demand", ""), "{1,2}");
    seconds(2.1f);
    EXPECT_TRUE(shown(m->getRoleArmature()->getDemandBubble()));
}

// The met demand, the portion eaten, the experience and the power are one save: killed at any
// of its writes, a meal keeps none of them.
TEST_F(FoodsTest, AMealIsKeptWholeOrNotAtAll) {
    const std::vector<std::string> meal = {"Food_1_Number", "Enum_SaveID_Exp", "Enum_SaveID_Horse1_Food"};
    std::vector<std::string> demandedMeal = meal;
    demandedMeal.push_back("Enum_SaveID_Horse1_Demand");
    struct Case {
        const char* what;
        bool demanded;
        std::vector<std::string> keys;
    };
    const Case cases[] = {{"a meal", false, meal}, {"the demanded meal", true, demandedMeal}};
    const std::string path = testing::TempDir() + "meal_" + std::to_string(::getpid()) + ".db";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(path.c_str());
        ASSERT_TRUE(store()->openFile(path));
        for (int step = GameLayer::kFirstGuideStep; step <= GameLayer::kLastGuideStep; ++step) {
            GuideManager::getInstance()->finishGuideStep(step);
        }
        store()->setBoolForKey("Enum_SaveID_Own_Horse1", true);
        store()->setIntegerForKey("Food_1_Number", 3);
        setPower(c.demanded ? 20 : 50);  // a hungry horse asks for food
        if (c.demanded) saveDemand(1, 1);
        ModuleFoodsForm* m = open();
        seconds(2.5f);
        openClass(m, 0);
        ASSERT_TRUE(tap(rowIconOf(m, 1)));
        store()->openInMemory();
        engtest::expectAllOrNone(path, c.keys, [this, m] { finishMeal(m); });
        m->removeFromParent();
    }
    std::remove(path.c_str());
}

TEST_F(FoodsTest, PowerAboveNinetyNineRefusesTheFoodAndKeepsTheStock) {
    struct Case {
        int power;
        bool feeds;
    };
    for (Case c : {Case{99, true}, Case{100, false}}) {
        SCOPED_TRACE(c.power);
        store()->setIntegerForKey("Food_1_Number", 3);
        setPower(c.power);
        ModuleFoodsForm* m = open();
        openClass(m, 0);
        ASSERT_TRUE(tap(rowIconOf(m, 1)));
        EXPECT_EQ(textOf(m->findRow(1), "Text_Number"), c.feeds ? "X2" : "X3");
        std::vector<std::string> shownNotices = notices(m);
        EXPECT_EQ(shownNotices.size(), c.feeds ? 0u : 1u);
        if (!c.feeds && !shownNotices.empty()) {
            EXPECT_EQ(shownNotices[0], "Power is full!");
            seconds(1.1f);
            EXPECT_TRUE(notices(m).empty());  // risen and removed
        }
        m->removeFromParent();
        frames(1);
    }
}

TEST_F(FoodsTest, AHorseThatIsNotIdleEatsNothingAndKeepsTheStock) {
    ModuleFoodsForm* m = open();
    openClass(m, 0);
    m->getRoleArmature()->playSpiritAnimation();  // status 8
    ASSERT_TRUE(tap(rowIconOf(m, 1)));
    EXPECT_EQ(stock(1), 3);
    EXPECT_FLOAT_EQ(m->getMangerFood()->getScaleY(), 0.f);
    EXPECT_TRUE(logged("_roleArmature->getStatus()=8"));
}

TEST_F(FoodsTest, LockedFoodOpensTheLevelWarningAndAnEmptyOneTheCoinPurchase) {
    store()->setIntegerForKey("Food_1_Number", 0);
    ModuleFoodsForm* m = open();
    openClass(m, 0);

    // Food 2 is locked at level 1 and has no stock: the level is tested first.
    ASSERT_TRUE(tap(rowIconOf(m, 2)));
    EXPECT_EQ(form(WINDOW_ID_UNLOCK_ITEM_WARNING_FORM), nullptr);
    seconds(0.25f);
    auto* warning = form<UnlockItemWarningForm>(WINDOW_ID_UNLOCK_ITEM_WARNING_FORM);
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->getParent(), hub);
    EXPECT_EQ(warning->getModuleID(), 1);
    EXPECT_EQ(warning->getItemID(), 2);
    EXPECT_EQ(form(WINDOW_ID_UNLOCK_ITEM_FORM), nullptr);
    warning->removeFromParent();
    seconds(0.5f);

    // Food 1 is open but out of stock: the purchase opens at once; a purchase redraws the row.
    ASSERT_TRUE(tap(rowIconOf(m, 1)));
    auto* purchase = form<UnlockItemForm>(WINDOW_ID_UNLOCK_ITEM_FORM);
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(purchase->getParent(), hub);
    EXPECT_EQ(purchase->getItemID(), 1);
    EXPECT_EQ(stock(1), 0);
    food(1)->addFoodNumber(5);
    ASSERT_TRUE(purchase->getSubWindowCallback());
    purchase->getSubWindowCallback()(true);
    EXPECT_EQ(textOf(m->findRow(1), "Text_Number"), "X5");
    EXPECT_TRUE(shown(find(m->findRow(1), "Text_Number")));
    EXPECT_EQ(m->getRoleArmature()->getStatus(), 2);  // buying fed nothing
}

TEST_F(FoodsTest, ANegativeStockFeedsNothingAndANegativeExpsTakesNoExperience) {
    store()->setIntegerForKey("Food_1_Number", -3);
    ModuleFoodsForm* m = open();
    openClass(m, 0);
    EXPECT_TRUE(shown(find(m->findRow(1), "Img_Coin_Icon")));
    ASSERT_TRUE(tap(rowIconOf(m, 1)));
    EXPECT_EQ(m->getRoleArmature()->getStatus(), 2);
    EXPECT_NE(form(WINDOW_ID_UNLOCK_ITEM_FORM), nullptr) << "out of stock: the purchase opens";
    form(WINDOW_ID_UNLOCK_ITEM_FORM)->removeFromParent();
    m->removeFromParent();
    frames(1);

    store()->setIntegerForKey("Food_1_Number", 3);
    food(1)->setExps(-40);
    Player::getInstance()->setExp(10);
    Player::getInstance()->save();
    m = open();
    openClass(m, 0);
    ASSERT_TRUE(tap(rowIconOf(m, 1)));
    finishMeal(m);
    EXPECT_EQ(Player::getInstance()->getExp(), 10);
    EXPECT_EQ(store()->getIntegerForKey("Enum_SaveID_Exp", -1), 10);
    EXPECT_EQ(horse()->getPowerValue(), 80);  // the power still comes
    EXPECT_TRUE(logged("food 1 has Exps -40"));
}

TEST_F(FoodsTest, LeavingTheModuleDuringTheMealGrantsNothing) {
    ModuleFoodsForm* m = open();
    openClass(m, 0);
    ASSERT_TRUE(tap(rowIconOf(m, 1)));
    m->removeFromParent();
    seconds(5.f);
    EXPECT_EQ(stock(1), 2);
    EXPECT_EQ(horse()->getPowerValue(), 50);
    EXPECT_EQ(Player::getInstance()->getExp(), 0);
}

TEST_F(FoodsTest, ARowTipIsReadOnTouchAndClearsTheRowAndClassDots) {
    TaskTips::getInstance()->addTaskTipsBatch({"Food_1"});
    ModuleFoodsForm* m = open();
    eng::ui::Widget* classDot = find(m->getClassButtons()[0], "Img_RedDot");
    EXPECT_TRUE(classDot->isVisible());
    EXPECT_FALSE(find(m->getClassButtons()[1], "Img_RedDot")->isVisible());
    openClass(m, 0);
    EXPECT_TRUE(find(m->findRow(1), "Img_RedDot")->isVisible());
    EXPECT_FALSE(find(m->findRow(3), "Img_RedDot")->isVisible());

    setPower(100);  // the touch reads the tip without feeding
    ASSERT_TRUE(tap(rowIconOf(m, 1)));
    EXPECT_FALSE(TaskTips::getInstance()->hasTaskTips("Food_1"));
    EXPECT_FALSE(find(m->findRow(1), "Img_RedDot")->isVisible());
    EXPECT_FALSE(classDot->isVisible());
}

TEST_F(FoodsTest, DemandBubbleRouting) {
    // A food demand opens the demanded food's class in place, without switching modules.
    setPower(20);
    saveDemand(1, 4);  // food 4 is in class 1
    ModuleFoodsForm* m = open();
    seconds(2.5f);
    ASSERT_TRUE(tap(m->getRoleArmature()->getDemandBubble()));
    frames(2);
    EXPECT_EQ(m->getCurrentClass(), 1);
    EXPECT_EQ(form(WINDOW_ID_MODULE_FOODS_FORM), m);
}

// Tutorial step 2 on the sample tutorial data, from the foods tab to the end of the meal.
TEST_F(FoodsTest, TheFeedingTutorialEndsWithAMealOfTheTutorialFood) {
    setPower(100);  // a new horse starts full
    UIGuideDialog* runner = hub->getGuideDialog();
    auto current = [runner] { return runner->getGuideStepItem() ? runner->getGuideStepItem()->getItemID() : 0; };
    runner->startGameGuide(2);
    seconds(1.f);
    ASSERT_EQ(current(), 2001);
    eng::Director::getInstance()->getEventDispatcher()->tapAt(eng::Vec2(480, 320));
    seconds(0.1f);
    ASSERT_EQ(current(), 2002);
    ASSERT_TRUE(tap(find(form(WINDOW_ID_NAV_MENU_FORM), "Img_Nav_2")));
    seconds(0.5f);
    auto* m = form<ModuleFoodsForm>(WINDOW_ID_MODULE_FOODS_FORM);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(current(), 2003);  // waits for a class, every touch passes

    // Another class opens, but its foods are inert and the tutorial waits for the tutorial food.
    openClass(m, 1);
    seconds(0.5f);
    EXPECT_EQ(current(), 2003);
    ASSERT_TRUE(tap(rowIconOf(m, 4)));  // locked: would open the level warning
    ASSERT_TRUE(tap(find(m->getRootNode(), "Img_Close")));
    seconds(0.6f);
    EXPECT_EQ(form(WINDOW_ID_UNLOCK_ITEM_WARNING_FORM), nullptr);
    EXPECT_EQ(m->getCurrentClass(), 1);

    openClass(m, 0);
    seconds(0.3f);
    ASSERT_EQ(current(), 2004);  // the text, then the slide hint from food 1 to the manger
    seconds(0.4f);
    eng::Director::getInstance()->getEventDispatcher()->tapAt(eng::Vec2(480, 320));
    seconds(0.4f);
    ASSERT_EQ(current(), 2005);
    EXPECT_EQ(runner->getCurrentRect(), GTools::getInstance()->toWorldRect(m->findRow(1)));
    EXPECT_TRUE(shown(runner->getHand()));

    ASSERT_TRUE(tap(rowIconOf(m, 1)));
    EXPECT_EQ(m->getRoleArmature()->getStatus(), 3);
    EXPECT_EQ(current(), 2006);  // every touch waits while the horse eats
    finishMeal(m);
    EXPECT_EQ(stock(1), 2);
    seconds(0.5f);
    EXPECT_TRUE(GuideManager::getInstance()->isFinishGuideStep(2));
    EXPECT_EQ(current(), 3001);  // the next step's first text, not skipped
    EXPECT_EQ(horse()->getPowerValue(), 100);
}

// A wide screen: the menu lies right of the pop-ups' 960-wide panels.
class WideFoodsTest : public FoodsTest {
protected:
    float designWidth() const override { return 1280.f; }
    int warningsShown() const {
        int n = 0;
        for (eng::Node* child : hub->getChildren()) n += dynamic_cast<UnlockItemWarningForm*>(child) != nullptr;
        return n;
    }
};

TEST_F(WideFoodsTest, OneItemPopupAtATimeAndTheListUnderItTakesNoTouch) {
    ModuleFoodsForm* m = open();
    openClass(m, 0);
    ASSERT_GT(centreOf(rowIconOf(m, 2)).x, 960.f);

    // Two locked foods within the 0.2 s before the first warning opens: one warning.
    ASSERT_TRUE(tap(rowIconOf(m, 2)));
    ASSERT_TRUE(tap(rowIconOf(m, 3)));
    seconds(0.3f);
    EXPECT_EQ(warningsShown(), 1);

    // Under the open warning the rows react to nothing: no second warning, no meal.
    seconds(0.5f);
    tap(rowIconOf(m, 3));
    tap(rowIconOf(m, 1));
    seconds(0.3f);
    EXPECT_EQ(warningsShown(), 1);
    EXPECT_EQ(stock(1), 3);
    EXPECT_EQ(m->getRoleArmature()->getStatus(), 2);

    // Once it is closed, the next locked food opens its warning.
    ASSERT_TRUE(tap(find(form(WINDOW_ID_UNLOCK_ITEM_WARNING_FORM), "Btn_Ok")));
    seconds(1.f);
    EXPECT_EQ(warningsShown(), 0);
    ASSERT_TRUE(tap(rowIconOf(m, 3)));
    seconds(0.3f);
    EXPECT_EQ(warningsShown(), 1);
}

}  // namespace
