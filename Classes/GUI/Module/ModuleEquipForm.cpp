/*
 * Lets the player browse equipment by class and fit a piece to the current horse. A class button
 * fills the list through onToolClassCallback and slides it in; a touch on a row's icon ends in
 * onRowTouched, which chooses between level warning, purchase and fitting. onToolItemCallback does
 * the fitting: it writes the slot of the open class, saves, redraws and reports the speed change.
 * The tutorial hooks into the same path, first at the first class button and then at the first
 * real item.
 */
#include "GUI/Module/ModuleEquipForm.h"

#include <cstdio>
#include <cstdlib>

#include "Core/GuideManager.h"
#include "Core/Permission.h"
#include "Core/SoundManage.h"
#include "Core/TaskTips.h"
#include "Entity/EquipItem.h"
#include "Entity/HorseData.h"
#include "Entity/HorseItem.h"
#include "Entity/ItemList.h"
#include "Entity/Player.h"
#include "GUI/Home/ModuleID.h"
#include "GUI/Home/RoleArmature.h"
#include "GUI/UIGuideDialog.h"
#include "GUI/WidgetTools.h"
#include "engine/base/Log.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace {

const char* const kLogTag = "ModuleEquipForm";
constexpr int kGuideFirstClass = 6004;
constexpr int kGuideFirstItem = 6005;
constexpr int kSpeedGuideStep = 9;
const eng::Vec2 kMenuOpenOffset(-120.f, 0.f);
const eng::Color4B kBlack(0, 0, 0, 255);

void show(eng::Node* root, const char* name, bool visible) {
    if (eng::ui::Widget* w = gui::seek(root, name)) w->setVisible(visible);
}

// Speed from the horse's own record, without the equipment bonus; 0 when there is no horse data or
// no record.
int baseSpeed() {
    HorseData* data = Player::getInstance()->getHorseData();
    HorseItem* item = data ? data->getHorseItem() : nullptr;
    return item ? item->getSpeed() : 0;
}

BaseItem* equipOf(int id) { return ItemList::getInstance()->getEquipByID(id); }

bool owned(EquipItem* item) { return Permission::getInstance()->getItemPermission(item->getItemKey()); }

}  // namespace

ModuleEquipForm::ModuleEquipForm() : ModuleForm(WINDOW_ID_MODULE_EQUIP_FORM, true) {}

ModuleEquipForm::~ModuleEquipForm() = default;

void ModuleEquipForm::createUI() {
    if (!createLayoutHead(kLayoutFile, true)) return;
    _speedText = findWidget("Text_Speed");
    _equipSpeedText = findWidget("Text_EquipSpeed");
    showSpeeds();

    createItemListMenu(
        [this](eng::ui::Widget* button) {
            SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON, false, false);
            const bool guided = isGuideRunning() && currentGuideItemID() == kGuideFirstClass;
            // While the hint points at the first class (tag 0), the other class buttons do nothing
            // beyond the click sound.
            if (guided && button->getTag() != 0) return;
            onToolClassCallback(button->getTag());
            // The hand on the first class button is followed: the tutorial moves on to the
            // list's first item, which the menu registers when it has slid in.
            if (guided) nextGuide();
        },
        [this]() {
            SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON, false, false);
            hideMenu(false);
        });
    if (isGuideRunning() && !_classButtons.empty()) registerGuideRect(kGuideFirstClass, _classButtons.front());

    createHorseBody(kHorseZOrder, [this](int type) { routeDemand(type); });
    refresh(nullptr);
}

void ModuleEquipForm::showSpeeds() {
    gui::setText(_speedText, gui::format("%d", baseSpeed()));
    gui::setText(_equipSpeedText, gui::format("%d", Player::getInstance()->getEquipSpeed()));
}

// An id without a record, as 0 for the "none" row, gives a row with tag 0, no level text and no
// new picture, yet its icon stays touchable so that the slot can be emptied. Everything is hidden
// first, then the parts this row needs are turned on.
void ModuleEquipForm::fillRow(eng::ui::Widget* row, int equipId) {
    EquipItem* item = ItemList::getInstance()->getEquipByID(equipId);
    hideWidgetItem(row);
    eng::ui::Widget* icon = rowIcon(row);
    if (icon) {
        icon->setVisible(true);
        icon->setTouchEnabled(true);
        if (item) setIconTexture(icon, item->getUIIcon());
        // onRowTouched takes the id from the icon's tag, so it must be set whenever the row is
        // filled.
        icon->setTag(item ? equipId : 0);
        icon->addTouchEventListener(
            [this, icon](eng::Ref*, eng::ui::Widget::TouchEventType type) { onRowTouched(icon, type); });
    }
    row->setTag(item ? equipId : 0);
    eng::ui::Widget* lv = gui::seek(row, "Text_Unlock_Lv");
    if (auto* text = dynamic_cast<eng::ui::Text*>(lv)) text->enableOutline(kBlack, 1);
    if (lv) lv->setVisible(item != nullptr);
    if (item) gui::setText(lv, gui::format("Lv %d", item->getUnlockLevel()));
    show(row, "Img_Coin_Icon", false);
    if (item) gui::setText(gui::seek(row, "Text_Unlock_Price"), gui::format("%d", item->getPrice()));
}

void ModuleEquipForm::onToolClassCallback(int classId) {
    // Id 0 goes in first: items 11 and 12 give the rows 0, 11, 12. The first real item therefore
    // lies at index 1, where showMenu looks for it.
    std::vector<int> ids{0};
    for (EquipItem* item : ItemList::getInstance()->getEquipListByClass(classId)) ids.push_back(item->getItemID());
    showItemClass(
        classId, ids, [this](eng::ui::Widget* row, int id) { fillRow(row, id); }, [this]() { showMenu(false); });
}

void ModuleEquipForm::showMenu(bool atOnce) {
    SoundManage::getInstance()->playSound(RES_SOUND_ID_FORM_OPEN, false, false);
    // The hint is registered in the slide's end callback, because the item's place on the screen
    // is not final before. A list with just the "none" row gets no hint.
    slideMenu(kMenuOpenOffset, atOnce ? 0.f : kSlideSeconds, [this]() {
        if (!isGuideRunning() || currentGuideItemID() != kGuideFirstItem) return;
        if (_listView && _listView->getItems().size() > 1) registerGuideRect(kGuideFirstItem, _listView->getItems()[1]);
    });
}

void ModuleEquipForm::hideMenu(bool atOnce) { closeItemListMenu(atOnce); }

void ModuleEquipForm::refresh(eng::Ref* /*obj*/) {
    refreshListRows(equipOf, [](eng::ui::Widget* row, BaseItem* item) {
        // The cast holds because equipOf, the lookup passed along, returns nothing but EquipItem
        // records.
        if (owned(static_cast<EquipItem*>(item))) return;
        show(row, "Img_Coin_Icon", true);
        if (auto* price = dynamic_cast<eng::ui::Text*>(gui::seek(row, "Text_Unlock_Price"))) {
            price->enableOutline(eng::Color4B(0, 0, 0, 0), 3);
        }
    });
}

void ModuleEquipForm::refreshTips(eng::Ref* /*obj*/) {
    refreshItemTips(
        [](int classId) {
            // A vector of EquipItem pointers does not convert to one of BaseItem pointers, so they
            // are copied one by one. The named local keeps both iterators in the same vector.
            const std::vector<EquipItem*> items = ItemList::getInstance()->getEquipListByClass(classId);
            return std::vector<BaseItem*>(items.begin(), items.end());
        },
        equipOf);
}

void ModuleEquipForm::onRowTouched(eng::ui::Widget* icon, eng::ui::Widget::TouchEventType type) {
    EquipItem* item = ItemList::getInstance()->getEquipByID(icon->getTag());
    TaskTips* tips = TaskTips::getInstance();
    if (item && tips->hasTaskTips(item->getItemKey())) tips->readTaskTips(item->getItemKey());
    if (type == eng::ui::Widget::TouchEventType::BEGAN) {
        if (isGuideRunning()) icon->setPropagateTouchEvents(false);
        return;
    }
    if (type != eng::ui::Widget::TouchEventType::ENDED) return;

    const int id = icon->getTag();
    // The level is tested before ownership, so a locked item never offers a purchase. At level 5
    // an item of unlock level 5 passes and one of level 6 warns.
    if (item && item->getUnlockLevel() > Player::getInstance()->getLv()) {
        delayEnableWidget(icon, kTouchLockSeconds);
        openLevelWarning(MODULE_ID_EQUIP, id, kActionDelay);
    } else if (item && !owned(item)) {
        delayEnableWidget(icon, kTouchLockSeconds);
        // An unfinished purchase changes nothing. The id is captured by value, so the answer does
        // not depend on the icon's later tag.
        openCoinPurchase(MODULE_ID_EQUIP, id, [this, id](bool done) {
            if (!done) return;
            onToolItemCallback(id);
            refresh(nullptr);
        });
    } else {
        // Reached by owned items and by the "none" row, whose `item` is null and whose id is 0.
        onToolItemCallback(id);
        ButtonAction(icon);
        delayEnableWidget(icon, kTouchLockSeconds);
        SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON, false, false);
    }
}

void ModuleEquipForm::onToolItemCallback(int equipId) {
    Player* player = Player::getInstance();
    // Both old speeds must be read before the slot is written, or the difference below would come
    // out as 0.
    const int base = baseSpeed();
    const int oldBonus = player->getEquipSpeed();
    EquipItem* item = ItemList::getInstance()->getEquipByID(equipId);
    // An id without a record empties the slot.
    const int slotValue = item ? item->getItemID() : 0;
    HorseData* data = player->getHorseData();
    if (data) {
        switch (_currentClass) {
            case 0: data->setEquip1(slotValue); break;
            case 1: data->setEquip2(slotValue); break;
            case 2: data->setEquip3(slotValue); break;
            case 3: data->setEquip4(slotValue); break;
            default: ENG_LOGW(kLogTag, "no class open: equipment %d not fitted", equipId); break;
        }
    }
    player->save();
    if (_roleArmature) _roleArmature->setHorseData(player->getHorseData());
    showSpeeds();

    // New total minus old total: base 40 with the bonus going from 12 to 15 gives 55 - 40 - 12 =
    // 3, shown as "Speed  +3". No change shows no notice and plays no voice.
    const int delta = baseSpeed() + player->getEquipSpeed() - base - oldBonus;
    if (delta == 0) return;
    if (delta > 0) {
        showFloatingNotice(gui::format("Speed  +%d", delta), true);
    } else {
        showFloatingNotice(gui::format("Speed  -%d", -delta), false);
    }
    // Picks one of two neighbouring sound ids at random, for a gain and a loss alike.
    SoundManage::getInstance()->playSound(RES_SOUND_ID_VOICE_SPEED_1 + std::rand() % 2, false, false);
    // Only a gain can start this tutorial step, and only until the step is finished.
    if (delta > 0 && !GuideManager::getInstance()->isFinishGuideStep(kSpeedGuideStep)) {
        if (UIGuideDialog* guide = getGuideDialog()) guide->startGameGuide(kSpeedGuideStep);
    }
}
