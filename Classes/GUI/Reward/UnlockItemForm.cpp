/*
 * Sells one item for coins, picked by _moduleID (0 horse, 1 food, 2 equipment) and _itemID. On
 * first entry the form looks the record up and fills the board; a tap sets _busy and 0.2 s later
 * either closes the form or runs buy(). buy() makes its checks before it writes, stores price and
 * item together, then shows the item-received pop-up, whose dismissal posts a refresh, reports
 * true and closes. _busy blocks further taps, and _closing keeps the closing to one run.
 */
#include "GUI/Reward/UnlockItemForm.h"

#include <algorithm>
#include <string>

#include "Core/JorSDK.h"
#include "Core/SaveManage.h"
#include "Core/SoundManage.h"
#include "Entity/BaseItem.h"
#include "Entity/EquipItem.h"
#include "Entity/FoodItem.h"
#include "Entity/HorseItem.h"
#include "Entity/ItemList.h"
#include "GUI/AlertDialog.h"
#include "GUI/BuySuccessForm.h"
#include "GUI/Reward/RewardPopupSupport.h"
#include "GUI/WidgetTools.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/UserDefault.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace {

const char* const kLogTag = "UnlockItemForm";
const char* const kPowerCostIcon = "imgs/Common/ui_shandian.png";
const char* const kFoodCostIcon = "imgs/Common/ui_xin.png";
constexpr float kButtonActionDelay = 0.2f;
constexpr float kButtonShowDelay = 0.5f;
constexpr int kMessageNotEnoughCoins = 3;

// A missing widget, or one that is not an image, is skipped: the cast gives null for both.
void setImage(eng::ui::Widget* widget, const std::string& file) {
    if (auto* image = dynamic_cast<eng::ui::ImageView*>(widget))
        image->loadTexture(file, eng::ui::TextureResType::LOCAL);
}

// Id 3 gives "Enum_SaveID_Own_Horse3". writeNewHorse() sets this key and buy() reads it to refuse
// a second sale, so both must build it here.
std::string ownedHorseKey(int id) { return gui::format("Enum_SaveID_Own_Horse%d", id); }

// The first care values of a newly owned horse, the same the first run gives horse 1.
void writeNewHorse(int id) {
    eng::UserDefault::Batch batch;  // owned with all its values, or not at all
    eng::UserDefault* store = eng::UserDefault::getInstance();
    char key[96];
    store->setBoolForKey(ownedHorseKey(id), true);
    snprintf(key, sizeof(key), "Enum_SaveID_Horse%d_Food", id);
    store->setIntegerForKey(key, 100);
    // Each group of four starts at 25 a part, 100 in total, the same figure as the food value.
    for (int part = 1; part <= 4; ++part) {
        snprintf(key, sizeof(key), "Enum_SaveID_Horse%d_Cleaning_%d", id, part);
        store->setIntegerForKey(key, 25);
    }
    for (int part = 1; part <= 4; ++part) {
        snprintf(key, sizeof(key), "Enum_SaveID_Horse%d_Health_%d", id, part);
        store->setIntegerForKey(key, 25);
    }
    // The slots are stored as 0 over anything already there, so buy() must rule out an owned horse
    // before calling this.
    for (int slot = 1; slot <= 4; ++slot) {
        snprintf(key, sizeof(key), "Enum_SaveID_Horse%d_Equip%d", id, slot);
        store->setIntegerForKey(key, 0);
    }
    store->flush();
}

}  // namespace

UnlockItemForm::UnlockItemForm() : Form(WINDOW_ID_UNLOCK_ITEM_FORM) { JorSDK::getInstance()->hideBannerAD(); }

void UnlockItemForm::onEnter() {
    Form::onEnter();
    // The kind and the item have to be set before the form is added: createUI() runs on the first
    // entry only, and a later change would not redraw the board.
    rewardui::buildOnFirstEntry(_built, [this] { createUI(); });
}

void UnlockItemForm::createUI() {
    _root = rewardui::loadBoard(this, kLayoutFile, "Img_Center", "the purchase is not offered");
    if (!_root) {
        // Nothing to buy with and nothing to close with: go away unreported.
        ENG_LOGE(kLogTag, "purchase of kind %d item %d not offered", _moduleID, _itemID);
        _busy = true;
        // With _root null, closeBoard() removes the form on the next frame, not while onEnter() is
        // still running.
        closeForm(nullptr);
        return;
    }
    eng::ui::Widget* icon = eng::ui::Helper::seekWidgetByName(_root, "Img_Item_Icon");
    eng::ui::Widget* number = eng::ui::Helper::seekWidgetByName(_root, "Text_Item_Number");
    eng::ui::Widget* name = eng::ui::Helper::seekWidgetByName(_root, "Text_Item_Name");
    eng::ui::Widget* costIcon = eng::ui::Helper::seekWidgetByName(_root, "Img_Cost_Icon");
    eng::ui::Widget* desc = eng::ui::Helper::seekWidgetByName(_root, "Text_Item_Desc");
    eng::ui::Widget* cost = eng::ui::Helper::seekWidgetByName(_root, "Text_Item_Cost");

    ItemList* items = ItemList::getInstance();
    bool found = false;
    if (_moduleID == 0) {
        if (HorseItem* horse = items->getHorseByID(_itemID)) {
            found = true;
            _price = horse->getPrice();
            setImage(icon, horse->getHeadIcon());
            if (number) number->setVisible(false);
            gui::setText(name, horse->getNickyName());
            setImage(costIcon, kPowerCostIcon);
            gui::setText(desc, horse->getDescription());
        }
    } else if (_moduleID == 1) {
        // A food record with number 5 and power 20 shows "X 5" and "+20"; the other kinds hide the
        // number.
        if (FoodItem* food = items->getFoodByID(_itemID)) {
            found = true;
            _price = food->getPrice();
            setImage(icon, food->getUIIcon());
            if (number) number->setVisible(true);
            gui::setText(number, gui::format("X %d", food->getNumber()));
            gui::setText(name, food->getNickyName());
            setImage(costIcon, kFoodCostIcon);
            gui::setText(desc, gui::format("+%d", food->getPower()));
        }
    } else if (_moduleID == 2) {
        if (EquipItem* equip = items->getEquipByID(_itemID)) {
            found = true;
            _price = equip->getPrice();
            setImage(icon, equip->getUIIcon());
            if (number) number->setVisible(false);
            gui::setText(name, equip->getNickyName());
            setImage(costIcon, kPowerCostIcon);
            gui::setText(desc, equip->getDescription());
        }
    }
    if (found) {
        gui::setText(cost, gui::format("%d", _price));
    } else {
        // The buttons are still set up below; buy() looks the record up again and charges nothing
        // without one.
        ENG_LOGE(kLogTag, "no record for kind %d item %d; the item cannot be bought", _moduleID, _itemID);
    }

    for (const char* buttonName : {"Btn_Buy", "Btn_Close"}) {
        eng::ui::Widget* button = eng::ui::Helper::seekWidgetByName(_root, buttonName);
        if (!button) {
            ENG_LOGW(kLogTag, "%s: no '%s'", kLayoutFile, buttonName);
            continue;
        }
        const bool isBuy = std::string(buttonName) == "Btn_Buy";
        // Only the press and a release on the button are handled, so sliding off neither buys nor
        // closes.
        button->addTouchEventListener([this, button, isBuy](eng::Ref*, eng::ui::Widget::TouchEventType type) {
            if (type == eng::ui::Widget::TouchEventType::BEGAN) {
                ButtonAction(button);
                SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON);
            } else if (type == eng::ui::Widget::TouchEventType::ENDED) {
                onButton(button, isBuy);
            }
        });
        delayShowNode(button, kButtonShowDelay, FORM_SHOW_SPEED_NORMAL, false);
    }

    showFormAction(_root, "Panel_Game", "Img_Center", 1.0f);
}

// Both buttons share _busy, so "Btn_Close" tapped 0.1 s after "Btn_Buy" is dropped and the
// purchase goes on.
void UnlockItemForm::onButton(eng::ui::Widget*, bool isBuy) {
    // The buttons stay touchable, but only the first action counts: a second tap on "Buy"
    // would otherwise charge twice.
    if (_busy) return;
    _busy = true;
    delayExecute(this, kButtonActionDelay, [this, isBuy] {
        if (isBuy) {
            buy();
        } else {
            closeForm(nullptr);
        }
    });
}

void UnlockItemForm::buy() {
    // Closing may have begun in the 0.2 s since the tap; then nothing is sold.
    if (_closing) return;
    SaveManage* save = SaveManage::getInstance();
    const int coins = save->getIntSave(SAVE_ID_INT_COIN, 0);
    // Having exactly the price is enough: 300 coins buy an item at 300, while 299 bring up message
    // 3.
    if (coins < _price) {
        // _busy stays set while the message is up, so the board's buttons do nothing until it is
        // answered.
        AlertDialog* dialog =
            AlertDialog::createDialog(kMessageNotEnoughCoins, false, [this](AlertDialogButtonEnum answer) {
                if (answer == 2) {
                    closeForm(nullptr);
                } else {
                    _busy = false;  // the message went another way: the buttons work again
                }
            });
        if (dialog) {
            dialog->show();
        } else {
            // Without a message no answer would ever clear _busy and the board would keep dead
            // buttons, so the form closes.
            closeForm(nullptr);
        }
        return;
    }

    ItemList* items = ItemList::getInstance();
    eng::UserDefault* store = eng::UserDefault::getInstance();
    // At most one of the three lookups runs; any other kind leaves all of them null and ends in
    // the no-record branch.
    HorseItem* horse = _moduleID == 0 ? items->getHorseByID(_itemID) : nullptr;
    FoodItem* food = _moduleID == 1 ? items->getFoodByID(_itemID) : nullptr;
    EquipItem* equip = _moduleID == 2 ? items->getEquipByID(_itemID) : nullptr;
    // The casts give the conditional one common type, as the three pointers are of different
    // classes.
    BaseItem* record = horse ? static_cast<BaseItem*>(horse) : food ? static_cast<BaseItem*>(food) : equip;
    if (!record) {
        // Nothing to sell: keep the coins, report nothing, and close.
        ENG_LOGE(kLogTag, "no record for kind %d item %d; nothing bought", _moduleID, _itemID);
        closeForm(nullptr);
        return;
    }
    // A horse or a piece of equipment is bought once: a second purchase would charge again and,
    // for a horse, wipe its equipment and care values.
    if ((horse && store->getBoolForKey(ownedHorseKey(horse->getItemID()), false)) ||
        (equip && store->getBoolForKey(equip->getItemKey(), false))) {
        // Food does not come this way: it can be bought again and again.
        ENG_LOGW(kLogTag, "kind %d item %d is owned already; nothing bought", _moduleID, _itemID);
        closeForm(nullptr);
        return;
    }
    std::string iconPath;
    // Stays 0 for a horse or equipment; food sets it to the number added.
    int count = 0;
    {
        // The price and the item are one save: a kill between them must not keep the charge
        // without the item.
        eng::UserDefault::Batch batch;
        // A negative price from the tables sells for nothing rather than paying out.
        save->addCoins(-std::max(record->getPrice(), 0));
        // The charge is made by now: a price of 300 takes 300 coins, one of -50 takes 0. Since
        // record is not null, the last branch can rely on equip.
        if (horse) {
            writeNewHorse(horse->getItemID());
            iconPath = horse->getHeadIcon();
        } else if (food) {
            food->addFoodNumber(food->getNumber());
            iconPath = food->getUIIcon();
            count = food->getNumber();
        } else {
            store->setBoolForKey(equip->getItemKey(), true);
            iconPath = equip->getUIIcon();
        }
    }

    // The batch has ended, so the purchase is already stored while the pop-up waits for its tap.
    BuySuccessForm* popup = BuySuccessForm::create(
        iconPath, eng::ui::TextureResType::LOCAL, 1.0f, [this](eng::Ref*) { onBoughtDismissed(); }, count);
    if (!popup) {
        // The purchase is saved; without the pop-up, finish as if it had been dismissed.
        ENG_LOGE(kLogTag, "item-received pop-up could not be built; purchase of kind %d item %d finished at once",
                 _moduleID, _itemID);
        onBoughtDismissed();
        return;
    }
    addChild(popup, 10);
}

// Reached only after a saved purchase, so this is where true is reported; refused or cancelled
// sales close without a report. The callback is copied first, so it can be replaced while it runs.
void UnlockItemForm::onBoughtDismissed() {
    eng::NotificationCenter::getInstance()->postNotification("ENotify_Refresh", nullptr);
    std::function<void(bool)> callback = _subWindowCallback;
    if (callback) callback(true);
    closeForm(nullptr);
}

void UnlockItemForm::closeForm(eng::Ref*) {
    if (_closing) return;
    _closing = true;
    // Taps during the closing animation are ignored, and a buy() still waiting out its delay stops
    // at _closing.
    _busy = true;
    rewardui::closeBoard(this, _root, "Img_Center");
}
