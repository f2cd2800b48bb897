// Pop-ups over the care hub at the default 1920 x 1080 frame (1137.8 x 640 design points, past
// the 960 their boards are drawn for): what is pinned to the right edge beneath them does not
// react, and a tutorial target inside a pop-up still does.

#include <functional>

#include "Entity/FoodItem.h"
#include "Entity/HorseData.h"
#include "Entity/ItemList.h"
#include "Entity/Player.h"
#include "GUI/AlertDialog.h"
#include "GUI/Home/GameLayer.h"
#include "GUI/Home/GameLoadingScene.h"
#include "GUI/Home/NavMenuForm.h"
#include "GUI/Home/RoleArmature.h"
#include "GUI/Module/ModuleFoodsForm.h"
#include "GUI/Module/ModuleHorseForm.h"
#include "GUI/Reward/VideoRewardForm.h"
#include "GUI/UIGuideDialog.h"
#include "hub_fixture.h"

namespace hubtest {
namespace {

constexpr float kWidth = 1920.f * 640.f / 1080.f;

class PopUpsOverTheHub : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        for (int step = GameLayer::kFirstGuideStep; step <= GameLayer::kLastGuideStep; ++step) {
            GuideManager::getInstance()->finishGuideStep(step);
        }
        setDesign(kWidth, 640);
        activity.setAnswer("canPlayVideo", JavaValue::ofBool(true));
    }
    void openHub(int module) {
        runScene(GameLayer::scene(module));
        hub = form<GameLayer>(WINDOW_ID_GAME_LAYER);
        ASSERT_NE(hub, nullptr);
        nav = hub->getNavMenu();
        ASSERT_NE(nav, nullptr);
        seconds(1.f);
    }
    // The leave dialog, as the home button opens i
    AlertDialog* openLeaveDialog() {
        EXPECT_TRUE(tap(nav->getHomeButton()));
        seconds(0.8f);
        return form<AlertDialog>(WINDOW_ID_ALERT_DIALOG);
    }
    // Beside the boards: past the 960 points they cover.
    static void expectBesideTheBoards(eng::Node* node) {
        ASSERT_NE(node, nullptr);
        EXPECT_GT(centreOf(node).x, 960.f);
    }
    static bool leftTheHub() { return form(WINDOW_ID_GAME_LOADING_SCENE) != nullptr; }

    GameLayer* hub = nullptr;
    NavMenuForm* nav = nullptr;
};

TEST_F(PopUpsOverTheHub, FoodTappedBesideTheLeaveDialogIsNotEatenNorPaidAndYesLeaves) {
    Player* player = Player::getInstance();
    player->getHorseData()->setPowerValue(20);  // hungry
    player->save();
    openHub(MODULE_ID_FOODS);
    auto* feeding = dynamic_cast<ModuleFoodsForm*>(hub->getCurrentModule());
    ASSERT_NE(feeding, nullptr);
    ASSERT_FALSE(feeding->getClassButtons().empty());
    ASSERT_TRUE(tap(feeding->getClassButtons()[0]));
    seconds(0.6f);
    eng::ui::Widget* row = feeding->findRow(1);
    ASSERT_NE(row, nullptr);
    eng::ui::Widget* food = find(row, "Img_Icon");
    expectBesideTheBoards(food);
    FoodItem* food1 = ItemList::getInstance()->getFoodByID(1);
    const int stock = food1->getFoodItemCount();
    ASSERT_GT(stock, 0);

    AlertDialog* leave = openLeaveDialog();
    ASSERT_NE(leave, nullptr);
    tap(food);
    seconds(0.3f);
    EXPECT_NE(feeding->getRoleArmature()->getStatus(), ROLE_STATUS_EAT);
    EXPECT_EQ(food1->getFoodItemCount(), stock);

    ASSERT_TRUE(tap(find(leave->getRootWidget(), "Btn_Yes")));
    seconds(1.f);
    EXPECT_TRUE(leftTheHub());
    EXPECT_EQ(food1->getFoodItemCount(), stock);
    EXPECT_EQ(player->getHorseData()->getPowerValue(), 20);
}

// What is pinned right under a pop-up: the video button under the level-up, a horse button under
// the leave dialog and under the video offer.
TEST_F(PopUpsOverTheHub, NothingPinnedRightReactsUnderAPopUp) {
    struct Case {
        const char* name;
        int module;
        std::function<bool()> open;           // true when the pop-up is up
        std::function<eng::Node*()> beneath;  // the widget tapped under it
        std::function<bool()> reacted;
    };
    auto videoButton = [this]() -> eng::Node* { return nav->getVideoAdButton(); };
    auto horseButton = [this]() -> eng::Node* {
        auto* horses = dynamic_cast<ModuleHorseForm*>(hub->getCurrentModule());
        return horses && horses->getClassButtons().size() > 1 ? horses->getClassButtons()[1] : nullptr;
    };
    auto horseChosen = [this] {
        auto* horses = dynamic_cast<ModuleHorseForm*>(hub->getCurrentModule());
        return horses && horses->getSelectedHorseID() != Player::getInstance()->getHorseID();
    };
    const Case cases[] = {
        {"level-up, video button", MODULE_ID_FOODS,
         [this] {
             nav->showLevelUpForm(nullptr);
             seconds(0.5f);
             return form(WINDOW_ID_LEVEL_UP_FORM) != nullptr;
         },
         videoButton, [this] { return activity.countCalls("playRewardVideo") > 0; }},
        {"leave dialog, horse button", MODULE_ID_HORSE, [this] { return openLeaveDialog() != nullptr; }, horseButton,
         horseChosen},
        {"video offer, horse button", MODULE_ID_HORSE,
         [this] {
             auto* offer = new VideoRewardForm();
             offer->init();
             offer->autorelease();
             offer->setOwnerForm(hub);
             offer->show();
             seconds(0.5f);
             return form(WINDOW_ID_VIDEO_REWARD_FORM) != nullptr;
         },
         horseButton, horseChosen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshSave({1, 2, 3, 4});
        setDesign(kWidth, 640);
        openHub(c.module);
        eng::Node* target = c.beneath();
        expectBesideTheBoards(target);
        ASSERT_TRUE(c.open());
        activity.clearCalls();
        tap(target);
        seconds(2.5f);
        EXPECT_FALSE(c.reacted());
    }
}

// The tutorial's target inside a pop-up (the map board's care question, answered Yes) still takes
// its tap, while a tap beside the pop-up reaches nothing.
TEST_F(PopUpsOverTheHub, ATutorialTargetInsideAPopUpStillWorks) {
    openHub(MODULE_ID_FOODS);
    int answers = 0;
    AlertDialog* box = AlertDialog::createDialog(14, true, [&answers](AlertDialogButtonEnum a) {
        if (a == ALERT_BUTTON_YES) ++answers;
    });
    box->show();
    auto* guide = form<UIGuideDialog>(WINDOW_ID_UI_GUIDE_DIALOG);
    ASSERT_NE(guide, nullptr);
    guide->startGameGuide(5);  // a text, then the hand on the box's Yes
    seconds(1.f);
    eng::EventDispatcher* touches = eng::Director::getInstance()->getEventDispatcher();
    touches->tapAt(eng::Vec2(kWidth / 2, 320));
    seconds(1.f);
    ASSERT_NE(guide->getGuideStepItem(), nullptr);
    ASSERT_EQ(guide->getGuideStepItem()->getItemID(), 5002);

    touches->tapAt(eng::Vec2(kWidth - 1, 320));  // beside the box
    seconds(0.5f);
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(form(WINDOW_ID_ALERT_DIALOG), box);
    ASSERT_TRUE(tap(find(box->getRootWidget(), "Btn_Yes")));
    seconds(1.f);
    EXPECT_EQ(answers, 1);
}

}  // namespace
}  // namespace hubtest
