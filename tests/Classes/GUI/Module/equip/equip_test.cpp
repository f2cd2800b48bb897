// The equipment module driven by touches and frames inside a real care hub.

#include "Classes/GUI/Module/care_module_fixture.h"
#include "Core/Permission.h"
#include "Core/TaskTips.h"
#include "Entity/EquipItem.h"
#include "Entity/GuideItem.h"
#include "Entity/HorseItem.h"
#include "GUI/Module/ModuleEquipForm.h"
#include "GUI/Reward/UnlockItemForm.h"
#include "GUI/Reward/UnlockItemWarningForm.h"
#include "GUI/UIGuideDialog.h"
#include "engine/ui/Label.h"

namespace {

using moduletest::ModuleTest;

// Runs the equipment module inside a real care hub and follows each tap to the saved slot, the
// horse, the speed texts, the floating notice and the pop-ups. A test first prepares ownership,
// level and tutorial progress, then opens a class with openOn() and taps rows with tapRow().
// Tutorial step 9 matters to most fittings: while it is unfinished, the first speed gain starts
// it, so tests about something else finish it beforehand. Expected bonuses, prices and levels are
// mostly read from the item data, so the checks follow that data.
class EquipTest : public ModuleTest {
protected:
    static void own(const char* key) { Permission::getInstance()->unlockItemPermission(key); }
    ModuleEquipForm* openOn(int classId) {
        ModuleEquipForm* m = openModule<ModuleEquipForm>();
        EXPECT_TRUE(tap(m->getClassButtons()[classId]));
        // Gives the menu time to slide in before a row is tapped.
        seconds(0.6f);
        return m;
    }
    // Taps the icon of `equipId`'s row and waits out its touch lock.
    void tapRow(ModuleEquipForm* m, int equipId) {
        eng::ui::Widget* row = m->findRow(equipId);
        // A failed ASSERT leaves only this helper; the calling test goes on, and its own checks
        // must notice the missing tap.
        ASSERT_NE(row, nullptr) << equipId;
        ASSERT_TRUE(tap(find(row, "Img_Icon"))) << equipId;
        frames(1);
    }
    static std::vector<eng::ui::Label*> notices(ModuleEquipForm* m) {
        std::vector<eng::ui::Label*> out;
        for (eng::Node* child : m->getChildren()) {
            // Notices are recognised as labels that are direct children of the module; texts
            // inside the layout sit deeper and are not counted.
            if (auto* label = dynamic_cast<eng::ui::Label*>(child)) out.push_back(label);
        }
        return out;
    }
    static int bonusOf(int equipId) { return ItemList::getInstance()->getEquipByID(equipId)->getProperty(); }
    static std::string gainText(int n) { return "Speed  +" + std::to_string(n); }
    // Both speed sounds are added up, so a change is counted whichever of the two plays.
    static int speedSounds() { return timesPlayed(1014) + timesPlayed(1015); }
    // The default of -1 stands for a slot that was never saved, so an expected 0 means that an
    // empty slot really is in the store.
    static int savedSlot1() { return store()->getIntegerForKey("Enum_SaveID_Horse1_Equip1", -1); }
};

TEST_F(EquipTest, TheListShowsANoneRowThenTheClassItemsWithTheirState) {
    own("Equip_1");
    ModuleEquipForm* m = openOn(0);
    const auto& rows = m->getListView()->getItems();
    // Four rows: the "none" row with tag 0, then the three items of class 0.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]->getTag(), 0);
    EXPECT_FALSE(shown(find(rows[0], "Text_Unlock_Lv")));
    EXPECT_FALSE(shown(find(rows[0], "Img_Coin_Icon")));
    // Owned: only the icon. Equip 2 (level 2) and 3 (level 5) are locked at level 1.
    EXPECT_FALSE(shown(find(m->findRow(1), "Img_Coin_Icon")));
    EXPECT_FALSE(shown(find(m->findRow(1), "Img_Lock")));
    EXPECT_TRUE(shown(find(m->findRow(2), "Img_Lock")));
    EXPECT_EQ(textOf(m->findRow(3), "Text_Unlock_Lv"),
              "Lv " + std::to_string(ItemList::getInstance()->getEquipByID(3)->getUnlockLevel()));
    Player::getInstance()->setLv(2);
    // The rows are redrawn after the level rises to 2, which turns equip 2 from locked into one
    // for sale, since it is not owned.
    m->refresh(nullptr);
    EXPECT_TRUE(shown(find(m->findRow(2), "Img_Coin_Icon")));
    EXPECT_EQ(textOf(m->findRow(2), "Text_Unlock_Price"),
              std::to_string(ItemList::getInstance()->getEquipByID(2)->getPrice()));
    EXPECT_EQ(textOf(m->getRootNode(), "Text_Speed"),
              std::to_string(ItemList::getInstance()->getHorseByID(1)->getSpeed()));
}

TEST_F(EquipTest, FittingSavesTheSlotAndFloatsOnlyARealSpeedChange) {
    own("Equip_1");
    // Without this, the first gain would start tutorial step 9, and its runner could hold back the
    // later taps.
    GuideManager::getInstance()->finishGuideStep(9);
    ModuleEquipForm* m = openOn(0);

    struct Step {
        int equipId;
        int slot;
        std::string notice;  // empty: none
        bool gain;
        std::string bonusText;
    };
    const std::string b = std::to_string(bonusOf(1));
    // The order matters, as each step starts from the slot the one before left. With a bonus b the
    // speed part goes 0 to b (gain), b to b (no notice, no sound), then b to 0 (loss).
    const Step steps[] = {
        {1, 1, "Speed  +" + b, true, b},
        {1, 1, "", false, b},                // the item already fitted
        {0, 0, "Speed  -" + b, false, "0"},  // the "none" row empties the slot
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.equipId);
        const int sounds = speedSounds();
        tapRow(m, s.equipId);
        EXPECT_EQ(savedSlot1(), s.slot);
        EXPECT_EQ(horse()->getEquip1(), s.slot);
        EXPECT_EQ(textOf(m->getRootNode(), "Text_EquipSpeed"), s.bonusText);
        // Read right after the tap, while the notice is still rising; it is gone about a second
        // later.
        auto shownNotices = notices(m);
        if (!s.notice.empty()) {
            ASSERT_EQ(shownNotices.size(), 1u);
            EXPECT_EQ(shownNotices[0]->getString(), s.notice);
            const eng::Color4B colour = shownNotices[0]->getTextColor();
            const eng::Color4B expected = s.gain ? ModuleForm::kGainColor : ModuleForm::kLossColor;
            EXPECT_EQ(colour.r, expected.r);
            EXPECT_EQ(colour.g, expected.g);
            EXPECT_EQ(speedSounds(), sounds + 1);
        } else {
            EXPECT_TRUE(shownNotices.empty());
            EXPECT_EQ(speedSounds(), sounds);
        }
        seconds(1.1f);  // notice gone, touch lock over
        EXPECT_TRUE(notices(m).empty());
    }
}

TEST_F(EquipTest, TheLevelIsTestedBeforeOwnership) {
    own("Equip_2");  // owned, but unlocked only at level 2
    ModuleEquipForm* m = openOn(0);
    tapRow(m, 2);
    // The level warning opens a moment after the tap, unlike the purchase form, so the test has to
    // wait for it.
    seconds(0.25f);
    auto* warning = form<UnlockItemWarningForm>(WINDOW_ID_UNLOCK_ITEM_WARNING_FORM);
    ASSERT_NE(warning, nullptr);
    // Module 2 is equipment; the item ID alone would not tell this equip 2 from food 2.
    EXPECT_EQ(warning->getModuleID(), 2);
    EXPECT_EQ(warning->getItemID(), 2);
    EXPECT_EQ(warning->getParent(), hub);
    EXPECT_EQ(savedSlot1(), 0);
}

TEST_F(EquipTest, ABoughtItemIsFittedAtOnceAndTheFirstSpeedGainStartsItsTutorial) {
    ModuleEquipForm* m = openOn(0);
    tapRow(m, 1);  // unlocked, not owned
    auto* purchase = form<UnlockItemForm>(WINDOW_ID_UNLOCK_ITEM_FORM);
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(purchase->getModuleID(), 2);
    EXPECT_EQ(purchase->getItemID(), 1);
    EXPECT_EQ(savedSlot1(), 0);

    ASSERT_TRUE(purchase->getSubWindowCallback());
    // The callback is called by hand to stand for the form closing: false must leave the slot
    // empty, although the item was tapped.
    purchase->getSubWindowCallback()(false);  // closed without buying
    EXPECT_EQ(savedSlot1(), 0);

    // Ownership has to be in place before the callback reports success, because the row then loses
    // its price and the item is fitted without a second tap.
    own("Equip_1");
    purchase->getSubWindowCallback()(true);
    EXPECT_EQ(savedSlot1(), 1);
    ASSERT_EQ(notices(m).size(), 1u);
    EXPECT_EQ(notices(m)[0]->getString(), gainText(bonusOf(1)));
    EXPECT_FALSE(shown(find(m->findRow(1), "Img_Coin_Icon")));
    EXPECT_TRUE(hub->getGuideDialog()->isGuideEnable());  // step 9 was not finished
}

TEST_F(EquipTest, AFinishedSpeedTutorialIsNotStartedAgain) {
    GuideManager::getInstance()->finishGuideStep(9);
    own("Equip_1");
    ModuleEquipForm* m = openOn(0);
    tapRow(m, 1);
    EXPECT_EQ(savedSlot1(), 1);
    // The same gain as in the purchase test, but with step 9 already finished, so the runner must
    // stay idle.
    EXPECT_FALSE(hub->getGuideDialog()->isGuideEnable());
}

// Tutorial step 11 on the sample tutorial data: a tap prompt on the first class button.
TEST_F(EquipTest, WhileItsTutorialPointsAtTheFirstClassOnlyThatButtonReacts) {
    // Owned in advance, so that the tap on its row at the end fits the item instead of opening the
    // purchase.
    own("Equip_1");
    UIGuideDialog* runner = hub->getGuideDialog();
    runner->startGameGuide(11);
    ModuleEquipForm* m = openModule<ModuleEquipForm>();
    seconds(1.f);
    ASSERT_EQ(runner->getGuideStepItem()->getItemID(), 6004);
    EXPECT_EQ(runner->getCurrentRect(), GTools::getInstance()->toWorldRect(m->getClassButtons()[0]));
    for (int c : {1, 2, 3}) {
        const int clicks = timesPlayed(50);
        // The result of tap() is ignored on purpose: what counts is that no click sounds and that
        // the class stays at -1, which means none is open.
        tap(m->getClassButtons()[c]);
        seconds(0.6f);
        EXPECT_EQ(timesPlayed(50), clicks) << "the runner holds taps beside the hand";
        EXPECT_EQ(m->getCurrentClass(), -1) << c;
    }
    ASSERT_TRUE(tap(m->getClassButtons()[0]));
    seconds(0.6f);
    EXPECT_EQ(m->getCurrentClass(), 0);
    // The tutorial follows the tap: the hand moves to the list's first item once it is in place.
    ASSERT_NE(runner->getGuideStepItem(), nullptr);
    EXPECT_EQ(runner->getGuideStepItem()->getItemID(), 6005);
    // Index 1 is the first real item, because index 0 holds the "none" row.
    const eng::Rect row = GTools::getInstance()->toWorldRect(m->getListView()->getItems()[1]);
    // Only x and size are compared, since the row's y still changes while the list scrolls.
    EXPECT_EQ(runner->getCurrentRect().origin.x, row.origin.x);
    EXPECT_EQ(runner->getCurrentRect().size, row.size) << "the row, taken as the menu stopped (the list still scrolls)";

    // The first fitting that raises the speed hands over to tutorial step 9.
    tapRow(m, 1);
    EXPECT_EQ(savedSlot1(), 1);
    seconds(1.f);
    ASSERT_NE(runner->getGuideStepItem(), nullptr);
    EXPECT_EQ(runner->getGuideStepItem()->getItemID(), 9001);
}

TEST_F(EquipTest, EachClassFitsItsOwnSlot) {
    own("Equip_4");
    own("Equip_7");
    own("Equip_10");
    // Level 6 keeps the level test out of the way, so each tap reaches the fitting.
    Player::getInstance()->setLv(6);
    GuideManager::getInstance()->finishGuideStep(9);
    ModuleEquipForm* m = openModule<ModuleEquipForm>();
    // Each class holds three consecutive IDs, so class c begins at 3c + 1: 1, 4, 7, 10.
    const int firstOfClass[] = {1, 4, 7, 10};
    own("Equip_1");
    for (int c = 0; c < 4; ++c) {
        ASSERT_TRUE(tap(m->getClassButtons()[c]));
        seconds(0.6f);
        tapRow(m, firstOfClass[c]);
        seconds(0.6f);
    }
    EXPECT_EQ(horse()->getEquip1(), 1);
    EXPECT_EQ(horse()->getEquip2(), 4);
    EXPECT_EQ(horse()->getEquip3(), 7);
    EXPECT_EQ(horse()->getEquip4(), 10);
    EXPECT_EQ(store()->getIntegerForKey("Enum_SaveID_Horse1_Equip4", -1), 10);
    // The text shows the sum over all four slots, so a class that overwrote another's slot would
    // lower it.
    EXPECT_EQ(textOf(m->getRootNode(), "Text_EquipSpeed"),
              std::to_string(bonusOf(1) + bonusOf(4) + bonusOf(7) + bonusOf(10)));
}

TEST_F(EquipTest, FoodAndCareDemandsSwitchTheHubModule) {
    // Must be created before the bubble is tapped, or the routing line would be missed.
    eng::ScopedLogCapture lines;  // the routing line is a debug line
    setPower(20);
    // Power and demand are saved before the module opens, so that the horse already wants food 1
    // when its bubble appears.
    saveDemand(1, 1);
    ModuleEquipForm* m = openModule<ModuleEquipForm>();
    seconds(2.5f);
    ASSERT_TRUE(tap(m->getRoleArmature()->getDemandBubble()));
    frames(2);
    // The switch replaces the equipment module, so from here on the test asks the hub and no
    // longer uses `m`.
    ASSERT_NE(hub->getCurrentModule(), nullptr);
    EXPECT_EQ(hub->getCurrentModule()->getWindowID(), WINDOW_ID_MODULE_FOODS_FORM);
    EXPECT_TRUE(lines.contains("moduleID=1"));
}

// The speeds stay readable beside the navigation bar on 16:9 and 2:1 screens.
class EquipScreenTest : public EquipTest, public ::testing::WithParamInterface<float> {
protected:
    // The fixture takes its screen width from here, so the whole hub is laid out for the tested
    // width.
    float designWidth() const override { return GetParam(); }
};

TEST_P(EquipScreenTest, TheSpeedsAreClearOfTheNavigationBar) {
    ModuleEquipForm* m = openModule<ModuleEquipForm>();
    Form* nav = form(WINDOW_ID_NAV_MENU_FORM);
    ASSERT_NE(nav, nullptr);
    const eng::Rect window(0, 0, designWidth(), 640);
    for (eng::ui::Widget* text : {m->getSpeedText(), m->getEquipSpeedText()}) {
        ASSERT_TRUE(shown(text));
        const eng::Rect r = GTools::getInstance()->toWorldRect(text);
        // With two opposite corners inside the window, the whole rectangle is inside.
        EXPECT_TRUE(window.containsPoint(r.origin) && window.containsPoint(eng::Vec2(r.getMaxX(), r.getMaxY())))
            << text->getName();
        for (const char* part : {"Panel_UserInfo", "Img_Lv_Board", "Img_Power_Board", "Panel_Nav", "Img_Coin_Board",
                                 "Img_Home", "Img_MiniGame", "Img_MoreGame", "Img_Giftbox", "Img_VideoReward"}) {
            eng::ui::Widget* w = find(nav, part);
            // Parts that are not on show cannot cover a text, so they are skipped.
            if (!shown(w)) continue;
            EXPECT_FALSE(r.intersectsRect(GTools::getInstance()->toWorldRect(w)))
                << text->getName() << " under " << part;
        }
    }
}

// Widths for a design height of 640: 1920 / 1080 * 640 is about 1137.8, and 2160 / 1080 * 640 is
// 1280.
INSTANTIATE_TEST_SUITE_P(Screens, EquipScreenTest, ::testing::Values(1920.f / 1080.f * 640.f, 2160.f / 1080.f * 640.f));

}  // namespace
