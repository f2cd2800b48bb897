// The horse choosing module driven by touches and frames inside a real care hub.

#include "Classes/GUI/Module/care_module_fixture.h"
#include "Core/SaveManage.h"
#include "Entity/EquipItem.h"
#include "Entity/HorseItem.h"
#include "GUI/Module/ModuleHorseForm.h"
#include "GUI/Reward/UnlockItemForm.h"
#include "GUI/Reward/UnlockItemWarningForm.h"
#include "GUI/UIGuideDialog.h"
#include "engine/base/NotificationCenter.h"

namespace {

using moduletest::ModuleTest;

// Drives the horse module by taps and passing time inside the hub, then checks the menu, the info
// panel, the visible action button and what ends up saved. The tests first prepare the store and
// the player, since ownership, level and current horse together decide which button a chosen horse
// gets. They then open the module, let the horse arrive and choose another by its button. Panel
// and button appear only after the run-in, and use and buy act with a delay, so the waits between
// steps are part of what is tested.
class HorseTest : public ModuleTest {
protected:
    static std::string speedOf(int horseId) {
        return std::to_string(ItemList::getInstance()->getHorseByID(horseId)->getSpeed());
    }
    static int bonusOf(int equipId) { return ItemList::getInstance()->getEquipByID(equipId)->getProperty(); }
    // Marks a horse as owned by writing its save key directly, so no purchase runs and no coins
    // move. Id 2 gives "Enum_SaveID_Own_Horse2", the same key a real purchase is later checked to
    // set.
    static void ownHorse(int id) {
        char key[64];
        snprintf(key, sizeof(key), "Enum_SaveID_Own_Horse%d", id);
        store()->setBoolForKey(key, true);
    }
    // Puts equipment into one slot of one horse: saveSlot(2, 3, 7) writes 7 under
    // "Enum_SaveID_Horse2_Equip3". It leaves ownership alone, which has a key of its own.
    static void saveSlot(int horseId, int slot, int equipId) {
        char key[64];
        snprintf(key, sizeof(key), "Enum_SaveID_Horse%d_Equip%d", horseId, slot);
        store()->setIntegerForKey(key, equipId);
    }
    // The module after the current horse has run in and the menu has slid in.
    ModuleHorseForm* openArrived() {
        ModuleHorseForm* m = openModule<ModuleHorseForm>();
        seconds(2.6f);
        return m;
    }
    // Taps horse button `id` and lets the new horse arrive.
    void choose(ModuleHorseForm* m, int id) {
        // Horse ids start at 1 and the button list at 0, so id 2 taps element 1. A failed ASSERT
        // leaves only this helper; the calling test is marked as failed but goes on.
        ASSERT_TRUE(tap(m->getClassButtons()[id - 1])) << id;
        seconds(2.6f);
    }
    enum Shown { NONE, USE, BUY, LOCK };
    static Shown actionShown(ModuleHorseForm* m) {
        // A bool counts as 0 or 1 in the sum below, so 2 or 3 means that several action buttons
        // show at once, a state apart from the four named ones.
        const bool use = shown(m->getUseButton()), buy = shown(m->getBuyButton()), lock = shown(m->getLockButton());
        if (use + buy + lock > 1) return Shown(-1);
        return use ? USE : buy ? BUY : lock ? LOCK : NONE;
    }
};

TEST_F(HorseTest, TheCurrentHorseRunsInAndShowsNoActionButton) {
    ModuleHorseForm* m = openModule<ModuleHorseForm>();
    const eng::Vec2 home = m->getMenuHome();
    expectNear(m->getMenuPanel()->getPosition(), home + eng::Vec2(120, 0), 0.5f, "menu hidden at once");
    EXPECT_FALSE(shown(m->getInfoPanel()));
    // World points make the two positions comparable even if the nodes have different parents. The
    // horse must start more than 500 to the left of its place.
    const eng::Vec2 anchor = GTools::getInstance()->toWorldPoint(find(m->getRootNode(), "Img_Horse"));
    EXPECT_LT(GTools::getInstance()->toWorldPoint(m->getRoleArmature()).x, anchor.x - 500.f);

    seconds(2.6f);
    expectNear(GTools::getInstance()->toWorldPoint(m->getRoleArmature()), anchor, 1.f, "arrived");
    expectNear(m->getMenuPanel()->getPosition(), home, 0.5f, "menu slid in");
    EXPECT_TRUE(shown(m->getInfoPanel()));
    // The expected text is read from the horse table, so changing the configured speed does not
    // break the test.
    EXPECT_EQ(textOf(m->getInfoPanel(), "Text_Speed"), speedOf(1));
    EXPECT_FALSE(shown(m->getEquipSpeedText()));
    EXPECT_FALSE(shown(m->getEquipPlusText()));
    EXPECT_EQ(actionShown(m), NONE);
    EXPECT_EQ(m->getRoleArmature()->getStatus(), 2);
    EXPECT_FLOAT_EQ(m->getClassButtons()[0]->getScale(), 1.2f);

    // Its own button again: nothing, not even a sound.
    const int clicks = timesPlayed(50);
    // The pointer is kept to show that the repeated tap does not put another armature in place of
    // this one.
    RoleArmature* body = m->getRoleArmature();
    ASSERT_TRUE(tap(m->getClassButtons()[0]));
    frames(2);
    EXPECT_EQ(timesPlayed(50), clicks);
    EXPECT_EQ(m->getRoleArmature(), body);
}

TEST_F(HorseTest, TheActionButtonFitsTheChosenHorse) {
    struct Case {
        const char* what;
        int level;
        bool owned;
        Shown expected;
    };
    // Horse 2 unlocks at level 3. The owned row stays at level 1 and still expects USE, so
    // ownership counts before level.
    const Case cases[] = {
        {"locked", 2, false, LOCK},
        {"unlocked at its level", 3, false, BUY},
        {"owned", 1, true, USE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player::getInstance()->setLv(c.level);
        store()->setBoolForKey("Enum_SaveID_Own_Horse2", c.owned);
        ModuleHorseForm* m = openArrived();
        m->refresh(nullptr);
        eng::ui::Widget* button = m->getClassButtons()[1];
        // The level label follows the level alone, so the horse owned at level 1 still shows it.
        // The coin icon needs the level and a horse not yet owned, which only the second row
        // gives.
        EXPECT_EQ(shown(find(button, "Text_Unlock_Lv")), c.level < 3);
        EXPECT_EQ(shown(find(button, "Img_Coin_Icon")), c.level >= 3 && !c.owned);
        choose(m, 2);
        EXPECT_EQ(m->getSelectedHorseID(), 2);
        EXPECT_EQ(actionShown(m), c.expected);
        EXPECT_EQ(textOf(m->getInfoPanel(), "Text_Speed"), speedOf(2));
        // The module leaves the hub before the next row, so that row opens a new one under its own
        // level and ownership.
        m->removeFromParent();
        frames(1);
    }
}

TEST_F(HorseTest, AnOwnedHorseShowsTheSumOfItsEquipmentBonuses) {
    ownHorse(2);
    saveSlot(2, 1, 1);
    // Slots 1 and 3 are written and slot 2 is not, so the sum must not stop at the first slot
    // without a bonus.
    saveSlot(2, 3, 7);
    ModuleHorseForm* m = openArrived();
    choose(m, 2);
    EXPECT_TRUE(shown(m->getEquipSpeedText()));
    EXPECT_TRUE(shown(m->getEquipPlusText()));
    EXPECT_EQ(textOf(m->getInfoPanel(), "Text_EquipSpeed"), std::to_string(bonusOf(1) + bonusOf(7)));
}

TEST_F(HorseTest, UsingAnOwnedHorseMakesItCurrent) {
    ownHorse(2);
    ModuleHorseForm* m = openArrived();
    choose(m, 2);
    ASSERT_EQ(actionShown(m), USE);
    int refreshes = 0;
    // The lambda counts into a local variable by reference, so the observer must be removed before
    // the test returns.
    eng::NotificationCenter::getInstance()->addObserver(hub, "ENotify_Refresh", [&](eng::Ref*) { ++refreshes; });
    // Either of the two sounds will do, so their counts are added and the sum must grow by exactly
    // one.
    const int useSounds = timesPlayed(1009) + timesPlayed(1010);
    ASSERT_TRUE(tap(m->getUseButton()));
    EXPECT_EQ(Player::getInstance()->getHorseID(), 1);  // the action runs 0.2 s later
    seconds(0.25f);
    EXPECT_EQ(Player::getInstance()->getHorseID(), 2);
    EXPECT_EQ(actionShown(m), NONE);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(timesPlayed(1009) + timesPlayed(1010), useSounds + 1);
    seconds(2.1f);
    EXPECT_TRUE(shown(m->getRoleArmature()->getDemandBubble()));
    eng::NotificationCenter::getInstance()->removeObserver(hub, "ENotify_Refresh");
}

TEST_F(HorseTest, BuyingUsesTheHorseAtOnceAndTheLockOpensTheLevelWarning) {
    // Level 3 is enough to buy horse 2 but too low for horse 3, so one module shows both BUY and
    // LOCK.
    Player::getInstance()->setLv(3);
    ModuleHorseForm* m = openArrived();
    choose(m, 2);
    ASSERT_EQ(actionShown(m), BUY);
    ASSERT_TRUE(tap(m->getBuyButton()));
    EXPECT_EQ(form(WINDOW_ID_UNLOCK_ITEM_FORM), nullptr);
    seconds(0.25f);
    auto* purchase = form<UnlockItemForm>(WINDOW_ID_UNLOCK_ITEM_FORM);
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(purchase->getParent(), hub);
    EXPECT_EQ(purchase->getModuleID(), 0);
    EXPECT_EQ(purchase->getItemID(), 2);
    ownHorse(2);  // what the purchase saves
    // The callback is called by hand after the ownership is saved, as if the form had finished a
    // purchase. The horse must be current right after the call, without the 0.2 s delay of the use
    // button.
    purchase->getSubWindowCallback()(true);
    EXPECT_EQ(Player::getInstance()->getHorseID(), 2);
    EXPECT_EQ(actionShown(m), NONE);
    purchase->removeFromParent();

    choose(m, 3);  // level 6 needed
    ASSERT_EQ(actionShown(m), LOCK);
    ASSERT_TRUE(tap(m->getLockButton()));
    seconds(0.25f);
    auto* warning = form<UnlockItemWarningForm>(WINDOW_ID_UNLOCK_ITEM_WARNING_FORM);
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->getModuleID(), 0);
    EXPECT_EQ(warning->getItemID(), 3);
}

TEST_F(HorseTest, ANewerChoiceCancelsTheArrivalOfTheEarlierOne) {
    ownHorse(2);
    ModuleHorseForm* m = openArrived();
    // The helper choose() is not used here, because its 2.6 s wait would let horse 2 arrive.
    ASSERT_TRUE(tap(m->getClassButtons()[1]));  // horse 2 runs in
    seconds(1.f);
    m->onSelectHorseCallback(3);  // horse 3 before horse 2 has arrived
    seconds(1.2f);                // horse 2's run-in would have ended here
    EXPECT_FALSE(shown(m->getInfoPanel()));
    EXPECT_EQ(actionShown(m), NONE);
    // Horse 3 has now had 1.2 + 1.5 = 2.7 s, a little more than the helpers allow for an arrival.
    seconds(1.5f);
    EXPECT_TRUE(shown(m->getInfoPanel()));
    EXPECT_EQ(actionShown(m), LOCK);
    EXPECT_EQ(m->getRoleArmature()->getRole()->getItemID(), 3);
}

// The use and buy buttons act 0.2 s after the tap; a horse chosen in between must not be the
// one used or bought.
TEST_F(HorseTest, UseAndBuyActOnTheHorseShownAtTheTap) {
    // Use horse 2, then at once choose horse 3 (locked, not owned).
    ownHorse(2);
    ModuleHorseForm* m = openArrived();
    choose(m, 2);
    ASSERT_EQ(actionShown(m), USE);
    ASSERT_TRUE(tap(m->getUseButton()));
    // This tap must fall within the 0.2 s delay, so it cannot go through choose(), which waits.
    ASSERT_TRUE(tap(m->getClassButtons()[2]));
    seconds(0.25f);
    EXPECT_EQ(Player::getInstance()->getHorseID(), 2);
    EXPECT_EQ(store()->getIntegerForKey("Enum_SaveID_HorseID"), 2);
    seconds(2.5f);
    EXPECT_EQ(m->getSelectedHorseID(), 3);
    EXPECT_EQ(actionShown(m), LOCK);
    m->removeFromParent();
    frames(1);

    // Buy horse 2, then at once choose horse 1 (owned, wearing equipment): horse 2 is bought.
    store()->setBoolForKey("Enum_SaveID_Own_Horse2", false);
    // The first half left horse 2 as the current one. Horse 1 has to be current again, or buying
    // horse 2 would prove nothing about the change.
    Player::getInstance()->changeHorse(1);
    Player::getInstance()->setLv(3);
    saveSlot(1, 1, 1);
    SaveManage::getInstance()->setIntSave(SAVE_ID_INT_COIN, 1000);
    m = openArrived();
    choose(m, 2);
    ASSERT_EQ(actionShown(m), BUY);
    ASSERT_TRUE(tap(m->getBuyButton()));
    ASSERT_TRUE(tap(m->getClassButtons()[0]));
    seconds(0.25f);
    auto* purchase = form<UnlockItemForm>(WINDOW_ID_UNLOCK_ITEM_FORM);
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(purchase->getItemID(), 2);
    seconds(1.f);
    // Here the form's own button makes the purchase, so coins, ownership and the current horse all
    // change through the real path.
    ASSERT_TRUE(tap(find(purchase, "Btn_Buy")));
    seconds(1.f);
    ASSERT_TRUE(tap(find(hub, "Img_Center")));  // the item-received pop-up covers the hub
    seconds(1.f);
    // The purchase took 800 of the 1000 coins, once.
    EXPECT_EQ(SaveManage::getInstance()->getIntSave(SAVE_ID_INT_COIN, 0), 200);
    EXPECT_TRUE(store()->getBoolForKey("Enum_SaveID_Own_Horse2"));
    EXPECT_EQ(store()->getIntegerForKey("Enum_SaveID_Horse1_Equip1"), 1);
    EXPECT_EQ(Player::getInstance()->getHorseID(), 2);  // bought and used
    EXPECT_EQ(m->getSelectedHorseID(), 1);
    EXPECT_EQ(actionShown(m), USE);  // the screen is horse 1's, which is no longer current
}

TEST_F(HorseTest, ACurrentHorseMissingFromTheTableOffersNothingButTheHorseButtons) {
    // A horse table without horse 1, the current horse.
    restartHubWith("module/no_current_horse");
    ASSERT_EQ(Player::getInstance()->getHorseID(), 1);
    ModuleHorseForm* m = openArrived();
    EXPECT_TRUE(logged("the current horse 1 is not in config/Horse.json"));
    EXPECT_EQ(actionShown(m), NONE);
    EXPECT_FALSE(shown(m->getInfoPanel()));
    expectNear(m->getMenuPanel()->getPosition(), m->getMenuHome(), 0.5f, "menu open to choose another");
    // The results of these taps are ignored, since a hidden button need not accept one. What
    // counts is that after 0.5 s, well past the 0.2 s delay, nothing was saved or opened.
    for (eng::ui::Widget* button : {m->getUseButton(), m->getBuyButton(), m->getLockButton()}) tap(button);
    seconds(0.5f);
    EXPECT_EQ(store()->getIntegerForKey("Enum_SaveID_HorseID"), 1);
    EXPECT_EQ(form(WINDOW_ID_UNLOCK_ITEM_FORM), nullptr);
    EXPECT_EQ(form(WINDOW_ID_UNLOCK_ITEM_WARNING_FORM), nullptr);

    // Horse 2 is in the table, so choosing it brings the module back to its normal state.
    choose(m, 2);
    EXPECT_EQ(m->getSelectedHorseID(), 2);
    EXPECT_TRUE(shown(m->getInfoPanel()));
}

TEST_F(HorseTest, WhileATutorialRunsTheUseButtonShowsEvenForTheCurrentHorse) {
    // The guide is running before the module opens, so it is already enabled when the action
    // button for the current horse is decided.
    hub->getGuideDialog()->startGameGuide(1);
    ASSERT_TRUE(hub->getGuideDialog()->isGuideEnable());
    ModuleHorseForm* m = openArrived();
    EXPECT_EQ(m->getSelectedHorseID(), Player::getInstance()->getHorseID());
    EXPECT_TRUE(shown(m->getUseButton()));
    EXPECT_EQ(hub->getGuideDialog()->getStepRect(1006).guideItemID, 1006);
}

}  // namespace
