// The player-info pop-up (what it shows, how it closes) and the well-done board.

#include <gtest/gtest.h>

#include "Classes/GUI/Reward/popups/popups_fixture.h"
#include "Entity/EquipItem.h"
#include "Entity/HorseData.h"
#include "Entity/HorseItem.h"
#include "Entity/RoleLvItem.h"
#include "GUI/Reward/UserInfoForm.h"
#include "GUI/Reward/WelldoneForm.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

namespace {

using popupstest::PopupsTest;

// Checks the player-info pop-up against values placed in the Player singleton, and the well-done
// board against its animation state at chosen moments. Player state has to be set before open(),
// because the pop-up reads it once while it is built. Widgets are then looked up by name, and
// run() moves the clock to either side of a delay. The board takes another path: it is added
// straight to owner, and entering the scene builds its widget tree.
class UserInfoFormTest : public PopupsTest {
protected:
    // The owner is set before show(), which takes no parent argument here and puts the form under
    // that owner. After autorelease() the caller holds no reference of its own, so a test that
    // looks at the form after it closes has to keep a RefPtr.
    UserInfoForm* open() {
        auto* form = new UserInfoForm();
        EXPECT_TRUE(form->init());
        form->autorelease();
        form->setOwnerForm(owner);
        form->show();
        return form;
    }
    // A missing widget, or one of another type, gives "<missing>", so the comparison fails with a
    // readable message instead of a null access.
    static std::string text(eng::Node* root, const char* name) {
        auto* t = dynamic_cast<eng::ui::Text*>(eng::ui::Helper::seekWidgetByName(root, name));
        return t ? t->getString() : "<missing>";
    }
    // -1 lies outside the 0 to 100 range of a bar, so a missing bar cannot pass for an empty one.
    static float bar(eng::Node* root, const char* name) {
        auto* b = dynamic_cast<eng::ui::LoadingBar*>(eng::ui::Helper::seekWidgetByName(root, name));
        return b ? b->getPercent() : -1.f;
    }
};

TEST_F(UserInfoFormTest, ShowsPlayerAndHorseValuesTakenWhenBuilt) {
    struct Case {
        int lv, exp, power, cleaningPart, health1, equip;
    };
    const Case cases[] = {
        {5, 10, 40, 25, 7, 0},   // full cleaning, no equipment
        {99, 3, 100, 0, 25, 2},  // level 99 stays on its own need; worn equipment counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lv);
        Player* player = Player::getInstance();
        eng::UserDefault::getInstance()->setBoolForKey("Enum_SaveID_Own_Horse1", true);
        player->changeHorse(1);
        player->setLv(c.lv);
        player->setExp(c.exp);
        HorseData* horse = player->getHorseData();
        horse->setPowerValue(c.power);
        horse->setCleaningValue1(c.cleaningPart);
        horse->setCleaningValue2(c.cleaningPart);
        horse->setCleaningValue3(c.cleaningPart);
        horse->setCleaningValue4(c.cleaningPart);
        horse->setHealthValue1(c.health1);
        horse->setEquip1(c.equip);
        player->save();

        UserInfoForm* form = open();
        EXPECT_EQ(form->getParent(), owner);
        EXPECT_EQ(form->getLocalZOrder(), 10);
        eng::Node* root = form->getRootWidget();
        // The need comes from the row of the next level, not the current one: level 5 reads row 6,
        // while level 99 reads row 99 again because getNextlv() stops there.
        const int need = ItemList::getInstance()->getRoleLvByLv(player->getNextlv())->getRoleExps();
        EXPECT_EQ(player->getNextlv(), c.lv == 99 ? 99 : c.lv + 1);
        EXPECT_EQ(text(root, "Text_Lv"), std::to_string(c.lv));
        EXPECT_EQ(text(root, "Text_Exp_Number"), std::to_string(c.exp) + "/" + std::to_string(need));
        EXPECT_NEAR(bar(root, "LoadingBar_Exp"), 100.f * c.exp / need, 1e-3);
        EXPECT_EQ(text(root, "Text_Power_Number"), std::to_string(c.power) + "/100");
        EXPECT_FLOAT_EQ(bar(root, "LoadingBar_Power"), static_cast<float>(c.power));
        // The four cleaning parts are added up: 4 * 25 gives "100/100" in the first case and 4 * 0
        // gives "0/100" in the second.
        EXPECT_EQ(text(root, "Text_Cleaning_Number"), std::to_string(4 * c.cleaningPart) + "/100");
        EXPECT_FLOAT_EQ(bar(root, "LoadingBar_Cleaning"), 4.f * c.cleaningPart);
        EXPECT_EQ(text(root, "Text_Health_Number"), std::to_string(c.health1) + "/100");
        EXPECT_EQ(text(root, "Text_Speed"), std::to_string(horse->getHorseItem()->getSpeed()));
        // Equipment id 0 means nothing is worn, so the bonus is 0 without a lookup in the list.
        const int bonus = c.equip ? ItemList::getInstance()->getEquipByID(c.equip)->getProperty() : 0;
        EXPECT_EQ(text(root, "Text_EquipSpeed"), std::to_string(bonus));
        auto* icon = dynamic_cast<eng::ui::ImageView*>(widget(root, "Img_Horse_Icon"));
        EXPECT_EQ(icon->getRenderFile(), horse->getHorseItem()->getHeadIcon());

        // Read once: a change while open is not redrawn.
        horse->setPowerValue(1);
        // Posting the refresh makes the check strict: with the power now 1, a form that listened
        // would show "1/100" instead of 40 or 100.
        eng::NotificationCenter::getInstance()->postNotification("ENotify_Refresh");
        EXPECT_EQ(text(root, "Text_Power_Number"), std::to_string(c.power) + "/100");
        // The form is taken out and a frame run before the next case opens its own, so that two
        // pop-ups do not share the owner.
        form->removeFromParent();
        frames(1);
    }
}

TEST_F(UserInfoFormTest, ZeroExperienceNeedShowsAnEmptyBarInsteadOfDividingByZero) {
    Player* player = Player::getInstance();
    player->setLv(3);
    player->setExp(12);
    // A level 3 player is measured against row 4, so that is the row whose need is set to 0. It
    // has to happen before open().
    RoleLvItem* need = ItemList::getInstance()->getRoleLvByLv(4);
    ASSERT_NE(need, nullptr);
    need->setRoleExps(0);
    UserInfoForm* form = open();
    EXPECT_FLOAT_EQ(bar(form->getRootWidget(), "LoadingBar_Exp"), 0.f);
    // The text still shows the real numbers; only the percentage needs the special case for 0.
    EXPECT_EQ(text(form->getRootWidget(), "Text_Exp_Number"), "12/0");
}

TEST_F(UserInfoFormTest, UnknownHorseIsShownWithoutPortraitOrSpeed) {
    Player* player = Player::getInstance();
    // The horse data stays and only its item is null. Speed and portrait both come from the item,
    // so building the form must cope without it.
    player->getHorseData()->setHorseItem(nullptr);
    UserInfoForm* form = open();
    EXPECT_EQ(text(form->getRootWidget(), "Text_Speed"), "0");
}

TEST_F(UserInfoFormTest, OkButtonClosesWithTheAnimationAndTheBackKeyDoesNothing) {
    UserInfoForm* form = open();
    // The extra reference lets the form be examined after it has left the scene.
    eng::RefPtr<UserInfoForm> keep(form);
    eng::ui::Widget* ok = widget(form->getRootWidget(), "Button_OK");
    EXPECT_FLOAT_EQ(ok->getScale(), 0.f);  // pops in after 0.6 s
    // The button has to reach full size first, since at scale 0 it has no area for a tap to hit.
    run(1.0f);
    EXPECT_FLOAT_EQ(ok->getScale(), 1.f);

    backKey();
    run(1.0f);
    EXPECT_TRUE(inScene(form));

    tapWidget(ok);
    // Touch goes off at once, so a second tap during the 0.2 s wait cannot start another close.
    EXPECT_FALSE(ok->isTouchEnabled());
    run(0.15f);
    EXPECT_TRUE(inScene(form));
    EXPECT_EQ(effectPlays(RES_SOUND_ID_FORM_CLOSE), 0u);
    run(0.1f);  // 0.2 s after the tap the closing animation starts
    EXPECT_EQ(effectPlays(RES_SOUND_ID_FORM_CLOSE), 1u);
    run(0.4f);
    EXPECT_FALSE(inScene(form));
    // Leaving the scene does not unregister the form. The reference in keep holds off its
    // destruction, so the manager still finds it.
    EXPECT_EQ(UIManager::getInstance()->findForm(WINDOW_ID_USER_INFO_FORM), form);  // until destroyed
}

class WelldoneFormTest : public PopupsTest {};

TEST_F(WelldoneFormTest, BuildsOnEntryWithHiddenTitleTurningLightAndLateSound) {
    WelldoneForm* board = WelldoneForm::create();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getRootWidget(), nullptr);  // built when it enters the scene
    // The owner is already in the scene, so addChild() triggers the build and the root can be read
    // on the next line.
    owner->addChild(board, 10);
    eng::Node* root = board->getRootWidget();
    ASSERT_NE(root, nullptr);

    eng::ui::Widget* title = widget(root, "Img_Title");
    eng::ui::Widget* light = widget(root, "Img_Title_Light");
    EXPECT_EQ(title->getOpacity(), 0);
    // With cascading on, the title's opacity of 0 would also hide its children, the skeleton among
    // them.
    EXPECT_FALSE(title->isCascadeOpacityEnabled());
    EXPECT_EQ(light->getLocalZOrder(), -1);
    // The skeleton is searched for by type among the title's children, and the flag makes the test
    // fail if the loop finds none.
    bool hasSkeleton = false;
    for (eng::Node* child : title->getChildren()) {
        if (auto* s = dynamic_cast<eng::SkeletonAnimation*>(child)) {
            hasSkeleton = true;
            EXPECT_EQ(s->getLocalZOrder(), 10);
            ASSERT_NE(s->getCurrent(0), nullptr);
            EXPECT_EQ(s->getCurrent(0)->getAnimationName(), "animation");
        }
    }
    EXPECT_TRUE(hasSkeleton);

    run(0.4f);
    EXPECT_EQ(effectPlays(RES_SOUND_ID_CARE_STAR), 0u);
    run(0.2f);
    EXPECT_EQ(effectPlays(RES_SOUND_ID_CARE_STAR), 1u);
    run(1.4f);
    EXPECT_EQ(light->getOpacity(), 255);
    // 360 degrees in 5 s is 72 per second, so 0.4 + 0.2 + 1.4 = 2 s gives 144. The tolerance
    // covers frame stepping.
    EXPECT_NEAR(light->getRotation(), 144.f, 2.f);  // 2 s of a 5 s turn

    backKey();
    frames(1);
    EXPECT_TRUE(inScene(board));
}

TEST_F(WelldoneFormTest, CloseCallsTheCallbackBeforeLeavingInTheSameTouch) {
    for (bool withCallback : {true, false}) {
        SCOPED_TRACE(withCallback);
        WelldoneForm* board = WelldoneForm::create();
        eng::RefPtr<WelldoneForm> keep(board);
        int calls = 0;
        bool parentedDuringCallback = false;
        if (withCallback) {
            // Noting the parent inside the callback proves the order: the board must still be
            // attached when the callback runs.
            board->setCallback([&] {
                ++calls;
                parentedDuringCallback = board->getParent() != nullptr;
            });
        }
        owner->addChild(board, 10);
        run(1.5f);  // the close button has popped in
        eng::ui::Widget* close = widget(board->getRootWidget(), "Img_Close");
        tapWidget(close);
        // No time is run between the tap and this check, so a delayed or animated removal would
        // fail here.
        EXPECT_FALSE(inScene(board));
        EXPECT_EQ(calls, withCallback ? 1 : 0);
        EXPECT_EQ(parentedDuringCallback, withCallback);
    }
}

}  // namespace
