// The coin purchase pop-up: what it shows per kind, buying (coins, ownership, the item-received
// pop-up, the report), not enough coins, and leaving without buying.

#include <gtest/gtest.h>

#include "Classes/GUI/Reward/progression/progression_fixture.h"
#include "GUI/AlertDialog.h"
#include "GUI/BuySuccessForm.h"
#include "GUI/Reward/UnlockItemForm.h"
#include "engine/base/UserDefault.h"
#include "engine/ui/Label.h"
#include "support/AllOrNone.h"

namespace {

using rewardtest::ProgressionTest;

// Drives the coin purchase pop-up by tapping its named widgets, then reads the outcome from the
// save store, the item counts and the pop-ups that follow. A typical test sets the coins, opens
// the form under the opener, taps Btn_Buy and advances time, because the purchase runs 0.2 s after
// the tap. The answers given to the opener collect in one list, so an empty list means it has been
// told nothing. Store values that a check depends on have to be written before the purchase runs.
class UnlockItemFormTest : public ProgressionTest {
protected:
    UnlockItemForm* open(int kind, int id) {
        UnlockItemForm* form = openItemForm<UnlockItemForm>(kind, id, reports.callback());
        run(1.f);  // buttons popped in
        return form;
    }
    static void setCoins(int n) { SaveManage::getInstance()->setIntSave(SAVE_ID_INT_COIN, n); }
    // Null while no item-received pop-up is registered, which the refusal tests use as a sign that
    // nothing was handed over.
    static BuySuccessForm* received() {
        return UIManager::getInstance()->findFormAs<BuySuccessForm>(WINDOW_ID_BUY_SUCCESS_FORM);
    }
    // Looks the form up by window id instead of through a pointer, since a form that has closed
    // itself may leave the pointer dangling.
    bool isOpen() const { return UIManager::getInstance()->findForm(WINDOW_ID_UNLOCK_ITEM_FORM) != nullptr; }
    static eng::UserDefault* store() { return eng::UserDefault::getInstance(); }

    // The callback keeps a pointer to this object, so it must outlive any form that can still
    // report.
    Reports reports;
};

TEST_F(UnlockItemFormTest, ShowsTheItemItsPropertyAndPriceByKind) {
    struct Case {
        int kind, id;
        // A null number means that the count widget must be hidden; its text is then not checked.
        const char *icon, *number, *name, *costIcon, *desc, *cost;
    };
    // Only food is sold in packs, so only kind 1 shows a count. Its "X 6" is the same 6 that the
    // purchase tests see added to the stock.
    for (const Case& c :
         {Case{0, 2, "imgs/Horse/head_2.png", nullptr, "Comet", "imgs/Common/ui_shandian.png", "Fast and proud", "800"},
          Case{1, 2, "imgs/Food/f2.png", "X 6", "Oats", "imgs/Common/ui_xin.png", "+35", "30"},
          Case{2, 2, "imgs/Equip/e2.png", nullptr, "Bridle", "imgs/Common/ui_shandian.png", "Speed +2", "250"}}) {
        SCOPED_TRACE(c.kind);
        UnlockItemForm* form = open(c.kind, c.id);
        EXPECT_EQ(image(form, "Img_Item_Icon"), c.icon);
        EXPECT_EQ(widget(form, "Text_Item_Number")->isVisible(), c.number != nullptr);
        if (c.number) {
            EXPECT_EQ(text(form, "Text_Item_Number"), c.number);
        }
        EXPECT_EQ(text(form, "Text_Item_Name"), c.name);
        EXPECT_EQ(image(form, "Img_Cost_Icon"), c.costIcon);
        EXPECT_EQ(text(form, "Text_Item_Desc"), c.desc);
        EXPECT_EQ(text(form, "Text_Item_Cost"), c.cost);
        form->removeFromParent();
    }
}

TEST_F(UnlockItemFormTest, BuyingWithExactlyThePriceAddsAPackThenReportsOnDismiss) {
    // Counting starts before the form opens, so a refresh sent too early, during the purchase
    // itself, would show up in the check for 0.
    NotificationCounter refresh("ENotify_Refresh");
    // Exactly the price of 30, the lowest balance that may buy: 30 - 30 leaves 0. The test for too
    // few coins uses 29.
    setCoins(30);
    ItemList::getInstance()->getFoodByID(2)->addFoodNumber(4);
    UnlockItemForm* form = open(1, 2);
    tapWidget(form, "Btn_Buy");
    tapWidget(form, "Btn_Buy");  // a second tap must not charge again
    EXPECT_EQ(coins(), 30);      // the purchase runs 0.2 s after the tap
    run(0.25f);
    EXPECT_EQ(coins(), 0);
    // 4 in stock plus a pack of 6 gives 10; had the second tap bought again, there would be 16.
    EXPECT_EQ(foodCount(2), 10);
    BuySuccessForm* popup = received();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), form);
    EXPECT_EQ(popup->getIcon()->getRenderFile(), "imgs/Food/f2.png");
    ASSERT_NE(popup->getCountLabel(), nullptr);
    EXPECT_EQ(popup->getCountLabel()->getString(), "+6");
    // Coins and stock have changed already, but the report and the refresh wait until the player
    // dismisses the item-received pop-up.
    EXPECT_TRUE(reports.answers.empty());
    EXPECT_EQ(refresh.count, 0);

    run(0.5f);
    tap({480, 320});  // dismiss the item-received pop-up
    EXPECT_EQ(refresh.count, 1);
    EXPECT_EQ(reports.answers, std::vector<bool>{true});
    // Dismissing that pop-up also closes the form. The checks repeated after this wait would catch
    // a late second charge, pack or report.
    run(0.5f);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(foodCount(2), 10);
    EXPECT_EQ(reports.answers.size(), 1u);
}

TEST_F(UnlockItemFormTest, ABoughtHorseStartsFreshAndEquipmentOnlyGetsItsFlag) {
    // Leftovers for a horse that is not owned yet. Buying must overwrite them: food 3 becomes 100,
    // health 90 becomes 25 and equipment 7 becomes 0.
    store()->setIntegerForKey("Enum_SaveID_Horse2_Food", 3);
    store()->setIntegerForKey("Enum_SaveID_Horse2_Health_3", 90);
    store()->setIntegerForKey("Enum_SaveID_Horse2_Equip2", 7);
    setCoins(1000);
    const int selected = Player::getInstance()->getHorseID();
    UnlockItemForm* horse = open(0, 2);
    tapWidget(horse, "Btn_Buy");
    run(0.25f);
    // 1000 - 800 leaves 200, which the equipment part below relies on being less than 250.
    EXPECT_EQ(coins(), 200);
    EXPECT_TRUE(store()->getBoolForKey("Enum_SaveID_Own_Horse2"));
    EXPECT_EQ(store()->getIntegerForKey("Enum_SaveID_Horse2_Food"), 100);
    for (int part = 1; part <= 4; ++part) {
        // The fallback of -1 tells a value that was really written from a missing key; without it
        // a missing equipment key could pass as the expected 0.
        EXPECT_EQ(store()->getIntegerForKey("Enum_SaveID_Horse2_Cleaning_" + std::to_string(part), -1), 25);
        EXPECT_EQ(store()->getIntegerForKey("Enum_SaveID_Horse2_Health_" + std::to_string(part), -1), 25);
        EXPECT_EQ(store()->getIntegerForKey("Enum_SaveID_Horse2_Equip" + std::to_string(part), -1), 0);
    }
    ASSERT_NE(received(), nullptr);
    EXPECT_EQ(received()->getIcon()->getRenderFile(), "imgs/Horse/head_2.png");
    EXPECT_EQ(received()->getCountLabel(), nullptr);           // count 0: no number
    EXPECT_EQ(Player::getInstance()->getHorseID(), selected);  // not selected by buying
    run(0.5f);
    tap({480, 320});
    run(0.5f);

    UnlockItemForm* equip = open(2, 2);
    tapWidget(equip, "Btn_Buy");
    run(0.25f);
    EXPECT_EQ(coins(), 200);  // 200 < 250: not enough, nothing spent
    EXPECT_FALSE(store()->getBoolForKey("Equip_2"));
    AlertDialog* box = UIManager::getInstance()->findFormAs<AlertDialog>(WINDOW_ID_ALERT_DIALOG);
    ASSERT_NE(box, nullptr);
    // The opener has the game layer's window id, so the box hangs under the opener and not under
    // the form. Both have to be removed before the next attempt.
    box->removeFromParent();
    equip->removeFromParent();

    setCoins(250);
    equip = open(2, 2);
    tapWidget(equip, "Btn_Buy");
    run(0.25f);
    EXPECT_EQ(coins(), 0);
    EXPECT_TRUE(store()->getBoolForKey("Equip_2"));
    EXPECT_EQ(received()->getCountLabel(), nullptr);
    // The single answer is the horse's. The refused purchase reported nothing, and the pop-up of
    // the second one has not been dismissed yet.
    EXPECT_EQ(reports.answers, std::vector<bool>{true});
}

TEST_F(UnlockItemFormTest, APackBoughtOverANegativeStockIsAllThere) {
    setCoins(100);
    // Adding the pack to the raw value would give -5 + 6 = 1. The expected 6 shows that a negative
    // stock counts as empty.
    store()->setIntegerForKey("Food_2_Number", -5);
    UnlockItemForm* form = open(1, 2);
    tapWidget(form, "Btn_Buy");
    run(0.25f);
    EXPECT_EQ(coins(), 70);
    EXPECT_EQ(foodCount(2), 6);
}

// The price and the item are one save: killed at any of its writes, a purchase keeps neither.
TEST_F(UnlockItemFormTest, APurchaseIsKeptWholeOrNotAtAll) {
    // The coins, the ownership flag and the food, followed by four parts each of cleaning, health
    // and equipment: 3 + 12 = 15 keys that must change together.
    std::vector<std::string> horseKeys = {"SAVE_ID_INT_COIN", "Enum_SaveID_Own_Horse2", "Enum_SaveID_Horse2_Food"};
    for (const char* part : {"_Cleaning_", "_Health_", "_Equip"}) {
        for (int i = 1; i <= 4; ++i) horseKeys.push_back(std::string("Enum_SaveID_Horse2") + part + std::to_string(i));
    }
    struct Case {
        const char* what;
        int kind;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {"horse", 0, horseKeys},
        {"food", 1, {"SAVE_ID_INT_COIN", "Food_2_Number"}},
        {"equipment", 2, {"SAVE_ID_INT_COIN", "Equip_2"}},
    };
    // The process id keeps test processes that run at the same time off each other's file.
    const std::string path = testing::TempDir() + "purchase_" + std::to_string(::getpid()) + ".db";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one path, so the file of the case before, or of an aborted run, must go
        // first or its item would already be owned.
        std::remove(path.c_str());
        ASSERT_TRUE(store()->openFile(path));
        // Enough for the dearest of the three items, the horse at 800.
        setCoins(1000);
        UnlockItemForm* form = open(c.kind, 2);
        tapWidget(form, "Btn_Buy");  // the purchase runs 0.2 s later
        // The order matters: the coins are saved to the file and the tap is made, then the store
        // leaves the file before the delay is over. The purchase therefore happens inside the step
        // passed to the helper.
        store()->openInMemory();
        engtest::expectAllOrNone(path, c.keys, [] { run(0.25f); });
        form->removeFromParent();
    }
    std::remove(path.c_str());
}

TEST_F(UnlockItemFormTest, AnItemOwnedAlreadyIsRefusedWithoutChargingOrWiping) {
    struct Case {
        const char* what;
        int kind;
        const char* ownedKey;
    };
    // Food is missing here because it can be bought again and again; a horse or a piece of
    // equipment is owned once.
    for (const Case& c : {Case{"horse", 0, "Enum_SaveID_Own_Horse2"}, Case{"equipment", 2, "Equip_2"}}) {
        SCOPED_TRACE(c.what);
        // More than either price, so the refusal can only come from the ownership flag.
        setCoins(5000);
        store()->setBoolForKey(c.ownedKey, true);
        // Values that differ from those of a fresh horse, 0 and 100, so a purchase that went
        // through again and reset the horse would be noticed.
        store()->setIntegerForKey("Enum_SaveID_Horse2_Equip1", 7);
        store()->setIntegerForKey("Enum_SaveID_Horse2_Food", 40);
        UnlockItemForm* form = open(c.kind, 2);
        tapWidget(form, "Btn_Buy");
        run(1.f);
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(coins(), 5000);
        EXPECT_EQ(received(), nullptr);
        EXPECT_TRUE(reports.answers.empty());
        EXPECT_EQ(store()->getIntegerForKey("Enum_SaveID_Horse2_Equip1"), 7);
        EXPECT_EQ(store()->getIntegerForKey("Enum_SaveID_Horse2_Food"), 40);
        EXPECT_TRUE(store()->getBoolForKey(c.ownedKey));
    }
}

TEST_F(UnlockItemFormTest, NotEnoughCoinsShowsMessage3AndClosesOnOk) {
    // One coin short of the price of 30.
    setCoins(29);
    UnlockItemForm* form = open(1, 2);
    tapWidget(form, "Btn_Buy");
    run(0.25f);
    AlertDialog* box = UIManager::getInstance()->findFormAs<AlertDialog>(WINDOW_ID_ALERT_DIALOG);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getMsgID(), 3);
    EXPECT_FALSE(box->getIsConfirmButton());
    EXPECT_EQ(received(), nullptr);
    // A message box needs about 0.3 s to open and answers 0.3 s after its button is released, so a
    // second before and after the tap is ample.
    run(1.f);
    tapWidget(box, "Btn_OK");
    run(1.f);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(coins(), 29);
    EXPECT_EQ(foodCount(2), 0);
    EXPECT_TRUE(reports.answers.empty());
}

TEST_F(UnlockItemFormTest, CloseButtonAndBackKeyLeaveEverythingAsItWas) {
    for (bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey);
        // The item is affordable, so an unchanged balance shows that leaving bought nothing.
        setCoins(5000);
        UnlockItemForm* form = open(2, 2);
        if (byBackKey) {
            EXPECT_TRUE(backKey());
        } else {
            tapWidget(form, "Btn_Close");
            tapWidget(form, "Btn_Buy");  // the close is already under way
        }
        // Longer than the 0.2 s purchase delay, so a purchase started by the late tap would have
        // shown by now.
        run(1.f);
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(coins(), 5000);
        EXPECT_FALSE(store()->getBoolForKey("Equip_2"));
        EXPECT_TRUE(reports.answers.empty());
    }
}

}  // namespace
