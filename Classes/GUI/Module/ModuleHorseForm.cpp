/*
 * Shows one horse at a time and lets the player switch, use or buy it. createUI wires the menu and
 * action buttons and selects the player's current horse; onSelectHorseCallback then swaps the
 * bodies, and the end of the run-in calls onArrived, which opens the menu and lets
 * fitActionButtons choose the button. Taps on the action buttons go through setupActionButton,
 * which delays useHorse, the purchase or the level warning. _selectedHorseID is the horse on show
 * and may differ from the player's current horse, so delayed steps carry their own id and useHorse
 * compares the two.
 */
#include "GUI/Module/ModuleHorseForm.h"

#include <cstdio>
#include <cstdlib>

#include "Core/GTools.h"
#include "Core/SoundManage.h"
#include "Core/TaskTips.h"
#include "Entity/EquipItem.h"
#include "Entity/HorseData.h"
#include "Entity/HorseItem.h"
#include "Entity/ItemList.h"
#include "Entity/Player.h"
#include "GUI/Home/GameLayer.h"
#include "GUI/Home/ModuleID.h"
#include "GUI/Home/RoleArmature.h"
#include "GUI/WidgetTools.h"
#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace {

const char* const kLogTag = "ModuleHorseForm";
constexpr int kHorseCount = 4;
constexpr int kGuideUseButton = 1006;
constexpr float kDemandDelay = 2.f;
const eng::Vec2 kMenuClosedOffset(120.f, 0.f);

void showWidget(eng::ui::Widget* widget, bool visible) {
    if (widget) widget->setVisible(visible);
}

}  // namespace

ModuleHorseForm::ModuleHorseForm() : ModuleForm(WINDOW_ID_MODULE_HORSE_FORM, true) {}

ModuleHorseForm::~ModuleHorseForm() = default;

void ModuleHorseForm::createUI() {
    if (!createLayoutHead(kLayoutFile, true)) return;
    hideMenu(true);

    eng::Node* menu = _menuPanel ? static_cast<eng::Node*>(_menuPanel) : _rootNode;
    ItemList* items = ItemList::getInstance();
    for (int i = 1; i <= kHorseCount; ++i) {
        char name[32];
        snprintf(name, sizeof(name), "Img_Item_%d", i);
        eng::ui::Widget* button = findWidgetIn(menu, name);
        if (!button) continue;
        // The tag is the horse id from here on: selection, scaling, refresh and refreshTips all
        // look the horse up by it.
        button->setTag(i);
        button->setTouchEnabled(true);
        button->addTouchEventListener([this, button](eng::Ref*, eng::ui::Widget::TouchEventType type) {
            if (type != eng::ui::Widget::TouchEventType::ENDED) return;
            // The horse on show is skipped, as selecting it again would run it off and bring in a
            // second body of the same horse.
            if (_roleArmature && _roleArmature->getRole() &&
                _roleArmature->getRole()->getItemID() == button->getTag()) {
                return;
            }
            SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON, false, false);
            onSelectHorseCallback(button->getTag());
        });
        HorseItem* horse = items->getHorseByID(i);
        eng::ui::Widget* lv = gui::seek(button, "Text_Unlock_Lv");
        showWidget(lv, false);
        eng::ui::Widget* coin = gui::seek(button, "Img_Coin_Icon");
        showWidget(coin, false);
        if (horse) {
            gui::setText(lv, gui::format("LV %d", horse->getUnlockLevel()));
            gui::setText(gui::seek(coin, "Text_Unlock_Price"), gui::format("%d", horse->getPrice()));
        } else {
            ENG_LOGW(kLogTag, "config/Horse.json has no horse %d for button %s", i, name);
        }
        _classButtons.push_back(button);
    }

    _infoPanel = findWidget("Img_HorseInfo");
    _speedText = findWidgetIn(_infoPanel, "Text_Speed");
    _equipPlusText = findWidgetIn(_infoPanel, "Text_Flus");
    _equipSpeedText = findWidgetIn(_infoPanel, "Text_EquipSpeed");

    // Half the width beyond 960 moves both buttons to the right: a window 1136 wide gives (1136 -
    // 960) * 0.5 = 88, one 960 wide gives 0.
    const float shift = (eng::Director::getInstance()->getWinSize().width - 960.f) * 0.5f;
    _useButton = findWidget("Img_UseHorse");
    setupActionButton(
        _useButton, []() { ModuleForm::nextGuide(); }, [this](int horseId) { useHorse(horseId); });
    _buyButton = findWidget("Img_BuyHorse");
    setupActionButton(_buyButton, nullptr, [this](int horseId) { onBuyHorseCallback(horseId); });
    for (eng::ui::Widget* button : {_useButton, _buyButton}) {
        if (button) button->setPositionX(button->getPositionX() + shift);
    }
    _lockButton = findWidget("Img_HorseLv_Lock");
    setupActionButton(_lockButton, nullptr, [this](int horseId) {
        if (ItemList::getInstance()->getHorseByID(horseId)) openLevelWarning(MODULE_ID_HORSE, horseId, 0.f);
    });
    // The anchor goes through world space because the lock's position counts in its own parent's
    // space; only x is taken, so the laid-out height stays.
    if (_lockButton && _horseAnchor && _lockButton->getParent()) {
        eng::Vec2 anchor = GTools::getInstance()->toWorldPoint(_horseAnchor);
        _lockButton->setPositionX(_lockButton->getParent()->convertToNodeSpace(anchor).x);
    }
    // Until a horse has arrived nothing may be used or bought.
    for (eng::ui::Widget* w : {_infoPanel, _useButton, _buyButton, _lockButton}) showWidget(w, false);

    const int current = Player::getInstance()->getHorseID();
    if (ItemList::getInstance()->getHorseByID(current)) {
        onSelectHorseCallback(current);
    } else {
        // No horse runs in to open the menu: open it now so that another horse can be chosen.
        ENG_LOGW(kLogTag, "the current horse %d is not in config/Horse.json; choose another", current);
        showMenu(false);
    }
    refresh(nullptr);
}

// Press gives feedback, release acts. `atOnce` may be empty and runs only while the guide does;
// `action` is called without a check, so callers must pass a real function. Since the run is
// delayed, the state at the tap may have changed by then, and the handlers test the id again.
void ModuleHorseForm::setupActionButton(eng::ui::Widget* button, std::function<void()> atOnce,
                                        std::function<void(int horseId)> action) {
    if (!button) return;
    button->setTouchEnabled(true);
    button->addTouchEventListener([this, button, atOnce, action](eng::Ref*, eng::ui::Widget::TouchEventType type) {
        if (type == eng::ui::Widget::TouchEventType::BEGAN) {
            ButtonAction(button);
            SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON, false, false);
        } else if (type == eng::ui::Widget::TouchEventType::ENDED) {
            delayEnableWidget(button, kTouchLockSeconds);
            if (isGuideRunning() && atOnce) atOnce();
            // The horse on show at the tap: another may be chosen before the action runs.
            const int horseId = _selectedHorseID;
            delayExecute(this, kActionDelay, [action, horseId]() { action(horseId); });
        }
    });
}

void ModuleHorseForm::showMenu(bool atOnce) { slideMenu(eng::Vec2::ZERO, atOnce ? 0.f : kSlideSeconds); }

// Also locks the horse buttons for a moment, so a tap on the closing menu does not start another
// selection. In createUI the first call comes before any button is listed and only places the
// menu.
void ModuleHorseForm::hideMenu(bool atOnce) {
    slideMenu(kMenuClosedOffset, atOnce ? 0.f : kSlideSeconds);
    for (eng::ui::Widget* button : _classButtons) delayEnableWidget(button, kTouchLockSeconds);
}

void ModuleHorseForm::enableDemand() {
    if (!_roleArmature) return;
    _roleArmature->enabledShowDemandDialg(true);
    // Type 1 is mapped to the foods module, types 3, 4 and 5 are used as module ids unchanged, and
    // other types do nothing.
    _roleArmature->setDemandCallback([this](int type) {
        if (type == 1) {
            switchToModule(MODULE_ID_FOODS);
        } else if (type == 3 || type == 4 || type == 5) {
            switchToModule(type);
        }
    });
    _roleArmature->delayShowDemandDialog(kDemandDelay);
}

// An unknown id is turned away before anything changes, so the horse on show stays. Otherwise the
// old body leaves, the new one is placed, the panel texts are filled while hidden and the run-in
// starts; the buttons wait for onArrived.
void ModuleHorseForm::onSelectHorseCallback(int horseId) {
    HorseItem* horse = ItemList::getInstance()->getHorseByID(horseId);
    if (!horse) {
        ENG_LOGW(kLogTag, "no horse %d in config/Horse.json", horseId);
        return;
    }
    TaskTips* tips = TaskTips::getInstance();
    if (tips->hasTaskTips(horse->getItemKey())) tips->readTaskTips(horse->getItemKey());
    _selectedHorseID = horseId;
    hideMenu(false);

    const eng::Size win = eng::Director::getInstance()->getWinSize();
    if (RoleArmature* leaving = _roleArmature) {
        // Stopping its actions also drops a pending arrival, which would otherwise apply this
        // horse's state to the screen of the newer selection.
        leaving->stopAllActions();
        leaving->runAction(eng::Sequence::create(eng::MoveBy::create(kRunSeconds, eng::Vec2(win.width, 0.f)),
                                                 eng::RemoveSelf::create()));
        leaving->playRunAnimation();
        leaving->enabledShowDemandDialg(false);
        leaving->hideDialog();
        // Forgotten at once, though the node lives on until RemoveSelf: later calls must reach the
        // new body only.
        _roleArmature = nullptr;
    }

    HorseData* data = Player::getInstance()->getHorseDataByID(horseId);
    RoleArmature* body = _rootNode ? RoleArmature::create(horseId) : nullptr;
    const eng::Vec2 anchor = _horseAnchor ? GTools::getInstance()->toWorldPoint(_horseAnchor) : eng::Vec2::ZERO;
    if (body) {
        // Starts one window width left of the anchor: with a width of 1136 and the anchor at x 568
        // it sets out from -568 and covers 1136 in kRunSeconds.
        body->setPosition(_rootNode->convertToNodeSpace(eng::Vec2(anchor.x - win.width, anchor.y)));
        _rootNode->addChild(body, kHorseZOrder);
        _roleArmature = body;
    } else {
        ENG_LOGE(kLogTag, "no body for horse %d", horseId);
    }

    for (eng::ui::Widget* w : {_infoPanel, _useButton, _buyButton, _lockButton}) showWidget(w, false);
    gui::setText(_speedText, gui::format("%d", horse->getSpeed()));

    const bool ownedHorse = data && data->getIsOwned();
    int bonus = 0;
    if (ownedHorse) {
        // A slot below 1 holds nothing, and an id not in the item list adds nothing. Slots 3, 0,
        // 7, 0 whose items give 2 and 5 make a bonus of 7.
        for (int slot : {data->getEquip1(), data->getEquip2(), data->getEquip3(), data->getEquip4()}) {
            if (slot < 1) continue;
            if (EquipItem* item = ItemList::getInstance()->getEquipByID(slot)) bonus += item->getProperty();
        }
    }
    const bool showBonus = ownedHorse && bonus >= 1;
    showWidget(_equipPlusText, showBonus);
    showWidget(_equipSpeedText, showBonus);
    if (showBonus) gui::setText(_equipSpeedText, gui::format("%d", bonus));

    if (body) {
        body->setHorseData(data);
        body->playRunAnimation();
        auto* runIn = eng::Sequence::create(eng::MoveTo::create(kRunSeconds, _rootNode->convertToNodeSpace(anchor)),
                                            eng::CallFunc::create([this, ownedHorse]() { onArrived(ownedHorse); }));
        // useHorse looks for this tag to tell a horse still running in from one that has arrived.
        runIn->setTag(kRunInActionTag);
        body->runAction(runIn);
    }
    for (eng::ui::Widget* button : _classButtons) button->setScale(button->getTag() == horseId ? 1.2f : 1.0f);
}

void ModuleHorseForm::onArrived(bool ownedHorse) {
    if (_roleArmature) _roleArmature->playIdleAnimation();
    showMenu(false);
    showWidget(_infoPanel, true);
    fitActionButtons(ownedHorse);
    registerGuideRect(kGuideUseButton, _useButton);
    // While the guide runs the use button is shown whatever fitActionButtons chose, and only then
    // does the guide move on, so its target is visible.
    if (isGuideRunning()) {
        showWidget(_useButton, true);
        nextGuide();
    }
}

bool ModuleHorseForm::isOwned(int horseId) {
    HorseData* data = Player::getInstance()->getHorseDataByID(horseId);
    return data && data->getIsOwned();
}

// An owned horse gets the use button unless it is the current one. For one not owned the level
// decides: with unlock level 8, level 7 shows the lock and level 8 the buy button. A horse missing
// from the list counts as locked.
void ModuleHorseForm::fitActionButtons(bool ownedHorse) {
    Player* player = Player::getInstance();
    if (ownedHorse) {
        showWidget(_buyButton, false);
        if (_selectedHorseID == player->getHorseID()) {
            showWidget(_useButton, false);
            enableDemand();
        } else {
            showWidget(_useButton, true);
        }
    } else {
        showWidget(_useButton, false);
        HorseItem* horse = ItemList::getInstance()->getHorseByID(_selectedHorseID);
        const bool reached = horse && player->getLv() >= horse->getUnlockLevel();
        showWidget(_buyButton, reached);
        showWidget(_lockButton, !reached);
    }
}

void ModuleHorseForm::useHorse(int horseId) {
    if (!ItemList::getInstance()->getHorseByID(horseId) || !isOwned(horseId)) {
        ENG_LOGW(kLogTag, "horse %d is not an owned horse of config/Horse.json; not used", horseId);
        return;
    }
    Player* player = Player::getInstance();
    player->changeHorse(horseId);
    // Another horse may have been chosen since the tap: the screen is that one's. Its arrival
    // sets the buttons; when it has arrived already they are set again, it being no longer current.
    const bool onShow = horseId == _selectedHorseID;
    if (onShow) {
        showWidget(_buyButton, false);
        // The id is read back from the player, so the use button goes only if the change took
        // effect.
        showWidget(_useButton, player->getHorseID() != _selectedHorseID);
    } else if (_roleArmature && !_roleArmature->getActionByTag(kRunInActionTag)) {
        // The horse on show may have been the current one until now and have its demand bubble up;
        // fitActionButtons only turns bubbles on, so it is taken down first.
        _roleArmature->enabledShowDemandDialg(false);
        _roleArmature->hideDialog();
        fitActionButtons(isOwned(_selectedHorseID));
    }
    eng::NotificationCenter::getInstance()->postNotification("ENotify_Refresh");
    SoundManage::getInstance()->playSound(RES_SOUND_ID_VOICE_GOOD_1 + std::rand() % 2, false, false);
    if (onShow && _roleArmature) {
        _roleArmature->playReadyUseAnimation();
        enableDemand();
    }
}

void ModuleHorseForm::onBuyHorseCallback(int horseId) {
    HorseItem* horse = ItemList::getInstance()->getHorseByID(horseId);
    if (!horse || isOwned(horseId)) {
        ENG_LOGW(kLogTag, "horse %d is unknown or owned already; nothing to buy", horseId);
        return;
    }
    if (Player::getInstance()->getLv() < horse->getUnlockLevel()) {
        openLevelWarning(MODULE_ID_HORSE, horseId, 0.f);
        return;
    }
    // The id is captured, so the horse bought is the one used even if another was chosen
    // meanwhile. useHorse refuses a horse not owned, so the ownership must be recorded before
    // `done` arrives as true.
    openCoinPurchase(MODULE_ID_HORSE, horseId, [this, horseId](bool done) {
        if (done) useHorse(horseId);
    });
}

// Shows at most one mark per button: the level while it is not reached, the coin for an unlocked
// horse not owned, neither for an unlocked and owned one.
void ModuleHorseForm::refresh(eng::Ref* /*obj*/) {
    Player* player = Player::getInstance();
    for (eng::ui::Widget* button : _classButtons) {
        HorseItem* horse = ItemList::getInstance()->getHorseByID(button->getTag());
        if (!horse) continue;
        const bool locked = player->getLv() < horse->getUnlockLevel();
        HorseData* data = player->getHorseDataByID(horse->getItemID());
        showWidget(gui::seek(button, "Text_Unlock_Lv"), locked);
        showWidget(gui::seek(button, "Img_Coin_Icon"), !locked && !(data && data->getIsOwned()));
    }
}

// Sets the dot both ways, so one left from an earlier call goes away when the horse has no tips
// any more.
void ModuleHorseForm::refreshTips(eng::Ref* /*obj*/) {
    TaskTips* tips = TaskTips::getInstance();
    for (eng::ui::Widget* button : _classButtons) {
        HorseItem* horse = ItemList::getInstance()->getHorseByID(button->getTag());
        if (!horse) continue;
        showWidget(gui::seek(button, "Img_RedDot"), tips->hasTaskTips(horse->getItemKey()));
    }
}
