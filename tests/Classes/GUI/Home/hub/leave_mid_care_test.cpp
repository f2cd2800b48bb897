// Leaving the feeding module while what was paid for is still on its way: the horse eating a
// meal already shown as taken from the stock, then the experience fly-in and the level-up pop-up that
// follows it. The tabs and the leave dialog wait until both are over.

#include "hub_fixture.h"

#include "Entity/FoodItem.h"
#include "Entity/HorseData.h"
#include "Entity/ItemList.h"
#include "Entity/Player.h"
#include "GUI/Home/GameLayer.h"
#include "GUI/Home/NavMenuForm.h"
#include "GUI/Home/RoleArmature.h"
#include "GUI/Module/ModuleFoodsForm.h"

namespace hubtest {
namespace {

class LeaveMidCareTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        for (int step = GameLayer::kFirstGuideStep; step <= GameLayer::kLastGuideStep; ++step) {
            GuideManager::getInstance()->finishGuideStep(step);
        }
        Player* player = Player::getInstance();
        player->getHorseData()->setPowerValue(50);
        player->setExp(17);  // food 1 gives 5: level 2 needs 20
        player->save();
        runScene(GameLayer::scene(MODULE_ID_FOODS));
        hub = form<GameLayer>(WINDOW_ID_GAME_LAYER);
        ASSERT_NE(hub, nullptr);
        nav = hub->getNavMenu();
        feeding = dynamic_cast<ModuleFoodsForm*>(hub->getCurrentModule());
        ASSERT_NE(feeding, nullptr);
        ASSERT_NE(nav, nullptr);
    }

    // Taps the first food class and then food 1: the horse starts eating.
    void feedFood1() {
        ASSERT_FALSE(feeding->getClassButtons().empty());
        ASSERT_TRUE(tap(feeding->getClassButtons()[0]));
        seconds(0.6f);
        eng::ui::Widget* row = feeding->findRow(1);
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(tap(find(row, "Img_Icon")));
        ASSERT_EQ(feeding->getRoleArmature()->getStatus(), ROLE_STATUS_EAT);
    }
    eng::ui::Widget* tab(int module) const { return nav->getNavTabs().at(static_cast<size_t>(module)); }
    bool leaveDialogOpen() const { return form(WINDOW_ID_ALERT_DIALOG) != nullptr; }

    GameLayer* hub = nullptr;
    NavMenuForm* nav = nullptr;
    ModuleFoodsForm* feeding = nullptr;
};

TEST_F(LeaveMidCareTest, TabsAndTheLeaveDialogWaitForTheMealTheFlyInAndTheLevelUp) {
    const int stock = ItemList::getInstance()->getFoodByID(1)->getFoodItemCount();
    feedFood1();

    // While the horse eats: a tab, the home button and the back key change nothing.
    tap(tab(MODULE_ID_CLEANING));
    seconds(0.3f);
    EXPECT_EQ(hub->getCurrentModule(), feeding);
    EXPECT_EQ(nav->getSelectedTag(), MODULE_ID_FOODS);
    backKey();
    tap(nav->getHomeButton());
    seconds(0.3f);
    EXPECT_FALSE(leaveDialogOpen());

    // The meal ends: power and experience are granted and the fly-in starts.
    for (int i = 0; i < 600 && Player::getInstance()->getLv() == 1; ++i) frames(1);
    ASSERT_EQ(Player::getInstance()->getLv(), 2);
    EXPECT_EQ(Player::getInstance()->getHorseData()->getPowerValue(), 80);
    EXPECT_EQ(ItemList::getInstance()->getFoodByID(1)->getFoodItemCount(), stock - 1) << "paid with the grant";
    EXPECT_TRUE(nav->isLeavingBlocked());
    backKey();
    frames(1);
    EXPECT_FALSE(leaveDialogOpen()) << "the back key waits for the fly-in";

    // The level-up pop-up comes at the end of the fly-in and takes the back key itself.
    seconds(2.5f);
    Form* levelUp = form(WINDOW_ID_LEVEL_UP_FORM);
    ASSERT_NE(levelUp, nullptr);
    EXPECT_EQ(levelUp->getParent(), hub);
    EXPECT_FALSE(nav->isLeavingBlocked());
    backKey();
    frames(1);
    EXPECT_FALSE(leaveDialogOpen());
    levelUp->removeFromParent();
    frames(1);

    // All over: the tabs and the leave dialog work again.
    seconds(0.6f);
    backKey();
    frames(1);
    EXPECT_TRUE(leaveDialogOpen());
    form(WINDOW_ID_ALERT_DIALOG)->removeFromParent();
    frames(1);
    ASSERT_TRUE(tap(tab(MODULE_ID_CLEANING)));
    seconds(0.3f);
    EXPECT_EQ(hub->getModuleID(), MODULE_ID_CLEANING);
}

}  // namespace
}  // namespace hubtest
